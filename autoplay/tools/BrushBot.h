#pragma once
// BrushBot: paints the piece as a person would. Once play has begun and the
// view is still, it puts the pointer down on the piece's paintable surface and
// sweeps it back and forth across it, row by row, without lifting, until the
// brush offers its continue button; then it lifts the pointer and taps the
// button. The rows run over the top of each canvas of the work object being
// painted (the box of its renderer as the main camera sees it). Sloppy sweeps
// wider, running off the piece at both ends of every row.
#include "autoplay/tools/ToolBot.h"

#include <optional>
#include <vector>

namespace Anvil
{
class PaintCanvas;
}

namespace Kiln
{
class BrushTool;

class BrushBot : public ToolBot
{
  public:
    static constexpr float RowSeconds = 0.6f; // one sweep across the piece
    static constexpr int Rows = 5;            // sweeps down the piece before turning back

    BrushBot() : ToolBot("brush", "BrushTool") {}
    void Enter(BotContext& aContext) override;
    void Act(BotContext& aContext) override;

    // The paintable canvases of the piece aTool paints (active ones, in the work object above it).
    [[nodiscard]] static std::vector<Anvil::PaintCanvas*> Canvases(const BrushTool& aTool);
    // Where the sweep is at aTime seconds into it, on the screen; none when no canvas is in view.
    [[nodiscard]] static std::optional<Anvil::Vector2> SweepPoint(const BrushTool& aTool, float aTime,
                                                                  bool aSloppy);

  protected:
    void Work(Anvil::Component& aTool, BotContext& aContext) override;

  private:
    float _time = 0.f;
    bool _tapped = false;
};
} // namespace Kiln
