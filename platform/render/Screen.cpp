/*
 * Keeps the screen's pixel size in the engine context. SetSize lifts zero or negative dimensions
 * to 1, so a reader that divides by the width or height does not meet zero.
 */
#include "platform/render/Screen.h"

#include "platform/base/Context.h"

#include <algorithm>

namespace Anvil
{
namespace
{
struct ScreenState
{
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
};
ScreenState& ScreenGlobals()
{
    return Context::Current().Get<ScreenState>();
}
} // namespace

int Screen::Width()
{
    return ScreenGlobals().width;
}
int Screen::Height()
{
    return ScreenGlobals().height;
}

void Screen::SetSize(int aWidth, int aHeight)
{
    ScreenGlobals().width = std::max(aWidth, 1);
    ScreenGlobals().height = std::max(aHeight, 1);
}
} // namespace Anvil
