/*
 * Splices a program file and the files it includes into one text, and turns line numbers in a
 * driver's log back into file positions. Load checks the name, reads the root's file or its
 * built-in copy and hands the text to LoadText, which resets the state and starts the recursive
 * Expand. Expand appends to _text and _pragmas and gives each file the next index in _files.
 * MapLog looks those indexes up again, so it must run on the object that produced the compiled
 * text, before another load replaces the list.
 */
#include "platform/render/ShaderSource.h"

#include "platform/render/BuiltinShaders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Anvil
{
namespace
{
// Returns a view into the caller's text, so that text must outlive the result. The casts matter
// because std::isspace is undefined for negative char values, such as UTF-8 bytes where char is
// signed.
std::string_view TrimShaderLine(std::string_view aText)
{
    while (!aText.empty() && std::isspace(static_cast<unsigned char>(aText.front())))
        aText.remove_prefix(1);
    while (!aText.empty() && std::isspace(static_cast<unsigned char>(aText.back())))
        aText.remove_suffix(1);
    return aText;
}

// "#  include" and "#include" alike: the directive's name after the '#', or empty.
std::string_view DirectiveOf(std::string_view aLine, std::string_view& aRest)
{
    aLine = TrimShaderLine(aLine);
    // aRest is left untouched on this path, so callers look at it only after matching a directive
    // name.
    if (aLine.empty() || aLine.front() != '#') return {};
    aLine.remove_prefix(1);
    aLine = TrimShaderLine(aLine);
    std::size_t n = 0;
    while (n < aLine.size() && std::isalpha(static_cast<unsigned char>(aLine[n])))
        ++n;
    aRest = TrimShaderLine(aLine.substr(n));
    return aLine.substr(0, n);
}

// aDisplay ("Shaders/Lit.glsl") under aRoot, else its built-in copy.
bool ReadShaderFile(const std::string& aRoot, const std::string& aDisplay, std::string& aOut)
{
    // A file under the root wins over the built-in copy. Binary mode leaves "\r\n" as it is;
    // Expand strips the '\r'.
    std::ifstream file(aRoot + "/" + aDisplay, std::ios::binary);
    if (file)
    {
        std::ostringstream text;
        text << file.rdbuf();
        aOut = text.str();
        return !file.bad();
    }
    const std::string_view builtin = BuiltinShaderText(aDisplay);
    if (builtin.empty()) return false;
    aOut.assign(builtin);
    return true;
}

// Digits at aText[aAt...]; false when there are none.
bool ReadNumber(std::string_view aText, std::size_t& aAt, int& aOut)
{
    // Reads at most nine digits, so the value fits an int. A tenth digit stays unread and fails
    // the caller's check for the punctuation that follows, which leaves that log line unmapped.
    const std::size_t start = aAt;
    long value = 0;
    while (aAt < aText.size() && std::isdigit(static_cast<unsigned char>(aText[aAt])) && aAt - start < 9)
        value = value * 10 + (aText[aAt++] - '0');
    aOut = int(value);
    return aAt > start;
}
} // namespace

std::string ShaderSource::LineDirective(int aFile, int aLine)
{
    return "#line " + std::to_string(aFile * LineBase + aLine) + " " + std::to_string(aFile) + "\n";
}

std::string_view BuiltinShaderText(std::string_view aPath)
{
    for (const BuiltinShaderFile& f : BuiltinShaderFiles())
        if (f.path == aPath) return f.text;
    return {};
}

bool ShaderSource::Exists(const std::string& aRoot, std::string_view aProgram)
{
    if (!IsValidName(aProgram)) return false;
    const std::string display = DisplayName(aProgram);
    std::error_code ec;
    // The error_code overload makes a file system error count as "no file" instead of throwing.
    return std::filesystem::is_regular_file(aRoot + "/" + display, ec) || !BuiltinShaderText(display).empty();
}

std::string ShaderSource::DisplayName(std::string_view aProgram)
{
    return "Shaders/" + std::string(aProgram) + ".glsl";
}

bool ShaderSource::IsValidName(std::string_view aProgram)
{
    if (aProgram.empty() || aProgram.front() == '/' || aProgram.find('\\') != std::string_view::npos ||
        aProgram.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The <= lets a trailing slash produce one last, empty part: "FX/" yields "FX" and then "",
    // which is refused. "FX/Glow" passes.
    while (start <= aProgram.size())
    {
        const std::size_t end = std::min(aProgram.find('/', start), aProgram.size());
        const std::string_view part = aProgram.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool ShaderSource::Load(const std::string& aRoot, std::string_view aProgram, std::string& aError)
{
    const std::string display = DisplayName(aProgram);
    if (!IsValidName(aProgram))
    {
        aError = "'" + std::string(aProgram) + "' is not a shader name under Shaders/";
        return false;
    }
    std::string text;
    if (!ReadShaderFile(aRoot, display, text))
    {
        aError = display + ": cannot be read (under " + aRoot + ")";
        return false;
    }
    return LoadText(aRoot, display, text, aError);
}

bool ShaderSource::LoadText(const std::string& aRoot, std::string aDisplayName, std::string_view aText,
                            std::string& aError)
{
    _text.clear();
    // Index 0 is taken by the prelude, so the main file becomes file 1 and its lines start at
    // 100001.
    _files = {"(prelude)"};
    _pragmas.clear();
    std::vector<std::string> stack;
    return Expand(aRoot, aDisplayName, aText, stack, aError);
}

// aStack holds the files being expanded right now, while _files holds every file met so far.
// Failure returns leave aStack unpopped, which is fine because the whole load ends with them.
bool ShaderSource::Expand(const std::string& aRoot, const std::string& aDisplay, std::string_view aText,
                          std::vector<std::string>& aStack, std::string& aError)
{
    const int index = int(_files.size());
    _files.push_back(aDisplay);
    aStack.push_back(aDisplay);
    _text += LineDirective(index, 1);
    int lineNo = 0;
    std::size_t at = 0;
    while (at <= aText.size())
    {
        const std::size_t end = std::min(aText.find('\n', at), aText.size());
        std::string_view line = aText.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        ++lineNo;
        // Text ending in '\n' leaves an empty piece after it that is not a line. An empty file
        // stops here at once and adds only its #line directive.
        if (end == aText.size() && line.empty()) break;
        const std::string where = aDisplay + ":" + std::to_string(lineNo) + ": ";
        std::string_view rest;
        const std::string_view directive = DirectiveOf(line, rest);
        // GLSL wants #version ahead of everything but comments and blanks, and a #line directive
        // has already been written by now, so it is refused in included files too.
        if (directive == "version")
        {
            aError = where + "#version is written by the engine; remove it from the file";
            return false;
        }
        if (directive == "pragma")
        {
            // Stores the line number within the file itself, without the LineBase offset, so
            // messages can print it directly.
            _pragmas.push_back({std::string(rest), aDisplay, lineNo});
            _text.append(line).push_back('\n');
            continue;
        }
        if (directive != "include")
        {
            _text.append(line).push_back('\n');
            continue;
        }
        if (rest.size() < 2 || rest.front() != '"' || rest.find('"', 1) == std::string_view::npos)
        {
            aError = where + "#include needs a quoted file name";
            return false;
        }
        std::string name(rest.substr(1, rest.find('"', 1) - 1));
        // "Common" and "Common.glsl" name the same file, since DisplayName adds the suffix back.
        // Names are relative to Shaders/, not to the including file.
        if (name.ends_with(".glsl")) name.resize(name.size() - 5);
        const std::string display = DisplayName(name);
        if (!IsValidName(name))
        {
            aError = where + "#include \"" + name + "\" is not a file under Shaders/";
            return false;
        }
        // Must come before the once-per-program test: a file on the stack is also in _files, so
        // the other order would silently skip a cycle instead of reporting it.
        if (std::find(aStack.begin(), aStack.end(), display) != aStack.end())
        {
            std::string chain;
            for (const auto& f : aStack)
                chain += f + " -> ";
            aError = where + "#include cycle " + chain + display;
            return false;
        }
        if (std::find(_files.begin(), _files.end(), display) != _files.end())
        {
            // The blank line stands in for the #include, so the lines after it keep their numbers
            // without a new #line.
            _text.push_back('\n'); // included once per program
            continue;
        }
        std::string included;
        if (!ReadShaderFile(aRoot, display, included))
        {
            aError = where + "#include \"" + name + "\": " + display + " cannot be read";
            return false;
        }
        if (!Expand(aRoot, display, included, aStack, aError)) return false;
        _text += LineDirective(index, lineNo + 1);
    }
    // Once popped, a finished file that is included again counts as a repeat, not as a cycle.
    aStack.pop_back();
    return true;
}

std::string ShaderSource::MapLog(std::string_view aLog) const
{
    // The file is in the line number (see LineBase); the source number some drivers print
    // is not needed, and others ignore it.
    auto where = [this](int aLine) -> std::string
    {
        const int file = aLine / LineBase;
        const std::string name = file < int(_files.size()) ? _files[std::size_t(file)] : "(unknown file)";
        return name + ":" + std::to_string(aLine % LineBase);
    };
    std::string out;
    std::size_t at = 0;
    while (at < aLog.size())
    {
        const std::size_t end = std::min(aLog.find('\n', at), aLog.size());
        std::string_view line = aLog.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        std::string_view body = line;
        // Only body loses the prefix. A line that cannot be mapped is copied from line, with its
        // prefix intact.
        for (std::string_view prefix : {"ERROR: ", "WARNING: "})
            if (body.starts_with(prefix)) body.remove_prefix(prefix.size());
        std::size_t i = 0;
        int source = 0, lineNo = 0;
        bool mapped = false;
        if (ReadNumber(body, i, source) && i < body.size())
        {
            std::size_t j = i + 1;
            // For "0:100012(5): error", i stops at the first ':', lineNo becomes 100012, the
            // column in brackets is skipped and body is left as " error". Without the closing ':'
            // the line counts as unmapped.
            if (body[i] == ':' && ReadNumber(body, j, lineNo))
            {
                // Mesa "0:12(5): text", others "0:12: text".
                if (j < body.size() && body[j] == '(')
                    while (j < body.size() && body[j] != ')')
                        ++j;
                if (j < body.size() && body[j] == ')') ++j;
                if (j < body.size() && body[j] == ':')
                {
                    body.remove_prefix(j + 1);
                    mapped = true;
                }
            }
            else if (body[i] == '(' && ReadNumber(body, j, lineNo) && j < body.size() && body[j] == ')')
            {
                // "0(12) : text"
                std::string_view tail = TrimShaderLine(body.substr(j + 1));
                if (!tail.empty() && tail.front() == ':')
                {
                    body = tail.substr(1);
                    mapped = true;
                }
            }
        }
        if (mapped)
        {
            out += where(lineNo) + ": ";
            out.append(TrimShaderLine(body));
        }
        else
            out.append(line);
        out.push_back('\n');
    }
    // Each kept line added a '\n', so the last one is dropped; an empty log gives an empty string.
    if (!out.empty()) out.pop_back();
    return out;
}
} // namespace Anvil
