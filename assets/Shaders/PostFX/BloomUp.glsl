// Bloom, coming up: the smaller level spread with a tent and added to this level.
#include "FullScreen.glsl"

#ifdef FRAGMENT_SHADER
in vec2 vUV;
out vec4 oColor;
uniform sampler2D _MainTex;  // the smaller level
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BaseTex;  // this level, going down
uniform float _SampleScale;

void main()
{
    vec4 d = _MainTex_TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0) * (_SampleScale * 0.5);
    vec3 s = texture(_MainTex, vUV + d.xy).rgb + texture(_MainTex, vUV + d.zy).rgb +
             texture(_MainTex, vUV + d.xw).rgb + texture(_MainTex, vUV + d.zw).rgb;
    oColor = vec4(texture(_BaseTex, vUV).rgb + s * 0.25, 1.0);
}
#endif
