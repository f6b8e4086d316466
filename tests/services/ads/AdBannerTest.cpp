/*
 * Drives the banner by calling its notice handlers directly, with no advert SDK connected. Each
 * test starts from a freshly woken wrapper and takes the banner it published. The visible flag
 * follows the notices, while the retry and simulated load routines are timed in whole frames.
 */
#include "tests/services/ads/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
class AdBannerTest : public Test::AdsFixture
{
  protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        WakeWrapper();
        banner = AdWrapper::Banner().get();
    }
    AdBanner* banner = nullptr;
};

TEST_F(AdBannerTest, VisibilityFollowsTheNoticesAndListenersSeeTheNewFlag)
{
    std::vector<bool> seen;
    banner->EventPresented.Subscribe([&] { seen.push_back(banner->IsVisible()); });
    banner->EventDismissed.Subscribe([&] { seen.push_back(banner->IsVisible()); });
    EXPECT_FALSE(banner->IsVisible());
    banner->PresentedHandler();
    EXPECT_TRUE(banner->IsVisible());
    banner->DismissedHandler();
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("[AdWrapper] Banner Presented."));
    EXPECT_TRUE(log.Contains("[AdWrapper] Banner Dismissed."));
}

TEST_F(AdBannerTest, WithoutAConnectionTheCallsChangeNothing)
{
    banner->Show().Request(true).Hide().Destroy();
    EXPECT_FALSE(banner->IsVisible());
    banner->PresentedHandler();
    // Hide leaves the flag true, because visibility changes with the dismissed notice and not with
    // the request.
    banner->Hide();
    EXPECT_TRUE(banner->IsVisible());
    banner->ClickedHandler();
    banner->LeftApplicationHandler();
    EXPECT_TRUE(Sent().empty()) << "banners send no analytics";
}

TEST_F(AdBannerTest, RetryWaitsDoubleAndNeverReset)
{
    // Each wait doubles and stops growing at 64, so the seventh equals the sixth. The tolerance is
    // one frame.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(Duration(*banner, banner->WaitReload()), expected[i], 1.0 / 60 + 1e-6);
    }
    // Presenting does not reset the attempt count, so the eighth wait is still 64 seconds.
    banner->PresentedHandler();
    EXPECT_NEAR(Duration(*banner, banner->WaitReload()), 64.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(banner->RetryAttempt(), 8);
}

TEST_F(AdBannerTest, TheSimulatedLoadTakesFiveSeconds)
{
    EXPECT_NEAR(Duration(*banner, banner->DebugLoadBanner()), 5.0, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(banner->IsVisible());
}
} // namespace
} // namespace Kiln
