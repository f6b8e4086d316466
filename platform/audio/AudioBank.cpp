/*
 * Keeps clips in a map under their names and fills it one clip at a time or from a folder of WAV
 * files. LoadFolder gathers and sorts the paths, decodes each one through AudioClip::LoadWav and
 * passes the result to Add. Get hands out a handle that shares the samples, so a clip fetched
 * earlier still plays after its entry is replaced or cleared.
 */
#include "platform/audio/AudioBank.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <filesystem>

namespace Anvil
{
void AudioBank::Add(const AudioClip& aClip)
{
    if (aClip.IsEmpty()) return;
    _clips[aClip.Name()] = aClip;
}

AudioClip AudioBank::Get(std::string_view aName) const
{
    const auto it = _clips.find(aName);
    if (it != _clips.end()) return it->second;
    Log::Warning("Audio ► No sound named '" + std::string(aName) + "'.");
    return {};
}

bool AudioBank::Has(std::string_view aName) const
{
    return _clips.find(aName) != _clips.end();
}

int AudioBank::LoadFolder(const std::string& aFolder)
{
    namespace fs = std::filesystem;
    // With ec, a path that cannot be examined answers false instead of throwing and ends in the
    // same warning as a missing folder.
    std::error_code ec;
    if (!fs::is_directory(aFolder, ec))
    {
        Log::Warning("Audio ► Sound folder " + aFolder + " does not exist.");
        return 0;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(aFolder, ec))
    {
        // Lower-cased so that HIT.WAV is found too; the unsigned char parameter matters because
        // std::tolower is undefined for negative values.
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (entry.is_regular_file(ec) && ext == ".wav") files.push_back(entry.path());
    }
    // Sorted, so which of two clashing names wins does not depend on the file system.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& f : files)
    {
        const AudioClip clip = AudioClip::LoadWav(f.string());
        if (clip.IsEmpty()) continue;
        Add(clip);
        // Counts files, not entries: hit.wav and hit.WAV add two here but share the name "hit".
        ++loaded;
    }
    return loaded;
}

std::vector<std::string> AudioBank::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, clip] : _clips)
        names.push_back(name);
    return names;
}
} // namespace Anvil
