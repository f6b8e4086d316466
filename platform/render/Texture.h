#pragma once
// Base of every texture a material can sample: size, sampling state and the
// identity backends cache their GPU copy by (see Mesh for the scheme).
#include "platform/base/Lifetime.h"

#include <cstdint>
#include <string>

namespace Anvil
{
enum class FilterMode
{
    Point,
    Bilinear,
};

enum class WrapMode
{
    Repeat,
    Clamp,
};

class Texture
{
  public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] const std::string& GetName() const { return _name; }
    void SetName(std::string aName) { _name = std::move(aName); }

    [[nodiscard]] FilterMode GetFilterMode() const { return _filter; }
    void SetFilterMode(FilterMode aMode)
    {
        _filter = aMode;
        ++_version;
    }
    [[nodiscard]] WrapMode GetWrapMode() const { return _wrap; }
    void SetWrapMode(WrapMode aMode)
    {
        _wrap = aMode;
        ++_version;
    }

    // Whether the GPU copy gets mipmaps (for bilinear filtering). Off for textures whose texels
    // must not be averaged together, such as distance fields with thin features.
    [[nodiscard]] bool UsesMipmaps() const { return _mipmaps; }
    void SetMipmaps(bool aMipmaps)
    {
        _mipmaps = aMipmaps;
        ++_version;
    }

    [[nodiscard]] virtual bool IsRenderTexture() const { return false; }

    [[nodiscard]] std::uint64_t Id() const { return _id; }
    // Changes on every change the GPU copy must follow (pixels after Apply, size, sampling).
    [[nodiscard]] std::uint32_t Version() const { return _version; }
    [[nodiscard]] LifeWatch Watch() const { return _lifetime.Watch(); }

  protected:
    Texture(int aWidth, int aHeight);
    void SetSize(int aWidth, int aHeight);
    void Touch() { ++_version; }

  private:
    int _width = 0;
    int _height = 0;
    std::string _name;
    FilterMode _filter = FilterMode::Bilinear;
    WrapMode _wrap = WrapMode::Repeat;
    bool _mipmaps = true;
    std::uint64_t _id;
    std::uint32_t _version = 1;
    Lifetime _lifetime;
};
} // namespace Anvil
