#pragma once
// SkinnedMeshRenderer: a character part. Our figures are rigid part
// hierarchies (each part a child object moved by the Animator), so this draws
// its own mesh rigidly at its transform; what makes it a separate type is that
// the game finds a figure's materials through it (fades, colours).
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

namespace Anvil
{
class SkinnedMeshRenderer : public Renderer
{
  public:
    [[nodiscard]] const Mesh* GetRenderMesh() const override;
    [[nodiscard]] const std::shared_ptr<Mesh>& GetSharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> aMesh);

    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& aType);

  private:
    PrimitiveDesc _primitive;
    bool _hasPrimitive = true;
    mutable std::shared_ptr<Mesh> _mesh;
};
} // namespace Anvil
