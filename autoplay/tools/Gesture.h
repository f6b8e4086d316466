#pragma once
// Gesture: a finger's movement as a bot plays a tool: press somewhere, glide
// to somewhere else, hold still, let go, wait, one frame at a time. Places
// are asked for when they are reached (a world point seen through a camera
// that moves is projected again every frame), so a glide ends where the
// target is then. A gesture is a queue of such moves; Step runs it through
// the bot's input until it is empty.
#include "autoplay/BotInput.h"
#include "platform/base/Math.h"

#include <deque>
#include <functional>

namespace Kiln
{
class Gesture
{
  public:
    // Where the finger goes, in screen pixels, asked for now.
    using Place = std::function<Anvil::Vector2()>;

    Gesture& Press(Place aAt);
    // From where the finger is to aTo over aSeconds, eased in and out.
    Gesture& Glide(Place aTo, float aSeconds);
    // The finger stays where it is (down or up).
    Gesture& Hold(float aSeconds);
    Gesture& Release();
    // Runs aAction once, when the queue reaches it (a check, a note).
    Gesture& Then(std::function<void()> aAction);

    // Where a world point is on the screen, in pixels from the bottom left (the main camera's view).
    [[nodiscard]] static Anvil::Vector2 OnScreen(const Anvil::Vector3& aWorld);
    // A place that follows a world point as the camera moves.
    [[nodiscard]] static Place At(const Anvil::Vector3& aWorld);
    // The screen pixel at aRelative (0..1 on both axes) of the screen.
    [[nodiscard]] static Anvil::Vector2 ScreenAt(Anvil::Vector2 aRelative);

    // One frame of aDelta seconds; false once the gesture is done.
    bool Step(BotInput& aInput, float aDelta);
    [[nodiscard]] bool Done() const { return _moves.empty(); }
    void Clear() { _moves.clear(); }

  private:
    struct Move
    {
        enum class Kind
        {
            Press,
            Glide,
            Hold,
            Release,
            Then,
        } kind = Kind::Hold;
        Place at;
        float seconds = 0.f;
        std::function<void()> action;
        float elapsed = 0.f;
        bool begun = false;
        Anvil::Vector2 from{0.f, 0.f};
    };
    Gesture& Add(Move::Kind aKind, Place aAt, float aSeconds, std::function<void()> aAction);

    std::deque<Move> _moves;
};
} // namespace Kiln
