/*
 * Turns the saved work object index and the current order level's size into a fraction, shown as a
 * gliding slider and an instant percentage. UpdateOrderProgress gathers the inputs and passes them
 * through the two static helpers, which touch no state.
 */
#include "gameplay/orders/OrderProgress.h"

#include "gameplay/orders/OrderController.h"
#include "gameplay/states/StageController.h"
#include "platform/scene/RefField.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "shell/save/SaveBox.h"

#include <algorithm>
#include <cmath>

namespace Kiln
{
using namespace Anvil;

void OrderProgress::Reflect(TypeBuilder<OrderProgress>& aType)
{
    aType.Field("progressText", &OrderProgress::progressText)
        .Field("progressSlider", &OrderProgress::progressSlider);
}

// Index 1 of 4 work objects gives 1 / 3, shown as "33%"; the clamp keeps a stale index, say 6 of
// 4, at 1.
float OrderProgress::Fraction(int aWorkObjectIndex, int aWorkObjects)
{
    // A level of the finishing work object alone is done as soon as it is reached.
    if (aWorkObjects <= 1) return 1.f;
    return std::clamp(static_cast<float>(aWorkObjectIndex) / static_cast<float>(aWorkObjects - 1), 0.f, 1.f);
}

std::string OrderProgress::Percent(float aFraction)
{
    return std::to_string(static_cast<int>(std::lround(aFraction * 100.f))) + "%";
}

void OrderProgress::UpdateOrderProgress()
{
    const StageController* stage = StageController::Instance();
    const OrderController* level = stage ? stage->currentLevel.Get() : nullptr;
    const float fraction = level ? Fraction(SaveBoxLoader::Load().workObjectIndex, level->Count()) : 0.f;
    // A slide still running would keep writing its own values, so it ends before the next one
    // starts from the slider's present value.
    _slide.Kill();
    if (UISlider* slider = progressSlider.Get())
        _slide = TweenManager::Main()
                     .To([slider] { return slider->value; },
                         [slider](float aValue) { slider->SetValue(aValue); }, fraction, SlideTime)
                     .BindTo(slider->Watch());
    if (UILabel* text = progressText.Get()) text->SetText(Percent(fraction));
}
} // namespace Kiln
