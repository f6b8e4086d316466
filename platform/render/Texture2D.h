#pragma once
// A CPU-side image of 8-bit RGBA pixels that materials sample.
//
// Pixel (0, 0) is the bottom-left corner, as uv (0, 0) and the screen are;
// PNG files are stored top row first, so decode and encode flip rows.
// Pixel edits are seen by the GPU after Apply(). An RGB24 texture keeps alpha
// at 1 and encodes to PNG without an alpha channel.
#include "platform/base/Math.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Anvil
{
class RenderTexture;

enum class TextureFormat
{
    RGBA32,
    RGB24,
};

// Integer pixel rectangle, origin bottom-left.
struct RectInt
{
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

class Texture2D : public Texture
{
  public:
    Texture2D(int aWidth, int aHeight, TextureFormat aFormat = TextureFormat::RGBA32,
              const Color& aFill = Color::White());

    [[nodiscard]] TextureFormat Format() const { return _format; }
    // New size and format; every pixel becomes aFill.
    void Reinitialize(int aWidth, int aHeight, TextureFormat aFormat, const Color& aFill = Color::White());

    // Out-of-range coordinates are clamped to the edge.
    [[nodiscard]] Color GetPixel(int aX, int aY) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int aX, int aY, const Color& aColor);
    // Bilinear sample at uv in [0, 1] (clamped).
    [[nodiscard]] Color GetPixelBilinear(float aU, float aV) const;
    void Fill(const Color& aColor);
    // Marks the pixels changed so the GPU copy is refreshed before the next draw.
    void Apply() { Touch(); }

    // RGBA bytes, rows bottom-up, Width() * Height() * 4 of them.
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    std::vector<std::uint8_t>& MutablePixels() { return _pixels; }

    // Decodes a PNG (or another format stb_image reads); the image's size
    // replaces the texture's (format becomes RGB24 for images without alpha).
    // On failure logs why, naming aWhat, and keeps the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> aBytes, std::string_view aWhat = "image");
    // PNG bytes of the whole texture, top row first; empty on failure.
    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;
    // Writes EncodeToPNG() to aPath, replacing any file; logs and returns false on failure.
    bool SavePNG(const std::string& aPath) const;
    // nullptr (with a logged reason) when the file is missing or not an image.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& aPath);

    // Copies the pixels of aSource in the active render target (RenderTexture::Active(),
    // or the screen when none is) into this texture at (aDestX, aDestY), through the
    // active backend. Call Apply() afterwards, as with SetPixel.
    void ReadPixels(const RectInt& aSource, int aDestX, int aDestY);
    void FlipVertically();

    // Generated images.
    static std::shared_ptr<Texture2D> Solid(int aWidth, int aHeight, const Color& aColor);
    static std::shared_ptr<Texture2D> Checker(int aWidth, int aHeight, int aCell, const Color& aA,
                                              const Color& aB);
    static std::shared_ptr<Texture2D> VerticalGradient(int aWidth, int aHeight, const Color& aBottom,
                                                       const Color& aTop);
    // A soft round dot, white with alpha falling to 0 at the edge (particles, glows).
    static std::shared_ptr<Texture2D> RadialDot(int aSize);
    // Flat tangent-space normal map (0.5, 0.5, 1).
    static std::shared_ptr<Texture2D> FlatNormalMap(int aSize);

  private:
    TextureFormat _format;
    std::vector<std::uint8_t> _pixels;
};
} // namespace Anvil
