/*
 * Checks what a drill bit does to the things it touches: it throws chips and shows sparks while in
 * material, leaves a hole when it enters engaged, and removes punch marks. The tests never call
 * the collision handlers. They move the drill's transform and run frames, so that the physics
 * reports the bit entering and leaving, and then count objects in the scene by name. One test
 * bypasses contact and switches emission directly, to isolate the chip timer.
 */
#include "tools/drill/DrillEffects.h"

#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/drill/DrillTool.h"
#include "tools/drill/KernHoleController.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
// A drill without an activity (it stays where it is put) whose bit carries the effects, above a
// block of material tagged "DestroyObject"; the shipped chip and hole templates.
class DrillEffectsTest : public Test::ToolsFixture
{
  protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        CopyShippedAssets({"Tools"});
        drill = &Make<DrillTool>("Drill");
        // Being kinematic, the body is not pulled down by gravity and moves only when a test sets
        // its position.
        drill->GetGameObject().AddComponent<Anvil::Rigidbody>().SetKinematic(true);
        drill->GetTransform().SetPosition({0, 1, 0});
        effects = &Make<DrillEffects>("Bit", &drill->GetTransform());
        auto& tip = effects->GetGameObject().AddComponent<Anvil::BoxCollider>();
        tip.SetSize({0.01f, 0.02f, 0.01f});
        // As a trigger the tip reports overlaps without pushing against the block, so it can sit
        // inside it.
        tip.SetTrigger(true);
        // Punch marks recognise the bit by this tag; without it the last test's mark would stay.
        effects->GetGameObject().SetTag(KernHoleController::DrillTag);
        effects->drillChip = Anvil::Prefab(Anvil::Resources::Load("Tools/Drill/Chip"), "Tools/Drill/Chip");
        effects->holePref = Anvil::Prefab(Anvil::Resources::Load("Tools/Drill/Hole"), "Tools/Drill/Hole");
        effects->drillEdge = &effects->GetTransform();
        effects->chipHolder = &effects->GetTransform();
        sparks = &Anvil::GameObject::Create("Sparks", effects->GetTransform()).GetTransform();
        effects->sparks = sparks;
        block = &Anvil::GameObject::Create("Block", scene);
        block->SetTag(DrillEffects::MaterialTag);
        block->GetTransform().SetPosition({0, 0.5f, 0});
        block->AddComponent<Anvil::BoxCollider>().SetSize({0.4f, 0.2f, 0.4f});
        RunFrames(2);
    }
    // Puts the bit into the block (or out of it) and lets the physics see it.
    void Into(bool aInside)
    {
        // The block is 0.2 high and centred at 0.5, so its top is at 0.6. At 0.55 the 0.02 high
        // tip spans 0.54 to 0.56, wholly inside; at 1 it is well clear.
        drill->GetTransform().SetPosition({0, aInside ? 0.55f : 1.f, 0});
        RunFrames(3);
    }
    // Counts exact name matches among living objects. The IsAlive check leaves out objects already
    // destroyed, and returning true keeps the walk going to the end.
    [[nodiscard]] static int Alive(const char* aName)
    {
        int n = 0;
        Anvil::SceneManager::ForEachObject(false,
                                           [&](Anvil::GameObject& aObject)
                                           {
                                               n += aObject.IsAlive() && aObject.GetName() == aName ? 1 : 0;
                                               return true;
                                           });
        return n;
    }

    DrillTool* drill = nullptr;
    DrillEffects* effects = nullptr;
    Anvil::Transform* sparks = nullptr;
    Anvil::GameObject* block = nullptr;
};

TEST_F(DrillEffectsTest, InTheMaterialChipsFlyAtIntervalsWithinTheLimitsAndVanishAfterThreeSeconds)
{
    effects->chipLimits = {0.1f, 0.3f};
    Into(true);
    EXPECT_TRUE(effects->Emit());
    EXPECT_TRUE(sparks->GetGameObject().ActiveSelf());
    std::vector<double> made;
    int last = Alive("Chip(Clone)");
    const double start = Anvil::Time::TimeSinceStart();
    // At 60 frames a second this is 2.5 s. With at most 0.3 s between chips, about 8 must appear.
    // It is also shorter than a chip's 3 s life, so no chip vanishes meanwhile and a rise in the
    // count means a new one.
    for (int frame = 0; frame < 150; ++frame)
    {
        RunFrames(1);
        const int now = Alive("Chip(Clone)");
        if (now > last) made.push_back(Anvil::Time::TimeSinceStart() - start);
        last = now;
    }
    ASSERT_GE(made.size(), 8u);
    const double frame = 1.0 / 60.0;
    for (std::size_t i = 1; i < made.size(); ++i)
    {
        // Chips are noticed only at frame ends, so a measured gap may be off by up to one frame
        // either way.
        EXPECT_GE(made[i] - made[i - 1], 0.1 - frame) << i;
        EXPECT_LE(made[i] - made[i - 1], 0.3 + frame) << i;
    }
    Into(false);
    EXPECT_FALSE(effects->Emit()) << "leaving the material ends the emission";
    EXPECT_FALSE(sparks->GetGameObject().ActiveSelf());
    RunFor(3.1);
    EXPECT_EQ(Alive("Chip(Clone)"), 0) << "every chip is gone 3 s after it flew";
}

TEST_F(DrillEffectsTest, TheFirstChipComesAfterAFifthOfASecondAndTheTimerKeepsItsCountWhileOff)
{
    effects->SetEmit(true);
    RunFor(0.12);
    effects->SetEmit(false);
    // This second without emission must neither advance nor reset the timer. If it advanced, a
    // chip would already be out here; if it reset, the 0.1 s that follows would fall short of 0.2
    // s.
    RunFor(1.0);
    EXPECT_EQ(Alive("Chip(Clone)"), 0);
    effects->SetEmit(true);
    RunFor(0.1); // 0.12 + 0.1 of emission: past the first threshold of 0.2 s
    EXPECT_EQ(Alive("Chip(Clone)"), 1);
}

TEST_F(DrillEffectsTest, AHoleIsLeftOnlyWhenTheEngagedBitEntersAndItStaysOnThePiece)
{
    struct Case
    {
        bool engaged;
        int holes;
    };
    // The disengaged case has to come first. Holes stay on the block, so in the other order the
    // hole from the engaged case would be counted again.
    for (const Case c : {Case{false, 0}, Case{true, 1}})
    {
        SCOPED_TRACE(c.engaged);
        drill->toolActive = c.engaged;
        Into(true);
        int holes = 0;
        // Looking only among the block's children also proves that the hole was attached to the
        // piece.
        for (const Anvil::Transform* child : block->GetTransform().Children())
            holes += child->GetGameObject().GetName() == "Hole(Clone)" ? 1 : 0;
        EXPECT_EQ(holes, c.holes);
        Into(false);
    }
    drill->GetTransform().SetPosition({0, 3, 0});
    RunFrames(2);
    EXPECT_EQ(block->GetTransform().GetChildCount(), 1) << "the hole does not follow the drill";
}

TEST_F(DrillEffectsTest, APunchMarkGoesWhenTheDrillBitEntersItNotWhenAnythingElseDoes)
{
    auto makeMark = [&](const Vector3& aAt)
    {
        auto& mark = Make<KernHoleController>("Mark");
        mark.GetTransform().SetPosition(aAt);
        auto& collider = mark.GetGameObject().AddComponent<Anvil::SphereCollider>();
        collider.SetRadius(0.02f);
        collider.SetTrigger(true);
        return &mark.GetGameObject();
    };
    // A Ref reads as null once its object is destroyed, so it can be tested after the mark is
    // gone, where a plain pointer would dangle.
    const Anvil::Ref<Anvil::GameObject> mark(makeMark({0, 0.6f, 0}));
    // Another body's collider, not the bit's.
    auto& other = Make<Anvil::Rigidbody>("Other");
    other.SetKinematic(true);
    other.GetGameObject().AddComponent<Anvil::BoxCollider>().SetSize({0.05f, 0.05f, 0.05f});
    // It starts two units away, so that it really enters the mark later instead of overlapping it
    // from the beginning.
    other.GetTransform().SetPosition({2, 0.6f, 0});
    RunFrames(2);
    other.GetTransform().SetPosition({0, 0.6f, 0});
    RunFrames(3);
    EXPECT_TRUE(mark.Get());
    // The other body is taken away first, so that only the drill can account for the mark's
    // removal.
    other.GetTransform().SetPosition({2, 0.6f, 0});
    drill->GetTransform().SetPosition({0, 0.6f, 0});
    RunFrames(3);
    EXPECT_FALSE(mark.Get()) << "gone once the drill bit is in it";
}
} // namespace
