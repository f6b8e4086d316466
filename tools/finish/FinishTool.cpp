/*
 * Runs the closing scene of an order, from the customer's return to the press of the finishing
 * button. Start subscribes to the game state, and the first GamePlay change leads through
 * StateHandler to InitializeFinish, which makes the preview at once and schedules Reveal.
 * Separately, OnToolUpdate waits for input and shows the button, whose click reaches Finish. The
 * flags buttonShown and _finished make those last two steps happen once.
 */
#include "tools/finish/FinishTool.h"

#include "core/delayed/LoomDelayed.h"
#include "core/log/L.h"
#include "gameplay/orders/Order.h"
#include "gameplay/orders/OrdersManager.h"
#include "gameplay/orders/ScriptableOrder.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/scoring/StarSequencer.h"
#include "gameplay/states/CameraManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/ingame/InGameController.h"

namespace Kiln
{
using namespace Anvil;

void FinishTool::Start()
{
    if (Transform* canvas = buttonCanvas.Get()) canvas->GetGameObject().SetActive(false);
    if (UIButtonTrigger* button = finishButton.Get())
        button->EventClick.Subscribe(Watch(), [this] { Finish(); });
    // The token is kept so that StateHandler can end this subscription after the first GamePlay.
    _stateToken = GameManager::OnGameStateChange().Subscribe(Watch(), [this](GameManager::GameStates aState)
                                                             { StateHandler(aState); });
    if (OrdersManager* orders = OrdersManager::Instance())
        orders->OrderFinishCustomer();
    else
        Loom::L::Assert(true, "FinishTool: the level has no OrdersManager; no customer comes back");
    ToolBase::Start();
}

void FinishTool::StateHandler(GameManager::GameStates aTargetState)
{
    if (aTargetState != GameManager::GameStates::GamePlay) return;
    // Unsubscribing before the scene starts keeps a later return to GamePlay from making a second
    // preview and revealing the stars again.
    GameManager::OnGameStateChange().Unsubscribe(_stateToken);
    _stateToken = 0;
    InitializeFinish();
}

void FinishTool::InitializeFinish()
{
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetLive(FinishCamera);
    // The delayed call holds a Ref instead of a bare this, so if the tool is gone when the delay
    // ends, Get() gives null and nothing is revealed.
    Ref<FinishTool> self(this);
    Loom::LoomDelayed::Call(StarsDelay,
                            [self]
                            {
                                if (FinishTool* tool = self.Get()) tool->Reveal();
                            });
    InitializePreview();
}

void FinishTool::Reveal()
{
    OrdersManager* orders = OrdersManager::Instance();
    // Without an OrdersManager the result counts as 0 stars and not good, so there is no cheer or
    // confetti. Halves round to the even number: 2.5 shows 2 stars, 3.5 shows 4.
    const float overall = orders ? orders->GetOverallStars() : 0.f;
    const bool good = orders && orders->IsGood;
    if (StarSequencer* stars = starsSequencer.Get()) stars->ShowStars(ScoreManager::RoundHalfEven(overall));
    if (GameObject* confetti = confettiRef.Get())
    {
        if (!good)
            confetti->SetActive(false);
        else
            for (ParticleSystem* burst : confetti->GetComponentsInChildren<ParticleSystem>())
                burst->Play();
    }
    if (AudioSource* cheer = cheerSound.Get(); cheer && good) cheer->Play();
    if (auto* ingame = MenuController<InGameController>())
        ingame->ShowRestartButton(false).ShowProgressBar(false);
}

void FinishTool::InitializePreview()
{
    OrdersManager* orders = OrdersManager::Instance();
    Transform* holder = previewHolder.Get();
    // This Assert returns true when the bad condition holds, the reverse of the standard assert,
    // so past this point both pointers can be used.
    if (Loom::L::Assert(orders == nullptr || holder == nullptr,
                        "FinishTool: no preview without an OrdersManager and a previewHolder"))
        return;
    const Prefab preview = orders->GetResultPreview();
    GameObject* made = preview.Instantiate(holder);
    if (!made) return;
    // The current card's order comes first; without a card or its data, the order is looked up by
    // the saved index. If that finds none either, the scale is 1.
    const Order* card = orders->CurrentCard();
    const std::shared_ptr<ScriptableOrder> order =
        card && card->orderData ? card->orderData : orders->SavedOrder(SaveBoxLoader::Load().orderIndex);
    const float scale = order ? order->previewScale : 1.f;
    // This replaces the prefab's own root scale rather than multiplying it.
    made->GetTransform().SetLocalScale(Vector3(scale));
    _preview = made;
}

void FinishTool::OnToolUpdate()
{
    // Input is polled each update until it is first active; after that the button stays shown even
    // if input is switched off again.
    if (buttonShown || !IsInputActive()) return;
    buttonShown = true;
    if (Transform* canvas = buttonCanvas.Get()) canvas->GetGameObject().SetActive(true);
}

void FinishTool::Finish()
{
    // A second click would otherwise end the step twice.
    if (_finished) return;
    _finished = true;
    ToolActionFinish();
}

void FinishTool::Reflect(TypeBuilder<FinishTool>& aType)
{
    aType.Base<ToolBase>()
        .Field("starsSequencer", &FinishTool::starsSequencer)
        .Field("previewHolder", &FinishTool::previewHolder)
        .Field("buttonCanvas", &FinishTool::buttonCanvas)
        .Field("confettiRef", &FinishTool::confettiRef)
        .Field("finishButton", &FinishTool::finishButton)
        .Field("cheerSound", &FinishTool::cheerSound);
}
} // namespace Kiln
