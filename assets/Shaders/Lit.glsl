// Lit surfaces: the key light (with its shadow), a second light, ambient and a simple specular.
// Lit per vertex: the low-poly faces are flat, so this matches per-pixel diffuse light at a
// fraction of the fragment cost on software rasterisers. With a _BumpMap (NORMAL_MAP) it is lit
// per pixel. STIPPLE adds the screen-door fade of _Transparency.
#include "Engine.glsl"
#include "Lighting.glsl"

uniform vec4 _MainTex_ST;
uniform float _Glossiness;

#ifdef VERTEX_SHADER
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
#ifndef NORMAL_MAP
out vec3 vKeyDiffuse;  // the key light's share, dimmed by its shadow in the fragment stage
out vec3 vKeySpecular;
out vec3 vDiffuse;     // ambient and the other light
out vec3 vSpecular;
#endif
#ifdef SHADOWS
out vec3 vShadowCoord;
#endif

void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
    vec3 n = normalize(vNormal);
#ifdef SHADOWS
    vShadowCoord = ShadowCoord(world.xyz, n);
#endif
#ifndef NORMAL_MAP
    vec3 v = normalize(uCameraPosition - world.xyz);
    vDiffuse = AmbientAt(n);
    vSpecular = vec3(0.0);
    vKeyDiffuse = vec3(0.0);
    vKeySpecular = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i)
    {
        vec3 d, s;
        LightTerms(i, n, v, _Glossiness, d, s);
        if (i == 0)
        {
            vKeyDiffuse = d;
            vKeySpecular = s;
        }
        else
        {
            vDiffuse += d;
            vSpecular += s;
        }
    }
#endif
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
#ifndef NORMAL_MAP
in vec3 vKeyDiffuse;
in vec3 vKeySpecular;
in vec3 vDiffuse;
in vec3 vSpecular;
#endif
#ifdef SHADOWS
in vec3 vShadowCoord;
#endif

out vec4 oColor;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 _EmissionColor;

#ifdef NORMAL_MAP
uniform sampler2D _BumpMap;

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

#ifdef STIPPLE
uniform float _Transparency;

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
    vec4 base = _Color * texture(_MainTex, vUV) * vColor;
#ifdef STIPPLE
    // Screen-door transparency: a pixel shows once _Transparency passes its threshold.
    if (_Transparency <= Bayer4(gl_FragCoord.xy)) discard;
#endif
#ifdef SHADOWS
    float shadow = ShadowFactor(vShadowCoord);
#else
    float shadow = 1.0;
#endif
#ifdef NORMAL_MAP
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 tangentNormal = texture(_BumpMap, vUV).xyz * 2.0 - 1.0;
    n = normalize(CotangentFrame(n, vWorldPosition, vUV) * tangentNormal);
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    vec3 diffuse = AmbientAt(n);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i)
    {
        vec3 d, s;
        LightTerms(i, n, v, _Glossiness, d, s);
        float k = i == 0 ? shadow : 1.0;
        diffuse += d * k;
        specular += s * k;
    }
    oColor = vec4(base.rgb * diffuse + specular + _EmissionColor, base.a);
#else
    vec3 diffuse = vDiffuse + vKeyDiffuse * shadow;
    oColor = vec4(base.rgb * diffuse + vSpecular + vKeySpecular * shadow + _EmissionColor, base.a);
#endif
}
#endif
