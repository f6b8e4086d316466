#pragma once
// Audio: master volume and short sound effects.
//
// Key types:
// - AudioClip: mono samples, shared and immutable. SoundSynth makes the built-in effects ("Click",
//   "SawRasp", "DrillWhirr", "CoinDing", "Whoosh") from oscillators, noise and envelopes; WAV files
//   decode into clips too. AudioBank holds them by name.
// - AudioMixer: voices (clip, volume, pitch) summed, scaled by the master volume and clipped; at most
//   MaxVoices at once, the oldest cut off for a new one.
// - IAudioDevice: SdlAudioDevice (the sound card, pulled from SDL's audio thread) or NullAudioDevice
//   (headless and tests: nothing opened; the mixer still advances with the frame time).
// - Audio: the static facade the game calls: Audio::Play("CoinDing"), Audio::SetMasterVolume(0).
//
// Frame: Audio::Update(unscaled frame time) once per frame lets the null device advance; the SDL device
// needs nothing. Ownership: the facade owns the mixer, the bank and the device from Start to Shutdown.
// Threads: the mixer locks, so the game thread plays while the audio thread mixes; the facade and the
// bank are game-thread only.
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/IAudioDevice.h"

#include <memory>
#include <string>
#include <string_view>

namespace Anvil
{
struct AudioSettings
{
    bool headless = false;   // no device at all: the null device
    std::string soundFolder; // WAV files loaded at start (empty: none)
    int maxVoices = AudioMixer::DefaultMaxVoices;
    int sampleRate = AudioMixer::DefaultSampleRate;
};

class Audio
{
  public:
    // Makes the mixer, fills the bank (built-in effects, then the folder's WAV files) and opens the
    // output. A sound card that cannot be opened falls back to the null device; answers whether a real
    // device plays. Starting again shuts the previous run down first.
    static bool Start(const AudioSettings& aSettings = {});
    // Same, with a device of the caller's choosing (tests).
    static bool Start(const AudioSettings& aSettings, std::unique_ptr<IAudioDevice> aDevice);
    static void Shutdown();
    [[nodiscard]] static bool IsStarted();
    // Once per frame with the unscaled frame time.
    static void Update(float aUnscaledDeltaTime);

    // Nothing plays (and nothing is logged) before Start.
    static VoiceHandle Play(const AudioClip& aClip, float aVolume = 1.f, float aPitch = 1.f);
    // The bank's clip of that name; a missing name is logged and plays nothing.
    static VoiceHandle Play(std::string_view aClipName, float aVolume = 1.f, float aPitch = 1.f);
    static void Stop(VoiceHandle aVoice);
    static void StopAll();

    // Clamped to [0, 1]; 0 silences everything. Kept across Start and Shutdown.
    static void SetMasterVolume(float aVolume);
    [[nodiscard]] static float MasterVolume();

    // Valid between Start and Shutdown.
    [[nodiscard]] static AudioMixer* Mixer();
    [[nodiscard]] static AudioBank& Bank();
    [[nodiscard]] static IAudioDevice* Device();
};
} // namespace Anvil
