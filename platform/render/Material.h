#pragma once
// A shader and the values of its named properties.
//
// Properties are set by name ("_Color", "_MainTex", "_Transparency" ...);
// one never set reads the shader's default, then the caller's fallback.
// The render queue follows the shader's default until set (-1 resets it):
// queues up to 2500 draw as opaque front to back, above that back to front.
// Materials are shared through std::shared_ptr; a renderer's GetMaterial()
// clones its shared material so that edits stay on that renderer.
#include "platform/base/Math.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Anvil
{
class Material
{
  public:
    explicit Material(const Shader* aShader = nullptr);
    explicit Material(std::string_view aShaderName);
    Material(const Material& aOther);
    // Takes everything but the identity.
    Material& operator=(const Material& aOther);

    [[nodiscard]] const std::string& GetName() const { return _name; }
    void SetName(std::string aName) { _name = std::move(aName); }
    // True when both draw alike: the same shader, queue and property values, leaving out the
    // property aIgnored (a batch that moves "_Color" into vertex colours compares the rest).
    [[nodiscard]] bool SameLook(const Material& aOther, std::string_view aIgnored = {}) const;

    [[nodiscard]] const Shader* GetShader() const { return _shader; }
    // Keeps every property value; nullptr means the default shader.
    void SetShader(const Shader* aShader);
    // False (and the shader unchanged) when no shader has that name.
    bool SetShader(std::string_view aName);

    void SetColor(std::string_view aName, const Color& aColor);
    [[nodiscard]] Color GetColor(std::string_view aName, const Color& aFallback = Color::White()) const;
    void SetFloat(std::string_view aName, float aValue);
    [[nodiscard]] float GetFloat(std::string_view aName, float aFallback = 0.f) const;
    void SetVector(std::string_view aName, const Vector4& aValue);
    [[nodiscard]] Vector4 GetVector(std::string_view aName, const Vector4& aFallback = Vector4(0.f)) const;
    void SetTexture(std::string_view aName, std::shared_ptr<Texture> aTexture);
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture(std::string_view aName) const;
    // Tiling and offset of a texture property (stored as aName + "_ST").
    void SetTextureScale(std::string_view aName, const Vector2& aScale);
    void SetTextureOffset(std::string_view aName, const Vector2& aOffset);
    [[nodiscard]] Vector4 GetTextureST(std::string_view aName) const;
    // Set on this material or read by its shader.
    [[nodiscard]] bool HasProperty(std::string_view aName) const;
    // The value set here or the shader's default; false when neither has one (backends
    // binding a vec4 uniform ask for a colour first, then a vector).
    [[nodiscard]] bool ReadColor(std::string_view aName, Color& aOut) const;
    [[nodiscard]] bool ReadVector(std::string_view aName, Vector4& aOut) const;

    // Shortcuts for "_Color" and "_MainTex".
    [[nodiscard]] Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& aColor) { SetColor("_Color", aColor); }
    [[nodiscard]] const std::shared_ptr<Texture>& GetMainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> aTexture) { SetTexture("_MainTex", std::move(aTexture)); }

    // Keywords the shader declares as toggles (#pragma keyword NAME): an enabled one is defined
    // in the program this material draws with.
    void EnableKeyword(std::string_view aName);
    void DisableKeyword(std::string_view aName);
    void SetKeyword(std::string_view aName, bool aEnabled);
    [[nodiscard]] bool IsKeywordEnabled(std::string_view aName) const;
    // The same keywords enabled, in any order.
    [[nodiscard]] bool SameKeywords(const Material& aOther) const;

    [[nodiscard]] int GetRenderQueue() const;
    void SetRenderQueue(int aQueue) { _queue = aQueue; }
    [[nodiscard]] bool IsTransparentQueue() const { return GetRenderQueue() > RenderQueue::GeometryLast; }

    // Takes every property value and keyword of aOther (not the shader, name or queue).
    void CopyPropertiesFrom(const Material& aOther);

    [[nodiscard]] std::uint64_t Id() const { return _id; }

  private:
    template <typename T> struct Property
    {
        std::string name;
        T value;
    };
    template <typename T> static T* Find(std::vector<Property<T>>& aList, std::string_view aName);
    template <typename T> static const T* Find(const std::vector<Property<T>>& aList, std::string_view aName);

    std::string _name;
    const Shader* _shader;
    int _queue = -1;
    std::vector<Property<Color>> _colors;
    std::vector<Property<float>> _floats;
    std::vector<Property<Vector4>> _vectors;
    std::vector<Property<std::shared_ptr<Texture>>> _textures;
    std::vector<std::string> _keywords;
    std::uint64_t _id;
};
} // namespace Anvil
