// The grading pass: everything the profile enables, in one full-screen pass over the picture.
// In order: chromatic aberration, bloom (and lens dirt), vignette, colour grading (baked into a
// lookup strip by PostFX/Lut.glsl), the user lookup texture, grain, dithering.
#include "FullScreen.glsl"
#pragma keyword _BloomTex BLOOM
#pragma keyword _LensDirt LENS_DIRT
#pragma keyword _GradingLut GRADING
#pragma keyword _UserLut USER_LUT
#pragma keyword _VignetteMask VIGNETTE_MASKED
#pragma keyword CHROMATIC_ABERRATION
#pragma keyword VIGNETTE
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
uniform sampler2D _GradingLut;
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

void main()
{
#ifdef CHROMATIC_ABERRATION
    vec2 coords = 2.0 * vUV - 1.0;
    vec2 shift = coords * dot(coords, coords) * _ChromaticAberration * 0.03;
    vec3 color = vec3(texture(_MainTex, vUV - shift).r, texture(_MainTex, vUV).g, texture(_MainTex, vUV + shift).b);
#else
    // The picture is as large as the pass: one texel per pixel, fetched without filtering (much
    // cheaper on a software rasteriser).
    vec3 color = texelFetch(_MainTex, ivec2(vUV * _MainTex_TexelSize.zw), 0).rgb;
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
    if (_VignetteSettings.z != 1.0) d = pow(d, vec2(_VignetteSettings.z)); // round: no power needed
    float vfactor = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), _VignetteSettings.y);
    color *= mix(_VignetteColor, vec3(1.0), vfactor);
#endif
#endif
#ifdef GRADING
    color = SampleLut(_GradingLut, color, vec3(1.0 / 1024.0, 1.0 / 32.0, 31.0));
#endif
#ifdef USER_LUT
    color = mix(color, SampleLut(_UserLut, color, _UserLutParams.xyz), _UserLutParams.w);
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
    // Noise of one step of eight-bit colour, so gradients do not band.
    color += (Hash(gl_FragCoord.xy, fract(uTime.y * 0.381966) * 100.0) - 0.5) / 255.0;
#endif
    oColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
#endif
