/*
 * Holds the GLSL text of one vertex and one fragment stage, with blocks switched on by
 * preprocessor names. Neither string has a #version line, and GLSL wants that line first, so the
 * version and the chosen #defines have to be put ahead of the text before it is compiled.
 * VERTEX_LIT and UI are tested in both stages and must be set alike for the pair: the first adds
 * outputs that the fragment stage reads, the second changes what vNormal carries.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace Anvil::GlShaderSources
{
// Attribute locations 0 to 3 are fixed here, so the vertex layout of a mesh has to match them.
// uMainTexST scales first and then offsets: a UV of (1, 1) with (2, 2, 0.5, 0) becomes (2.5, 2).
// uLightCount must stay within 0 to 2, the size of the light arrays. Glossiness 0.5 gives a
// specular power of 68, halfway from 8 to 128, and glossiness 0 removes the highlight because it
// also multiplies the result. The nl test keeps highlights off surfaces that face away from the
// light.
const char* const Vertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainTexST;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;

#ifdef VERTEX_LIT
// Lit per vertex: our low-poly faces are flat, so this matches per-pixel
// diffuse light at a fraction of the fragment cost on software rasterisers.
uniform vec3 uLightDirection[2];
uniform vec3 uLightColor[2];
uniform int uLightCount;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGlossiness;
out vec3 vDiffuse;
out vec3 vSpecular;
#endif

void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
#ifdef UI
    // UI vertices carry no normal: (distance-field edge, clip x, clip y) travel in its place.
    vNormal = aNormal;
#else
    vNormal = uNormalMatrix * aNormal;
#endif
    vUV = aUV * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
#ifdef VERTEX_LIT
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - world.xyz);
    vDiffuse = uAmbient;
    vSpecular = vec3(0.0);
    float power = mix(8.0, 128.0, clamp(uGlossiness, 0.0, 1.0));
    for (int i = 0; i < uLightCount; ++i)
    {
        vec3 l = normalize(uLightDirection[i]);
        float nl = max(dot(n, l), 0.0);
        vDiffuse += uLightColor[i] * nl;
        if (nl > 0.0)
            vSpecular += uLightColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), power) * uGlossiness * 0.5;
    }
#endif
}
)";

// UI returns early with premultiplied colour: in mode 1 a texel (1, 0, 0, 0.5) under an opaque
// white tint gives (0.5, 0, 0, 0.5). A clip value of exactly 1 gives half coverage, and half a
// pixel further in gives full coverage. STIPPLE thresholds run from 0.03125 to 0.96875, so a
// uTransparency of 0 discards every pixel, 1 keeps every pixel and 0.5 keeps 8 of 16. LIT flips
// the normal on back faces before the normal map is applied, so the tangent frame is built around
// the side being seen. The 1e-20 floor there avoids dividing by zero where the UVs do not vary.
const char* const Fragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;

out vec4 oColor;

uniform vec4 uColor;
uniform sampler2D uMainTex;

#ifdef VERTEX_LIT
in vec3 vDiffuse;
in vec3 vSpecular;
uniform vec3 uEmission;
#endif

#ifdef LIT
uniform sampler2D uBumpMap;
uniform int uHasBumpMap;
uniform vec3 uLightDirection[2]; // towards the light
uniform vec3 uLightColor[2];
uniform int uLightCount;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGlossiness;
uniform vec3 uEmission;

// Tangent frame from screen-space derivatives, so meshes need no tangents.
mat3 CotangentFrame(vec3 n, vec3 p, vec2 uv)
{
    vec3 dp1 = dFdx(p);
    vec3 dp2 = dFdy(p);
    vec2 duv1 = dFdx(uv);
    vec2 duv2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, n);
    vec3 dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
    return mat3(t * scale, b * scale, n);
}
#endif

#ifdef UI
// 0: the texture's colour has premultiplied alpha; 1: straight alpha; 2: alpha is a distance
// field with the edge at the vertex's vNormal.x.
uniform int uUIMode;
#endif

#ifdef STIPPLE
uniform float uTransparency;

// 4x4 ordered dither thresholds in (0, 1).
float Bayer4(vec2 aPixel)
{
    ivec2 p = ivec2(mod(aPixel, 4.0));
    int index = p.x + p.y * 4;
    const float m[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                  3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    return (m[index] + 0.5) / 16.0;
}
#endif

void main()
{
#ifdef UI
    vec4 tint = uColor * vColor;
    tint.rgb *= tint.a;
    vec4 texel = texture(uMainTex, vUV);
    vec4 ui;
    if (uUIMode == 2)
    {
        // One screen pixel of anti-aliasing at any size the glyph is drawn.
        float width = max(fwidth(texel.a) * 0.7, 1e-4);
        ui = tint * smoothstep(vNormal.x - width, vNormal.x + width, texel.a);
    }
    else if (uUIMode == 1)
        ui = vec4(texel.rgb * texel.a, texel.a) * tint;
    else
        ui = texel * tint;
    // Clip coordinates run from -1 to 1 across a clipping panel's rectangle; (0, 0) everywhere
    // for what is not clipped. The edge is anti-aliased over one pixel.
    vec2 clip = abs(vNormal.yz);
    vec2 perPixel = max(fwidth(vNormal.yz), vec2(1e-6));
    vec2 inside = clamp((1.0 - clip) / perPixel + 0.5, 0.0, 1.0);
    oColor = ui * (inside.x * inside.y);
    return;
#endif
    vec4 base = uColor * texture(uMainTex, vUV) * vColor;
#ifdef STIPPLE
    // Screen-door transparency: a pixel shows once _Transparency passes its threshold.
    if (uTransparency <= Bayer4(gl_FragCoord.xy)) discard;
#endif
#if defined(VERTEX_LIT)
    oColor = vec4(base.rgb * vDiffuse + vSpecular + uEmission, base.a);
#elif defined(LIT)
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    if (uHasBumpMap != 0)
    {
        vec3 tangentNormal = texture(uBumpMap, vUV).xyz * 2.0 - 1.0;
        n = normalize(CotangentFrame(n, vWorldPosition, vUV) * tangentNormal);
    }
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    float power = mix(8.0, 128.0, clamp(uGlossiness, 0.0, 1.0));
    for (int i = 0; i < uLightCount; ++i)
    {
        vec3 l = normalize(uLightDirection[i]);
        float nl = max(dot(n, l), 0.0);
        diffuse += uLightColor[i] * nl;
        if (nl > 0.0)
            specular += uLightColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), power) * uGlossiness * 0.5;
    }
    oColor = vec4(base.rgb * diffuse + specular + uEmission, base.a);
#else
    oColor = base;
#endif
}
)";
} // namespace Anvil::GlShaderSources
