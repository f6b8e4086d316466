#include "platform/render/gl/GlBackend.h"

#include "platform/base/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/GlShaderSources.h"

#include <epoxy/gl.h>

#include <array>
#include <cstring>
#include <unordered_map>

namespace Anvil
{
namespace
{
struct Vertex
{
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

struct GpuMesh
{
    LifeWatch watch;
    std::uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::size_t vboBytes = 0, iboBytes = 0;
};

struct GpuTexture
{
    LifeWatch watch;
    std::uint32_t version = 0;
    GLuint texture = 0;
    // Render textures only.
    GLuint framebuffer = 0, depth = 0;
    int width = 0, height = 0;
};

enum ProgramIndex
{
    ProgramUnlit,
    ProgramVertexLit,
    ProgramVertexLitStipple,
    ProgramPixelLit, // materials with a _BumpMap
    ProgramPixelLitStipple,
    ProgramUI,
    ProgramCount,
};

struct Program
{
    GLuint id = 0;
    GLint model, viewProjection, normalMatrix, mainTexST, color, mainTex;
    GLint bumpMap, hasBumpMap, lightDirection, lightColor, lightCount, ambient, cameraPosition, glossiness,
        emission, transparency, uiMode;
    std::uint64_t viewSerial = 0; // per-view uniforms are current for this view
};

GLuint Compile(GLenum aStage, const char* aDefines, const char* aSource, std::string& aError)
{
    const GLuint shader = glCreateShader(aStage);
    const char* parts[] = {"#version 330 core\n", aDefines, aSource};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        aError = std::string(aStage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader (" + aDefines +
                 "): " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Link(Program& aProgram, const char* aDefines, std::string& aError)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, aDefines, GlShaderSources::Vertex, aError);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, aDefines, GlShaderSources::Fragment, aError);
    if (!fs)
    {
        glDeleteShader(vs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof(log), nullptr, log);
        aError = std::string("link (") + aDefines + "): " + log;
        glDeleteProgram(p);
        return false;
    }
    aProgram.id = p;
    auto at = [p](const char* aName) { return glGetUniformLocation(p, aName); };
    aProgram.model = at("uModel");
    aProgram.viewProjection = at("uViewProjection");
    aProgram.normalMatrix = at("uNormalMatrix");
    aProgram.mainTexST = at("uMainTexST");
    aProgram.color = at("uColor");
    aProgram.mainTex = at("uMainTex");
    aProgram.bumpMap = at("uBumpMap");
    aProgram.hasBumpMap = at("uHasBumpMap");
    aProgram.lightDirection = at("uLightDirection");
    aProgram.lightColor = at("uLightColor");
    aProgram.lightCount = at("uLightCount");
    aProgram.ambient = at("uAmbient");
    aProgram.cameraPosition = at("uCameraPosition");
    aProgram.glossiness = at("uGlossiness");
    aProgram.emission = at("uEmission");
    aProgram.transparency = at("uTransparency");
    aProgram.uiMode = at("uUIMode");
    glUseProgram(p);
    glUniform1i(aProgram.mainTex, 0);
    if (aProgram.bumpMap >= 0) glUniform1i(aProgram.bumpMap, 1);
    glUseProgram(0);
    return true;
}

GLuint MakeTexture(int aWidth, int aHeight, const void* aPixels)
{
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, aPixels);
    return t;
}

void SetSampling(const Texture& aTexture, bool aMipmaps)
{
    const bool linear = aTexture.GetFilterMode() == FilterMode::Bilinear;
    const GLint wrap = aTexture.GetWrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? (aMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

const float* Ptr(const Matrix4& aMatrix)
{
    return &aMatrix[0][0];
}
} // namespace

struct GlBackend::State
{
    std::array<Program, ProgramCount> programs;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    GLuint white = 0, flatNormal = 0;
    GLuint blitFramebuffer = 0;
    std::vector<Vertex> vertexScratch;
    std::uint64_t viewSerial = 0;

    // Last state set within a view, so unchanged state is not sent again.
    int blend = -1, depthTest = -1, depthWrite = -1, cull = -1;
    GLuint boundProgram = 0, boundMain = 0, boundBump = 0;
    void ResetCache()
    {
        blend = depthTest = depthWrite = cull = -1, boundProgram = boundMain = boundBump = 0;
    }
    static void Toggle(GLenum aCap, bool aOn, int& aCache)
    {
        if (aCache == int(aOn)) return;
        aCache = int(aOn);
        if (aOn)
            glEnable(aCap);
        else
            glDisable(aCap);
    }

    // Per-view values, uploaded to each program the first time it is used in the view.
    Matrix4 viewProjection{1.f};
    Vector3 cameraPosition{0.f};
    Vector3 ambient{0.f};
    std::array<float, 6> lightDirections{};
    std::array<float, 6> lightColors{};
    int lightCount = 0;

    ~State()
    {
        for (auto& p : programs)
            if (p.id) glDeleteProgram(p.id);
        for (auto& [id, m] : meshes)
            Free(m);
        for (auto& [id, t] : textures)
            Free(t);
        glDeleteTextures(1, &white);
        glDeleteTextures(1, &flatNormal);
        if (blitFramebuffer) glDeleteFramebuffers(1, &blitFramebuffer);
    }

    static void Free(GpuMesh& aMesh)
    {
        glDeleteVertexArrays(1, &aMesh.vao);
        glDeleteBuffers(1, &aMesh.vbo);
        glDeleteBuffers(1, &aMesh.ibo);
    }
    static void Free(GpuTexture& aTexture)
    {
        glDeleteTextures(1, &aTexture.texture);
        if (aTexture.framebuffer) glDeleteFramebuffers(1, &aTexture.framebuffer);
        if (aTexture.depth) glDeleteRenderbuffers(1, &aTexture.depth);
    }

    GpuMesh* MeshOf(const Mesh& aMesh)
    {
        GpuMesh& g = meshes[aMesh.Id()];
        if (g.vao && g.version == aMesh.Version()) return &g;
        std::string why;
        if (!aMesh.Validate(&why))
        {
            // Logged once per version; the item is skipped until the mesh is fixed.
            if (g.version != aMesh.Version()) Log::Warning("Render ► not drawing " + why);
            g.version = aMesh.Version();
            g.indexCount = 0;
            g.watch = aMesh.Watch();
            return nullptr;
        }
        if (!g.vao)
        {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            const auto stride = static_cast<GLsizei>(sizeof(Vertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, uv)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, color)));
        }
        else
            glBindVertexArray(g.vao);
        const auto& pos = aMesh.GetVertices();
        const auto& nor = aMesh.GetNormals();
        const auto& uv = aMesh.GetUVs();
        const auto& col = aMesh.GetColors();
        vertexScratch.resize(pos.size());
        for (std::size_t i = 0; i < pos.size(); ++i)
        {
            Vertex& v = vertexScratch[i];
            const Vector3 n = nor.empty() ? Vector3(0, 1, 0) : nor[i];
            const Vector2 t = uv.empty() ? Vector2(0.f) : uv[i];
            const Color c = col.empty() ? Color::White() : col[i];
            v = {{pos[i].x, pos[i].y, pos[i].z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
        }
        const GLenum usage = aMesh.IsDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        const std::size_t vbytes = vertexScratch.size() * sizeof(Vertex);
        const std::size_t ibytes = aMesh.GetTriangles().size() * sizeof(std::uint32_t);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), vertexScratch.data(), usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), aMesh.GetTriangles().data(),
                     usage);
        g.vboBytes = vbytes;
        g.iboBytes = ibytes;
        g.indexCount = static_cast<GLsizei>(aMesh.GetTriangles().size());
        g.version = aMesh.Version();
        g.watch = aMesh.Watch();
        return &g;
    }

    GpuTexture& TargetOf(const RenderTexture& aTarget)
    {
        GpuTexture& g = textures[aTarget.Id()];
        if (g.framebuffer && g.width == aTarget.Width() && g.height == aTarget.Height())
        {
            if (g.version != aTarget.Version())
            {
                boundMain = 0;
                glBindTexture(GL_TEXTURE_2D, g.texture);
                SetSampling(aTarget, false);
                g.version = aTarget.Version();
            }
            return g;
        }
        if (g.framebuffer) Free(g);
        g = {};
        // Made in the middle of a view when a target is sampled: keep the bound target.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        g.watch = aTarget.Watch();
        g.width = aTarget.Width();
        g.height = aTarget.Height();
        boundMain = 0;
        g.texture = MakeTexture(g.width, g.height, nullptr);
        SetSampling(aTarget, false);
        glGenFramebuffers(1, &g.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
        if (aTarget.DepthBits() > 0)
        {
            glGenRenderbuffers(1, &g.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Render ► render texture '" + aTarget.GetName() + "' " + std::to_string(g.width) +
                       "x" + std::to_string(g.height) + " is not a complete framebuffer");
        // New targets start cleared, not with whatever the driver left there.
        glClearColor(0, 0, 0, 0);
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE); // the draw loop sets it again per item
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        g.version = aTarget.Version();
        return g;
    }

    GLuint TextureOf(const Texture* aTexture, GLuint aFallback)
    {
        if (!aTexture) return aFallback;
        if (aTexture->IsRenderTexture())
            return TargetOf(static_cast<const RenderTexture&>(*aTexture)).texture;
        const auto& t2d = static_cast<const Texture2D&>(*aTexture);
        if (t2d.Width() == 0 || t2d.Height() == 0) return aFallback;
        GpuTexture& g = textures[t2d.Id()];
        if (g.texture && g.version == t2d.Version()) return g.texture;
        boundMain = 0; // uploading binds unit 0
        if (g.texture && g.width == t2d.Width() && g.height == t2d.Height())
        {
            glBindTexture(GL_TEXTURE_2D, g.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            t2d.Pixels().data());
        }
        else
        {
            if (g.texture) glDeleteTextures(1, &g.texture);
            g.texture = MakeTexture(t2d.Width(), t2d.Height(), t2d.Pixels().data());
            g.width = t2d.Width();
            g.height = t2d.Height();
        }
        SetSampling(t2d, t2d.UsesMipmaps());
        if (t2d.UsesMipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
        g.version = t2d.Version();
        g.watch = t2d.Watch();
        return g.texture;
    }

    void UseProgram(Program& aProgram)
    {
        if (boundProgram != aProgram.id) glUseProgram(aProgram.id);
        boundProgram = aProgram.id;
        if (aProgram.viewSerial == viewSerial) return;
        aProgram.viewSerial = viewSerial;
        glUniformMatrix4fv(aProgram.viewProjection, 1, GL_FALSE, Ptr(viewProjection));
        if (aProgram.lightCount >= 0)
        {
            glUniform1i(aProgram.lightCount, lightCount);
            glUniform3fv(aProgram.lightDirection, 2, lightDirections.data());
            glUniform3fv(aProgram.lightColor, 2, lightColors.data());
            glUniform3f(aProgram.ambient, ambient.x, ambient.y, ambient.z);
            glUniform3f(aProgram.cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
        }
    }

    GLuint FramebufferOf(const RenderTexture* aTarget)
    {
        return aTarget ? TargetOf(*aTarget).framebuffer : 0;
    }
};

GlBackend::GlBackend() : _state(std::make_unique<State>()) {}

GlBackend::~GlBackend() = default;

std::unique_ptr<GlBackend> GlBackend::Create(std::string* aError)
{
    auto fail = [&](std::string aText) -> std::unique_ptr<GlBackend>
    {
        if (aError) *aError = std::move(aText);
        return nullptr;
    };
    if (epoxy_gl_version() < 33)
        return fail("OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10.0));
    std::unique_ptr<GlBackend> backend(new GlBackend());
    State& s = *backend->_state;
    std::string error;
    if (!Link(s.programs[ProgramUnlit], "", error) ||
        !Link(s.programs[ProgramVertexLit], "#define VERTEX_LIT\n", error) ||
        !Link(s.programs[ProgramVertexLitStipple], "#define VERTEX_LIT\n#define STIPPLE\n", error) ||
        !Link(s.programs[ProgramPixelLit], "#define LIT\n", error) ||
        !Link(s.programs[ProgramPixelLitStipple], "#define LIT\n#define STIPPLE\n", error) ||
        !Link(s.programs[ProgramUI], "#define UI\n", error))
        return fail("shader build failed: " + error);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    const std::uint8_t flat[4] = {128, 128, 255, 255};
    s.white = MakeTexture(1, 1, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    s.flatNormal = MakeTexture(1, 1, flat);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &s.blitFramebuffer);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR)
        return fail("GL error " + std::to_string(e) + " while setting up");
    return backend;
}

std::size_t GlBackend::CachedMeshes() const
{
    return _state->meshes.size();
}

std::size_t GlBackend::CachedTextures() const
{
    return _state->textures.size();
}

void GlBackend::OnBeginFrame() {}

void GlBackend::OnRenderView(const CameraData& aCamera, const Lighting& aLighting,
                             std::span<const DrawItem* const> aItems)
{
    State& s = *_state;
    glBindFramebuffer(GL_FRAMEBUFFER, s.FramebufferOf(aCamera.target));
    const RectInt vp = ViewportPixels(aCamera);
    if (vp.width <= 0 || vp.height <= 0) return;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (aCamera.clearFlags == ClearFlags::SolidColor)
    {
        glClearColor(aCamera.clearColor.r, aCamera.clearColor.g, aCamera.clearColor.b, aCamera.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    else if (aCamera.clearFlags == ClearFlags::DepthOnly)
        glClear(GL_DEPTH_BUFFER_BIT);

    ++s.viewSerial;
    s.ResetCache();
    s.viewProjection = aCamera.projection * aCamera.view;
    s.cameraPosition = aCamera.position;
    s.ambient = {aLighting.ambient.r, aLighting.ambient.g, aLighting.ambient.b};
    s.lightCount = std::min<int>(static_cast<int>(aLighting.lights.size()), Lighting::MaxLights);
    for (int i = 0; i < s.lightCount; ++i)
    {
        const auto& l = aLighting.lights[static_cast<std::size_t>(i)];
        const Vector3 towards =
            glm::length(l.direction) > Math::Epsilon ? -glm::normalize(l.direction) : Vector3(0, 1, 0);
        for (int k = 0; k < 3; ++k)
            s.lightDirections[static_cast<std::size_t>(i * 3 + k)] = towards[k];
        s.lightColors[static_cast<std::size_t>(i * 3 + 0)] = l.color.r * l.intensity;
        s.lightColors[static_cast<std::size_t>(i * 3 + 1)] = l.color.g * l.intensity;
        s.lightColors[static_cast<std::size_t>(i * 3 + 2)] = l.color.b * l.intensity;
    }

    // The view mirrors Z (see CameraMath), so front faces arrive clockwise.
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    for (const DrawItem* item : aItems)
    {
        const Material& material = *item->material;
        const Shader& shader = *material.GetShader();
        GpuMesh* mesh = s.MeshOf(*item->mesh);
        if (!mesh || mesh->indexCount == 0) continue;

        const bool lit = shader.Kind() == ShaderKind::Lit || shader.Kind() == ShaderKind::Stipple;
        const Texture* bump = lit ? material.GetTexture("_BumpMap").get() : nullptr;
        const bool stipple = shader.Kind() == ShaderKind::Stipple;
        Program& program = s.programs[shader.Kind() == ShaderKind::UI ? ProgramUI
                                      : !lit                          ? ProgramUnlit
                                      : bump ? (stipple ? ProgramPixelLitStipple : ProgramPixelLit)
                                             : (stipple ? ProgramVertexLitStipple : ProgramVertexLit)];
        const GLuint mainTex = s.TextureOf(material.GetMainTexture().get(), s.white);
        const GLuint bumpTex = bump ? s.TextureOf(bump, s.flatNormal) : s.flatNormal;
        s.UseProgram(program);

        const int blend = static_cast<int>(shader.Blend());
        if (blend != s.blend)
        {
            s.blend = blend;
            switch (shader.Blend())
            {
            case BlendMode::Opaque:
                glDisable(GL_BLEND);
                break;
            case BlendMode::AlphaBlend:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Premultiplied:
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            }
        }
        State::Toggle(GL_DEPTH_TEST, shader.DepthTest(), s.depthTest);
        State::Toggle(GL_CULL_FACE, shader.CullBackFaces(), s.cull);
        if (s.depthWrite != int(shader.DepthWrite()))
        {
            s.depthWrite = int(shader.DepthWrite());
            glDepthMask(shader.DepthWrite() ? GL_TRUE : GL_FALSE);
        }

        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item->model)));
        glUniformMatrix4fv(program.model, 1, GL_FALSE, Ptr(item->model));
        glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        const Vector4 st = material.GetTextureST("_MainTex");
        glUniform4f(program.mainTexST, st.x, st.y, st.z, st.w);
        const Color c = material.GetColor();
        glUniform4f(program.color, c.r, c.g, c.b, c.a);
        if (program.glossiness >= 0)
        {
            glUniform1f(program.glossiness, material.GetFloat("_Glossiness", 0.3f));
            const Color e = material.GetColor("_EmissionColor", Color::Black());
            glUniform3f(program.emission, e.r, e.g, e.b);
            if (program.hasBumpMap >= 0) glUniform1i(program.hasBumpMap, bump ? 1 : 0);
        }
        if (program.transparency >= 0)
            glUniform1f(program.transparency, material.GetFloat("_Transparency", 1.f));
        if (program.uiMode >= 0)
            glUniform1i(program.uiMode, static_cast<GLint>(material.GetFloat("_UIMode", 0.f)));
        if (s.boundBump != bumpTex)
        {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, bumpTex);
            glActiveTexture(GL_TEXTURE0);
            s.boundBump = bumpTex;
        }
        if (s.boundMain != mainTex)
        {
            glBindTexture(GL_TEXTURE_2D, mainTex);
            s.boundMain = mainTex;
        }

        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

void GlBackend::OnEndFrame()
{
    State& s = *_state;
    for (auto it = s.meshes.begin(); it != s.meshes.end();)
        if (!it->second.watch.Alive())
        {
            State::Free(it->second);
            it = s.meshes.erase(it);
        }
        else
            ++it;
    for (auto it = s.textures.begin(); it != s.textures.end();)
        if (!it->second.watch.Alive())
        {
            State::Free(it->second);
            it = s.textures.erase(it);
        }
        else
            ++it;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlBackend::ReadPixels(const RenderTexture* aSource, const RectInt& aRect,
                           std::vector<std::uint8_t>& aRGBA)
{
    if (aRect.width <= 0 || aRect.height <= 0) return false;
    State& s = *_state;
    aRGBA.assign(static_cast<std::size_t>(aRect.width) * static_cast<std::size_t>(aRect.height) * 4, 0);
    const int w = TargetWidth(aSource), h = TargetHeight(aSource);
    // Only the part inside the target is read; the rest stays transparent black.
    const int x0 = std::max(aRect.x, 0), y0 = std::max(aRect.y, 0);
    const int x1 = std::min(aRect.x + aRect.width, w), y1 = std::min(aRect.y + aRect.height, h);
    if (x1 <= x0 || y1 <= y0) return true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.FramebufferOf(aSource));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, aRect.width);
    std::uint8_t* first = &aRGBA[(static_cast<std::size_t>(y0 - aRect.y) * aRect.width + (x0 - aRect.x)) * 4];
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, first);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::Blit(const Texture2D& aSource, RenderTexture& aTarget)
{
    State& s = *_state;
    const GLuint source = s.TextureOf(&aSource, 0);
    if (!source) return;
    const GpuTexture& target = s.TargetOf(aTarget);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.blitFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    glBlitFramebuffer(0, 0, aSource.Width(), aSource.Height(), 0, 0, target.width, target.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
} // namespace Anvil
