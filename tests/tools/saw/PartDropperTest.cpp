/*
 * Checks how offcuts are freed from a work object: a holder counts finished steps and drops its
 * next part when the count is due, and a dropped part moves under the work object, falls and ends
 * either resting or lost. The tests build their own small scene from a floor, a work object and a
 * holder, then call the drop directly or raise the activity's event by hand. Physics needs time to
 * act, so a test drops a part first, runs the scene for a set time and only then reads the state
 * it ended in.
 */
#include "tools/saw/CompositePartDropper.h"
#include "tools/saw/CutPartDropper.h"

#include "gameplay/workobjects/ActivityController.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/ToolsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kiln;
using Anvil::Vector3;
using State = CutPartDropper::State;

namespace
{
// A work object on a floor, holding parts that a cut would free: each a kinematic body with a
// trigger collider, under a holder.
class PartDropperTest : public Test::ToolsFixture
{
  protected:
    // The floor box is 0.2 thick and centred at -0.1, so its top is at y 0 and its edges are at 5
    // units from the middle. The work object stands 1 unit above it, which gives a part time in
    // the air before it lands.
    void SetUp() override
    {
        ToolsFixture::SetUp();
        Anvil::GameObject& floor = Anvil::GameObject::Create("Floor", scene);
        floor.GetTransform().SetPosition({0, -0.1f, 0});
        floor.AddComponent<Anvil::BoxCollider>().SetSize({10, 0.2f, 10});
        workObject = &Make<WorkObjectController>("WorkObject").GetTransform();
        workObject->SetPosition({0, 1, 0});
        holder = &Make<CompositePartDropper>("Offcuts", workObject);
    }
    // Parts start as kinematic triggers, so they neither fall nor push anything until they are
    // dropped. Any change in those two flags therefore comes from the drop.
    CutPartDropper& Part(const std::string& aName, Anvil::Transform& aParent, const Vector3& aLocal)
    {
        auto& part = Make<CutPartDropper>(aName, &aParent);
        part.GetTransform().SetLocalPosition(aLocal);
        auto& collider = part.GetGameObject().AddComponent<Anvil::BoxCollider>();
        collider.SetSize({0.1f, 0.04f, 0.2f});
        collider.SetTrigger(true);
        part.GetGameObject().AddComponent<Anvil::Rigidbody>().SetKinematic(true);
        return part;
    }
    // Works only for parts made by Part(), which adds the body looked up here; the result is used
    // without a null check. The same holds for the collider below.
    [[nodiscard]] static bool Kinematic(const CutPartDropper& aPart)
    {
        return aPart.GetGameObject().GetComponent<Anvil::Rigidbody>()->IsKinematic();
    }
    [[nodiscard]] static bool Trigger(const CutPartDropper& aPart)
    {
        return aPart.GetGameObject().GetComponent<Anvil::BoxCollider>()->IsTrigger();
    }

    Anvil::Transform* workObject = nullptr;
    CompositePartDropper* holder = nullptr;
};

TEST_F(PartDropperTest, EverySkipStepsCallsDropTheHoldersNextPart)
{
    struct Case
    {
        int skipSteps;
        int startCount;
        std::vector<int> dropsAfterCall; // parts dropped so far after each call
    };
    // With 2 and a start of 1, the first call brings the count to 2 and drops a part, the second
    // brings it to 3 and drops none, and the third drops the next. In the first row the fourth
    // call finds no part left and changes nothing.
    const std::vector<Case> cases = {
        {1, 0, {1, 2, 3, 3}},
        {2, 0, {0, 1, 1, 2, 2, 3}},
        {2, 1, {1, 1, 2, 2, 3}}, // the designer's start value counts
        {3, 0, {0, 0, 1, 1, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skipSteps);
        // Each case gets its own holder and list of parts, because dropped parts from earlier
        // cases stay in the scene under the same work object.
        auto& box = Make<CompositePartDropper>("Holder", workObject);
        box.skipSteps = c.skipSteps;
        box.stepCount = c.startCount;
        std::vector<CutPartDropper*> parts;
        for (int i = 0; i < 3; ++i)
            parts.push_back(&Part("P" + std::to_string(i), box.GetTransform(), {0.2f * i, 0, 0}));
        std::vector<int> dropped;
        for (std::size_t call = 0; call < c.dropsAfterCall.size(); ++call)
        {
            // The step number passed in does not decide the drop. Number 0 drops a part in the
            // third row and none in the second; only the holder's own count differs.
            box.DropStepPart(static_cast<int>(call));
            int n = 0;
            for (const CutPartDropper* p : parts)
                n += p->IsDropped() ? 1 : 0;
            dropped.push_back(n);
        }
        EXPECT_EQ(dropped, c.dropsAfterCall);
        // They go in child order: the first part first.
        EXPECT_TRUE(parts[0]->IsDropped() || c.dropsAfterCall.back() == 0);
    }
}

TEST_F(PartDropperTest, ADroppedPartLeavesThePieceStaysATriggerATenthThenFallsAndComesToRest)
{
    CutPartDropper& part = Part("Slice", holder->GetTransform(), {0.3f, 0, 0});
    RunFrames(2);
    // Taken before the drop, so that the change of parent can be shown to keep the world position.
    const Vector3 at = part.GetTransform().GetPosition();
    part.DropPart();
    EXPECT_EQ(part.GetTransform().GetParent(), workObject) << "under the work object, off the piece";
    EXPECT_NEAR(glm::length(part.GetTransform().GetPosition() - at), 0.f, 1e-5f) << "where it was";
    EXPECT_FALSE(Kinematic(part));
    EXPECT_TRUE(Trigger(part));
    EXPECT_EQ(part.GetState(), State::Falling);
    // The checks at 0.08 s and 0.13 s lie on either side of the 0.1 s switch.
    RunFor(0.08);
    EXPECT_TRUE(Trigger(part)) << "still a trigger before 0.1 s";
    // Read while the part is still a trigger. It has not collided with anything yet, so the spin
    // can only come from the drop; either direction is accepted.
    const Vector3 spin = part.GetGameObject().GetComponent<Anvil::Rigidbody>()->GetAngularVelocity();
    EXPECT_GT(std::fabs(spin.z), 1.f) << "spun about the world forward axis";
    RunFor(0.05);
    EXPECT_FALSE(Trigger(part)) << "solid from 0.1 s";
    RunFor(4.0);
    EXPECT_EQ(part.GetState(), State::Resting);
    EXPECT_TRUE(Kinematic(part)) << "at rest it costs the physics nothing";
    // The tolerance allows for how the part lands: lying flat its centre is 0.02 above the floor,
    // standing on its 0.2 long side it is 0.1 above.
    EXPECT_NEAR(part.GetTransform().GetPosition().y, 0.f, 0.12f) << "on the floor";
}

TEST_F(PartDropperTest, ACompositePartDropsItsChildrenFirstEachWithTheirOwn)
{
    CutPartDropper& outer = Part("Outer", holder->GetTransform(), {0, 0, 0});
    outer.isComposite = true;
    CutPartDropper& inner = Part("Inner", outer.GetTransform(), {0.1f, 0, 0});
    inner.isComposite = true;
    CutPartDropper& innermost = Part("Innermost", inner.GetTransform(), {0.1f, 0, 0});
    CutPartDropper& plain = Part("Plain", outer.GetTransform(), {-0.1f, 0, 0});
    outer.DropPart();
    // One call on the outermost part has to reach two levels down. Each part must also end
    // directly under the work object, since one left under another would be carried along by its
    // fall.
    for (const CutPartDropper* p : {&outer, &inner, &innermost, &plain})
    {
        EXPECT_TRUE(p->IsDropped()) << p->GetGameObject().GetName();
        EXPECT_EQ(p->GetTransform().GetParent(), workObject) << p->GetGameObject().GetName();
    }
}

TEST_F(PartDropperTest, APartWithNothingUnderItIsPutAwayOnceOutOfTheWorld)
{
    // The floor ends at x 5, so at x 30 nothing is below the part to stop it.
    workObject->SetPosition({30, 1, 0}); // beyond the floor's edge
    CutPartDropper& part = Part("Slice", holder->GetTransform(), {0, 0, 0});
    RunFrames(1);
    Anvil::Test::LogCapture log;
    part.DropPart();
    RunFor(3.0);
    // A lost part is switched off and not destroyed, which is why it can still be read here. The
    // warning must come once, not on each frame spent below the world.
    EXPECT_EQ(part.GetState(), State::Lost);
    EXPECT_FALSE(part.GetGameObject().ActiveSelf());
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "fell out of the world"), 1) << log.Dump();
}

TEST_F(PartDropperTest, APartDropsOnceAndAFallThatNeverSettlesEndsAnyway)
{
    CutPartDropper& part = Part("Slice", holder->GetTransform(), {0, 0, 0});
    RunFrames(1);
    part.DropPart();
    auto* body = part.GetGameObject().GetComponent<Anvil::Rigidbody>();
    // No frame runs between this read and the comparison, so a difference could only come from the
    // second call giving the part a new spin.
    const Vector3 spin = body->GetAngularVelocity();
    part.DropPart(); // bound to two events: the second call does nothing
    EXPECT_NEAR(glm::length(body->GetAngularVelocity() - spin), 0.f, 1e-4f);
    // A part kept moving (by something else pushing it) rests once its time is up.
    body->SetUseGravity(false);
    // The velocity is renewed each half second so the part cannot come to rest by itself, and with
    // gravity off it cannot fall out of the world either. Twenty rounds give the time limit 10 s
    // to act.
    for (int i = 0; i < 20 && part.GetState() == State::Falling; ++i)
    {
        body->SetVelocity({0.5f, 0, 0});
        RunFor(0.5);
    }
    EXPECT_EQ(part.GetState(), State::Resting);
}

TEST_F(PartDropperTest, TheHolderHearsItsActivitysFinishedStepsWhenBound)
{
    auto& activity = Make<ActivityController>("Cut", workObject);
    // Set before the first frame, because the holder binds to the activity when it starts.
    holder->activity = &activity;
    holder->skipSteps = 1;
    CutPartDropper& a = Part("A", holder->GetTransform(), {0, 0, 0});
    CutPartDropper& b = Part("B", holder->GetTransform(), {0.2f, 0, 0});
    RunFrames(1); // the holder starts and binds
    activity.OnStepEnded.Raise(0);
    EXPECT_TRUE(a.IsDropped());
    EXPECT_FALSE(b.IsDropped());
    activity.OnStepEnded.Raise(1);
    EXPECT_TRUE(b.IsDropped());
}
} // namespace
