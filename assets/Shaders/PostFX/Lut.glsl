// Bakes the colour grading into a lookup strip (32 slices of 32 x 32: red across a slice, green up,
// blue from slice to slice), so the grading pass does one lookup per pixel instead of the grading's
// arithmetic. Drawn again whenever the grading's settings change.
#include "FullScreen.glsl"
#pragma keyword TONEMAP_ACES
#pragma keyword TONEMAP_NEUTRAL

#ifdef FRAGMENT_SHADER
#include "PostFX/Common.glsl"
out vec4 oColor;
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
    return clamp(c, 0.0, 1.0);
}

void main()
{
    vec2 p = floor(gl_FragCoord.xy);
    vec3 neutral = vec3(mod(p.x, 32.0), p.y, floor(p.x / 32.0)) / 31.0;
    oColor = vec4(Grade(neutral), 1.0);
}
#endif
