/*
 * Builds a queue of finger moves through chained calls and plays it from the front, one Step call
 * per frame. A move keeps its own progress in its queue entry, so an unfinished Hold or Glide
 * stays at the front and resumes on the next call. Step returns true for a frame the gesture used,
 * including the one that removes its last timed move.
 */
#include "autoplay/tools/Gesture.h"

#include "autoplay/ScreenReader.h"
#include "platform/render/Camera.h"

namespace Kiln
{
using namespace Anvil;

Vector2 Gesture::OnScreen(const Vector3& aWorld)
{
    const Camera* camera = Camera::Main();
    if (!camera) return ScreenAt({0.5f, 0.5f});
    const Vector3 p = camera->WorldToScreenPoint(aWorld);
    return {p.x, p.y};
}

Gesture::Place Gesture::At(const Vector3& aWorld)
{
    // Captures the point by copy, so the place stays valid after the caller's vector is gone.
    return [aWorld] { return OnScreen(aWorld); };
}

Vector2 Gesture::ScreenAt(Vector2 aRelative)
{
    return ScreenReader::ScreenSize() * aRelative;
}

Gesture& Gesture::Add(Move::Kind aKind, Place aAt, float aSeconds, std::function<void()> aAction)
{
    Move move;
    move.kind = aKind;
    move.at = std::move(aAt);
    move.seconds = aSeconds;
    move.action = std::move(aAction);
    _moves.push_back(std::move(move));
    return *this;
}

Gesture& Gesture::Press(Place aAt)
{
    return Add(Move::Kind::Press, std::move(aAt), 0.f, {});
}

Gesture& Gesture::Glide(Place aTo, float aSeconds)
{
    return Add(Move::Kind::Glide, std::move(aTo), aSeconds, {});
}

Gesture& Gesture::Hold(float aSeconds)
{
    return Add(Move::Kind::Hold, {}, aSeconds, {});
}

Gesture& Gesture::Release()
{
    return Add(Move::Kind::Release, {}, 0.f, {});
}

Gesture& Gesture::Then(std::function<void()> aAction)
{
    return Add(Move::Kind::Then, {}, 0.f, std::move(aAction));
}

bool Gesture::Step(BotInput& aInput, float aDelta)
{
    // Instant moves run together; a move that takes time ends the frame.
    while (!_moves.empty())
    {
        Move& move = _moves.front();
        switch (move.kind)
        {
        case Move::Kind::Press:
            // An empty place presses where the finger already is; calling an empty std::function
            // would throw.
            aInput.Press(move.at ? move.at() : aInput.Position());
            _moves.pop_front();
            return true; // the press gets a frame of its own
        case Move::Kind::Release:
            aInput.Release();
            _moves.pop_front();
            return true;
        case Move::Kind::Then:
        {
            // The action is moved out and its entry removed before it runs, so it may clear the
            // queue or add moves without destroying itself. The reference move is dead after the
            // pop.
            std::function<void()> action = std::move(move.action);
            _moves.pop_front();
            if (action) action();
            continue;
        }
        case Move::Kind::Hold:
            move.elapsed += aDelta;
            // Time left over is not passed on: a 0.1 s hold at 0.04 s a frame ends on the third
            // frame, and even a zero hold takes one frame.
            if (move.elapsed >= move.seconds) _moves.pop_front();
            return true;
        case Move::Kind::Glide:
        {
            if (!move.begun)
            {
                // The start is read on the glide's first frame, since earlier moves may have
                // shifted the finger after the glide was queued.
                move.begun = true;
                move.from = aInput.Position();
            }
            move.elapsed += aDelta;
            const float t = move.seconds > 0.f ? Math::Clamp01(move.elapsed / move.seconds) : 1.f;
            // Slow at both ends: t = 0.25 gives about 0.16, t = 0.5 gives 0.5, and t = 1 gives 1,
            // which puts the finger on the target.
            const float eased = t * t * (3.f - 2.f * t);
            const Vector2 to = move.at ? move.at() : aInput.Position();
            aInput.MoveTo(move.from + (to - move.from) * eased);
            if (t >= 1.f) _moves.pop_front();
            return true;
        }
        }
    }
    return false;
}
} // namespace Kiln
