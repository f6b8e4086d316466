#pragma once
// Records what is written to the engine log while it lives; restores the
// previous sink after.
#include "platform/base/Log.h"

#include <string>
#include <vector>

namespace Anvil::Test
{
struct LogLine
{
    Severity severity;
    std::string text;
    std::string context;
};

class LogCapture
{
  public:
    explicit LogCapture(bool aEcho = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // Lines at aSeverity or above whose text contains aNeedle.
    int Count(Severity aSeverity, const std::string& aNeedle = {}) const;
    bool Contains(const std::string& aNeedle) const;
    void Clear() { _lines.clear(); }
    std::string Dump() const;

  private:
    std::vector<LogLine> _lines;
    Log::Sink _previous;
    Severity _previousMin;
};
} // namespace Anvil::Test
