#pragma once
// RemoteConfigFile: the local source of the analytics service's remote
// configuration, a JSON object of string values in <data-dir>/remote-config.json.
//
// Load() reads it at once; Poll() re-reads it every PollSeconds of real time
// so a developer can change a setting while the game runs. An absent file is
// an empty configuration. A file that cannot be read or used (half written,
// malformed, not an object) is reported with file, line and column and the
// last good values stay, so a change caught mid-write never drops every
// setting to its default. Numbers and booleans are taken as their JSON text;
// other values are reported and skipped; of a key given twice the last value
// counts. The same bad text is reported once, not on every poll.
//
// Loading is linear in the file's size (a sorted index answers Find); the
// content text is built only when asked for. Main thread only.
#include "platform/sdk/SdkTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Anvil
{
class RemoteConfigFile
{
  public:
    static constexpr double PollSeconds = 2.0;

    explicit RemoteConfigFile(std::string aPath);

    // Reads the file now; true when the values differ from the ones held before.
    bool Load();
    // Advances real time; re-reads when PollSeconds have passed; true when the values changed.
    bool Poll(double aRealDeltaSeconds);

    // In file order.
    [[nodiscard]] const SdkProperties& Values() const { return _values; }
    [[nodiscard]] std::optional<std::string> Find(std::string_view aKey) const;
    // The values as a JSON object text, in file order ("{}" when empty).
    [[nodiscard]] std::string ContentText() const;
    [[nodiscard]] const std::string& Path() const { return _path; }

  private:
    // False (with the reason reported) when the text is no usable configuration.
    bool Parse(const std::string& aText, SdkProperties& aValues) const;

    std::string _path;
    SdkProperties _values;
    std::vector<std::uint32_t> _byKey;    // indices into _values, sorted by key
    std::optional<std::string> _lastText; // none: the file was absent
    bool _loaded = false;
    bool _readFailed = false;
    double _sincePoll = 0;
};
} // namespace Anvil
