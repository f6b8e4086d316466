/*
 * Keeps GL copies of meshes, textures and render targets, keyed by resource id and refreshed when
 * the resource's version differs from the stored one. Each entry also holds a watch on its
 * resource, through which FreeDead finds the copies to delete. Texture bindings go through a
 * record of what each unit holds, so a deleted texture has to be struck from that record: GL may
 * hand out its name again. Multisampled targets are drawn into renderbuffers and copied to their
 * texture only when someone reads them. Work on framebuffers ends by binding _boundFramebuffer
 * again, so the caller's target survives an upload in the middle of drawing.
 */
#include "platform/render/gl/GlResources.h"

#include "platform/base/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace Anvil
{
namespace
{
// Leaves the new texture bound on the active unit without telling the binding record. The filters
// are set because GL's default minification filter expects mipmaps, and a larger texture with only
// level 0 would be incomplete.
GLuint MakeGlTexture(int aWidth, int aHeight, const void* aPixels)
{
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, aPixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

// Acts on the texture bound to the active unit. Mipmaps matter only for bilinear minification;
// point filtering reads level 0 alone, and magnification never uses mipmaps.
void SetGlSampling(const Texture& aTexture, bool aMipmaps)
{
    const bool linear = aTexture.GetFilterMode() == FilterMode::Bilinear;
    const GLint wrap = aTexture.GetWrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? (aMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
} // namespace

// A sample limit below 1 counts as 1, which means no multisampling.
GlResources::GlResources(int aMaxSamples) : _maxSamples(std::max(aMaxSamples, 1))
{
    const std::uint8_t whitePx[4] = {255, 255, 255, 255};
    const std::uint8_t blackPx[4] = {0, 0, 0, 255};
    // With the usual mapping of 2 * c / 255 - 1, this pixel is about (0.004, 0.004, 1), a normal
    // pointing straight out of the surface.
    const std::uint8_t flatPx[4] = {128, 128, 255, 255};
    glActiveTexture(GL_TEXTURE0 + UploadUnit);
    white = MakeGlTexture(1, 1, whitePx);
    black = MakeGlTexture(1, 1, blackPx);
    flatNormal = MakeGlTexture(1, 1, flatPx);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    // The core profile refuses to draw without a bound vertex array object, even when the vertices
    // come from no buffer.
    glGenVertexArrays(1, &emptyVao);
    glGenFramebuffers(1, &copyFramebuffer);
}

GlResources::~GlResources()
{
    for (auto& [id, m] : _meshes)
        Free(m);
    for (auto& [id, t] : _textures)
        Free(t);
    glDeleteTextures(1, &white);
    glDeleteTextures(1, &black);
    glDeleteTextures(1, &flatNormal);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteFramebuffers(1, &copyFramebuffer);
}

// A mesh that never passed validation has only zero names here, which GL ignores when deleting.
void GlResources::Free(GlMesh& aMesh)
{
    glDeleteVertexArrays(1, &aMesh.vao);
    glDeleteBuffers(1, &aMesh.vbo);
    glDeleteBuffers(1, &aMesh.ibo);
}

// Leaves the binding record alone; TargetOf and FreeDead strike the texture from it before they
// call this.
void GlResources::Free(GlTexture& aTexture)
{
    glDeleteTextures(1, &aTexture.texture);
    if (aTexture.framebuffer) glDeleteFramebuffers(1, &aTexture.framebuffer);
    if (aTexture.depth) glDeleteRenderbuffers(1, &aTexture.depth);
    if (aTexture.msFramebuffer) glDeleteFramebuffers(1, &aTexture.msFramebuffer);
    if (aTexture.msColor) glDeleteRenderbuffers(1, &aTexture.msColor);
    if (aTexture.msDepth) glDeleteRenderbuffers(1, &aTexture.msDepth);
}

// Skips GL calls that the record shows to be redundant. aUnit is used as an index unchecked, so it
// has to lie within _bound.
void GlResources::BindTexture(int aUnit, unsigned aTexture)
{
    if (_bound[std::size_t(aUnit)] == aTexture) return;
    if (_activeUnit != aUnit)
    {
        glActiveTexture(GL_TEXTURE0 + GLenum(aUnit));
        _activeUnit = aUnit;
    }
    glBindTexture(GL_TEXTURE_2D, aTexture);
    _bound[std::size_t(aUnit)] = aTexture;
}

// ~0u stands for "unknown" and equals no texture that gets bound, so the next BindTexture on each
// unit reaches GL. This is needed after code that binds textures without going through
// BindTexture.
void GlResources::ForgetBindings()
{
    _bound.fill(~0u);
    _activeUnit = -1;
}

// Returns the mesh's GL copy, uploading it when missing or outdated, or nullptr when the mesh does
// not validate. An upload leaves the mesh's vertex array bound.
GlMesh* GlResources::MeshOf(const Mesh& aMesh)
{
    GlMesh& g = _meshes[aMesh.Id()];
    if (g.vao && g.version == aMesh.Version()) return &g;
    std::string why;
    if (!aMesh.Validate(&why))
    {
        // Logged once per version; the item is skipped until the mesh is fixed.
        if (g.version != aMesh.Version()) Log::Warning("Render ► not drawing " + why);
        g.version = aMesh.Version();
        // If buffers from an earlier valid version exist, later calls with this same version
        // return the entry early, and the zero count makes it draw nothing.
        g.indexCount = 0;
        // An entry without buffers needs its watch as well, or FreeDead could not tell when its
        // mesh is gone.
        g.watch = aMesh.Watch();
        return nullptr;
    }
    if (!g.vao)
    {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        // The vertex array records the attribute layout, the vertex buffer behind each attribute
        // and the index buffer. This setup therefore runs once per mesh; later uploads refill the
        // same buffers.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        // Locations 0 to 3 are position, normal, uv and colour. GlPrograms assigns no attribute
        // locations, so the shaders have to declare the same ones.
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
    _vertexScratch.resize(pos.size());
    for (std::size_t i = 0; i < pos.size(); ++i)
    {
        Vertex& v = _vertexScratch[i];
        // An empty array means the mesh has no such data, and each vertex gets a default: normal
        // up, uv 0, colour white. A non-empty array is read at every vertex index, so it has to be
        // as long as the positions.
        const Vector3 n = nor.empty() ? Vector3(0, 1, 0) : nor[i];
        const Vector2 t = uv.empty() ? Vector2(0.f) : uv[i];
        const Color c = col.empty() ? Color::White() : col[i];
        v = {{pos[i].x, pos[i].y, pos[i].z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
    }
    const GLenum usage = aMesh.IsDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const std::size_t vbytes = _vertexScratch.size() * sizeof(Vertex);
    const std::size_t ibytes = aMesh.GetTriangles().size() * sizeof(std::uint32_t);
    // The vertex buffer binding is not part of the vertex array and is set again here. The index
    // buffer binding is, so binding the vertex array already restored it.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), _vertexScratch.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), aMesh.GetTriangles().data(),
                 usage);
    // Counts indices, not triangles: two triangles give 6, stored in 24 bytes.
    g.indexCount = static_cast<int>(aMesh.GetTriangles().size());
    g.version = aMesh.Version();
    g.watch = aMesh.Watch();
    return &g;
}

// Expects an empty entry, since it overwrites the GL names without freeing them. TargetOf clears
// the entry first.
void GlResources::MakeTarget(GlTexture& g, const RenderTexture& aTarget)
{
    g.watch = aTarget.Watch();
    g.width = aTarget.Width();
    g.height = aTarget.Height();
    g.format = int(aTarget.Format());
    g.samples = std::min(aTarget.AntiAliasing(), _maxSamples);
    // Empties the record first. GL can reuse the name of a deleted texture, and if the record
    // still held that number, the bind below would be skipped.
    BindTexture(UploadUnit, 0);
    glGenTextures(1, &g.texture);
    BindTexture(UploadUnit, g.texture);
    glGenFramebuffers(1, &g.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    const std::string name = "render texture '" + aTarget.GetName() + "' " + std::to_string(g.width) + "x" +
                             std::to_string(g.height);
    if (aTarget.Format() == RenderTextureFormat::Depth)
    {
        // Sampled with comparison: one bilinear lookup is a 2x2 percentage-closer filter.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, g.width, g.height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // With the comparison set below, a lookup tests a reference depth against the stored one:
        // 0.4 against 0.5 passes, 0.6 against 0.5 does not.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.texture, 0);
        // There is no colour attachment, and in OpenGL 3.3 a framebuffer whose draw or read buffer
        // names a missing attachment is incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    else
    {
        const bool half = aTarget.Format() == RenderTextureFormat::ColorHalf;
        const GLenum internal = half ? GL_RGBA16F : GL_RGBA8;
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), g.width, g.height, 0, GL_RGBA,
                     half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
        SetGlSampling(aTarget, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
        if (g.samples > 1)
        {
            // Drawing goes to multisampled renderbuffers, which shaders cannot sample, and Resolve
            // copies the colour into the texture. Depth is therefore attached only on this side,
            // and the framebuffer of the texture has none.
            glGenFramebuffers(1, &g.msFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, g.msFramebuffer);
            glGenRenderbuffers(1, &g.msColor);
            glBindRenderbuffer(GL_RENDERBUFFER, g.msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, g.samples, internal, g.width, g.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.msColor);
            if (aTarget.DepthBits() > 0)
            {
                glGenRenderbuffers(1, &g.msDepth);
                glBindRenderbuffer(GL_RENDERBUFFER, g.msDepth);
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, g.samples, GL_DEPTH_COMPONENT24, g.width,
                                                 g.height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.msDepth);
            }
        }
        else if (aTarget.DepthBits() > 0)
        {
            glGenRenderbuffers(1, &g.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
        }
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render ► " + name + " is not a complete framebuffer");
    // New targets start cleared, not with whatever the driver left there.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE); // the draw loop sets it again per item
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    for (GLuint fb : {g.framebuffer, g.msFramebuffer})
        if (fb)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, fb);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, _boundFramebuffer);
    g.version = aTarget.Version();
}

// Returns the target's entry, rebuilt when size, format or sample count has changed. A rebuild
// loses the old contents; any other version change only applies the sampling settings again.
GlTexture& GlResources::TargetOf(const RenderTexture& aTarget)
{
    GlTexture& g = _textures[aTarget.Id()];
    // The sample count is compared after limiting it, just as MakeTarget stores it. With a limit
    // of 4, a request for 8 is stored as 4 and compares as 4; comparing the raw 8 would rebuild
    // the target on every call.
    const bool same = g.framebuffer && g.width == aTarget.Width() && g.height == aTarget.Height() &&
                      g.format == int(aTarget.Format()) &&
                      g.samples == std::min(aTarget.AntiAliasing(), _maxSamples);
    if (same)
    {
        if (g.version != aTarget.Version())
        {
            // Depth targets keep the filter and comparison settings from MakeTarget.
            if (aTarget.Format() != RenderTextureFormat::Depth)
            {
                BindTexture(UploadUnit, g.texture);
                SetGlSampling(aTarget, false);
            }
            g.version = aTarget.Version();
        }
        return g;
    }
    if (g.framebuffer)
    {
        for (auto& unit : _bound)
            if (unit == g.texture) unit = ~0u;
        Free(g);
    }
    // Resets every name to 0, so that parts the new target does not create are not taken for
    // existing ones and freed twice.
    g = {};
    MakeTarget(g, aTarget);
    return g;
}

// Copies the multisampled colour into the texture, once after each time the target was handed out
// for drawing. Depth is not copied. Targets without multisampling never have the flag set and
// return at once.
void GlResources::Resolve(GlTexture& aTarget)
{
    if (!aTarget.unresolved) return;
    aTarget.unresolved = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, aTarget.msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, aTarget.framebuffer);
    // A blit is clipped by the scissor rectangle, which would leave the rest of the texture
    // outdated.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, aTarget.width, aTarget.height, 0, 0, aTarget.width, aTarget.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, _boundFramebuffer);
}

// Returns the GL texture to sample for aTexture, uploading or resolving it first if needed. A
// missing texture, or one with a zero side, gives aFallback.
unsigned GlResources::TextureOf(const Texture* aTexture, unsigned aFallback)
{
    if (!aTexture) return aFallback;
    if (aTexture->IsRenderTexture())
    {
        GlTexture& target = TargetOf(static_cast<const RenderTexture&>(*aTexture));
        Resolve(target);
        return target.texture;
    }
    const auto& t2d = static_cast<const Texture2D&>(*aTexture);
    if (t2d.Width() == 0 || t2d.Height() == 0) return aFallback;
    GlTexture& g = _textures[t2d.Id()];
    if (g.texture && g.version == t2d.Version()) return g.texture;
    // With an unchanged size the pixels go into the existing storage and the texture keeps its
    // name; any other size needs a new texture.
    if (g.texture && g.width == t2d.Width() && g.height == t2d.Height())
    {
        BindTexture(UploadUnit, g.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        t2d.Pixels().data());
    }
    else
    {
        if (g.texture)
        {
            // The old name is about to be deleted. A unit still recorded as holding it would make
            // BindTexture skip a new texture that gets the same number.
            for (auto& unit : _bound)
                if (unit == g.texture) unit = ~0u;
            glDeleteTextures(1, &g.texture);
        }
        BindTexture(UploadUnit, 0);
        g.texture = MakeGlTexture(t2d.Width(), t2d.Height(), t2d.Pixels().data());
        _bound[UploadUnit] = g.texture;
        _activeUnit = UploadUnit;
        g.width = t2d.Width();
        g.height = t2d.Height();
    }
    SetGlSampling(t2d, t2d.UsesMipmaps());
    // The smaller levels are derived from level 0, so they have to be rebuilt after every upload.
    if (t2d.UsesMipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    g.version = t2d.Version();
    g.watch = t2d.Watch();
    return g.texture;
}

// Returns the framebuffer to draw into, where null stands for the window's framebuffer 0. Call it
// each time drawing to a target starts: it marks a multisampled target as changed, and without
// that mark Resolve would keep the older picture.
unsigned GlResources::DrawFramebufferOf(RenderTexture* aTarget)
{
    if (!aTarget) return 0;
    GlTexture& g = TargetOf(*aTarget);
    if (!g.msFramebuffer) return g.framebuffer;
    g.unresolved = true;
    return g.msFramebuffer;
}

// The counterpart for reading: it resolves first and returns the single-sampled framebuffer, since
// glReadPixels cannot read a multisampled one.
unsigned GlResources::ReadFramebufferOf(const RenderTexture* aTarget)
{
    if (!aTarget) return 0;
    GlTexture& g = TargetOf(*aTarget);
    Resolve(g);
    return g.framebuffer;
}

// Deletes the copies whose resource has died. Erasing returns the next iterator, so the loops
// advance by hand only when an entry stays.
void GlResources::FreeDead()
{
    for (auto it = _meshes.begin(); it != _meshes.end();)
        if (!it->second.watch.Alive())
        {
            Free(it->second);
            it = _meshes.erase(it);
        }
        else
            ++it;
    for (auto it = _textures.begin(); it != _textures.end();)
        if (!it->second.watch.Alive())
        {
            // The freed name may go to the next texture created, so no unit may stay recorded as
            // holding it.
            for (auto& unit : _bound)
                if (unit == it->second.texture) unit = ~0u;
            Free(it->second);
            it = _textures.erase(it);
        }
        else
            ++it;
}
} // namespace Anvil
