/*
 * Drives a progress bar whose shown value trails its target. SetProgress stores the target and
 * starts the glide, Update advances the shown value each frame, and UpdateVisual turns it into a
 * fill amount and a roller position. The level numbers are kept apart from their labels, so their
 * getters answer even without a label.
 */
#include "ui/ingame/LevelProgress.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "ui/ingame/WidgetSlide.h"

#include <cmath>
#include <string>

namespace Kiln
{
using namespace Anvil;

void LevelProgress::Show(bool aVisible)
{
    if (aVisible)
        WidgetSlide::In(*this, container.Get(), _tweenPosition, _tweenAlpha);
    else
        WidgetSlide::Out(*this, container.Get(), _tweenPosition, _tweenAlpha);
}

void LevelProgress::SetProgress(float aValue)
{
    _progress = aValue;
    _isAnimate = true;
}

void LevelProgress::SetProgressImmediate(float aValue)
{
    _progress = _displayProgress = aValue;
    UpdateVisual();
}

void LevelProgress::SetCurrentLevel(int aLevel)
{
    _currentLevel = aLevel;
    if (UILabel* l = currentLevel.Get()) l->SetText(std::to_string(aLevel));
}

void LevelProgress::SetNextLevel(int aLevel)
{
    _nextLevel = aLevel;
    if (UILabel* l = nextLevel.Get()) l->SetText(std::to_string(aLevel));
}

void LevelProgress::UpdateVisual()
{
    // With an offset of 0.125, progress 0, 0.5 and 1 gives a fill of 0.125, 0.5 and 0.875.
    if (UISprite* f = fill.Get()) f->SetFillAmount(fillOffset + (1.f - 2.f * fillOffset) * _displayProgress);
    // The two sizes add up to the travel only while start is at or below 0 and end at or above 0:
    // from -198 to 198 that is 396, so 0.5 lands at 0.
    if (UISprite* r = roller.Get())
        r->GetTransform().SetLocalPosition(
            Vector3((std::fabs(rollerStartPosition) + std::fabs(rollerEndPosition)) * _displayProgress +
                        rollerStartPosition,
                    0.f, 0.f));
}

void LevelProgress::Update()
{
    if (!_isAnimate) return;
    _displayProgress = _displayProgress + (_progress - _displayProgress) * (4.f * Time::DeltaTime());
    if (std::fabs(_displayProgress - _progress) < 0.01f)
    {
        // The steps shrink with the gap, so the last 0.01 is snapped to end the glide.
        _displayProgress = _progress;
        _isAnimate = false;
    }
    UpdateVisual();
}

void LevelProgress::Reflect(TypeBuilder<LevelProgress>& aType)
{
    aType.Base<UIElement>()
        .Field("container", &LevelProgress::container)
        .Field("currentLevel", &LevelProgress::currentLevel)
        .Field("nextLevel", &LevelProgress::nextLevel)
        .Field("fill", &LevelProgress::fill)
        .Field("roller", &LevelProgress::roller)
        .Field("fillOffset", &LevelProgress::fillOffset)
        .Field("rollerStartPosition", &LevelProgress::rollerStartPosition)
        .Field("rollerEndPosition", &LevelProgress::rollerEndPosition);
}
} // namespace Kiln
