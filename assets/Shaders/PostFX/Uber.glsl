// The grading pass: everything the profile enables, in one full-screen pass over the picture.
// In order: chromatic aberration, bloom (and lens dirt), vignette, colour grading (exposure, white
// balance, colour filter, channel mixer, lift/gamma/gain or slope/power/offset, contrast, hue,
// saturation, tonemapping), the user lookup texture, grain, dithering.
#include "FullScreen.glsl"
#pragma keyword _BloomTex BLOOM
#pragma keyword _LensDirt LENS_DIRT
#pragma keyword _UserLut USER_LUT
#pragma keyword _VignetteMask VIGNETTE_MASKED
#pragma keyword CHROMATIC_ABERRATION
#pragma keyword VIGNETTE
#pragma keyword GRADING
#pragma keyword TONEMAP_ACES
#pragma keyword TONEMAP_NEUTRAL
#pragma keyword GRAIN
#pragma keyword DITHERING

#ifdef FRAGMENT_SHADER
#include "Engine.glsl"
#include "PostFX/Common.glsl"
in vec2 vUV;
out vec4 oColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;

#ifdef CHROMATIC_ABERRATION
uniform float _ChromaticAberration;
#endif
#ifdef BLOOM
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
#endif
#ifdef LENS_DIRT
uniform sampler2D _LensDirt;
uniform float _LensDirtIntensity;
#endif
#ifdef VIGNETTE
uniform vec3 _VignetteColor;
// x: intensity, y: smoothness, z: roundness, w: rounded (1) or not (0)
uniform vec4 _VignetteSettings;
uniform vec2 _VignetteCenter;
#ifdef VIGNETTE_MASKED
uniform sampler2D _VignetteMask;
uniform float _VignetteOpacity;
#endif
#endif
#ifdef GRADING
uniform float _Exposure;         // linear scale, 2^EV
uniform vec3 _WhiteBalance;      // LMS scale of temperature and tint
uniform vec3 _ColorFilter;
uniform vec3 _MixerRed;
uniform vec3 _MixerGreen;
uniform vec3 _MixerBlue;
uniform vec3 _Lift;              // or the offset in log mode
uniform vec3 _InvGamma;          // or the power
uniform vec3 _Gain;              // or the slope
uniform float _WheelsLog;        // 1: slope, power, offset
uniform float _Contrast;
uniform float _HueShift;         // radians
uniform float _Saturation;
#ifdef TONEMAP_NEUTRAL
uniform vec4 _NeutralParams1;
uniform vec4 _NeutralParams2;
#endif
#endif
#ifdef USER_LUT
uniform sampler2D _UserLut;
// x: 1 / width, y: 1 / height, z: height - 1, w: contribution
uniform vec4 _UserLutParams;
#endif
#ifdef GRAIN
// x: intensity, y: luminance contribution, z: size, w: coloured (1) or not (0)
uniform vec4 _Grain;
#endif

#ifdef GRADING
const mat3 LinToLms = mat3(0.390405, 0.0708416, 0.0231082, 0.549941, 0.963172, 0.128021, 0.00892632,
                           0.00135775, 0.936245);
const mat3 LmsToLin = mat3(2.85847, -0.210182, -0.0418120, -1.62879, 1.15820, -0.118169, -0.0248910,
                           0.000324281, 1.06867);

vec3 NeutralCurve(vec3 x, float a, float b, float c, float d, float e, float f)
{
    return ((x * (a * x + c * b) + d * e) / (x * (a * x + b) + d * f)) - e / f;
}

vec3 Grade(vec3 c)
{
    c *= _Exposure;
    c = LmsToLin * ((LinToLms * c) * _WhiteBalance);
    c *= _ColorFilter;
    c = vec3(dot(c, _MixerRed), dot(c, _MixerGreen), dot(c, _MixerBlue));
    c = max(c, vec3(0.0));
    if (_WheelsLog > 0.5)
        c = pow(max(c * _Gain + _Lift, vec3(0.0)), _InvGamma);
    else
        c = _Gain * (_Lift * (1.0 - c) + pow(c, _InvGamma));
    c = (c - 0.5) * _Contrast + 0.5;
    if (_HueShift != 0.0)
    {
        // About the grey axis.
        vec3 k = vec3(0.57735);
        float cs = cos(_HueShift), sn = sin(_HueShift);
        c = c * cs + cross(k, c) * sn + k * dot(k, c) * (1.0 - cs);
    }
    c = mix(vec3(Luminance(c)), c, _Saturation);
    c = max(c, vec3(0.0));
#if defined(TONEMAP_ACES)
    c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
#elif defined(TONEMAP_NEUTRAL)
    vec3 whiteScale = vec3(1.0) / NeutralCurve(vec3(_NeutralParams2.z), _NeutralParams1.x, _NeutralParams1.y,
                                               _NeutralParams1.z, _NeutralParams1.w, _NeutralParams2.x,
                                               _NeutralParams2.y);
    c = NeutralCurve(c * whiteScale, _NeutralParams1.x, _NeutralParams1.y, _NeutralParams1.z,
                     _NeutralParams1.w, _NeutralParams2.x, _NeutralParams2.y);
    c *= whiteScale;
    c /= _NeutralParams2.w;
#endif
    return c;
}
#endif

#ifdef USER_LUT
vec3 ApplyLut(vec3 c)
{
    c = clamp(c, 0.0, 1.0);
    float slice = c.b * _UserLutParams.z;
    float shift = floor(slice);
    vec2 uv = vec2(c.r * _UserLutParams.z * _UserLutParams.x + _UserLutParams.x * 0.5 + shift * _UserLutParams.y,
                   c.g * _UserLutParams.z * _UserLutParams.y + _UserLutParams.y * 0.5);
    vec3 a = texture(_UserLut, uv).rgb;
    vec3 b = texture(_UserLut, uv + vec2(_UserLutParams.y, 0.0)).rgb;
    return mix(c, mix(a, b, slice - shift), _UserLutParams.w);
}
#endif

void main()
{
#ifdef CHROMATIC_ABERRATION
    vec2 coords = 2.0 * vUV - 1.0;
    vec2 shift = coords * dot(coords, coords) * _ChromaticAberration * 0.03;
    vec3 color = vec3(texture(_MainTex, vUV - shift).r, texture(_MainTex, vUV).g, texture(_MainTex, vUV + shift).b);
#else
    vec3 color = texture(_MainTex, vUV).rgb;
#endif
#ifdef BLOOM
    vec3 bloom = texture(_BloomTex, vUV).rgb * _BloomIntensity;
    color += bloom;
#ifdef LENS_DIRT
    color += bloom * texture(_LensDirt, vUV).rgb * _LensDirtIntensity;
#endif
#endif
#ifdef VIGNETTE
#ifdef VIGNETTE_MASKED
    float vfactor = texture(_VignetteMask, vUV).a;
    color = mix(color, color * mix(_VignetteColor, vec3(1.0), vfactor), _VignetteOpacity);
#else
    vec2 d = abs(vUV - _VignetteCenter) * _VignetteSettings.x;
    d.x *= mix(1.0, uScreenParams.x / uScreenParams.y, _VignetteSettings.w);
    d = pow(d, vec2(_VignetteSettings.z));
    float vfactor = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), _VignetteSettings.y);
    color *= mix(_VignetteColor, vec3(1.0), vfactor);
#endif
#endif
#ifdef GRADING
    color = Grade(color);
#endif
#ifdef USER_LUT
    color = ApplyLut(color);
#endif
#ifdef GRAIN
    vec2 cell = floor(gl_FragCoord.xy / max(_Grain.z, 0.3));
    float seed = fract(uTime.y * 0.618034) * 100.0;
    vec3 noise = vec3(Hash(cell, seed));
    if (_Grain.w > 0.5) noise = vec3(noise.r, Hash(cell, seed + 11.0), Hash(cell, seed + 23.0));
    float lum = mix(1.0, 1.0 - sqrt(Luminance(clamp(color, 0.0, 1.0))), _Grain.y);
    color += color * (noise - 0.5) * 2.0 * _Grain.x * lum;
#endif
#ifdef DITHERING
    // Triangular noise of one step of eight-bit colour, so gradients do not band.
    float n = Hash(gl_FragCoord.xy, fract(uTime.y * 0.381966) * 100.0) + Hash(gl_FragCoord.xy + 0.5, 7.0) - 1.0;
    color += n / 255.0;
#endif
    oColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
#endif
