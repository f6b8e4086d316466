#pragma once
// RemoteConfigFile: the local source of the analytics service's remote
// configuration, a JSON object of string values in <data-dir>/remote-config.json.
//
// Load() reads it at once; Poll() re-reads it every PollSeconds of real time
// so a developer can change a setting while the game runs. An absent file is
// an empty configuration; a malformed one is reported (file, line, column)
// and treated as empty. Numbers and booleans are taken as their JSON text;
// other non-string values are reported and skipped. The same bad text is
// reported once, not on every poll. Main thread only.
#include "platform/sdk/SdkTypes.h"

#include <optional>
#include <string>
#include <string_view>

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

    [[nodiscard]] const SdkProperties& Values() const { return _values; }
    [[nodiscard]] std::optional<std::string> Find(std::string_view aKey) const;
    // The values as a JSON object text, in file order ("{}" when empty).
    [[nodiscard]] std::string ContentText() const;
    [[nodiscard]] const std::string& Path() const { return _path; }

  private:
    SdkProperties Parse(const std::string& aText) const;

    std::string _path;
    SdkProperties _values;
    std::optional<std::string> _lastText; // none: the file was absent or unreadable
    bool _loaded = false;
    double _sincePoll = 0;
};
} // namespace Anvil
