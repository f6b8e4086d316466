/*
 * Steers by feedback: each frame of a cut reads the model's yaw, works out how much of its turning
 * did not come from the stick, gets a new stick value from StickFor and places the finger that far
 * from the press point _down. While _holding is set a frame does not reach ReadyFor, which gates
 * only the presses. The gesture queue serves just the sloppy bot's pause.
 */
#include "autoplay/tools/JigSawBot.h"

#include "platform/scene/Transform.h"
#include "platform/ui/UIRoot.h"
#include "tools/base/PathFollower.h"
#include "tools/saw/JigSawTool.h"
#include "ui/touchstick/TouchStickView.h"

#include <algorithm>
#include <cmath>

namespace Kiln
{
using namespace Anvil;

void JigSawBot::Reset()
{
    _held = 0.f;
    _lastYaw = _lastStick = 0.f;
    _holding = _paused = _swinging = false;
}

float JigSawBot::PixelsFor(float aStick)
{
    const auto* view = dynamic_cast<const TouchStickView*>(ScreenReader::Find("TouchStickView"));
    const UIRoot* root = UIRoot::First();
    // A zero offset keeps the finger at its press point when there is no stick to measure, and the
    // width check prevents a division by zero.
    if (!view || !root || root->VirtualSize().x <= 0.f) return 0.f;
    const float pixelsPerUnit = root->ScreenSize().x / root->VirtualSize().x;
    return aStick * view->radius * pixelsPerUnit;
}

float JigSawBot::StickFor(AutoplayMode aMode, float aYaw, float aDrift, float aAngleSpeed)
{
    if (aAngleSpeed <= 0.f) return 0.f;
    // Picks the stick so that drift plus stick turn equals -Gain * yaw. With yaw 2, drift 4 and
    // speed 40 it gives -(4 + 16) / 40 = -0.5, a net turn of 4 - 20 = -16 degrees a second.
    if (aMode == AutoplayMode::Perfect) return std::clamp(-(aDrift + Gain * aYaw) / aAngleSpeed, -1.f, 1.f);
    // A shaky hand that only reins the blade in once it is far off.
    if (std::fabs(aYaw) > SloppyLimit) _swinging = true;
    // Swinging starts past 25 degrees and ends below 4; in between the flag keeps its state, so
    // the blade is brought well back rather than hovering at the limit.
    if (_swinging && std::fabs(aYaw) < 4.f) _swinging = false;
    const float shake = ShakeDepth * std::sin(ShakeRate * _held);
    // The full push outweighs the shake of at most 0.55, so while swinging the stick keeps
    // pointing against the yaw.
    return std::clamp(shake + (_swinging ? (aYaw > 0.f ? -1.f : 1.f) : 0.f), -1.f, 1.f);
}

void JigSawBot::PlayTool(BotContext& aContext, Component& aTool)
{
    if (auto* tool = dynamic_cast<JigSawTool*>(&aTool)) Play(aContext, *tool);
}

void JigSawBot::Play(BotContext& aContext, JigSawTool& aSaw)
{
    const PathFollower* follower = aSaw.sawFollower.Get();
    const Transform* model = aSaw.sawModel.Get();
    if (!follower || !model) return;
    const float dt = aContext.deltaTime;
    if (_holding)
    {
        if (!aSaw.toolActive)
        {
            // The step is done (or the jigsaw halted and took the release): lift the finger.
            aContext.input.Release();
            _holding = false;
            return;
        }
        _held += dt;
        if (aContext.mode == AutoplayMode::Sloppy && !_paused && _held > SloppyPause)
        {
            _paused = true;
            // Sends the bot back through ReadyFor once the queued release and 0.4 s wait are over.
            // The path is the same, so Attempt is above 0 and _paused stays set, which prevents a
            // second pause.
            _holding = false;
            _gesture.Release().Hold(0.4f);
            return;
        }
        const float yaw = Math::DeltaAngle(0.f, model->GetLocalEulerAngles().y);
        // DeltaAngle takes the short way round, so 179 to -179 counts as a turn of 2 degrees, not
        // -358.
        const float turned = dt > 0.f ? Math::DeltaAngle(_lastYaw, yaw) / dt : 0.f;
        const float drift = turned - _lastStick * aSaw.angleSpeed; // what turned the blade besides the stick
        _lastYaw = yaw;
        _lastStick = StickFor(aContext.mode, yaw, drift, aSaw.angleSpeed);
        aContext.input.MoveTo(_down + Vector2(PixelsFor(_lastStick), 0.f));
        return;
    }
    const bool ready = follower->IsEnabled() && aSaw.path && !aSaw.toolActive && !aSaw.IsPositioning();
    if (!ReadyFor(aSaw.path.Get(), ready, Settle, dt)) return;
    if (Attempt() == 0) _paused = false; // a fresh step: the sloppy bot lets go once more
    Tried();
    _down = Gesture::ScreenAt({0.5f, 0.3f});
    aContext.input.Press(_down);
    _holding = true;
    _held = 0.f;
    // Sets the baseline for the first steering frame, which would otherwise count the change since
    // the last cut as drift.
    _lastYaw = Math::DeltaAngle(0.f, model->GetLocalEulerAngles().y);
    _lastStick = 0.f;
    _swinging = false;
}
} // namespace Kiln
