#pragma once
// ScoreManager (a scene singleton of the level): grades the steps, the
// activities and the work objects and keeps the grades in the saved record.
// Tools report every finished step (SaveStars: by default the running count
// of perfect steps of the activity and whether this step was perfect); the
// activity asks for its grade when its last step is done, the work object
// when its last activity is done. A perfect step raises the run of perfect
// steps and shows the praise popup. Main thread only.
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

    void SaveStars(int aPerfectSteps, bool aIsGreen);
    // 1 to 3 stars for the activity from the saved step count.
    void EvaluateActivityStars(const ActivityController& aController);
    void ShowPopUp();
    // The grade of an activity of aSteps steps with aPerfect perfect ones.
    [[nodiscard]] static int ActivityGrade(int aSteps, int aPerfect);

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<ScoreManager>& aType);
};
} // namespace Kiln
