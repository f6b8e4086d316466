/*
 * Shows an amount that can jump or count to its target: the setters store the target, and Update
 * moves the displayed number towards it until the two meet.
 */
#include "ui/ingame/CashBar.h"

#include "platform/time/Time.h"
#include "platform/ui/UILabel.h"
#include "ui/ingame/WidgetSlide.h"

#include <cmath>
#include <string>

namespace Kiln
{
using namespace Anvil;

void CashBar::SetValueAnimated(float aValue)
{
    if (std::fabs(aValue - _currentValue) <= 0.00001f) return;
    _currentValue = aValue;
    _isAnimate = true;
}

void CashBar::SetValue(int aValue)
{
    // A running count needs no cancelling: with both amounts equal, the next Update finds no gap
    // and stops.
    _currentValue = _displayValue = static_cast<float>(aValue);
    WriteLabel(_displayValue);
}

void CashBar::WriteLabel(float aValue)
{
    if (UILabel* l = label.Get()) l->SetText(std::to_string(std::lround(aValue)));
}

void CashBar::Show(bool aVisible)
{
    if (aVisible)
        WidgetSlide::In(*this, container.Get(), _tweenPosition, _tweenAlpha);
    else
        WidgetSlide::Out(*this, container.Get(), _tweenPosition, _tweenAlpha);
}

void CashBar::Update()
{
    if (!_isAnimate) return;
    // Each frame closes a share of the remaining gap: at speed 5 and 0.02 s a count from 0 to 100
    // reaches 10, then 19.
    _displayValue = _displayValue + (_currentValue - _displayValue) * (animateSpeed * Time::DeltaTime());
    if (std::fabs(_displayValue - _currentValue) < 0.5f)
    {
        _displayValue = _currentValue;
        _isAnimate = false;
    }
    WriteLabel(_displayValue);
}

void CashBar::Reflect(TypeBuilder<CashBar>& aType)
{
    aType.Base<UIElement>()
        .Field("container", &CashBar::container)
        .Field("label", &CashBar::label)
        .Field("animateSpeed", &CashBar::animateSpeed);
}
} // namespace Kiln
