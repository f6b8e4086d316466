#pragma once
// Records every frame's raw input to a text file (--record FILE) while passing it through.
//
// Wraps the real source: each Poll lets the inner source feed the state, then appends the events it fed
// to the file (format in InputRecording.h), flushed per frame so a crash keeps everything up to the
// last frame. The header is written on the first poll, with the screen size at that moment; a
// recording is meant to start from a fresh state. A file that cannot be written is reported once and
// the game goes on unrecorded.
#include "platform/input/IInputSource.h"
#include "platform/input/InputRecording.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace Anvil
{
class InputRecorder : public IInputSource
{
  public:
    // aInner must outlive the recorder.
    InputRecorder(IInputSource& aInner, std::string aPath, std::uint64_t aSeed, float aFrameTime);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Poll(InputState& aState, std::int64_t aFrameIndex) override;
    // Writes the end line and closes the file; later polls only pass input through.
    void Close();

    [[nodiscard]] bool IsRecording() const { return _out.is_open() && !_failed; }
    [[nodiscard]] const std::string& Path() const { return _path; }
    [[nodiscard]] std::int64_t FramesRecorded() const { return _frames; }

  private:
    void WriteLine(const std::string& aLine);
    void Fail(const char* aWhat);

    IInputSource& _inner;
    std::string _path;
    RecordingHeader _header;
    std::ofstream _out;
    std::optional<std::int64_t> _firstFrame;
    std::int64_t _frames = 0;
    bool _failed = false;
    bool _closed = false;
};
} // namespace Anvil
