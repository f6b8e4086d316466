#pragma once
// AudioSource: a component that plays a clip of the audio bank by name.
//
// Designer fields: clip (bank name, "CoinDing"), volume, pitch, playOnAwake (plays each time the
// component becomes enabled and active). Play restarts this source's own voice; PlayOneShot adds a
// voice the source does not track, for overlapping hits. Disabling or destroying the source stops its
// own voice; one-shots ring out. Plays nothing before Audio::Start.
#include "platform/audio/AudioMixer.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

#include <string>
#include <string_view>

namespace Anvil
{
class AudioSource : public Component
{
  public:
    std::string clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(std::string_view aClip, float aVolumeScale = 1.f);
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    [[nodiscard]] bool Ticks() const override { return false; }

    static void Reflect(TypeBuilder<AudioSource>& aType);

  private:
    VoiceHandle _voice;
};
} // namespace Anvil
