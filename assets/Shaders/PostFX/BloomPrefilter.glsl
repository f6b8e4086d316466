// Bloom, first step: the bright parts of the picture at a quarter of its size (four bilinear taps
// cover the 4 x 4 pixels under each output pixel), with a soft knee below the threshold.
#include "FullScreen.glsl"
#pragma keyword ANTI_FLICKER

#ifdef FRAGMENT_SHADER
#include "PostFX/Common.glsl"
in vec2 vUV;
out vec4 oColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
// x: threshold, y: threshold - knee, z: knee * 2, w: 0.25 / knee
uniform vec4 _Curve;

vec3 Prefilter(vec3 c)
{
    float br = max(c.r, max(c.g, c.b));
    float rq = clamp(br - _Curve.y, 0.0, _Curve.z);
    rq = _Curve.w * rq * rq;
    return c * max(rq, br - _Curve.x) / max(br, 1e-5);
}

void main()
{
    vec2 d = _MainTex_TexelSize.xy;
    vec3 a = texture(_MainTex, vUV + vec2(-d.x, -d.y)).rgb;
    vec3 b = texture(_MainTex, vUV + vec2(d.x, -d.y)).rgb;
    vec3 c = texture(_MainTex, vUV + vec2(-d.x, d.y)).rgb;
    vec3 e = texture(_MainTex, vUV + vec2(d.x, d.y)).rgb;
#ifdef ANTI_FLICKER
    // Bright single pixels weigh less, so they do not flicker as they move.
    float wa = 1.0 / (1.0 + Luminance(a)), wb = 1.0 / (1.0 + Luminance(b));
    float wc = 1.0 / (1.0 + Luminance(c)), we = 1.0 / (1.0 + Luminance(e));
    vec3 m = (a * wa + b * wb + c * wc + e * we) / (wa + wb + wc + we);
#else
    vec3 m = (a + b + c + e) * 0.25;
#endif
    oColor = vec4(Prefilter(m), 1.0);
}
#endif
