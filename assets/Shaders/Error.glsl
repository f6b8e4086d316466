// What a material whose program does not compile draws with: loud magenta, so it is seen.
#include "PositionOnly.glsl"

#ifdef FRAGMENT_SHADER
out vec4 oColor;

void main()
{
    oColor = vec4(1.0, 0.0, 1.0, 1.0);
}
#endif
