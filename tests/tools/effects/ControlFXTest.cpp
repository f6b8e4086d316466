/*
 * Checks when a hole's particles are shown and what happens to pieces freed inside it. Showing
 * depends on a touch, on the camera not being moved and, for static particles, on the drill being
 * inside the trigger. The effect shows and hides by changing the particles' start size, so the
 * tests read that size separately from whether the system is playing. Contacts come from moving
 * tagged pieces in and out and running frames.
 */
#include "tests/tools/effects/EffectsFixture.h"

#include "gameplay/ui/UIManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
using namespace Anvil;

class ControlFXTest : public Test::EffectsFixture
{
  protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        GameObject& go = GameObject::Create("Hole", scene);
        // The trigger reaches 0.5 from its centre on each axis, so pieces placed at 0.2 or 0.3 are
        // inside and those at 5 are far outside.
        go.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        go.GetComponent<BoxCollider>()->SetTrigger(true);
        fx = &go.AddComponent<ControlFX>();
        GameObject& sparks = GameObject::Create("Sparks", go.GetTransform());
        system = &sparks.AddComponent<ParticleSystem>();
        // The system begins stopped, so that finding it playing later shows that the effect
        // started it.
        system->Stop(true);
        system->SetStartSize(0.3f);
        fx->particles = {Ref<ParticleSystem>(system)};
    }
    [[nodiscard]] float StartSize() const { return system->GetStartSize().x; }

    ControlFX* fx = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ControlFXTest, StaticParticlesShowOnlyWhileTouchingAndTheDrillIsIn)
{
    fx->isStatic = true;
    GameObject& drill = Piece("Drill", "Drill", {5, 0, 0});
    RunFrames(2);
    EXPECT_FALSE(fx->IsPlayingParticles());
    TouchDown();
    RunFrames(2);
    EXPECT_FALSE(fx->IsPlayingParticles()) << "a touch without the drill in the hole";
    // The finger is already down, so the drill's entry is the only condition that changes here.
    drill.GetTransform().SetPosition({0, 0, 0});
    RunFrames(2);
    EXPECT_TRUE(fx->isContact);
    EXPECT_TRUE(fx->IsPlayingParticles());
    EXPECT_FLOAT_EQ(StartSize(), ControlFX::ShowingStartSize);
    EXPECT_TRUE(system->IsPlaying());
    // Lifting the finger hides them without stopping the systems.
    TouchUp();
    RunFrames(1);
    EXPECT_FALSE(fx->IsPlayingParticles());
    EXPECT_FLOAT_EQ(StartSize(), 0.f);
    // Hidden means a start size of zero; the system itself goes on playing.
    EXPECT_TRUE(system->IsPlaying());
    // The drill leaving clears the contact.
    TouchDown();
    RunFrames(1);
    // The drill never left, so the contact outlasted the lifted finger and one frame of touch is
    // enough.
    EXPECT_TRUE(fx->IsPlayingParticles());
    drill.GetTransform().SetPosition({5, 0, 0});
    RunFrames(2);
    EXPECT_FALSE(fx->isContact);
    EXPECT_FALSE(fx->IsPlayingParticles());
}

TEST_F(ControlFXTest, MovingParticlesFollowTheTouchAloneAndAreNotStarted)
{
    // isStatic is left at its default and there is no drill, so the touch alone must decide.
    RunFrames(1);
    EXPECT_FALSE(fx->IsPlayingParticles());
    TouchDown();
    RunFrames(1);
    EXPECT_TRUE(fx->IsPlayingParticles());
    EXPECT_FLOAT_EQ(StartSize(), ControlFX::ShowingStartSize);
    EXPECT_FALSE(system->IsPlaying());
    TouchUp();
    RunFrames(1);
    EXPECT_FLOAT_EQ(StartSize(), 0.f);
}

TEST_F(ControlFXTest, TheCameraMovingBlocksTheEffect)
{
    auto& ui = Make<UIManager>("UIManager");
    TouchDown();
    RunFrames(1);
    EXPECT_TRUE(fx->IsPlayingParticles());
    // The finger stays down from here to the end, so the effect has to come back without a new
    // touch.
    ui.isBlockMove = true;
    RunFrames(1);
    EXPECT_FALSE(fx->IsPlayingParticles());
    ui.isBlockMove = false;
    RunFrames(1);
    EXPECT_TRUE(fx->IsPlayingParticles());
}

TEST_F(ControlFXTest, FreedPiecesFillTwoSlotsAndGoWhenTheDrillLeaves)
{
    GameObject& first = Piece("First", "DestroyObject", {0.2f, 0, 0});
    GameObject& second = Piece("Second", "DestroyObject", {-0.2f, 0, 0});
    RunFrames(2);
    // Slots are filled in the order the pieces enter.
    EXPECT_EQ(fx->DestroyObjects()[0].Get(), &first);
    EXPECT_EQ(fx->DestroyObjects()[1].Get(), &second);
    // A third replaces the second.
    GameObject& third = Piece("Third", "DestroyObject", {0, 0.2f, 0});
    RunFrames(2);
    // With both slots taken, a newcomer goes into the second and the first is left alone.
    EXPECT_EQ(fx->DestroyObjects()[0].Get(), &first);
    EXPECT_EQ(fx->DestroyObjects()[1].Get(), &third);
    // An untagged collider is neither.
    Piece("Dust", "Untagged", {0, -0.2f, 0});
    RunFrames(2);
    EXPECT_EQ(fx->DestroyObjects()[1].Get(), &third);

    GameObject& drill = Piece("Drill", "Drill", {0, 0, 0.3f});
    // The drill has to be inside before it can leave, and its leaving is what clears the pieces.
    RunFrames(2);
    // The Refs are taken while the pieces still exist; afterwards the plain references to
    // destroyed pieces must not be used.
    const Ref<GameObject> firstRef(&first), secondRef(&second), thirdRef(&third);
    drill.GetTransform().SetPosition({5, 0, 0});
    RunFrames(2);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(thirdRef);
    // The second piece lost its slot to the third, and only pieces still held in a slot are
    // destroyed.
    EXPECT_TRUE(secondRef) << "the replaced piece stays";
}
} // namespace
} // namespace Kiln
