#include "platform/render/Shader.h"

#include "platform/base/AssetsRoot.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/render/ShaderSource.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <sstream>

namespace Anvil
{
namespace
{
struct ShaderRootState
{
    std::string root = FindAssetsRoot();
};

std::vector<std::string> SplitShaderWords(std::string_view aText)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(aText)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The whole word has to be a number: 0.5 passes, but 0.5f fails because parsing stops before the
// f. The isfinite test turns away inf and nan, which from_chars accepts. aOut may already be
// written when the result is false, so callers parse into a local first.
bool ParseShaderFloat(const std::string& aText, float& aOut)
{
    const char* end = aText.data() + aText.size();
    auto [ptr, ec] = std::from_chars(aText.data(), end, aOut);
    return ec == std::errc() && ptr == end && std::isfinite(aOut);
}

// aOut = the value paired with aWord; false when no name matches.
template <typename T, std::size_t N>
bool FindShaderName(const std::pair<const char*, T> (&aNames)[N], const std::string& aWord, T& aOut)
{
    for (const auto& [name, value] : aNames)
        if (aWord == name)
        {
            aOut = value;
            return true;
        }
    return false;
}

// The default of aName in one of a shader's property lists.
template <typename T>
bool FindShaderDefault(const std::vector<std::pair<std::string, T>>& aList, std::string_view aName, T& aOut)
{
    for (const auto& [name, value] : aList)
        if (name == aName)
        {
            aOut = value;
            return true;
        }
    return false;
}

// Only these exact spellings count, so ON or 1 is malformed and leaves aOut unchanged.
bool ParseOnOff(const std::string& aText, bool& aOut)
{
    if (aText == "on" || aText == "On" || aText == "true")
        aOut = true;
    else if (aText == "off" || aText == "Off" || aText == "false")
        aOut = false;
    else
        return false;
    return true;
}
} // namespace

struct ShaderTable
{
    std::deque<Shader> shaders; // stable addresses
    std::map<std::string, const Shader*, std::less<>> byName;

    Shader& Add(std::string aName, ShaderKind aKind, BlendMode aBlend, int aQueue, bool aDepthWrite,
                std::string aProgram, bool aDepthTest = true, bool aCull = true)
    {
        Shader& s = shaders.emplace_back(aName, aKind, aBlend, aQueue, aDepthWrite, aDepthTest, aCull);
        s._program = std::move(aProgram);
        s._colors = {{"_Color", Color::White()}};
        s._textures = {{"_MainTex", TextureDefault::White}};
        if (aKind == ShaderKind::Lit || aKind == ShaderKind::Stipple)
        {
            s._floats = {{"_Glossiness", 0.3f}};
            s._colors.push_back({"_EmissionColor", Color::Black()});
            s._textures.push_back({"_BumpMap", TextureDefault::Bump});
            s._textureKeywords = {{"_BumpMap", "NORMAL_MAP"}};
        }
        if (aKind == ShaderKind::Stipple)
        {
            s._floats.push_back({"_Transparency", 1.f});
            s._keywords = {"STIPPLE"};
        }
        byName[std::move(aName)] = &s;
        return s;
    }

    ShaderTable()
    {
        Add("Lit", ShaderKind::Lit, BlendMode::Opaque, RenderQueue::Geometry, true, "Lit");
        Add("LitTransparent", ShaderKind::Lit, BlendMode::AlphaBlend, RenderQueue::Transparent, false, "Lit");
        Add("Unlit", ShaderKind::Unlit, BlendMode::Opaque, RenderQueue::Geometry, true, "Unlit");
        Add("UnlitTransparent", ShaderKind::Unlit, BlendMode::AlphaBlend, RenderQueue::Transparent, false,
            "Unlit");
        Add("UnlitAdditive", ShaderKind::Unlit, BlendMode::Additive, RenderQueue::Transparent, false, "Unlit",
            true, false);
        // UI and UIWorld differ only in name and depth test: UI draws regardless of depth, while
        // UIWorld can be hidden by nearer geometry.
        Add("UI", ShaderKind::UI, BlendMode::Premultiplied, RenderQueue::Transparent, false, "UI", false,
            false)
            ._floats = {{"_UIMode", 0.f}};
        Add("UIWorld", ShaderKind::UI, BlendMode::Premultiplied, RenderQueue::Transparent, false, "UI", true,
            false)
            ._floats = {{"_UIMode", 0.f}};
        // Dithered, so it stays in the opaque queue and writes depth.
        Add("Stipple", ShaderKind::Stipple, BlendMode::Opaque, RenderQueue::Geometry, true, "Lit");
        Add("Hidden/Blit", ShaderKind::Unlit, BlendMode::Opaque, RenderQueue::Overlay, false, "Blit", false,
            false);
        // The Hidden/ prefix has an effect: this shader and Hidden/Error are opaque, write depth
        // and use the geometry queue, and the name is what makes CastsShadows reject them.
        Add("Hidden/ShadowCaster", ShaderKind::Unlit, BlendMode::Opaque, RenderQueue::Geometry, true,
            "ShadowCaster");
        Add("Hidden/Error", ShaderKind::Unlit, BlendMode::Opaque, RenderQueue::Geometry, true, "Error");
        // A second name for the same object, so both names return one pointer and All lists it
        // once.
        byName["Standard"] = byName["Lit"];
    }

    // A designer shader from Shaders/<aName>.glsl; nullptr when there is no such file.
    const Shader* Load(std::string_view aName)
    {
        const std::string& root = Shader::SourceRoot();
        // A missing file is silent, so TryFind can probe for a name, while a file that exists but
        // fails to load is logged. Neither outcome is stored, so the next lookup of that name
        // tries again.
        if (!ShaderSource::Exists(root, aName)) return nullptr;
        ShaderSource source;
        std::string error;
        if (!source.Load(root, aName, error))
        {
            Log::Error("Render ► shader " + error);
            return nullptr;
        }
        Shader& s = Add(std::string(aName), ShaderKind::Unlit, BlendMode::Opaque, RenderQueue::Geometry, true,
                        std::string(aName));
        // Removes the _Color and _MainTex that Add put in, so the file's own declarations are the
        // only ones. Lookups return the first match, so a _Color declared in the file would
        // otherwise be hidden behind the built-in white.
        s._textures.clear();
        s._colors.clear();
        for (const ShaderPragma& p : source.Pragmas())
            if (!Describe(s, p))
                Log::Error("Render ► " + p.file + ":" + std::to_string(p.line) + ": cannot use #pragma " +
                           p.text + " (see the pragmas a shader file takes in platform/render/Shader.h)");
        return &s;
    }

    // One #pragma of a designer shader; false when it is ours and malformed. Pragmas meant for
    // the GLSL compiler (optimize, debug) are left to it.
    static bool Describe(Shader& aShader, const ShaderPragma& aPragma)
    {
        const std::vector<std::string> w = SplitShaderWords(aPragma.text);
        if (w.empty()) return false;
        const std::string& key = w[0];
        // The argument may follow its parenthesis with or without a space, and splitting at spaces
        // then gives either "optimize" or "optimize(on)" as the first word, so both forms are
        // tested.
        if (key == "optimize" || key.starts_with("optimize(") || key == "debug" ||
            key.starts_with("debug(") || key == "STDGL")
            return true;
        if (key == "queue" && w.size() == 2)
        {
            static const std::pair<const char*, int> names[] = {{"Background", RenderQueue::Background},
                                                                {"Geometry", RenderQueue::Geometry},
                                                                {"AlphaTest", RenderQueue::AlphaTest},
                                                                {"Transparent", RenderQueue::Transparent},
                                                                {"Overlay", RenderQueue::Overlay}};
            // A queue name is tried first; otherwise the word must be a number from 0 to 5000, and
            // its fraction is cut off, so 2450.7 gives 2450. A rejected word leaves the queue as
            // it was.
            if (FindShaderName(names, w[1], aShader._queue)) return true;
            float q = 0;
            if (!ParseShaderFloat(w[1], q) || q < 0 || q > 5000) return false;
            aShader._queue = int(q);
            return true;
        }
        if (key == "blend" && w.size() == 2)
        {
            static const std::pair<const char*, BlendMode> names[] = {
                {"Opaque", BlendMode::Opaque},
                {"AlphaBlend", BlendMode::AlphaBlend},
                {"Additive", BlendMode::Additive},
                {"Premultiplied", BlendMode::Premultiplied}};
            return FindShaderName(names, w[1], aShader._blend);
        }
        if (key == "zwrite" && w.size() == 2) return ParseOnOff(w[1], aShader._depthWrite);
        if (key == "ztest" && w.size() == 2) return ParseOnOff(w[1], aShader._depthTest);
        if (key == "cull" && w.size() == 2)
        {
            if (w[1] == "back" || w[1] == "Back")
                aShader._cull = true;
            else if (w[1] == "off" || w[1] == "Off")
                aShader._cull = false;
            else
                return false;
            return true;
        }
        if (key == "lighting" && w.size() == 2)
        {
            if (w[1] == "lit")
                aShader._kind = ShaderKind::Lit;
            else if (w[1] == "unlit")
                aShader._kind = ShaderKind::Unlit;
            else
                return false;
            return true;
        }
        if (key == "define" && w.size() == 2)
        {
            aShader._keywords.push_back(w[1]);
            return true;
        }
        // Three words tie a texture property to a keyword, and two words declare a toggle. Each
        // list has its own limit of MaxKeywords; once it is full, a further line drops through to
        // the property test below and is reported as unusable.
        if (key == "keyword" && w.size() == 3 && aShader._textureKeywords.size() < Shader::MaxKeywords)
        {
            aShader._textureKeywords.push_back({w[1], w[2]});
            return true;
        }
        if (key == "keyword" && w.size() == 2 && aShader._toggleKeywords.size() < Shader::MaxKeywords)
        {
            aShader._toggleKeywords.push_back(w[1]);
            return true;
        }
        // Whatever was not handled above ends here, so unknown keys and wrong word counts are
        // rejected along with property lines whose name lacks the leading underscore.
        if (key != "property" || w.size() < 3 || !w[2].starts_with("_")) return false;
        const std::string& type = w[1];
        const std::string& name = w[2];
        std::vector<float> values;
        // Default values start at the fourth word. Those of a texture are words such as bump, so
        // they are kept away from the number parser.
        for (std::size_t i = 3; i < w.size() && type != "texture"; ++i)
        {
            float v = 0;
            if (!ParseShaderFloat(w[i], v)) return false;
            values.push_back(v);
        }
        // The count of numbers has to fit the type: "property color _Tint 1 0.5 0" gets alpha 1,
        // while a color with two or five numbers is malformed.
        if (type == "float" && values.size() == 1)
            aShader._floats.push_back({name, values[0]});
        else if (type == "color" && (values.size() == 3 || values.size() == 4))
            aShader._colors.push_back(
                {name, Color(values[0], values[1], values[2], values.size() == 4 ? values[3] : 1.f)});
        else if (type == "vector" && values.size() == 4)
            aShader._vectors.push_back({name, Vector4(values[0], values[1], values[2], values[3])});
        else if (type == "texture" && w.size() <= 4)
        {
            TextureDefault d = TextureDefault::White;
            if (w.size() == 4)
            {
                if (w[3] == "black")
                    d = TextureDefault::Black;
                else if (w[3] == "bump")
                    d = TextureDefault::Bump;
                else if (w[3] != "white")
                    return false;
            }
            aShader._textures.push_back({name, d});
        }
        else
            return false;
        return true;
    }

    static ShaderTable& Get()
    {
        // Built on the first call, so the built-in shaders are in place before any lookup reads
        // the table.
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

// A shader has to meet every condition, so an opaque one that writes depth is still left out when
// its queue lies beyond GeometryLast.
bool Shader::CastsShadows() const
{
    return _kind != ShaderKind::UI && _blend == BlendMode::Opaque && _depthWrite &&
           _queue <= RenderQueue::GeometryLast && !_name.starts_with("Hidden/");
}

bool Shader::HasProperty(std::string_view aName) const
{
    for (auto& f : _floats)
        if (f.first == aName) return true;
    for (auto& c : _colors)
        if (c.first == aName) return true;
    for (auto& v : _vectors)
        if (v.first == aName) return true;
    return ReadsTexture(aName);
}

bool Shader::DefaultFloat(std::string_view aName, float& aOut) const
{
    return FindShaderDefault(_floats, aName, aOut);
}

bool Shader::DefaultColor(std::string_view aName, Color& aOut) const
{
    return FindShaderDefault(_colors, aName, aOut);
}

bool Shader::DefaultVector(std::string_view aName, Vector4& aOut) const
{
    return FindShaderDefault(_vectors, aName, aOut);
}

bool Shader::ReadsTexture(std::string_view aName) const
{
    return std::any_of(_textures.begin(), _textures.end(), [&](const auto& t) { return t.first == aName; });
}

TextureDefault Shader::DefaultTexture(std::string_view aName) const
{
    for (auto& t : _textures)
        if (t.first == aName) return t.second;
    // An undeclared name gives White too, so only ReadsTexture can tell whether the shader has the
    // texture at all.
    return TextureDefault::White;
}

const Shader* Shader::TryFind(std::string_view aName)
{
    auto& table = ShaderTable::Get();
    auto it = table.byName.find(aName);
    if (it != table.byName.end()) return it->second;
    // A successful load enters the name in the table, so later lookups stop at the map and do not
    // see changes to the file or to the source root.
    return table.Load(aName);
}

const Shader* Shader::Find(std::string_view aName)
{
    const Shader* s = TryFind(aName);
    if (!s)
        Log::Warning("Render ► unknown shader '" + std::string(aName) + "' (neither built in nor " +
                     ShaderSource::DisplayName(aName) + ")");
    return s;
}

const Shader* Shader::Default()
{
    return TryFind("Lit");
}

// The target goes through TryFind, so aliasing a designer shader can load it here. The alias
// stores the shader found, not the target's name, so pointing that name elsewhere later does not
// move the alias. An alias equal to an existing name replaces it.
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

const std::string& Shader::SourceRoot()
{
    return Context::Current().Get<ShaderRootState>().root;
}

void Shader::SetSourceRoot(std::string aRoot)
{
    // An empty root searches for the assets folder again. Shaders already in the table stay as
    // they were loaded.
    Context::Current().Get<ShaderRootState>().root = aRoot.empty() ? FindAssetsRoot() : std::move(aRoot);
}
} // namespace Anvil
