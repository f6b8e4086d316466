/*
 * Turns step results into star grades, with the saved record as the only store between calls. Each
 * operation loads a fresh SaveBox, changes it and writes it back, so nothing but the run of
 * perfect steps is held in memory. Data climbs one level at a time: SaveStars leaves a count,
 * EvaluateActivityStars turns it into a grade, and EvaluateWorkObjectStars banks the result. The
 * calls must come in that order, because each one reads what the one before it wrote.
 */
#include "gameplay/scoring/ScoreManager.h"

#include "core/extensions/LoomRandom.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/base/Log.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "ui/popups/PopupNotifyController.h"

#include <cmath>
#include <string>

namespace Kiln
{
using namespace Anvil;

void ScoreManager::Reflect(TypeBuilder<ScoreManager>& aType)
{
    aType.Field("perfectTexts", &ScoreManager::perfectTexts)
        .Field("multiplierValue", &ScoreManager::multiplierValue);
}

// With 7 steps the third is 2.33, so 2 perfect steps give 1 star, 3 give 2 and 7 give 3. Zero
// steps always grade 3, since the first test already holds.
int ScoreManager::ActivityGrade(int aSteps, int aPerfect)
{
    if (aPerfect >= aSteps) return 3;
    return static_cast<float>(aSteps) / 3.f >= static_cast<float>(aPerfect) ? 1 : 2;
}

int ScoreManager::RoundHalfEven(float aValue)
{
    const float lower = std::floor(aValue);
    const float fraction = aValue - lower;
    const int down = static_cast<int>(lower);
    if (fraction < 0.5f) return down;
    if (fraction > 0.5f) return down + 1;
    return down % 2 == 0 ? down : down + 1;
}

// Zero means no activity has been graded yet, which works because grades start at 1. Grades 3, 2,
// 3 run 3, then 2.5 to 2, then 2.5 to 2: a pairwise fold, not the mean of all three.
int ScoreManager::CombineActivityStars(int aGrade, int aActivityStars)
{
    if (aActivityStars == 0) return aGrade;
    return RoundHalfEven(static_cast<float>(aGrade + aActivityStars) * 0.5f);
}

void ScoreManager::SaveStars(int aPerfectSteps, bool aIsGreen)
{
    SaveBox record = SaveBoxLoader::Load();
    record.stepStars = aPerfectSteps;
    Log::Info(std::string(aIsGreen ? "True" : "False") + ": PERFECTS: " + std::to_string(aPerfectSteps));
    SaveBoxLoader::Write(record);
    // The run is raised before the popup reads it, so the first perfect step shows 1.
    if (aIsGreen)
    {
        ++multiplierValue;
        ShowPopUp();
    }
    else
        multiplierValue = 0;
}

void ScoreManager::EvaluateActivityStars(const ActivityController& aController)
{
    SaveBox record = SaveBoxLoader::Load();
    const int grade = ActivityGrade(aController.StepCount(), record.stepStars);
    const int previous = record.activityStars;
    record.activityStars = CombineActivityStars(grade, previous);
    Log::Info("ACTIVITY STARS: " + std::to_string(grade) + " : " + std::to_string(record.activityStars) +
              " : " + std::to_string(static_cast<float>(grade + previous) * 0.5f));
    // The field now holds the grade instead of the count, until the next SaveStars overwrites it.
    record.stepStars = grade;
    SaveBoxLoader::Write(record);
}

void ScoreManager::EvaluateWorkObjectStars(const WorkObjectController&)
{
    SaveBox record = SaveBoxLoader::Load();
    record.stars = record.activityStars;
    record.totalStars += record.activityStars;
    Log::Info("WORKOBJECT STARS: " + std::to_string(record.stars));
    // Cleared only after the grade has been copied and totalled; the zero activityStars makes the
    // next activity count as the first one.
    record.stepStars = 0;
    record.activityStars = 0;
    multiplierValue = 0;
    SaveBoxLoader::Write(record);
}

void ScoreManager::ShowPopUp()
{
    // Designer data provides at least one text; without one there is nothing to praise with.
    if (perfectTexts.empty())
    {
        Log::Warning("ScoreManager ► no perfectTexts to praise a perfect step with");
        return;
    }
    const int pick = Loom::LoomRandom::Range(0, static_cast<int>(perfectTexts.size()) - 1);
    if (auto* popup = MenuController<PopupNotifyController>())
        popup->SetDescription(perfectTexts[static_cast<std::size_t>(pick)], multiplierValue).Show();
}
} // namespace Kiln
