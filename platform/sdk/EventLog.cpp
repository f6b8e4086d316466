/*
 * Turns lists of keyed values into single lines of JSON and appends them to a file that is opened
 * by the first write. The state that matters is _wholeSize, the length of the file up to its last
 * complete line. It grows only after a line is fully out, so after a failure it marks where to
 * cut. Pipes and devices are written the same way but are never cut.
 */
#include "platform/sdk/EventLog.h"

#include "platform/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Anvil
{
namespace
{
using Json = nlohmann::ordered_json;

Json ToJson(const EventField::Value& aValue)
{
    struct Visitor
    {
        Json operator()(const std::string& aText) const { return aText; }
        Json operator()(std::int64_t aNumber) const { return aNumber; }
        Json operator()(double aNumber) const
        {
            // JSON has no notation for NaN or infinity, so these become null.
            return std::isfinite(aNumber) ? Json(aNumber) : Json(nullptr);
        }
        Json operator()(bool aFlag) const { return aFlag; }
        Json operator()(const SdkProperties& aPairs) const
        {
            // Starting from an object makes an empty list print as {}. A repeated key keeps its
            // first place but takes the last value.
            Json object = Json::object();
            for (auto& [key, value] : aPairs)
                object[key] = value;
            return object;
        }
    };
    return std::visit(Visitor{}, aValue);
}
} // namespace

EventField::EventField(std::string_view aKey, float aValue) : key(aKey), value(0.0)
{
    char text[32];
    // One byte is held back because to_chars does not write the terminator that strtod needs.
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, aValue);
    *end = '\0';
    value = ec == std::errc{} ? std::strtod(text, nullptr) : static_cast<double>(aValue);
}

EventLog::EventLog(std::string aPath, Clock aClock) : _path(std::move(aPath)), _clock(std::move(aClock)) {}

EventLog::~EventLog()
{
    if (_file >= 0) ::close(_file);
}

bool EventLog::Open()
{
    // Reading is needed for the scan below, and O_APPEND puts each write at the current end, also
    // after a cut.
    _file = ::open(_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_file < 0)
    {
        Fail("cannot open", errno);
        return false;
    }
    struct stat info
    {
    };
    _regular = ::fstat(_file, &info) == 0 && S_ISREG(info.st_mode);
    _wholeSize = 0;
    if (!_regular || info.st_size == 0) return true;
    // Find the end of the last whole line, reading backwards from the end.
    long long end = info.st_size;
    char buffer[4096];
    // Steps back 4096 bytes at a time: a 10000-byte file is read from 5904, then 1808, then 0,
    // stopping at the first block that holds a newline.
    while (end > 0)
    {
        const long long start = std::max(0LL, end - static_cast<long long>(sizeof buffer));
        const ssize_t n = ::pread(_file, buffer, static_cast<std::size_t>(end - start), start);
        if (n <= 0) break;
        const std::string_view chunk(buffer, static_cast<std::size_t>(n));
        if (const std::size_t last = chunk.rfind('\n'); last != std::string_view::npos)
        {
            // The extra 1 keeps the newline itself: one at offset 99 means 100 whole bytes.
            _wholeSize = start + static_cast<long long>(last) + 1;
            break;
        }
        end = start;
    }
    if (_wholeSize < info.st_size)
    {
        Log::Warning("EventLog ► " + _path + " ended in a torn line (" +
                     std::to_string(info.st_size - _wholeSize) +
                     " bytes, from a run that stopped while writing); it is dropped.");
        CutToWholeLines();
    }
    return true;
}

void EventLog::CutToWholeLines()
{
    if (!_regular) return;
    struct stat info
    {
    };
    if (::fstat(_file, &info) == 0 && info.st_size != _wholeSize) (void)::ftruncate(_file, _wholeSize);
}

void EventLog::Write(std::initializer_list<EventField> aFields)
{
    if (_path.empty()) return;
    Json line = Json::object();
    for (const EventField& f : aFields)
        line[std::string(f.key)] = ToJson(f.value);
    // Set last, so it replaces a caller's field of the same name. Rounding to milliseconds turns
    // 1.23456 into 1.235.
    if (_clock) line["time"] = std::round(_clock() * 1000.0) / 1000.0;
    // Replacement of invalid UTF-8 keeps one bad property text from losing the whole line.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';

    // After a failed open _file stays negative, so the next line tries again.
    if (_file < 0 && !Open()) return;
    // A line an earlier failure left half-written goes before the next one is added.
    CutToWholeLines();
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        // May accept only part of the data, so the loop continues with the rest.
        const ssize_t n = ::write(_file, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
        {
            // Saved before the cut, whose own system calls can overwrite errno. A return of zero
            // sets no errno, hence EIO.
            const int error = n < 0 ? errno : EIO;
            CutToWholeLines();
            Fail("cannot write", error);
            return;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    _wholeSize += static_cast<long long>(text.size());
}

void EventLog::Fail(const char* aWhat, int aErrno)
{
    if (_failed) return;
    // Nothing clears this flag, so HasFailed stays true even if later lines succeed.
    _failed = true;
    Log::Warning(std::string("EventLog ► ") + aWhat + " '" + _path + "': " + std::strerror(aErrno) +
                 ". Analytics events may be lost; the game goes on.");
}
} // namespace Anvil
