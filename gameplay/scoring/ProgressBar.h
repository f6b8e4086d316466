#pragma once
// ProgressBar: the world-space bar of a work object's activities, floating
// over the workbench. One icon per activity (its tool's icon) and the finish
// flag, with a slider between each icon and the next that fills with the
// activity's finished steps; reached icons light up.
//
// It registers itself as UIManager.progress when it wakes and rebuilds itself
// every time the game enters GamePlay (the start of every work object and the
// end of every stars screen), from the current order level's work object.
// Its canvas shows only in play: the other states (but Paused, under the
// stars screen) put it away, so cameras of the card or the start see none.
// The activity reports its steps (AnaliseResultBar), the brush tools switch
// the current segment's animation (LineBar). With no order level, or a work
// object without activities, the bar shows the finish flag alone.
// Main thread only.
#include "gameplay/states/GameManager.h"
#include "platform/base/Math.h"
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Anvil
{
class GameObject;
class Transform;
class UILabel;
class UIPanel;
} // namespace Anvil

namespace Kiln
{
class WorkObjectController;

class ProgressBar : public Anvil::Component
{
  public:
    static constexpr int SliderHeight = 80;
    static constexpr float IconScale = 1.5f;
    static constexpr int MaxIconIndex = 99;
    static inline const Anvil::Vector3 LineRestPosition{-200.f, 22.f, 0.f}; // the segment's animation at rest

    Anvil::Ref<Anvil::Transform> barHolder;               // parent of the icons and sliders
    Anvil::Ref<Anvil::UIPanel> canvasBar;                 // the bar's canvas
    int Length = 600;                                     // width of the bar in canvas units
    Anvil::Ref<Anvil::UILabel> nameLevel;                 // caption above the bar
    int StepPosition = 0;                                 // width of one activity's segment
    Anvil::Prefab iconTools;                              // an icon (carries IconTools)
    Anvil::Prefab Slider;                                 // a segment (carries a UISlider)
    std::vector<Anvil::Ref<Anvil::GameObject>> IconsBar;  // one per activity, then the finish icon
    std::vector<Anvil::Ref<Anvil::GameObject>> SliderBar; // one per activity
    std::vector<Anvil::Vector3> PositionIcon;             // icon positions, one more than the activities
    int LengthTools = 0;                                  // activities of the current work object
    float MaxPoints = 0.f;                                // designer data; not used
    std::string FinishSprite = "icon_finish";             // image of the finish icon
    bool isActivePlay = false;                            // the current segment's animation runs

    void InitializeProgressBar();
    // The current activity's slider shows aNum (0 to 1) and its icon lights up.
    void AnaliseResultBar(float aNum);
    // Lights the finish icon once the last activity is reached.
    void FinishBar();
    void UpdateProgress() { AnaliseResultBar(1.f); }
    // Enables or disables the canvas the bar sits on.
    void CanvasBar(bool aIsEnabled);
    // Starts or stops the current segment's animation; repeating a value does nothing.
    void LineBar(bool aIsActive);

    // The caption for the saved activity and step.
    [[nodiscard]] static std::string Caption(int aActivity, int aStep);
    // The work object the bar follows: the current order level's, at the saved index; null for none.
    [[nodiscard]] static WorkObjectController* CurrentWorkObject();

    void Awake() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<ProgressBar>& aType);

  private:
    void StateHandler(GameManager::GameStates aState);
    void CalculatePositions();
    void Rebuild(const WorkObjectController* aWorkObject);
    [[nodiscard]] int CurrentIndex() const;
    [[nodiscard]] Anvil::GameObject* CurrentSlider() const;
};
} // namespace Kiln
