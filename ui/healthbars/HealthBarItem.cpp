/*
 * Draws one health bar as two fills over a background. Setting a value resizes the front fill at
 * once and starts a slide that Update carries on frame by frame for the back fill. Update also
 * steps the background through the blink colours while the value is low. UpdateVisual turns the
 * stored values into widths, so the setters change state first and call it last.
 */
#include "ui/healthbars/HealthBarItem.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UISprite.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;

void HealthBarItem::VisualItem::Reflect(TypeBuilder<VisualItem>& aType)
{
    aType.Field("kind", &VisualItem::kind).Field("spriteName", &VisualItem::spriteName);
}

void HealthBarItem::SetKind(HealthBarKind aKind)
{
    _kind = aKind;
    // The first visual of the kind wins. With no match the sprite and background colour stay as
    // they were, though the kind has already changed.
    for (const VisualItem& visual : visuals)
        if (visual.kind == aKind)
        {
            if (UISprite* bg = background.Get()) bg->SetColor(defaultColor);
            if (UISprite* f = fill.Get()) f->SetSprite(visual.spriteName);
            return;
        }
}

// The comparison is strict: with a maximum of 1 and a threshold of 0.2, a value of 0.2 does not
// blink but 0.19 does.
bool HealthBarItem::ShouldBlink(float aValue) const
{
    // A zero maximum would divide by zero: such a bar is empty, never low.
    return _kind == HealthBarKind::Player && _maxValue > 0.f && aValue / _maxValue < activateBlinkPercent;
}

void HealthBarItem::SetValue(float aValue)
{
    _isBlink = ShouldBlink(aValue);
    // The slide starts from the last value set, not from where the back fill stands, and must be
    // saved before _value is overwritten.
    _prevValue = _value;
    _value = aValue;
    _isAnimate = true;
    _time = 0.f;
    UpdateVisual();
}

void HealthBarItem::SetValueImmediate(float aValue)
{
    _value = _visualValue = aValue;
    _isBlink = ShouldBlink(aValue);
    UpdateVisual();
}

void HealthBarItem::SetMaxValue(float aValue)
{
    _maxValue = aValue;
    UpdateVisual();
}

Vector3 HealthBarItem::Position()
{
    return T().GetLocalPosition();
}

void HealthBarItem::SetPosition(const Vector3& aPosition)
{
    T().SetLocalPosition(aPosition);
}

float HealthBarItem::FillWidth(float aValue) const
{
    // With offset 16 and width 168, a value of 0.5 out of 1 gives 16 + 84 = 100. A zero maximum
    // leaves just the offset.
    const float fraction = _maxValue != 0.f ? aValue / _maxValue : 0.f;
    return static_cast<float>(offset) + std::round(width * fraction);
}

void HealthBarItem::UpdateVisual()
{
    if (UISprite* f = fill.Get()) f->SetWidth(FillWidth(_value));
    if (UISprite* p = previousFill.Get()) p->SetWidth(FillWidth(_visualValue));
    // Blinking leaves its last colour on the background, so the default is put back once the value
    // is no longer low.
    if (!_isBlink)
        if (UISprite* bg = background.Get()) bg->SetColor(defaultColor);
}

void HealthBarItem::Update()
{
    const float dt = Time::DeltaTime();
    if (_isAnimate)
    {
        _time += dt;
        // A duration of zero or less evaluates the curve at 1, and the slide ends in this same
        // frame.
        const float k = fillCurve.Evaluate(fillDuration > 0.f ? _time / fillDuration : 1.f);
        // A factor of 0 is the old value and 1 the new one: from 1 to 0.5, a factor of 0.5 gives
        // 0.75.
        _visualValue = _prevValue + (_value - _prevValue) * k;
        if (_time >= fillDuration) _isAnimate = false;
        UpdateVisual();
    }
    if (_isBlink)
    {
        _blinkInterval += dt;
        if (_blinkInterval > blinkInterval)
        {
            // An empty colour list would make the modulo below divide by zero.
            if (!blinkColors.empty())
            {
                // Steps before showing, so from index 0 a list of three shows entries 1, 2, 0 and
                // so on.
                _blinkIndex = (_blinkIndex + 1) % static_cast<int>(blinkColors.size());
                if (UISprite* bg = background.Get())
                    bg->SetColor(blinkColors[static_cast<std::size_t>(_blinkIndex)]);
            }
            _blinkInterval = 0.f;
        }
    }
}

void HealthBarItem::Reflect(TypeBuilder<HealthBarItem>& aType)
{
    aType.Base<UIElement>()
        .Field("offset", &HealthBarItem::offset)
        .Field("width", &HealthBarItem::width)
        .Field("background", &HealthBarItem::background)
        .Field("fill", &HealthBarItem::fill)
        .Field("previousFill", &HealthBarItem::previousFill)
        .Field("fillDuration", &HealthBarItem::fillDuration)
        .Field("fillCurve", &HealthBarItem::fillCurve)
        .Field("activateBlinkPercent", &HealthBarItem::activateBlinkPercent)
        .Field("blinkInterval", &HealthBarItem::blinkInterval)
        .Field("defaultColor", &HealthBarItem::defaultColor)
        .Field("blinkColors", &HealthBarItem::blinkColors)
        .Field("visuals", &HealthBarItem::visuals);
}
} // namespace Kiln
