#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"

#include <SDL.h>

#include <cstring>
#include <dlfcn.h>

namespace Anvil
{
namespace
{
// ALSA's snd_lib_error_handler_t; what it would print, SDL reports in its own error text.
void SdlAudioDeviceSilentAlsa(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void SdlAudioDevice::QuietAlsa()
{
    // SDL loads libasound itself (dlopen); the same library is loaded here first, so its error
    // printer is set before SDL's first probe. Without ALSA on the machine there is nothing to quiet.
    if (_alsa) return;
    _alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!_alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(_alsa, "snd_lib_error_set_handler")))
        set(&SdlAudioDeviceSilentAlsa);
}

bool SdlAudioDevice::Open(AudioMixer& aMixer)
{
    Close();
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Warning(std::string("Audio ► No audio driver (") + SDL_GetError() + "); the game runs silent.");
        return false;
    }
    _subsystem = true;
    _mixer = &aMixer;
    SDL_AudioSpec want{};
    want.freq = aMixer.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(aMixer.Channels());
    want.samples = 512; // about 10 ms at 48 kHz: taps and clicks must feel immediate
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the card wants, so the mixer's format holds.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0)
    {
        Log::Warning(std::string("Audio ► Cannot open the audio device (") + SDL_GetError() +
                     "); the game runs silent.");
        Close();
        return false;
    }
    SDL_PauseAudioDevice(_device, 0);
    Log::Info("Audio ► Output " + std::to_string(have.freq) + " Hz, " + std::to_string(int(have.channels)) +
              " channels (" + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ").");
    return true;
}

void SdlAudioDevice::Close()
{
    if (_device != 0)
    {
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_subsystem)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
    }
    if (_alsa)
    {
        // Back to ALSA's own printer before the library may go, so nothing points into a closed one.
        using SetHandler = int (*)(void*);
        if (auto set = reinterpret_cast<SetHandler>(::dlsym(_alsa, "snd_lib_error_set_handler")))
            set(nullptr);
        ::dlclose(_alsa);
        _alsa = nullptr;
    }
    _mixer = nullptr;
}

void SdlAudioDevice::Callback(void* aUser, std::uint8_t* aStream, int aLength)
{
    auto* self = static_cast<SdlAudioDevice*>(aUser);
    if (!self->_mixer)
    {
        std::memset(aStream, 0, std::size_t(aLength));
        return;
    }
    const int frames = aLength / int(sizeof(float) * std::size_t(self->_mixer->Channels()));
    self->_mixer->Mix(reinterpret_cast<float*>(aStream), frames);
}
} // namespace Anvil
