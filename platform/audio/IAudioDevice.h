#pragma once
namespace Anvil
{
class AudioMixer;

// Where mixed sound goes: the sound card (SdlAudioDevice) or nowhere (NullAudioDevice).
class IAudioDevice
{
  public:
    virtual ~IAudioDevice() = default;
    // aMixer must outlive the open device. False when no output could be opened (logged).
    virtual bool Open(AudioMixer& aMixer) = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;
    [[nodiscard]] virtual const char* Name() const = 0;
    // Once per frame on the game thread with the real frame time.
    virtual void Update(float aSeconds) { (void)aSeconds; }
};
} // namespace Anvil
