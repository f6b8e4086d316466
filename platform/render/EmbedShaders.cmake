# Writes OUT: every GLSL file under ROOT/Shaders as a built-in copy, so the
# engine's shaders are there when an assets root has no Shaders folder of its
# own. Run at build time whenever a shader file changes.
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/Shaders/*.glsl)
list(SORT files)
set(out "// Generated from assets/Shaders by platform/render/EmbedShaders.cmake; do not edit.\n")
string(APPEND out "#include \"platform/render/BuiltinShaders.h\"\n\nnamespace Anvil\n{\n")
string(APPEND out "const std::vector<BuiltinShaderFile>& BuiltinShaderFiles()\n{\n")
string(APPEND out "    static const std::vector<BuiltinShaderFile> files = {\n")
foreach(f ${files})
  file(READ ${ROOT}/${f} text)
  string(APPEND out "        {\"${f}\", R\"glsl(${text})glsl\"},\n")
endforeach()
string(APPEND out "    };\n    return files;\n}\n} // namespace Anvil\n")
# Only a changed text touches the file, so unchanged shaders rebuild nothing.
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL out)
  file(WRITE ${OUT} "${out}")
endif()
