#pragma once
// ArrowIndicator: a tool's accuracy indicator. Its renderers show one of the
// designer's colours by index: 0 perfect (green), 1 near (yellow), 2 off
// (red); only index 0 counts as perfect when a step is scored. Each tool
// picks the index by its own distance rule; EvaluateIndicatorColor is the
// shared rule by distance to a point (close is off, far is perfect, as the
// bender reads it). It shows colour 0 when it wakes.
//
// An index with no colour (a template with too few colours) is refused with
// a warning and the indicator keeps what it shows, so a tool can never score
// from a colour nobody saw.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Kiln
{
class ArrowIndicator : public Anvil::Component
{
  public:
    static constexpr int Perfect = 0;
    static constexpr int Near = 1;
    static constexpr int Off = 2;
    static constexpr float OffDistance = 0.1f;  // EvaluateIndicatorColor: this close or closer is off
    static constexpr float NearDistance = 0.3f; // and this close or closer is near

    std::vector<Anvil::Ref<Anvil::Renderer>> indicators; // coloured through their own "_Color"
    std::vector<Anvil::Color> colors{Anvil::Color(0.18f, 0.8f, 0.3f), Anvil::Color(0.98f, 0.8f, 0.15f),
                                     Anvil::Color(0.9f, 0.2f, 0.15f)};
    int lastColorIndex = Perfect; // the index shown last

    void SetIndicatorColor(int aColorIndex);
    [[nodiscard]] bool IsPerfect() const { return lastColorIndex == Perfect; }
    // Off within 0.1 of aOtherPosition, near within 0.3, perfect beyond.
    void EvaluateIndicatorColor(const Anvil::Vector3& aOtherPosition);
    // The index EvaluateIndicatorColor picks for that distance.
    [[nodiscard]] static int ColorForDistance(float aDistance);

    void Awake() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<ArrowIndicator>& aType);
};
} // namespace Kiln
