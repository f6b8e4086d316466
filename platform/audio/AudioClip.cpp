/*
 * Builds clips and answers questions about their samples. FromSamples cleans the values and seals
 * them into shared const data; LoadWav reads the whole file, derives the clip's name from the path
 * and leaves the parsing to DecodeWav. A default-made clip has no data, which the accessors turn
 * into an empty name, zero length or an empty span.
 */
#include "platform/audio/AudioClip.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Anvil
{
AudioClip AudioClip::FromSamples(std::string aName, std::vector<float> aSamples, int aSampleRate)
{
    if (aSampleRate <= 0)
    {
        Log::Warning("Audio ► Clip '" + aName + "' has sample rate " + std::to_string(aSampleRate) +
                     "; it stays silent.");
        return {};
    }
    // A NaN would survive the mixer's sum and its final clamp, spoiling every voice in that output
    // sample.
    for (float& s : aSamples)
        if (!std::isfinite(s)) s = 0.f;
    auto data = std::make_shared<Data>();
    data->name = std::move(aName);
    data->samples = std::move(aSamples);
    data->sampleRate = aSampleRate;
    AudioClip clip;
    clip._data = std::move(data);
    return clip;
}

AudioClip AudioClip::LoadWav(const std::string& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    if (!in)
    {
        Log::Warning("Audio ► " + aPath + ": cannot open the sound file.");
        return {};
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    std::string name = aPath;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    // The folder is already gone, so its dots cannot match. Only the last dot cuts:
    // "sfx/hit.v2.wav" becomes "hit.v2", while ".wav" keeps its name.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    AudioClip clip = DecodeWav(bytes, name, &error);
    if (!error.empty()) Log::Warning("Audio ► " + aPath + ": " + error);
    return clip;
}

const std::string& AudioClip::Name() const
{
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string none;
    return _data ? _data->name : none;
}

float AudioClip::Length() const
{
    return _data && _data->sampleRate > 0 ? float(_data->samples.size()) / float(_data->sampleRate) : 0.f;
}

std::span<const float> AudioClip::Samples() const
{
    return _data ? std::span<const float>(_data->samples) : std::span<const float>();
}

float AudioClip::Peak() const
{
    float peak = 0.f;
    for (float s : Samples())
        peak = std::max(peak, std::fabs(s));
    return peak;
}
} // namespace Anvil
