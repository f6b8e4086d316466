#pragma once
// No sound card: headless runs and tests. Opens nothing; Update mixes and discards as many samples as
// the frame time covers, so voices still end and voice stealing behaves as with a real device.
#include "platform/audio/IAudioDevice.h"

#include <cstdint>
#include <vector>

namespace Anvil
{
class NullAudioDevice : public IAudioDevice
{
  public:
    bool Open(AudioMixer& aMixer) override;
    void Close() override { _mixer = nullptr; }
    [[nodiscard]] bool IsOpen() const override { return _mixer != nullptr; }
    [[nodiscard]] const char* Name() const override { return "null"; }
    void Update(float aSeconds) override;

    [[nodiscard]] std::uint64_t FramesMixed() const { return _frames; }

  private:
    AudioMixer* _mixer = nullptr;
    std::vector<float> _scratch;
    double _carry = 0.0; // fraction of a frame owed from earlier updates
    std::uint64_t _frames = 0;
};
} // namespace Anvil
