/*
 * Turns a shader and a bit mask of keywords into a linked GL program with its uniform locations
 * looked up. Get translates the mask into a sorted keyword list, and Build loads, compiles and
 * links the file with those keywords defined. _bySource owns the programs, while _byShader only
 * points into it, so an entry of _bySource has to stay as long as the object lives. Failures are
 * stored in both maps like successes, so a broken file is not compiled again on each draw. A GL
 * context must be current for building and for destruction.
 */
#include "platform/render/gl/GlPrograms.h"

#include "platform/base/Log.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSource.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace Anvil
{
namespace
{
// Joins the keywords with spaces: A and B give "A B", and an empty list gives "none". The result
// is part of the cache key in Build, so the order of the list matters.
std::string KeywordText(const std::vector<std::string>& aKeywords)
{
    std::string text;
    for (const auto& k : aKeywords)
        text += (text.empty() ? "" : " ") + k;
    return text.empty() ? "none" : text;
}

// Compiles one stage; 0 and the mapped log in aError on failure.
GLuint CompileStage(GLenum aStage, const std::string& aPrelude, const ShaderSource& aSource,
                    std::string& aError)
{
    const GLuint shader = glCreateShader(aStage);
    // GL joins the two strings into one source. The null length array tells it that both end with
    // a zero byte.
    const char* parts[] = {aPrelude.c_str(), aSource.Text().c_str()};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero byte. At least one byte is reserved so that an
    // empty log still has a buffer, and the resize below cuts the text at its terminator.
    std::string log(std::size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    aError = aSource.MapLog(log);
    glDeleteShader(shader);
    return 0;
}

// A uniform the program does not have, or that the linker dropped as unused, gets -1. GL silently
// ignores writes to location -1.
void FindEngineUniforms(GlProgram& aProgram)
{
    const GLuint p = aProgram.id;
    auto at = [p](const char* aName) { return glGetUniformLocation(p, aName); };
    aProgram.model = at("uModel");
    aProgram.viewProjection = at("uViewProjection");
    aProgram.normalMatrix = at("uNormalMatrix");
    aProgram.cameraPosition = at("uCameraPosition");
    aProgram.time = at("uTime");
    aProgram.screenParams = at("uScreenParams");
    aProgram.lightDirection = at("uLightDirection");
    aProgram.lightColor = at("uLightColor");
    aProgram.lightCount = at("uLightCount");
    aProgram.ambient = at("uAmbient");
    aProgram.shadowMatrix = at("uShadowMatrix");
    aProgram.shadowMap = at("uShadowMap");
    aProgram.shadowParams = at("uShadowParams");
    aProgram.shadowTexel = at("uShadowTexel");
}

// The material's uniforms: every active "_..." uniform, samplers on units from 0.
void FindProperties(GlProgram& aProgram, const std::string& aDisplay)
{
    GLint count = 0;
    glGetProgramiv(aProgram.id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    for (GLint i = 0; i < count; ++i)
    {
        char raw[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(aProgram.id, GLuint(i), sizeof raw, nullptr, &size, &type, raw);
        std::string name(raw);
        if (name.empty() || name[0] != '_') continue;
        // GL reports an array as "_Name[0]". The bracket test also catches an array of one
        // element, whose size is 1 like that of a single value.
        if (name.find('[') != std::string::npos || size != 1)
        {
            Log::Warning("Render ► " + aDisplay + ": material property " + name +
                         " is an array; materials set single values, so it stays 0");
            continue;
        }
        using Kind = GlProgram::PropertyKind;
        // The location is looked up with the full uniform name, before a suffix is cut from
        // prop.name below.
        GlProgram::Property prop{name, Kind::Float, glGetUniformLocation(aProgram.id, name.c_str())};
        switch (type)
        {
        case GL_FLOAT:
            prop.kind = Kind::Float;
            break;
        case GL_INT:
        case GL_BOOL:
            prop.kind = Kind::Int;
            break;
        case GL_FLOAT_VEC2:
            prop.kind = Kind::Vec2;
            break;
        case GL_FLOAT_VEC3:
            prop.kind = Kind::Vec3;
            break;
        case GL_FLOAT_VEC4:
            prop.kind = Kind::Vec4;
            // "_MainTex_ST" has 11 characters and is cut to the 8 of "_MainTex", the texture whose
            // tiling it receives. The length test leaves a uniform named just "_ST" a plain Vec4.
            if (name.size() > 3 && name.ends_with("_ST"))
            {
                prop.kind = Kind::TextureST;
                prop.name.resize(name.size() - 3);
            }
            else if (name.size() > 10 && name.ends_with("_TexelSize"))
            {
                prop.kind = Kind::TexelSize;
                prop.name.resize(name.size() - 10);
            }
            break;
        case GL_SAMPLER_2D:
            // With ShadowUnit at 7, material samplers get units 0 to 6 in the order GL lists them.
            if (unit >= GlPrograms::ShadowUnit)
            {
                Log::Warning("Render ► " + aDisplay + ": texture " + name + " is beyond the " +
                             std::to_string(GlPrograms::ShadowUnit) +
                             " a material may bind; it stays unbound");
                continue;
            }
            prop.kind = Kind::Sampler;
            prop.unit = unit++;
            glUniform1i(prop.location, prop.unit);
            break;
        default:
            Log::Warning("Render ► " + aDisplay + ": material property " + name +
                         " has a type materials cannot set (float, int, vec2-4, sampler2D); it stays 0");
            // Continues the for loop, not the switch, so the property is never added to the list.
            continue;
        }
        aProgram.properties.push_back(std::move(prop));
    }
    // Samplers start at unit 0, where the shadow map would read the first material texture.
    if (aProgram.shadowMap >= 0) glUniform1i(aProgram.shadowMap, GlPrograms::ShadowUnit);
}
} // namespace

GlPrograms::GlPrograms() = default;

GlPrograms::~GlPrograms()
{
    for (auto& [key, program] : _bySource)
        if (program->id && !program->failed) glDeleteProgram(program->id);
}

// Returns a program in every case, never null; the caller has to look at failed. Both stages come
// from the same file and differ only in the VERTEX_SHADER or FRAGMENT_SHADER define.
GlProgram* GlPrograms::Build(const std::string& aProgram, const std::vector<std::string>& aKeywords)
{
    const std::string key = aProgram + "|" + KeywordText(aKeywords);
    if (auto found = _bySource.find(key); found != _bySource.end()) return found->second.get();
    // The slot is filled before anything can fail, so a failure is cached and logged once. The
    // unique_ptr keeps the program's address stable when the map grows, which the pointers in
    // _byShader rely on.
    auto& slot = _bySource[key];
    slot = std::make_unique<GlProgram>();
    GlProgram& program = *slot;
    const std::string display = ShaderSource::DisplayName(aProgram);
    const std::string variant = " (keywords: " + KeywordText(aKeywords) + ")";
    auto fail = [&](const std::string& aWhy)
    {
        Log::Error("Render ► shader program " + display + variant + " cannot be used:\n" + aWhy);
        program.failed = true;
        return &program;
    };

    ShaderSource source;
    std::string error;
    if (!source.Load(Shader::SourceRoot(), aProgram, error)) return fail(error);
    std::string defines;
    for (const auto& k : aKeywords)
        defines += "#define " + k + " 1\n";
    // GLSL wants #version before anything else, so it leads the prelude and the keyword defines
    // follow it.
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, "#version 330 core\n#define VERTEX_SHADER 1\n" + defines,
                                   source, error);
    if (!vs) return fail("vertex stage:\n" + error);
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER,
                                   "#version 330 core\n#define FRAGMENT_SHADER 1\n" + defines, source, error);
    if (!fs)
    {
        glDeleteShader(vs);
        return fail("fragment stage:\n" + error);
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The linked program no longer needs the stages. GL frees them once the program they are
    // attached to is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof(log), nullptr, log);
        glDeleteProgram(p);
        return fail("link: " + source.MapLog(log));
    }
    program.id = p;
    // Built in the middle of a view: whatever program is bound stays bound.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    // glUniform1i writes to the program in use, so FindProperties can set the sampler units only
    // while this one is bound. The units are stored in the program and need no setting per draw.
    glUseProgram(p);
    FindEngineUniforms(program);
    FindProperties(program, display);
    glUseProgram(GLuint(previous));
    return &program;
}

// A mask of 0x10101 has bits 0, 8 and 16 set: the first texture keyword, the first toggle keyword
// and SHADOWS.
GlProgram* GlPrograms::Get(const Shader& aShader, std::uint32_t aMask)
{
    const ShaderKey key{&aShader, aMask};
    if (auto found = _byShader.find(key); found != _byShader.end()) return found->second;
    std::vector<std::string> keywords = aShader.Keywords();
    const auto& textureKeywords = aShader.TextureKeywords();
    for (std::size_t i = 0; i < textureKeywords.size() && i < Shader::MaxKeywords; ++i)
        if (aMask & (1u << i)) keywords.push_back(textureKeywords[i].second);
    const auto& toggles = aShader.ToggleKeywords();
    for (std::size_t i = 0; i < toggles.size() && i < Shader::MaxKeywords; ++i)
        if (aMask & (1u << (ToggleBit + i))) keywords.push_back(toggles[i]);
    if (aMask & ShadowsBit) keywords.push_back("SHADOWS");
    // Sorting and removing duplicates gives equal sets equal text: B, A, B and A, B both become "A
    // B" and share one program in Build.
    std::sort(keywords.begin(), keywords.end());
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    GlProgram* program = Build(aShader.Program(), keywords);
    if (program->failed)
    {
        // _errorTried is kept apart from _error because a null _error can also mean that the error
        // program itself failed, and it must not be tried again.
        if (!_errorTried)
        {
            _errorTried = true;
            GlProgram* error = Build("Error", {});
            _error = error->failed ? nullptr : error;
        }
        program = _error;
    }
    _byShader[key] = program;
    return program;
}
} // namespace Anvil
