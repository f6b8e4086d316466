/*
 * Checks how stars are earned on three levels: steps make an activity's grade, activities a work
 * object's grade, and work objects the order's total. The grading functions are plain arithmetic
 * and are tested from tables without a stage. The other tests work through the save record, where
 * each evaluation moves stars up a level and clears the fields below, so a record is loaded,
 * changed and written back instead of being built anew.
 */
#include "gameplay/scoring/ScoreManager.h"

#include "platform/ui/UILabel.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "tests/gameplay/OrdersFixture.h"
#include "ui/popups/PopupNotifyView.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
using ScoreManagerTest = Test::OrdersFixture;

// The table follows one rule: all steps perfect earns 3, at least half earns 2, less earns 1. So 3
// of 6 gives 2 and 2 of 6 gives 1. An activity without steps counts as perfect, and more perfect
// steps than steps stay at 3.
TEST(ScoreManagerGrades, AnActivityEarnsOneToThreeStarsFromItsPerfectSteps)
{
    const struct
    {
        int steps, perfect, grade;
    } cases[] = {{3, 1, 1}, {3, 2, 2}, {3, 3, 3}, {6, 0, 1}, {6, 2, 1}, {6, 3, 2}, {6, 5, 2},
                 {6, 6, 3}, {1, 0, 1}, {1, 1, 3}, {2, 1, 2}, {0, 0, 3}, {4, 7, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreManager::ActivityGrade(c.steps, c.perfect), c.grade) << c.perfect << " of " << c.steps;
}

// Before 0 means that nothing is graded yet, and the new grade is taken as it is. Otherwise the
// two are averaged and rounded: 2 after 3 is 2.5 and gives 2. Rounding at each activity differs
// from a true mean: 3, 2, 3 runs 3, 2, 2, although the mean of 2.67 would round to 3.
TEST(ScoreManagerGrades, TheWorkObjectsGradeIsARunningPairwiseAverageRoundedHalfToEven)
{
    const struct
    {
        int grade, before, after;
    } cases[] = {{3, 0, 3}, {2, 3, 2}, {1, 0, 1}, {2, 1, 2}, {3, 2, 2}, {3, 3, 3}, {1, 3, 2}, {1, 2, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreManager::CombineActivityStars(c.grade, c.before), c.after)
            << c.grade << " after " << c.before;
    // Halves such as 2.5 are exact in a float, so these are real ties and go to the even
    // neighbour: 2.5 down to 2, but 1.5 up to 2.
    const struct
    {
        float value;
        int rounded;
    } halves[] = {{2.5f, 2}, {1.5f, 2}, {3.5f, 4}, {0.5f, 0}, {2.4f, 2}, {2.6f, 3}, {2.f, 2}, {7.f / 3.f, 2}};
    for (const auto& h : halves)
        EXPECT_EQ(ScoreManager::RoundHalfEven(h.value), h.rounded) << h.value;
}

TEST_F(ScoreManagerTest, StepsAreSavedAndARunOfPerfectStepsIsPraised)
{
    MakeStage();
    PopupNotifyView* popup = MenuController<PopupNotifyController>()->View();
    ASSERT_TRUE(popup);
    // With a single text the expected praise is known, however one is picked.
    score->perfectTexts = {"Perfect!"};
    // The multiplier counts perfect steps in a row: 1, 2, then 0 on a miss, and 1 again. The
    // number of perfect steps is saved in all cases, also on the miss.
    const struct
    {
        int perfectSteps;
        bool green;
        int multiplier;
        bool praised;
    } steps[] = {{1, true, 1, true}, {2, true, 2, true}, {2, false, 0, false}, {3, true, 1, true}};
    for (const auto& s : steps)
    {
        // Hidden before each step, so a visible popup can only come from the step just saved.
        popup->SetActive(false);
        score->SaveStars(s.perfectSteps, s.green);
        EXPECT_EQ(SaveBoxLoader::Load().stepStars, s.perfectSteps);
        EXPECT_EQ(score->multiplierValue, s.multiplier);
        EXPECT_EQ(popup->GetGameObject().ActiveSelf(), s.praised);
        if (s.praised)
        {
            EXPECT_EQ(popup->description->GetText(), "Perfect!");
            EXPECT_EQ(popup->multiplier->GetText(), "X" + std::to_string(s.multiplier));
        }
    }
    EXPECT_EQ(log.Count(Anvil::Severity::Info, "True: PERFECTS: 3"), 1) << log.Dump();
}

TEST_F(ScoreManagerTest, WorkObjectsAddUpToTheOrdersTotal)
{
    MakeStage();
    WorkObjectController& piece = Make<WorkObjectController>("Piece");
    for (int grade : {2, 3})
    {
        SaveBox record = SaveBoxLoader::Load();
        // Set nonzero, as are the step stars and the multiplier below, so that the resets after
        // the evaluation can be seen.
        record.activityStars = grade;
        record.stepStars = 1;
        SaveBoxLoader::Write(record);
        score->multiplierValue = 4;
        score->EvaluateWorkObjectStars(piece);
        const SaveBox saved = SaveBoxLoader::Load();
        EXPECT_EQ(saved.stars, grade);
        EXPECT_EQ(saved.activityStars, 0);
        EXPECT_EQ(saved.stepStars, 0);
        EXPECT_EQ(score->multiplierValue, 0);
    }
    // The total adds up, 2 + 3 = 5, while stars holds just the latest grade.
    EXPECT_EQ(SaveBoxLoader::Load().totalStars, 5);
    EXPECT_FLOAT_EQ(OrdersManager::OverallStars(5, 3), 2.5f) << "good with the finishing piece the third";
}

TEST_F(ScoreManagerTest, WithoutPraiseTextsAPerfectStepIsStillCountedAndSaid)
{
    MakeStage();
    // There is nothing to choose from now, so praise has to be skipped with one warning while the
    // multiplier still goes up.
    score->perfectTexts.clear();
    score->SaveStars(1, true);
    EXPECT_EQ(score->multiplierValue, 1);
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "perfectTexts"), 1) << log.Dump();
}
} // namespace
