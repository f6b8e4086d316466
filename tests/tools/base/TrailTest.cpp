/*
 * Draws with a moving TrailRenderer and checks how TrailController bakes the trail into a mesh
 * object and how TrailSaver stores and clears such lines. The pencil and the trail holder are both
 * children of the work piece, so a baked line follows the piece. Baking empties the trail and
 * stops emission, so a test that draws several lines must switch emission on again before each
 * one. Delayed switching of emission and a pencil without a store are covered as well.
 */
#include "tools/base/TrailController.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/base/TrailSaver.h"

#include <gtest/gtest.h>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
// A work piece with a trail store, and a pencil below it that draws.
class TrailTest : public Test::ToolsFixture
{
  protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        MakeMainCamera({0, 5, -5});
        saver = &Make<TrailSaver>("WorkObject");
        saver->trailsHolder = &Anvil::GameObject::Create("Trails", saver->GetTransform()).GetTransform();
        Anvil::GameObject& pencil = Anvil::GameObject::Create("Pencil", saver->GetTransform());
        renderer = &pencil.AddComponent<Anvil::TrailRenderer>();
        // Matches the 0.05 step most tests draw with, so a single frame of movement is enough for
        // a new point.
        renderer->SetMinVertexDistance(0.05f);
        // A lifetime of 100 seconds outlasts every test here, so points go away by being cleared
        // and not by ageing.
        renderer->SetTime(100.f);
        controller = &pencil.AddComponent<TrailController>();
        controller->trail = renderer;
    }
    // Moves the pencil before each frame, so the trail sees a new position every time. Twenty
    // steps of 0.05 draw a line one unit long.
    void Draw(const Vector3& aStep, int aFrames)
    {
        for (int i = 0; i < aFrames; ++i)
        {
            Anvil::Transform& t = renderer->GetTransform();
            t.SetPosition(t.GetPosition() + aStep);
            RunFrames(1);
        }
    }
    [[nodiscard]] int Lines() const { return saver->trailsHolder->GetChildCount(); }

    TrailSaver* saver = nullptr;
    Anvil::TrailRenderer* renderer = nullptr;
    TrailController* controller = nullptr;
};

TEST_F(TrailTest, ABakedLineStaysOnThePieceAndTheTrailStartsAfreshWithoutEmitting)
{
    Draw({0.05f, 0, 0}, 20);
    Anvil::GameObject* line = controller->SolidifyTrail();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetName(), "Trail");
    EXPECT_EQ(line->GetTransform().GetParent(), saver->trailsHolder.Get());
    auto* mesh = line->GetComponent<Anvil::MeshRenderer>();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetMaterial()->GetRenderQueue(), TrailController::BakedRenderQueue);
    EXPECT_FALSE(renderer->IsEmitting());
    EXPECT_EQ(renderer->PositionCount(), 0);
    Draw({0.05f, 0, 0}, 10);
    EXPECT_EQ(renderer->PositionCount(), 0) << "the fresh trail does not emit";
    // The line turns with the piece.
    const Vector3 before = line->GetTransform().GetPosition();
    saver->GetTransform().SetPosition({0, 1, 0});
    EXPECT_NEAR(line->GetTransform().GetPosition().y - before.y, 1.f, 1e-5f);
}

TEST_F(TrailTest, NothingDrawnBakesNothing)
{
    // Emission is stopped before clearing, so no new point can be added. The bake must then return
    // null and leave no empty object in the holder.
    renderer->SetEmitting(false);
    renderer->Clear();
    EXPECT_EQ(controller->SolidifyTrail(), nullptr);
    EXPECT_EQ(Lines(), 0);
}

TEST_F(TrailTest, EmissionClearsAtOnceAndSwitchesNoSoonerThanTheNextFrame)
{
    Draw({0.05f, 0, 0}, 5);
    // At 60 frames a second 0.5 s is 30 frames, so the old state must hold for 29; 0.25 s is 15
    // frames, so it holds for 14. Each toggle is the opposite of the state the previous case left,
    // which makes every switch visible.
    const struct
    {
        bool toggle;
        float wait;
        int framesBefore; // frames during which the old state holds
    } cases[] = {{false, 0.f, 0}, {true, 0.f, 0}, {false, 0.5f, 29}, {true, 0.25f, 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.wait);
        const bool old = renderer->IsEmitting();
        controller->Emission(c.toggle, c.wait);
        EXPECT_TRUE(renderer->Points().empty()) << "cleared at once";
        EXPECT_EQ(renderer->IsEmitting(), old);
        RunFrames(c.framesBefore);
        EXPECT_EQ(renderer->IsEmitting(), old);
        // Two frames carry the count past the switch, for example from 29 to 31 for the 0.5 s
        // wait.
        RunFrames(2);
        EXPECT_EQ(renderer->IsEmitting(), c.toggle);
    }
}

TEST_F(TrailTest, TheStoreClearsItsLinesOnlyWhenSetToOrTold)
{
    for (int i = 0; i < 3; ++i)
    {
        renderer->SetEmitting(true);
        Draw({0.05f, 0, 0}, 5);
        controller->SolidifyTrail();
    }
    ASSERT_EQ(Lines(), 3);
    const struct
    {
        bool removeTrail, override;
        int left;
    } cases[] = {{false, false, 3}, {true, false, 0}, {false, true, 0}};
    // The first case removes nothing, the second clears through the saver's own flag and the third
    // through the argument alone.
    for (const auto& c : cases)
    {
        saver->removeTrail = c.removeTrail;
        saver->ClearTrails(c.override);
        RunFrames(1);
        EXPECT_EQ(Lines(), c.left);
        // An emptied store gets two new lines, so that the next case has something to remove.
        if (c.left == 0)
            for (int i = 0; i < 2; ++i)
            {
                renderer->SetEmitting(true);
                Draw({0.05f, 0, 0}, 5);
                controller->SolidifyTrail();
            }
    }
}

TEST_F(TrailTest, WithoutAStoreTheLineStaysInTheSceneAndSaysSo)
{
    Anvil::GameObject& loose = Anvil::GameObject::Create("LoosePencil", scene);
    auto& trail = loose.AddComponent<Anvil::TrailRenderer>();
    trail.SetMinVertexDistance(0.05f);
    auto& c = loose.AddComponent<TrailController>();
    c.trail = &trail;
    for (int i = 0; i < 5; ++i)
    {
        loose.GetTransform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        RunFrames(1);
    }
    // Starts after the drawing, so only messages from the bake are counted.
    Anvil::Test::LogCapture log;
    Anvil::GameObject* line = c.SolidifyTrail();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "no work object with a TrailSaver"), 1);
}
} // namespace
