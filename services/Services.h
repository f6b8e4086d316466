#pragma once
// Services: analytics, remote configuration with A/B decisions, the
// advertising wrapper with its three advert kinds, and haptics.
//
// Key types: StatsWrapper (static tracking API fanning out to the analytics
// SDKs), TrackId/AdId (event ids), RemoteConfig and Decision (settings and
// A/B variants), AdWrapper with AdInterstitial, AdRewarded and AdBanner,
// and Fathom::VibroManager (haptics, off through the "Vibration" preference).
//
// Placement: the boot scene carries StatsWrapper, RemoteConfig, AdWrapper and
// VibroManager so every later screen finds them running; they do their
// start-up in Awake (VibroManager in Start). They talk to the outside SDKs
// only through Anvil::Sdk, so the application initialises the SDK layer
// (data directory, settings file, --haptics) before the boot scene loads and
// calls Anvil::Sdk::Update every frame; SDK callbacks arrive from there.
//
// Ownership: the components belong to their scene; the advert kinds belong
// to the shared advertising state and run their routines on the AdWrapper.
// Their static state lives in the engine context (a fresh context forgets
// it). Main thread only.
#include "services/ads/AdBanner.h"
#include "services/ads/AdInterstitial.h"
#include "services/ads/AdRewarded.h"
#include "services/ads/AdWrapper.h"
#include "services/analytics/StatsWrapper.h"
#include "services/analytics/TrackId.h"
#include "services/haptics/TestVibration.h"
#include "services/haptics/VibroManager.h"
#include "services/remote/Decision.h"
#include "services/remote/RemoteConfig.h"

namespace Kiln
{
// Registers the service components, records and enumerations with the reflection registry.
void RegisterServicesTypes();
} // namespace Kiln
