#pragma once
// Textures by resource path, loaded once and shared while anyone holds them.
//
// "Sprites/Wood" loads <root>/Resources/Sprites/Wood.png; names starting with
// "builtin:" are generated: builtin:white, builtin:black, builtin:dot (soft
// round particle), builtin:checker, builtin:normal (flat normal map), and the
// workshop's (ProceduralTextures.h): builtin:wood, builtin:woodNormal,
// builtin:metal, builtin:metalNormal. Generated textures are kept once drawn.
// The root defaults to FindAssetsRoot() (platform/base/AssetsRoot.h). A missing file is
// logged once per request and gives nullptr (the material then samples white).
#include "platform/render/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>

namespace Anvil
{
class TextureLibrary
{
  public:
    static std::shared_ptr<Texture2D> Load(std::string_view aPath);
    static void SetRoot(std::string aRoot);
    [[nodiscard]] static const std::string& Root();
    // Forgets every cached texture (textures still held elsewhere live on).
    static void Clear();
};
} // namespace Anvil
