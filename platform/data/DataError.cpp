#include "platform/data/DataError.h"

#include "platform/base/Log.h"

namespace Anvil
{
std::string DataError::ToString() const
{
    std::string s = file;
    if (line > 0)
    {
        s += ':';
        s += std::to_string(line);
        s += ':';
        s += std::to_string(column);
    }
    if (!s.empty()) s += ": ";
    if (!pointer.empty())
    {
        s += pointer;
        s += ": ";
    }
    s += message;
    return s;
}

void DataReport::Merge(const DataReport& aOther)
{
    _errors.insert(_errors.end(), aOther._errors.begin(), aOther._errors.end());
    _warnings.insert(_warnings.end(), aOther._warnings.begin(), aOther._warnings.end());
}

std::string DataReport::FirstError() const
{
    return _errors.empty() ? std::string() : _errors.front().ToString();
}

void DataReport::WriteToLog() const
{
    for (const DataError& w : _warnings)
        Log::Warning("Data ► " + w.ToString());
    for (const DataError& e : _errors)
        Log::Error("Data ► " + e.ToString());
}

void DataReport::Clear()
{
    _errors.clear();
    _warnings.clear();
}
} // namespace Anvil
