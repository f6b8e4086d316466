/*
 * Counts, filters and delivers log messages through one process-wide state. Write updates the
 * counters first, then applies the minimum severity, then calls the installed sink or, when there
 * is none, the standard error writer. The remaining functions read or change that same state, or
 * translate severities to and from their names.
 */
#include "platform/base/Log.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

namespace Anvil::Log
{
namespace
{
struct LogState
{
    // Empty means DefaultSink is used.
    Sink sink;
    Severity min = Severity::Info;
    int warnings = 0;
    int errors = 0;
};
LogState& LogGlobals()
{
    // Built on first use, so code that logs while other statics are still being initialised finds
    // it ready.
    static LogState s;
    return s;
}

void DefaultSink(Severity aSeverity, std::string_view aText, std::string_view aContext)
{
    // The finished line looks like "[warning] text (context)"; the brackets at the end are left
    // out when the context is empty.
    std::string line = "[";
    line += SeverityName(aSeverity);
    line += "] ";
    line += aText;
    if (!aContext.empty())
    {
        line += " (";
        line += aContext;
        line += ")";
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}
} // namespace

void Write(Severity aSeverity, std::string_view aText, std::string_view aContext)
{
    LogState& s = LogGlobals();
    // Counting comes before the filter, so a warning hidden by a minimum of Error still raises
    // WarningCount.
    if (aSeverity == Severity::Warning) ++s.warnings;
    if (aSeverity >= Severity::Error) ++s.errors;
    if (aSeverity < s.min) return;
    if (s.sink)
        s.sink(aSeverity, aText, aContext);
    else
        DefaultSink(aSeverity, aText, aContext);
}

Sink SetSink(Sink aSink)
{
    Sink old = std::move(LogGlobals().sink);
    LogGlobals().sink = std::move(aSink);
    return old;
}

void SetMinSeverity(Severity aSeverity)
{
    LogGlobals().min = aSeverity;
}
Severity MinSeverity()
{
    return LogGlobals().min;
}
int WarningCount()
{
    return LogGlobals().warnings;
}
int ErrorCount()
{
    return LogGlobals().errors;
}
void ResetCounts()
{
    LogGlobals().warnings = LogGlobals().errors = 0;
}

// Matches the exact lower-case names only; on an unknown name aOut keeps its old value.
bool ParseSeverity(std::string_view aName, Severity& aOut)
{
    struct
    {
        const char* name;
        Severity value;
    } const table[] = {{"verbose", Severity::Verbose},
                       {"info", Severity::Info},
                       {"warning", Severity::Warning},
                       {"error", Severity::Error},
                       {"assert", Severity::Assert}};
    for (auto& e : table)
        if (aName == e.name)
        {
            aOut = e.value;
            return true;
        }
    return false;
}

const char* SeverityName(Severity aSeverity)
{
    switch (aSeverity)
    {
    case Severity::Verbose:
        return "verbose";
    case Severity::Info:
        return "info";
    case Severity::Warning:
        return "warning";
    case Severity::Error:
        return "error";
    case Severity::Assert:
        return "assert";
    }
    // Reached only by a value outside the enumeration.
    return "info";
}

void DebugBreak()
{
    // TracerPid in /proc tells whether a debugger is attached; raising SIGTRAP
    // without one would kill the game.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
        {
            // The label is 10 characters long, and stoi skips the blank space after it. A process
            // id of 0 means no tracer.
            if (std::stoi(line.substr(10)) != 0) std::raise(SIGTRAP);
            return;
        }
}
} // namespace Anvil::Log
