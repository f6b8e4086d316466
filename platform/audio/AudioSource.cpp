/*
 * Drives one tracked voice through the Audio facade: Play ends the previous voice, then stores the
 * handle that Stop and IsPlaying use later.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"

namespace Anvil
{
void AudioSource::Play()
{
    Stop();
    // Checked after Stop, so an empty name still silences the source, yet causes no missing-name
    // warning from the bank.
    if (clip.empty()) return;
    _voice = Audio::Play(std::string_view(clip), volume, pitch);
}

void AudioSource::PlayOneShot(std::string_view aClip, float aVolumeScale)
{
    Audio::Play(aClip, volume * aVolumeScale, pitch);
}

void AudioSource::Stop()
{
    Audio::Stop(_voice);
    _voice = {};
}

bool AudioSource::IsPlaying() const
{
    const AudioMixer* mixer = Audio::Mixer();
    return mixer && mixer->IsPlaying(_voice);
}

void AudioSource::OnEnable()
{
    if (playOnAwake) Play();
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& aType)
{
    aType.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}
} // namespace Anvil
