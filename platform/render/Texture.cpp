/*
 * Keeps texture sizes from going negative and bumps the version on resize, so GPU copies can
 * follow.
 */
#include "platform/render/Texture.h"

#include "platform/render/Mesh.h"

#include <algorithm>

namespace Anvil
{
Texture::Texture(int aWidth, int aHeight)
    : _width(std::max(aWidth, 0)), _height(std::max(aHeight, 0)), _id(NextRenderResourceId())
{
}

void Texture::SetSize(int aWidth, int aHeight)
{
    _width = std::max(aWidth, 0);
    _height = std::max(aHeight, 0);
    Touch();
}
} // namespace Anvil
