#include "platform/audio/NullAudioDevice.h"

#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
bool NullAudioDevice::Open(AudioMixer& aMixer)
{
    _mixer = &aMixer;
    _carry = 0.0;
    return true;
}

void NullAudioDevice::Update(float aSeconds)
{
    if (!_mixer || !(aSeconds > 0.f)) return;
    // A stall longer than a second owes no more than a second of samples.
    const double owed = _carry + std::min(double(aSeconds), 1.0) * _mixer->SampleRate();
    const int frames = int(std::floor(owed));
    _carry = owed - frames;
    constexpr int Block = 1024;
    _scratch.resize(std::size_t(Block) * std::size_t(_mixer->Channels()));
    for (int done = 0; done < frames; done += Block)
        _mixer->Mix(_scratch.data(), std::min(Block, frames - done));
    _frames += std::uint64_t(frames);
}
} // namespace Anvil
