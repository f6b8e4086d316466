#pragma once
// CaptureWriter: writes captured images as PNG files without holding up the
// frame. Submit() hands an image to one worker thread, which encodes it and
// writes it atomically: a temporary file beside the target, synced, renamed
// over the target, the folder synced. A write that fails at any step removes
// its temporary file and leaves the earlier capture as it was; the later files
// of the same save (its batch) are then not written either, as a save ends at
// its first failed file. Outcomes are reported on the frame thread: Poll(),
// which the frame loop runs at the end of every frame once anything was
// submitted, logs each one and raises EventWritten. Flush() waits for the
// worker and reports at once. IsPending() tells a reader to wait for a file
// still on its way. The worker finishes what was submitted before the run's
// engine context goes. Submit, Poll, Flush and IsPending are for the frame thread.
#include "platform/base/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Anvil
{
class PrefsFileSystem;
class Texture2D;
} // namespace Anvil

namespace Kiln
{
class CaptureWriter
{
  public:
    struct Result
    {
        std::string path;
        bool written = false;
        std::string error;       // why not, or what went wrong after the file was in place
        double milliseconds = 0; // encoding and writing, on the worker
    };

    // A batch number for the files of one save.
    [[nodiscard]] static std::uint64_t NewBatch();
    // Queues aImage for aPath. The image must not change afterwards; the writer keeps it until reported.
    static void Submit(std::string aPath, std::shared_ptr<const Anvil::Texture2D> aImage,
                       std::uint64_t aBatch);
    // A capture for aPath is queued or being written.
    [[nodiscard]] static bool IsPending(const std::string& aPath);
    // Waits until everything submitted is written (or failed), then reports it.
    static void Flush();
    // Reports what the worker finished since the last call.
    static void Poll();
    // Raised by Poll and Flush for each capture, written or not.
    [[nodiscard]] static Anvil::Event<const Result&>& EventWritten();
    // The file operations used (tests inject failures); nullptr restores the real ones.
    static void SetFileSystem(std::shared_ptr<Anvil::PrefsFileSystem> aFileSystem);
};
} // namespace Kiln
