/*
 * Generates the built-in effects as plain sample vectors. Each recipe starts from an oscillator or
 * noise, layers and shapes it in place, and ends in Finish, which evens out the peak and wraps the
 * samples in a clip. The noise generator's state is shared by all recipes and advances with each
 * noise sample, so the exact samples of a noisy effect depend on the seed and on what was made
 * before it.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/AudioBank.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Anvil
{
namespace
{
constexpr double TwoPi = 2.0 * std::numbers::pi;

// Phase (in cycles) at sample i of an oscillator gliding linearly from f0 to f1 over n samples.
template <typename Wave>
std::vector<float> Oscillator(std::size_t aCount, int aRate, float aFrom, float aTo, Wave aWave)
{
    std::vector<float> out(aCount);
    // An end frequency of zero or less means no glide: the tone stays at aFrom.
    if (aTo <= 0.f) aTo = aFrom;
    double phase = 0.0;
    for (std::size_t i = 0; i < aCount; ++i)
    {
        const double t = aCount > 1 ? double(i) / double(aCount - 1) : 0.0;
        const double f = aFrom + (aTo - aFrom) * t;
        out[i] = float(aWave(phase));
        // The phase is accumulated because the frequency changes: computing it as f * i / aRate
        // would sweep twice as far as asked. At 48000 Hz, a 1200 Hz tone adds 0.025 cycles per
        // sample.
        phase += f / aRate;
        // Keeps the phase in [0, 1), which Saw relies on to map it straight to [-1, 1).
        phase -= std::floor(phase);
    }
    return out;
}
} // namespace

// A zero seed becomes 1, since xorshift can never leave the state 0 and the noise would be
// constant.
SoundSynth::SoundSynth(int aSampleRate, std::uint32_t aSeed)
    : _sampleRate(aSampleRate > 0 ? aSampleRate : DefaultSampleRate), _state(aSeed ? aSeed : 1)
{
}

std::size_t SoundSynth::Count(float aSeconds) const
{
    return aSeconds > 0.f ? std::size_t(std::lround(double(aSeconds) * _sampleRate)) : 0;
}

std::vector<float> SoundSynth::Sine(float aFrequency, float aSeconds, float aEndFrequency) const
{
    return Oscillator(Count(aSeconds), _sampleRate, aFrequency, aEndFrequency,
                      [](double aPhase) { return std::sin(TwoPi * aPhase); });
}

std::vector<float> SoundSynth::Saw(float aFrequency, float aSeconds, float aEndFrequency) const
{
    return Oscillator(Count(aSeconds), _sampleRate, aFrequency, aEndFrequency,
                      [](double aPhase) { return 2.0 * aPhase - 1.0; });
}

float SoundSynth::NextNoise()
{
    // xorshift32: tiny, fast and the same on every platform.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Maps the 32-bit state to about [-1, 1]: a small state lands near -1, and 2147483648 gives 0.
    return float(_state) / 2147483648.f - 1.f;
}

std::vector<float> SoundSynth::Noise(float aSeconds)
{
    std::vector<float> out(Count(aSeconds));
    for (float& s : out)
        s = NextNoise();
    return out;
}

// Gain rises linearly from 0 over aAttack, then falls exponentially. aDecay is a time constant:
// that many seconds after the attack the gain is about 0.37. With aDecay at 0 the level holds at 1
// until the release.
void SoundSynth::Envelope(std::vector<float>& aSamples, float aAttack, float aDecay, float aRelease) const
{
    const std::size_t n = aSamples.size();
    const std::size_t attack = Count(aAttack);
    const std::size_t release = std::min(Count(aRelease), n);
    for (std::size_t i = 0; i < n; ++i)
    {
        float gain = 1.f;
        if (i < attack)
            gain = float(i) / float(attack);
        else if (aDecay > 0.f)
            gain = float(std::exp(-double(i - attack) / (double(aDecay) * _sampleRate)));
        // The release multiplies the decay and reaches exactly 0 on the last sample, so the sound
        // does not end in a click. With n = 100 and release = 10, sample 90 gets 0.9 and sample 99
        // gets 0.
        if (i + release >= n && release > 0) gain *= float(n - 1 - i) / float(release);
        aSamples[i] *= gain;
    }
}

void SoundSynth::Tremolo(std::vector<float>& aSamples, float aRate, float aDepth) const
{
    for (std::size_t i = 0; i < aSamples.size(); ++i)
    {
        // The oscillation is shifted into [0, 1], so the gain swings between 1 and 1 - aDepth; a
        // depth of 0.8 dips to 0.2. It starts halfway, at 0.6.
        const double lfo = 0.5 + 0.5 * std::sin(TwoPi * aRate * double(i) / _sampleRate);
        aSamples[i] *= float(1.0 - aDepth * lfo);
    }
}

void SoundSynth::LowPass(std::vector<float>& aSamples, float aFrom, float aTo) const
{
    const std::size_t n = aSamples.size();
    float y = 0.f;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = n > 1 ? double(i) / double(n - 1) : 0.0;
        const double cutoff = aFrom + (aTo - aFrom) * t;
        // One-pole smoothing: the output moves this share of the way to each input. A 4000 Hz
        // cutoff at 48000 Hz gives about 0.41; a lower cutoff gives less and a duller sound.
        const float a = float(1.0 - std::exp(-TwoPi * cutoff / _sampleRate));
        y += a * (aSamples[i] - y);
        aSamples[i] = y;
    }
}

void SoundSynth::Add(std::vector<float>& aSamples, const std::vector<float>& aOther, float aGain)
{
    // The target only grows, so a shorter layer leaves the rest of a longer one unchanged.
    if (aOther.size() > aSamples.size()) aSamples.resize(aOther.size(), 0.f);
    for (std::size_t i = 0; i < aOther.size(); ++i)
        aSamples[i] += aOther[i] * aGain;
}

void SoundSynth::Normalize(std::vector<float>& aSamples, float aPeak)
{
    float peak = 0.f;
    for (float s : aSamples)
        peak = std::max(peak, std::fabs(s));
    // Silence stays as it is; scaling it would divide by zero.
    if (peak <= 0.f) return;
    const float scale = aPeak / peak;
    for (float& s : aSamples)
        s *= scale;
}

AudioClip SoundSynth::Finish(std::string_view aName, std::vector<float> aSamples) const
{
    // Runs after all layering, so gains inside a recipe set only the balance between layers, and
    // their sum may pass 1 on the way.
    Normalize(aSamples);
    return AudioClip::FromSamples(std::string(aName), std::move(aSamples), _sampleRate);
}

AudioClip SoundSynth::Click()
{
    // A short tick: a bright tone and a noise burst, both gone within a few milliseconds.
    std::vector<float> s = Sine(2200.f, 0.03f, 1400.f);
    Add(s, Noise(0.03f), 0.6f);
    // By the time the release starts, at 27 ms, the 4 ms decay has already brought the level down
    // to about 0.001.
    Envelope(s, 0.0005f, 0.004f, 0.003f);
    return Finish("Click", std::move(s));
}

AudioClip SoundSynth::SawRasp()
{
    // Teeth through wood: filtered noise in strokes over a low buzz.
    const float length = 0.4f;
    std::vector<float> s = Noise(length);
    LowPass(s, 3500.f, 2500.f);
    // Added after the filter, so the buzz keeps its edge, but before the tremolo, so both layers
    // pulse together: 9 strokes a second make 3.6 in this clip.
    Add(s, Saw(120.f, length, 95.f), 0.35f);
    Tremolo(s, 9.f, 0.8f);
    Envelope(s, 0.02f, 0.f, 0.06f);
    return Finish("SawRasp", std::move(s));
}

AudioClip SoundSynth::DrillWhirr()
{
    // A motor spinning up: a rising saw with its octave, a fast rattle and a little hiss.
    const float length = 0.7f;
    std::vector<float> s = Saw(150.f, length, 240.f);
    // Both ends are twice those of the saw, so the sine stays an octave above it throughout the
    // glide.
    Add(s, Sine(300.f, length, 480.f), 0.5f);
    LowPass(s, 1800.f, 2600.f);
    std::vector<float> hiss = Noise(length);
    LowPass(hiss, 4000.f, 4000.f);
    // Joins after the motor's filter, so only its own 4000 Hz cutoff shapes it.
    Add(s, hiss, 0.15f);
    Tremolo(s, 32.f, 0.3f);
    Envelope(s, 0.05f, 0.f, 0.08f);
    return Finish("DrillWhirr", std::move(s));
}

AudioClip SoundSynth::CoinDing()
{
    // A bell-like ding: two high partials ringing out.
    const float length = 0.6f;
    std::vector<float> s = Sine(1318.5f, length);
    // The three partials lie at about 1, 1.5 and 2 times the first, and share one envelope so they
    // fade together.
    Add(s, Sine(1975.5f, length), 0.6f);
    Add(s, Sine(2637.f, length), 0.25f);
    Envelope(s, 0.002f, 0.16f, 0.02f);
    return Finish("CoinDing", std::move(s));
}

AudioClip SoundSynth::Whoosh()
{
    // Air rushing past: noise whose filter opens and closes again while it swells in and out.
    std::vector<float> s = Noise(0.45f);
    const std::size_t n = s.size();
    float y = 0.f;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Over the clip t runs from 0 to 1 and swell from 0 to 1 and back, taking the cutoff from
        // 300 to 2200 Hz and down again. LowPass glides in one direction only, hence the filter
        // written out here.
        const double t = double(i) / double(n > 1 ? n - 1 : 1);
        const double swell = std::sin(std::numbers::pi * t);
        const double cutoff = 300.0 + 1900.0 * swell;
        y += float(1.0 - std::exp(-TwoPi * cutoff / _sampleRate)) * (s[i] - y);
        s[i] = y * float(swell * swell);
    }
    return Finish("Whoosh", std::move(s));
}

AudioClip SoundSynth::WeldCrackle()
{
    // The arc: hissing noise broken into irregular pops, over a faint mains hum.
    std::vector<float> s = Noise(0.6f);
    LowPass(s, 5200.f, 4200.f);
    float gate = 1.f;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        // Draws a new gate every 397 samples, about 8 ms at 48000 Hz. Noise exceeds 0.2 in roughly
        // 40% of draws; the other stretches drop to a quarter of the level.
        if (i % 397 == 0) gate = NextNoise() > 0.2f ? 1.f : 0.25f; // pops at random
        s[i] *= gate;
    }
    // Mixed in after the gate, so the hum runs on steadily beneath the pops.
    Add(s, Sine(100.f, 0.6f), 0.12f);
    Envelope(s, 0.01f, 0.f, 0.02f);
    return Finish("WeldCrackle", std::move(s));
}

AudioClip SoundSynth::MetalCreak()
{
    // Steel giving way: a slow, rough low tone that bends downwards.
    std::vector<float> s = Saw(180.f, 0.45f, 120.f);
    Tremolo(s, 23.f, 0.7f);
    LowPass(s, 900.f, 500.f);
    // Comes after the tremolo and the filter, so this grit stays bright and even while the tone
    // pulses.
    Add(s, Noise(0.45f), 0.08f);
    Envelope(s, 0.04f, 0.25f, 0.03f);
    return Finish("MetalCreak", std::move(s));
}

AudioClip SoundSynth::PencilScratch()
{
    // Graphite on wood: soft band-limited noise with a stroke rhythm.
    std::vector<float> s = Noise(0.5f);
    LowPass(s, 3000.f, 2400.f);
    Tremolo(s, 9.f, 0.6f);
    // The slow decay weakens each stroke against the one before; the level is down to about a
    // third when the release begins.
    Envelope(s, 0.02f, 0.4f, 0.03f);
    return Finish("PencilScratch", std::move(s));
}

// Names match exactly, case included. An unknown one gives an empty clip, which AudioBank::Add
// ignores without a warning, so a new effect needs both a branch here and an entry in
// BuiltInNames.
AudioClip SoundSynth::Make(std::string_view aName)
{
    if (aName == "Click") return Click();
    if (aName == "SawRasp") return SawRasp();
    if (aName == "DrillWhirr") return DrillWhirr();
    if (aName == "CoinDing") return CoinDing();
    if (aName == "Whoosh") return Whoosh();
    if (aName == "WeldCrackle") return WeldCrackle();
    if (aName == "MetalCreak") return MetalCreak();
    if (aName == "PencilScratch") return PencilScratch();
    return {};
}

// The order of BuiltInNames also fixes which stretch of the noise sequence each effect gets;
// moving an entry changes the samples of noisy effects around it.
void SoundSynth::AddBuiltIns(AudioBank& aBank)
{
    for (std::string_view name : BuiltInNames)
        aBank.Add(Make(name));
}
} // namespace Anvil
