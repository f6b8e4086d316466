/*
 * Drags the finger onto the middle of the marking line and holds it there until the tool becomes
 * active or the attempt runs out. One clock drives the whole attempt: settling, sliding, holding,
 * then a short pause. A new line restarts the clock and the attempt count.
 */
#include "autoplay/bots/RulerBot.h"

#include "gameplay/workobjects/ActivityController.h"
#include "platform/path/PathCreator.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "tools/marking/RulerTool.h"

namespace Kiln
{
using namespace Anvil;

void RulerBot::Enter(BotContext& aContext)
{
    aContext.input.Release();
    _line = nullptr;
}

void RulerBot::Act(BotContext& aContext)
{
    auto* ruler = static_cast<RulerTool*>(Tool());
    const PathCreator* line = ruler ? ruler->path.Get() : nullptr;
    const Camera* camera = Camera::Main();
    if (!line || !camera) return;
    if (line != _line)
    {
        _line = line;
        _clock = 0.f;
        _attempt = 0;
        aContext.input.Release();
    }
    // The clock stands still and the finger stays as it is while the tool is active.
    if (ruler->toolActive) return; // the pencil draws
    _clock += aContext.deltaTime;
    if (_clock < SettleSeconds) return;
    const bool sloppy = aContext.mode == AutoplayMode::Sloppy;
    float offset = 0.f;
    // Sloppy play misses on the first attempt at each line; later attempts land near the line on
    // step 0 and on it for other steps.
    if (sloppy && _attempt == 0)
        offset = MissOffset;
    else if (const ActivityController* activity = ruler->Activity();
             sloppy && activity && activity->CurrentStep() == 0)
        offset = NearOffset;
    // A point on the line halfway along it, moved sideways by the offset, where the finger lands.
    const Transform& t = line->GetTransform();
    const Vector3 onLine =
        line->Path().GetPointAtDistance(line->Path().Length() * 0.5f, EndOfPathInstruction::Stop) +
        t.Right() * offset;
    // The finger starts 0.3 units to the side of its landing point, so there is a slide to make.
    const Vector3 from = onLine + t.Right() * 0.3f;
    const float drag = _clock - SettleSeconds;
    const auto screen = [camera](const Vector3& aWorld)
    {
        const Vector3 p = camera->WorldToScreenPoint(aWorld);
        return Vector2(p.x, p.y);
    };
    if (!aContext.input.IsDown())
    {
        if (drag < 0.f || drag > DragSeconds) return; // a pause between attempts
        aContext.input.Press(screen(from));
        return;
    }
    const float k = drag / DragSeconds;
    // Halfway through the drag k is 0.5 and the finger is 0.15 units from the landing point; from
    // k = 1 it rests there.
    aContext.input.MoveTo(screen(k < 1.f ? from + (onLine - from) * k : onLine));
    if (drag >= DragSeconds + HoldSeconds)
    {
        aContext.input.Release();
        ++_attempt;
        // Setting the clock just short of the settle time gives a 0.3 second wait instead of the
        // full one.
        _clock = SettleSeconds - 0.3f; // a short pause before another attempt, if the line waits
    }
}
} // namespace Kiln
