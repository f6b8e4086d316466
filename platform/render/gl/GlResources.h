#pragma once
// GPU copies of meshes, textures and render targets for the GL backend.
//
// Each copy is keyed by its resource's id, refreshed when the resource's
// version changes and freed at FreeDead() once the resource is gone. Render
// targets with anti-aliasing draw into multisampled renderbuffers; the copy
// remembers that it was drawn into and resolves into its texture the first
// time it is sampled or read, keeping whatever framebuffer the caller had
// bound. Texture units are bound through BindTexture() so the backend's
// record of what is bound stays true when an upload happens mid-view.
// No GL header here.
#include "platform/base/Lifetime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Anvil
{
class Mesh;
class RenderTexture;
class Texture;
enum class RenderTextureFormat;

struct GlMesh
{
    LifeWatch watch;
    std::uint32_t version = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
};

struct GlTexture
{
    LifeWatch watch;
    std::uint32_t version = 0;
    unsigned texture = 0;
    int width = 0, height = 0;
    // Render targets only.
    unsigned framebuffer = 0, depth = 0;
    unsigned msFramebuffer = 0, msColor = 0, msDepth = 0;
    int samples = 1;
    int format = 0;
    bool unresolved = false; // drawn into since the last resolve
};

class GlResources
{
  public:
    // Texture unit uploads use, so the units that draws use keep their bindings.
    static constexpr int UploadUnit = 15;

    explicit GlResources(int aMaxSamples);
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // nullptr when the mesh is not valid (logged once per version).
    GlMesh* MeshOf(const Mesh& aMesh);
    // The GL texture to sample for aTexture (resolved first when it is a multisampled target);
    // aFallback for none or an empty image.
    unsigned TextureOf(const Texture* aTexture, unsigned aFallback);
    GlTexture& TargetOf(const RenderTexture& aTarget);
    // The framebuffer to draw into (0: the screen); a multisampled target is marked unresolved.
    unsigned DrawFramebufferOf(RenderTexture* aTarget);
    // The framebuffer to read the colour of aTarget from (resolved first; 0: the screen).
    unsigned ReadFramebufferOf(const RenderTexture* aTarget);

    // Binds aTexture on aUnit unless it is bound there already.
    void BindTexture(int aUnit, unsigned aTexture);
    // Forgets what is bound (after code outside the backend may have changed it).
    void ForgetBindings();
    // Tells the resources which framebuffer the backend has bound, so resolves put it back.
    void SetBoundFramebuffer(unsigned aFramebuffer) { _boundFramebuffer = aFramebuffer; }
    [[nodiscard]] unsigned BoundFramebuffer() const { return _boundFramebuffer; }

    void FreeDead();
    [[nodiscard]] std::size_t MeshCount() const { return _meshes.size(); }
    [[nodiscard]] std::size_t TextureCount() const { return _textures.size(); }

    unsigned white = 0, black = 0, flatNormal = 0;
    unsigned emptyVao = 0; // full-screen passes make their triangle from gl_VertexID
    unsigned copyFramebuffer = 0;

  private:
    void Resolve(GlTexture& aTarget);
    void MakeTarget(GlTexture& aCopy, const RenderTexture& aTarget);
    static void Free(GlMesh& aMesh);
    static void Free(GlTexture& aTexture);

    struct Vertex
    {
        float position[3];
        float normal[3];
        float uv[2];
        float color[4];
    };

    std::unordered_map<std::uint64_t, GlMesh> _meshes;
    std::unordered_map<std::uint64_t, GlTexture> _textures;
    std::vector<Vertex> _vertexScratch;
    std::array<unsigned, 16> _bound{};
    int _activeUnit = -1;
    unsigned _boundFramebuffer = 0;
    int _maxSamples = 1;
};
} // namespace Anvil
