/*
 * Turns banner notices into a visibility flag, log lines and events, while its two routines only
 * wait and load nothing themselves.
 */
#include "services/ads/AdBanner.h"

namespace Kiln
{
AdBanner::AdBanner(AdWrapper& aWrapper) : AdKind(aWrapper)
{
    Log("AdBanner Init");
}

void AdBanner::PresentedHandler()
{
    _isVisible = true;
    Log("Banner Presented.");
    EventPresented.Raise();
}

void AdBanner::DismissedHandler()
{
    _isVisible = false;
    Log("Banner Dismissed.");
    EventDismissed.Raise();
}

void AdBanner::ClickedHandler()
{
    Log("Banner is clicked.");
}

void AdBanner::LeftApplicationHandler()
{
    Log("Banner is Application Left.");
}

Anvil::Routine AdBanner::DebugLoadBanner()
{
    co_await Anvil::Seconds{5.0};
}

Anvil::Routine AdBanner::WaitReload()
{
    // Counted before the wait, so successive calls use RetryDelay(1), RetryDelay(2) and so on.
    ++_retryAttempt;
    co_await Anvil::Seconds{RetryDelay(_retryAttempt)};
}
} // namespace Kiln
