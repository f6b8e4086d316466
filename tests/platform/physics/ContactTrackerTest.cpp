/*
 * Feeds contact reports to a tracker between Begin() and End() and checks the events it derives.
 * Comparing one step's pairs with the last gives enter, stay and exit.
 */
#include "platform/physics/ContactTracker.h"

#include <gtest/gtest.h>

using namespace Anvil;

namespace
{
// Both ids carry 1 as their second value, so Forget() must be given the same.
ContactEvent Touch(std::uint32_t aA, std::uint32_t aB, bool aTrigger = false)
{
    ContactEvent e;
    e.a = {aA, 1};
    e.b = {aB, 1};
    e.isTrigger = aTrigger;
    return e;
}
} // namespace

TEST(ContactTracker, PairsAreKeptLowerSlotFirstWithDirectionsTurned)
{
    ContactTracker t;
    // Reported as 5-2 and kept as 2-5, so every direction changes sign.
    ContactEvent e = Touch(5, 2);
    e.contactCount = 1;
    e.contacts[0].normal = {0, 1, 0};
    e.relativeVelocity = {0, 3, 0};
    e.impulse = {0, 2, 0};
    t.Begin();
    t.Report(e);
    t.End();
    ASSERT_EQ(t.Events().size(), 1u);
    const ContactEvent& got = t.Events()[0];
    EXPECT_EQ(got.a.slot, 2u);
    EXPECT_EQ(got.b.slot, 5u);
    EXPECT_EQ(got.contacts[0].normal, Vector3(0, -1, 0));
    EXPECT_EQ(got.relativeVelocity, Vector3(0, -3, 0));
    EXPECT_EQ(got.impulse, Vector3(0, -2, 0));
}

TEST(ContactTracker, DuplicateReportsMergeIntoOneEvent)
{
    ContactTracker t;
    ContactEvent e = Touch(1, 2);
    // Two reports of 3 contacts would make 6, but the count stops at 4; the impulses add up.
    e.contactCount = 3;
    e.impulse = {1, 0, 0};
    t.Begin();
    t.Report(e);
    t.Report(e);
    t.End();
    ASSERT_EQ(t.Events().size(), 1u);
    EXPECT_EQ(t.Events()[0].contactCount, 4);
    EXPECT_EQ(t.Events()[0].impulse, Vector3(2, 0, 0));
}

TEST(ContactTracker, ForgottenExitsComeFirstThenPairsInOrder)
{
    ContactTracker t;
    t.Begin();
    t.Report(Touch(3, 4));
    t.Report(Touch(1, 2));
    t.Report(Touch(1, 9));
    t.End();
    // Between steps this sends nothing; the exit waits for the next step's events.
    t.Forget({9, 1});
    t.Begin();
    t.Report(Touch(3, 4));
    t.Report(Touch(0, 7));
    t.End();
    const auto& ev = t.Events();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].phase, ContactPhase::Exit); // 1-9, forgotten
    EXPECT_EQ(ev[0].b.slot, 9u);
    EXPECT_EQ(ev[1].phase, ContactPhase::Enter); // 0-7
    EXPECT_EQ(ev[2].phase, ContactPhase::Exit);  // 1-2, no longer reported
    EXPECT_EQ(ev[2].a.slot, 1u);
    EXPECT_EQ(ev[3].phase, ContactPhase::Stay); // 3-4
}
