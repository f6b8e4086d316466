/*
 * Takes a camera's picture through bloom, a cached grading strip and one final full-screen blit.
 * Render runs the order: RenderBloom leaves its result in a temporary, PrepareUber copies the
 * profile into the long-lived grading material, the strip is redrawn if its settings changed, and
 * the final blit reads all of them. Because the materials outlive a frame, values and keywords are
 * written for the off case as well as the on case. Temporaries are only lent to a material, so
 * they are unbound again by the end of the pass that used them.
 */
#include "platform/postfx/PostProcessPasses.h"

#include "platform/postfx/GradingMath.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/TextureLibrary.h"

#include <vector>

namespace Anvil
{
namespace
{
// A material texture that points at a temporary without owning it.
std::shared_ptr<Texture> Borrow(Texture& aTexture)
{
    // The aliasing constructor with an empty owner gives a pointer that is not null but has no
    // reference count, so dropping it deletes nothing. It also keeps nothing alive: the material
    // must let go of it before the target is reused.
    return std::shared_ptr<Texture>(std::shared_ptr<Texture>(), &aTexture);
}

Vector4 AsVector(const Vector3& aValue)
{
    return {aValue.x, aValue.y, aValue.z, 0.f};
}
} // namespace

PostProcessPasses::PostProcessPasses()
    : _prefilter("PostFX/BloomPrefilter"), _down("PostFX/BloomDown"), _up("PostFX/BloomUp"),
      _uber("PostFX/Uber"), _lut("PostFX/Lut")
{
}

// Bloom, grain and chromatic aberration count only with an intensity above zero, and a user lookup
// only with a path. Grading, vignette and dithering count by their flag alone.
bool PostProcessPasses::Renders(const PostProcessProfile& aProfile)
{
    return aProfile.colorGrading.enabled ||
           (aProfile.bloom.enabled && aProfile.bloom.settings.intensity > 0.f) || aProfile.vignette.enabled ||
           (aProfile.grain.enabled && aProfile.grain.settings.intensity > 0.f) ||
           (aProfile.chromaticAberration.enabled && aProfile.chromaticAberration.settings.intensity > 0.f) ||
           aProfile.dithering.enabled || (aProfile.userLut.enabled && !aProfile.userLut.settings.lut.empty());
}

// An empty path gives nullptr and is not cached. For other paths the result of the first load is
// kept for the life of this object, whatever it was, so a null result is not tried again.
std::shared_ptr<Texture2D> PostProcessPasses::TextureNamed(const std::string& aPath)
{
    if (aPath.empty()) return nullptr;
    auto found = _textures.find(aPath);
    if (found == _textures.end()) found = _textures.emplace(aPath, TextureLibrary::Load(aPath)).first;
    return found->second;
}

// Returns a temporary the caller must release; the other temporaries taken here are released
// before it returns.
RenderTexture* PostProcessPasses::RenderBloom(RenderBackend& aBackend, const BloomSettings& aBloom,
                                              RenderTexture& aSource)
{
    int iterations = 1;
    float sampleScale = 1.f;
    // The count is an upper limit taken from half the source height; the loop below can stop
    // sooner when a level gets too small.
    GradingMath::BloomIterations(std::max(aSource.Height() / 2, 1), aBloom.radius, iterations, sampleScale);
    _prefilter.SetVector("_Curve", GradingMath::BloomCurve(aBloom.threshold, aBloom.softKnee));
    _prefilter.SetKeyword("ANTI_FLICKER", aBloom.antiFlicker);
    std::vector<RenderTexture*> levels;
    // The threshold goes straight to a quarter of the size: the first of the half-size levels costs
    // more than all the smaller ones together and adds little to a soft glow.
    RenderTexture* quarter =
        &RenderSystem::GetTemporary(std::max(aSource.Width() / 4, 1), std::max(aSource.Height() / 4, 1));
    aBackend.Blit(&aSource, quarter, &_prefilter);
    levels.push_back(quarter);
    for (int i = 1; i < iterations; ++i)
    {
        const RenderTexture& above = *levels.back();
        // Halving a side of 1 would ask for a target of size 0. From a 1920x1080 source the levels
        // run 480x270, 240x135, 120x67 and so on, until the count or this test ends them.
        if (above.Width() < 2 || above.Height() < 2) break;
        RenderTexture* level = &RenderSystem::GetTemporary(above.Width() / 2, above.Height() / 2);
        aBackend.Blit(&above, level, &_down);
        levels.push_back(level);
    }
    // Back up: each level gets the spread of the one below it added.
    _up.SetFloat("_SampleScale", sampleScale);
    // With a single level the loop below does not run and the quarter-size target itself is the
    // result.
    RenderTexture* below = levels.back();
    // With levels A, B and C from large to small, the first step draws C over B into a new target
    // of B's size, and the second draws that over A into one of A's size, which is returned.
    for (int i = int(levels.size()) - 2; i >= 0; --i)
    {
        RenderTexture& level = *levels[std::size_t(i)];
        // A separate target is needed because the level is read as the base texture during the
        // same blit.
        RenderTexture* up = &RenderSystem::GetTemporary(level.Width(), level.Height());
        _up.SetTexture("_BaseTex", Borrow(level));
        aBackend.Blit(below, up, &_up);
        // Both inputs have been read by now, so they can go back for reuse. Each level is released
        // here once, as is the intermediate result of the step before.
        RenderSystem::ReleaseTemporary(*below);
        RenderSystem::ReleaseTemporary(level);
        below = up;
    }
    // The last level bound here has already been released, so the material must not keep pointing
    // at it.
    _up.SetTexture("_BaseTex", nullptr);
    return below;
}

// Only fills in the material. Drawing the strip and remembering which settings it holds is left to
// Render.
void PostProcessPasses::PrepareLut(const ColorGradingSettings& aSettings)
{
    Material& m = _lut;
    const auto& basic = aSettings.basic;
    // At most one of the two keywords is on; any other tonemapper turns both off.
    m.SetKeyword("TONEMAP_ACES", aSettings.tonemapping.tonemapper == Tonemapper::ACES);
    m.SetKeyword("TONEMAP_NEUTRAL", aSettings.tonemapping.tonemapper == Tonemapper::Neutral);
    // Exposure is in stops: 0 gives a factor of 1, 1 doubles and -1 halves.
    m.SetFloat("_Exposure", std::exp2(basic.postExposure));
    m.SetVector("_WhiteBalance", AsVector(GradingMath::WhiteBalance(basic.temperature, basic.tint)));
    m.SetColor("_ColorFilter", basic.colorFilter);
    m.SetVector("_MixerRed", AsVector(aSettings.channelMixer.red));
    m.SetVector("_MixerGreen", AsVector(aSettings.channelMixer.green));
    m.SetVector("_MixerBlue", AsVector(aSettings.channelMixer.blue));
    const GradingMath::Wheels wheels = GradingMath::ColorWheels(aSettings.colorWheels);
    m.SetVector("_Lift", AsVector(wheels.lift));
    m.SetVector("_InvGamma", AsVector(wheels.invGamma));
    m.SetVector("_Gain", AsVector(wheels.gain));
    m.SetFloat("_WheelsLog", wheels.log ? 1.f : 0.f);
    m.SetFloat("_Contrast", std::max(basic.contrast, 0.f));
    // The setting is in degrees and the material gets radians, so 180 becomes about 3.14.
    m.SetFloat("_HueShift", basic.hueShift * Math::Deg2Rad);
    m.SetFloat("_Saturation", std::max(basic.saturation, 0.f));
    Vector4 neutral1, neutral2;
    GradingMath::NeutralParams(aSettings.tonemapping, neutral1, neutral2);
    m.SetVector("_NeutralParams1", neutral1);
    m.SetVector("_NeutralParams2", neutral2);
}

// aBloom decides whether bloom is added, not the profile's own flag, so the material follows what
// was really rendered.
void PostProcessPasses::PrepareUber(const PostProcessProfile& aProfile, bool aBloom)
{
    Material& m = _uber;
    const auto& ca = aProfile.chromaticAberration;
    m.SetKeyword("CHROMATIC_ABERRATION", ca.enabled && ca.settings.intensity > 0.f);
    m.SetFloat("_ChromaticAberration", ca.settings.intensity);

    const auto& bloom = aProfile.bloom.settings;
    // Bloom has no keyword set here; an intensity of zero is what turns it off.
    m.SetFloat("_BloomIntensity", aBloom ? bloom.intensity : 0.f);
    // The dirt texture is looked up, and so loaded, only when it would show.
    m.SetTexture("_LensDirt",
                 aBloom && bloom.lensDirtIntensity > 0.f ? TextureNamed(bloom.lensDirtTexture) : nullptr);
    m.SetFloat("_LensDirtIntensity", bloom.lensDirtIntensity);

    const auto& vignette = aProfile.vignette;
    m.SetKeyword("VIGNETTE", vignette.enabled);
    const bool masked = vignette.enabled && vignette.settings.mode == VignetteMode::Masked;
    m.SetTexture("_VignetteMask", masked ? TextureNamed(vignette.settings.mask) : nullptr);
    m.SetColor("_VignetteColor", vignette.settings.color);
    m.SetVector("_VignetteSettings", GradingMath::VignetteParams(vignette.settings));
    m.SetVector("_VignetteCenter", {vignette.settings.center.x, vignette.settings.center.y, 0.f, 0.f});
    m.SetFloat("_VignetteOpacity", Math::Clamp01(vignette.settings.opacity));

    const auto& lut = aProfile.userLut;
    std::shared_ptr<Texture2D> lutTexture = lut.enabled ? TextureNamed(lut.settings.lut) : nullptr;
    m.SetTexture("_UserLut", lutTexture);
    // The texel size and the last row index come from the texture itself: a 1024x32 strip gives
    // 1/1024, 1/32 and 31. Without a texture the old parameters stay, since there is no size to
    // take them from.
    if (lutTexture)
        m.SetVector("_UserLutParams",
                    {1.f / float(lutTexture->Width()), 1.f / float(lutTexture->Height()),
                     float(lutTexture->Height() - 1), Math::Clamp01(lut.settings.contribution)});

    const auto& grain = aProfile.grain;
    m.SetKeyword("GRAIN", grain.enabled && grain.settings.intensity > 0.f);
    m.SetVector("_Grain", {grain.settings.intensity, Math::Clamp01(grain.settings.luminanceContribution),
                           grain.settings.size, grain.settings.colored ? 1.f : 0.f});
    m.SetKeyword("DITHERING", aProfile.dithering.enabled);
}

void PostProcessPasses::Render(RenderBackend& aBackend, const PostProcessProfile& aProfile,
                               RenderTexture& aSource, RenderTexture* aDestination, const Rect& aViewport)
{
    const bool bloom = aProfile.bloom.enabled && aProfile.bloom.settings.intensity > 0.f;
    RenderTexture* bloomTexture = bloom ? RenderBloom(aBackend, aProfile.bloom.settings, aSource) : nullptr;
    PrepareUber(aProfile, bloomTexture != nullptr);
    const auto& grading = aProfile.colorGrading;
    // The first use has no baked settings and so draws the strip. Turning grading off keeps both
    // the strip and its settings, so turning it on again unchanged costs no redraw.
    if (grading.enabled && (!_bakedFor || !(*_bakedFor == grading.settings)))
    {
        if (!_lutTexture)
        {
            _lutTexture = std::make_shared<RenderTexture>(1024, 32, 0);
            _lutTexture->SetName("GradingLut");
        }
        PrepareLut(grading.settings);
        // There is no source picture: the strip depends only on the material's properties, which
        // is why equal settings can reuse it.
        aBackend.Blit(nullptr, _lutTexture.get(), &_lut);
        _bakedFor = grading.settings;
        ++_lutBakes;
    }
    // This must follow the bake, since the strip is created there on first use.
    _uber.SetTexture("_GradingLut", grading.enabled ? _lutTexture : nullptr);
    _uber.SetTexture("_BloomTex", bloomTexture ? Borrow(*bloomTexture) : nullptr);
    aBackend.Blit(&aSource, aDestination, &_uber, aViewport);
    // Temporaries are not held past the pass.
    _uber.SetTexture("_BloomTex", nullptr);
    // Released only after the final blit has read it and the material has dropped it.
    if (bloomTexture) RenderSystem::ReleaseTemporary(*bloomTexture);
}
} // namespace Anvil
