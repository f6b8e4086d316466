#pragma once
// AssemblyTool: puts loose parts onto the work object, one part per step.
//
// An arrow model hovers over the part to fit next (the current AssemblyStep's
// `refPart`). A tap that the pointer ray (10 units from the main camera,
// against the layer "MovableWorkObject") lands on an object named like that
// part hides the arrow and glides the part into place; 0.6 s after the tap
// the step starts and ends (scored perfect: the indicator stays green), and
// the arrow moves to the next part. Taps on other objects, and every tap
// while a fitted part is still on its way, do nothing, so a step ends once.
// The tap clicks and the part whooshes (`fitSound`); a puff of dust
// (`fitEffect`) rises where it lands. The tool never uses the step zone. After the last step the activity is
// inactive and the arrow stays hidden.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "tools/base/ToolBase.h"

#include <cstdint>

namespace Anvil
{
class AudioSource;
class ParticleSystem;
class Transform;
} // namespace Anvil

namespace Kiln
{
class AssemblyStep;

class AssemblyTool : public ToolBase
{
  public:
    static constexpr const char* PartsLayer = "MovableWorkObject";
    static constexpr float RayLength = 10.f;
    static constexpr float FinishDelay = 0.6f; // from the right tap to the end of the step

    Anvil::Ref<AssemblyStep> currentStep;        // the step being worked
    Anvil::Ref<Anvil::Transform> arrowModel;     // marks the part to fit next
    Anvil::Ref<Anvil::AudioSource> fitSound;     // played when a right part is tapped
    Anvil::Ref<Anvil::ParticleSystem> fitEffect; // moved to the place and emitted as the part lands

    void Start() override;
    void InitializeTool(Anvil::PathCreator* aPath) override;
    void UpdateToolPosition() override;
    void ToolActionFinish() override;
    void OnTriggerStay(Anvil::Collider&) override {}
    void OnTriggerExit(Anvil::Collider&) override {}

    // Whether a tap at aScreen (pixels) would land on the part to fit next.
    [[nodiscard]] bool IsRightPart(Anvil::Vector2 aScreen) const;
    // A fitted part is on its way; the step has not ended yet.
    [[nodiscard]] bool IsFitting() const { return _fitting; }

    static void Reflect(Anvil::TypeBuilder<AssemblyTool>& aType);

  protected:
    void OnToolUpdate() override;

  private:
    void Fit();

    std::uint32_t mask = 0;
    bool _fitting = false;
};
} // namespace Kiln
