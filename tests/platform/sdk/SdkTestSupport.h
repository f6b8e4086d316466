#pragma once
// Helpers for tests that check what the SDK stand-ins received.
#include "platform/sdk/Sdk.h"

#include <string>
#include <vector>

namespace Anvil::Test
{
// A fresh directory under the system's temporary folder, removed with its content.
class TempDir
{
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& Path() const { return _path; }
    [[nodiscard]] std::string File(const std::string& aName) const { return _path + "/" + aName; }
    void Write(const std::string& aName, const std::string& aText) const;

  private:
    std::string _path;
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
