// Bloom, going down: a four-tap box to half the size.
#include "FullScreen.glsl"

#ifdef FRAGMENT_SHADER
in vec2 vUV;
out vec4 oColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;

void main()
{
    vec4 d = _MainTex_TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    vec3 s = texture(_MainTex, vUV + d.xy).rgb + texture(_MainTex, vUV + d.zy).rgb +
             texture(_MainTex, vUV + d.xw).rgb + texture(_MainTex, vUV + d.zw).rgb;
    oColor = vec4(s * 0.25, 1.0);
}
#endif
