#pragma once
// Sound effects made from oscillators, noise and envelopes at start-up, so the game has its workshop
// sounds without shipping sound files.
//
// The building blocks write or shape sample buffers; the presets combine them into the named effects
// (BuiltInNames). Noise comes from the synth's own seeded generator, never the game's random source, so
// making the sounds changes nothing in a seeded run.
#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Anvil
{
class AudioBank;

class SoundSynth
{
  public:
    static constexpr int DefaultSampleRate = 44100;
    static constexpr std::array<std::string_view, 8> BuiltInNames = {
        "Click", "SawRasp", "DrillWhirr", "CoinDing", "Whoosh", "WeldCrackle", "MetalCreak", "PencilScratch"};

    explicit SoundSynth(int aSampleRate = DefaultSampleRate, std::uint32_t aSeed = 0x5eed);

    // Oscillators over aSeconds; the frequency glides linearly from aFrequency to aEndFrequency
    // (0 keeps it constant).
    [[nodiscard]] std::vector<float> Sine(float aFrequency, float aSeconds, float aEndFrequency = 0.f) const;
    [[nodiscard]] std::vector<float> Saw(float aFrequency, float aSeconds, float aEndFrequency = 0.f) const;
    // White noise in [-1, 1].
    [[nodiscard]] std::vector<float> Noise(float aSeconds);

    // Linear attack over aAttack seconds, then exponential decay with time constant aDecay; the last
    // aRelease seconds fade to exactly 0 so the clip ends without a click.
    void Envelope(std::vector<float>& aSamples, float aAttack, float aDecay, float aRelease = 0.005f) const;
    // Multiplies by 1 - aDepth * (0.5 + 0.5 sin(2 pi aRate t)): strokes, rattles.
    void Tremolo(std::vector<float>& aSamples, float aRate, float aDepth) const;
    // One-pole low-pass whose cut-off glides from aFrom to aTo Hz.
    void LowPass(std::vector<float>& aSamples, float aFrom, float aTo) const;
    // Adds aOther * aGain (the longer length wins).
    static void Add(std::vector<float>& aSamples, const std::vector<float>& aOther, float aGain = 1.f);
    // Scales so the loudest sample is aPeak (silence stays silence).
    static void Normalize(std::vector<float>& aSamples, float aPeak = 0.8f);

    [[nodiscard]] AudioClip Click();
    [[nodiscard]] AudioClip SawRasp();
    [[nodiscard]] AudioClip DrillWhirr();
    [[nodiscard]] AudioClip CoinDing();
    [[nodiscard]] AudioClip Whoosh();
    [[nodiscard]] AudioClip WeldCrackle();
    [[nodiscard]] AudioClip MetalCreak();
    [[nodiscard]] AudioClip PencilScratch();
    // The preset with that name (one of BuiltInNames), or an empty clip.
    [[nodiscard]] AudioClip Make(std::string_view aName);
    // Adds every preset to aBank under its name.
    void AddBuiltIns(AudioBank& aBank);

    [[nodiscard]] int SampleRate() const { return _sampleRate; }

  private:
    [[nodiscard]] std::size_t Count(float aSeconds) const;
    [[nodiscard]] AudioClip Finish(std::string_view aName, std::vector<float> aSamples) const;
    float NextNoise();

    int _sampleRate;
    std::uint32_t _state;
};
} // namespace Anvil
