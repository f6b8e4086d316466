/*
 * Stores an image as four bytes per pixel, bottom row first, whatever its format, and moves it
 * between memory, PNG data and the render target. Reinitialize and LoadImage set the size and the
 * pixel buffer together, and the other methods index by that size, so the two must stay in step.
 * RGB24 changes only how alpha is treated: writes store 255 and encoding leaves it out. Per-pixel
 * writes do not bump the version, which is why the generators that use them end with Apply.
 */
#include "platform/render/Texture2D.h"

#include "platform/base/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace Anvil
{
namespace
{
std::uint8_t ToByte(float aValue)
{
    // Rounds to nearest after clamping: 0.5 becomes 127.5 and is stored as 128.
    return static_cast<std::uint8_t>(std::lround(Math::Clamp01(aValue) * 255.f));
}
float ToFloat(std::uint8_t aValue)
{
    return float(aValue) / 255.f;
}

// Callback for the PNG writer. It appends, so the output is complete however many pieces arrive.
void AppendBytes(void* aContext, void* aData, int aSize)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(aContext);
    const auto* bytes = static_cast<const std::uint8_t*>(aData);
    out->insert(out->end(), bytes, bytes + aSize);
}
} // namespace

Texture2D::Texture2D(int aWidth, int aHeight, TextureFormat aFormat, const Color& aFill)
    : Texture(aWidth, aHeight), _format(aFormat)
{
    // The base constructor has already raised negative sizes to 0; this call allocates the pixels.
    Reinitialize(Width(), Height(), aFormat, aFill);
}

void Texture2D::Reinitialize(int aWidth, int aHeight, TextureFormat aFormat, const Color& aFill)
{
    SetSize(aWidth, aHeight);
    _format = aFormat;
    // Widened before multiplying, because 32768 x 32768 x 4 does not fit in an int.
    _pixels.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) * 4, 0);
    Fill(aFill);
}

Color Texture2D::GetPixel(int aX, int aY) const
{
    // Without this an empty texture would clamp to an upper bound of -1 and index an empty buffer.
    if (Width() == 0 || Height() == 0) return Color::Clear();
    aX = std::clamp(aX, 0, Width() - 1);
    aY = std::clamp(aY, 0, Height() - 1);
    // Row offset plus column, times four bytes: in a texture 4 wide, pixel (1, 2) starts at byte
    // (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(aY) * Width() + aX) * 4];
    return {ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), ToFloat(p[3])};
}

void Texture2D::SetPixel(int aX, int aY, const Color& aColor)
{
    if (aX < 0 || aY < 0 || aX >= Width() || aY >= Height()) return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(aY) * Width() + aX) * 4];
    p[0] = ToByte(aColor.r);
    p[1] = ToByte(aColor.g);
    p[2] = ToByte(aColor.b);
    p[3] = _format == TextureFormat::RGB24 ? 255 : ToByte(aColor.a);
}

Color Texture2D::GetPixelBilinear(float aU, float aV) const
{
    // Texel centres sit at half steps, hence the -0.5. At width 4, u = 0.5 gives x = 1.5, an even
    // mix of columns 1 and 2.
    const float x = Math::Clamp01(aU) * float(Width()) - 0.5f;
    const float y = Math::Clamp01(aV) * float(Height()) - 0.5f;
    // Uses floor because a plain cast rounds towards zero: u = 0 gives -0.5, which must become
    // column -1. GetPixel then clamps it to the edge.
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
    const Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
    return Color::Lerp(bottom, top, fy);
}

void Texture2D::Fill(const Color& aColor)
{
    // Converted once, then copied to each pixel.
    const std::uint8_t px[4] = {ToByte(aColor.r), ToByte(aColor.g), ToByte(aColor.b),
                                _format == TextureFormat::RGB24 ? std::uint8_t(255) : ToByte(aColor.a)};
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            _pixels[i + c] = px[c];
    Touch();
}

void Texture2D::FlipVertically()
{
    const std::size_t row = static_cast<std::size_t>(Width()) * 4;
    // Only half the rows are visited, or each pair would be swapped back. With height 5, rows 0
    // and 4 and rows 1 and 3 trade places and row 2 stays.
    for (int y = 0; y < Height() / 2; ++y)
        std::swap_ranges(_pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         _pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         _pixels.begin() + static_cast<std::ptrdiff_t>((Height() - 1 - y) * row));
    Touch();
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> aBytes, std::string_view aWhat)
{
    // stb_image takes the length as an int, so larger input is refused before the cast.
    if (aBytes.empty() || aBytes.size() > std::size_t(std::numeric_limits<int>::max()))
    {
        Log::Warning("Texture2D ► cannot decode " + std::string(aWhat) + ": " +
                     (aBytes.empty() ? "no bytes" : "too large"));
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels per pixel, while the channels variable receives the
    // count in the file itself.
    stbi_uc* data =
        stbi_load_from_memory(aBytes.data(), static_cast<int>(aBytes.size()), &w, &h, &channels, 4);
    if (!data)
    {
        Log::Warning("Texture2D ► cannot decode " + std::string(aWhat) + ": " + stbi_failure_reason());
        return false;
    }
    // The texture is first touched here, after decoding has succeeded, which is what leaves it
    // unchanged on failure.
    SetSize(w, h);
    // Two channels mean grey with alpha, so that case needs the alpha format too.
    _format = (channels == 4 || channels == 2) ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    _pixels.resize(row * static_cast<std::size_t>(h));
    // Source row h - 1 - y goes to row y, turning top-first data into bottom-first.
    for (int y = 0; y < h; ++y)
        std::copy_n(data + static_cast<std::size_t>(h - 1 - y) * row, row,
                    _pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
    // The decoded block belongs to stb_image and is released once copied.
    stbi_image_free(data);
    Touch();
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const
{
    std::vector<std::uint8_t> out;
    if (Width() == 0 || Height() == 0) return out;
    const int channels = _format == TextureFormat::RGB24 ? 3 : 4;
    const std::size_t srcRow = static_cast<std::size_t>(Width()) * 4;
    const std::size_t dstRow = static_cast<std::size_t>(Width()) * channels;
    // Packed for the encoder with rows reversed; for RGB24 each four-byte pixel shrinks to three.
    std::vector<std::uint8_t> flipped(dstRow * static_cast<std::size_t>(Height()));
    for (int y = 0; y < Height(); ++y)
    {
        const std::uint8_t* src = &_pixels[static_cast<std::size_t>(Height() - 1 - y) * srcRow];
        std::uint8_t* dst = &flipped[static_cast<std::size_t>(y) * dstRow];
        for (int x = 0; x < Width(); ++x)
            for (int c = 0; c < channels; ++c)
                dst[x * channels + c] = src[x * 4 + c];
    }
    // A failed write may leave some bytes behind, so they are dropped and an empty result means
    // failure.
    if (!stbi_write_png_to_func(AppendBytes, &out, Width(), Height(), channels, flipped.data(),
                                static_cast<int>(dstRow)))
        out.clear();
    return out;
}

bool Texture2D::SavePNG(const std::string& aPath) const
{
    const auto bytes = EncodeToPNG();
    if (bytes.empty())
    {
        Log::Warning("Texture2D ► cannot encode '" + GetName() + "' as PNG for " + aPath);
        return false;
    }
    std::ofstream file(aPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays failed through the write, so this test covers that case
    // as well.
    if (!file)
    {
        Log::Warning("Texture2D ► cannot write " + aPath);
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& aPath)
{
    std::ifstream file(aPath, std::ios::binary);
    if (!file)
    {
        Log::Warning("Texture2D ► cannot open " + aPath);
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    // The 1 x 1 size is a placeholder that LoadImage replaces.
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (!texture->LoadImage(bytes, aPath)) return nullptr;
    texture->SetName(aPath);
    return texture;
}

void Texture2D::ReadPixels(const RectInt& aSource, int aDestX, int aDestY)
{
    RenderTexture* source = RenderTexture::Active();
    std::vector<std::uint8_t> rgba;
    if (aSource.width <= 0 || aSource.height <= 0) return;
    if (!RenderBackend::Active().ReadPixels(source, aSource, rgba)) return;
    for (int y = 0; y < aSource.height; ++y)
        for (int x = 0; x < aSource.width; ++x)
        {
            const int dx = aDestX + x, dy = aDestY + y;
            // Clipped pixel by pixel while the source index stays put, so a destination of -2 puts
            // source column 2 in column 0 instead of shifting the picture.
            if (dx < 0 || dy < 0 || dx >= Width() || dy >= Height()) continue;
            const std::uint8_t* src = &rgba[(static_cast<std::size_t>(y) * aSource.width + x) * 4];
            std::uint8_t* dst = &_pixels[(static_cast<std::size_t>(dy) * Width() + dx) * 4];
            for (int c = 0; c < 3; ++c)
                dst[c] = src[c];
            dst[3] = _format == TextureFormat::RGB24 ? 255 : src[3];
        }
}

std::shared_ptr<Texture2D> Texture2D::Solid(int aWidth, int aHeight, const Color& aColor)
{
    return std::make_shared<Texture2D>(aWidth, aHeight, TextureFormat::RGBA32, aColor);
}

std::shared_ptr<Texture2D> Texture2D::Checker(int aWidth, int aHeight, int aCell, const Color& aA,
                                              const Color& aB)
{
    auto t = std::make_shared<Texture2D>(aWidth, aHeight);
    // At least 1, since the cell size is a divisor below.
    const int cell = std::max(aCell, 1);
    // Cell column plus cell row decides the colour: with cells of 8, pixel (8, 0) gives 1 and
    // takes aB, while (8, 8) gives 2 and takes aA.
    for (int y = 0; y < t->Height(); ++y)
        for (int x = 0; x < t->Width(); ++x)
            t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? aB : aA);
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> Texture2D::VerticalGradient(int aWidth, int aHeight, const Color& aBottom,
                                                       const Color& aTop)
{
    auto t = std::make_shared<Texture2D>(aWidth, aHeight);
    for (int y = 0; y < t->Height(); ++y)
    {
        // The last row reaches aTop exactly. A single row would divide by zero, so it takes
        // aBottom.
        const Color c = Color::Lerp(aBottom, aTop, t->Height() > 1 ? float(y) / float(t->Height() - 1) : 0.f);
        for (int x = 0; x < t->Width(); ++x)
            t->SetPixel(x, y, c);
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> Texture2D::RadialDot(int aSize)
{
    auto t = std::make_shared<Texture2D>(aSize, aSize);
    const float half = float(t->Width()) * 0.5f;
    for (int y = 0; y < t->Height(); ++y)
        for (int x = 0; x < t->Width(); ++x)
        {
            // Distance from the middle to the texel's centre, in units of the half width: 0 in the
            // middle, 1 at the rim. Corners exceed 1 and end up with alpha 0.
            const float d =
                glm::length(Vector2(float(x) + 0.5f - half, float(y) + 0.5f - half)) / std::max(half, 1e-3f);
            const float a = Math::Clamp01(1.f - d);
            // Smoothstep, which flattens the falloff at both ends: a = 0.25 gives about 0.16, and
            // 0.5 stays 0.5.
            t->SetPixel(x, y, {1, 1, 1, a * a * (3.f - 2.f * a)});
        }
    // Clamping stops filtering at the border from blending in the opposite side.
    t->SetWrapMode(WrapMode::Clamp);
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> Texture2D::FlatNormalMap(int aSize)
{
    auto t = std::make_shared<Texture2D>(aSize, aSize, TextureFormat::RGB24, Color(0.5f, 0.5f, 1.f, 1.f));
    t->SetName("FlatNormal");
    return t;
}
} // namespace Anvil
