#include "platform/sdk/RemoteConfigFile.h"

#include "platform/base/Log.h"
#include "platform/sdk/detail/SdkFiles.h"

#include <nlohmann/json.hpp>

namespace Anvil
{
namespace
{
using Json = nlohmann::ordered_json;
}

RemoteConfigFile::RemoteConfigFile(std::string aPath) : _path(std::move(aPath)) {}

bool RemoteConfigFile::Load()
{
    std::string text, error;
    std::optional<std::string> current;
    switch (SdkDetail::ReadWholeFile(_path, text, error))
    {
    case SdkDetail::ReadStatus::Ok:
        current = std::move(text);
        break;
    case SdkDetail::ReadStatus::Missing:
        break;
    case SdkDetail::ReadStatus::Failed:
        if (_lastText || !_loaded)
            Log::Error("RemoteConfigFile ► cannot read " + _path + ": " + error + "; treated as empty.");
        break;
    }
    if (_loaded && current == _lastText) return false;
    _loaded = true;
    _lastText = current;

    SdkProperties values = current ? Parse(*current) : SdkProperties{};
    if (values == _values) return false;
    _values = std::move(values);
    return true;
}

bool RemoteConfigFile::Poll(double aRealDeltaSeconds)
{
    if (aRealDeltaSeconds > 0) _sincePoll += aRealDeltaSeconds;
    if (_sincePoll < PollSeconds) return false;
    _sincePoll = 0;
    return Load();
}

std::optional<std::string> RemoteConfigFile::Find(std::string_view aKey) const
{
    for (auto& [key, value] : _values)
        if (key == aKey) return value;
    return std::nullopt;
}

std::string RemoteConfigFile::ContentText() const
{
    Json object = Json::object();
    for (auto& [key, value] : _values)
        object[key] = value;
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SdkProperties RemoteConfigFile::Parse(const std::string& aText) const
{
    Json root;
    try
    {
        root = Json::parse(aText);
    }
    catch (const Json::parse_error& e)
    {
        Log::Error("RemoteConfigFile ► " + _path + ": " +
                   SdkDetail::DescribeParseError(aText, e.byte, e.what()) + "; treated as empty.");
        return {};
    }
    if (!root.is_object())
    {
        Log::Error("RemoteConfigFile ► " + _path +
                   ": expected a JSON object of string values; treated as empty.");
        return {};
    }
    SdkProperties values;
    for (auto& [key, value] : root.items())
    {
        if (value.is_string())
            values.emplace_back(key, value.get<std::string>());
        else if (value.is_number() || value.is_boolean())
            values.emplace_back(key, value.dump());
        else
            Log::Warning("RemoteConfigFile ► " + _path + ": " + (Json::json_pointer() / key).to_string() +
                         ": expected a string, " + value.type_name() + " skipped.");
    }
    return values;
}
} // namespace Anvil
