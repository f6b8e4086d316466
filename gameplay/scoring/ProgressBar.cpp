/*
 * Builds and drives the progress bar shown during play: one slider segment and one icon for each
 * activity of the current work object, plus a finish flag. Entering GamePlay shows the canvas and
 * rebuilds everything; LengthTools is set first, because the arrays, positions and objects are all
 * sized from it. Afterwards AnaliseResultBar, LineBar and FinishBar change the built objects,
 * finding their place through UIManager's NumStepTools. Before the first build the arrays are
 * empty, which those methods tolerate.
 */
#include "gameplay/scoring/ProgressBar.h"

#include "gameplay/orders/OrderController.h"
#include "gameplay/orders/WorldCanvas.h"
#include "gameplay/scoring/IconTools.h"
#include "gameplay/states/StageController.h"
#include "gameplay/ui/UIManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "gameplay/workobjects/ToolTemplate.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/base/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "shell/save/SaveBox.h"

#include <algorithm>
#include <vector>

namespace Kiln
{
using namespace Anvil;

namespace
{
// Keys of the caption's numbers; nothing in the game writes them.
constexpr const char* ProgressBarActivityKey = "Activity";
constexpr const char* ProgressBarStepKey = "Step";
} // namespace

void ProgressBar::Reflect(TypeBuilder<ProgressBar>& aType)
{
    aType.Field("barHolder", &ProgressBar::barHolder)
        .Field("canvasBar", &ProgressBar::canvasBar)
        .Field("Length", &ProgressBar::Length)
        .Field("nameLevel", &ProgressBar::nameLevel)
        .Field("iconTools", &ProgressBar::iconTools)
        .Field("Slider", &ProgressBar::Slider)
        .Field("MaxPoints", &ProgressBar::MaxPoints)
        .Field("FinishSprite", &ProgressBar::FinishSprite);
}

std::string ProgressBar::Caption(int aActivity, int aStep)
{
    return "Activity " + std::to_string(aActivity) + ", Step " + std::to_string(aStep) + "/1";
}

void ProgressBar::Awake()
{
    if (UIManager* ui = UIManager::Instance()) ui->progress = Ref<ProgressBar>(this);
    GameManager::OnGameStateChange().Subscribe(Watch(), [this](GameManager::GameStates aState)
                                               { StateHandler(aState); });
}

void ProgressBar::StateHandler(GameManager::GameStates aState)
{
    if (aState == GameManager::GameStates::GamePlay)
    {
        CanvasBar(true);
        InitializeProgressBar();
        return;
    }
    // The bar belongs to the play: out of it (the lobby's start, the card, a resume) it is put away; under
    // the stars screen it stays as it was.
    if (aState != GameManager::GameStates::Paused) CanvasBar(false);
}

// Null covers no stage, no current level, an empty level or an unset entry; the bar then consists
// of the flag alone. A saved index of 7 with 4 work objects selects 3.
WorkObjectController* ProgressBar::CurrentWorkObject()
{
    StageController* stage = StageController::Instance();
    OrderController* level = stage ? stage->currentLevel.Get() : nullptr;
    if (!level || level->workObjects.empty()) return nullptr;
    const int saved = SaveBoxLoader::Load().workObjectIndex;
    const int count = static_cast<int>(level->workObjects.size());
    // The order level clamps a stale index when it starts; follow the same work object.
    const int index = std::clamp(saved, 0, count - 1);
    return level->workObjects[static_cast<std::size_t>(index)].Get();
}

void ProgressBar::InitializeProgressBar()
{
    const SaveBox record = SaveBoxLoader::Load();
    if (UIPanel* canvas = canvasBar.Get())
        if (Camera* camera = WorldCanvas::EventCamera()) canvas->eventCamera = Ref<Camera>(camera);
    if (UIManager* ui = UIManager::Instance()) ui->progress = Ref<ProgressBar>(this);

    const WorkObjectController* workObject = CurrentWorkObject();
    LengthTools = workObject ? static_cast<int>(workObject->activities.size()) : 0;
    // Work object index 1 with no stored keys reads "Activity 2, Step 1/1"; each key replaces its
    // own number independently.
    if (UILabel* caption = nameLevel.Get())
    {
        // The stored numbers when someone set them; otherwise the piece being made.
        const int activity = Prefs::HasKey(ProgressBarActivityKey) ? Prefs::GetInt(ProgressBarActivityKey, 0)
                                                                   : record.workObjectIndex + 1;
        const int step = Prefs::HasKey(ProgressBarStepKey) ? Prefs::GetInt(ProgressBarStepKey, 0) : 1;
        caption->SetText(Caption(activity, step));
    }
    // One icon more than sliders: the extra last place is the finish flag's. Assigning also drops
    // the references to the previous bar's objects.
    IconsBar.assign(static_cast<std::size_t>(LengthTools) + 1, {});
    SliderBar.assign(static_cast<std::size_t>(LengthTools), {});
    PositionIcon.assign(static_cast<std::size_t>(LengthTools) + 1, Vector3(0.f));
    CalculatePositions();
    Rebuild(workObject);
}

// Spreads the icons evenly around the holder's centre. Length 600 with 3 activities gives a step
// of 200 and icons at -300, -100, 100 and 300, the last being the flag. The test for 0 prevents a
// division by zero.
void ProgressBar::CalculatePositions()
{
    // A work object without activities has the finish flag alone, at the bar's start.
    StepPosition = LengthTools > 0 ? Length / LengthTools : 0;
    for (std::size_t k = 0; k < PositionIcon.size(); ++k)
        PositionIcon[k] =
            Vector3(static_cast<float>(Length / -2 + static_cast<int>(k) * StepPosition), 0.f, 0.f);
}

void ProgressBar::Rebuild(const WorkObjectController* aWorkObject)
{
    Transform* holder = barHolder.Get();
    if (!holder)
    {
        Log::Warning("ProgressBar ► no barHolder to build the bar in", GetGameObject().GetName());
        return;
    }
    // Works on a copy of the child list, so destroying children cannot disturb the loop.
    const std::vector<Transform*> old = holder->Children();
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        Object::Destroy(&(*it)->GetGameObject());

    // A prefab that fails to instantiate leaves its entry empty, which later users check for; an
    // empty sprite name keeps the prefab's own image.
    const auto makeIcon = [&](std::size_t aIndex, const std::string& aSprite)
    {
        GameObject* icon = iconTools.Instantiate(holder);
        if (!icon) return;
        icon->GetTransform().SetLocalPosition(PositionIcon[aIndex]);
        icon->GetTransform().SetLocalScale(Vector3(IconScale));
        if (IconTools* tools = icon->GetComponent<IconTools>())
            if (UISprite* image = tools->iconTools.Get(); image && !aSprite.empty())
                image->SetSprite(aSprite);
        IconsBar[aIndex] = Ref<GameObject>(icon);
    };
    for (int k = 0; k < LengthTools; ++k)
    {
        const std::size_t i = static_cast<std::size_t>(k);
        if (GameObject* slider = Slider.Instantiate(holder))
        {
            // Half a step to the right places the segment midway between its icon and the next:
            // with a step of 200, the slider for the icon at -300 sits at -200.
            slider->GetTransform().SetLocalPosition(PositionIcon[i] +
                                                    Vector3(static_cast<float>(StepPosition / 2), 0.f, 0.f));
            slider->GetTransform().SetLocalScale(Vector3(1.f));
            if (UIWidget* widget = slider->GetComponent<UIWidget>())
                widget->SetSize(static_cast<float>(StepPosition), static_cast<float>(SliderHeight));
            if (UISlider* bar = slider->GetComponent<UISlider>()) bar->SetValue(0.f);
            SliderBar[i] = Ref<GameObject>(slider);
        }
        const ActivityController* activity = aWorkObject ? aWorkObject->activities[i].Get() : nullptr;
        makeIcon(i, activity ? ToolTemplate::ActivityIcon(activity->tool) : std::string());
    }
    makeIcon(static_cast<std::size_t>(LengthTools), FinishSprite);
    // A flag left true from the previous bar would make LineBar(true) return early and leave the
    // new line unstarted.
    isActivePlay = false;
}

// Without a UIManager this is 0. The upper limit does not depend on LengthTools, so callers must
// still compare the index with the array size.
int ProgressBar::CurrentIndex() const
{
    const UIManager* ui = UIManager::Instance();
    return std::clamp(ui ? ui->NumStepTools() : 0, 0, MaxIconIndex);
}

GameObject* ProgressBar::CurrentSlider() const
{
    const std::size_t k = static_cast<std::size_t>(CurrentIndex());
    return k < SliderBar.size() ? SliderBar[k].Get() : nullptr;
}

// aNum is the fill of the current segment, held to 0..1. The icon is coloured once, since
// ActiveIcon sets isActive. The SliderBar check also covers IconsBar, which is one entry longer.
void ProgressBar::AnaliseResultBar(float aNum)
{
    if (IconsBar.empty()) return;
    const std::size_t k = static_cast<std::size_t>(CurrentIndex());
    // Past the activities there is no segment to fill (the index came from another work object).
    if (k >= SliderBar.size()) return;
    if (GameObject* icon = IconsBar[k].Get())
        if (IconTools* tools = icon->GetComponent<IconTools>(); tools && !tools->isActive)
            tools->ActiveIcon();
    if (GameObject* slider = SliderBar[k].Get())
        if (UISlider* bar = slider->GetComponent<UISlider>()) bar->SetValue(std::clamp(aNum, 0.f, 1.f));
}

// Colours the flag only when the tool count equals the number of activities: with 3 activities, a
// count of 3 colours the icon at index 3. It compares the raw count, as CurrentIndex may have
// capped it.
void ProgressBar::FinishBar()
{
    const UIManager* ui = UIManager::Instance();
    if (!ui || ui->NumStepTools() != LengthTools || LengthTools == 0 || IconsBar.empty()) return;
    if (GameObject* icon = IconsBar.back().Get())
        if (IconTools* tools = icon->GetComponent<IconTools>()) tools->ActiveIcon();
}

void ProgressBar::CanvasBar(bool aIsEnabled)
{
    if (UIPanel* canvas = GetGameObject().GetComponentInParent<UIPanel>()) canvas->SetEnabled(aIsEnabled);
}

// Acts only on a change, so repeated calls with the same value do nothing. The new state is
// recorded even when no slider or animator is found.
void ProgressBar::LineBar(bool aIsActive)
{
    if (aIsActive == isActivePlay) return;
    isActivePlay = aIsActive;
    GameObject* slider = CurrentSlider();
    Animator* line = slider ? slider->GetComponentInChildren<Animator>(true) : nullptr;
    if (!line) return;
    if (aIsActive)
    {
        line->SetEnabled(true);
        return;
    }
    // Puts the line back at its resting place, as disabling the animator alone would leave it
    // where the animation had moved it.
    line->GetTransform().SetLocalPosition(LineRestPosition);
    line->SetEnabled(false);
}
} // namespace Kiln
