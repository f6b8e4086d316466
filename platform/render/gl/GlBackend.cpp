/*
 * Draws camera views and full-screen passes and reads pixels back with OpenGL 3.3. OnBeginFrame
 * fixes the frame's time, OnRenderView and OnBlit draw, and OnEndFrame lets the resource cache
 * free what is dead. A draw forgets the cached state, binds its target, raises viewSerial and
 * fills in the per-view values; UseProgram then uploads those to each program once per view. All
 * calls share State, which mirrors what the context was last told, so GL state changed behind its
 * back calls for ResetCache. The context must be current throughout.
 */
#include "platform/render/gl/GlBackend.h"

#include "platform/base/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlResources.h"

#include <epoxy/gl.h>

#include <array>

namespace Anvil
{
namespace
{
const float* Ptr(const Matrix4& aMatrix)
{
    // glm stores a matrix column by column without gaps, so the first element's address serves as
    // the 16 floats GL expects, with no transpose.
    return &aMatrix[0][0];
}
} // namespace

struct GlBackend::State
{
    GlResources resources;
    GlPrograms programs;
    int screenSamples = 1;
    int maxSamples = 1;
    std::uint64_t viewSerial = 0;
    bool feedbackWarned = false;

    // Last render state set, so unchanged state is not sent again.
    int blend = -1, depthTest = -1, depthWrite = -1, cull = -1;
    GLuint boundProgram = 0;
    // -1 means unknown: it equals neither on nor off, so the next Toggle or SetDepth is certain to
    // reach GL. Call this whenever something else may have changed the context.
    void ResetCache()
    {
        blend = depthTest = depthWrite = cull = -1;
        boundProgram = 0;
        resources.ForgetBindings();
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
    // Three floats for each of two lights, here and in lightColors. UseProgram uploads exactly
    // two, so the arrays and that count must grow along with Lighting::MaxLights.
    std::array<float, 6> lightDirections{};
    std::array<float, 6> lightColors{};
    int lightCount = 0;
    float time = 0.f;
    int frame = 0;
    Vector4 screenParams{1.f};
    // Points into the Lighting passed to OnRenderView, so it is set only during that call and null
    // again at its end.
    const ShadowData* shadow = nullptr;
    Vector2 shadowTexel{0.f};

    State(int aMaxSamples) : resources(aMaxSamples) {}

    void SetBlend(BlendMode aMode)
    {
        const int mode = static_cast<int>(aMode);
        if (mode == blend) return;
        blend = mode;
        switch (aMode)
        {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::AlphaBlend:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage builds up: source alpha 0.5 over target
            // alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With GL_SRC_ALPHA for alpha as well it would
            // stay at 0.5.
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

    void SetDepth(bool aTest, bool aWrite)
    {
        Toggle(GL_DEPTH_TEST, aTest, depthTest);
        if (depthWrite == int(aWrite)) return;
        depthWrite = int(aWrite);
        glDepthMask(aWrite ? GL_TRUE : GL_FALSE);
    }

    void UseProgram(GlProgram& aProgram)
    {
        // glUniform calls write to the bound program, so the bind comes before the early return:
        // BindMaterial and the model matrix need it even when the view's values are already
        // uploaded. A negative location below means the program has no such uniform.
        if (boundProgram != aProgram.id) glUseProgram(aProgram.id);
        boundProgram = aProgram.id;
        if (aProgram.viewSerial == viewSerial) return;
        aProgram.viewSerial = viewSerial;
        if (aProgram.viewProjection >= 0)
            glUniformMatrix4fv(aProgram.viewProjection, 1, GL_FALSE, Ptr(viewProjection));
        if (aProgram.time >= 0) glUniform4f(aProgram.time, time, float(frame), 0.f, 0.f);
        if (aProgram.screenParams >= 0)
            glUniform4f(aProgram.screenParams, screenParams.x, screenParams.y, screenParams.z,
                        screenParams.w);
        if (aProgram.cameraPosition >= 0)
            glUniform3f(aProgram.cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
        if (aProgram.lightCount >= 0)
        {
            glUniform1i(aProgram.lightCount, lightCount);
            glUniform3fv(aProgram.lightDirection, 2, lightDirections.data());
            glUniform3fv(aProgram.lightColor, 2, lightColors.data());
        }
        if (aProgram.ambient >= 0) glUniform3f(aProgram.ambient, ambient.x, ambient.y, ambient.z);
        if (aProgram.shadowMatrix >= 0 && shadow)
        {
            glUniformMatrix4fv(aProgram.shadowMatrix, 1, GL_FALSE, Ptr(shadow->worldToShadow));
            glUniform4f(aProgram.shadowParams, shadow->depthBias, shadow->normalOffset, shadow->filterRadius,
                        shadow->strength);
            glUniform2f(aProgram.shadowTexel, shadowTexel.x, shadowTexel.y);
        }
    }

    // The material's properties into the program's "_..." uniforms; aMainTex (when set) stands
    // in for the material's _MainTex (the source of a pass).
    void BindMaterial(const GlProgram& aProgram, const Material& aMaterial, const Texture* aMainTex)
    {
        using Kind = GlProgram::PropertyKind;
        const Shader& shader = *aMaterial.GetShader();
        for (const GlProgram::Property& p : aProgram.properties)
            switch (p.kind)
            {
            case Kind::Float:
                glUniform1f(p.location, aMaterial.GetFloat(p.name));
                break;
            case Kind::Int:
                // Integer properties are read as floats and cut towards zero, so 2.9 arrives as 2.
                glUniform1i(p.location, static_cast<GLint>(aMaterial.GetFloat(p.name)));
                break;
            case Kind::Vec2:
            case Kind::Vec3:
            case Kind::Vec4:
            {
                Vector4 v(0.f);
                Color c;
                // A colour of this name wins, and a vector is looked up only when there is none.
                // Vec2 and Vec3 uniforms take the leading components.
                if (aMaterial.ReadColor(p.name, c))
                    v = {c.r, c.g, c.b, c.a};
                else
                    (void)aMaterial.ReadVector(p.name, v);
                if (p.kind == Kind::Vec2)
                    glUniform2f(p.location, v.x, v.y);
                else if (p.kind == Kind::Vec3)
                    glUniform3f(p.location, v.x, v.y, v.z);
                else
                    glUniform4f(p.location, v.x, v.y, v.z, v.w);
                break;
            }
            case Kind::TextureST:
            {
                const Vector4 st = aMaterial.GetTextureST(p.name);
                glUniform4f(p.location, st.x, st.y, st.z, st.w);
                break;
            }
            case Kind::TexelSize:
            {
                const Texture* t =
                    aMainTex && p.name == "_MainTex" ? aMainTex : aMaterial.GetTexture(p.name).get();
                // A 256 x 128 texture gives (1/256, 1/128, 256, 128). Without a texture all four
                // are 1, and the lower bound of 1 keeps an empty texture from dividing by zero.
                const float w = t ? float(std::max(t->Width(), 1)) : 1.f;
                const float h = t ? float(std::max(t->Height(), 1)) : 1.f;
                glUniform4f(p.location, 1.f / w, 1.f / h, w, h);
                break;
            }
            case Kind::Sampler:
            {
                const Texture* t =
                    aMainTex && p.name == "_MainTex" ? aMainTex : aMaterial.GetTexture(p.name).get();
                // The shader declares what an unset texture reads as: black, a flat normal, or
                // white for everything else.
                const TextureDefault d = shader.DefaultTexture(p.name);
                const GLuint fallback = d == TextureDefault::Black  ? resources.black
                                        : d == TextureDefault::Bump ? resources.flatNormal
                                                                    : resources.white;
                const GLuint id = resources.TextureOf(t, fallback);
                resources.BindTexture(p.unit, id);
                break;
            }
            }
    }

    // Bit i set where texture keyword i's texture is set on aMaterial, bit 8 + i where it
    // enables toggle keyword i.
    static std::uint32_t KeywordMask(const Material& aMaterial)
    {
        // With the second texture set and the first toggle enabled, the mask is 2 | 1 <<
        // ToggleBit. A shader can have at most ToggleBit texture keywords, or their bits would run
        // into the toggles.
        std::uint32_t mask = 0;
        const Shader& shader = *aMaterial.GetShader();
        const auto& textures = shader.TextureKeywords();
        for (std::size_t i = 0; i < textures.size(); ++i)
            if (aMaterial.GetTexture(textures[i].first)) mask |= 1u << i;
        const auto& toggles = shader.ToggleKeywords();
        for (std::size_t i = 0; i < toggles.size(); ++i)
            if (aMaterial.IsKeywordEnabled(toggles[i])) mask |= 1u << (GlPrograms::ToggleBit + i);
        return mask;
    }

    void BindFramebuffer(GLuint aFramebuffer)
    {
        // GL_FRAMEBUFFER sets the read and the draw binding together. Recording it lets ReadPixels
        // put its binding back without asking GL.
        glBindFramebuffer(GL_FRAMEBUFFER, aFramebuffer);
        resources.SetBoundFramebuffer(aFramebuffer);
    }
};

GlBackend::GlBackend() = default;

// Defaulted here, where State is complete, because the unique_ptr that owns it cannot delete an
// incomplete type.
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
    GLint maxSamples = 1, screenSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // GL_SAMPLES describes the bound framebuffer, so the screen's is bound before asking. It
    // reports 0 without multisampling, which is stored as 1 below.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &screenSamples);
    std::unique_ptr<GlBackend> backend(new GlBackend());
    backend->_state = std::make_unique<State>(std::max<int>(maxSamples, 1));
    State& s = *backend->_state;
    s.maxSamples = std::max<int>(maxSamples, 1);
    s.screenSamples = std::max<int>(screenSamples, 1);
    // An error raised while State was built shows up here too, since GL keeps it until asked.
    // Returning then destroys the half-made backend, and the caller gets null.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR)
        return fail("GL error " + std::to_string(e) + " while setting up");
    return backend;
}

int GlBackend::ScreenSamples() const
{
    return _state->screenSamples;
}

int GlBackend::MaxSamples() const
{
    return _state->maxSamples;
}

std::size_t GlBackend::CachedMeshes() const
{
    return _state->resources.MeshCount();
}

std::size_t GlBackend::CachedTextures() const
{
    return _state->resources.TextureCount();
}

std::size_t GlBackend::CompiledPrograms() const
{
    return _state->programs.Count();
}

void GlBackend::OnBeginFrame()
{
    State& s = *_state;
    s.ResetCache();
    s.resources.SetBoundFramebuffer(0);
    // Time and frame number are read once, so all views of a frame agree on them.
    s.time = ShaderTime();
    s.frame = Stats().frames;
}

void GlBackend::OnRenderView(const CameraData& aCamera, const Lighting& aLighting,
                             std::span<const DrawItem* const> aItems)
{
    State& s = *_state;
    s.ResetCache();
    s.BindFramebuffer(s.resources.DrawFramebufferOf(aCamera.target));
    const RectInt vp = ViewportPixels(aCamera);
    // An empty viewport is neither cleared nor drawn, and its size would divide by zero in
    // screenParams.
    if (vp.width <= 0 || vp.height <= 0) return;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // glClear ignores the viewport but obeys the scissor, so this keeps one camera from clearing
    // the rest of a shared target.
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (aCamera.clearFlags == ClearFlags::SolidColor)
    {
        glClearColor(aCamera.clearColor.r, aCamera.clearColor.g, aCamera.clearColor.b, aCamera.clearColor.a);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    else if (aCamera.clearFlags == ClearFlags::DepthOnly)
        glClear(GL_DEPTH_BUFFER_BIT);

    // Raised before the first UseProgram, so each program takes up the values set below once for
    // this view.
    ++s.viewSerial;
    s.viewProjection = aCamera.projection * aCamera.view;
    s.cameraPosition = aCamera.position;
    s.screenParams = {float(vp.width), float(vp.height), 1.f / float(vp.width), 1.f / float(vp.height)};
    s.ambient = {aLighting.ambient.r, aLighting.ambient.g, aLighting.ambient.b};
    s.lightCount = std::min<int>(static_cast<int>(aLighting.lights.size()), Lighting::MaxLights);
    for (int i = 0; i < s.lightCount; ++i)
    {
        const auto& l = aLighting.lights[static_cast<std::size_t>(i)];
        // Shaders receive the direction towards the light: (0, -2, 0) becomes (0, 1, 0). A zero
        // direction cannot be normalised and counts as light from straight above.
        const Vector3 towards =
            glm::length(l.direction) > Math::Epsilon ? -glm::normalize(l.direction) : Vector3(0, 1, 0);
        for (int k = 0; k < 3; ++k)
            s.lightDirections[static_cast<std::size_t>(i * 3 + k)] = towards[k];
        s.lightColors[static_cast<std::size_t>(i * 3 + 0)] = l.color.r * l.intensity;
        s.lightColors[static_cast<std::size_t>(i * 3 + 1)] = l.color.g * l.intensity;
        s.lightColors[static_cast<std::size_t>(i * 3 + 2)] = l.color.b * l.intensity;
    }
    // The shadow map is sampled only by views that do not draw into it.
    const RenderTexture* shadowMap = aCamera.depthOnly ? nullptr : aLighting.shadow.map;
    s.shadow = shadowMap ? &aLighting.shadow : nullptr;
    // A depth-only view unbinds the map, because sampling a texture while drawing into it is
    // undefined in GL.
    s.resources.BindTexture(GlPrograms::ShadowUnit, shadowMap ? s.resources.TextureOf(shadowMap, 0) : 0);
    if (shadowMap) s.shadowTexel = {1.f / float(shadowMap->Width()), 1.f / float(shadowMap->Height())};

    // The view mirrors Z (see CameraMath), so front faces arrive clockwise.
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    const Shader* caster = aCamera.depthOnly ? Shader::TryFind("Hidden/ShadowCaster") : nullptr;
    if (aCamera.depthOnly)
    {
        // Slope-scaled offset keeps lit faces from shadowing themselves.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.f);
    }
    for (const DrawItem* item : aItems)
    {
        const Material& material = *item->material;
        // Depth-only views draw every item with the one caster shader, without keywords or
        // material properties, so blend, depth and culling come from the caster as well.
        const Shader& shader = aCamera.depthOnly ? *caster : *material.GetShader();
        GlMesh* mesh = s.resources.MeshOf(*item->mesh);
        if (!mesh || mesh->indexCount == 0) continue;
        std::uint32_t mask = aCamera.depthOnly ? 0 : State::KeywordMask(material);
        // The shadowed variant is chosen only when there is a map, the item receives shadows and
        // the shader is lit; other draws keep the cheaper program.
        if (s.shadow && item->receiveShadows && shader.ReceivesLighting()) mask |= GlPrograms::ShadowsBit;
        GlProgram* program = s.programs.Get(shader, mask);
        if (!program) continue;
        s.UseProgram(*program);
        s.SetBlend(shader.Blend());
        s.SetDepth(shader.DepthTest(), shader.DepthWrite());
        State::Toggle(GL_CULL_FACE, shader.CullBackFaces(), s.cull);

        if (program->model >= 0) glUniformMatrix4fv(program->model, 1, GL_FALSE, Ptr(item->model));
        if (program->normalMatrix >= 0)
        {
            // The inverse transpose keeps normals perpendicular under uneven scale: for a scale of
            // (2, 1, 1) it scales normals by (0.5, 1, 1), where the model matrix would tilt them
            // the wrong way.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item->model)));
            glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        }
        if (!aCamera.depthOnly) s.BindMaterial(*program, material, nullptr);
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    // Polygon offset is not part of the cached state, so it must be undone here or it would shift
    // the depth of every later draw.
    if (aCamera.depthOnly) glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    s.shadow = nullptr;
}

void GlBackend::OnBlit(const Texture* aSource, RenderTexture* aTarget, const Material* aMaterial,
                       const RectInt& aPixels)
{
    State& s = *_state;
    // Reading a texture while drawing into it is undefined in GL, so the pass is dropped; the
    // warning is logged only the first time.
    if (aSource && aSource == aTarget)
    {
        if (!s.feedbackWarned)
            Log::Warning("Render ► a pass cannot read the texture it draws into ('" + aTarget->GetName() +
                         "'); use a second target");
        s.feedbackWarned = true;
        return;
    }
    static_assert(sizeof(GLuint) == sizeof(unsigned));
    // A plain copy of a whole target of the same size needs no draw: the framebuffers are blitted
    // (resolving a multisampled source on the way, with no separate resolve).
    if (!aMaterial && aSource && aSource->IsRenderTexture() &&
        CopyWholeTarget(static_cast<const RenderTexture&>(*aSource), aTarget, aPixels))
        return;
    const Material* material = aMaterial;
    Material copy(Shader::TryFind("Hidden/Blit"));
    if (!material) material = &copy;
    const Shader& shader = *material->GetShader();
    GlProgram* program = s.programs.Get(shader, State::KeywordMask(*material));
    if (!program) return;
    s.ResetCache();
    // Resolve and upload the source before the target is bound.
    const Texture* source = aSource ? aSource : material->GetMainTexture().get();
    if (source) (void)s.resources.TextureOf(source, s.resources.white);
    s.BindFramebuffer(s.resources.DrawFramebufferOf(aTarget));
    glViewport(aPixels.x, aPixels.y, aPixels.width, aPixels.height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A pass counts as a view of its own, so a program last used by a camera receives the identity
    // matrix and this pass's size.
    ++s.viewSerial;
    s.viewProjection = Matrix4(1.f);
    s.screenParams = {float(aPixels.width), float(aPixels.height), 1.f / float(aPixels.width),
                      1.f / float(aPixels.height)};
    s.lightCount = 0;
    s.UseProgram(*program);
    s.SetBlend(shader.Blend());
    s.SetDepth(false, false);
    State::Toggle(GL_CULL_FACE, false, s.cull);
    s.BindMaterial(*program, *material, source);
    // A core profile refuses to draw without a vertex array bound, even one that supplies no data.
    glBindVertexArray(s.resources.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // Matches the direct glDepthMask call above. Left at 0, the next SetDepth without depth writes
    // would be skipped as unchanged and the draw would write depth.
    s.depthWrite = 1;
}

bool GlBackend::CopyWholeTarget(const RenderTexture& aSource, RenderTexture* aTarget, const RectInt& aPixels)
{
    State& s = *_state;
    // Every refusal comes before the first GL call, so OnBlit can carry on with a drawn pass as if
    // nothing had been tried.
    if (aSource.Format() == RenderTextureFormat::Depth ||
        (aTarget && aTarget->Format() == RenderTextureFormat::Depth))
        return false;
    if (aSource.Width() != aPixels.width || aSource.Height() != aPixels.height) return false;
    // A multisampled target can only be blitted into from a source of its own sample count.
    if (aTarget && aTarget->AntiAliasing() > 1) return false;
    if (!aTarget && ScreenSamples() > 1) return false;
    GlTexture& source = s.resources.TargetOf(aSource);
    // While the source is unresolved its newest pixels are in the multisampled framebuffer;
    // otherwise the plain one is up to date.
    const GLuint read = source.msFramebuffer && source.unresolved ? source.msFramebuffer : source.framebuffer;
    const GLuint draw = s.resources.DrawFramebufferOf(aTarget);
    s.ResetCache();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    // Blits obey the scissor, so one left on would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, aPixels.width, aPixels.height, aPixels.x, aPixels.y, aPixels.x + aPixels.width,
                      aPixels.y + aPixels.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Joins the read and draw bindings again after the split above, and records the result.
    s.BindFramebuffer(draw);
    return true;
}

void GlBackend::OnEndFrame()
{
    State& s = *_state;
    s.resources.FreeDead();
    s.BindFramebuffer(0);
}

bool GlBackend::ReadPixels(const RenderTexture* aSource, const RectInt& aRect,
                           std::vector<std::uint8_t>& aRGBA)
{
    if (aRect.width <= 0 || aRect.height <= 0) return false;
    if (aSource && aSource->Format() == RenderTextureFormat::Depth) return false;
    State& s = *_state;
    aRGBA.assign(static_cast<std::size_t>(aRect.width) * static_cast<std::size_t>(aRect.height) * 4, 0);
    const int w = TargetWidth(aSource), h = TargetHeight(aSource);
    // Only the part inside the target is read; the rest stays transparent black.
    const int x0 = std::max(aRect.x, 0), y0 = std::max(aRect.y, 0);
    const int x1 = std::min(aRect.x + aRect.width, w), y1 = std::min(aRect.y + aRect.height, h);
    // A rectangle wholly outside the target is no failure: the caller gets a full-size buffer of
    // zeros.
    if (x1 <= x0 || y1 <= y0) return true;
    const GLuint framebuffer = s.resources.ReadFramebufferOf(aSource);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, aRect.width);
    // Rows are aRect.width pixels apart in the buffer, even when fewer are read. For a rectangle
    // at x = -2, y = 0 and 4 wide, reading starts at x0 = 0 and is written from byte (0 * 4 + 2) *
    // 4 = 8, leaving two empty pixels at the start of each row.
    std::uint8_t* first = &aRGBA[(static_cast<std::size_t>(y0 - aRect.y) * aRect.width + (x0 - aRect.x)) * 4];
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, first);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resources.BoundFramebuffer());
    return glGetError() == GL_NO_ERROR;
}
} // namespace Anvil
