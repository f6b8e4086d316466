#pragma once
// The engine's log output: three severities and an optional context name.
//
// Everything that logs ends here: the framework logger composes its text and
// hands it over; engine modules write directly ("Data ► ..."). The default
// sink writes one line per message to standard error, prefixed with its
// severity. Tests install their own sink to read what was logged.
// Main thread only (the sink is not locked).
#include <functional>
#include <string>
#include <string_view>

namespace Anvil
{
enum class Severity
{
    Verbose = 0,
    Info = 1,
    Warning = 2,
    Error = 3,
    Assert = 4,
};

namespace Log
{
using Sink = std::function<void(Severity, std::string_view aText, std::string_view aContext)>;

void Write(Severity aSeverity, std::string_view aText, std::string_view aContext = {});
inline void Info(std::string_view aText, std::string_view aContext = {})
{
    Write(Severity::Info, aText, aContext);
}
inline void Warning(std::string_view aText, std::string_view aContext = {})
{
    Write(Severity::Warning, aText, aContext);
}
inline void Error(std::string_view aText, std::string_view aContext = {})
{
    Write(Severity::Error, aText, aContext);
}

// Replaces the sink; returns the previous one. An empty sink restores the default.
Sink SetSink(Sink aSink);
// Messages below this severity are dropped before they reach the sink.
void SetMinSeverity(Severity aSeverity);
Severity MinSeverity();
// Counts of messages written at warning and error severity (asserts count as errors).
int WarningCount();
int ErrorCount();
void ResetCounts();

bool ParseSeverity(std::string_view aName, Severity& aOut);
const char* SeverityName(Severity aSeverity);

// Asks a debugger to stop here when one is attached; otherwise nothing.
void DebugBreak();
} // namespace Log
} // namespace Anvil
