#pragma once
// The engine's shader files as built into the executable (generated from
// assets/Shaders at build time). ShaderSource reads a file from the assets
// root first and falls back to its built-in copy, so a game whose assets root
// has no Shaders folder still draws; a designer's file of the same name wins.
#include <string_view>
#include <vector>

namespace Anvil
{
struct BuiltinShaderFile
{
    std::string_view path; // "Shaders/Lit.glsl"
    std::string_view text;
};

const std::vector<BuiltinShaderFile>& BuiltinShaderFiles();

// The built-in text of aPath ("Shaders/Lit.glsl"); empty when there is none.
std::string_view BuiltinShaderText(std::string_view aPath);
} // namespace Anvil
