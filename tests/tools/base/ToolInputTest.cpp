/*
 * Feeds ToolInput one frame at a time and checks what a tool sees of the pointer while the gate
 * opens and closes. The scripts are short tables of raw and expected states, played in order on
 * one gate, because the result of a frame depends on what the tool saw before. The rule under test
 * is that a press the tool has seen also gets its release, even if that happened while the gate
 * was closed.
 */
#include "tools/base/ToolInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kiln;

namespace
{
// One frame: whether the gate is open and the pointer's raw state ('d' went down, 'h' held,
// 'u' went up, '-' nothing), and what the tool is expected to see (the same letters).
struct Frame
{
    bool open;
    char raw;
    char seen;
};

void Play(const char* aName, const std::vector<Frame>& aFrames)
{
    SCOPED_TRACE(aName);
    ToolInput gate;
    for (std::size_t i = 0; i < aFrames.size(); ++i)
    {
        const Frame& f = aFrames[i];
        // The frame in which the pointer goes down also counts as held, so 'd' sets both flags.
        gate.Feed(f.open, f.raw == 'd', f.raw == 'd' || f.raw == 'h', f.raw == 'u', {1, 2});
        // Down is tested before Held, since both may be true on the frame of a press.
        const char seen = gate.Down() ? 'd' : gate.Up() ? 'u' : gate.Held() ? 'h' : '-';
        EXPECT_EQ(seen, f.seen) << "frame " << i;
        // The flags add up as integers, so a sum of 2 would mean a press and a release in the same
        // frame.
        EXPECT_EQ(gate.Down() + gate.Up(), gate.Down() || gate.Up() ? 1 : 0) << "frame " << i;
    }
}

TEST(ToolInputTest, TheGatePassesThePointerAndKeepsAMissedRelease)
{
    Play("open all along", {{true, 'd', 'd'}, {true, 'h', 'h'}, {true, 'u', 'u'}, {true, '-', '-'}});
    Play("closed all along", {{false, 'd', '-'}, {false, 'h', '-'}, {false, 'u', '-'}, {false, '-', '-'}});
    // The tool saw the press in frame 0, so the release of frame 3 is kept through the closed
    // frames and handed over in frame 5, where the raw pointer does nothing.
    Play("released while closed: the release comes when it opens", {{true, 'd', 'd'},
                                                                    {true, 'h', 'h'},
                                                                    {false, 'h', '-'},
                                                                    {false, 'u', '-'},
                                                                    {false, '-', '-'},
                                                                    {true, '-', 'u'},
                                                                    {true, '-', '-'}});
    // Frame 3 is raw held but seen as the old release. The second press then shows as held from
    // frame 4, without a down of its own.
    Play("released and pressed again while closed: the release first, alone", {{true, 'd', 'd'},
                                                                               {false, 'u', '-'},
                                                                               {false, 'd', '-'},
                                                                               {true, 'h', 'u'},
                                                                               {true, 'h', 'h'},
                                                                               {true, 'u', 'u'}});
    Play("held across a closed spell: no release invented",
         {{true, 'd', 'd'}, {false, 'h', '-'}, {true, 'h', 'h'}, {true, 'u', 'u'}, {true, '-', '-'}});
    Play("a press begun while closed is seen held, and its release",
         {{false, 'd', '-'}, {true, 'h', 'h'}, {true, 'u', 'u'}});
    Play("a press the tool never saw ends unseen", {{false, 'd', '-'}, {false, 'u', '-'}, {true, '-', '-'}});
}

TEST(ToolInputTest, ThePositionIsTheScreenPointARayWants)
{
    ToolInput gate;
    gate.Feed(true, true, true, false, {120, 340});
    EXPECT_EQ(gate.Position(), Anvil::Vector2(120, 340));
    EXPECT_EQ(gate.ScreenPoint(), Anvil::Vector3(120, 340, 1));
}
} // namespace
