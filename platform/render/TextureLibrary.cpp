#include "platform/render/TextureLibrary.h"

#include "platform/base/AssetsRoot.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace Anvil
{
namespace
{
struct LibraryState
{
    std::string root;
    std::map<std::string, std::weak_ptr<Texture2D>, std::less<>> cache;
    LibraryState() : root(FindAssetsRoot()) {}
};

LibraryState& TextureLibraryState()
{
    return Context::Current().Get<LibraryState>();
}

// A fixed hash, not the game's random source: making a texture changes nothing in a seeded run.
float TextureLibraryNoise(int aX, int aY)
{
    std::uint32_t h =
        static_cast<std::uint32_t>(aX) * 374761393u + static_cast<std::uint32_t>(aY) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Light grain lines running along u, to be tinted by the material's colour.
std::shared_ptr<Texture2D> WoodGrain(int aSize)
{
    auto t = std::make_shared<Texture2D>(aSize, aSize);
    for (int y = 0; y < aSize; ++y)
        for (int x = 0; x < aSize; ++x)
        {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float wave = std::sin(fy * 1.1f + 0.8f * std::sin(fx * 0.049f) +
                                        0.6f * std::sin(fx * 0.013f + fy * 0.02f));
            const float ring = std::pow(0.5f + 0.5f * wave, 4.f);
            const float v = 0.96f - 0.09f * ring + 0.04f * (TextureLibraryNoise(x, y) - 0.5f);
            t->SetPixel(x, y, Color(v, v, v));
        }
    t->Apply();
    return t;
}

// Fine streaks along u: brushed metal.
std::shared_ptr<Texture2D> Brushed(int aSize)
{
    auto t = std::make_shared<Texture2D>(aSize, aSize);
    for (int y = 0; y < aSize; ++y)
    {
        const float row = 0.9f + 0.08f * TextureLibraryNoise(7, y);
        for (int x = 0; x < aSize; ++x)
        {
            const float v = row + 0.03f * (TextureLibraryNoise(x / 9, y) - 0.5f);
            t->SetPixel(x, y, Color(v, v, v));
        }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> Generate(std::string_view aName)
{
    if (aName == "white") return Texture2D::Solid(4, 4, Color::White());
    if (aName == "black") return Texture2D::Solid(4, 4, Color::Black());
    if (aName == "dot") return Texture2D::RadialDot(64);
    if (aName == "checker") return Texture2D::Checker(64, 64, 8, Color::White(), Color(0.8f, 0.8f, 0.8f));
    if (aName == "normal") return Texture2D::FlatNormalMap(4);
    if (aName == "wood") return WoodGrain(128);
    if (aName == "brushed") return Brushed(64);
    return nullptr;
}
} // namespace

std::shared_ptr<Texture2D> TextureLibrary::Load(std::string_view aPath)
{
    if (aPath.empty()) return nullptr;
    auto& state = TextureLibraryState();
    auto it = state.cache.find(aPath);
    if (it != state.cache.end())
        if (auto alive = it->second.lock()) return alive;
    std::shared_ptr<Texture2D> texture;
    constexpr std::string_view builtin = "builtin:";
    if (aPath.starts_with(builtin))
    {
        texture = Generate(aPath.substr(builtin.size()));
        if (!texture) Log::Warning("Render ► no built-in texture '" + std::string(aPath) + "'");
    }
    else
    {
        std::string file = state.root + "/Resources/" + std::string(aPath);
        if (!file.ends_with(".png")) file += ".png";
        texture = Texture2D::LoadFromFile(file);
    }
    if (!texture) return nullptr;
    texture->SetName(std::string(aPath));
    state.cache[std::string(aPath)] = texture;
    return texture;
}

void TextureLibrary::SetRoot(std::string aRoot)
{
    TextureLibraryState().root = std::move(aRoot);
}

const std::string& TextureLibrary::Root()
{
    return TextureLibraryState().root;
}

void TextureLibrary::Clear()
{
    TextureLibraryState().cache.clear();
}
} // namespace Anvil
