#pragma once
// Named clips: the generated effects and the WAV files found at start, looked up by name.
#include "platform/audio/AudioClip.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Anvil
{
class AudioBank
{
  public:
    // Under the clip's name, replacing a clip of that name. Empty clips are not added.
    void Add(const AudioClip& aClip);
    // The clip, or an empty clip (plays nothing) with a warning naming what was asked for.
    [[nodiscard]] AudioClip Get(std::string_view aName) const;
    [[nodiscard]] bool Has(std::string_view aName) const;
    // Every *.wav in aFolder (not below it), named after the file without extension; a WAV replaces a
    // generated clip of the same name. Broken files are logged and skipped. Answers how many loaded.
    int LoadFolder(const std::string& aFolder);
    [[nodiscard]] std::vector<std::string> Names() const;
    void Clear() { _clips.clear(); }

  private:
    std::map<std::string, AudioClip, std::less<>> _clips;
};
} // namespace Anvil
