// Directional lights, ambient and the key light's shadow map.
// Light 0 is the key light: the only one that casts shadows.
uniform vec3 uLightDirection[2]; // towards the light
uniform vec3 uLightColor[2];     // colour times intensity
uniform int uLightCount;
uniform vec3 uAmbient;

#ifdef SHADOWS
// World to shadow-map coordinates (0..1 in x, y and depth).
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
// x: depth bias, y: normal offset (world units), z: filter radius (texels), w: strength
uniform vec4 uShadowParams;
// 1 / shadow-map size
uniform vec2 uShadowTexel;

vec3 ShadowCoord(vec3 aWorld, vec3 aNormal)
{
    vec4 p = uShadowMatrix * vec4(aWorld + aNormal * uShadowParams.y, 1.0);
    return p.xyz / p.w;
}

// Percentage-closer filtering: two bilinear compares across the diagonal, eight texels in all
// (four taps cost half as much again on a software rasteriser for little softer an edge).
float ShadowFactor(vec3 aCoord)
{
    if (aCoord.x <= 0.0 || aCoord.x >= 1.0 || aCoord.y <= 0.0 || aCoord.y >= 1.0 || aCoord.z >= 1.0)
        return 1.0;
    float z = aCoord.z - uShadowParams.x;
    vec2 r = uShadowTexel * uShadowParams.z;
    float lit = texture(uShadowMap, vec3(aCoord.xy + vec2(-0.7, -0.7) * r, z));
    lit += texture(uShadowMap, vec3(aCoord.xy + vec2(0.7, 0.7) * r, z));
    return mix(1.0, lit * 0.5, uShadowParams.w);
}
#endif

// A little more ambient from above than from below, so the faces of a box read apart in shade.
vec3 AmbientAt(vec3 aN)
{
    return uAmbient * (0.85 + 0.25 * aN.y);
}

float SpecularPower(float aGlossiness)
{
    return mix(8.0, 128.0, clamp(aGlossiness, 0.0, 1.0));
}

// Diffuse and specular of light aIndex at a point with normal aN seen along aV.
void LightTerms(int aIndex, vec3 aN, vec3 aV, float aGlossiness, out vec3 aDiffuse, out vec3 aSpecular)
{
    vec3 l = normalize(uLightDirection[aIndex]);
    float nl = max(dot(aN, l), 0.0);
    aDiffuse = uLightColor[aIndex] * nl;
    aSpecular = nl > 0.0
        ? uLightColor[aIndex] * pow(max(dot(aN, normalize(l + aV)), 0.0), SpecularPower(aGlossiness)) * aGlossiness * 0.5
        : vec3(0.0);
}
