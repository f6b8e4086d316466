#pragma once
// Plays a recording back frame for frame (--replay FILE).
//
// The first poll sets the recorded screen size and counts as recorded frame 0; every later poll feeds
// the events of the matching recorded frame, so the state goes through exactly the frames it went
// through while recording. The header's seed and frame time are there for the caller to apply before
// the first frame.
// A malformed file is reported once, with file and line, when it is opened; the events before the bad
// line play, and then replay stops cleanly: whatever is still held is released, and Finished() reads
// true. A file that cannot be read at all plays nothing.
#include "platform/input/IInputSource.h"
#include "platform/input/InputRecording.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Anvil
{
class ReplayInput : public IInputSource
{
  public:
    ReplayInput() = default;
    explicit ReplayInput(InputRecording aRecording) { Load(std::move(aRecording)); }

    // False when nothing can be played (missing file, bad header); a bad line further down still
    // answers true: the part before it plays. Either way the problem is logged.
    bool Open(const std::string& aPath);
    bool Load(InputRecording aRecording);

    void Poll(InputState& aState, std::int64_t aFrameIndex) override;

    [[nodiscard]] const RecordingHeader& Header() const { return _recording.header; }
    [[nodiscard]] const InputRecording& Recording() const { return _recording; }
    // Every recorded frame was played (or replay stopped at a bad line).
    [[nodiscard]] bool Finished() const { return _finished; }
    // The recording had a bad line; replay stops (or stopped) before it.
    [[nodiscard]] bool Malformed() const { return !_recording.error.empty(); }
    [[nodiscard]] const std::string& Error() const { return _recording.error; }
    [[nodiscard]] std::int64_t FramesPlayed() const { return _played; }

  private:
    InputRecording _recording;
    std::size_t _next = 0;
    std::optional<std::int64_t> _firstFrame;
    std::int64_t _played = 0;
    bool _playable = false;
    bool _finished = true;
};
} // namespace Anvil
