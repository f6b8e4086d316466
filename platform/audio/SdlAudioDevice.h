#pragma once
// The sound card through SDL: float output at the mixer's rate and channel count; SDL's audio thread
// pulls from the mixer. Failing to open (no sound card, no driver) is one warning and the game runs
// silent: ALSA's own error printer, which would add a screenful of "ALSA lib ..." lines while SDL
// probes for a card, is silenced through ALSA's API for as long as the device is open.
#include "platform/audio/IAudioDevice.h"

#include <cstdint>

namespace Anvil
{
class SdlAudioDevice : public IAudioDevice
{
  public:
    ~SdlAudioDevice() override { Close(); }
    bool Open(AudioMixer& aMixer) override;
    void Close() override;
    [[nodiscard]] bool IsOpen() const override { return _device != 0; }
    [[nodiscard]] const char* Name() const override { return "sdl"; }

  private:
    static void Callback(void* aUser, std::uint8_t* aStream, int aLength);

    void QuietAlsa();

    AudioMixer* _mixer = nullptr;
    void* _alsa = nullptr; // libasound, held so its silenced error printer stays in place
    std::uint32_t _device = 0;
    bool _subsystem = false;
};
} // namespace Anvil
