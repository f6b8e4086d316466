#pragma once
// Painting tools: BrushTool, the paint brush of the painting activity, and
// Brash, a free brush cursor.
//
// BrushTool: the player drags over the work object. The brush model follows
// the finger on whatever surface the pointer ray hits (10 units from the main
// camera, every layer), leaning back towards the camera; the painter object
// (a Painter, which paints the paintable surfaces under the pointer) is
// switched on at the first press and stays on for the rest of the activity.
// While the finger is down the progress bar's segment animates; a release
// stops it. Only frames in which the ray hits a surface count towards the
// five seconds of painting (`continueTreshold`), after which the continue
// button is shown; pressing it (Continue) ends the painting step, once.
// Nothing happens while the touch stick is off (the tool's input gate, which
// the painter obeys too); the game state plays no part. The brush never sets
// `toolActive`. Main thread only.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "tools/base/ToolBase.h"

namespace Anvil
{
class Transform;
}

namespace Kiln
{
class UIButtonTrigger;
class UIManager;

class BrushTool : public ToolBase
{
  public:
    static constexpr float RayLength = 10.f;
    static constexpr float DefaultContinueTreshold = 5.f;

    Anvil::Ref<Anvil::Transform> continueButton; // the continue button's object
    Anvil::Ref<UIButtonTrigger> continueTrigger; // the button itself; calls Continue()
    Anvil::Ref<Anvil::Transform> painter;        // the painter object
    Anvil::Ref<Anvil::Transform> brushModel;     // the brush's model

    void Start() override;
    void InitializeTool(Anvil::PathCreator*) override {}
    void UpdateToolPath() override {}
    void UpdateToolPosition() override {}
    // The continue button: ends the painting step.
    void Continue();

    // Seconds the finger was held over a surface so far.
    [[nodiscard]] float Timer() const { return timer; }
    [[nodiscard]] bool ContinueAvailable() const { return continueAvailable; }
    [[nodiscard]] float ContinueTreshold() const { return continueTreshold; }
    // The surface point under the last press.
    [[nodiscard]] Anvil::Vector3 InitialMousePos() const { return initialMousePos; }

    static void Reflect(Anvil::TypeBuilder<BrushTool>& aType);

  protected:
    void OnToolUpdate() override;

  private:
    // The pointer ray's hit: position and the surface's normal; false on none.
    bool CastPointer(Anvil::Vector3& aPoint, Anvil::Vector3& aNormal) const;
    void PlaceBrush(const Anvil::Vector3& aPoint, const Anvil::Vector3& aNormal) const;
    void LineBar(bool aIsActive) const;
    void SetContinueShown(bool aShown) const;

    UIManager* _uiManager = nullptr;
    bool continueAvailable = false;
    float continueTreshold = DefaultContinueTreshold;
    float timer = 0.f;
    Anvil::Vector3 initialMousePos{0.f};
    bool _finished = false;
};
} // namespace Kiln
