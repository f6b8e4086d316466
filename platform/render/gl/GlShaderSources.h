#pragma once
// GLSL 330 sources of the built-in shaders: one vertex stage, one fragment
// stage specialised by #defines: VERTEX_LIT (lit per vertex), LIT (per
// pixel, with a normal map), STIPPLE (screen-door fade).
namespace Anvil::GlShaderSources
{
extern const char* const Vertex;
extern const char* const Fragment;
} // namespace Anvil::GlShaderSources
