// The widget kit's shader (screen-space and world-space panels).
#include "Engine.glsl"

uniform vec4 _MainTex_ST;

#ifdef VERTEX_SHADER
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

// UI vertices carry no normal: (distance-field edge, clip x, clip y) travel in its place.
out vec3 vEdgeClip;
out vec2 vUV;
out vec4 vColor;

void main()
{
    vEdgeClip = aNormal;
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 vEdgeClip;
in vec2 vUV;
in vec4 vColor;
out vec4 oColor;

uniform vec4 _Color;
uniform sampler2D _MainTex;
// 0: the texture's colour has premultiplied alpha; 1: straight alpha; 2: alpha is a distance
// field with the edge at the vertex's vEdgeClip.x.
uniform int _UIMode;

void main()
{
    vec4 tint = _Color * vColor;
    tint.rgb *= tint.a;
    vec4 texel = texture(_MainTex, vUV);
    vec4 ui;
    if (_UIMode == 2)
    {
        // One screen pixel of anti-aliasing at any size the glyph is drawn.
        float width = max(fwidth(texel.a) * 0.7, 1e-4);
        ui = tint * smoothstep(vEdgeClip.x - width, vEdgeClip.x + width, texel.a);
    }
    else if (_UIMode == 1)
        ui = vec4(texel.rgb * texel.a, texel.a) * tint;
    else
        ui = texel * tint;
    // Clip coordinates run from -1 to 1 across a clipping panel's rectangle; (0, 0) everywhere
    // for what is not clipped. The edge is anti-aliased over one pixel.
    vec2 clip = abs(vEdgeClip.yz);
    vec2 perPixel = max(fwidth(vEdgeClip.yz), vec2(1e-6));
    vec2 inside = clamp((1.0 - clip) / perPixel + 0.5, 0.0, 1.0);
    oColor = ui * (inside.x * inside.y);
}
#endif
