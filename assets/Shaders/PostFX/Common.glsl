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
