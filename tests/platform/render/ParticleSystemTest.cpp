/*
 * Checks how ParticleSystem emits, ages, moves and draws its particles. The fixture adds a system
 * to a scene object, stops it and gives it fixed start values; a test then sets what it needs,
 * starts it with Play or Emit and steps time by frames or seconds. Counts and positions follow
 * from rate, lifetime and speed, and the drawing tests read the mesh that CollectDrawItems puts
 * into a DrawList.
 */
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"

#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
class Particles : public Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        RenderSystem::Install();
        GameObject& go = GameObject::Create("Sparks");
        system = &go.AddComponent<ParticleSystem>();
        // Passing true also removes live particles, while a plain Stop() lets them finish, so
        // tests begin with an empty system.
        system->Stop(true);
        // Both ends of the range are equal, which takes chance out of the value.
        system->SetStartLifetime({0.5f, 0.5f});
        system->SetStartSpeed({1.f, 1.f});
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp, while the scene still exists.
        RenderSystem::Uninstall();
        SceneFixture::TearDown();
    }
    ParticleSystem* system = nullptr;
};

TEST_F(Particles, RateOverTimeEmitsPerSecondAndLifetimeBoundsTheCount)
{
    system->SetRateOverTime(30.f);
    system->Play();
    // 30 per second * 0.1 s = 3 particles.
    RunFrames(6); // 0.1 s
    EXPECT_EQ(system->ParticleCount(), 3);
    // Four lifetimes, long enough for deaths to balance births at 30 * 0.5 = 15; the tolerance
    // allows for one born or dying on a frame's edge.
    RunFor(2.0);
    // Steady state: rate x lifetime.
    EXPECT_NEAR(system->ParticleCount(), 15, 1);
    for (const Particle& p : system->Particles())
        EXPECT_LT(p.age, p.lifetime);
    system->Stop();
    // 0.45 s is just short of the 0.5 s lifetime, so the youngest are still alive; the next 0.1 s
    // takes them past it.
    RunFor(0.45);
    EXPECT_GT(system->ParticleCount(), 0); // live ones finish their lives
    RunFor(0.1);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsEmittingOrAlive());
}

TEST_F(Particles, BurstsFireOncePerCycle)
{
    system->SetRateOverTime(0.f);
    system->SetDuration(1.f);
    // Longer than either run below, so no particle dies and the count is the total emitted.
    system->SetStartLifetime({5.f, 5.f});
    system->SetBursts({{0.f, 10}, {0.5f, 5}});
    system->Play();
    RunFrames(1);
    EXPECT_EQ(system->ParticleCount(), 10);
    RunFor(0.5);
    EXPECT_EQ(system->ParticleCount(), 15);
    RunFor(0.5);
    EXPECT_EQ(system->ParticleCount(), 25); // looping: the next cycle bursts again

    system->Stop(true);
    system->SetLooping(false);
    system->Play();
    RunFor(3.0);
    // One cycle gives 10 + 5 and no more. The system has stopped playing although these particles
    // are still alive.
    EXPECT_EQ(system->ParticleCount(), 15);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(Particles, GravityAndVelocityMoveParticles)
{
    system->SetRateOverTime(0.f);
    system->SetShape(ParticleShape::Cone, 0.f, 0.f); // straight along forward
    system->SetStartSpeed({2.f, 2.f});
    system->SetGravityModifier(1.f);
    system->SetStartLifetime({2.f, 2.f});
    // Emit works without Play and ignores the rate of 0.
    system->Emit(1);
    ASSERT_EQ(system->ParticleCount(), 1);
    RunFor(0.5);
    const Particle& p = system->Particles()[0];
    // 2 units per second * 0.5 s = 1 along z, and 0.5 * 9.81 * 0.25 = 1.23 downwards. The wider
    // tolerance for y leaves room for adding up gravity frame by frame.
    EXPECT_NEAR(p.position.z, 1.f, 0.02f);
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 0.05f);
}

TEST_F(Particles, StartSizeChangesOnlyNewParticlesAndZeroHidesThem)
{
    system->SetRateOverTime(0.f);
    system->SetStartSize(0.01f);
    system->Emit(3);
    // Size is taken at birth: the first three keep 0.01, the last two get 0.
    system->SetStartSize(0.f);
    system->Emit(2);
    ASSERT_EQ(system->ParticleCount(), 5);
    EXPECT_FLOAT_EQ(system->Particles()[0].size, 0.01f);
    EXPECT_FLOAT_EQ(system->Particles()[4].size, 0.f);
    DrawList list;
    system->CollectDrawItems(list, {1, 0, 0}, {0, 1, 0});
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Items()[0].mesh->TriangleCount(), 6u); // two quads each for the three visible
}

TEST_F(Particles, ColourOverLifetimeAndMeshParticles)
{
    system->SetRateOverTime(0.f);
    system->SetStartLifetime({1.f, 1.f});
    system->SetColorOverLifetime(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    system->SetRenderMode(ParticleRenderMode::Mesh); // chips: a box each
    system->Emit(4);
    // Half of the one-second lifetime, so alpha has faded from 1 to about 0.5.
    RunFor(0.5);
    DrawList list;
    system->CollectDrawItems(list, {1, 0, 0}, {0, 1, 0});
    ASSERT_EQ(list.Size(), 1u);
    const Mesh& mesh = *list.Items()[0].mesh;
    // A box has 6 faces of 2 triangles, so four chips make 48, all in one mesh.
    EXPECT_EQ(mesh.TriangleCount(), 4u * 12u);
    EXPECT_NEAR(mesh.GetColors()[0].a, 0.5f, 0.03f);
}

TEST_F(Particles, SeededRunsRepeat)
{
    auto run = [&]
    {
        Random::Seed(77);
        // Clearing matters here: after 0.3 s the first run's particles are still within their 0.5
        // s lifetime and would show up in the second result.
        system->Stop(true);
        system->SetStartSpeed({1.f, 5.f});
        system->SetRateOverTime(50.f);
        system->Play();
        RunFor(0.3);
        std::vector<float> xs;
        for (const Particle& p : system->Particles())
            xs.push_back(p.position.x);
        return xs;
    };
    // Exact float equality is intended: the same seed must give the same sequence, and speeds from
    // 1 to 5 let a differing draw show up in x.
    EXPECT_EQ(run(), run());
}
} // namespace
} // namespace Anvil
