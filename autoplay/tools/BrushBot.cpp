#include "autoplay/tools/BrushBot.h"

#include "autoplay/ScreenReader.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIWidget.h"
#include "tools/paint/BrushTool.h"
#include "ui/buttons/UIButtonTrigger.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;

namespace
{
// Inset of the rows from the edges of the top face (a share of its size), and how far sloppy runs past them.
constexpr float kInset = 0.12f;
constexpr float kSloppyOvershoot = 0.35f;
} // namespace

std::vector<PaintCanvas*> BrushBot::Canvases(const BrushTool& aTool)
{
    std::vector<PaintCanvas*> out;
    const GameObject& tool = aTool.GetGameObject();
    const WorkObjectController* work = tool.GetComponentInParent<WorkObjectController>();
    // The work object's canvases; without one, the tool's parent's (a practice piece).
    const Transform* root = work ? &work->GetTransform() : tool.GetTransform().GetParent();
    if (!work)
        while (root && root->GetGameObject().GetComponentsInChildren<PaintCanvas>().empty())
            root = root->GetParent();
    if (!root) return out;
    for (PaintCanvas* c : root->GetGameObject().GetComponentsInChildren<PaintCanvas>())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

std::optional<Vector2> BrushBot::SweepPoint(const BrushTool& aTool, float aTime, bool aSloppy)
{
    const Camera* camera = Camera::Main();
    const std::vector<PaintCanvas*> canvases = Canvases(aTool);
    if (!camera || canvases.empty()) return std::nullopt;
    // One canvas after the other, a full set of rows each.
    const float perCanvas = RowSeconds * Rows * 2.f;
    const auto which = static_cast<std::size_t>(std::fmod(aTime, perCanvas * canvases.size()) / perCanvas);
    const PaintCanvas& canvas = *canvases[std::min(which, canvases.size() - 1)];
    const auto* renderer = canvas.GetGameObject().GetComponent<Renderer>();
    if (!renderer) return std::nullopt;
    const Bounds box = renderer->GetBounds();
    const float t = std::fmod(aTime, perCanvas) / RowSeconds; // rows down, then back up
    const int row = static_cast<int>(t) % (Rows * 2);
    const int down = row < Rows ? row : Rows * 2 - 1 - row;
    const float along = t - std::floor(t);
    const float across = row % 2 == 0 ? along : 1.f - along; // left to right, then back
    const float reach = aSloppy ? -kSloppyOvershoot : kInset;
    const Vector3 lo = box.Min(), hi = box.Max();
    const float x = Math::Lerp(lo.x, hi.x, reach + (1.f - 2.f * reach) * across);
    const float z =
        Math::Lerp(lo.z, hi.z, kInset + (1.f - 2.f * kInset) * (float(down) + 0.5f) / float(Rows));
    const Vector3 screen = camera->WorldToScreenPoint({x, hi.y, z});
    if (screen.z <= 0.f) return std::nullopt;
    return Vector2(screen.x, screen.y);
}

void BrushBot::Enter(BotContext& aContext)
{
    ToolBot::Enter(aContext);
    _time = 0.f;
    _tapped = false;
}

void BrushBot::Act(BotContext& aContext)
{
    // The sweep keeps the pointer down from frame to frame, so the tool bots' tap rhythm is not used here.
    if (Component* tool = ToolAtWork(ToolType())) Work(*tool, aContext);
}

void BrushBot::Work(Component& aTool, BotContext& aContext)
{
    auto& tool = static_cast<BrushTool&>(aTool);
    BotInput& input = aContext.input;
    if (tool.ContinueAvailable())
    {
        // Lift the brush, then press the button (press one frame, release the next).
        if (input.IsDown())
        {
            input.Release();
            return;
        }
        const UIButtonTrigger* button = tool.continueTrigger.Get();
        const auto* widget = button ? button->GetGameObject().GetComponent<UIWidget>() : nullptr;
        if (widget && widget->GetGameObject().ActiveInHierarchy() && !_tapped)
        {
            Tap(aContext, ScreenReader::ScreenPoint(*widget));
            _tapped = true;
        }
        else
            _tapped = false; // tap again on the next frame if the step is still there
        return;
    }
    if (!tool.IsInputActive() || !ViewSettled())
    {
        if (input.IsDown()) input.Release();
        return;
    }
    const std::optional<Vector2> point = SweepPoint(tool, _time, aContext.mode == AutoplayMode::Sloppy);
    if (!point)
    {
        if (input.IsDown()) input.Release();
        return;
    }
    if (input.IsDown())
        input.MoveTo(*point);
    else
        input.Press(*point);
    _time += aContext.deltaTime;
}
} // namespace Kiln
