#include "tools/practice/PracticeBench.h"

#include "core/delayed/LoomDelayed.h"
#include "core/engine/LoomEngine.h"
#include "core/log/L.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "shell/game/Game.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "tools/base/ToolBase.h"
#include "ui/ingame/InGameController.h"
#include "ui/lobby/LobbyController.h"
#include "ui/touchstick/TouchStickController.h"

namespace Kiln
{
using namespace Anvil;

bool PracticeBench::DrivesEngine() const
{
    const Game* game = SceneManager::FindObjectOfType<Game>();
    return !game || !game->IsActiveAndEnabled();
}

void PracticeBench::Start()
{
    MakeScreens();
    GameManager::OnGameStateChange().Subscribe(
        Watch(),
        [this](GameManager::GameStates aState)
        {
            // The lobby's tap: a fresh piece, play again.
            if (!_playing &&
                (aState == GameManager::GameStates::Order || aState == GameManager::GameStates::Stage))
                Begin();
        });
}

void PracticeBench::MakeScreens()
{
    if (Loom::LoomEngine::Get<Menu>()) return; // a bootstrap made them already
    Game* game = SceneManager::FindObjectOfType<Game>();
    if (Loom::L::Assert(game == nullptr,
                        "PracticeBench: the scene has no bootstrap (Game) to make the screens"))
        return;
    game->InitializeSystems();
    game->InitializeUI();
}

void PracticeBench::Update()
{
    if (DrivesEngine()) Loom::LoomEngine::Execute();
    // Every manager of the scene has started by the first frame: play begins there.
    if (!_playing && _rounds == 0 && !_piece) Begin();
}

void PracticeBench::FixedUpdate()
{
    if (DrivesEngine()) Loom::LoomEngine::ExecuteFixed();
}

void PracticeBench::Begin()
{
    if (GameObject* old = _piece.Get()) Object::Destroy(old);
    _piece = nullptr;
    _activities.clear();
    _next = 0;
    Transform* where = placement.Get() ? placement.Get() : &GetTransform();
    GameObject* piece = workObject.Instantiate(where);
    if (Loom::L::Assert(piece == nullptr,
                        "PracticeBench: no practice work object (template \"" + workObject.Path() + "\")"))
        return;
    _piece = piece;
    for (ActivityController* activity : piece->GetComponentsInChildren<ActivityController>(true))
        _activities.emplace_back(activity);

    SaveBox box = SaveBoxLoader::Load();
    box.stepStars = 0;
    box.activityStars = 0;
    SaveBoxLoader::Write(box);

    if (auto* lobby = MenuController<LobbyController>()) lobby->Hide();
    if (auto* ingame = MenuController<InGameController>())
    {
        ingame->Show();
        ingame->ShowProgressBar(false).ShowRestartButton(false);
    }
    if (auto* stick = MenuController<TouchStickController>()) stick->SetEnable(true).SetVisible(true);
    _playing = true;
    if (GameManager* manager = GameManager::Instance())
        manager->SetGameState(GameManager::GameStates::GamePlay);
    NextActivity();
}

ActivityController* PracticeBench::CurrentActivity() const
{
    if (!_playing || _next == 0 || _next > _activities.size()) return nullptr;
    return _activities[_next - 1].Get();
}

void PracticeBench::NextActivity()
{
    while (_next < _activities.size())
    {
        ActivityController* activity = _activities[_next++].Get();
        if (!activity) continue;
        for (const auto& other : _activities)
            if (ActivityController* a = other.Get()) a->GetGameObject().SetActive(a == activity);
        activity->OnActivityEnded.Subscribe(Watch(), [this] { NextActivity(); });
        activity->Initialize();
        return;
    }
    Finish();
}

void PracticeBench::Finish()
{
    _playing = false;
    ++_rounds;
    _lastStars = SaveBoxLoader::Load().activityStars;
    std::string tool = "practice";
    if (!_activities.empty())
        if (const ActivityController* first = _activities.front().Get())
            if (const ToolBase* used = first->activeTool.Get()) tool = used->GetGameObject().GetName();
    Log::Info("Practice ► " + tool + ": " + std::to_string(_lastStars) + " stars");
    Ref<PracticeBench> self(this);
    Loom::LoomDelayed::Call(endDelay,
                            [self]
                            {
                                PracticeBench* bench = self.Get();
                                if (!bench || bench->_playing) return;
                                if (auto* ingame = MenuController<InGameController>()) ingame->Hide();
                                if (auto* lobby = MenuController<LobbyController>()) lobby->Show();
                            });
}

void PracticeBench::Reflect(TypeBuilder<PracticeBench>& aType)
{
    aType.Base<Component>()
        .Field("workObject", &PracticeBench::workObject)
        .Field("placement", &PracticeBench::placement)
        .Field("endDelay", &PracticeBench::endDelay);
}
} // namespace Kiln
