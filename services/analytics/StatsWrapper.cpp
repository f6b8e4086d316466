/*
 * Initialises three SDKs and fans each tracked event out to the analytics SDKs that are ready.
 * Awake stores the instance and the debug flag, then runs the initialisers, two of which set the
 * readiness flags that TrackEvent and other static calls test. An event sent before an SDK is
 * ready is dropped for that SDK, not queued. The flags live in state held by the Context, so the
 * static calls need no live component.
 */
#include "services/analytics/StatsWrapper.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/sdk/Sdk.h"

namespace Kiln
{
namespace
{
// Destroying the component clears only the instance; the readiness and debug flags stay, so
// tracking goes on without it.
struct StatsWrapperState
{
    Anvil::Ref<StatsWrapper> instance;
    bool isReadySecondAnalytics = false;
    bool isReadyAnalyticsService = false;
    bool isDebug = false;
};
StatsWrapperState& StatsWrapperGlobals()
{
    return Anvil::Context::Current().Get<StatsWrapperState>();
}

const char* TrueFalse(bool aValue)
{
    return aValue ? "True" : "False";
}
} // namespace

void StatsWrapper::Reflect(Anvil::TypeBuilder<StatsWrapper>& aType)
{
    aType.Field("debugLog", &StatsWrapper::debugLog).Field("apiKey", &StatsWrapper::apiKey);
}

void StatsWrapper::Awake()
{
    StatsWrapperGlobals().instance = this;
    // Has to be set before the initialisers run, because Log tests this flag and would drop their
    // lines. It is a copy: changing debugLog on the component later has no effect on Log.
    StatsWrapperGlobals().isDebug = debugLog;
    InitializeSocial();
    InitializeSecondAnalytics();
    InitializeAnalyticsService();
}

void StatsWrapper::OnDestroy()
{
    // Another StatsWrapper may have woken since and taken over as the instance; the comparison
    // keeps the end of this one from clearing it.
    if (StatsWrapperGlobals().instance.Raw() == this) StatsWrapperGlobals().instance.Reset();
}

void StatsWrapper::InitializeSocial()
{
    // Both handlers are static and hold no pointer to this component, so a late call from the SDK
    // does not depend on it being alive.
    Anvil::Sdk::Social().Initialize(&StatsWrapper::SocialInitCompleteHandler,
                                    &StatsWrapper::SocialHideGameHandler);
}

void StatsWrapper::SocialInitCompleteHandler()
{
    const Anvil::ISocialSdk& social = Anvil::Sdk::Social();
    // The application id is a deployment setting: say whether it is set, never what it is.
    const std::string appId = social.AppId().empty() ? "<None>" : "<set>";
    Log(std::string("IsLoggedIn='") + TrueFalse(social.IsLoggedIn()) + "' IsInitialized='" +
        TrueFalse(social.IsInitialized()) + "', AppID='" + appId + "'");
}

void StatsWrapper::SocialHideGameHandler(bool aIsGameShown)
{
    Log(std::string("Social hide-game handler called: ") + TrueFalse(aIsGameShown));
}

void StatsWrapper::InitializeSecondAnalytics()
{
    Anvil::ISecondAnalytics& second = Anvil::Sdk::SecondAnalytics();
    second.SetLogging(debugLog);
    const std::string& key = apiKey.empty() ? Anvil::Sdk::Settings().secondAnalyticsApiKey : apiKey;
    const Anvil::SdkResult result = second.Initialize(key);
    // A failure leaves the readiness flag as it was and does not stop Awake, which goes on to the
    // analytics service. The warning goes straight to the engine log, so it appears with debugging
    // off too.
    if (!result.Ok())
    {
        Anvil::Log::Warning(result.error);
        return;
    }
    StatsWrapperGlobals().isReadySecondAnalytics = true;
    Log(second.Name() + " Initialized!");
}

void StatsWrapper::InitializeAnalyticsService()
{
    Anvil::IAnalyticsService& service = Anvil::Sdk::Analytics();
    service.Initialize();
    StatsWrapperGlobals().isReadyAnalyticsService = true;
    Log(service.Name() + " Initialized!");
}

// Sends one event to each ready SDK, then writes a debug line. A null aProperties means an event
// without properties. The two SDKs are tested separately, so one that is not ready does not hold
// back the other.
void StatsWrapper::TrackEvent(const std::string& aName, const StatsProperties* aProperties)
{
    if (StatsWrapperGlobals().isReadySecondAnalytics)
    {
        if (aProperties)
            Anvil::Sdk::SecondAnalytics().LogEvent(aName, *aProperties);
        else
            Anvil::Sdk::SecondAnalytics().LogEvent(aName);
    }
    if (StatsWrapperGlobals().isReadyAnalyticsService)
    {
        // The service takes a single text, so the properties are folded into the name, key and
        // value joined directly: LevelStart with level 3 and mode "easy" becomes
        // "LevelStart:level3:modeeasy".
        std::string id = aName;
        if (aProperties)
        {
            id += ':';
            for (std::size_t i = 0; i < aProperties->size(); ++i)
            {
                if (i > 0) id += ':';
                id += (*aProperties)[i].first;
                id += (*aProperties)[i].second;
            }
        }
        Anvil::Sdk::Analytics().AddDesignEvent(id);
    }
    // Log tests the same flag, but leaving here saves building the text for each event when
    // debugging is off.
    if (!StatsWrapperGlobals().isDebug) return;
    if (!aProperties)
    {
        Log("Event: <b>" + aName + "</b>.");
        return;
    }
    // The same example reads "TrackEventProperty: <b>LevelStart</b> (level=3,mode=easy)" here.
    std::string line = "TrackEventProperty: <b>" + aName + "</b> (";
    for (std::size_t i = 0; i < aProperties->size(); ++i)
    {
        if (i > 0) line += ',';
        line += (*aProperties)[i].first + "=" + (*aProperties)[i].second;
    }
    Log(line + ")");
}

void StatsWrapper::SetCustomDimension(std::string_view aValue, int aDimensionIndex)
{
    if (StatsWrapperGlobals().isReadyAnalyticsService)
    {
        Anvil::IAnalyticsService& service = Anvil::Sdk::Analytics();
        // Each dimension has its own setter in the service, so the index is mapped by hand; a
        // number outside 1 to 3 sets nothing and brings a warning.
        switch (aDimensionIndex)
        {
        case 3:
            service.SetCustomDimension03(aValue);
            break;
        case 2:
            service.SetCustomDimension02(aValue);
            break;
        case 1:
            service.SetCustomDimension01(aValue);
            break;
        default:
            Anvil::Log::Warning("[StatsWrapper] Dimension `" + std::to_string(aDimensionIndex) +
                                "` not available!");
        }
    }
    Log("Set value `" + std::string(aValue) + "` to `" + std::to_string(aDimensionIndex) + "` dimension.");
}

void StatsWrapper::SetOnceUserProperty(std::string_view aKey, std::string_view aValue)
{
    // Before the second SDK is ready the property is dropped, not kept for later.
    if (StatsWrapperGlobals().isReadySecondAnalytics)
        Anvil::Sdk::SecondAnalytics().SetOnceUserProperty(aKey, aValue);
}

void StatsWrapper::TrackVirtualCurrency(std::string_view aItemName, int aCost, std::string_view)
{
    Anvil::Log::Warning("TrackCurrency for " + Anvil::Sdk::SecondAnalytics().Name() +
                        " not implemented yet!");
    Anvil::Log::Warning("TrackCurrence for " + Anvil::Sdk::Analytics().Name() + " not implemented yet!");
    Log("TrackCurrency: <b>" + std::string(aItemName) + "</b>, cost: " + std::to_string(aCost) + ".");
}

std::int64_t StatsWrapper::SessionID()
{
    if (StatsWrapperGlobals().isReadySecondAnalytics) return Anvil::Sdk::SecondAnalytics().GetSessionId();
    // Drawn anew on each call, so two calls before the SDK is ready can return different numbers;
    // a caller that needs one stable id must keep the first.
    return Anvil::Random::RangeInclusive(1000, 9998);
}

std::string StatsWrapper::DeviceID()
{
    if (StatsWrapperGlobals().isReadySecondAnalytics) return Anvil::Sdk::SecondAnalytics().GetDeviceId();
    return "<Undifined>";
}

bool StatsWrapper::IsReadySecondAnalytics()
{
    return StatsWrapperGlobals().isReadySecondAnalytics;
}
bool StatsWrapper::IsReadyAnalyticsService()
{
    return StatsWrapperGlobals().isReadyAnalyticsService;
}
StatsWrapper* StatsWrapper::Instance()
{
    // Null before a StatsWrapper wakes and after the current one is destroyed; the reporting calls
    // work without it.
    return StatsWrapperGlobals().instance.Get();
}

void StatsWrapper::Log(std::string_view aValue)
{
    // Reads the shared flag because a static method has no component whose debugLog it could ask.
    if (StatsWrapperGlobals().isDebug) Anvil::Log::Info("[StatsWrapper] " + std::string(aValue));
}

} // namespace Kiln
