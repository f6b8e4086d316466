#pragma once
// SdkSettings: the game's deployment settings for the outside SDKs (API key,
// application ids, advert application keys), read from a settings file of
// the game (assets/Settings/Sdk.json), never from code.
//
// The defaults below are the ones the game ships with when a value is not
// set. A missing file keeps every default; a malformed file or value is
// reported with the file, position or JSON pointer and the default is kept.
// These values are secrets: nothing here or in the stand-ins logs them.
#include <string>

namespace Anvil
{
struct SdkSettings
{
    // Analytics service: game key and secret (read by the stand-in, never written anywhere).
    std::string analyticsGameKey;
    std::string analyticsSecretKey;
    // Second analytics SDK: the API key the analytics wrapper initialises it with.
    std::string secondAnalyticsApiKey;
    // Social SDK: the configured application id.
    std::string socialAppId;
    // Ad mediation: application keys per platform; "<None>" when unset.
    std::string adsIosKey = "<None>";
    std::string adsAndroidKey = "<None>";
    std::string adsDebugIosKey = "3b7c91fa";
    std::string adsDebugAndroidKey = "e02f7b19";

    // Reads aPath; problems are reported on the engine log and leave the defaults in place.
    static SdkSettings Load(const std::string& aPath);
    // Parses settings text; aSource names it in messages.
    static SdkSettings Parse(const std::string& aText, const std::string& aSource);
};
} // namespace Anvil
