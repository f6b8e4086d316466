#pragma once
// Scoring and star evaluation of the workshop.
//
// ScoreManager (a scene singleton of the level) turns the tools' step grades
// into stars at three levels and keeps them in the saved record, so an order
// survives a restart:
//  - per step (SaveStars, called by the tool): the saved `stepStars` becomes
//    the running count of perfect steps of the activity (or, for the jigsaw
//    and the welder, the step's 1-3 rating); a perfect step lengthens the run
//    of perfect steps (`multiplierValue`) and shows the praise popup;
//  - per activity (EvaluateActivityStars, when its last step is done): 1 to 3
//    stars, folded into the work object's running grade `activityStars` as a
//    pairwise average rounded half to even;
//  - per work object (EvaluateWorkObjectStars, when its last activity is
//    done): its grade is stored as `stars` and added to `totalStars`.
// The order's overall result is the orders manager's (OrdersManager).
//
// Companions in this folder: ProgressBar and IconTools (the world-space bar of
// activities), StarSequencer (stars revealed one by one). Main thread only.
#include "core/scene/Singleton.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace Kiln
{
class ActivityController;
class WorkObjectController;

class ScoreManager : public Loom::Singleton<ScoreManager>
{
  public:
    std::vector<std::string> perfectTexts{"Perfect!"}; // praise shown on a perfect step
    int multiplierValue = 0;                           // run of consecutive perfect steps

    // One finished step: aPerfectSteps is the activity's running count of perfect steps (or the
    // step's rating for the tools that rate), aIsGreen whether this step was perfect.
    void SaveStars(int aPerfectSteps, bool aIsGreen);
    // The activity's grade from the saved step count, folded into the work object's grade.
    void EvaluateActivityStars(const ActivityController& aController);
    // The work object's grade becomes `stars` and is added to `totalStars`; the run ends.
    void EvaluateWorkObjectStars(const WorkObjectController& aController);
    // The praise popup with a random text of perfectTexts and the run's length.
    void ShowPopUp();

    // 3 when every one of aSteps steps was perfect, 1 when at most a third were, else 2.
    [[nodiscard]] static int ActivityGrade(int aSteps, int aPerfect);
    // The running grade after an activity graded aGrade: the grade itself for the first
    // activity (aActivityStars 0), else the pair's average rounded half to even.
    [[nodiscard]] static int CombineActivityStars(int aGrade, int aActivityStars);
    // The nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
    [[nodiscard]] static int RoundHalfEven(float aValue);

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<ScoreManager>& aType);
};
} // namespace Kiln
