/*
 * Runs the notify popup through its controller in a booted game: texts first, then Show, after
 * which the view is switched off by its own ending.
 */
#include "ui/popups/PopupNotifyController.h"
#include "ui/popups/PopupNotifyView.h"

#include "platform/ui/UILabel.h"
#include "tests/ui/GameFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
using PopupNotifyControllerTest = Kiln::Test::GameFixture;

TEST_F(PopupNotifyControllerTest, APopupShowsItsTextsAndPutsItselfAwayWhenItHasFloatedOff)
{
    Boot();
    PopupNotifyController& popup = Screen<PopupNotifyController>();
    ASSERT_FALSE(popup.View()->GetGameObject().ActiveSelf());
    popup.SetDescription("Perfect!", 3).Show();
    EXPECT_TRUE(popup.View()->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup.View()->multiplier->GetText(), "X3");
    // Hide must not cut the popup short: it is still active after 1.7 seconds and gone by 1.8.
    popup.Hide(); // the popup ends by itself
    RunFor(1.7);
    EXPECT_TRUE(popup.View()->GetGameObject().ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(popup.View()->GetGameObject().ActiveSelf());
}
} // namespace
