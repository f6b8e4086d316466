// The sound card through SDL, on whatever this machine has: with no card the game says so in one
// warning, and nothing else reaches standard error.
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Anvil
{
namespace
{
// Everything written to file descriptor 2 while it lives goes to aPath instead.
class StderrToFile
{
  public:
    explicit StderrToFile(const std::string& aPath)
    {
        std::fflush(stderr);
        _saved = ::dup(2);
        const int file = ::open(aPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(file, 2);
        ::close(file);
    }
    ~StderrToFile()
    {
        std::fflush(stderr);
        ::dup2(_saved, 2);
        ::close(_saved);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

  private:
    int _saved = -1;
};

TEST(SdlAudioDevice, ASilentMachineGetsOneWarningAndNoDriverNoise)
{
    // ALSA is the driver that printed its probing to standard error.
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    Anvil::Test::TempDir dir;
    Anvil::Test::LogCapture log;
    AudioMixer mixer(AudioMixer::DefaultSampleRate, AudioMixer::DefaultChannels, 4);
    bool opened = false;
    {
        StderrToFile capture(dir.File("stderr.txt"));
        SdlAudioDevice device;
        opened = device.Open(mixer);
        device.Close();
        // A second start (a new run in the same process) is as quiet.
        opened = device.Open(mixer) && opened;
        device.Close();
    }
    const std::string noise = dir.Read("stderr.txt").value_or("<not captured>");
    EXPECT_EQ(noise, "");
    if (!opened)
    {
        EXPECT_EQ(log.Count(Severity::Warning), 2) << log.Dump(); // one per start
    }
    ::unsetenv("SDL_AUDIODRIVER");
}
} // namespace
} // namespace Anvil
