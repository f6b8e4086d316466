// _Color * _MainTex * vertex colour, no lighting.
#include "Engine.glsl"

uniform vec4 _MainTex_ST;

#ifdef VERTEX_SHADER
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

out vec2 vUV;
out vec4 vColor;

void main()
{
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT_SHADER
in vec2 vUV;
in vec4 vColor;
out vec4 oColor;

uniform vec4 _Color;
uniform sampler2D _MainTex;

void main()
{
    oColor = _Color * texture(_MainTex, vUV) * vColor;
}
#endif
