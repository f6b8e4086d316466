/*
 * Runs a practice piece in rounds: Begin takes a copy of the save record, makes the piece and
 * listens to its activities, and Finish writes the copy back and may schedule the next Begin. The
 * activity events only collect grades and count endings; the last one sets _finishPending, and
 * Update does the finishing on a later pass. _piece and _finished together tell whether a round is
 * open, which decides if leaving early must restore the record.
 */
#include "tools/practice/PracticeBench.h"

#include "core/engine/LoomEngine.h"
#include "core/log/L.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/app/AppEvents.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "shell/menu/Menu.h"
#include "ui/ingame/InGameController.h"
#include "ui/popups/PopupNotifyController.h"
#include "ui/touchstick/TouchStickController.h"

#include <string>

namespace Kiln
{
using namespace Anvil;
using Loom::LoomEngine;

void PracticeBench::Start()
{
    SetUpScreens();
    Anvil::AppEvents::EventQuit().Subscribe(Watch(), [this] { PutRecordBack(); });
}

void PracticeBench::PutRecordBack()
{
    // Without a piece _saved may never have been loaded, and writing it would replace the record
    // with an empty one. After Finish the record is already back.
    if (_piece && !_finished) SaveBoxLoader::Write(_saved);
}

void PracticeBench::SetUpScreens()
{
    Menu* menu = LoomEngine::Get<Menu>();
    if (!menu)
    {
        // Only a menu added here makes the bench run the engine and remove the menu in OnDestroy;
        // one that was already present is left to its owner.
        menu = LoomEngine::Add<Menu>(0);
        _drivesEngine = true;
    }
    if (Loom::L::Assert(menu == nullptr, "PracticeBench: the menu could not join the engine")) return;
    if (!menu->GetController<InGameController>()) menu->Create<InGameController>();
    if (!menu->GetController<TouchStickController>()) menu->Create<TouchStickController>();
    if (!menu->GetController<PopupNotifyController>()) menu->Create<PopupNotifyController>();
    if (auto* ingame = menu->GetController<InGameController>())
    {
        ingame->Show();
        ingame->ShowRestartButton(false).ShowProgressBar(false).ShowCashBar(false);
    }
    // The stick stays enabled though unseen, because the tools take their input only while it is
    // on.
    if (auto* stick = menu->GetController<TouchStickController>()) stick->SetEnable(true).SetVisible(false);
}

void PracticeBench::Update()
{
    if (_drivesEngine) LoomEngine::Execute();
    // Checked before _begun, since the return below ends every later frame there.
    if (_finishPending)
    {
        _finishPending = false;
        Finish();
    }
    if (_begun) return;
    _begun = true;
    // The state is set before Begin so that the piece's first activity already starts in GamePlay.
    if (GameManager* game = GameManager::Instance()) game->SetGameState(GameManager::GameStates::GamePlay);
    Begin();
}

void PracticeBench::FixedUpdate()
{
    if (_drivesEngine) LoomEngine::ExecuteFixed();
}

void PracticeBench::OnDestroy()
{
    // Must come before the early return, as the record needs restoring whoever drives the engine.
    PutRecordBack();
    if (!_drivesEngine) return;
    if (Menu* menu = LoomEngine::Get<Menu>()) LoomEngine::Remove(menu);
}

void PracticeBench::Begin()
{
    // The copy has to be taken before the piece exists, as its steps write their stars into the
    // same record.
    _saved = SaveBoxLoader::Load();
    _grades.clear();
    _activities.clear();
    _finished = _finishPending = false;
    _ended = 0;
    GameObject* made = piece.Instantiate();
    if (const Transform* at = place.Get(); made && at)
        made->GetTransform().SetPositionAndRotation(at->GetPosition(), at->GetRotation());
    if (Loom::L::Assert(made == nullptr, "PracticeBench on \"" + GetGameObject().GetName() +
                                             "\": the practice piece \"" + piece.Path() + "\" did not load"))
        return;
    _piece = made;
    WorkObjectController* workObject = made->GetComponent<WorkObjectController>();
    // A piece without activities would never raise an ending, so the round could not finish.
    if (Loom::L::Assert(workObject == nullptr || workObject->Count() == 0,
                        "PracticeBench: the practice piece \"" + piece.Path() +
                            "\" is no work object with activities"))
        return;
    _workObject = workObject;
    for (const Ref<ActivityController>& activity : workObject->activities)
        if (ActivityController* a = activity.Get())
        {
            // The grade as the score manager gives it, from what the last step reported.
            a->OnStepEnded.Subscribe(Watch(),
                                     [this, a](int aStep)
                                     {
                                         // Steps count from 0: with three steps, 0 and 1 return
                                         // here and 2 goes on, since 2 + 1 is not less than 3.
                                         if (aStep + 1 < a->StepCount()) return;
                                         _grades.push_back(ScoreManager::ActivityGrade(
                                             a->StepCount(), SaveBoxLoader::Load().stepStars));
                                     });
            a->OnActivityEnded.Subscribe(Watch(), [this] { ActivityEnded(); });
            _activities.emplace_back(a);
        }
    // Started last, so that no step or activity event comes before its subscription.
    workObject->InitializeActivity();
}

// Null between rounds and whenever the index lies outside the list, such as -1 or Count() itself.
ActivityController* PracticeBench::CurrentActivity() const
{
    const WorkObjectController* workObject = _workObject.Get();
    if (!workObject || _finished) return nullptr;
    const int index = workObject->CurrentActivity();
    return index >= 0 && index < workObject->Count()
               ? workObject->activities[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

void PracticeBench::ActivityEnded()
{
    // After the last one the work object grades itself; the bench puts the record back after that.
    if (++_ended >= static_cast<int>(_activities.size())) _finishPending = true;
}

void PracticeBench::Finish()
{
    _finished = true;
    ++_rounds;
    std::string line = "Practice ► " + piece.Path() + " done:";
    for (std::size_t i = 0; i < _grades.size(); ++i)
    {
        // Grades and activities are matched by position, which holds because activities end in
        // list order and empty references were left out of _activities.
        const ActivityController* activity = _activities[i].Get();
        line += " " + (activity ? activity->GetGameObject().GetName() : std::string("?")) + " " +
                std::to_string(_grades[i]) + (_grades[i] == 1 ? " star" : " stars");
    }
    Log::Info(line);
    SaveBoxLoader::Write(_saved);
    EventFinished.Raise();
    // A delay of 0 still starts a new round; only a negative one stops here, leaving the worked
    // piece in place.
    if (restartDelay < 0.f) return;
    Invoke(
        [this]
        {
            // The old piece goes first so that two never stand at the same place.
            if (GameObject* old = _piece.Get()) Object::Destroy(old);
            Begin();
        },
        restartDelay);
}

void PracticeBench::Reflect(TypeBuilder<PracticeBench>& aType)
{
    aType.Base<Component>()
        .Field("piece", &PracticeBench::piece)
        .Field("place", &PracticeBench::place)
        .Field("restartDelay", &PracticeBench::restartDelay);
}
} // namespace Kiln
