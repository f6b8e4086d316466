#pragma once
// FinishTool: the last tool of an order. It shows the finished product.
//
// When it starts it hides its button canvas, calls the customer back
// (OrdersManager::OrderFinishCustomer) and waits for GamePlay. Then the view
// goes to the camera "orderCam", the preview of the result (the good or the
// poor model, by the order's overall stars) appears under `previewHolder` at
// the order's preview scale, and 0.2 s later the overall stars are revealed
// (rounded half to even), the confetti bursts for a good result (and goes
// for a poor one), and the in-game restart button and progress bar go. The
// finishing button is shown once input is enabled; pressing it ends the
// activity's one step (once, however often it is pressed). A tool made while
// the game is already in GamePlay waits for the next GamePlay. Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "tools/base/ToolBase.h"

namespace Anvil
{
class AudioSource;
class GameObject;
class Transform;
} // namespace Anvil

namespace Kiln
{
class StarSequencer;
class UIButtonTrigger;

class FinishTool : public ToolBase
{
  public:
    static constexpr const char* FinishCamera = "orderCam";
    static constexpr float StarsDelay = 0.2f;

    Anvil::Ref<StarSequencer> starsSequencer;   // the overall stars
    Anvil::Ref<Anvil::Transform> previewHolder; // the preview is made under it
    Anvil::Ref<Anvil::Transform> buttonCanvas;  // the finishing button's canvas
    Anvil::Ref<Anvil::GameObject> confettiRef;  // bursts for a good result
    Anvil::Ref<UIButtonTrigger> finishButton;   // calls Finish()
    Anvil::Ref<Anvil::AudioSource> cheerSound;  // plays for a good result

    void Start() override;
    void StateHandler(GameManager::GameStates aTargetState);
    void InitializeFinish();
    void InitializePreview();
    // The finishing button: ends the step.
    void Finish();

    // The preview made, or null.
    [[nodiscard]] Anvil::GameObject* Preview() const { return _preview.Get(); }
    [[nodiscard]] bool ButtonShown() const { return buttonShown; }

    static void Reflect(Anvil::TypeBuilder<FinishTool>& aType);

  protected:
    void OnToolUpdate() override;

  private:
    void Reveal();

    bool buttonShown = false;
    bool _finished = false;
    Anvil::EventToken _stateToken = 0;
    Anvil::Ref<Anvil::GameObject> _preview;
};
} // namespace Kiln
