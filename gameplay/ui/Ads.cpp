/*
 * Stops game time on start and releases it on request, keeping a flag in the engine context so
 * that other code can ask without holding an overlay.
 */
#include "gameplay/ui/Ads.h"

#include "platform/base/Context.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace Kiln
{
namespace
{
struct AdsState
{
    bool isActiveADS = false;
};
} // namespace

bool Ads::IsActiveADS()
{
    return Anvil::Context::Current().Get<AdsState>().isActiveADS;
}

void Ads::SetActiveADS(bool aActive)
{
    Anvil::Context::Current().Get<AdsState>().isActiveADS = aActive;
}

void Ads::Start()
{
    SetActiveADS(true);
    Anvil::Time::SetTimeScale(0.f);
}

void Ads::restartTimerAds()
{
    SetActiveADS(false);
    // Sets the scale to 1, whatever it was before the overlay appeared.
    Anvil::Time::SetTimeScale(1.f);
    Anvil::Object::Destroy(&GetGameObject());
}
} // namespace Kiln
