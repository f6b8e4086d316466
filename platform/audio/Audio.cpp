/*
 * Keeps one mixer, one output device and one clip bank per Context and forwards the static calls
 * to them. Start builds the mixer, fills the bank and then opens the device on the mixer; Shutdown
 * takes them down from the device end. While stopped, playback calls do nothing and return an
 * empty handle.
 */
#include "platform/audio/Audio.h"

#include "platform/base/Context.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SoundSynth.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
struct Global
{
    // Declared first, destroyed last: the device stops pulling before the mixer goes.
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<IAudioDevice> device;
    AudioBank bank;
    // Kept outside the mixer, so a volume set before Start or between two runs reaches the next
    // mixer.
    float master = 1.f;

    // A destructor body runs before the members are destroyed, so the device is closed while the
    // mixer still exists.
    ~Global()
    {
        if (device) device->Close();
    }
};
Global& G()
{
    return Context::Current().Get<Global>();
}
} // namespace

bool Audio::Start(const AudioSettings& aSettings)
{
    std::unique_ptr<IAudioDevice> device;
    if (aSettings.headless)
        device = std::make_unique<NullAudioDevice>();
    else
        device = std::make_unique<SdlAudioDevice>();
    return Start(aSettings, std::move(device));
}

// Returns true when a device other than the null one opened. False still leaves audio started: the
// mixer and bank work on a null device, so callers need not treat it as fatal.
bool Audio::Start(const AudioSettings& aSettings, std::unique_ptr<IAudioDevice> aDevice)
{
    Shutdown();
    Global& g = G();
    g.mixer =
        std::make_unique<AudioMixer>(aSettings.sampleRate, AudioMixer::DefaultChannels, aSettings.maxVoices);
    g.mixer->SetMasterVolume(g.master);
    g.bank.Clear();
    SoundSynth(SoundSynth::DefaultSampleRate).AddBuiltIns(g.bank);
    if (!aSettings.soundFolder.empty()) g.bank.LoadFolder(aSettings.soundFolder);

    g.device = aDevice ? std::move(aDevice) : std::make_unique<NullAudioDevice>();
    // Wrapped in a string_view to compare the characters; two plain char pointers would compare
    // addresses.
    if (g.device->Open(*g.mixer)) return std::string_view(g.device->Name()) != "null";
    g.device = std::make_unique<NullAudioDevice>();
    g.device->Open(*g.mixer);
    return false;
}

// The device is closed before the mixer it was opened on is freed, and the bank is emptied last.
// The master volume survives.
void Audio::Shutdown()
{
    Global& g = G();
    if (g.device) g.device->Close();
    g.device.reset();
    g.mixer.reset();
    g.bank.Clear();
}

bool Audio::IsStarted()
{
    return G().mixer != nullptr;
}

void Audio::Update(float aUnscaledDeltaTime)
{
    if (G().device) G().device->Update(aUnscaledDeltaTime);
}

VoiceHandle Audio::Play(const AudioClip& aClip, float aVolume, float aPitch)
{
    return G().mixer ? G().mixer->Play(aClip, aVolume, aPitch) : VoiceHandle{};
}

VoiceHandle Audio::Play(std::string_view aClipName, float aVolume, float aPitch)
{
    if (!G().mixer) return {};
    return G().mixer->Play(G().bank.Get(aClipName), aVolume, aPitch);
}

void Audio::Stop(VoiceHandle aVoice)
{
    if (G().mixer) G().mixer->Stop(aVoice);
}

void Audio::StopAll()
{
    if (G().mixer) G().mixer->StopAll();
}

void Audio::SetMasterVolume(float aVolume)
{
    Global& g = G();
    // NaN would pass through clamp unchanged, so values that are not finite become silence. 1.5
    // gives 1 and -0.2 gives 0.
    g.master = std::isfinite(aVolume) ? std::clamp(aVolume, 0.f, 1.f) : 0.f;
    if (g.mixer) g.mixer->SetMasterVolume(g.master);
}

float Audio::MasterVolume()
{
    return G().master;
}
// Null while audio is stopped. Do not keep the pointer across Shutdown or another Start, which
// destroy the mixer.
AudioMixer* Audio::Mixer()
{
    return G().mixer.get();
}
// Usable before Start, but Start and Shutdown clear the bank, so add custom clips after Start.
AudioBank& Audio::Bank()
{
    return G().bank;
}
IAudioDevice* Audio::Device()
{
    return G().device.get();
}
} // namespace Anvil
