#pragma once
// Shaders, found by name: what the backends need to draw with one.
//
// A shader is a description: the GLSL program file it runs (under
// <assets>/Shaders, see ShaderSource), the keywords it defines there, how it
// blends, whether it tests and writes depth, its default render queue and the
// defaults of the material properties it reads. The backend binds material
// properties to the program's uniforms by name ("_Color", "_MainTex",
// "_MainTex_ST", "_Glossiness" ...), so a shader's properties are whatever
// its GLSL declares; nothing per shader is written in a backend.
//
// Built in (described here, GLSL in Shaders/Lit.glsl, Unlit.glsl, UI.glsl ...):
//   "Lit"              key light with shadows + second light + ambient + simple specular,
//                      lit per vertex, per pixel when a _BumpMap is set; _Color, _MainTex,
//                      _BumpMap, _Glossiness, _EmissionColor
//   "LitTransparent"   the same, alpha blended
//   "Unlit"            _Color * _MainTex * vertex colour
//   "UnlitTransparent" the same, alpha blended, no depth write
//   "UnlitAdditive"    the same, added (glows, sparks)
//   "UI"               the widget kit's: textures with premultiplied alpha (or straight, or a
//                      distance field: _UIMode 0, 1, 2), premultiplied blending, clip
//                      coordinates per vertex; no depth test, no culling
//   "UIWorld"          the same for world-space panels: depth-tested, no depth write
//   "Stipple"          Lit with a screen-door dither: _Transparency 0 hides, 1 shows fully
//   "Hidden/Blit"      full-screen copy of _MainTex (passes and resolves)
//   "Hidden/ShadowCaster", "Hidden/Error" the backend's own
// Designer shaders: a name that is not built in is looked up as the file
// Shaders/<name>.glsl, described by #pragma lines in it:
//   #pragma queue Transparent        (or a number; Background, Geometry, AlphaTest, Overlay)
//   #pragma blend AlphaBlend         (Opaque, Additive, Premultiplied)
//   #pragma zwrite off | ztest off | cull off
//   #pragma lighting lit             (engine lights and shadows; unlit by default)
//   #pragma property float _Strength 0.5
//   #pragma property color _Tint 1 0.8 0.6 1
//   #pragma property vector _Direction 0 1 0 0
//   #pragma property texture _Noise white   (black, bump)
//   #pragma keyword _BumpMap NORMAL_MAP      (defined while that texture is set)
//   #pragma keyword GRAIN                    (defined while the material enables it)
//   #pragma define SOFT                      (always defined)
// A bad pragma is reported with file and line and skipped. Aliases map other
// names (designer data, imported materials) onto shaders; "Standard" means
// "Lit". Registration is on the main thread; descriptions live for the
// process and are never changed once made.
#include "platform/base/Math.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Anvil
{
enum class ShaderKind
{
    Lit,
    Unlit,
    UI,
    Stipple,
};

enum class BlendMode
{
    Opaque,
    AlphaBlend,
    Additive,
    Premultiplied, // the colour already carries its alpha: one plus one minus source alpha
};

// What an unset texture property samples.
enum class TextureDefault
{
    White,
    Black,
    Bump, // flat normal (0.5, 0.5, 1)
};

namespace RenderQueue
{
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
// Queues above this are drawn back to front after the opaque ones.
inline constexpr int GeometryLast = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

class Shader
{
  public:
    [[nodiscard]] const std::string& GetName() const { return _name; }
    [[nodiscard]] ShaderKind Kind() const { return _kind; }
    [[nodiscard]] BlendMode Blend() const { return _blend; }
    [[nodiscard]] int DefaultRenderQueue() const { return _queue; }
    [[nodiscard]] bool DepthWrite() const { return _depthWrite; }
    [[nodiscard]] bool DepthTest() const { return _depthTest; }
    [[nodiscard]] bool CullBackFaces() const { return _cull; }
    // Reads the engine's lights (and the key light's shadow map).
    [[nodiscard]] bool ReceivesLighting() const
    {
        return _kind == ShaderKind::Lit || _kind == ShaderKind::Stipple;
    }
    // Opaque geometry that the key light's shadow map sees.
    [[nodiscard]] bool CastsShadows() const;

    // The program file under Shaders/ (without ".glsl") and the keywords always defined in it.
    [[nodiscard]] const std::string& Program() const { return _program; }
    [[nodiscard]] const std::vector<std::string>& Keywords() const { return _keywords; }
    // Keywords defined while a texture property is set (at most 8).
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& TextureKeywords() const
    {
        return _textureKeywords;
    }
    // Keywords defined while the material enables them (Material::EnableKeyword; at most 8).
    [[nodiscard]] const std::vector<std::string>& ToggleKeywords() const { return _toggleKeywords; }
    static constexpr std::size_t MaxKeywords = 8;

    // Defaults of the properties this shader reads (a material that never set
    // one reads the default).
    [[nodiscard]] bool HasProperty(std::string_view aName) const;
    [[nodiscard]] bool DefaultFloat(std::string_view aName, float& aOut) const;
    [[nodiscard]] bool DefaultColor(std::string_view aName, Color& aOut) const;
    [[nodiscard]] bool DefaultVector(std::string_view aName, Vector4& aOut) const;
    [[nodiscard]] bool ReadsTexture(std::string_view aName) const;
    [[nodiscard]] TextureDefault DefaultTexture(std::string_view aName) const;

    // A built-in shader, alias or designer shader file; nullptr and a warning naming aName when
    // there is none.
    static const Shader* Find(std::string_view aName);
    // Like Find, without the warning.
    static const Shader* TryFind(std::string_view aName);
    static const Shader* Default(); // "Lit"
    // aAlias resolves to the shader aTarget names; false when aTarget is unknown.
    static bool AddAlias(std::string aAlias, std::string_view aTarget);
    static std::vector<const Shader*> All();

    // Where designer shader files and program sources are read from: <root>/Shaders.
    // Defaults to FindAssetsRoot(); kept in the engine context.
    [[nodiscard]] static const std::string& SourceRoot();
    static void SetSourceRoot(std::string aRoot);

    Shader(std::string aName, ShaderKind aKind, BlendMode aBlend, int aQueue, bool aDepthWrite,
           bool aDepthTest, bool aCull);

  private:
    friend struct ShaderTable;
    std::string _name;
    ShaderKind _kind;
    BlendMode _blend;
    int _queue;
    bool _depthWrite;
    bool _depthTest;
    bool _cull;
    std::string _program;
    std::vector<std::string> _keywords;
    std::vector<std::pair<std::string, std::string>> _textureKeywords;
    std::vector<std::string> _toggleKeywords;
    std::vector<std::pair<std::string, float>> _floats;
    std::vector<std::pair<std::string, Color>> _colors;
    std::vector<std::pair<std::string, Vector4>> _vectors;
    std::vector<std::pair<std::string, TextureDefault>> _textures;
};
} // namespace Anvil
