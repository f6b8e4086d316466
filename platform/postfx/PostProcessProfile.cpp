/*
 * Blends a volume's settings over a designer's profile into a working copy, and puts the copy back
 * afterwards. Apply and Reset walk the groups through ForEachGroup, and Apply picks the Blend
 * overload for each group's settings type. Each Blend starts from the volume's settings and
 * overwrites the continuous fields with a Mix of designer and volume, so a field not named there
 * switches to the volume's value at once. The designer's and the volume's profiles are only read;
 * the copy alone changes.
 */
#include "platform/postfx/PostProcessProfile.h"

#include <cmath>
#include <type_traits>

namespace Anvil
{
// The strings are the names the fields go by in data, separate from the member names. All thirteen
// groups are listed, including dithering, which ForEachGroup leaves out.
void PostProcessProfile::Reflect(TypeBuilder<PostProcessProfile>& aType)
{
    using P = PostProcessProfile;
    aType.Field("antialiasing", &P::antialiasing)
        .Field("ambientOcclusion", &P::ambientOcclusion)
        .Field("screenSpaceReflection", &P::screenSpaceReflection)
        .Field("depthOfField", &P::depthOfField)
        .Field("motionBlur", &P::motionBlur)
        .Field("eyeAdaptation", &P::eyeAdaptation)
        .Field("bloom", &P::bloom)
        .Field("colorGrading", &P::colorGrading)
        .Field("userLut", &P::userLut)
        .Field("chromaticAberration", &P::chromaticAberration)
        .Field("grain", &P::grain)
        .Field("vignette", &P::vignette)
        .Field("dithering", &P::dithering);
}

namespace PostProcessBlend
{
namespace
{
// Lerp of each continuous kind; p is clamped as the engine's Lerp does.
float Mix(float aA, float aB, float aP)
{
    return Math::Lerp(aA, aB, aP);
}
// Rounds to the nearest whole number, halves away from zero: 16 towards 21 at 0.5 is 18.5 and
// gives 19. Plain truncation would hold a rising count one short until the blend was complete.
int Mix(int aA, int aB, float aP)
{
    return int(std::lround(Math::Lerp(float(aA), float(aB), aP)));
}
Vector2 Mix(const Vector2& aA, const Vector2& aB, float aP)
{
    // glm::mix does not clamp, so a p of 1.5 would overshoot the volume's value without the clamp
    // here.
    return glm::mix(aA, aB, Math::Clamp01(aP));
}
Vector3 Mix(const Vector3& aA, const Vector3& aB, float aP)
{
    return glm::mix(aA, aB, Math::Clamp01(aP));
}
Color Mix(const Color& aA, const Color& aB, float aP)
{
    return Color::Lerp(aA, aB, Math::Clamp01(aP));
}

// aOut.field = Mix(designer.field, volume.field, p) for each field named.
#define WB_BLEND(field) out.field = Mix(aDesigner.field, aVolume.field, aP)

// aFn(copy's, designer's, volume's) for each group with settings, in the blend's order.
template <typename Fn>
void ForEachGroup(PostProcessProfile& aCopy, const PostProcessProfile& aDesigner,
                  const PostProcessProfile& aVolume, Fn&& aFn)
{
    // Dithering is missing because it has only a flag to carry over, which Apply and Reset copy
    // themselves. A new group must be added to this list, or neither of them will touch it.
    aFn(aCopy.antialiasing, aDesigner.antialiasing, aVolume.antialiasing);
    aFn(aCopy.ambientOcclusion, aDesigner.ambientOcclusion, aVolume.ambientOcclusion);
    aFn(aCopy.screenSpaceReflection, aDesigner.screenSpaceReflection, aVolume.screenSpaceReflection);
    aFn(aCopy.depthOfField, aDesigner.depthOfField, aVolume.depthOfField);
    aFn(aCopy.motionBlur, aDesigner.motionBlur, aVolume.motionBlur);
    aFn(aCopy.eyeAdaptation, aDesigner.eyeAdaptation, aVolume.eyeAdaptation);
    aFn(aCopy.bloom, aDesigner.bloom, aVolume.bloom);
    aFn(aCopy.colorGrading, aDesigner.colorGrading, aVolume.colorGrading);
    aFn(aCopy.userLut, aDesigner.userLut, aVolume.userLut);
    aFn(aCopy.chromaticAberration, aDesigner.chromaticAberration, aVolume.chromaticAberration);
    aFn(aCopy.grain, aDesigner.grain, aVolume.grain);
    aFn(aCopy.vignette, aDesigner.vignette, aVolume.vignette);
}
} // namespace

AntialiasingSettings Blend(const AntialiasingSettings& aDesigner, const AntialiasingSettings& aVolume,
                           float aP)
{
    // Starting from the volume's settings is what carries over the method and the other fields
    // that cannot be mixed. With a method other than the temporal one, nothing is blended and p
    // has no effect.
    AntialiasingSettings out = aVolume;
    // The temporal method's settings blend; the fast method's preset is the volume's.
    if (aVolume.method == AntialiasingMethod::Temporal)
    {
        WB_BLEND(jitterSpread);
        WB_BLEND(stationaryBlending);
        WB_BLEND(motionBlending);
        WB_BLEND(sharpen);
    }
    return out;
}

AmbientOcclusionSettings Blend(const AmbientOcclusionSettings& aDesigner,
                               const AmbientOcclusionSettings& aVolume, float aP)
{
    // Only intensity and radius move with p; the remaining settings take the volume's values even
    // at p = 0.
    AmbientOcclusionSettings out = aVolume;
    WB_BLEND(intensity);
    WB_BLEND(radius);
    return out;
}

ScreenSpaceReflectionSettings Blend(const ScreenSpaceReflectionSettings& aDesigner,
                                    const ScreenSpaceReflectionSettings& aVolume, float aP)
{
    // The amounts listed below are mixed one by one; settings not listed are the volume's from the
    // first moment.
    ScreenSpaceReflectionSettings out = aVolume;
    WB_BLEND(maxDistance);
    WB_BLEND(iterationCount);
    WB_BLEND(stepSize);
    WB_BLEND(widthModifier);
    WB_BLEND(reflectionBlur);
    WB_BLEND(reflectionMultiplier);
    WB_BLEND(fadeDistance);
    WB_BLEND(fresnelFade);
    WB_BLEND(fresnelFadePower);
    WB_BLEND(screenEdgeMaskIntensity);
    return out;
}

DepthOfFieldSettings Blend(const DepthOfFieldSettings& aDesigner, const DepthOfFieldSettings& aVolume,
                           float aP)
{
    // Each lens value is mixed on its own, so halfway between focus distances 2 and 10 is 6,
    // whatever the aperture does.
    DepthOfFieldSettings out = aVolume;
    WB_BLEND(focusDistance);
    WB_BLEND(aperture);
    WB_BLEND(focalLength);
    return out;
}

MotionBlurSettings Blend(const MotionBlurSettings& aDesigner, const MotionBlurSettings& aVolume, float aP)
{
    MotionBlurSettings out = aVolume;
    WB_BLEND(shutterAngle);
    WB_BLEND(sampleCount);
    WB_BLEND(frameBlending);
    return out;
}

EyeAdaptationSettings Blend(const EyeAdaptationSettings& aDesigner, const EyeAdaptationSettings& aVolume,
                            float aP)
{
    // Limits that come in pairs share one p, so if low is not above high in both profiles, the
    // mixed pair keeps that order too.
    EyeAdaptationSettings out = aVolume;
    WB_BLEND(logMin);
    WB_BLEND(logMax);
    WB_BLEND(lowPercent);
    WB_BLEND(highPercent);
    WB_BLEND(minLuminance);
    WB_BLEND(maxLuminance);
    WB_BLEND(keyValue);
    WB_BLEND(speedUp);
    WB_BLEND(speedDown);
    return out;
}

BloomSettings Blend(const BloomSettings& aDesigner, const BloomSettings& aVolume, float aP)
{
    // The dirt texture and the flicker switch stay the volume's, while the amounts fade: intensity
    // 0 towards 2 at p = 0.25 gives 0.5.
    BloomSettings out = aVolume;
    WB_BLEND(intensity);
    WB_BLEND(threshold);
    WB_BLEND(softKnee);
    WB_BLEND(radius);
    WB_BLEND(lensDirtIntensity);
    return out;
}

// The tonemapper and the wheel mode are the volume's at any p, and only numbers, vectors and the
// filter colour fade. The result differs whenever a changing p moves one of those values, and
// PostProcessPasses then redraws its lookup strip.
ColorGradingSettings Blend(const ColorGradingSettings& aDesigner, const ColorGradingSettings& aVolume,
                           float aP)
{
    ColorGradingSettings out = aVolume;
    WB_BLEND(tonemapping.neutralBlackIn);
    WB_BLEND(tonemapping.neutralWhiteIn);
    WB_BLEND(tonemapping.neutralBlackOut);
    WB_BLEND(tonemapping.neutralWhiteOut);
    WB_BLEND(tonemapping.neutralWhiteLevel);
    WB_BLEND(tonemapping.neutralWhiteClip);
    WB_BLEND(basic.temperature);
    WB_BLEND(basic.tint);
    WB_BLEND(basic.hueShift);
    WB_BLEND(basic.contrast);
    WB_BLEND(basic.postExposure);
    WB_BLEND(basic.saturation);
    WB_BLEND(basic.colorFilter);
    WB_BLEND(channelMixer.red);
    WB_BLEND(channelMixer.green);
    WB_BLEND(channelMixer.blue);
    // The wheels of the volume's mode.
    if (aVolume.colorWheels.mode == ColorWheelMode::Linear)
    {
        WB_BLEND(colorWheels.lift);
        WB_BLEND(colorWheels.gamma);
        WB_BLEND(colorWheels.gain);
    }
    else
    {
        WB_BLEND(colorWheels.slope);
        WB_BLEND(colorWheels.power);
        WB_BLEND(colorWheels.offset);
    }
    return out;
}

UserLutSettings Blend(const UserLutSettings& aDesigner, const UserLutSettings& aVolume, float aP)
{
    UserLutSettings out = aVolume;
    // Two lookup textures are not mixed: the volume's is used straight away, and only its strength
    // starts from the designer's contribution.
    WB_BLEND(contribution);
    return out;
}

ChromaticAberrationSettings Blend(const ChromaticAberrationSettings& aDesigner,
                                  const ChromaticAberrationSettings& aVolume, float aP)
{
    ChromaticAberrationSettings out = aVolume;
    WB_BLEND(intensity);
    return out;
}

GrainSettings Blend(const GrainSettings& aDesigner, const GrainSettings& aVolume, float aP)
{
    // Whether the grain is coloured is the volume's choice, as that is a switch and not an amount.
    GrainSettings out = aVolume;
    WB_BLEND(intensity);
    WB_BLEND(luminanceContribution);
    WB_BLEND(size);
    return out;
}

VignetteSettings Blend(const VignetteSettings& aDesigner, const VignetteSettings& aVolume, float aP)
{
    VignetteSettings out = aVolume;
    WB_BLEND(color);
    // The settings of the volume's mode.
    if (aVolume.mode == VignetteMode::Classic)
    {
        WB_BLEND(center);
        WB_BLEND(intensity);
        WB_BLEND(smoothness);
        WB_BLEND(roundness);
    }
    else
        WB_BLEND(opacity);
    return out;
}
#undef WB_BLEND

// Mixes from the designer's profile and not from what the copy holds, so repeated calls do not
// pile up: intensity 0.5 towards 1 at p = 0.5 gives 0.75 however often it runs. The designer's
// settings are the starting point even for a group the designer has disabled.
void Apply(PostProcessProfile& aCopy, const PostProcessProfile& aDesigner, const PostProcessProfile& aVolume,
           float aP)
{
    ForEachGroup(aCopy, aDesigner, aVolume,
                 [aP](auto& aCopyModel, const auto& aDesignerModel, const auto& aVolumeModel)
                 {
                     // A disabled antialiasing model leaves the copy's antialiasing alone.
                     if constexpr (std::is_same_v<std::decay_t<decltype(aCopyModel)>, AntialiasingModel>)
                         if (!aVolumeModel.enabled) return;
                     // The flag does not fade. A group enabled in the volume is on at p = 0 too,
                     // then with the designer's values in its continuous settings. When it is
                     // disabled, the copy's old settings stay behind the cleared flag.
                     aCopyModel.enabled = aVolumeModel.enabled;
                     if (aVolumeModel.enabled)
                         aCopyModel.settings = Blend(aDesignerModel.settings, aVolumeModel.settings, aP);
                 });
    // Dithering is outside ForEachGroup, so its flag is copied by hand.
    aCopy.dithering.enabled = aVolume.dithering.enabled;
}

// Unlike Apply, this restores antialiasing even when it is disabled. Settings of a group the
// designer has disabled keep what the last Apply left, so the copy can compare unequal to the
// designer's profile after a reset. A later Apply that enables the group replaces them.
void Reset(PostProcessProfile& aCopy, const PostProcessProfile& aDesigner)
{
    // The walk needs three profiles, so the designer's fills the volume's place, and the lambda
    // ignores that argument.
    ForEachGroup(aCopy, aDesigner, aDesigner,
                 [](auto& aCopyModel, const auto& aDesignerModel, const auto&)
                 {
                     aCopyModel.enabled = aDesignerModel.enabled;
                     if (aDesignerModel.enabled) aCopyModel.settings = aDesignerModel.settings;
                 });
    aCopy.dithering.enabled = aDesigner.dithering.enabled;
}
} // namespace PostProcessBlend
} // namespace Anvil
