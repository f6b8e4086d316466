/*
 * Takes a work object through its activities, one active at a time. Awake links the end of each
 * activity to NextActivity, which goes through SetCurrentActivity to either InitializeActivity or
 * the closing work. The index currentActivity is the only progress kept, and it equals Count()
 * once the work object is done.
 */
#include "gameplay/workobjects/WorkObjectController.h"

#include "core/log/L.h"
#include "gameplay/orders/OrderController.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/ui/UIManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "tools/base/TrailSaver.h"

#include <string>

namespace Kiln
{
using namespace Anvil;

void WorkObjectController::Reflect(TypeBuilder<WorkObjectController>& aType)
{
    aType.Field("endDelay", &WorkObjectController::endDelay)
        .Field("activities", &WorkObjectController::activities)
        .Field("currentActivity", &WorkObjectController::currentActivity);
}

void WorkObjectController::Awake()
{
    for (const Ref<ActivityController>& entry : activities)
        if (ActivityController* activity = entry.Get())
            activity->OnActivityEnded.Subscribe(Watch(), [this] { NextActivity(); });
}

void WorkObjectController::InitializeActivity()
{
    // The index may come from the scene's data or from SetCurrentActivity, so it is checked before
    // it is used on the array. A negative index passes the test in SetCurrentActivity and is
    // stopped here, as is a finished work object.
    if (Loom::L::Assert(currentActivity < 0 || currentActivity >= Count(),
                        "Work object \"" + GetGameObject().GetName() + "\" has no activity " +
                            std::to_string(currentActivity) + " (it has " + std::to_string(Count()) + ")",
                        "WorkObjectController"))
        return;
    for (int i = 0; i < Count(); ++i)
        if (ActivityController* activity = activities[static_cast<std::size_t>(i)].Get())
            activity->GetGameObject().SetActive(i == currentActivity);
    if (UIManager* ui = UIManager::Instance()) ui->SetNumStepTools(currentActivity);
    ActivityController* current = activities[static_cast<std::size_t>(currentActivity)].Get();
    if (Loom::L::Assert(current == nullptr,
                        "Activity " + std::to_string(currentActivity) + " of \"" + GetGameObject().GetName() +
                            "\" is missing",
                        "WorkObjectController"))
        return;
    // This stays the last statement, because an activity without steps raises its end inside the
    // call and NextActivity may already have changed currentActivity.
    current->Initialize();
}

void WorkObjectController::ClearTrails()
{
    if (TrailSaver* trails = GetGameObject().GetComponent<TrailSaver>()) trails->ClearTrails(false);
}

void WorkObjectController::SetCurrentActivity(int aIndex)
{
    currentActivity = aIndex;
    // With three activities, indexes 0 to 2 start one and index 3 falls through to the closing
    // work. Trails are cleared before the next activity starts, so its own lines are not touched.
    if (aIndex < Count())
    {
        ClearTrails();
        InitializeActivity();
        return;
    }
    // Grading comes before ObjectComplete, so the stars exist when the order level hears that the
    // object is done.
    if (ScoreManager* score = ScoreManager::Instance()) score->EvaluateWorkObjectStars(*this);
    if (OrderController* level = GetGameObject().GetComponentInParent<OrderController>())
        level->ObjectComplete(this);
    ClearTrails();
    if (UIManager* ui = UIManager::Instance()) ui->SetNumStepTools(0);
}
} // namespace Kiln
