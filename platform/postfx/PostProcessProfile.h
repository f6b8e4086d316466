#pragma once
// A post-processing profile: the thirteen effect groups' models, as a data
// asset ("type": "PostProcessProfile"). Cameras render with one through
// their PostProcessLayer; volumes hold one each for the receiver to blend
// towards. A profile is a plain value: a copy is a new, independent profile
// (the receiver renders with such a copy so designer data is never changed).
#include "platform/postfx/PostProcessModels.h"

namespace Anvil
{
struct PostProcessProfile
{
    AntialiasingModel antialiasing;
    AmbientOcclusionModel ambientOcclusion;
    ScreenSpaceReflectionModel screenSpaceReflection;
    DepthOfFieldModel depthOfField;
    MotionBlurModel motionBlur;
    EyeAdaptationModel eyeAdaptation;
    BloomModel bloom;
    ColorGradingModel colorGrading;
    UserLutModel userLut;
    ChromaticAberrationModel chromaticAberration;
    GrainModel grain;
    VignetteModel vignette;
    DitheringModel dithering;

    friend bool operator==(const PostProcessProfile&, const PostProcessProfile&) = default;
    static void Reflect(TypeBuilder<PostProcessProfile>& aType);
};

// The blend of a volume's settings into a profile copy, group by group in the order above.
// Continuous settings (floats, vectors, colours, and the counts that are amounts rather than
// modes) become Lerp(designer, volume, p); everything else is the volume's.
namespace PostProcessBlend
{
AntialiasingSettings Blend(const AntialiasingSettings& aDesigner, const AntialiasingSettings& aVolume,
                           float aP);
AmbientOcclusionSettings Blend(const AmbientOcclusionSettings& aDesigner,
                               const AmbientOcclusionSettings& aVolume, float aP);
ScreenSpaceReflectionSettings Blend(const ScreenSpaceReflectionSettings& aDesigner,
                                    const ScreenSpaceReflectionSettings& aVolume, float aP);
DepthOfFieldSettings Blend(const DepthOfFieldSettings& aDesigner, const DepthOfFieldSettings& aVolume,
                           float aP);
MotionBlurSettings Blend(const MotionBlurSettings& aDesigner, const MotionBlurSettings& aVolume, float aP);
EyeAdaptationSettings Blend(const EyeAdaptationSettings& aDesigner, const EyeAdaptationSettings& aVolume,
                            float aP);
BloomSettings Blend(const BloomSettings& aDesigner, const BloomSettings& aVolume, float aP);
ColorGradingSettings Blend(const ColorGradingSettings& aDesigner, const ColorGradingSettings& aVolume,
                           float aP);
UserLutSettings Blend(const UserLutSettings& aDesigner, const UserLutSettings& aVolume, float aP);
ChromaticAberrationSettings Blend(const ChromaticAberrationSettings& aDesigner,
                                  const ChromaticAberrationSettings& aVolume, float aP);
GrainSettings Blend(const GrainSettings& aDesigner, const GrainSettings& aVolume, float aP);
VignetteSettings Blend(const VignetteSettings& aDesigner, const VignetteSettings& aVolume, float aP);

// A volume's groups into aCopy: an enabled group is enabled with the blended settings, a
// disabled one disabled (antialiasing then stays as it is); dithering follows the volume.
void Apply(PostProcessProfile& aCopy, const PostProcessProfile& aDesigner, const PostProcessProfile& aVolume,
           float aP);
// Every group back to the designer's enabled state, and its settings where it is enabled.
void Reset(PostProcessProfile& aCopy, const PostProcessProfile& aDesigner);
} // namespace PostProcessBlend
} // namespace Anvil
