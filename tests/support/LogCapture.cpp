/*
 * Diverts the log's sink into a vector for the object's lifetime and puts the old sink and minimum
 * severity back on destruction. Nested captures must therefore be destroyed in reverse order of
 * creation.
 */
#include "tests/support/LogCapture.h"

namespace Anvil::Test
{
LogCapture::LogCapture(bool aEcho) : _previousMin(Log::MinSeverity())
{
    // The initialiser list has already read the old minimum; reading it after this call would make
    // the destructor restore Verbose.
    Log::SetMinSeverity(Severity::Verbose);
    // The sink captures this, so the object has to stay at one address while installed.
    _previous = Log::SetSink(
        [this, aEcho](Severity aSeverity, std::string_view aText, std::string_view aContext)
        {
            _lines.push_back({aSeverity, std::string(aText), std::string(aContext)});
            if (aEcho)
                fprintf(stderr, "[%s] %.*s\n", Log::SeverityName(aSeverity), (int)aText.size(), aText.data());
        });
}

LogCapture::~LogCapture()
{
    Log::SetSink(std::move(_previous));
    Log::SetMinSeverity(_previousMin);
}

int LogCapture::Count(Severity aSeverity, const std::string& aNeedle) const
{
    int n = 0;
    for (auto& l : _lines)
        if (l.severity >= aSeverity && (aNeedle.empty() || l.text.find(aNeedle) != std::string::npos)) ++n;
    return n;
}

bool LogCapture::Contains(const std::string& aNeedle) const
{
    for (auto& l : _lines)
        if (l.text.find(aNeedle) != std::string::npos) return true;
    return false;
}

std::string LogCapture::Dump() const
{
    std::string s;
    for (auto& l : _lines)
        s += std::string("[") + Log::SeverityName(l.severity) + "] " + l.text + "\n";
    return s;
}
} // namespace Anvil::Test
