// Helpers of the post-processing passes.
float Luminance(vec3 aColor)
{
    return dot(aColor, vec3(0.2126, 0.7152, 0.0722));
}

// A hash of a pixel and a frame in 0..1, for grain and dithering.
float Hash(vec2 aPixel, float aSeed)
{
    vec3 p = fract(vec3(aPixel.xyx + aSeed) * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

// A lookup strip of aParams.z + 1 slices (aParams: 1 / width, 1 / height, height - 1) at aColor.
vec3 SampleLut(sampler2D aLut, vec3 aColor, vec3 aParams)
{
    vec3 c = clamp(aColor, 0.0, 1.0);
    float slice = c.b * aParams.z;
    float shift = floor(slice);
    vec2 uv = vec2(c.r * aParams.z * aParams.x + aParams.x * 0.5 + shift * aParams.y,
                   c.g * aParams.z * aParams.y + aParams.y * 0.5);
    vec3 a = texture(aLut, uv).rgb;
    vec3 b = texture(aLut, uv + vec2(aParams.y, 0.0)).rgb;
    return mix(a, b, slice - shift);
}
