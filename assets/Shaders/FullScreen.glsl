// The vertex stage of full-screen passes: one triangle that covers the target, no vertex buffer.
#ifdef VERTEX_SHADER
out vec2 vUV;

void main()
{
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
