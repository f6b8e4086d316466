#pragma once
// AdFullScreen<Self>: what the two full-screen adverts (AdInterstitial,
// AdRewarded) share: the place of the last Show, the ready / opened / closed
// events and one-shot callbacks, the events of a simulated advert's screen,
// the analytics timer named after the place (paused while the application
// is), and the chainable API, which returns the advert itself (Self).
// Each advert keeps its own notice handlers and the order in which they
// raise events and call callbacks.
#include "platform/base/Event.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "services/EnumText.h"
#include "services/ads/AdKind.h"

#include <string>
#include <utility>

namespace Kiln
{
template <typename Self> class AdFullScreen : public AdKind
{
  public:
    Anvil::Event<> EventReady;
    Anvil::Event<> EventOpened;
    Anvil::Event<> EventClosed;
    Anvil::Event<> EventDebugShow;
    Anvil::Event<> EventDebugHide;
    Anvil::Event<float, float> EventDebugWatching; // (current, total) seconds of a simulated advert

    [[nodiscard]] const std::string& PlaceName() const { return _placeName; }

    // aPlace: anything with a text form (an enumeration value gives its name).
    template <typename P> Self& Show(const P& aPlace)
    {
        ShowAt(TextOf(aPlace));
        return Me();
    }
    Self& Show()
    {
        ShowAt("Unnamed");
        return Me();
    }

    Self& OnReady(Callback aCallback) { return Keep(_readyCallback, std::move(aCallback)); }
    Self& OnOpened(Callback aCallback) { return Keep(_openedCallback, std::move(aCallback)); }
    Self& OnClosed(Callback aCallback) { return Keep(_closedCallback, std::move(aCallback)); }

    // The wrapper's pause event: pauses or resumes the place's timer.
    void AppPauseHandler(bool aPaused) { Timer(aPaused ? "pause" : "resume", _placeName); }

  protected:
    explicit AdFullScreen(AdWrapper& aWrapper) : AdKind(aWrapper) {}
    ~AdFullScreen() = default;

    // The advert's own steps of Show (its log line, its flags, its routine).
    virtual void ShowAt(std::string aPlace) = 0;

    // Registers a one-shot callback, replacing the earlier one.
    Self& Keep(Callback& aSlot, Callback aCallback)
    {
        aSlot = std::move(aCallback);
        return Me();
    }

    // Starts the place's timer and adds one more pause listener, never removed (so after two
    // shows a pause pauses the timer twice).
    void StartPlaceTimer()
    {
        Timer("start", _placeName);
        if (AdWrapper* wrapper = Wrapper())
            wrapper->EventPause.Subscribe(_life.Watch(), [this](bool aPaused) { AppPauseHandler(aPaused); });
    }

    // A simulated watch: progress every frame until aTotal seconds have passed, then (aTotal, aTotal).
    Anvil::Routine WatchSimulated(float aTotal)
    {
        float current = 0.f;
        while (current < aTotal)
        {
            current += Anvil::Time::DeltaTime();
            EventDebugWatching.Raise(current, aTotal);
            co_await Anvil::NextFrame{};
        }
        EventDebugWatching.Raise(aTotal, aTotal);
    }

    std::string _placeName;
    Callback _readyCallback;
    Callback _openedCallback;
    Callback _closedCallback;

  private:
    Self& Me() { return static_cast<Self&>(*this); }
};
} // namespace Kiln
