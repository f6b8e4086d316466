// SDL events are built by hand and handed over; no SDL subsystem is started.
#include "platform/input/SdlInputSource.h"
#include "tests/platform/input/InputTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
using Test::FrameDriver;

// Builds a button event in SDL's window coordinates, with y counted down from the top. The default
// device id stands for a real mouse; pass SDL_TOUCH_MOUSEID for a copy that SDL made from a touch.
SDL_Event MouseButton(Uint32 aType, Uint8 aButton, int aX, int aY, Uint32 aWhich = 0)
{
    SDL_Event e{};
    e.type = aType;
    e.button.button = aButton;
    e.button.x = aX;
    e.button.y = aY;
    e.button.which = aWhich;
    return e;
}
SDL_Event MouseMotion(int aX, int aY, Uint32 aWhich = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = aX;
    e.motion.y = aY;
    e.motion.which = aWhich;
    return e;
}
// Position is a fraction of the window, from 0 to 1, with y counted down from the top, as SDL
// reports fingers. The default touch device only has to differ from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 aType, SDL_FingerID aFinger, float aX, float aY, SDL_TouchID aTouch = 77)
{
    SDL_Event e{};
    e.type = aType;
    e.tfinger.touchId = aTouch;
    e.tfinger.fingerId = aFinger;
    e.tfinger.x = aX;
    e.tfinger.y = aY;
    return e;
}
// Sets the key symbol but no scancode, so these tests rely on the source mapping keys by symbol. A
// nonzero aRepeat marks auto-repeat.
SDL_Event Key(Uint32 aType, SDL_Keycode aKey, Uint8 aRepeat = 0, Uint16 aMod = KMOD_NONE)
{
    SDL_Event e{};
    e.type = aType;
    e.key.keysym.sym = aKey;
    e.key.keysym.mod = aMod;
    e.key.repeat = aRepeat;
    return e;
}
// For a size change, the two data values are the new width and height.
SDL_Event Window(Uint8 aEvent, int aData1 = 0, int aData2 = 0)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = aEvent;
    e.window.data1 = aData1;
    e.window.data2 = aData2;
    return e;
}

// Feeds events to the source and steps it on a 400 by 800 screen, the size behind the expected
// positions below. The source is declared before the driver because the driver keeps a reference
// to it. Step returns a reference to the driver's one state, so results must be checked before the
// next Step.
class SdlInput : public ::testing::Test
{
  protected:
    SdlInput() { source.SetScreenSize(400, 800); }
    SdlInputSource source;
    FrameDriver run{source};
};

TEST_F(SdlInput, MouseIsFlippedToTheBottomLeft)
{
    source.HandleEvent(MouseMotion(10, 0));
    // Rows run from 0 to 799, so the flip is 800 - 1 - y: the top row 0 becomes 799, and row 799
    // becomes 0.
    EXPECT_EQ(run.Step().MousePosition(), Vector2(10, 799));
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 799));
    const InputState& s = run.Step();
    EXPECT_TRUE(s.GetMouseButtonDown(0));
    EXPECT_EQ(s.MousePosition(), Vector2(20, 0));
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 799));
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 799));
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 20, 799));
    const InputState& t = run.Step();
    EXPECT_TRUE(t.GetMouseButtonUp(0));
    EXPECT_TRUE(t.GetMouseButtonDown(1));
    // Three button events went in, and only the left release and the right press came out.
    EXPECT_EQ(t.FrameEvents().size(), 2u) << "extra buttons are not game input";
}

TEST_F(SdlInput, FingersAreScaledToPixelsWithSmallIds)
{
    // Does not fit in 32 bits, so cutting SDL's id down to an int would not preserve it. The
    // source hands out small ids of its own instead.
    const SDL_FingerID big = 0x7fff'0000'1234LL;
    source.HandleEvent(Finger(SDL_FINGERDOWN, big, 0.25f, 0.25f));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 5, 1.f, 1.f));
    const InputState& s = run.Step();
    ASSERT_EQ(s.TouchCount(), 2);
    EXPECT_EQ(s.GetTouch(0).fingerId, 0);
    // 0.25 of 400 is 100, and a quarter down from the top of 800 leaves 600 above the bottom.
    // Fingers scale by the full size, without the minus one used for mouse rows, so (1, 1) becomes
    // (400, 0).
    EXPECT_EQ(s.GetTouch(0).position, Vector2(100, 600));
    EXPECT_EQ(s.GetTouch(1).fingerId, 1);
    EXPECT_EQ(s.GetTouch(1).position, Vector2(400, 0));
    EXPECT_TRUE(s.GetMouseButtonDown(0)) << "the first finger is the pointer";
    EXPECT_EQ(s.MousePosition(), Vector2(100, 600));

    // Lifting the first finger frees id 0 for the next finger down.
    source.HandleEvent(Finger(SDL_FINGERUP, big, 0.25f, 0.25f));
    // Delivers the release on a frame of its own, so that id 0 is free and its old touch has ended
    // before the next finger takes it.
    run.Step();
    source.HandleEvent(Finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f));
    source.HandleEvent(Finger(SDL_FINGERMOTION, 5, 0.5f, 1.5f)); // off-screen values are clamped
    const InputState& t = run.Step();
    EXPECT_EQ(t.FindTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(t.FindTouch(0)->position, Vector2(200, 400));
    // Finger 5 keeps id 1 although id 0 changed hands. Its y of 1.5 is clamped to 1, the bottom
    // edge.
    EXPECT_EQ(t.FindTouch(1)->position, Vector2(200, 0));
}

TEST_F(SdlInput, SynthesisedCopiesAreSkipped)
{
    // SDL can report one press both as a mouse and as a touch event, marking the copy with a
    // special device id. Taking both would count the press twice.
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
    source.HandleEvent(MouseMotion(5, 5, SDL_TOUCH_MOUSEID));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    // Ids are given out on finger down, so a motion without one has no touch to move.
    source.HandleEvent(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f)); // never went down
    EXPECT_TRUE(run.Step().FrameEvents().empty());
}

TEST_F(SdlInput, KeysIncludingTheBackKey)
{
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE, 1)); // auto-repeat
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_q));
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_F13)); // not a game key
    const InputState& s = run.Step();
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Back));
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Escape)) << "one key: a desktop's Escape is the back key";
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Q));
    // Five events went in: the repeat of Space and the unmapped F13 are dropped, leaving Back,
    // Space and Q.
    EXPECT_EQ(s.FrameEvents().size(), 3u);
    source.HandleEvent(Key(SDL_KEYUP, SDLK_AC_BACK));
    EXPECT_TRUE(run.Step().GetKeyUp(KeyCode::Back));
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(run.Step().GetKeyDown(KeyCode::Back));
    EXPECT_FALSE(source.QuitRequested()) << "back is the game's to read, never a quit by itself";
}

TEST_F(SdlInput, CtrlQQuitsAndIsNotAKeyOfTheGame)
{
    for (const Uint16 ctrl : {KMOD_LCTRL, KMOD_RCTRL})
    {
        // The request stays set until cleared, so without this the second pass would succeed on
        // the first one's flag.
        source.ClearQuitRequest();
        source.HandleEvent(Key(SDL_KEYDOWN, SDLK_q, 0, ctrl));
        EXPECT_TRUE(source.QuitRequested());
        // The release is swallowed along with the press; otherwise the game would see Q go up
        // without ever having gone down.
        source.HandleEvent(Key(SDL_KEYUP, SDLK_q, 0, ctrl));
        EXPECT_TRUE(run.Step().FrameEvents().empty());
    }
    source.ClearQuitRequest();
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_q, 0, KMOD_LSHIFT));
    EXPECT_FALSE(source.QuitRequested());
    EXPECT_TRUE(run.Step().GetKeyDown(KeyCode::Q));
}

TEST(SdlInputSourceQueue, PollNeverDrainsSdlsQueue)
{
    // The display's PumpEvents is the one place that drains it; a second drain would steal its
    // window and quit events.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Starting the subsystem may already have queued events, so clear them to leave only the quit
    // pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    SdlInputSource source;
    InputState state;
    state.BeginFrame();
    source.Poll(state, 0);
    EXPECT_FALSE(source.QuitRequested());
    // Peeking with no buffer counts the matching events without removing them, so 1 means the quit
    // is still queued after the poll.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    // Keeps the pushed quit from reaching a later test in the same process.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(SdlInput, ResizeChangesTheScreenAndTheConversion)
{
    int raised = 0;
    source.EventResized.Subscribe(
        [&](int aW, int aH)
        {
            ++raised;
            EXPECT_EQ(aW, 1000);
            EXPECT_EQ(aH, 500);
        });
    source.HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500));
    source.HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500)); // no change, no event
    // A size of zero is ignored, so the conversion keeps working with the last real size.
    source.HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0));      // minimised
    source.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.f));
    const InputState& s = run.Step();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(s.ScreenWidth(), 1000);
    EXPECT_EQ(s.ScreenHeight(), 500);
    // The finger arrives after the resize and is scaled by the new size even though no frame has
    // passed: half of 1000 is 500, and the top edge is 500 above the bottom.
    EXPECT_EQ(s.GetTouch(0).position, Vector2(500, 500));
}

TEST_F(SdlInput, FocusLossReleasesWhatIsHeldAndQuitIsAFlag)
{
    source.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_LEFT));
    // Puts the presses on an earlier frame. With press and release on one frame, the key's release
    // would be held over and missing from the state checked below.
    run.Step();
    source.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // The event type is the union's first member, so this sets the type and nothing else.
    source.HandleEvent(SDL_Event{SDL_QUIT});
    const InputState& s = run.Step();
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(s.GetMouseButtonUp(0));
    EXPECT_TRUE(s.GetKeyUp(KeyCode::LeftArrow));
    EXPECT_TRUE(source.QuitRequested());
    source.ClearQuitRequest();
    EXPECT_FALSE(source.QuitRequested());
    // The canceled finger is forgotten: its late release changes nothing.
    source.HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    EXPECT_TRUE(run.Step().FrameEvents().empty());
}
// With forwarding off, a resize still raises EventResized for its subscribers, but the polled
// state keeps its default width and gets no events.
TEST_F(SdlInput, WithoutForwardingOnlyQuitAndResizeAreSeen)
{
    int resized = 0;
    source.EventResized.Subscribe([&](int, int) { ++resized; });
    source.SetForwardInput(false);
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    source.HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 300));
    source.HandleEvent(SDL_Event{SDL_QUIT});
    const InputState& s = run.Step();
    EXPECT_TRUE(s.FrameEvents().empty());
    EXPECT_EQ(s.ScreenWidth(), InputState::DefaultScreenWidth);
    EXPECT_EQ(resized, 1);
    EXPECT_TRUE(source.QuitRequested());
}
} // namespace
} // namespace Anvil
