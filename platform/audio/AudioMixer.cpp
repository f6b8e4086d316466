/*
 * Sums the active voices into interleaved output, with one mutex guarding all changing state. Play
 * fills a slot and answers its index with a fresh generation; Stop and IsPlaying go through Find,
 * which refuses a handle whose slot has been reused since. A slot is free exactly when its clip
 * pointer is null, so stopping or ending a voice is just a reset of that pointer.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
// The finite test comes first because std::clamp lets NaN through. Both volumes use 0 as the
// fallback, so a broken number is silent, not loud.
float Sanitize(float aValue, float aMin, float aMax, float aFallback)
{
    return std::isfinite(aValue) ? std::clamp(aValue, aMin, aMax) : aFallback;
}
} // namespace

// At least one voice exists, because Play dereferences the oldest slot when none is free.
AudioMixer::AudioMixer(int aSampleRate, int aChannels, int aMaxVoices)
    : _voices(std::size_t(std::max(aMaxVoices, 1))),
      _sampleRate(aSampleRate > 0 ? aSampleRate : DefaultSampleRate), _channels(std::clamp(aChannels, 1, 8))
{
}

VoiceHandle AudioMixer::Play(const AudioClip& aClip, float aVolume, float aPitch)
{
    if (aClip.IsEmpty()) return {};
    // Written as a negated comparison so that NaN, which compares false with everything, is caught
    // as well.
    if (!(aPitch > 0.f) || !std::isfinite(aPitch))
    {
        Log::Warning("Audio ► Clip '" + aClip.Name() + "' played with pitch " + std::to_string(aPitch) +
                     "; playing it at 1.");
        aPitch = 1.f;
    }
    aPitch = std::clamp(aPitch, MinPitch, MaxPitch);
    aVolume = Sanitize(aVolume, 0.f, 1.f, 0.f);

    std::lock_guard lock(_mutex);
    Voice* slot = nullptr;
    for (auto& v : _voices)
        if (!v.Active())
        {
            slot = &v;
            break;
        }
    if (!slot)
    {
        slot = &*std::min_element(_voices.begin(), _voices.end(),
                                  [](const Voice& a, const Voice& b) { return a.started < b.started; });
        ++_stolen;
    }
    slot->clip = aClip._data;
    slot->position = 0.0;
    // A 44100 Hz clip at pitch 2 in a 48000 Hz mixer steps 2 * 44100 / 48000 = 1.8375 clip samples
    // per frame.
    slot->step = double(aPitch) * double(aClip.SampleRate()) / double(_sampleRate);
    slot->volume = aVolume;
    slot->generation = _nextGeneration++;
    // Generation 0 marks an invalid handle, so it is skipped when the counter wraps.
    if (_nextGeneration == 0) _nextGeneration = 1;
    slot->started = ++_startCounter;
    return {std::uint32_t(slot - _voices.data()), slot->generation};
}

// The caller must already hold _mutex; it is not recursive, so locking here would deadlock Stop
// and IsPlaying.
AudioMixer::Voice* AudioMixer::Find(VoiceHandle aVoice)
{
    if (!aVoice.IsValid() || aVoice.slot >= _voices.size()) return nullptr;
    Voice& v = _voices[aVoice.slot];
    return v.Active() && v.generation == aVoice.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle aVoice) const
{
    return const_cast<AudioMixer*>(this)->Find(aVoice);
}

void AudioMixer::Stop(VoiceHandle aVoice)
{
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(aVoice)) v->clip.reset();
}

void AudioMixer::StopAll()
{
    std::lock_guard lock(_mutex);
    for (auto& v : _voices)
        v.clip.reset();
}

bool AudioMixer::IsPlaying(VoiceHandle aVoice) const
{
    std::lock_guard lock(_mutex);
    return Find(aVoice) != nullptr;
}

int AudioMixer::ActiveVoices() const
{
    std::lock_guard lock(_mutex);
    return int(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.Active(); }));
}

std::uint64_t AudioMixer::StolenVoices() const
{
    std::lock_guard lock(_mutex);
    return _stolen;
}

void AudioMixer::SetMasterVolume(float aVolume)
{
    std::lock_guard lock(_mutex);
    _master = Sanitize(aVolume, 0.f, 1.f, 0.f);
}

float AudioMixer::MasterVolume() const
{
    std::lock_guard lock(_mutex);
    return _master;
}

void AudioMixer::Mix(float* aOut, int aFrames)
{
    if (!aOut || aFrames <= 0) return;
    const std::size_t total = std::size_t(aFrames) * std::size_t(_channels);
    std::fill(aOut, aOut + total, 0.f);

    std::lock_guard lock(_mutex);
    for (auto& v : _voices)
    {
        if (!v.Active()) continue;
        const std::vector<float>& s = v.clip->samples;
        const std::size_t n = s.size();
        for (int i = 0; i < aFrames; ++i)
        {
            // The whole part picks the sample, the rest the blend: position 2.25 between values
            // 0.4 and 0.8 gives 0.5 before volume.
            const std::size_t index = std::size_t(v.position);
            if (index >= n)
            {
                v.clip.reset();
                break;
            }
            // Linear interpolation between neighbours; past the last sample towards silence.
            const float frac = float(v.position - double(index));
            const float next = index + 1 < n ? s[index + 1] : 0.f;
            const float value = (s[index] + (next - s[index]) * frac) * v.volume;
            float* frame = aOut + std::size_t(i) * std::size_t(_channels);
            for (int c = 0; c < _channels; ++c)
                frame[c] += value;
            v.position += v.step;
        }
        // Frees a voice that ran out on the block's last frame now, so IsPlaying and Play need not
        // wait for another Mix.
        if (v.Active() && std::size_t(v.position) >= n) v.clip.reset();
    }
    // Clipping follows the master volume: two voices adding up to 1.6 come out whole as 0.8 at
    // master 0.5, but are cut to 1 at master 1.
    for (std::size_t i = 0; i < total; ++i)
        aOut[i] = std::clamp(aOut[i] * _master, -1.f, 1.f);
}

std::vector<float> AudioMixer::Pull(int aFrames)
{
    std::vector<float> out(std::size_t(std::max(aFrames, 0)) * std::size_t(_channels));
    Mix(out.data(), std::max(aFrames, 0));
    return out;
}
} // namespace Anvil
