#pragma once
// Helpers for tests that check what the SDK stand-ins received.
#include "platform/sdk/Sdk.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace Anvil::Test
{
// A full disk for this process: while it lives, no file may grow past aBytes (RLIMIT_FSIZE). A write
// that crosses the limit writes what fits, the next one fails with EFBIG, as on a disk that filled up.
class DiskFullAt
{
  public:
    explicit DiskFullAt(long long aBytes);
    ~DiskFullAt();
    DiskFullAt(const DiskFullAt&) = delete;
    DiskFullAt& operator=(const DiskFullAt&) = delete;

  private:
    long long _previous = 0;
    void (*_previousHandler)(int) = nullptr;
};

// The lines of an event log, each re-serialised compactly without its "time" field,
// so tests compare them with texts such as {"sdk":"service","type":"design","id":"A"}.
std::vector<std::string> EventLines(const std::string& aPath);
// Only the lines whose "sdk" field equals aSdk.
std::vector<std::string> EventLines(const std::string& aPath, const std::string& aSdk);

// Initialises the SDK layer on a fresh data directory with a clock that reads 0,
// and shuts it down afterwards.
class SdkFixture
{
  public:
    explicit SdkFixture(bool aHaptics = false, const std::string& aSettingsPath = {});
    ~SdkFixture();
    SdkFixture(const SdkFixture&) = delete;
    SdkFixture& operator=(const SdkFixture&) = delete;

    [[nodiscard]] const TempDir& Dir() const { return _dir; }
    [[nodiscard]] std::string LogPath() const { return _dir.File(Sdk::EventLogFile); }
    [[nodiscard]] std::vector<std::string> Lines(const std::string& aSdk) const
    {
        return EventLines(LogPath(), aSdk);
    }
    [[nodiscard]] std::vector<std::string> Lines() const { return EventLines(LogPath()); }
    // Re-initialises on the same directory (a new start of the game).
    void Restart(bool aHaptics = false);

  private:
    TempDir _dir;
};
} // namespace Anvil::Test
