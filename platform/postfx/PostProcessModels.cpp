/*
 * Describes the post-processing settings to the reflection system and registers them. Each Reflect
 * pairs text names with member pointers, and designer data uses those names as keys, so a changed
 * string breaks existing profiles although the code still compiles. RegisterPostProcessModelTypes
 * then enters the enums, the settings records and the models that wrap them. A member added to a
 * record must be added to its Reflect too, or the registry will not know it while equality still
 * compares it.
 */
#include "platform/postfx/PostProcessModels.h"

namespace Anvil
{
// The two enum fields, method and fxaaPreset, rely on the RegisterEnum calls further down for the
// names of their values.
void AntialiasingSettings::Reflect(TypeBuilder<AntialiasingSettings>& aType)
{
    aType.Field("method", &AntialiasingSettings::method)
        .Field("fxaaPreset", &AntialiasingSettings::fxaaPreset)
        .Field("jitterSpread", &AntialiasingSettings::jitterSpread)
        .Field("sharpen", &AntialiasingSettings::sharpen)
        .Field("stationaryBlending", &AntialiasingSettings::stationaryBlending)
        .Field("motionBlending", &AntialiasingSettings::motionBlending);
}

// sampleCount is an enum here, unlike the int of the same name in MotionBlurSettings, so it is
// described by a level such as Medium and not by a number.
void AmbientOcclusionSettings::Reflect(TypeBuilder<AmbientOcclusionSettings>& aType)
{
    aType.Field("intensity", &AmbientOcclusionSettings::intensity)
        .Field("radius", &AmbientOcclusionSettings::radius)
        .Field("sampleCount", &AmbientOcclusionSettings::sampleCount)
        .Field("downsampling", &AmbientOcclusionSettings::downsampling)
        .Field("forceForwardCompatibility", &AmbientOcclusionSettings::forceForwardCompatibility)
        .Field("highPrecision", &AmbientOcclusionSettings::highPrecision)
        .Field("ambientOnly", &AmbientOcclusionSettings::ambientOnly);
}

// The alias S only shortens the member pointers; the registered names stay written out in full.
void ScreenSpaceReflectionSettings::Reflect(TypeBuilder<ScreenSpaceReflectionSettings>& aType)
{
    using S = ScreenSpaceReflectionSettings;
    aType.Field("blendType", &S::blendType)
        .Field("reflectionQuality", &S::reflectionQuality)
        .Field("maxDistance", &S::maxDistance)
        .Field("iterationCount", &S::iterationCount)
        .Field("stepSize", &S::stepSize)
        .Field("widthModifier", &S::widthModifier)
        .Field("reflectionBlur", &S::reflectionBlur)
        .Field("reflectBackfaces", &S::reflectBackfaces)
        .Field("reflectionMultiplier", &S::reflectionMultiplier)
        .Field("fadeDistance", &S::fadeDistance)
        .Field("fresnelFade", &S::fresnelFade)
        .Field("fresnelFadePower", &S::fresnelFadePower)
        .Field("screenEdgeMaskIntensity", &S::screenEdgeMaskIntensity);
}

// The fields are described without regard to useCameraFov, so a profile that sets the flag still
// keeps its own focalLength.
void DepthOfFieldSettings::Reflect(TypeBuilder<DepthOfFieldSettings>& aType)
{
    aType.Field("focusDistance", &DepthOfFieldSettings::focusDistance)
        .Field("aperture", &DepthOfFieldSettings::aperture)
        .Field("focalLength", &DepthOfFieldSettings::focalLength)
        .Field("useCameraFov", &DepthOfFieldSettings::useCameraFov)
        .Field("kernelSize", &DepthOfFieldSettings::kernelSize);
}

// No field here is an enum, so this record needs no RegisterEnum call of its own.
void MotionBlurSettings::Reflect(TypeBuilder<MotionBlurSettings>& aType)
{
    aType.Field("shutterAngle", &MotionBlurSettings::shutterAngle)
        .Field("sampleCount", &MotionBlurSettings::sampleCount)
        .Field("frameBlending", &MotionBlurSettings::frameBlending);
}

// The field types come from the member pointers: logMin and logMax are ints while the luminance
// limits are floats, and changing a member's type needs no edit here.
void EyeAdaptationSettings::Reflect(TypeBuilder<EyeAdaptationSettings>& aType)
{
    using S = EyeAdaptationSettings;
    aType.Field("lowPercent", &S::lowPercent)
        .Field("highPercent", &S::highPercent)
        .Field("minLuminance", &S::minLuminance)
        .Field("maxLuminance", &S::maxLuminance)
        .Field("keyValue", &S::keyValue)
        .Field("dynamicKeyValue", &S::dynamicKeyValue)
        .Field("adaptationType", &S::adaptationType)
        .Field("speedUp", &S::speedUp)
        .Field("speedDown", &S::speedDown)
        .Field("logMin", &S::logMin)
        .Field("logMax", &S::logMax);
}

// Values are described as they are, with no range check. GradingMath limits them on use:
// BloomCurve holds the knee to 0..1 and BloomIterations holds the radius to 1..7, so a stored
// radius of 9 acts as 7.
void BloomSettings::Reflect(TypeBuilder<BloomSettings>& aType)
{
    aType.Field("intensity", &BloomSettings::intensity)
        .Field("threshold", &BloomSettings::threshold)
        .Field("softKnee", &BloomSettings::softKnee)
        .Field("radius", &BloomSettings::radius)
        .Field("antiFlicker", &BloomSettings::antiFlicker)
        .Field("lensDirtTexture", &BloomSettings::lensDirtTexture)
        .Field("lensDirtIntensity", &BloomSettings::lensDirtIntensity);
}

// The six neutral values are described whichever tonemapper is chosen, so a profile switched to
// ACES keeps its neutral tuning. GradingMath::NeutralParams reads all six.
void TonemappingSettings::Reflect(TypeBuilder<TonemappingSettings>& aType)
{
    using S = TonemappingSettings;
    aType.Field("tonemapper", &S::tonemapper)
        .Field("neutralBlackIn", &S::neutralBlackIn)
        .Field("neutralWhiteIn", &S::neutralWhiteIn)
        .Field("neutralBlackOut", &S::neutralBlackOut)
        .Field("neutralWhiteOut", &S::neutralWhiteOut)
        .Field("neutralWhiteLevel", &S::neutralWhiteLevel)
        .Field("neutralWhiteClip", &S::neutralWhiteClip);
}

// A temperature or tint outside -100..100 is not corrected here; GradingMath::WhiteBalance clamps
// it on use, so 150 acts as 100.
void BasicGradingSettings::Reflect(TypeBuilder<BasicGradingSettings>& aType)
{
    aType.Field("postExposure", &BasicGradingSettings::postExposure)
        .Field("temperature", &BasicGradingSettings::temperature)
        .Field("tint", &BasicGradingSettings::tint)
        .Field("hueShift", &BasicGradingSettings::hueShift)
        .Field("saturation", &BasicGradingSettings::saturation)
        .Field("contrast", &BasicGradingSettings::contrast)
        .Field("colorFilter", &BasicGradingSettings::colorFilter);
}

// currentEditingChannel is described and compared like the rest, so two mixers that differ only in
// that editor state are unequal.
void ChannelMixerSettings::Reflect(TypeBuilder<ChannelMixerSettings>& aType)
{
    aType.Field("red", &ChannelMixerSettings::red)
        .Field("green", &ChannelMixerSettings::green)
        .Field("blue", &ChannelMixerSettings::blue)
        .Field("currentEditingChannel", &ChannelMixerSettings::currentEditingChannel);
}

// Both sets of wheels are described whatever the mode, so switching between Linear and Log keeps
// the values of the set not in use. GradingMath::ColorWheels picks one set when it runs.
void ColorWheelsSettings::Reflect(TypeBuilder<ColorWheelsSettings>& aType)
{
    aType.Field("mode", &ColorWheelsSettings::mode)
        .Field("lift", &ColorWheelsSettings::lift)
        .Field("gamma", &ColorWheelsSettings::gamma)
        .Field("gain", &ColorWheelsSettings::gain)
        .Field("slope", &ColorWheelsSettings::slope)
        .Field("power", &ColorWheelsSettings::power)
        .Field("offset", &ColorWheelsSettings::offset);
}

// All four members have the same type, so a name paired with the wrong pointer would still compile
// and quietly swap two curves.
void GradingCurvesSettings::Reflect(TypeBuilder<GradingCurvesSettings>& aType)
{
    aType.Field("master", &GradingCurvesSettings::master)
        .Field("red", &GradingCurvesSettings::red)
        .Field("green", &GradingCurvesSettings::green)
        .Field("blue", &GradingCurvesSettings::blue);
}

// Each field is a record with a Reflect of its own, which gives the data its extra level:
// settings, then basic, then postExposure.
void ColorGradingSettings::Reflect(TypeBuilder<ColorGradingSettings>& aType)
{
    aType.Field("tonemapping", &ColorGradingSettings::tonemapping)
        .Field("basic", &ColorGradingSettings::basic)
        .Field("channelMixer", &ColorGradingSettings::channelMixer)
        .Field("colorWheels", &ColorGradingSettings::colorWheels)
        .Field("curves", &ColorGradingSettings::curves);
}

// lut is described as a path string and not as a loaded texture, so reading or copying the record
// loads no image.
void UserLutSettings::Reflect(TypeBuilder<UserLutSettings>& aType)
{
    aType.Field("lut", &UserLutSettings::lut).Field("contribution", &UserLutSettings::contribution);
}

// As with the lookup texture, spectralTexture is only a path here.
void ChromaticAberrationSettings::Reflect(TypeBuilder<ChromaticAberrationSettings>& aType)
{
    aType.Field("spectralTexture", &ChromaticAberrationSettings::spectralTexture)
        .Field("intensity", &ChromaticAberrationSettings::intensity);
}

void GrainSettings::Reflect(TypeBuilder<GrainSettings>& aType)
{
    aType.Field("colored", &GrainSettings::colored)
        .Field("intensity", &GrainSettings::intensity)
        .Field("luminanceContribution", &GrainSettings::luminanceContribution)
        .Field("size", &GrainSettings::size);
}

// mode does not gate the other fields: the same nine are described for Classic and for Masked.
// GradingMath::VignetteParams uses four of them: intensity, smoothness, roundness and rounded.
void VignetteSettings::Reflect(TypeBuilder<VignetteSettings>& aType)
{
    aType.Field("mode", &VignetteSettings::mode)
        .Field("color", &VignetteSettings::color)
        .Field("center", &VignetteSettings::center)
        .Field("intensity", &VignetteSettings::intensity)
        .Field("smoothness", &VignetteSettings::smoothness)
        .Field("roundness", &VignetteSettings::roundness)
        .Field("mask", &VignetteSettings::mask)
        .Field("opacity", &VignetteSettings::opacity)
        .Field("rounded", &VignetteSettings::rounded);
}

// Works from the leaves upwards: enums, then the records that use them, then the models around the
// records. A new enum member in a record needs an enum entry here, or its values have no
// registered names.
void RegisterPostProcessModelTypes()
{
    // Each text is tied to its enumerator explicitly, so reordering the enum does not change what
    // a name in the data means.
    TypeRegistry::RegisterEnum<AntialiasingMethod>("AntialiasingMethod",
                                                   {{"FastApproximate", AntialiasingMethod::FastApproximate},
                                                    {"Temporal", AntialiasingMethod::Temporal}});
    TypeRegistry::RegisterEnum<FxaaPreset>("FxaaPreset",
                                           {{"ExtremePerformance", FxaaPreset::ExtremePerformance},
                                            {"Performance", FxaaPreset::Performance},
                                            {"Default", FxaaPreset::Default},
                                            {"Quality", FxaaPreset::Quality},
                                            {"ExtremeQuality", FxaaPreset::ExtremeQuality}});
    TypeRegistry::RegisterEnum<OcclusionSampleCount>("OcclusionSampleCount",
                                                     {{"Lowest", OcclusionSampleCount::Lowest},
                                                      {"Low", OcclusionSampleCount::Low},
                                                      {"Medium", OcclusionSampleCount::Medium},
                                                      {"High", OcclusionSampleCount::High}});
    TypeRegistry::RegisterEnum<ReflectionBlendType>(
        "ReflectionBlendType", {{"PhysicallyBased", ReflectionBlendType::PhysicallyBased},
                                {"Additive", ReflectionBlendType::Additive}});
    // Runs from High down to Low, following its enum, whereas the occlusion levels above run
    // upwards.
    TypeRegistry::RegisterEnum<ReflectionQuality>("ReflectionQuality", {{"High", ReflectionQuality::High},
                                                                        {"Medium", ReflectionQuality::Medium},
                                                                        {"Low", ReflectionQuality::Low}});
    TypeRegistry::RegisterEnum<DepthOfFieldKernelSize>("DepthOfFieldKernelSize",
                                                       {{"Small", DepthOfFieldKernelSize::Small},
                                                        {"Medium", DepthOfFieldKernelSize::Medium},
                                                        {"Large", DepthOfFieldKernelSize::Large},
                                                        {"VeryLarge", DepthOfFieldKernelSize::VeryLarge}});
    TypeRegistry::RegisterEnum<EyeAdaptationType>(
        "EyeAdaptationType",
        {{"Progressive", EyeAdaptationType::Progressive}, {"Fixed", EyeAdaptationType::Fixed}});
    TypeRegistry::RegisterEnum<Tonemapper>(
        "Tonemapper",
        {{"None", Tonemapper::None}, {"ACES", Tonemapper::ACES}, {"Neutral", Tonemapper::Neutral}});
    TypeRegistry::RegisterEnum<ColorWheelMode>(
        "ColorWheelMode", {{"Linear", ColorWheelMode::Linear}, {"Log", ColorWheelMode::Log}});
    TypeRegistry::RegisterEnum<VignetteMode>(
        "VignetteMode", {{"Classic", VignetteMode::Classic}, {"Masked", VignetteMode::Masked}});

    // The registered name is a separate string and is not derived from the template argument, so
    // renaming a struct leaves its registered name as it was until the string is changed too.
    TypeRegistry::Register<AntialiasingSettings>("AntialiasingSettings");
    TypeRegistry::Register<AmbientOcclusionSettings>("AmbientOcclusionSettings");
    TypeRegistry::Register<ScreenSpaceReflectionSettings>("ScreenSpaceReflectionSettings");
    TypeRegistry::Register<DepthOfFieldSettings>("DepthOfFieldSettings");
    TypeRegistry::Register<MotionBlurSettings>("MotionBlurSettings");
    TypeRegistry::Register<EyeAdaptationSettings>("EyeAdaptationSettings");
    TypeRegistry::Register<BloomSettings>("BloomSettings");
    // The five parts of a colour grading record, from tonemapping to curves, get entries of their
    // own ahead of ColorGradingSettings, which holds them.
    TypeRegistry::Register<TonemappingSettings>("TonemappingSettings");
    TypeRegistry::Register<BasicGradingSettings>("BasicGradingSettings");
    TypeRegistry::Register<ChannelMixerSettings>("ChannelMixerSettings");
    TypeRegistry::Register<ColorWheelsSettings>("ColorWheelsSettings");
    TypeRegistry::Register<GradingCurvesSettings>("GradingCurvesSettings");
    TypeRegistry::Register<ColorGradingSettings>("ColorGradingSettings");
    TypeRegistry::Register<UserLutSettings>("UserLutSettings");
    TypeRegistry::Register<ChromaticAberrationSettings>("ChromaticAberrationSettings");
    TypeRegistry::Register<GrainSettings>("GrainSettings");
    TypeRegistry::Register<VignetteSettings>("VignetteSettings");

    // The model names are aliases for instances of one template, and every instance is a distinct
    // type. Registering BloomModel therefore does nothing for GrainModel, and a new group needs a
    // line here as well as one for its settings.
    TypeRegistry::Register<AntialiasingModel>("AntialiasingModel");
    TypeRegistry::Register<AmbientOcclusionModel>("AmbientOcclusionModel");
    TypeRegistry::Register<ScreenSpaceReflectionModel>("ScreenSpaceReflectionModel");
    TypeRegistry::Register<DepthOfFieldModel>("DepthOfFieldModel");
    TypeRegistry::Register<MotionBlurModel>("MotionBlurModel");
    TypeRegistry::Register<EyeAdaptationModel>("EyeAdaptationModel");
    TypeRegistry::Register<BloomModel>("BloomModel");
    TypeRegistry::Register<ColorGradingModel>("ColorGradingModel");
    TypeRegistry::Register<UserLutModel>("UserLutModel");
    TypeRegistry::Register<ChromaticAberrationModel>("ChromaticAberrationModel");
    TypeRegistry::Register<GrainModel>("GrainModel");
    TypeRegistry::Register<VignetteModel>("VignetteModel");
    // Dithering has no settings entry above. That is why 17 settings records serve 13 models:
    // twelve groups with settings, plus the five parts of colour grading.
    TypeRegistry::Register<DitheringModel>("DitheringModel");
}
} // namespace Anvil
