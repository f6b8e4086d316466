#pragma once
// TouchStickView: the floating virtual joystick. Its own widget is a large
// invisible touch area; wherever a finger goes down, the container jumps
// under it, and dragging moves the knob up to `radius` from the centre,
// giving a direction (length up to 1), an angle and a force. On release the
// stick glides back to its rest place near the bottom centre and the knob
// returns to the centre.
//
// It is also the game's detector of a touch anywhere: the lobby registers a
// one-shot touch callback to start a level. Input arrives from the widget
// kit (OnPress, OnDrag) during its event processing; only the finger that
// pressed moves or releases the stick. The view initialises on its first
// frame (it needs the injected ResizeScreenHandler for the virtual size).
#include "platform/base/Event.h"
#include "platform/scene/RefField.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIEvents.h"
#include "shell/menu/UIElement.h"

#include <functional>

namespace Anvil
{
class UISprite;
}

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class ResizeScreenHandler;

class TouchStickView : public UIElement, public Anvil::IUIEventHandler
{
  public:
    using TouchStickViewDelegate = Anvil::Event<>;
    using Callback = std::function<void()>;

    TouchStickViewDelegate EventTouch;   // every press
    TouchStickViewDelegate EventRelease; // every release

    Anvil::Ref<Anvil::Transform> container; // moved under the finger on a press
    Anvil::Ref<Anvil::UISprite> sprStick;   // the knob
    Anvil::Ref<Anvil::UISprite> sprBackground;
    float maxAlpha = 0.4f;
    float radius = 0.f; // UI units the knob may leave the centre; must be > 0
    bool isEnabled = true;

    Anvil::Ref<Kiln::ResizeScreenHandler> ResizeScreenHandler; // injected
    Anvil::Vector2 StickPosition{0, 0};

    TouchStickView& SetEnable(bool aEnable);
    // Fades knob and base in (to maxAlpha) or out; input goes on either way.
    TouchStickView& SetVisible(bool aVisible);
    TouchStickView& Reset();
    TouchStickView& OnTouch(Callback aCallback);
    TouchStickView& OnRelease(Callback aCallback);
    TouchStickView& Show();
    TouchStickView& Hide();

    [[nodiscard]] Anvil::Vector2 Direction() const { return _axis; }
    // Degrees counter-clockwise from +x, in [-180, 180].
    [[nodiscard]] float Angle() const;
    [[nodiscard]] float Distance() const { return _dist; }
    [[nodiscard]] float Force() const { return radius > 0.f ? _dist / radius : 0.f; }
    [[nodiscard]] bool IsTouched() const { return _isTouched; }
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool IsInitialized() const { return _isInit; }
    [[nodiscard]] float StickOffset() const { return _stickOffset; }
    void SetStickOffset(float aOffset);
    // The base's rest place: horizontally centred, StickOffset of the height above the bottom.
    [[nodiscard]] Anvil::Vector3 RestPosition() const;

    void OnPress(bool aPressed) override;
    void OnDrag(Anvil::Vector2 aDelta) override;

    void Update() override;
    [[nodiscard]] bool Ticks() const override { return true; }

    static void Reflect(Anvil::TypeBuilder<TouchStickView>& aType);
    static void DeclareInjections(Loom::LoomInjectBuilder<TouchStickView>& aType);

  private:
    void Initialize();
    void ResetJoystickPosition();
    void Over();
    void Out();
    [[nodiscard]] Anvil::Vector2 VirtualSize() const;

    Callback _touchCallback;
    Callback _releaseCallback;
    Anvil::Ref<Anvil::Transform> _stickTransform;
    Anvil::Vector3 _origPosition{0, 0, 0};
    Anvil::Vector3 _stickPos{0, 0, 0};
    float _dist = 0.f;
    Anvil::Vector2 _axis{0, 0};
    bool _isTouched = false;
    bool _isVisible = false;
    Anvil::Vector2 _deltaPos{0, 0};
    int _currentTouchID = 0;
    bool _isInit = false;
    float _stickOffset = 0.2f;
    Anvil::Tween _tweenTotalAlpha;
    Anvil::Tween _tweenStick;
    Anvil::Tween _tweenBackground;
    Anvil::Tween _tweenPosition;
};
} // namespace Kiln
