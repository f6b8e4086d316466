#pragma once
// The passes that render a profile over a camera's picture: bloom (a
// threshold to a quarter of the size, down to smaller levels, back up,
// added) and the grading pass (Shaders/PostFX/Uber.glsl), which does the rest
// of what the profile enables in one full-screen pass. Colour grading is
// baked into a 1024x32 lookup strip (Shaders/PostFX/Lut.glsl) whenever its
// settings change, so a frame pays one lookup per pixel for it. Each feature
// is a keyword of the pass's material, so a frame pays only for what is on.
// The materials and the strip are kept from frame to frame; intermediate
// targets come from the render system's temporaries.
#include "platform/postfx/PostProcessProfile.h"
#include "platform/render/Material.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Anvil
{
class RenderBackend;
class RenderTexture;
class Texture2D;

class PostProcessPasses
{
  public:
    PostProcessPasses();

    // Whether aProfile enables anything these passes draw.
    [[nodiscard]] static bool Renders(const PostProcessProfile& aProfile);

    // aSource through aProfile into aDestination (nullptr: the screen) at aViewport.
    void Render(RenderBackend& aBackend, const PostProcessProfile& aProfile, RenderTexture& aSource,
                RenderTexture* aDestination, const Rect& aViewport);

    // The grading pass's material as the last Render set it (tests read its properties).
    [[nodiscard]] const Material& Uber() const { return _uber; }
    // Sets the grading material's properties and keywords for aProfile (the CPU half of Render).
    void PrepareUber(const PostProcessProfile& aProfile, bool aBloom);
    // The lookup strip's material for aSettings.
    void PrepareLut(const ColorGradingSettings& aSettings);
    [[nodiscard]] const Material& Lut() const { return _lut; }
    // Times the strip was drawn (tests check it follows changes, not frames).
    [[nodiscard]] int LutBakes() const { return _lutBakes; }

  private:
    // The bloom of aSource at half size, or nullptr when bloom is off; a temporary to release.
    RenderTexture* RenderBloom(RenderBackend& aBackend, const BloomSettings& aBloom, RenderTexture& aSource);
    std::shared_ptr<Texture2D> TextureNamed(const std::string& aPath);

    Material _prefilter;
    Material _down;
    Material _up;
    Material _uber;
    Material _lut;
    std::shared_ptr<RenderTexture> _lutTexture;
    std::optional<ColorGradingSettings> _bakedFor;
    int _lutBakes = 0;
    std::map<std::string, std::shared_ptr<Texture2D>> _textures;
};
} // namespace Anvil
