/*
 * Hands out shared textures by path, either generated by name or read as PNG files below the root.
 * Load tries the cache first, then makes the texture and records it under the path as given. The
 * cache, the root and the kept generated textures live together in the current Context's state.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/base/AssetsRoot.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/render/ProceduralTextures.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace Anvil
{
namespace
{
struct LibraryState
{
    std::string root;
    // Weak entries let a file texture die with its last user. The transparent comparison allows
    // lookup by string_view without building a string.
    std::map<std::string, std::weak_ptr<Texture2D>, std::less<>> cache;
    // Generated textures are kept once drawn: drawing them again costs more than holding them.
    std::vector<std::shared_ptr<Texture2D>> generated;
    LibraryState() : root(FindAssetsRoot()) {}
};

LibraryState& TextureLibraryState()
{
    return Context::Current().Get<LibraryState>();
}

std::shared_ptr<Texture2D> Generate(std::string_view aName)
{
    if (aName == "white") return Texture2D::Solid(4, 4, Color::White());
    if (aName == "black") return Texture2D::Solid(4, 4, Color::Black());
    if (aName == "dot") return Texture2D::RadialDot(64);
    if (aName == "checker") return Texture2D::Checker(64, 64, 8, Color::White(), Color(0.8f, 0.8f, 0.8f));
    if (aName == "normal") return Texture2D::FlatNormalMap(4);
    if (aName == "wood") return ProceduralTextures::Wood();
    if (aName == "woodNormal") return ProceduralTextures::WoodNormal();
    if (aName == "metal") return ProceduralTextures::BrushedMetal();
    if (aName == "metalNormal") return ProceduralTextures::BrushedMetalNormal();
    return nullptr;
}
} // namespace

std::shared_ptr<Texture2D> TextureLibrary::Load(std::string_view aPath)
{
    if (aPath.empty()) return nullptr;
    auto& state = TextureLibraryState();
    auto it = state.cache.find(aPath);
    // An expired entry falls through, and the fresh texture overwrites it below.
    if (it != state.cache.end())
        if (auto alive = it->second.lock()) return alive;
    std::shared_ptr<Texture2D> texture;
    constexpr std::string_view builtin = "builtin:";
    if (aPath.starts_with(builtin))
    {
        // Only the part after the prefix is matched: "builtin:wood" asks Generate for "wood".
        texture = Generate(aPath.substr(builtin.size()));
        if (!texture) Log::Warning("Render ► no built-in texture '" + std::string(aPath) + "'");
        if (texture) state.generated.push_back(texture);
    }
    else
    {
        std::string file = state.root + "/Resources/" + std::string(aPath);
        // The extension is optional, but the cache key is the path as written, so "a" and "a.png"
        // read one file into two separate textures.
        if (!file.ends_with(".png")) file += ".png";
        texture = Texture2D::LoadFromFile(file);
    }
    // Failures are not cached, so the next request tries again and warns again.
    if (!texture) return nullptr;
    // Replaces the full file name set by LoadFromFile with the requested path.
    texture->SetName(std::string(aPath));
    state.cache[std::string(aPath)] = texture;
    return texture;
}

void TextureLibrary::SetRoot(std::string aRoot)
{
    // Affects later file reads only; a path whose cached texture is still alive keeps returning
    // it.
    TextureLibraryState().root = std::move(aRoot);
}

const std::string& TextureLibrary::Root()
{
    return TextureLibraryState().root;
}

void TextureLibrary::Clear()
{
    // Textures still held elsewhere live on, but the next Load of their path makes a new one.
    TextureLibraryState().cache.clear();
    TextureLibraryState().generated.clear();
}
} // namespace Anvil
