/*
 * Reads the SDK keys and ids from a JSON file of groups, each an object of string values. Load
 * fetches the text and Parse matches it against a table that ties a group and key to a field.
 * Problems are logged and never stop the program: whatever cannot be used leaves its field at the
 * default.
 */
#include "platform/sdk/SdkSettings.h"

#include "platform/base/Log.h"
#include "platform/sdk/detail/SdkFiles.h"

#include <nlohmann/json.hpp>

namespace Anvil
{
namespace
{
using SettingsJson = nlohmann::json;

// One setting: where it stands in the file and, as a pointer to member, which field receives it.
struct Entry
{
    const char* group;
    const char* key;
    std::string SdkSettings::*field;
};

// The single list of what is accepted. A group is known once a row names it, so a new setting
// needs just a field and a row here.
const Entry kEntries[] = {
    {"analyticsService", "gameKey", &SdkSettings::analyticsGameKey},
    {"analyticsService", "secretKey", &SdkSettings::analyticsSecretKey},
    {"secondAnalytics", "apiKey", &SdkSettings::secondAnalyticsApiKey},
    {"social", "appId", &SdkSettings::socialAppId},
    {"ads", "iosKey", &SdkSettings::adsIosKey},
    {"ads", "androidKey", &SdkSettings::adsAndroidKey},
    {"ads", "debugIosKey", &SdkSettings::adsDebugIosKey},
    {"ads", "debugAndroidKey", &SdkSettings::adsDebugAndroidKey},
};

void Report(const std::string& aSource, const std::string& aWhat)
{
    Log::Error("SdkSettings ► " + aSource + ": " + aWhat + "; the default is kept.");
}
} // namespace

SdkSettings SdkSettings::Load(const std::string& aPath)
{
    std::string text, error;
    switch (SdkDetail::ReadWholeFile(aPath, text, error))
    {
    case SdkDetail::ReadStatus::Ok:
        return Parse(text, aPath);
    case SdkDetail::ReadStatus::Missing:
        Log::Info("SdkSettings ► " + aPath + " not found; built-in defaults are used.");
        return {};
    case SdkDetail::ReadStatus::Failed:
        Log::Error("SdkSettings ► cannot read " + aPath + ": " + error);
        return {};
    }
    // The named cases above all return; this satisfies the compiler for other values.
    return {};
}

SdkSettings SdkSettings::Parse(const std::string& aText, const std::string& aSource)
{
    SdkSettings settings;
    SettingsJson root;
    // The text is parsed whole before a field is set, so a syntax error leaves every default in
    // place.
    try
    {
        root = SettingsJson::parse(aText);
    }
    catch (const SettingsJson::parse_error& e)
    {
        Report(aSource, SdkDetail::DescribeParseError(aText, e.byte, e.what()));
        return settings;
    }
    if (!root.is_object())
    {
        Report(aSource, "/: expected an object");
        return settings;
    }
    // From here a fault costs only the group or key it is in, and the loop goes on with the rest.
    for (auto& [groupName, group] : root.items())
    {
        bool knownGroup = false;
        for (const Entry& e : kEntries)
            knownGroup |= groupName == e.group;
        if (!knownGroup)
        {
            Log::Warning("SdkSettings ► " + aSource + ": /" + groupName + ": unknown group, ignored.");
            continue;
        }
        if (!group.is_object())
        {
            Report(aSource, "/" + groupName + ": expected an object");
            continue;
        }
        // For {"social":{"appId":5}} the row is found but the value is no string, so /social/appId
        // is reported and the field keeps its default.
        for (auto& [key, value] : group.items())
        {
            const Entry* entry = nullptr;
            for (const Entry& e : kEntries)
                if (groupName == e.group && key == e.key) entry = &e;
            const std::string pointer = "/" + groupName + "/" + key;
            if (!entry)
                Log::Warning("SdkSettings ► " + aSource + ": " + pointer + ": unknown key, ignored.");
            else if (!value.is_string())
                Report(aSource, pointer + ": expected a string");
            else
                settings.*(entry->field) = value.get<std::string>();
        }
    }
    return settings;
}
} // namespace Anvil
