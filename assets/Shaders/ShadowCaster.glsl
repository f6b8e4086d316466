// Depth only, from the key light.
#include "PositionOnly.glsl"

#ifdef FRAGMENT_SHADER
void main()
{
}
#endif
