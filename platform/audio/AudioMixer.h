#pragma once
// Mixes short clips into interleaved float output.
//
// Play starts a voice (clip, volume, pitch) and answers a handle; a voice ends by itself after its last
// sample. When every voice is busy, the oldest one is cut off for the new one. Each output sample is the
// sum of the voices times the master volume, clipped to [-1, 1]; master volume 0 is silence.
// Thread-safety: every member locks, so the audio thread can Mix while the game thread plays and stops
// voices. The device calls Mix; tests and the null device call it by hand.
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace Anvil
{
struct VoiceHandle
{
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0: no voice
    [[nodiscard]] bool IsValid() const { return generation != 0; }
    friend bool operator==(const VoiceHandle&, const VoiceHandle&) = default;
};

class AudioMixer
{
  public:
    static constexpr int DefaultSampleRate = 48000;
    static constexpr int DefaultChannels = 2;
    static constexpr int DefaultMaxVoices = 16;
    static constexpr float MinPitch = 1.f / 16.f;
    static constexpr float MaxPitch = 16.f;

    explicit AudioMixer(int aSampleRate = DefaultSampleRate, int aChannels = DefaultChannels,
                        int aMaxVoices = DefaultMaxVoices);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // aVolume is clamped to [0, 1]; aPitch (1 = as recorded, 2 = an octave up and twice as fast) to
    // [MinPitch, MaxPitch], a pitch that is not positive plays at 1 (logged). An empty clip plays nothing.
    VoiceHandle Play(const AudioClip& aClip, float aVolume = 1.f, float aPitch = 1.f);
    void Stop(VoiceHandle aVoice);
    void StopAll();
    [[nodiscard]] bool IsPlaying(VoiceHandle aVoice) const;
    [[nodiscard]] int ActiveVoices() const;
    // Voices cut off to make room since the mixer was made.
    [[nodiscard]] std::uint64_t StolenVoices() const;

    // Clamped to [0, 1].
    void SetMasterVolume(float aVolume);
    [[nodiscard]] float MasterVolume() const;

    // Writes aFrames frames (aFrames * Channels() samples) and advances every voice.
    void Mix(float* aOut, int aFrames);
    std::vector<float> Pull(int aFrames);

    [[nodiscard]] int SampleRate() const { return _sampleRate; }
    [[nodiscard]] int Channels() const { return _channels; }
    [[nodiscard]] int MaxVoices() const { return int(_voices.size()); }

  private:
    struct Voice
    {
        std::shared_ptr<const AudioClip::Data> clip;
        double position = 0.0; // in clip samples
        double step = 1.0;     // clip samples per output frame
        float volume = 1.f;
        std::uint32_t generation = 0;
        std::uint64_t started = 0; // order of starting, for stealing the oldest
        [[nodiscard]] bool Active() const { return clip != nullptr; }
    };
    Voice* Find(VoiceHandle aVoice);
    const Voice* Find(VoiceHandle aVoice) const;

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    int _sampleRate;
    int _channels;
    float _master = 1.f;
    std::uint32_t _nextGeneration = 1;
    std::uint64_t _startCounter = 0;
    std::uint64_t _stolen = 0;
};
} // namespace Anvil
