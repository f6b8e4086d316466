/*
 * Drives a software mixer by hand: a test starts clips with Play, draws output with Pull and
 * compares the samples, or asks whether a voice still sounds. Time passes for a voice through Pull
 * alone, so lengths can be checked to the exact frame without a device or a clock. The handle from
 * Play links a voice to later IsPlaying and Stop calls. gtest builds a new fixture mixer for each
 * test, but cases looped inside one test share it and must leave no voices behind.
 */
#include "platform/audio/AudioMixer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Anvil
{
namespace
{
// All samples are equal, so the expected output follows from volumes and sums, wherever in the
// clip a voice is reading.
AudioClip Constant(float aValue, std::size_t aCount, int aRate = 48000)
{
    return AudioClip::FromSamples("c", std::vector<float>(aCount, aValue), aRate);
}

// Mono mixer at 48 kHz so one output frame is one clip sample.
class Mixer : public ::testing::Test
{
  protected:
    AudioMixer mixer{48000, 1, 4};
};

TEST_F(Mixer, SumsVoicesAndClipsTheResult)
{
    // Sums past full scale are cut to it: 0.8 + 0.7 = 1.5 comes out as 1, and -0.9 - 0.6 = -1.5 as
    // -1.
    struct
    {
        float a, b, expected;
    } const cases[] = {
        {0.25f, 0.5f, 0.75f},
        {0.8f, 0.7f, 1.f},
        {-0.9f, -0.6f, -1.f},
        {0.5f, -0.5f, 0.f},
    };
    for (const auto& c : cases)
    {
        mixer.Play(Constant(c.a, 8));
        mixer.Play(Constant(c.b, 8));
        const auto out = mixer.Pull(4);
        for (float s : out)
            EXPECT_FLOAT_EQ(s, c.expected) << c.a << " + " << c.b;
        // Pull(4) leaves four of the eight samples unplayed; without this both voices would add to
        // the next case.
        mixer.StopAll();
    }
}

TEST_F(Mixer, VolumeAndMasterVolumeScale)
{
    mixer.Play(Constant(0.8f, 100), 0.5f);
    mixer.SetMasterVolume(0.5f);
    // Sample 0.8 * voice volume 0.5 * master volume 0.5 = 0.2.
    EXPECT_FLOAT_EQ(mixer.Pull(1)[0], 0.2f);
    mixer.SetMasterVolume(0.f);
    const auto out = mixer.Pull(10);
    for (float s : out)
        EXPECT_EQ(s, 0.f);
    // Silence is not a pause: the voice kept playing underneath.
    mixer.SetMasterVolume(1.f);
    // 1 + 10 + 89 frames use up the 100 samples, which holds only if the ten silent frames moved
    // the voice on too.
    mixer.Pull(89);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    // Out-of-range values are clamped, non-finite ones silence.
    mixer.SetMasterVolume(3.f);
    EXPECT_EQ(mixer.MasterVolume(), 1.f);
    mixer.SetMasterVolume(std::nanf(""));
    EXPECT_EQ(mixer.MasterVolume(), 0.f);
}

TEST_F(Mixer, VoicesEndAfterTheirLastSample)
{
    const VoiceHandle v = mixer.Play(Constant(0.5f, 10));
    ASSERT_TRUE(v.IsValid());
    auto out = mixer.Pull(10);
    EXPECT_FLOAT_EQ(out[9], 0.5f * 1.f); // the last sample still sounds
    EXPECT_FALSE(mixer.IsPlaying(v));
    out = mixer.Pull(5);
    for (float s : out)
        EXPECT_EQ(s, 0.f);
}

TEST_F(Mixer, PitchAndSampleRateSetHowLongAVoiceLasts)
{
    // A voice steps through its clip by clipRate / 48000 * pitch samples per frame, so frames = 96
    // / step. At 24000 Hz and pitch 1 the step is 0.5, giving 192 frames; at 96000 Hz it is 2,
    // giving 48.
    struct
    {
        int clipRate;
        float pitch;
        int frames; // output frames until the voice is done
    } const cases[] = {
        {48000, 1.f, 96}, {48000, 2.f, 48}, {48000, 0.5f, 192}, {24000, 1.f, 192}, {96000, 1.f, 48},
    };
    for (const auto& c : cases)
    {
        const VoiceHandle v = mixer.Play(Constant(0.1f, 96, c.clipRate), 1.f, c.pitch);
        // Stopping one frame short pins the length from both sides: still playing here, done after
        // one more.
        mixer.Pull(c.frames - 1);
        EXPECT_TRUE(mixer.IsPlaying(v)) << c.clipRate << " Hz at pitch " << c.pitch;
        mixer.Pull(1);
        EXPECT_FALSE(mixer.IsPlaying(v)) << c.clipRate << " Hz at pitch " << c.pitch;
    }
}

TEST_F(Mixer, ResamplingInterpolatesBetweenSamples)
{
    mixer.Play(AudioClip::FromSamples("ramp", {0.f, 0.4f, 0.8f}, 24000));
    const auto out = mixer.Pull(6);
    // The step is 0.5, so the frames read positions 0, 0.5, 1, 1.5, 2 and 2.5. The last lies
    // halfway between the final 0.8 and the silence after it, hence 0.4.
    const float expected[] = {0.f, 0.2f, 0.4f, 0.6f, 0.8f, 0.4f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST_F(Mixer, TheOldestVoiceIsStolenWhenAllAreBusy)
{
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < 4; ++i)
        voices.push_back(mixer.Play(Constant(0.1f, 1000)));
    mixer.Pull(1);
    // All four voices are busy, so this fifth Play takes over the one started first, voices[0],
    // and the active count stays at 4.
    const VoiceHandle newest = mixer.Play(Constant(0.1f, 1000));
    EXPECT_EQ(mixer.ActiveVoices(), 4);
    EXPECT_EQ(mixer.StolenVoices(), 1u);
    EXPECT_FALSE(mixer.IsPlaying(voices[0]));
    EXPECT_TRUE(mixer.IsPlaying(voices[1]));
    EXPECT_TRUE(mixer.IsPlaying(newest));
    // The stolen handle stays dead even though its slot plays again.
    mixer.Stop(voices[0]);
    EXPECT_TRUE(mixer.IsPlaying(newest));
    mixer.Stop(newest);
    EXPECT_FALSE(mixer.IsPlaying(newest));
    EXPECT_EQ(mixer.ActiveVoices(), 3);
}

TEST_F(Mixer, StereoGetsTheSameSampleOnBothChannels)
{
    AudioMixer stereo(48000, 2, 2);
    stereo.Play(AudioClip::FromSamples("s", {0.3f, -0.6f}, 48000));
    const auto out = stereo.Pull(2);
    // Two frames of two channels, interleaved: out[0] and out[1] are the first frame, out[2] and
    // out[3] the second.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[1], 0.3f);
    EXPECT_FLOAT_EQ(out[2], -0.6f);
    EXPECT_FLOAT_EQ(out[3], -0.6f);
}

TEST_F(Mixer, BadArgumentsArePlayedSafely)
{
    Anvil::Test::LogCapture log;
    EXPECT_FALSE(mixer.Play(AudioClip{}).IsValid());
    EXPECT_FALSE(mixer.Play(AudioClip::FromSamples("r", {1.f}, 0)).IsValid());
    EXPECT_TRUE(log.Contains("Clip 'r' has sample rate 0")) << log.Dump();

    // A pitch of zero would never end and a negative one would run backwards out of the clip.
    for (float pitch : {0.f, -2.f, std::nanf("")})
    {
        const VoiceHandle v = mixer.Play(Constant(0.1f, 10), 1.f, pitch);
        // Ten samples at pitch 1 last exactly ten frames, so a finished voice here fits the
        // replaced pitch.
        mixer.Pull(10);
        EXPECT_FALSE(mixer.IsPlaying(v)) << pitch;
    }
    EXPECT_EQ(log.Count(Severity::Warning, "playing it at 1"), 3) << log.Dump();

    mixer.Play(Constant(0.5f, 10), 7.f);
    EXPECT_FLOAT_EQ(mixer.Pull(1)[0], 0.5f) << "volume is clamped to 1";
    // Ends the 0.5 voice, which has nine samples left and would otherwise be heard in the next
    // check.
    mixer.StopAll();
    mixer.Play(AudioClip::FromSamples("n", {std::nanf(""), 0.25f}, 48000));
    EXPECT_EQ(mixer.Pull(1)[0], 0.f) << "non-finite samples are silenced";
}
} // namespace
} // namespace Anvil
