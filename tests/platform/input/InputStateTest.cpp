/*
 * Feeds hand-made events into an InputState frame by frame and checks what it reports for buttons,
 * keys, touches and pointers. A frame starts with BeginFrame, which ends the edges of the frame
 * before, and then takes its events through Feed. A press and its release are not shown together:
 * a release fed on the frame of its press is held over to a later one. Mouse and fingers share one
 * primary pointer, and a finger that holds it keeps the others out. The last test drives the same
 * steps through the static Input facade and a polled source.
 */
#include "platform/input/InputState.h"
#include "platform/input/Input.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Anvil
{
namespace
{
// Feeds one frame's events after beginning the frame.
void Frame(InputState& aState, std::vector<InputEvent> aEvents = {})
{
    // BeginFrame has to come first, or the new events would still belong to the previous frame.
    // Without events the call still advances the frame, which is how held-over releases come out.
    aState.BeginFrame();
    for (const auto& e : aEvents)
        aState.Feed(e);
}

struct Edges
{
    // A press sets down and held together, a release sets up alone, and a button that is merely
    // kept down sets held.
    bool down, held, up;
    friend bool operator==(const Edges&, const Edges&) = default;
};
Edges Primary(const InputState& aState)
{
    return {aState.GetMouseButtonDown(0), aState.GetMouseButton(0), aState.GetMouseButtonUp(0)};
}
Edges Key(const InputState& aState, KeyCode aKey)
{
    return {aState.GetKeyDown(aKey), aState.GetKey(aKey), aState.GetKeyUp(aKey)};
}

// Which pointer, key and finger edges are visible on each frame, for event sequences that include
// presses and releases landing on the same frame.
struct EdgeCase
{
    const char* name;
    std::vector<std::vector<InputEvent>> frames;
    // May be longer than frames: the additional entries are checked on frames without new events.
    std::vector<Edges> expected;
};

class PointerEdges : public ::testing::TestWithParam<EdgeCase>
{
};

TEST_P(PointerEdges, LastOneFrameAndNeverMerge)
{
    const EdgeCase& c = GetParam();
    InputState state;
    for (std::size_t f = 0; f < c.expected.size(); ++f)
    {
        Frame(state, f < c.frames.size() ? c.frames[f] : std::vector<InputEvent>{});
        const Edges e = Primary(state);
        EXPECT_EQ(e.down, c.expected[f].down) << "frame " << f;
        EXPECT_EQ(e.held, c.expected[f].held) << "frame " << f;
        EXPECT_EQ(e.up, c.expected[f].up) << "frame " << f;
    }
}

const Vector2 P{10.f, 20.f};
// In the two-tap case four events arrive on frame 0 and are spread over frames 0 to 3 as down, up,
// down, up, so a fast double tap does not merge into one; frame 4 has nothing left. A finger tap
// gives the same edges on button 0 as a mouse tap.
INSTANTIATE_TEST_SUITE_P(
    Input, PointerEdges,
    ::testing::Values(EdgeCase{"PressHoldRelease",
                               {{InputEvent::MouseDown(0, P)}, {}, {}, {InputEvent::MouseUp(0, P)}},
                               {{true, true, false},
                                {false, true, false},
                                {false, true, false},
                                {false, false, true},
                                {false, false, false}}},
                      EdgeCase{"TapInOneFrameShowsBothEdges",
                               {{InputEvent::MouseDown(0, P), InputEvent::MouseUp(0, P)}},
                               {{true, true, false}, {false, false, true}, {false, false, false}}},
                      EdgeCase{"TwoTapsInOneFrameTakeFourFrames",
                               {{InputEvent::MouseDown(0, P), InputEvent::MouseUp(0, P),
                                 InputEvent::MouseDown(0, P), InputEvent::MouseUp(0, P)}},
                               {{true, true, false},
                                {false, false, true},
                                {true, true, false},
                                {false, false, true},
                                {false, false, false}}},
                      EdgeCase{"FingerTapInOneFrame",
                               {{InputEvent::TouchDown(3, P), InputEvent::TouchUp(3, P)}},
                               {{true, true, false}, {false, false, true}, {false, false, false}}},
                      EdgeCase{"ReleaseWithoutPressIgnored",
                               {{InputEvent::MouseUp(0, P)}},
                               {{false, false, false}, {false, false, false}}},
                      EdgeCase{"RepeatedPressIgnored",
                               {{InputEvent::MouseDown(0, P)}, {InputEvent::MouseDown(0, P)}},
                               {{true, true, false}, {false, true, false}}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(InputState, KeysHaveTheSameEdgesAsButtons)
{
    InputState state;
    // The release of Space waits for the next frame. Escape is pressed after it yet shows at once,
    // so one key's wait does not delay another key.
    Frame(state, {InputEvent::KeyDown(KeyCode::Space), InputEvent::KeyUp(KeyCode::Space),
                  InputEvent::KeyDown(KeyCode::Escape)});
    EXPECT_EQ(Key(state, KeyCode::Space), (Edges{true, true, false}));
    EXPECT_EQ(Key(state, KeyCode::Escape), (Edges{true, true, false}));
    Frame(state);
    EXPECT_EQ(Key(state, KeyCode::Space), (Edges{false, false, true}));
    EXPECT_EQ(Key(state, KeyCode::Escape), (Edges{false, true, false}));
    Frame(state, {InputEvent::KeyUp(KeyCode::Escape)});
    EXPECT_EQ(Key(state, KeyCode::Escape), (Edges{false, false, true}));
    EXPECT_EQ(Key(state, KeyCode::A), (Edges{false, false, false}));
}

TEST(InputState, HeldOverReleaseKeepsLaterMovesBehindIt)
{
    InputState state;
    // The move comes after a held-over release, so it has to wait too, or the pointer would reach
    // (5, 5) before the button is released at (2, 2). On the next frame both are applied, and the
    // delta is (5, 5) - (1, 1) = (4, 4).
    Frame(state,
          {InputEvent::MouseDown(0, {1, 1}), InputEvent::MouseUp(0, {2, 2}), InputEvent::MouseMove({5, 5})});
    EXPECT_EQ(state.MousePosition(), Vector2(1, 1));
    EXPECT_TRUE(state.HasHeldOverEvents());
    Frame(state);
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_EQ(state.MousePosition(), Vector2(5, 5));
    EXPECT_EQ(state.MouseDelta(), Vector2(4, 4));
    // Held-over events are not raw input of the new frame: a recorder must not store them twice.
    EXPECT_TRUE(state.FrameEvents().empty());
}

TEST(InputState, TouchPhasesFollowTheFinger)
{
    InputState state;
    Frame(state, {InputEvent::TouchDown(0, {10, 10})});
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);

    // Moves on one frame add up: the last position wins, and the delta spans the whole frame, (16,
    // 18) - (10, 10) = (6, 8).
    Frame(state, {InputEvent::TouchMove(0, {14, 13}), InputEvent::TouchMove(0, {16, 18})});
    Touch t = state.GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(16, 18));
    EXPECT_EQ(t.deltaPosition, Vector2(6, 8));

    Frame(state);
    t = state.GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    // The release carries a position of its own, so the finger still moves by (1, 0) on its last
    // frame. The ended touch stays listed for that frame and is gone on the next.
    Frame(state, {InputEvent::TouchUp(0, {17, 18})});
    t = state.GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.deltaPosition, Vector2(1, 0));

    Frame(state);
    EXPECT_EQ(state.TouchCount(), 0);
}

TEST(InputState, MoveOnTheFrameOfTheBeginKeepsBegan)
{
    InputState state;
    // The move updates the position but not the phase. If Moved replaced Began, a reader of phases
    // would miss the start of the touch.
    Frame(state, {InputEvent::TouchDown(0, {10, 10}), InputEvent::TouchMove(0, {12, 10})});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(state.GetTouch(0).position, Vector2(12, 10));
}

TEST(InputState, FirstFingerDrivesThePointerOthersDoNot)
{
    InputState state;
    Frame(state, {InputEvent::TouchDown(4, {10, 10})});
    // Finger 7 lands while finger 4 holds the pointer: it is listed as a touch but causes no
    // button press, and the pointer goes on following finger 4.
    Frame(state, {InputEvent::TouchDown(7, {300, 300}), InputEvent::TouchMove(4, {20, 10})});
    ASSERT_EQ(state.TouchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 4);
    EXPECT_EQ(state.GetTouch(1).fingerId, 7);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(state.MousePosition(), Vector2(20, 10));
    EXPECT_FALSE(state.GetMouseButtonDown(0));

    // The second finger lifting leaves the pointer held; the first one releases it.
    Frame(state, {InputEvent::TouchUp(7, {300, 300})});
    EXPECT_TRUE(state.GetMouseButton(0));
    EXPECT_FALSE(state.GetMouseButtonUp(0));
    // The touch ends as Canceled, yet the pointer sees an ordinary button release at the position
    // the event carries.
    Frame(state, {InputEvent::TouchCancel(4, {25, 10})});
    EXPECT_EQ(state.FindTouch(4)->phase, TouchPhase::Canceled);
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_EQ(state.MousePosition(), Vector2(25, 10));

    // With the pointer free again, the next finger takes it.
    Frame(state, {InputEvent::TouchDown(9, {50, 60})});
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_EQ(state.MousePosition(), Vector2(50, 60));
}

// The mouse and the fingers as one list of pointers, each frame: what the widget kit dispatches from.
TEST(InputState, MouseAndFingersAreOnePointerList)
{
    // Keeps ids from the touch list and the pointer list interchangeable for the mouse and for "no
    // finger".
    static_assert(Touch::MouseFingerId == PointerId::Mouse && Touch::InvalidFingerId == PointerId::Invalid);
    // Leaves out position and delta, which are checked separately, so the list comparisons cover
    // order, phase and hovering.
    struct Seen
    {
        int id;
        PointerKind kind;
        TouchPhase phase;
        bool hovering;
        bool operator==(const Seen&) const = default;
    };
    const auto seen = [](const InputState& aState)
    {
        std::vector<Seen> out;
        for (const Pointer& p : aState.Pointers())
            out.push_back({p.id, p.kind, p.phase, p.hovering});
        return out;
    };
    using K = PointerKind;
    using P = TouchPhase;
    InputState state;
    Frame(state);
    EXPECT_TRUE(state.Pointers().empty()) << "no mouse until it is seen";

    Frame(state, {InputEvent::MouseMove({5, 5})});
    EXPECT_EQ(seen(state), (std::vector<Seen>{{-1, K::Mouse, P::Moved, true}}));
    EXPECT_EQ(state.PrimaryPointerId(), PointerId::Mouse);
    Frame(state);
    EXPECT_EQ(seen(state), (std::vector<Seen>{{-1, K::Mouse, P::Stationary, true}}));

    // A finger goes down: it drives the primary pointer; the mouse hovers on.
    Frame(state, {InputEvent::TouchDown(0, {50, 60})});
    EXPECT_EQ(seen(state),
              (std::vector<Seen>{{-1, K::Mouse, P::Stationary, true}, {0, K::Finger, P::Began, false}}));
    // Finger id 0 is a valid id, so a missing pointer is told by FindPointer returning null, not
    // by a zero.
    EXPECT_EQ(state.PrimaryPointerId(), 0);
    EXPECT_EQ(state.FindPointer(0)->position, Vector2(50, 60));
    EXPECT_EQ(state.TouchCount(), 1);

    // The finger lifts and the mouse presses: the press goes behind the presses that began before it.
    Frame(state, {InputEvent::TouchUp(0, {52, 60})});
    EXPECT_TRUE(state.FindPointer(0)->IsTouch());
    EXPECT_FALSE(state.FindPointer(0)->IsPressed());
    EXPECT_EQ(state.FindPointer(0)->delta, Vector2(2, 0));
    // The mouse goes from (5, 5) to (7, 8) with the press, but that distance does not count as a
    // drag. The release does count: (9, 8) - (7, 8) = (2, 0).
    Frame(state, {InputEvent::MouseDown(0, {7, 8})});
    EXPECT_EQ(seen(state), (std::vector<Seen>{{-1, K::Mouse, P::Began, false}}));
    EXPECT_EQ(state.FindPointer(PointerId::Mouse)->delta, Vector2(0, 0)) << "a press starts from rest";
    EXPECT_EQ(state.FindPointer(0), nullptr);
    Frame(state, {InputEvent::MouseUp(0, {9, 8})});
    EXPECT_EQ(seen(state), (std::vector<Seen>{{-1, K::Mouse, P::Ended, false}}));
    EXPECT_EQ(state.FindPointer(PointerId::Mouse)->delta, Vector2(2, 0));
    // After its release the mouse stays listed and hovers again, unlike a finger, which leaves the
    // list after its Ended frame.
    Frame(state);
    EXPECT_EQ(seen(state), (std::vector<Seen>{{-1, K::Mouse, P::Stationary, true}}));
    EXPECT_EQ(state.TouchCount(), 0);
    EXPECT_EQ(state.FindPointer(PointerId::Invalid), nullptr);
}

TEST(InputState, MouseButtonShowsUpAsATouch)
{
    InputState state;
    Frame(state, {InputEvent::MouseMove({5, 5})});
    EXPECT_EQ(state.TouchCount(), 0) << "hovering is not a touch";
    // Button 0 turns the mouse into a touch under MouseFingerId, so code that reads touches works
    // with a mouse as well.
    Frame(state, {InputEvent::MouseDown(0, {5, 5})});
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).fingerId, Touch::MouseFingerId);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    Frame(state, {InputEvent::MouseMove({8, 9})});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(3, 4));
    Frame(state, {InputEvent::MouseUp(0, {8, 9})});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    // The right button is no touch.
    Frame(state, {InputEvent::MouseDown(1, {8, 9})});
    EXPECT_EQ(state.TouchCount(), 0);
    EXPECT_TRUE(state.GetMouseButtonDown(1));
}

TEST(InputState, MouseCannotStealThePointerFromAFinger)
{
    InputState state;
    // The finger already holds the pointer when the mouse press arrives, so the position stays at
    // (10, 10) and no second touch appears. The mouse release on the next frame must not let go of
    // what the finger holds.
    Frame(state, {InputEvent::TouchDown(0, {10, 10}), InputEvent::MouseMove({400, 400}),
                  InputEvent::MouseDown(0, {400, 400})});
    EXPECT_EQ(state.MousePosition(), Vector2(10, 10));
    EXPECT_EQ(state.TouchCount(), 1);
    Frame(state, {InputEvent::MouseUp(0, {400, 400})});
    EXPECT_TRUE(state.GetMouseButton(0)) << "the finger still holds the pointer";
}

TEST(InputState, ReleaseAllLetsGoOfEverything)
{
    InputState state;
    Frame(state, {InputEvent::TouchDown(0, {1, 1}), InputEvent::TouchDown(1, {2, 2}),
                  InputEvent::MouseDown(2, {3, 3}), InputEvent::KeyDown(KeyCode::W)});
    Frame(state);
    // No frame begins after this call, so the release edges have to show at once. The empty frame
    // before it has ended the press edges, which leaves input that is merely held.
    state.ReleaseAll();
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_TRUE(state.GetMouseButtonUp(2));
    EXPECT_TRUE(state.GetKeyUp(KeyCode::W));
    for (int i = 0; i < state.TouchCount(); ++i)
        EXPECT_EQ(state.GetTouch(i).phase, TouchPhase::Canceled);
    Frame(state);
    EXPECT_EQ(state.TouchCount(), 0);
    EXPECT_FALSE(state.GetMouseButton(0));
}

TEST(InputState, BadScreenSizesAndIndicesAreReportedAndIgnored)
{
    Anvil::Test::LogCapture log;
    InputState state;
    Frame(state, {InputEvent::Resize(800, 600)});
    EXPECT_EQ(state.ScreenWidth(), 800);
    Frame(state, {InputEvent::Resize(0, 600)});
    EXPECT_EQ(state.ScreenWidth(), 800);
    EXPECT_EQ(state.ScreenHeight(), 600);
    EXPECT_EQ(log.Count(Severity::Warning, "Screen size 0x600 ignored"), 1) << log.Dump();

    // An index past the end gives a touch with the invalid id, which a caller can test for, and a
    // warning.
    const Touch none = state.GetTouch(2);
    EXPECT_EQ(none.fingerId, Touch::InvalidFingerId);
    EXPECT_TRUE(log.Contains("GetTouch(2) is out of range (0 touches)")) << log.Dump();

    Frame(state, {InputEvent::TouchDown(-3, {1, 1}), InputEvent::MouseDown(7, {1, 1})});
    EXPECT_EQ(state.TouchCount(), 0);
    // One warning each for the size 0x600, the touch index 2, the finger id -3 and the button 7.
    EXPECT_EQ(log.Count(Severity::Warning), 4) << log.Dump();
}

TEST(InputFacade, UpdateBeginsTheFrameAndPollsTheSource)
{
    // Presses on frame 7 alone, so frame 8 shows the press turning into a hold. The recorded
    // numbers show that Poll ran once per Update, with the frame it was given.
    struct OneTap : IInputSource
    {
        std::vector<std::int64_t> polled;
        void Poll(InputState& aState, std::int64_t aFrame) override
        {
            polled.push_back(aFrame);
            if (aFrame == 7) aState.Feed(InputEvent::MouseDown(0, {3, 4}));
        }
    } source;
    Input::Reset();
    Input::SetSource(&source);
    Input::Update(7);
    // The press is visible right after the Update that polled it, which needs the frame to begin
    // before Poll runs.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(3, 4));
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::Update(8);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(source.polled, (std::vector<std::int64_t>{7, 8}));
    // Reset also drops the source. That matters here because the source is a local of this test,
    // and Input would otherwise keep pointing at it after the test ends.
    Input::Reset();
    EXPECT_EQ(Input::Source(), nullptr);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::ScreenWidth(), InputState::DefaultScreenWidth);
}
} // namespace
} // namespace Anvil
