/*
 * Turns each try at a line into one queued drag that ends at the line's midpoint plus a sideways
 * offset. ReadyFor tells lines apart by their path pointer, and Attempt separates the sloppy bot's
 * planned miss from the try that follows it.
 */
#include "autoplay/tools/RulerBot.h"

#include "platform/path/PathCreator.h"
#include "platform/scene/Transform.h"
#include "tools/marking/RulerTool.h"

namespace Kiln
{
using namespace Anvil;

float RulerBot::OffsetFor(AutoplayMode aMode, int aStep, int aAttempt)
{
    if (aMode == AutoplayMode::Perfect) return 0.f;
    // Applies to every step's first try; after it, step 0 gets 0.015 and later steps land on the
    // line.
    if (aAttempt == 0) return Missed;
    return aStep == 0 ? Near : 0.f;
}

void RulerBot::PlayTool(BotContext& aContext, Component& aTool)
{
    if (auto* ruler = dynamic_cast<RulerTool*>(&aTool)) Play(aContext, *ruler);
}

void RulerBot::Play(BotContext& aContext, RulerTool& aRuler)
{
    const PathCreator* line = aRuler.path.Get();
    if (!ReadyFor(line, line && !aRuler.toolActive, Settle, aContext.deltaTime)) return;
    // Halfway along the line, moved sideways by the offset: where the measuring point is let go.
    const Transform& t = line->GetTransform();
    const Vector3 onLine =
        line->Path().GetPointAtDistance(line->Path().Length() * 0.5f, EndOfPathInstruction::Stop) +
        t.Right() * OffsetFor(aContext.mode, StepIndex(), Attempt());
    Tried();
    // Start is added to the offset: a sloppy first try goes down 0.16 + 0.3 = 0.46 beside the line
    // and glides to 0.16.
    _gesture.Press(Gesture::At(onLine + t.Right() * Start))
        .Glide(Gesture::At(onLine), DragTime)
        .Hold(HoldTime)
        .Release()
        .Hold(0.1f);
}
} // namespace Kiln
