#include "platform/sdk/EventLog.h"

#include "platform/base/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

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
            return std::isfinite(aNumber) ? Json(aNumber) : Json(nullptr);
        }
        Json operator()(bool aFlag) const { return aFlag; }
        Json operator()(const SdkProperties& aPairs) const
        {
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
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, aValue);
    *end = '\0';
    value = ec == std::errc{} ? std::strtod(text, nullptr) : static_cast<double>(aValue);
}

EventLog::EventLog(std::string aPath, Clock aClock) : _path(std::move(aPath)), _clock(std::move(aClock)) {}

EventLog::~EventLog()
{
    if (_file) std::fclose(_file);
}

void EventLog::Write(std::initializer_list<EventField> aFields)
{
    if (_path.empty()) return;
    Json line = Json::object();
    for (const EventField& f : aFields)
        line[std::string(f.key)] = ToJson(f.value);
    if (_clock) line["time"] = std::round(_clock() * 1000.0) / 1000.0;
    // Replacement of invalid UTF-8 keeps one bad property text from losing the whole line.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';

    if (!_file)
    {
        _file = std::fopen(_path.c_str(), "a");
        if (!_file)
        {
            Fail("cannot open", errno);
            return;
        }
    }
    if (std::fwrite(text.data(), 1, text.size(), _file) != text.size() || std::fflush(_file) != 0)
    {
        const int error = errno;
        std::fclose(_file);
        _file = nullptr;
        Fail("cannot write", error);
    }
}

void EventLog::Fail(const char* aWhat, int aErrno)
{
    if (_failed) return;
    _failed = true;
    Log::Warning(std::string("EventLog ► ") + aWhat + " '" + _path + "': " + std::strerror(aErrno) +
                 ". Analytics events may be lost; the game goes on.");
}
} // namespace Anvil
