// The vertex stage of programs that need nothing but the position.
#include "Engine.glsl"

#ifdef VERTEX_SHADER
layout(location = 0) in vec3 aPosition;

void main()
{
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif
