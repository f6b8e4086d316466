/*
 * Sets up the advert layer when the wrapper wakes and answers for it through static calls. Awake
 * fills in keys left at their defaults, copies the pacing fields into state held by the current
 * Context, makes new advert kinds and subscribes to the pause notice; with debugMode set it also
 * starts each kind's simulated load. The static accessors work on that shared state, while Log,
 * Track and GetKey follow the fields of one wrapper.
 */
#include "services/ads/AdWrapper.h"

#include "platform/app/AppEvents.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/Sdk.h"
#include "services/ads/AdBanner.h"
#include "services/ads/AdInterstitial.h"
#include "services/ads/AdRewarded.h"
#include "services/analytics/StatsWrapper.h"

#include <memory>

namespace Kiln
{
namespace
{
// Kept in the Context and not in the component, so the kinds, the ready flag and the pacing values
// remain when a wrapper is destroyed.
struct AdWrapperState
{
    Anvil::Ref<AdWrapper> current;
    std::shared_ptr<AdInterstitial> interstitial;
    std::shared_ptr<AdRewarded> rewarded;
    std::shared_ptr<AdBanner> banner;
    bool isReady = false;
    // Awake leaves this value alone, so the time of the last close carries over to a newly woken
    // wrapper.
    float lastInterstitialTime = -1.f;
    bool isUseDelayBetweenInterstitials = false;
    float delayBetweenInterstitials = 25.f;
};
AdWrapperState& AdWrapperGlobals()
{
    return Anvil::Context::Current().Get<AdWrapperState>();
}

// Replaces a key only while it still holds its default text, so a key set on the component wins
// over the SDK settings. aPartDefault must repeat the initialiser in the header exactly; if the
// two drift apart, the setting is no longer taken.
void TakeSetting(std::string& aField, const char* aPartDefault, const std::string& aSetting)
{
    if (aField == aPartDefault) aField = aSetting;
}
} // namespace

void AdWrapper::Reflect(Anvil::TypeBuilder<AdWrapper>& aType)
{
    aType.Field("debugLog", &AdWrapper::debugLog)
        .Field("debugMode", &AdWrapper::debugMode)
        .Field("trackStats", &AdWrapper::trackStats)
        .Field("autoRequest", &AdWrapper::autoRequest)
        .Field("iOsKey", &AdWrapper::iOsKey)
        .Field("androidKey", &AdWrapper::androidKey)
        .Field("debugIosKey", &AdWrapper::debugIosKey)
        .Field("debugAndroidKey", &AdWrapper::debugAndroidKey)
        .Field("isUseDelayBetweenInterstitials", &AdWrapper::isUseDelayBetweenInterstitials)
        .Field("delayBetweenInterstitials", &AdWrapper::delayBetweenInterstitials)
        .Field("enableMediation", &AdWrapper::enableMediation);
}

void AdWrapper::Awake()
{
    const Anvil::SdkSettings& settings = Anvil::Sdk::Settings();
    TakeSetting(iOsKey, "<None>", settings.adsIosKey);
    TakeSetting(androidKey, "<None>", settings.adsAndroidKey);
    TakeSetting(debugIosKey, "3b7c91fa", settings.adsDebugIosKey);
    TakeSetting(debugAndroidKey, "e02f7b19", settings.adsDebugAndroidKey);

    AdWrapperState& s = AdWrapperGlobals();
    s.current = this;
    // Copied once: changing the component's fields after this does not alter what the static
    // getters return. Use the static setters for that.
    s.isUseDelayBetweenInterstitials = isUseDelayBetweenInterstitials;
    s.delayBetweenInterstitials = delayBetweenInterstitials;
    Log("Version " + Version());

    // An earlier wrapper's kinds live on while a caller holds them; the others go (and stop their routines).
    s.interstitial = std::make_shared<AdInterstitial>(*this);
    s.rewarded = std::make_shared<AdRewarded>(*this);
    s.banner = std::make_shared<AdBanner>(*this);
    // Set only after the three kinds exist, so a caller that sees true can fetch each of them
    // without getting null.
    s.isReady = true;
    // The lambda captures this, so the subscription has to end with the component; Watch() ties it
    // to that lifetime.
    Anvil::AppEvents::EventPause().Subscribe(Watch(),
                                             [this](bool aIsPaused) { OnApplicationPause(aIsPaused); });

    if (debugMode)
    {
        // Each load goes through its kind's own Run, which records the id, so the load is stopped
        // when that kind is destroyed.
        s.interstitial->Run(s.interstitial->DebugLoadInterstitial());
        s.rewarded->Run(s.rewarded->DebugLoadRewarded());
        s.banner->Run(s.banner->DebugLoadBanner());
    }
}

void AdWrapper::OnApplicationPause(bool aIsPaused)
{
    if (!EventPause.Empty()) EventPause.Raise(aIsPaused);
    Log(std::string("Application Pause: ") + (aIsPaused ? "True" : "False"));
}

AdWrapper* AdWrapper::Current()
{
    // Null before a wrapper wakes and after the last woken one is destroyed, even if an earlier
    // wrapper still exists.
    return AdWrapperGlobals().current.Get();
}

bool AdWrapper::IsReady()
{
    // The warning is written on each early call, so polling this every frame would fill the log.
    if (!AdWrapperGlobals().isReady) Anvil::Log::Warning("[AdWrapper] Not ready yet!");
    return AdWrapperGlobals().isReady;
}

std::shared_ptr<AdInterstitial> AdWrapper::Interstitial()
{
    return AdWrapperGlobals().interstitial;
}
std::shared_ptr<AdRewarded> AdWrapper::Rewarded()
{
    return AdWrapperGlobals().rewarded;
}
std::shared_ptr<AdBanner> AdWrapper::Banner()
{
    return AdWrapperGlobals().banner;
}
float AdWrapper::LastInterstitialTime()
{
    return AdWrapperGlobals().lastInterstitialTime;
}
void AdWrapper::SetLastInterstitialTime(float aSeconds)
{
    // AdKind::StampFullScreenClose passes Time::UnscaledTime, so code that measures the time since
    // the last advert needs the same clock.
    AdWrapperGlobals().lastInterstitialTime = aSeconds;
}
bool AdWrapper::IsUseDelayBetweenInterstitials()
{
    return AdWrapperGlobals().isUseDelayBetweenInterstitials;
}
void AdWrapper::SetIsUseDelayBetweenInterstitials(bool aValue)
{
    AdWrapperGlobals().isUseDelayBetweenInterstitials = aValue;
}
float AdWrapper::DelayBetweenInterstitials()
{
    return AdWrapperGlobals().delayBetweenInterstitials;
}
void AdWrapper::SetDelayBetweenInterstitials(float aSeconds)
{
    AdWrapperGlobals().delayBetweenInterstitials = aSeconds;
}

std::string AdWrapper::Version()
{
    return "1.3.2 (" + Anvil::Sdk::AdMediation().Name() + ")";
}

void AdWrapper::Log(std::string_view aValue) const
{
    if (debugLog) Anvil::Log::Info("[AdWrapper] " + std::string(aValue));
}

void AdWrapper::Track(AdId aId) const
{
    // trackStats is the advert layer's own switch; past it, StatsWrapper still decides by its
    // readiness flags which SDK gets the event.
    if (trackStats) StatsWrapper::Track(aId);
}

void AdWrapper::Track(AdId aId, std::string_view aKey, std::string_view aValue) const
{
    if (trackStats) StatsWrapper::Track(aId, aKey, aValue);
}

void AdWrapper::Track(AdId aId, int aCode, std::string_view aPlaceName) const
{
    // The pairs keep their order: AdInterError with code 3 and place "menu" reaches the analytics
    // service as "AdInterError:code3:placemenu".
    if (trackStats)
        StatsWrapper::Track(
            aId, StatsProperties{{"code", std::to_string(aCode)}, {"place", std::string(aPlaceName)}});
}

std::string AdWrapper::GetKey() const
{
#if defined(__APPLE__)
    // The build target picks the platform and debugMode picks between its live and debug key.
    return debugMode ? debugIosKey : iOsKey;
#else
    // Every other build stands in for the Android phone the game is made for.
    return debugMode ? debugAndroidKey : androidKey;
#endif
}

} // namespace Kiln
