/*
 * Builds, hands out and tears down the set of SDK objects that the rest of the program reaches
 * through free functions. Everything hangs on one Layer kept in the current Context. Initialize
 * replaces it, Shutdown destroys it, and the accessors and Install go through Get, which makes a
 * default layer if there is none. Update and IsInitialized look at the slot directly and never
 * create one.
 */
#include "platform/sdk/Sdk.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"
#include "platform/base/Stopwatch.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalAnalyticsService.h"
#include "platform/sdk/LocalHaptics.h"
#include "platform/sdk/LocalSecondAnalytics.h"
#include "platform/sdk/LocalSocialSdk.h"

#include <filesystem>

namespace Anvil::Sdk
{
namespace
{
struct Layer
{
    SdkOptions options;
    SdkSettings settings;
    std::unique_ptr<EventLog> events;
    std::unique_ptr<IAnalyticsService> analytics;
    std::unique_ptr<ISecondAnalytics> second;
    std::unique_ptr<ISocialSdk> social;
    std::unique_ptr<IHapticsPlugin> haptics;
    std::unique_ptr<IAdMediation> ads;
    bool initialized = false;
};

// Returns the slot itself, which may be empty, so callers can fill or reset it in place.
std::unique_ptr<Layer>& Current()
{
    struct LayerSlot
    {
        std::unique_ptr<Layer> layer;
    };
    return Context::Current().Get<LayerSlot>().layer;
}

// An empty directory gives an empty path, not a bare file name, which would land in the working
// directory.
std::string InDataDir(const SdkOptions& aOptions, const char* aFile)
{
    return aOptions.dataDir.empty() ? std::string{}
                                    : (std::filesystem::path(aOptions.dataDir) / aFile).string();
}

std::unique_ptr<Layer> Make(SdkOptions aOptions, bool aInitialized)
{
    auto layer = std::make_unique<Layer>();
    // The stopwatch is shared because std::function needs a callable it can copy; copies of the
    // clock then read the same watch.
    if (!aOptions.clock)
        aOptions.clock = [watch = std::make_shared<Stopwatch>()] { return watch->Seconds(); };
    if (!aOptions.dataDir.empty())
    {
        std::error_code error;
        std::filesystem::create_directories(aOptions.dataDir, error);
        // Only a warning: the layer is still made.
        if (error)
            Log::Warning("Sdk ► cannot create the data directory " + aOptions.dataDir + ": " +
                         error.message());
    }
    if (!aOptions.settingsPath.empty()) layer->settings = SdkSettings::Load(aOptions.settingsPath);
    layer->events = std::make_unique<EventLog>(InDataDir(aOptions, EventLogFile), aOptions.clock);
    EventLog& events = *layer->events;
    layer->analytics =
        std::make_unique<LocalAnalyticsService>(events, InDataDir(aOptions, RemoteConfigFileName));
    layer->second = std::make_unique<LocalSecondAnalytics>(events, InDataDir(aOptions, DeviceIdFile));
    layer->social = std::make_unique<LocalSocialSdk>(events, layer->settings.socialAppId);
    layer->haptics = std::make_unique<LocalHaptics>(events, aOptions.haptics);
    layer->ads = std::make_unique<LocalAdMediation>();
    // Moved last, since the lines above still read the options.
    layer->options = std::move(aOptions);
    layer->initialized = aInitialized;
    return layer;
}

// The default layer stays in the slot, so the warning comes once, and IsInitialized stays false.
Layer& Get()
{
    auto& layer = Current();
    if (!layer)
    {
        Log::Warning("Sdk ► used before Sdk::Initialize; SDK events are not kept.");
        layer = Make({}, false);
    }
    return *layer;
}
} // namespace

void Initialize(SdkOptions aOptions)
{
    // Destroys the old layer before the new one is made, so the two never exist side by side.
    Shutdown();
    Current() = Make(std::move(aOptions), true);
    Layer& layer = *Current();
    layer.events->Write({{"type", "session"},
                         {"session_id", layer.second->GetSessionId()},
                         {"device_id", layer.second->GetDeviceId()}});
}

void Shutdown()
{
    Current().reset();
}

bool IsInitialized()
{
    return Current() && Current()->initialized;
}

void Update(double aRealDeltaSeconds)
{
    auto& layer = Current();
    // Without a layer there is nothing to run, and a frame before Initialize must not create one.
    if (!layer) return;
    // Callbacks may install or shut down; re-check the layer between the two.
    layer->social->Update(aRealDeltaSeconds);
    if (Current()) Current()->analytics->Update(aRealDeltaSeconds);
}

IAnalyticsService& Analytics()
{
    return *Get().analytics;
}
ISecondAnalytics& SecondAnalytics()
{
    return *Get().second;
}
ISocialSdk& Social()
{
    return *Get().social;
}
IHapticsPlugin& Haptics()
{
    return *Get().haptics;
}
IAdMediation& AdMediation()
{
    return *Get().ads;
}
EventLog& Events()
{
    return *Get().events;
}
const SdkSettings& Settings()
{
    return Get().settings;
}
// Empty for a layer that Get made by default.
const std::string& DataDir()
{
    return Get().options.dataDir;
}

// Replacing an SDK destroys the old one, so references to it end here. One installed before
// Initialize goes into the default layer and is lost when Initialize replaces that.
void Install(std::unique_ptr<IAnalyticsService> aSdk)
{
    if (aSdk) Get().analytics = std::move(aSdk);
}
void Install(std::unique_ptr<ISecondAnalytics> aSdk)
{
    if (aSdk) Get().second = std::move(aSdk);
}
void Install(std::unique_ptr<ISocialSdk> aSdk)
{
    if (aSdk) Get().social = std::move(aSdk);
}
void Install(std::unique_ptr<IHapticsPlugin> aSdk)
{
    if (aSdk) Get().haptics = std::move(aSdk);
}
void Install(std::unique_ptr<IAdMediation> aSdk)
{
    if (aSdk) Get().ads = std::move(aSdk);
}
} // namespace Anvil::Sdk
