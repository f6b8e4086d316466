/*
 * Converts between screen pixels and the root's virtual units, whose origin is the middle of the
 * screen. Every conversion derives from ScreenSize and ActiveHeight on each call, so only the last
 * size reported by CheckResize is stored.
 */
#include "platform/ui/UIRoot.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace Anvil
{
Vector2 UIRoot::ScreenSize() const
{
    const float w = static_cast<float>(Input::ScreenWidth()), h = static_cast<float>(Input::ScreenHeight());
    // A screen without a size would make the divisions by width and height below fail, so a fixed
    // portrait size stands in.
    if (w <= 0 || h <= 0) return {414, 896};
    return {w, h};
}

float UIRoot::ActiveHeight() const
{
    const Vector2 screen = ScreenSize();
    const float h = static_cast<float>(manualHeight > 0 ? manualHeight : 1792);
    if (manualWidth <= 0) return h;
    // With 1792 and 828 set, a 400 x 1000 screen needs 828 * 1000 / 400 = 2070, and VirtualSize
    // then gets back a width of 828.
    return std::max(h, static_cast<float>(manualWidth) * screen.y / screen.x);
}

Vector2 UIRoot::VirtualSize() const
{
    const Vector2 screen = ScreenSize();
    const float h = ActiveHeight();
    return {h * screen.x / screen.y, h};
}

float UIRoot::PixelSizeAdjustment() const
{
    return VirtualSize().y / ScreenSize().y;
}

Vector2 UIRoot::ScreenToLocal(Vector2 aScreen) const
{
    const Vector2 screen = ScreenSize();
    const float k = PixelSizeAdjustment();
    return {(aScreen.x - screen.x * 0.5f) * k, (aScreen.y - screen.y * 0.5f) * k};
}

Vector2 UIRoot::LocalToScreen(Vector2 aLocal) const
{
    const Vector2 screen = ScreenSize();
    const float k = PixelSizeAdjustment();
    return {aLocal.x / k + screen.x * 0.5f, aLocal.y / k + screen.y * 0.5f};
}

void UIRoot::CheckResize()
{
    const Vector2 size = VirtualSize();
    if (size != _lastSize)
    {
        // Stored before raising, so a handler that calls CheckResize again does not raise the same
        // size twice.
        _lastSize = size;
        EventResize.Raise(size);
    }
}

UIRoot* UIRoot::First()
{
    return SceneManager::FindObjectOfType<UIRoot>();
}

void UIRoot::Reflect(TypeBuilder<UIRoot>& aType)
{
    aType.Base<UIPanel>()
        .Field("manualHeight", &UIRoot::manualHeight)
        .Field("manualWidth", &UIRoot::manualWidth);
}
} // namespace Anvil
