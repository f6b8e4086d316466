// The facade runs on the null device only: no sound card is opened in tests.
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioDevice.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Anvil
{
namespace
{
// Starts the facade headless with three voices, few enough for a test to run out of them. The
// facade is global state, so TearDown has to put back what a test changed.
class AudioFacade : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        AudioSettings settings;
        settings.headless = true;
        settings.maxVoices = 3;
        // False means that no real device was opened, not that the start failed: mixer and null
        // device are ready for use.
        EXPECT_FALSE(Audio::Start(settings)) << "headless has no real device";
    }
    void TearDown() override
    {
        Audio::Shutdown();
        // The master volume outlives Shutdown, so a test that left it at 0 would silence the next
        // one.
        Audio::SetMasterVolume(1.f);
    }
};

TEST_F(AudioFacade, HeadlessRunsTheMixerOnTheFrameTime)
{
    ASSERT_NE(Audio::Device(), nullptr);
    EXPECT_STREQ(Audio::Device()->Name(), "null");
    const VoiceHandle v = Audio::Play("CoinDing", 0.8f, 1.2f);
    ASSERT_TRUE(v.IsValid());
    EXPECT_TRUE(Audio::Mixer()->IsPlaying(v));
    // Sixty frames of a sixtieth of a second: a second of samples, longer than any built-in effect.
    for (int i = 0; i < 60; ++i)
        Audio::Update(1.f / 60.f);
    EXPECT_FALSE(Audio::Mixer()->IsPlaying(v));
    // Each update covers 48000 / 60 = 800 frames, and 60 of them make 48000. Losing a frame to
    // rounding in an update would show here.
    EXPECT_EQ(static_cast<NullAudioDevice*>(Audio::Device())->FramesMixed(), 48000u);
}

TEST_F(AudioFacade, MasterVolumeIsKeptAcrossRestarts)
{
    Audio::SetMasterVolume(0.f);
    Audio::Play("Click");
    for (float s : Audio::Mixer()->Pull(256))
        ASSERT_EQ(s, 0.f);

    Audio::Shutdown();
    AudioSettings settings;
    settings.headless = true;
    Audio::Start(settings);
    EXPECT_EQ(Audio::Mixer()->MasterVolume(), 0.f);
    Audio::SetMasterVolume(1.f);
    Audio::Play("Click");
    float peak = 0.f;
    for (float s : Audio::Mixer()->Pull(256))
        peak = std::max(peak, std::fabs(s));
    // An audible peak from the same clip shows that the zeros above came from the volume and not
    // from an empty sound.
    EXPECT_GT(peak, 0.1f);
}

TEST_F(AudioFacade, ManyPlaysStealVoices)
{
    for (int i = 0; i < 5; ++i)
        Audio::Play("Whoosh");
    EXPECT_EQ(Audio::Mixer()->ActiveVoices(), 3);
    // Three of the five plays find a free voice; the other two each steal one.
    EXPECT_EQ(Audio::Mixer()->StolenVoices(), 2u);
    Audio::StopAll();
    EXPECT_EQ(Audio::Mixer()->ActiveVoices(), 0);
}

TEST_F(AudioFacade, MissingSoundIsReportedAndNothingPlaysBeforeStart)
{
    Anvil::Test::LogCapture log;
    EXPECT_FALSE(Audio::Play("Trumpet").IsValid());
    EXPECT_TRUE(log.Contains("No sound named 'Trumpet'")) << log.Dump();

    // TearDown calls Shutdown again after this, so a second call must do no harm.
    Audio::Shutdown();
    log.Clear();
    EXPECT_FALSE(Audio::IsStarted());
    EXPECT_FALSE(Audio::Play("Click").IsValid());
    Audio::Update(0.1f);
    // An empty handle on a stopped facade must be ignored without a log line, as must the Play and
    // Update before it.
    Audio::Stop({});
    EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();
}

TEST_F(AudioFacade, ADeviceThatFailsToOpenFallsBackToSilence)
{
    struct Broken : IAudioDevice
    {
        bool Open(AudioMixer&) override { return false; }
        void Close() override {}
        bool IsOpen() const override { return false; }
        const char* Name() const override { return "broken"; }
    };
    // SetUp has already started the facade, so this is also a restart without a Shutdown between.
    // The broken device is dropped for the null one, and the result is false as for headless.
    EXPECT_FALSE(Audio::Start({}, std::make_unique<Broken>()));
    EXPECT_STREQ(Audio::Device()->Name(), "null");
    EXPECT_TRUE(Audio::Play("Click").IsValid());
}
} // namespace
} // namespace Anvil
