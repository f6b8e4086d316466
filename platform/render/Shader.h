#pragma once
// The built-in shaders, found by name.
//
// A shader here is a description the backends act on: which lighting model
// (ShaderKind), how it blends, whether it writes depth, its default render
// queue and the defaults of the properties it reads. Built in:
//   "Lit"              directional lights + ambient + simple specular (lit per vertex,
//                      per pixel when a _BumpMap is set); _Color, _MainTex, _BumpMap,
//                      _Glossiness, _EmissionColor
//   "LitTransparent"   the same, alpha blended
//   "Unlit"            _Color * _MainTex * vertex colour
//   "UnlitTransparent" the same, alpha blended, no depth write
//   "UnlitAdditive"    the same, added (glows, sparks)
//   "UI"               the widget kit's: textures with premultiplied alpha (or straight, or a
//                      distance field: _UIMode 0, 1, 2), premultiplied blending, clip
//                      coordinates per vertex; no depth test, no culling
//   "UIWorld"          the same for world-space panels: depth-tested, no depth write
//   "Stipple"          Lit with a screen-door dither: _Transparency 0 hides, 1 shows fully
// Aliases map other names (designer data, imported materials) onto these;
// "Standard" means "Lit". Registration is at start on the main thread.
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

    // Defaults of the properties this shader reads (a material that never set
    // one reads the default).
    [[nodiscard]] bool HasProperty(std::string_view aName) const;
    [[nodiscard]] bool DefaultFloat(std::string_view aName, float& aOut) const;
    [[nodiscard]] bool DefaultColor(std::string_view aName, Color& aOut) const;
    [[nodiscard]] bool ReadsTexture(std::string_view aName) const;

    // A built-in shader or alias; nullptr and a warning naming aName when unknown.
    static const Shader* Find(std::string_view aName);
    // Like Find, without the warning.
    static const Shader* TryFind(std::string_view aName);
    static const Shader* Default(); // "Lit"
    // aAlias resolves to the shader aTarget names; false when aTarget is unknown.
    static bool AddAlias(std::string aAlias, std::string_view aTarget);
    static std::vector<const Shader*> All();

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
    std::vector<std::pair<std::string, float>> _floats;
    std::vector<std::pair<std::string, Color>> _colors;
    std::vector<std::string> _textures;
};
} // namespace Anvil
