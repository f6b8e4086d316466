/*
 * Checks the popup's view without its controller: the two texts, the rise and fade of the
 * container, and the completion event. The fixture builds the widgets by hand, links them to the
 * view and counts completions. A test sets the texts, calls Show and samples position and alpha as
 * time runs.
 */
#include "ui/popups/PopupNotifyView.h"

#include "platform/scene/Transform.h"
#include "tests/ui/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;

namespace
{
class PopupNotifyViewTest : public Kiln::Test::ScreenFixture
{
  protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        UIWidget& own = AddWidget<UIWidget>("PopupNotifyView", {0, 0}, {828, 1792});
        view = &own.GetGameObject().AddComponent<PopupNotifyView>();
        UIWidget& box = AddWidget<UIWidget>("Container", {0, 0}, {600, 200}, &own.GetTransform());
        view->container = Ref<UIWidget>(&box);
        view->description =
            Ref<UILabel>(&AddWidget<UILabel>("Description", {0, 0}, {600, 100}, &box.GetTransform()));
        view->multiplier =
            Ref<UILabel>(&AddWidget<UILabel>("Multiplier", {0, -80}, {200, 80}, &box.GetTransform()));
        // Counting, instead of noting a flag, also catches an event raised twice.
        view->EventComplete.Subscribe([this] { ++completes; });
    }
    Vector3 Position() const { return view->container->GetTransform().GetLocalPosition(); }

    PopupNotifyView* view = nullptr;
    int completes = 0;
};

TEST_F(PopupNotifyViewTest, TheMultiplierShowsAfterAnXUnlessItIsZero)
{
    struct Case
    {
        int multiplier;
        const char* shown;
    };
    // Zero leaves the label empty, while a negative number keeps its sign after the X.
    for (const Case& c : {Case{0, ""}, Case{3, "X3"}, Case{-2, "X-2"}, Case{12, "X12"}})
    {
        view->SetDescription("Perfect!", c.multiplier);
        EXPECT_EQ(view->description->GetText(), "Perfect!");
        EXPECT_EQ(view->multiplier->GetText(), c.shown);
    }
}

TEST_F(PopupNotifyViewTest, APopupRisesFloatsAwayAndCompletesAfterOneAndThreeQuarterSeconds)
{
    view->SetDescription("Oops!", 0).Show();
    EXPECT_EQ(Position(), Vector3(0, -100, 0));
    EXPECT_FLOAT_EQ(view->container->Alpha(), 0.f);
    RunFor(0.75);
    EXPECT_FLOAT_EQ(view->container->Alpha(), 1.f);
    // Fully opaque by now, but still on its way up from -100.
    EXPECT_GT(Position().y, -100.f);
    EXPECT_LT(Position().y, 0.f);
    // At 1.55 seconds the popup is still running; the next wait takes it to 1.8, past its end.
    RunFor(0.8);
    EXPECT_TRUE(view->IsAnimating());
    EXPECT_EQ(completes, 0);
    RunFor(0.25);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(completes, 1);
    // It ends 25 units above the resting centre, already transparent.
    EXPECT_NEAR(Position().y, 25.f, 1e-3f);
    EXPECT_FLOAT_EQ(view->container->Alpha(), 0.f);
}

TEST_F(PopupNotifyViewTest, ASecondShowIsIgnoredButNewTextsReplaceTheRunningOnes)
{
    view->SetDescription("Good", 2).Show();
    RunFor(0.5);
    view->SetDescription("Great", 3).Show();
    EXPECT_EQ(view->description->GetText(), "Great");
    EXPECT_GT(Position().y, -100.f); // not restarted
    // 1.8 seconds since the first Show. Had the second one restarted the popup, it would still be
    // running and nothing would have completed.
    RunFor(1.3);
    EXPECT_EQ(completes, 1);
    view->Show(); // over: a new one runs
    EXPECT_TRUE(view->IsAnimating());
}
} // namespace
