#pragma once
// The text of a GLSL program file under <assets>/Shaders, ready to compile.
//
// One file holds both stages: the backend compiles it twice, once with
// VERTEX_SHADER and once with FRAGMENT_SHADER defined, after a prelude of
// "#version" and the variant's keyword defines. A file missing under the root
// is read from its built-in copy (BuiltinShaders.h). `#include "Name.glsl"` pulls
// in another file of Shaders/ (once per program; cycles are refused). Each
// file gets its own source-string number through "#line", so the driver's
// compile log can be turned back into "Shaders/Lit.glsl:12: ..." lines by
// MapLog(). `#pragma` lines are collected with their file and line (the
// description of a designer shader lives there, see Shader); GLSL compilers
// ignore pragmas they do not know, so they stay in the text. Drivers differ in
// whether they keep the source number of "#line" (Mesa drops it), so each
// file's lines are numbered from its own multiple of LineBase and the file is
// read back from the line number.
// No GL here: reading, expansion and log mapping are testable headless.
#include <string>
#include <string_view>
#include <vector>

namespace Anvil
{
struct ShaderPragma
{
    std::string text; // after "#pragma ", trimmed
    std::string file; // "Shaders/Lit.glsl"
    int line = 0;
};

class ShaderSource
{
  public:
    // File i's line n is line i * LineBase + n of the text; 0 is the prelude.
    static constexpr int LineBase = 100000;

    // Reads <aRoot>/Shaders/<aProgram>.glsl with its includes. False with aError naming the
    // file (and the line of a bad include) when something cannot be read.
    bool Load(const std::string& aRoot, std::string_view aProgram, std::string& aError);
    // The same from text in memory (aDisplayName as messages name it); includes read from aRoot.
    bool LoadText(const std::string& aRoot, std::string aDisplayName, std::string_view aText,
                  std::string& aError);

    // The expanded text, starting with a #line directive for the first file.
    [[nodiscard]] const std::string& Text() const { return _text; }
    // File number -> display name; 0 is the prelude.
    [[nodiscard]] const std::vector<std::string>& Files() const { return _files; }
    [[nodiscard]] const std::vector<ShaderPragma>& Pragmas() const { return _pragmas; }

    // A driver's compile log with positions ("0:100012(5): error", "0(100012) : error",
    // "ERROR: 0:100012:") rewritten as "Shaders/Lit.glsl:12: error"; other lines are kept.
    [[nodiscard]] std::string MapLog(std::string_view aLog) const;

    // "Shaders/<aProgram>.glsl", as messages name a program file.
    [[nodiscard]] static std::string DisplayName(std::string_view aProgram);
    // Whether <aRoot>/Shaders/<aProgram>.glsl exists, or a built-in copy of it.
    [[nodiscard]] static bool Exists(const std::string& aRoot, std::string_view aProgram);
    // Whether aProgram is a clean relative name (no "..", no leading '/', no backslash).
    [[nodiscard]] static bool IsValidName(std::string_view aProgram);

  private:
    static std::string LineDirective(int aFile, int aLine);
    bool Expand(const std::string& aRoot, const std::string& aDisplay, std::string_view aText,
                std::vector<std::string>& aStack, std::string& aError);

    std::string _text;
    std::vector<std::string> _files;
    std::vector<ShaderPragma> _pragmas;
};
} // namespace Anvil
