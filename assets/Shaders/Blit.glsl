// Copies _MainTex over the target (resolves, scaled copies, the last step of a pass chain).
#include "FullScreen.glsl"

#ifdef FRAGMENT_SHADER
in vec2 vUV;
out vec4 oColor;
uniform sampler2D _MainTex;

void main()
{
    oColor = texture(_MainTex, vUV);
}
#endif
