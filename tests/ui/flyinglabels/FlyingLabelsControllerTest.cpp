/*
 * Checks how value and text labels are taken from a fixed pool in a booted game. A spawn close to
 * a visible label of the same kind reuses that label and adds to or replaces its value; otherwise
 * a free label of that kind is needed, and without one a warning is logged. A label becomes free
 * when its life ends but stays visible while it fades, and in that time a nearby spawn can bring
 * it back. The last test reaches the same path through gem pickups.
 */
#include "ui/flyinglabels/FlyingLabelsController.h"

#include "platform/physics/SphereCollider.h"
#include "platform/ui/UILabel.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/GameFixture.h"
#include "ui/flyinglabels/FlyingLabel.h"
#include "ui/gems/GemTrigger.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;
using Mode = FlyingLabelsController::ValueMode;

namespace
{
class FlyingLabelsControllerTest : public Kiln::Test::GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Boot();
        labels = &Screen<FlyingLabelsController>();
    }
    std::vector<FlyingLabel*> Visible(const std::string& aKind) const
    {
        std::vector<FlyingLabel*> out;
        // Pool entries may be empty references, hence the first check. Labels that are fading
        // count as visible here, even though they are already free.
        for (const Ref<FlyingLabel>& l : labels->Pool())
            if (l && l->IsVisible() && l->kind == aKind) out.push_back(l.Get());
        return out;
    }

    FlyingLabelsController* labels = nullptr;
};

TEST_F(FlyingLabelsControllerTest, NearbySpawnsOfAKindShareALabel)
{
    struct Case
    {
        const char* what;
        Vector3 second;
        LabelKind secondKind;
        Mode mode;
        int coinLabels;
        int value; // of the label at the second point
    };
    // The cases bracket the sharing distance: 0.5 apart on x and about 0.42 on the diagonal share
    // a label, 0.75 does not. Depth is left out, so a z of 9 still shares. Adding gives 1 + 1 = 2,
    // while replacing leaves 1.
    for (const Case& c : {Case{"added", {0.5f, 0, 0}, LabelKind::Coin, Mode::Add, 1, 2},
                          Case{"replaced", {0.3f, 0.3f, 0}, LabelKind::Coin, Mode::Replace, 1, 1},
                          Case{"z is ignored", {0, 0, 9}, LabelKind::Coin, Mode::Add, 1, 2},
                          Case{"far", {0.75f, 0, 0}, LabelKind::Coin, Mode::Add, 2, 1},
                          Case{"other kind", {0.1f, 0, 0}, LabelKind::Default, Mode::Add, 1, 1}})
    {
        SCOPED_TRACE(c.what);
        labels->SpawnLabel(1, {0, 0, 0}, LabelKind::Coin, Mode::Add);
        // Shorter than the 0.8 s life, so the first label is still live when the second spawn
        // comes.
        RunFor(0.5);
        labels->SpawnLabel(1, c.second, c.secondKind, c.mode);
        EXPECT_EQ(static_cast<int>(Visible("Coin").size()), c.coinLabels);
        FlyingLabel* at = nullptr;
        // A shared label takes over the position of the latest spawn, so it is found at the second
        // point, not at the origin.
        for (const Ref<FlyingLabel>& l : labels->Pool())
            if (l && l->IsVisible() && l->WorldPosition() == c.second) at = l.Get();
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->Value(), c.value);
        // The "+" prefix is expected of coin labels, so the caption is not checked for the other
        // kind.
        if (c.secondKind == LabelKind::Coin)
        {
            EXPECT_EQ(at->Caption(), "+" + std::to_string(c.value));
        }
        // Every case starts at the origin, so a label left over from one case would absorb the
        // first spawn of the next.
        RunFor(3.0); // all faded and gone
        EXPECT_EQ(labels->LabelsInEngine(), 0);
    }
}

TEST_F(FlyingLabelsControllerTest, ASpawnDuringTheFadeRevivesTheLabel)
{
    labels->SpawnLabel(1, {0, 0, 0}, LabelKind::Coin, Mode::Add);
    FlyingLabel* label = Visible("Coin").at(0);
    RunFor(1.2); // life over (0.8 s): fading
    EXPECT_TRUE(label->IsFree());
    EXPECT_TRUE(label->IsVisible());
    const float y = label->GetTransform().GetLocalPosition().y;
    EXPECT_GT(y, 0.f); // it kept drifting
    labels->SpawnLabel(1, {0.2f, 0, 0}, LabelKind::Coin, Mode::Add);
    EXPECT_EQ(Visible("Coin").size(), 1u);
    EXPECT_FALSE(label->IsFree());
    EXPECT_FLOAT_EQ(label->LifeTime(), label->initialLifeTime);
    // The value survives the end of the label's life: the old 1 plus the new 1 gives 2.
    EXPECT_EQ(label->Value(), 2);
    // Long enough to fade in again, but within the renewed 0.8 s life, so full alpha is expected.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(label->GetGameObject().GetComponent<UILabel>()->Alpha(), 1.f); // popped in again
    EXPECT_TRUE(label->IsVisible());
    EXPECT_EQ(labels->LabelsInEngine(), 1);
}

TEST_F(FlyingLabelsControllerTest, AnExhaustedKindWarnsAndShowsNothing)
{
    // The labels are 2 units apart, too far to share, so ten spawns use up all the coin labels.
    for (int i = 0; i < 10; ++i)
        labels->SpawnLabel(1, {2.f * static_cast<float>(i), 0, 0}, LabelKind::Coin, Mode::Add);
    Anvil::Test::LogCapture log;
    // The nearest coin label is at x 18, so this spawn cannot share one and needs a free label.
    // The next one asks for a kind the pool does not hold and ends in the same warning.
    labels->SpawnLabel(1, {100, 0, 0}, LabelKind::Coin, Mode::Add);
    labels->SpawnLabel("Nice!", {0, 50, 0}, "Sparkle");
    EXPECT_EQ(log.Count(Severity::Warning, "Can't spawn label `Coin`"), 1);
    EXPECT_EQ(log.Count(Severity::Warning, "Can't spawn label `Sparkle`"), 1);
    EXPECT_EQ(Visible("Coin").size(), 10u);
    EXPECT_EQ(labels->Pool().size(), 16u); // the pool does not grow
}

TEST_F(FlyingLabelsControllerTest, TextLabelsAndEnumKindsUseTheKindsName)
{
    // The enum value must select pool labels whose kind is the text "Default", the name the check
    // below looks for.
    labels->SpawnLabel(std::string("Great!"), {0, 0, 0}, LabelKind::Default);
    ASSERT_EQ(Visible("Default").size(), 1u);
    EXPECT_EQ(Visible("Default")[0]->Caption(), "Great!");
}

TEST_F(FlyingLabelsControllerTest, TwoGemPickupsSideBySideShowOneCoinLabelOfTwo)
{
    for (float x : {0.f, 0.6f})
    {
        GameObject& gem = GameObject::Create("Gem", Manager()->GetGameObject().GetScene());
        auto& trigger = gem.AddComponent<GemTrigger>();
        GameObject& picker = GameObject::Create("Picker", Manager()->GetGameObject().GetScene());
        picker.GetTransform().SetPosition({x, 0, 0});
        auto& collider = picker.AddComponent<SphereCollider>();
        // The trigger is called directly, so no physics step is involved. Each pickup deactivates
        // its gem at once, which is why every round creates a new one.
        trigger.OnTriggerEnter(collider);
        EXPECT_FALSE(gem.ActiveSelf());
    }
    ASSERT_EQ(Visible("Coin").size(), 1u);
    // Both pickups happen without a frame in between, and the second adds its 1 to the label of
    // the first.
    EXPECT_EQ(Visible("Coin")[0]->Value(), 2);
}
} // namespace
