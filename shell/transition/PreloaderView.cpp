/*
 * Places copies of a template sprite on a circle and makes a bright spot run round them.
 * Initialize fills _items once. Update then first draws and dims the dots from their stored
 * brightness and only afterwards moves the spot when _interval runs out, so a newly lit dot shows
 * on the following update. Show and Hide leave the dots alone and fade the view as a whole.
 */
#include "shell/transition/PreloaderView.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UISprite.h"

#include <algorithm>
#include <cmath>

namespace Kiln
{
using namespace Anvil;

void PreloaderView::Reflect(TypeBuilder<PreloaderView>& aType)
{
    aType.Field("dotTemplate", &PreloaderView::dotTemplate)
        .Field("radius", &PreloaderView::radius)
        .Field("count", &PreloaderView::count)
        .Field("fadeTime", &PreloaderView::fadeTime)
        .Field("fadeSpeed", &PreloaderView::fadeSpeed);
}

void PreloaderView::Initialize()
{
    if (_isInitialized) return;
    _isInitialized = true;
    _nextIndex = 0;
    _interval = fadeTime * 0.5f;
    const int n = std::max(count, 0);
    _items.assign(static_cast<std::size_t>(n), LoaderItem{});
    // The dots share the full turn: with 8 of them the step is 45 degrees, so dot 2 sits at 90
    // degrees, at (0, radius).
    const float step = n > 0 ? 360.f / static_cast<float>(n) : 0.f;
    for (int i = 0; i < n; ++i)
    {
        GameObject* dot = dotTemplate.Instantiate(&T(), false);
        // A dot that can't be made, or has no sprite, leaves an empty item in its slot; the spot
        // still spends a step there, which keeps its pace round the ring.
        if (!dot) continue;
        const float angle = step * static_cast<float>(i);
        const float radians = angle * Math::Deg2Rad;
        Transform& t = dot->GetTransform();
        t.SetLocalRotation(Math::Euler(0, 0, angle));
        t.SetLocalPosition(Vector3(radius * std::cos(radians), radius * std::sin(radians), 0));
        UISprite* sprite = dot->GetComponent<UISprite>();
        if (!sprite) continue;
        sprite->SetAlpha(fadeTime / static_cast<float>(i + 1));
        _items[static_cast<std::size_t>(i)] = {Ref<UISprite>(sprite), sprite->Alpha()};
    }
}

void PreloaderView::Update()
{
    if (!_isInitialized) return;
    const float dt = Time::DeltaTime();
    for (LoaderItem& item : _items)
    {
        if (UISprite* sprite = item.sprite.Get())
            sprite->SetAlpha(fadeTime > 0.f ? item.time / fadeTime + 0.1f : 0.1f);
        item.time = std::max(item.time - fadeSpeed * dt, 0.f);
    }
    _interval -= dt;
    if (_interval < 0.f)
    {
        _interval = fadeTime * 0.5f;
        if (_items.empty()) return;
        // Index 0 wraps to the last dot, so with 8 dots the first step goes from 0 to 7.
        _nextIndex = _nextIndex <= 0 ? static_cast<int>(_items.size()) - 1 : _nextIndex - 1;
        _items[static_cast<std::size_t>(_nextIndex)].time = fadeTime;
    }
}

void PreloaderView::Show(bool aAnimate)
{
    SetActive(true);
    if (!aAnimate)
    {
        SetAlpha(1.f);
        return;
    }
    _tweenAlpha.Kill();
    _tweenAlpha = TweenManager::Main()
                      .FromTo([this](float aAlpha) { SetAlpha(aAlpha); }, 0.f, 1.f, 0.25f)
                      .SetEase(Ease::OutSine)
                      .BindTo(Watch());
    SetAlpha(0.f);
}

void PreloaderView::Hide(bool aAnimate)
{
    if (!aAnimate)
    {
        SetActive(false);
        return;
    }
    _tweenAlpha.Kill();
    // Deactivation waits for the end of the fade, which starts at the current alpha.
    _tweenAlpha =
        TweenAlpha(
            *this, [this] { return Alpha(); }, [this](float aAlpha) { SetAlpha(aAlpha); }, 0.f, 0.25f)
            .SetEase(Ease::InSine)
            .OnComplete([this] { SetActive(false); });
}
} // namespace Kiln
