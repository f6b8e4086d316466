#pragma once
// EventLog: the JSON-lines file where the SDK stand-ins write what a real
// service would have received (<data-dir>/analytics.jsonl).
//
// One object per line, keys in the order the caller gives them, then a
// "time" field (real seconds since the SDK layer started, millisecond
// precision). Every line reaches the file as it is written so a crash loses
// nothing. The file only ever holds whole lines: a write that fails half-way
// (disk full) is cut back to the last whole line, and a torn last line left by
// a run that was killed mid-write is dropped (with a warning) before the next
// line is added. A failing write (disk full, unwritable folder) is reported
// once as a warning; later lines are still attempted, silently, and the game
// goes on. A log with an empty path keeps nothing. Main thread only.
#include "platform/sdk/SdkTypes.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace Anvil
{
// One key and value of a log line.
struct EventField
{
    using Value = std::variant<std::string, std::int64_t, double, bool, SdkProperties>;

    EventField(std::string_view aKey, std::string_view aValue) : key(aKey), value(std::string(aValue)) {}
    EventField(std::string_view aKey, const char* aValue) : key(aKey), value(std::string(aValue)) {}
    EventField(std::string_view aKey, const std::string& aValue) : key(aKey), value(aValue) {}
    EventField(std::string_view aKey, int aValue) : key(aKey), value(std::int64_t{aValue}) {}
    EventField(std::string_view aKey, std::int64_t aValue) : key(aKey), value(aValue) {}
    EventField(std::string_view aKey, double aValue) : key(aKey), value(aValue) {}
    // Written with the float's shortest text (0.7f reads 0.7, not 0.699999988).
    EventField(std::string_view aKey, float aValue);
    EventField(std::string_view aKey, bool aValue) : key(aKey), value(aValue) {}
    // Written as a JSON object in the pairs' order.
    EventField(std::string_view aKey, const SdkProperties& aValue) : key(aKey), value(aValue) {}

    std::string_view key;
    Value value;
};

class EventLog
{
  public:
    using Clock = std::function<double()>;

    // An empty path keeps nothing. aClock gives the "time" field; none = no field.
    explicit EventLog(std::string aPath = {}, Clock aClock = {});
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Write(std::initializer_list<EventField> aFields);

    [[nodiscard]] const std::string& Path() const { return _path; }
    [[nodiscard]] bool Enabled() const { return !_path.empty(); }
    // Whether a write has failed since the log was opened.
    [[nodiscard]] bool HasFailed() const { return _failed; }

  private:
    bool Open();
    // Cuts the file back to _wholeSize when it holds more (a torn line).
    void CutToWholeLines();
    void Fail(const char* aWhat, int aErrno);

    std::string _path;
    Clock _clock;
    int _file = -1;
    bool _regular = false;    // a plain file (not /dev/full, a pipe ...): it can be cut back
    long long _wholeSize = 0; // bytes of whole lines in the file
    bool _failed = false;
};
} // namespace Anvil
