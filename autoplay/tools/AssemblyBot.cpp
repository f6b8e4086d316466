/*
 * Taps the marked part once its arrow has shown without a break for a settling time, after one
 * deliberate wrong tap in sloppy mode. Work runs that wait, while RightPoint and WrongPoint try a
 * few spots on a part and keep one that the tool's own hit test confirms. Each tap restarts the
 * wait, which spaces the taps out.
 */
#include "autoplay/tools/AssemblyBot.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tools/assembly/AssemblyStep.h"
#include "tools/assembly/AssemblyTool.h"

#include <array>

namespace Kiln
{
using namespace Anvil;

namespace
{
// Points of a part a person might touch: its centre, then across its top.
std::optional<Vector2> AssemblyTouchPoint(const AssemblyTool& aTool, const Transform& aPart)
{
    // Callers must have checked that the tool has a current step with a part, because the hit test
    // below dereferences the step.
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    Vector3 half(0.f);
    // Without a box the half size stays zero and all five candidates fall on the part's origin.
    if (const auto* box = aPart.GetGameObject().GetComponent<BoxCollider>()) half = box->GetSize() * 0.5f;
    constexpr std::array<Vector2, 5> offsets{Vector2{0, 0}, {-0.5f, 0}, {0.5f, 0}, {0, -0.5f}, {0, 0.5f}};
    for (const Vector2& o : offsets)
    {
        // An offset of 0.5 reaches halfway to the edge: a box 2 wide has half.x 1, so x becomes
        // 0.5.
        const Vector3 local(o.x * half.x, half.y, o.y * half.z);
        const Vector3 screen = camera->WorldToScreenPoint(aPart.TransformPoint(local));
        // Points behind the camera still project to screen coordinates, so they are dropped by
        // depth.
        if (screen.z <= 0.f) continue;
        const Vector2 point(screen.x, screen.y);
        // The marked part needs a point the tool accepts, another part one it refuses. A wrong tap
        // therefore cannot hit the marked part where it covers its neighbour.
        if (aTool.IsRightPart(point) == (&aPart == aTool.currentStep->refPart.Get())) return point;
    }
    return std::nullopt;
}
} // namespace

std::optional<Vector2> AssemblyBot::RightPoint(const AssemblyTool& aTool)
{
    const AssemblyStep* step = aTool.currentStep.Get();
    const Transform* part = step ? step->refPart.Get() : nullptr;
    return part ? AssemblyTouchPoint(aTool, *part) : std::nullopt;
}

std::optional<Vector2> AssemblyBot::WrongPoint(const AssemblyTool& aTool)
{
    const AssemblyStep* step = aTool.currentStep.Get();
    const Transform* part = step ? step->refPart.Get() : nullptr;
    const Transform* parts = part ? part->GetParent() : nullptr;
    if (!parts) return std::nullopt;
    // The candidates are the active siblings of the marked part, and the first with a usable point
    // wins.
    for (const Transform* other : parts->Children())
        if (other != part && other->GetGameObject().ActiveInHierarchy())
            if (auto point = AssemblyTouchPoint(aTool, *other)) return point;
    return std::nullopt;
}

void AssemblyBot::Enter(BotContext& aContext)
{
    ToolBot::Enter(aContext);
    _step = nullptr;
    _shownFor = 0.f;
    _missed = false;
}

void AssemblyBot::Work(Component& aTool, BotContext& aContext)
{
    auto& tool = static_cast<AssemblyTool&>(aTool);
    const Transform* arrow = tool.arrowModel.Get();
    // A person waits for play to begin and the view to come to rest before aiming at a part.
    const bool settled = ViewSettled();
    // Whatever fails here restarts the wait, so time from before an interruption does not count.
    if (tool.IsFitting() || !tool.IsInputActive() || !arrow || !arrow->GetGameObject().ActiveInHierarchy() ||
        !settled)
    {
        _shownFor = 0.f;
        return;
    }
    if (tool.currentStep.Get() != _step)
    {
        _step = tool.currentStep.Get();
        _shownFor = 0.f;
    }
    _shownFor += aContext.deltaTime;
    if (_shownFor < Settle) return;
    if (aContext.mode == AutoplayMode::Sloppy && !_missed)
    {
        // Set before the search, so when no wrong part can be tapped the bot goes on to the right
        // one in this same frame.
        _missed = true;
        if (auto wrong = WrongPoint(tool))
        {
            Tap(aContext, *wrong);
            _shownFor = 0.f;
            return;
        }
    }
    // With no reachable point the elapsed time is kept, and the search runs again on the next
    // frame.
    if (auto point = RightPoint(tool))
    {
        Tap(aContext, *point);
        _shownFor = 0.f;
    }
}
} // namespace Kiln
