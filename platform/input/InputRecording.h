#pragma once
// The text format of input recordings (--record / --replay).
//
//   anvil-input 1 seed=42 frametime=0.0166666675 screen=414x896
//   0 mouse-down 0 120 300
//   3 mouse-move 121.5 300
//   9 key-down Space
//   12 touch-down 0 10 20
//   15 resize 800 600
//   end 240
//
// One line per raw event: the frame (counted from the first recorded frame), the event and its values
// (mouse-down/up: button x y; mouse-move: x y; touch-down/move/up/cancel: finger x y; key-down/up: key
// name; resize: width height). Floats are written in their shortest exact form, so a replay feeds
// bit-identical values. Blank lines and lines starting with '#' are ignored. "end N" closes the file
// with the number of recorded frames; a file without it (the game stopped mid-run) ends after its last
// event.
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Anvil
{
struct RecordingHeader
{
    int version = 1;
    std::uint64_t seed = 0;
    float frameTime = 1.f / 60.f;
    int screenWidth = 414;
    int screenHeight = 896;
};

struct RecordedEvent
{
    std::int64_t frame = 0;
    InputEvent event;
};

struct InputRecording
{
    static constexpr int FormatVersion = 1;
    static constexpr std::string_view Magic = "anvil-input";

    RecordingHeader header;
    std::vector<RecordedEvent> events; // by frame, in feed order
    std::int64_t frameCount = -1;      // from the "end" line; -1 when the file has none or is malformed
    // Empty when the whole text was read. Otherwise "<source>:<line>: <what>"; events holds what came
    // before the bad line.
    std::string error;
    int errorLine = 0;
    bool headerRead = false;

    // Frames the recording covers: the "end" count, or up to its last event.
    [[nodiscard]] std::int64_t Length() const;

    [[nodiscard]] static InputRecording Parse(std::string_view aText, std::string_view aSourceName);
    // A missing or unreadable file gives an error with line 0.
    [[nodiscard]] static InputRecording Load(const std::string& aPath);

    [[nodiscard]] static std::string FormatHeader(const RecordingHeader& aHeader);
    [[nodiscard]] static std::string FormatEvent(std::int64_t aFrame, const InputEvent& aEvent);
    [[nodiscard]] static std::string FormatEnd(std::int64_t aFrameCount);
};
} // namespace Anvil
