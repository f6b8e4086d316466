#pragma once
// A short sound: mono float samples at their own sample rate, immutable once made.
//
// A clip is a cheap handle; copies share the samples, and a voice playing it keeps them alive, so a clip
// may be dropped while it still sounds. Made from samples (the synth) or decoded from a WAV file.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Anvil
{
class AudioClip
{
  public:
    AudioClip() = default;

    // Non-finite samples become 0. A sample rate that is not positive gives an empty clip (logged).
    [[nodiscard]] static AudioClip FromSamples(std::string aName, std::vector<float> aSamples,
                                               int aSampleRate);
    // PCM 8/16/24/32-bit or float 32/64-bit, any channel count (mixed down to mono). A file that cannot
    // be read or decoded gives an empty clip; the reason is logged with the file name.
    [[nodiscard]] static AudioClip LoadWav(const std::string& aPath);
    // As LoadWav from bytes in memory. aError (when given) receives what was wrong: why nothing was
    // decoded, or that the data was cut short (the whole frames present still make a clip).
    [[nodiscard]] static AudioClip DecodeWav(std::span<const std::uint8_t> aBytes, std::string aName,
                                             std::string* aError = nullptr);

    [[nodiscard]] bool IsEmpty() const { return !_data || _data->samples.empty(); }
    [[nodiscard]] const std::string& Name() const;
    [[nodiscard]] int SampleRate() const { return _data ? _data->sampleRate : 0; }
    [[nodiscard]] std::size_t SampleCount() const { return _data ? _data->samples.size() : 0; }
    [[nodiscard]] float Length() const;
    [[nodiscard]] std::span<const float> Samples() const;
    // Largest absolute sample value.
    [[nodiscard]] float Peak() const;

  private:
    friend class AudioMixer;
    struct Data
    {
        std::string name;
        std::vector<float> samples;
        int sampleRate = 0;
    };
    std::shared_ptr<const Data> _data;
};
} // namespace Anvil
