#pragma once
// GL programs of the shader files, one per shader and keyword variant,
// compiled on first use and kept for the backend's life.
//
// A variant is a program file plus the keywords defined in it: the shader's
// own, those of its texture keywords whose texture the material sets, and
// the engine's (SHADOWS while the key light's shadow map is bound). Programs
// with the same file and keywords are shared between shaders. A program that
// does not compile or link is reported once, its log mapped to file and line
// ("Shaders/Lit.glsl:12: ..."), and drawn with Shaders/Error.glsl instead.
// Uniforms named "_..." are the material's properties, found when the
// program links; "u..." are the engine's. No GL header here.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Anvil
{
class Shader;

struct GlProgram
{
    unsigned id = 0;
    bool failed = false; // the error program stands in
    // Engine uniforms (-1 where the program has none).
    int model = -1, viewProjection = -1, normalMatrix = -1, cameraPosition = -1, time = -1, screenParams = -1;
    int lightDirection = -1, lightColor = -1, lightCount = -1, ambient = -1;
    int shadowMatrix = -1, shadowMap = -1, shadowParams = -1, shadowTexel = -1;

    enum class PropertyKind
    {
        Float,
        Int,
        Vec2,
        Vec3,
        Vec4,
        Sampler,
        TextureST, // "<texture>_ST": tiling and offset
        TexelSize, // "<texture>_TexelSize": 1 / width, 1 / height, width, height
    };
    struct Property
    {
        std::string name; // the material property (for _ST and _TexelSize: the texture's name)
        PropertyKind kind;
        int location;
        int unit = -1; // samplers
    };
    std::vector<Property> properties;
    std::uint64_t viewSerial = 0; // per-view uniforms are current for this view
};

class GlPrograms
{
  public:
    // Bits of a variant: texture keywords from 0, toggle keywords from ToggleBit, then the engine's.
    static constexpr std::uint32_t ToggleBit = 8;
    static constexpr std::uint32_t ShadowsBit = 1u << 16;
    // Texture unit of the shadow map; material samplers use the units below it.
    static constexpr int ShadowUnit = 7;

    GlPrograms();
    ~GlPrograms();
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    // The program of aShader's variant aMask (bit i: its texture keyword i; bit ToggleBit + i:
    // its toggle keyword i; ShadowsBit);
    // the error program when it does not build; nullptr when not even that builds.
    GlProgram* Get(const Shader& aShader, std::uint32_t aMask);
    // Compiled programs, error stand-ins included.
    [[nodiscard]] std::size_t Count() const { return _bySource.size(); }

  private:
    struct ShaderKey
    {
        const Shader* shader;
        std::uint32_t mask;
        bool operator==(const ShaderKey&) const = default;
    };
    struct ShaderKeyHash
    {
        std::size_t operator()(const ShaderKey& aKey) const
        {
            return std::hash<const void*>()(aKey.shader) ^ (std::size_t(aKey.mask) * 0x9E3779B97F4A7C15ull);
        }
    };

    GlProgram* Build(const std::string& aProgram, const std::vector<std::string>& aKeywords);

    std::unordered_map<std::string, std::unique_ptr<GlProgram>> _bySource; // "file|KEY KEY"
    std::unordered_map<ShaderKey, GlProgram*, ShaderKeyHash> _byShader;
    GlProgram* _error = nullptr;
    bool _errorTried = false;
};
} // namespace Anvil
