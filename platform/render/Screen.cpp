#include "platform/render/Screen.h"

#include <algorithm>

namespace Anvil
{
namespace
{
int gWidth = Screen::DefaultWidth;
int gHeight = Screen::DefaultHeight;
} // namespace

int Screen::Width()
{
    return gWidth;
}
int Screen::Height()
{
    return gHeight;
}

void Screen::SetSize(int aWidth, int aHeight)
{
    gWidth = std::max(aWidth, 1);
    gHeight = std::max(aHeight, 1);
}
} // namespace Anvil
