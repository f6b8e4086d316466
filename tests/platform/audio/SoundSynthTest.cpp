/*
 * Checks the generated sound effects by measuring their samples. Built-in clips are held to common
 * limits on length, peak, loudness and ending, while the oscillators and the envelope are compared
 * with values worked out by hand. Noise depends on the seed given to the synth, so equal seeds
 * must repeat a sound exactly. The last test fills a bank, from which sounds are fetched by name.
 */
#include "platform/audio/SoundSynth.h"
#include "platform/audio/AudioBank.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Anvil
{
namespace
{
// Root mean square, a measure of loudness over the whole clip, where Peak sees a single sample.
// Empty input gives 0 instead of dividing by zero.
float Rms(std::span<const float> aSamples)
{
    double sum = 0.0;
    for (float s : aSamples)
        sum += double(s) * s;
    return aSamples.empty() ? 0.f : float(std::sqrt(sum / double(aSamples.size())));
}

TEST(SoundSynth, EveryBuiltInIsAudibleShortAndEndsQuietly)
{
    SoundSynth synth;
    for (std::string_view name : SoundSynth::BuiltInNames)
    {
        const AudioClip clip = synth.Make(name);
        ASSERT_FALSE(clip.IsEmpty()) << name;
        EXPECT_EQ(clip.Name(), name);
        EXPECT_EQ(clip.SampleRate(), SoundSynth::DefaultSampleRate);
        EXPECT_GT(clip.Length(), 0.01f) << name;
        EXPECT_LT(clip.Length(), 1.f) << name << ": effects are short";
        EXPECT_NEAR(clip.Peak(), 0.8f, 1e-4f) << name;
        EXPECT_GT(Rms(clip.Samples()), 0.02f) << name << " is too quiet";
        EXPECT_LT(std::fabs(clip.Samples().back()), 1e-3f) << name << " ends with a click";
    }
    EXPECT_TRUE(synth.Make("Kazoo").IsEmpty());
}

TEST(SoundSynth, SameSeedSameSoundOtherSeedOtherNoise)
{
    SoundSynth a, b, c(SoundSynth::DefaultSampleRate, 99);
    const AudioClip ra = a.SawRasp(), rb = b.SawRasp(), rc = c.SawRasp();
    // Equal lengths come first because this form of std::equal reads as many samples from the
    // second range as the first one has.
    ASSERT_EQ(ra.SampleCount(), rb.SampleCount());
    EXPECT_TRUE(std::equal(ra.Samples().begin(), ra.Samples().end(), rb.Samples().begin()));
    EXPECT_FALSE(std::equal(ra.Samples().begin(), ra.Samples().end(), rc.Samples().begin()));
}

TEST(SoundSynth, OscillatorsAndEnvelope)
{
    // At 1000 Hz an index is a time in milliseconds, and one 10 Hz cycle is 100 samples: crest at
    // 25, trough at 75. The saw climbs from -1 and crosses 0 at 50.
    SoundSynth synth(1000);
    // 10 Hz over one second: ten cycles, so a sample a quarter cycle in is at the crest.
    const auto sine = synth.Sine(10.f, 1.f);
    ASSERT_EQ(sine.size(), 1000u);
    EXPECT_NEAR(sine[25], 1.f, 1e-3f);
    EXPECT_NEAR(sine[75], -1.f, 1e-3f);
    const auto saw = synth.Saw(10.f, 1.f);
    EXPECT_NEAR(saw[0], -1.f, 1e-6f);
    EXPECT_NEAR(saw[50], 0.f, 1e-3f);

    std::vector<float> ones(1000, 1.f);
    // The attack takes 0.1 s, or 100 samples, so index 50 is at 0.5. The decay constant is 200
    // samples, so index 100 + 200 = 300 is at exp(-1), about 0.368.
    synth.Envelope(ones, 0.1f, 0.2f, 0.05f);
    EXPECT_NEAR(ones[50], 0.5f, 1e-3f);            // halfway up the attack
    EXPECT_NEAR(ones[300], std::exp(-1.f), 1e-3f); // one time constant into the decay
    EXPECT_EQ(ones.back(), 0.f);

    std::vector<float> none;
    // Neither an empty buffer nor an all-zero one has a peak to scale by; both must come through
    // without a division by zero.
    SoundSynth::Normalize(none);
    std::vector<float> quiet(10, 0.f);
    SoundSynth::Normalize(quiet);
    EXPECT_EQ(quiet[0], 0.f);
}

TEST(SoundSynth, BuiltInsGoIntoTheBankByName)
{
    AudioBank bank;
    SoundSynth().AddBuiltIns(bank);
    for (std::string_view name : SoundSynth::BuiltInNames)
        EXPECT_TRUE(bank.Has(name)) << name;
    // Equal counts show that nothing beyond the listed names was added.
    EXPECT_EQ(bank.Names().size(), SoundSynth::BuiltInNames.size());
}
} // namespace
} // namespace Anvil
