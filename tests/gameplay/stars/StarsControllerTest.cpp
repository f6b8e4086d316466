/*
 * Opens the stars screen over a saved result and follows it until play goes on. Show pauses the
 * game, fills the level label, puts the ordered product's preview in its holder and reveals the
 * saved stars after a delay. The claim button then ends the pause once, and the screen hides
 * itself later. The set-up writes the record before making the stage, so the tests start from a
 * known level, order and grade.
 */
#include "gameplay/stars/StarsController.h"

#include "gameplay/scoring/StarSequencer.h"
#include "gameplay/stars/StarsView.h"
#include "gameplay/stars/UIModelView.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UILabel.h"
#include "shell/save/SaveBox.h"
#include "tests/gameplay/OrdersFixture.h"
#include "ui/buttons/UIButtonTrigger.h"

#include <gtest/gtest.h>

using namespace Kiln;
using States = GameManager::GameStates;

namespace
{
class StarsControllerTest : public Test::OrdersFixture
{
  protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        WriteOrders({{1}, {1}, {1}});
        SaveBox record;
        // The shown level number and the order index differ on purpose: the label must use the 7,
        // the preview the order at index 1.
        record.displayLevelIndex = 7;
        record.orderIndex = 1;
        record.stars = 2;
        SaveBoxLoader::Write(record);
        MakeStage();
        view = stars->View();
        ASSERT_TRUE(view);
    }
    StarsView* view = nullptr;
};

TEST_F(StarsControllerTest, TheStarsComeHalfASecondApartASecondAfterTheScreenOpens)
{
    stars->Show();
    EXPECT_EQ(game->GameState(), States::Paused);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(view->lblLevel->GetText(), "level 7");
    StarSequencer* sequencer = view->starSequencer.Get();
    ASSERT_TRUE(sequencer);
    std::vector<int> shown;
    // The runs add up to 0.95, 1.05, 1.55 and 2.05 s, on either side of the first star at 1 s and
    // past the second at 1.5 s. The last reading stays at 2, because no more stars were saved.
    for (double t : {0.95, 0.1, 0.5, 0.5})
    {
        RunFor(t);
        shown.push_back(sequencer->ShownCount());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 2}));
    // The ordered product of the saved order, at its preview scale, drawn by the UI's model pass.
    ASSERT_EQ(view->modelHolder->GetChildCount(), 1);
    Anvil::Transform* preview = view->modelHolder->GetChild(0);
    EXPECT_EQ(preview->GetGameObject().GetName(), "PGood(Clone)");
    EXPECT_EQ(preview->GetLocalScale(), Anvil::Vector3(0.5f));
    EXPECT_EQ(preview->GetGameObject().GetLayer(), 5);
    // The preview is drawn by the model view instead, so an enabled renderer would make it appear
    // a second time in the scene.
    for (auto* renderer : preview->GetGameObject().GetComponentsInChildren<Anvil::Renderer>(true))
        EXPECT_FALSE(renderer->IsEnabled()) << "out of the 3D cameras' lists";
    UIModelView* models = view->modelHolder->GetGameObject().GetComponentInParent<UIModelView>();
    ASSERT_TRUE(models);
    // The item count belongs to a drawn frame, so one has to run before it is read.
    RunFrames(1);
    EXPECT_GT(models->LastItemCount(), 0u);
}

TEST_F(StarsControllerTest, ClaimingContinuesOnceASecondLaterWhateverTheTaps)
{
    stars->Show();
    stars->Show(); // repeated without a claim: nothing subscribed twice
    RunFor(1.2);
    int gamePlays = 0;
    // Subscribed after the screen has opened, so just the changes caused by claiming are counted.
    GameManager::OnGameStateChange().Subscribe(
        [&](States aState)
        {
            if (aState == States::GamePlay) ++gamePlays;
        });
    view->btnClaim->OnClick();
    view->btnClaim->OnClick();
    EXPECT_FALSE(stars->HasClaimListener());
    // The state is still Paused 0.9 s after the claim and GamePlay after 1.1 s. The second tap
    // must neither shorten the wait nor start play again, which the count of 1 confirms.
    RunFor(0.9);
    EXPECT_EQ(game->GameState(), States::Paused) << "a second more";
    RunFor(0.2);
    EXPECT_EQ(game->GameState(), States::GamePlay);
    EXPECT_EQ(gamePlays, 1);
    EXPECT_TRUE(stick->IsEnabled());
    RunFor(1.0);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf()) << "hidden once the title bar has left";
}
} // namespace
