#include "gameplay/scoring/ScoreManager.h"

#include "gameplay/workobjects/ActivityController.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "shell/save/SaveBox.h"
#include "ui/common/ScreenView.h"
#include "ui/popups/PopupNotifyController.h"

#include <cmath>
#include <string>

namespace Kiln
{
void ScoreManager::SaveStars(int aPerfectSteps, bool aIsGreen)
{
    SaveBox box = SaveBoxLoader::Load();
    box.stepStars = aPerfectSteps;
    Anvil::Log::Info(std::string(aIsGreen ? "True" : "False") +
                     ": PERFECTS: " + std::to_string(aPerfectSteps));
    SaveBoxLoader::Write(box);
    if (aIsGreen)
    {
        ++multiplierValue;
        ShowPopUp();
    }
    else
        multiplierValue = 0;
}

int ScoreManager::ActivityGrade(int aSteps, int aPerfect)
{
    if (aPerfect >= aSteps) return 3;
    return static_cast<float>(aSteps) / 3.f >= static_cast<float>(aPerfect) ? 1 : 2;
}

void ScoreManager::EvaluateActivityStars(const ActivityController& aController)
{
    SaveBox box = SaveBoxLoader::Load();
    const int grade = ActivityGrade(aController.StepCount(), box.stepStars);
    const int before = box.activityStars;
    box.activityStars =
        before == 0 ? grade : static_cast<int>(std::nearbyint((grade + before) * 0.5f)); // halves to even
    Anvil::Log::Info("ACTIVITY STARS: " + std::to_string(grade) + " : " + std::to_string(box.activityStars));
    box.stepStars = grade;
    SaveBoxLoader::Write(box);
}

void ScoreManager::ShowPopUp()
{
    if (perfectTexts.empty()) return;
    const int pick = Anvil::Random::Range(0, static_cast<int>(perfectTexts.size()));
    if (auto* popup = ScreenView::Controller<PopupNotifyController>())
        popup->SetDescription(perfectTexts[static_cast<std::size_t>(pick)], multiplierValue).Show();
}

void ScoreManager::Reflect(Anvil::TypeBuilder<ScoreManager>& aType)
{
    aType.Field("perfectTexts", &ScoreManager::perfectTexts)
        .Field("multiplierValue", &ScoreManager::multiplierValue);
}
} // namespace Kiln
