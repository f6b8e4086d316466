#pragma once
// Setting: the settings panel's switches. Sound off sets the master volume
// to 0 and stores "Sound" = 1; vibration off stores "Vibration" = 1, which
// VibroManager reads before every haptic. When the panel starts it shows and
// re-applies the stored choices (a first run stores 0 under both keys).
// Closing (the close button or the back key) gives the touch stick back,
// restores time scale 1 and destroys the panel 0.1 s later.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefField.h"

#include <vector>

namespace Anvil
{
class UISprite;
}

namespace Kiln
{
class UIButtonTrigger;

class Setting : public Anvil::Component
{
  public:
    static constexpr const char* SoundKey = "Sound";
    static constexpr const char* VibrationKey = "Vibration";
    static constexpr float CloseDelay = 0.1f;

    // [0] the sound switch's face, [1] and [2] its on and off marks; [3] to [5] the same for vibration.
    std::vector<Anvil::Ref<Anvil::UISprite>> CheckBox;
    Anvil::Color Enable{0.24f, 0.70f, 0.44f, 1.f};  // face colour when on
    Anvil::Color Dicable{0.55f, 0.57f, 0.62f, 1.f}; // face colour when off
    // The buttons the panel listens to: the two switches and the close button.
    Anvil::Ref<UIButtonTrigger> btnSound;
    Anvil::Ref<UIButtonTrigger> btnVibration;
    Anvil::Ref<UIButtonTrigger> btnClose;

    void EnabledSound();
    void DisabledSound();
    void EnabledVibration();
    void DisabledVibration();
    // Toggles, bound to the two switches.
    void OffOnnSource();
    void OffOnVibration();
    // Bound to the close button.
    void close();

    [[nodiscard]] bool IsClosing() const { return _closing; }

    void Start() override;
    void Update() override;
    static void Reflect(Anvil::TypeBuilder<Setting>& aType);

  private:
    // Colours face aFace and shows mark aOn or aOff.
    void ShowSwitch(std::size_t aFace, bool aOn);

    bool _closing = false;
};
} // namespace Kiln
