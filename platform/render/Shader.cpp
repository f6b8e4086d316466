#include "platform/render/Shader.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <deque>
#include <map>

namespace Anvil
{
struct ShaderTable
{
    std::deque<Shader> shaders; // stable addresses
    std::map<std::string, const Shader*, std::less<>> byName;

    Shader& Add(std::string aName, ShaderKind aKind, BlendMode aBlend, int aQueue, bool aDepthWrite,
                bool aDepthTest = true, bool aCull = true)
    {
        Shader& s = shaders.emplace_back(aName, aKind, aBlend, aQueue, aDepthWrite, aDepthTest, aCull);
        s._colors = {{"_Color", Color::White()}};
        s._textures = {"_MainTex"};
        if (aKind == ShaderKind::Lit || aKind == ShaderKind::Stipple)
        {
            s._floats = {{"_Glossiness", 0.3f}};
            s._colors.push_back({"_EmissionColor", Color::Black()});
            s._textures.push_back("_BumpMap");
        }
        if (aKind == ShaderKind::Stipple) s._floats.push_back({"_Transparency", 1.f});
        byName[std::move(aName)] = &s;
        return s;
    }

    ShaderTable()
    {
        Add("Lit", ShaderKind::Lit, BlendMode::Opaque, RenderQueue::Geometry, true);
        Add("LitTransparent", ShaderKind::Lit, BlendMode::AlphaBlend, RenderQueue::Transparent, false);
        Add("Unlit", ShaderKind::Unlit, BlendMode::Opaque, RenderQueue::Geometry, true);
        Add("UnlitTransparent", ShaderKind::Unlit, BlendMode::AlphaBlend, RenderQueue::Transparent, false);
        Add("UnlitAdditive", ShaderKind::Unlit, BlendMode::Additive, RenderQueue::Transparent, false, true,
            false);
        Add("UI", ShaderKind::UI, BlendMode::Premultiplied, RenderQueue::Transparent, false, false, false)
            ._floats = {{"_UIMode", 0.f}};
        Add("UIWorld", ShaderKind::UI, BlendMode::Premultiplied, RenderQueue::Transparent, false, true, false)
            ._floats = {{"_UIMode", 0.f}};
        // Dithered, so it stays in the opaque queue and writes depth.
        Add("Stipple", ShaderKind::Stipple, BlendMode::Opaque, RenderQueue::Geometry, true);
        byName["Standard"] = byName["Lit"];
    }

    static ShaderTable& Get()
    {
        static ShaderTable table;
        return table;
    }
};

Shader::Shader(std::string aName, ShaderKind aKind, BlendMode aBlend, int aQueue, bool aDepthWrite,
               bool aDepthTest, bool aCull)
    : _name(std::move(aName)), _kind(aKind), _blend(aBlend), _queue(aQueue), _depthWrite(aDepthWrite),
      _depthTest(aDepthTest), _cull(aCull)
{
}

bool Shader::HasProperty(std::string_view aName) const
{
    for (auto& f : _floats)
        if (f.first == aName) return true;
    for (auto& c : _colors)
        if (c.first == aName) return true;
    return ReadsTexture(aName);
}

bool Shader::DefaultFloat(std::string_view aName, float& aOut) const
{
    for (auto& f : _floats)
        if (f.first == aName)
        {
            aOut = f.second;
            return true;
        }
    return false;
}

bool Shader::DefaultColor(std::string_view aName, Color& aOut) const
{
    for (auto& c : _colors)
        if (c.first == aName)
        {
            aOut = c.second;
            return true;
        }
    return false;
}

bool Shader::ReadsTexture(std::string_view aName) const
{
    return std::find(_textures.begin(), _textures.end(), aName) != _textures.end();
}

const Shader* Shader::TryFind(std::string_view aName)
{
    auto& table = ShaderTable::Get();
    auto it = table.byName.find(aName);
    return it == table.byName.end() ? nullptr : it->second;
}

const Shader* Shader::Find(std::string_view aName)
{
    const Shader* s = TryFind(aName);
    if (!s) Log::Warning("Render ► unknown shader '" + std::string(aName) + "'");
    return s;
}

const Shader* Shader::Default()
{
    return TryFind("Lit");
}

bool Shader::AddAlias(std::string aAlias, std::string_view aTarget)
{
    const Shader* target = TryFind(aTarget);
    if (!target)
    {
        Log::Warning("Render ► shader alias '" + aAlias + "' names unknown shader '" + std::string(aTarget) +
                     "'");
        return false;
    }
    ShaderTable::Get().byName[std::move(aAlias)] = target;
    return true;
}

std::vector<const Shader*> Shader::All()
{
    std::vector<const Shader*> out;
    for (auto& s : ShaderTable::Get().shaders)
        out.push_back(&s);
    return out;
}
} // namespace Anvil
