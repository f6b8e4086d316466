#pragma once
// AdWrapper: the single entry point of the advertising layer. When it wakes
// it becomes the shared instance, publishes its pacing settings, creates the
// three advert kinds (AdInterstitial, AdRewarded, AdBanner) and reads ready.
// It owns what they share: application keys, debug switches, whether advert
// events reach analytics, the "[AdWrapper] " logger, the application-pause
// event and the time the last full-screen advert closed.
//
// The ad mediation SDK is not connected in this build (Anvil::IAdMediation);
// the kinds' handlers are where its notices would arrive. With debugMode set
// the kinds simulate loading and showing adverts with their debug routines.
// The kinds' frame routines run on this component and stop with it.
//
// The kinds are shared: a second wrapper that wakes publishes new ones, and
// a kind a caller still holds stays alive and usable (tied to the wrapper
// that made it) until the last holder lets it go.
// The wrapper hears the application's pause notice (Anvil::AppEvents) from
// the time it wakes until it is destroyed. Main thread only.
#include "platform/base/Event.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "services/analytics/TrackId.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kiln
{
class AdInterstitial;
class AdRewarded;
class AdBanner;

class AdWrapper : public Anvil::Component
{
  public:
    bool debugLog = false;
    // Use the debug (test) application key; the kinds simulate adverts.
    bool debugMode = false;
    bool trackStats = true;
    // Setting for a mediation connection: request the next advert by itself.
    bool autoRequest = true;
    // Application keys; a value left at its default is taken from the game's SDK settings.
    std::string iOsKey = "<None>";
    std::string androidKey = "<None>";
    std::string debugIosKey = "3b7c91fa";
    std::string debugAndroidKey = "e02f7b19";
    bool isUseDelayBetweenInterstitials = false;
    float delayBetweenInterstitials = 25.f;
    // Enables a mediation connection; nothing in the wrapper reads it.
    bool enableMediation = false;

    // The application was paused (true) or resumed (false).
    Anvil::Event<bool> EventPause;

    static void Reflect(Anvil::TypeBuilder<AdWrapper>& aType);

    [[nodiscard]] static AdWrapper* Current();
    // False (with the warning "[AdWrapper] Not ready yet!") until a wrapper woke.
    [[nodiscard]] static bool IsReady();
    // The kinds the last woken wrapper made; none before one woke.
    [[nodiscard]] static std::shared_ptr<AdInterstitial> Interstitial();
    [[nodiscard]] static std::shared_ptr<AdRewarded> Rewarded();
    [[nodiscard]] static std::shared_ptr<AdBanner> Banner();
    // Real seconds since start at which the last interstitial or rewarded advert closed; -1 before.
    [[nodiscard]] static float LastInterstitialTime();
    static void SetLastInterstitialTime(float aSeconds);
    [[nodiscard]] static bool IsUseDelayBetweenInterstitials();
    static void SetIsUseDelayBetweenInterstitials(bool aValue);
    [[nodiscard]] static float DelayBetweenInterstitials();
    static void SetDelayBetweenInterstitials(float aSeconds);
    // "1.3.2 (" + the mediation SDK's name + ")".
    [[nodiscard]] static std::string Version();

    void Log(std::string_view aValue) const;
    void Track(AdId aId) const;
    void Track(AdId aId, std::string_view aKey, std::string_view aValue) const;
    // Sends ("code", aCode) then ("place", aPlaceName).
    void Track(AdId aId, int aCode, std::string_view aPlaceName) const;
    // The application key of the running platform, for a mediation connection. Never log it.
    [[nodiscard]] std::string GetKey() const;

    // The application's pause notice (raised through Anvil::AppEvents::EventPause()).
    void OnApplicationPause(bool aIsPaused);

    void Awake() override;
    bool Ticks() const override { return false; }
};
} // namespace Kiln
