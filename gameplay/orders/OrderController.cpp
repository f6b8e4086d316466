/*
 * Drives an order level from one work object to the next, keeping objectIndex and the saved record
 * in step. Start resumes from the record; ObjectComplete advances and saves the index, then either
 * schedules InitializeWorkObjectDelay behind the stars screen or ends the level through
 * LevelComplete. Record changes are made by loading, altering and writing the whole record, so a
 * copy loaded earlier must not be written after another method has saved.
 */
#include "gameplay/orders/OrderController.h"

#include "core/delayed/LoomDelayed.h"
#include "core/log/L.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/stars/StarsController.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "ui/debriefing/DebriefingController.h"
#include "ui/ingame/InGameController.h"
#include "ui/touchstick/TouchStickController.h"

#include <algorithm>
#include <string>

namespace Kiln
{
using namespace Anvil;

namespace
{
// Stick and in-game bars away while a screen takes over.
void OrderControllerPutAwayControls()
{
    // Either menu may be absent, so each is tested on its own.
    if (auto* stick = MenuController<TouchStickController>())
        stick->SetEnable(false).SetVisible(false).Reset();
    if (auto* ingame = MenuController<InGameController>())
        ingame->ShowRestartButton(false).ShowProgressBar(false);
}
} // namespace

void OrderController::Reflect(TypeBuilder<OrderController>& aType)
{
    aType.Field("workObjects", &OrderController::workObjects)
        .Field("objectIndex", &OrderController::objectIndex);
}

int OrderController::ClampWorkObjectIndex(int aSaved, int aCount)
{
    // With three work objects, a saved 5 becomes 2 and a saved -1 becomes 0. The empty case has to
    // leave first, since clamp would otherwise get an upper bound of -1 below its lower bound of
    // 0.
    if (aCount <= 0) return -1;
    return std::clamp(aSaved, 0, aCount - 1);
}

WorkObjectController* OrderController::Current() const
{
    // After the last work object objectIndex equals Count(), so this returns null; callers must
    // also expect null for an unset reference.
    if (objectIndex < 0 || objectIndex >= Count()) return nullptr;
    return workObjects[static_cast<std::size_t>(objectIndex)].Get();
}

void OrderController::Activate(int aIndex, bool aActive)
{
    if (aIndex < 0 || aIndex >= Count()) return;
    if (WorkObjectController* workObject = workObjects[static_cast<std::size_t>(aIndex)].Get())
        workObject->GetGameObject().SetActive(aActive);
}

void OrderController::ResetRunningGrade()
{
    SaveBox record = SaveBoxLoader::Load();
    record.activityStars = 0;
    // The running multiplier lives in the score manager, outside the record, so it is cleared
    // separately.
    if (ScoreManager* score = ScoreManager::Instance()) score->multiplierValue = 0;
    SaveBoxLoader::Write(record);
}

void OrderController::Start()
{
    // Work objects may be active in the level's data; switching them all off first leaves just the
    // resumed one on.
    for (int i = 0; i < Count(); ++i)
        Activate(i, false);
    const SaveBox record = SaveBoxLoader::Load();
    const int index = ClampWorkObjectIndex(record.workObjectIndex, Count());
    if (Loom::L::Assert(index < 0,
                        "The order level \"" + GetGameObject().GetName() + "\" has no work objects",
                        "OrderController"))
        return;
    if (index != record.workObjectIndex)
        Log::Warning("OrderController ► the saved workobjectIndex " + std::to_string(record.workObjectIndex) +
                     " is outside the " + std::to_string(Count()) + " work objects of \"" +
                     GetGameObject().GetName() + "\"; resuming work object " + std::to_string(index));
    objectIndex = index;
    Activate(objectIndex, true);
    // The grade is cleared before InitializeActivity, so the activity begins with no stars or
    // multiplier carried over.
    ResetRunningGrade();
    WorkObjectController* current = Current();
    if (Loom::L::Assert(current == nullptr,
                        "Work object " + std::to_string(objectIndex) + " of \"" + GetGameObject().GetName() +
                            "\" is missing",
                        "OrderController"))
        return;
    current->InitializeActivity();
}

void OrderController::Update()
{
    if (Input::GetKeyDown(KeyCode::Space)) TransitionWindow();
}

void OrderController::ObjectComplete(WorkObjectController*)
{
    ++objectIndex;
    SaveBox record = SaveBoxLoader::Load();
    // Saved before the stars screen and the delay, so leaving the level during them resumes at the
    // next work object. Finishing object 0 of 2 stores 1; finishing object 1 stores 2, which
    // LevelComplete replaces with 0.
    record.workObjectIndex = objectIndex;
    SaveBoxLoader::Write(record);
    if (objectIndex >= Count())
    {
        LevelComplete();
        return;
    }
    TransitionWindow();
    const WorkObjectController* next = Current();
    // The finished object stays active until the delay ends. A missing next object falls back to 1
    // second.
    Invoke([this] { InitializeWorkObjectDelay(); }, next ? next->endDelay : 1.f);
}

void OrderController::TransitionWindow()
{
    OrderControllerPutAwayControls();
    if (auto* stars = MenuController<StarsController>()) stars->Show();
}

void OrderController::InitializeWorkObjectDelay()
{
    ResetRunningGrade();
    // Relies on ObjectComplete having advanced the index already: objectIndex - 1 is the finished
    // object. The next one is activated before its activity is initialised.
    Activate(objectIndex - 1, false);
    Activate(objectIndex, true);
    if (WorkObjectController* current = Current()) current->InitializeActivity();
}

void OrderController::LevelComplete()
{
    SaveBox record = SaveBoxLoader::Load();
    record.activityIndex = 0;
    // -1 stands for no order in progress; the activity and work object indices go back to the
    // start with it.
    record.orderIndex = -1;
    record.workObjectIndex = 0;
    SaveBoxLoader::Write(record);
    OrderControllerPutAwayControls();
    // The callback can fire after the level is gone, so it holds a Ref it can test rather than a
    // bare this.
    Ref<OrderController> self(this);
    Loom::LoomDelayed::Call(DebriefingDelay,
                            [self]
                            {
                                if (!self) return;
                                if (auto* debriefing = MenuController<DebriefingController>())
                                    debriefing->Show();
                            });
}
} // namespace Kiln
