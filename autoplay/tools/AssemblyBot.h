#pragma once
// AssemblyBot: fits the parts as a person would. It waits until play has
// begun, the view has come to rest and the arrow has shown over the part to fit next for a
// moment, then taps the part where the camera shows it (a point of the part
// the pointer ray reaches); while a fitted part glides into place it waits. Sloppy first taps a part that is
// not the one marked, once per activity, which fits nothing.
#include "autoplay/tools/ToolBot.h"

#include <cstdint>
#include <optional>

namespace Kiln
{
class AssemblyTool;

class AssemblyBot : public ToolBot
{
  public:
    static constexpr float Settle = 0.35f; // seconds the arrow shows before the tap

    AssemblyBot() : ToolBot("assembly", "AssemblyTool") {}
    void Enter(BotContext& aContext) override;

    // A screen point on the part marked now that a tap would take, or none.
    [[nodiscard]] static std::optional<Anvil::Vector2> RightPoint(const AssemblyTool& aTool);
    // A screen point on another loose part (for the sloppy bot), or none.
    [[nodiscard]] static std::optional<Anvil::Vector2> WrongPoint(const AssemblyTool& aTool);

  protected:
    void Work(Anvil::Component& aTool, BotContext& aContext) override;

  private:
    const void* _step = nullptr; // the step the arrow marks
    float _shownFor = 0.f;
    bool _missed = false;
};
} // namespace Kiln
