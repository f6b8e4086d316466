#pragma once
// The SDK layer: the outside SDKs the services talk to (analytics service,
// second analytics SDK, social SDK, haptics plug-in, ad mediation), each
// behind an interface, with local stand-ins on this build.
//
// Key types: IAnalyticsService, ISecondAnalytics, ISocialSdk, IHapticsPlugin,
// IAdMediation (what the services call); Local* (the stand-ins); EventLog
// (<data-dir>/analytics.jsonl, where the stand-ins write what a real service
// would have received); RemoteConfigFile (<data-dir>/remote-config.json);
// SdkSettings (keys and ids from the game's settings file).
//
// Ownership: this namespace owns one instance of each SDK from Initialize to
// Shutdown; callers hold references only for the duration of a call. A real
// SDK is connected with Install(...), replacing the stand-in, without any
// change to the services.
//
// Frame: the owner (the application) calls Update once a frame with the
// unscaled real delta; queued SDK callbacks (social init, remote-config
// notices) run there, on the main thread. Using the layer before Initialize
// gets stand-ins that keep nothing, with one warning.
//
// Main thread only.
#include "platform/sdk/EventLog.h"
#include "platform/sdk/IAdMediation.h"
#include "platform/sdk/IAnalyticsService.h"
#include "platform/sdk/IHapticsPlugin.h"
#include "platform/sdk/ISecondAnalytics.h"
#include "platform/sdk/ISocialSdk.h"
#include "platform/sdk/SdkSettings.h"

#include <functional>
#include <memory>
#include <string>

namespace Anvil
{
struct SdkOptions
{
    // Where analytics.jsonl, remote-config.json and device-id live; empty keeps nothing.
    std::string dataDir;
    // The game's SDK settings file (assets/Settings/Sdk.json); empty uses the built-in defaults.
    std::string settingsPath;
    // --haptics: the haptics stand-in reports support and logs what it plays.
    bool haptics = false;
    // Real seconds since start for the log's "time" field; none = a wall-clock stopwatch.
    std::function<double()> clock;
};

namespace Sdk
{
// File names inside the data directory.
inline constexpr const char* EventLogFile = "analytics.jsonl";
inline constexpr const char* RemoteConfigFileName = "remote-config.json";
inline constexpr const char* DeviceIdFile = "device-id";

// Creates the data directory, reads the settings, makes the stand-ins and writes
// the session line. Calling it again shuts the previous layer down first.
void Initialize(SdkOptions aOptions);
void Shutdown();
[[nodiscard]] bool IsInitialized();
// Once a frame, with the unscaled (real) frame time.
void Update(double aRealDeltaSeconds);

IAnalyticsService& Analytics();
ISecondAnalytics& SecondAnalytics();
ISocialSdk& Social();
IHapticsPlugin& Haptics();
IAdMediation& AdMediation();
EventLog& Events();
const SdkSettings& Settings();
const std::string& DataDir();

// Connect a real SDK (or a test double) in place of the stand-in; empty restores nothing.
void Install(std::unique_ptr<IAnalyticsService> aSdk);
void Install(std::unique_ptr<ISecondAnalytics> aSdk);
void Install(std::unique_ptr<ISocialSdk> aSdk);
void Install(std::unique_ptr<IHapticsPlugin> aSdk);
void Install(std::unique_ptr<IAdMediation> aSdk);
} // namespace Sdk
} // namespace Anvil
