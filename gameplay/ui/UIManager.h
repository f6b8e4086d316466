#pragma once
// The level's own UI: UIManager (a scene singleton of the level) puts a short
// loading overlay over the level when it starts, opens the settings panel
// for the in-game settings button, holds the flag that keeps the tools from
// taking touches while the camera moves, and records the index of the
// current activity for the progress bar. Setting is the settings panel
// (sound and vibration, kept in the preference store under "Sound" and
// "Vibration": 0 on, 1 off), Ads a pause overlay and NewTools a hint that
// removes itself.
//
// When it starts the manager also applies the stored "Sound" choice to the
// master volume, so a sound switched off stays off after a restart before the
// panel is ever opened. Main thread only.
#include "core/scene/Singleton.h"
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefField.h"

#include <vector>

namespace Anvil
{
class GameObject;
class Transform;
} // namespace Anvil

namespace Kiln
{
class ProgressBar;

class UIManager : public Loom::Singleton<UIManager>
{
  public:
    static constexpr float LoadingOverlayTime = 5.f;

    bool isBlockMove = false;                           // the tools' touch effects ignore touches while set
    Anvil::Ref<Anvil::Transform> canvasHolder;          // parent of the overlays and panels
    Anvil::Prefab settingsPref;                         // the settings panel (carries Setting)
    Anvil::Prefab loadingPref;                          // the loading overlay
    std::vector<Anvil::Ref<Anvil::GameObject>> uiStack; // panels opened, newest last; closing does not pop
    Anvil::Ref<ProgressBar> progress;                   // the level's progress bar; it registers itself

    [[nodiscard]] int NumStepTools() const { return _numStepTools; }
    void SetNumStepTools(int aIndex) { _numStepTools = aIndex; }

    // The loading overlay, destroyed 5 s (scaled) later.
    void ShowTransition();
    // Switches the touch stick off and opens the settings panel.
    void ShowSettings();

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<UIManager>& aType);

  private:
    int _numStepTools = 0;
};
} // namespace Kiln
