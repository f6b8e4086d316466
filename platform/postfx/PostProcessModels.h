/*
 * Declares the value records that carry post-processing choices from designer data to the passes.
 * Each settings record gives its defaults in place, lists its members to the registry through a
 * static Reflect, and compares member by member. PostProcessModel adds the on/off flag around a
 * settings record, while dithering has a small model of its own. The records enforce no ranges:
 * GradingMath clamps the values it uses at the point of use. RegisterPostProcessModelTypes makes
 * all of them known to the registry.
 */
#pragma once
// The thirteen effect groups of a post-processing profile, each a model: an
// enabled flag and a settings record, as designer data writes them:
//   "colorGrading": {"enabled": true, "settings": {"basic": {"postExposure": 0.2}}}
// Textures are resource paths (TextureLibrary). The grading pass renders
// colour grading (tonemapping, basic, channel mixer, colour wheels), bloom,
// vignette (classic), grain, chromatic aberration, dithering and the user
// lookup texture's contribution; the other groups are data that volumes blend
// and a later pass may use. Plain values: copying a model copies everything.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Curve.h"

#include <string>

namespace Anvil
{
// Antialiasing -------------------------------------------------------------
enum class AntialiasingMethod
{
    // The first enumerator is also the default in AntialiasingSettings.
    FastApproximate,
    Temporal,
};

enum class FxaaPreset
{
    ExtremePerformance,
    Performance,
    Default,
    Quality,
    ExtremeQuality,
};

// Settings for both methods sit side by side, so changing method discards nothing.
struct AntialiasingSettings
{
    AntialiasingMethod method = AntialiasingMethod::FastApproximate;
    FxaaPreset fxaaPreset = FxaaPreset::Default;
    float jitterSpread = 0.75f;
    float sharpen = 0.3f;
    float stationaryBlending = 0.95f;
    float motionBlending = 0.85f;
    static void Reflect(TypeBuilder<AntialiasingSettings>& aType);
    // Equality is exact, floats included: a blended value one rounding step away from its target
    // counts as different, and a NaN makes a record unequal to itself.
    friend bool operator==(const AntialiasingSettings&, const AntialiasingSettings&) = default;
};

// Ambient occlusion --------------------------------------------------------
enum class OcclusionSampleCount
{
    Lowest,
    Low,
    Medium,
    High,
};

struct AmbientOcclusionSettings
{
    float intensity = 1.f;
    float radius = 0.3f;
    OcclusionSampleCount sampleCount = OcclusionSampleCount::Medium;
    bool downsampling = true;
    bool forceForwardCompatibility = false;
    bool highPrecision = false;
    bool ambientOnly = true;
    static void Reflect(TypeBuilder<AmbientOcclusionSettings>& aType);
    friend bool operator==(const AmbientOcclusionSettings&, const AmbientOcclusionSettings&) = default;
};

// Screen-space reflection --------------------------------------------------
enum class ReflectionBlendType
{
    PhysicallyBased,
    Additive,
};

// High comes first and is 0, the reverse of OcclusionSampleCount, so a numeric comparison between
// levels would read backwards: Low is greater than High.
enum class ReflectionQuality
{
    High,
    Medium,
    Low,
};

struct ScreenSpaceReflectionSettings
{
    ReflectionBlendType blendType = ReflectionBlendType::PhysicallyBased;
    // The default is the last enumerator, so zeroing this member would select High and not the
    // default.
    ReflectionQuality reflectionQuality = ReflectionQuality::Low;
    float maxDistance = 100.f;
    int iterationCount = 256;
    int stepSize = 3;
    float widthModifier = 0.5f;
    float reflectionBlur = 1.f;
    bool reflectBackfaces = false;
    float reflectionMultiplier = 1.f;
    float fadeDistance = 100.f;
    float fresnelFade = 1.f;
    float fresnelFadePower = 1.f;
    float screenEdgeMaskIntensity = 0.03f;
    static void Reflect(TypeBuilder<ScreenSpaceReflectionSettings>& aType);
    friend bool operator==(const ScreenSpaceReflectionSettings&,
                           const ScreenSpaceReflectionSettings&) = default;
};

// Depth of field -----------------------------------------------------------
enum class DepthOfFieldKernelSize
{
    Small,
    Medium,
    Large,
    VeryLarge,
};

struct DepthOfFieldSettings
{
    float focusDistance = 10.f;
    float aperture = 5.6f;
    float focalLength = 50.f;
    bool useCameraFov = false;
    DepthOfFieldKernelSize kernelSize = DepthOfFieldKernelSize::Medium;
    static void Reflect(TypeBuilder<DepthOfFieldSettings>& aType);
    friend bool operator==(const DepthOfFieldSettings&, const DepthOfFieldSettings&) = default;
};

// Motion blur --------------------------------------------------------------
struct MotionBlurSettings
{
    float shutterAngle = 270.f;
    int sampleCount = 10;
    float frameBlending = 0.f;
    static void Reflect(TypeBuilder<MotionBlurSettings>& aType);
    friend bool operator==(const MotionBlurSettings&, const MotionBlurSettings&) = default;
};

// Eye adaptation -----------------------------------------------------------
enum class EyeAdaptationType
{
    Progressive,
    Fixed,
};

struct EyeAdaptationSettings
{
    float lowPercent = 45.f;
    float highPercent = 95.f;
    // The default is below zero, which a plain luminance cannot be, so do not compare this
    // directly with a pixel's brightness.
    float minLuminance = -5.f;
    float maxLuminance = 1.f;
    float keyValue = 0.25f;
    bool dynamicKeyValue = true;
    EyeAdaptationType adaptationType = EyeAdaptationType::Progressive;
    float speedUp = 2.f;
    float speedDown = 1.f;
    int logMin = -8;
    int logMax = 4;
    static void Reflect(TypeBuilder<EyeAdaptationSettings>& aType);
    friend bool operator==(const EyeAdaptationSettings&, const EyeAdaptationSettings&) = default;
};

// Bloom --------------------------------------------------------------------
struct BloomSettings
{
    float intensity = 0.5f;
    float threshold = 1.1f; // picture brightness (0..1 here) above which things glow
    // A fraction of the threshold, held to 0..1 by GradingMath::BloomCurve. With the default
    // threshold of 1.1 the knee is 0.55, so the soft part of the curve starts at 1.1 - 0.55 =
    // 0.55.
    float softKnee = 0.5f;
    // One more unit of radius adds one more bloom level until the limit of 8: for a half-size
    // picture 540 high, radius 4 gives 5 levels and radius 5 gives 6.
    float radius = 4.f; // 1..7: how far the glow reaches
    bool antiFlicker = false;
    std::string lensDirtTexture;
    float lensDirtIntensity = 3.f;
    static void Reflect(TypeBuilder<BloomSettings>& aType);
    friend bool operator==(const BloomSettings&, const BloomSettings&) = default;
};

// Colour grading -----------------------------------------------------------
enum class Tonemapper
{
    None,
    ACES,
    Neutral,
};

enum class ColorWheelMode
{
    Linear,
    Log,
};

// GradingMath::NeutralParams rescales these before use, dividing the white values by 20, or by 10
// for the level and the clip. The curve parameters depend on the ratios of in to out, so changing
// one value of a pair shifts the curve even when the other stays put.
struct TonemappingSettings
{
    Tonemapper tonemapper = Tonemapper::Neutral;
    // Scaled by 20 and raised by 1, so 0.02 becomes 1.4. Against the default black out, which
    // becomes 1, the black ratio is 1.4.
    float neutralBlackIn = 0.02f;
    float neutralWhiteIn = 10.f;
    float neutralBlackOut = 0.f;
    // Subtracted from 1 after division by 20, so the default gives 0.5, equal to the scaled white
    // in, and a white ratio of 1. From about 20 upwards a small floor takes over.
    float neutralWhiteOut = 10.f;
    // Divided by 10, so the curve receives 0.53.
    float neutralWhiteLevel = 5.3f;
    float neutralWhiteClip = 10.f;
    static void Reflect(TypeBuilder<TonemappingSettings>& aType);
    friend bool operator==(const TonemappingSettings&, const TonemappingSettings&) = default;
};

struct BasicGradingSettings
{
    float postExposure = 0.f; // EV
    // GradingMath::WhiteBalance moves the white point twice as far per unit for negative values as
    // for positive ones: factor 0.1 against 0.05.
    float temperature = 0.f;  // -100..100: blue to amber
    float tint = 0.f;         // -100..100: green to magenta
    float hueShift = 0.f;     // degrees
    float saturation = 1.f;
    float contrast = 1.f;
    Color colorFilter = Color::White();
    static void Reflect(TypeBuilder<BasicGradingSettings>& aType);
    friend bool operator==(const BasicGradingSettings&, const BasicGradingSettings&) = default;
};

struct ChannelMixerSettings
{
    // The three defaults form the identity matrix whether they are read as rows or as columns, so
    // an unedited mixer leaves colours alone.
    Vector3 red{1.f, 0.f, 0.f};
    Vector3 green{0.f, 1.f, 0.f};
    Vector3 blue{0.f, 0.f, 1.f};
    int currentEditingChannel = 0; // editor state, taken as it is
    static void Reflect(TypeBuilder<ChannelMixerSettings>& aType);
    friend bool operator==(const ChannelMixerSettings&, const ChannelMixerSettings&) = default;
};

// GradingMath::ColorWheels uses three wheels at a time, chosen by mode. It takes only the hue of a
// wheel's rgb by dividing by the average, so (2, 2, 2) is as neutral as (1, 1, 1); brightness
// comes from alpha alone.
struct ColorWheelsSettings
{
    ColorWheelMode mode = ColorWheelMode::Linear;
    // Linear mode; a colour's alpha is the wheel's luminance offset.
    Color lift{1.f, 1.f, 1.f, 0.f};
    // Alpha counts differently by sign: times 5 when zero or above, times 0.8 below. With a
    // neutral hue, 0.1 gives a gamma of 1.5 and -0.5 gives 0.6.
    Color gamma{1.f, 1.f, 1.f, 0.f};
    // Positive alpha counts three times: 0.5 on a neutral hue gives a gain of 2.5. The result is
    // held to 0..4.
    Color gain{1.f, 1.f, 1.f, 0.f};
    // Log mode.
    Color slope{1.f, 1.f, 1.f, 0.f};
    // Takes gamma's place in Log mode and goes through the same formula, inversion included.
    Color power{1.f, 1.f, 1.f, 0.f};
    // Takes lift's place in Log mode. The hue part is scaled by 0.1 and alpha is added directly,
    // with the result held to -1..1.
    Color offset{1.f, 1.f, 1.f, 0.f};
    static void Reflect(TypeBuilder<ColorWheelsSettings>& aType);
    friend bool operator==(const ColorWheelsSettings&, const ColorWheelsSettings&) = default;
};

struct GradingCurvesSettings
{
    Curve master;
    Curve red;
    Curve green;
    Curve blue;
    static void Reflect(TypeBuilder<GradingCurvesSettings>& aType);
    // The default comparison needs Curve to support ==. Without it this operator would be deleted,
    // and with it those of ColorGradingSettings and ColorGradingModel.
    friend bool operator==(const GradingCurvesSettings&, const GradingCurvesSettings&) = default;
};

struct ColorGradingSettings
{
    TonemappingSettings tonemapping;
    BasicGradingSettings basic;
    ChannelMixerSettings channelMixer;
    ColorWheelsSettings colorWheels;
    GradingCurvesSettings curves;
    static void Reflect(TypeBuilder<ColorGradingSettings>& aType);
    friend bool operator==(const ColorGradingSettings&, const ColorGradingSettings&) = default;
};

// User lookup texture -------------------------------------------------------
struct UserLutSettings
{
    // The width follows from the slices: 32 slices times 32 pixels is 1024.
    std::string lut; // a strip of 32 slices of 32x32 (1024x32)
    float contribution = 1.f;
    static void Reflect(TypeBuilder<UserLutSettings>& aType);
    friend bool operator==(const UserLutSettings&, const UserLutSettings&) = default;
};

// Chromatic aberration -----------------------------------------------------
struct ChromaticAberrationSettings
{
    std::string spectralTexture;
    float intensity = 0.1f;
    static void Reflect(TypeBuilder<ChromaticAberrationSettings>& aType);
    friend bool operator==(const ChromaticAberrationSettings&, const ChromaticAberrationSettings&) = default;
};

// Grain --------------------------------------------------------------------
struct GrainSettings
{
    bool colored = true;
    float intensity = 0.5f;
    float luminanceContribution = 0.8f;
    float size = 1.f;
    static void Reflect(TypeBuilder<GrainSettings>& aType);
    friend bool operator==(const GrainSettings&, const GrainSettings&) = default;
};

// Vignette -----------------------------------------------------------------
enum class VignetteMode
{
    Classic,
    Masked,
};

struct VignetteSettings
{
    VignetteMode mode = VignetteMode::Classic;
    Color color = Color::Black();
    Vector2 center{0.5f, 0.5f};
    float intensity = 0.45f;
    float smoothness = 0.2f;
    // Held to 0..1 on use and mapped in reverse: 1 gives 1, 0.5 gives 3.5 and 0 gives 6.
    float roundness = 1.f;
    std::string mask;
    float opacity = 1.f;
    // Reaches the pass as a float, 1 or 0, in the last component of VignetteParams.
    bool rounded = false;
    static void Reflect(TypeBuilder<VignetteSettings>& aType);
    friend bool operator==(const VignetteSettings&, const VignetteSettings&) = default;
};

// Models: an enabled flag and the settings of a group ------------------------
template <typename Settings> struct PostProcessModel
{
    // Off by default, so a group that the data does not mention stays disabled even though its
    // settings hold usable defaults.
    bool enabled = false;
    Settings settings;
    friend bool operator==(const PostProcessModel&, const PostProcessModel&) = default;
    // Defined in the header because it belongs to a template: each alias below gets its own
    // version, with a settings field of its own type.
    static void Reflect(TypeBuilder<PostProcessModel>& aType)
    {
        aType.Field("enabled", &PostProcessModel::enabled).Field("settings", &PostProcessModel::settings);
    }
};

using AntialiasingModel = PostProcessModel<AntialiasingSettings>;
using AmbientOcclusionModel = PostProcessModel<AmbientOcclusionSettings>;
using ScreenSpaceReflectionModel = PostProcessModel<ScreenSpaceReflectionSettings>;
using DepthOfFieldModel = PostProcessModel<DepthOfFieldSettings>;
using MotionBlurModel = PostProcessModel<MotionBlurSettings>;
using EyeAdaptationModel = PostProcessModel<EyeAdaptationSettings>;
using BloomModel = PostProcessModel<BloomSettings>;
using ColorGradingModel = PostProcessModel<ColorGradingSettings>;
using UserLutModel = PostProcessModel<UserLutSettings>;
using ChromaticAberrationModel = PostProcessModel<ChromaticAberrationSettings>;
using GrainModel = PostProcessModel<GrainSettings>;
using VignetteModel = PostProcessModel<VignetteSettings>;

// Dithering has no settings: only its enabled flag.
struct DitheringModel
{
    // Has the same name and default as the flag in PostProcessModel, so code that reads only
    // enabled can treat both alike; code that also touches settings must handle dithering
    // separately.
    bool enabled = false;
    friend bool operator==(const DitheringModel&, const DitheringModel&) = default;
    static void Reflect(TypeBuilder<DitheringModel>& aType)
    {
        aType.Field("enabled", &DitheringModel::enabled);
    }
};

// Registers the settings records, the models and their enums with the type registry.
void RegisterPostProcessModelTypes();
} // namespace Anvil
