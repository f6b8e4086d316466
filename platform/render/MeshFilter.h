#pragma once
// MeshFilter: which mesh the MeshRenderer on the same object draws.
// Data names a primitive ({"primitive": "box", "size": [1, 2, 3]}); code may
// set any mesh. Equal primitive descriptions share one mesh.
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Component.h"

#include <memory>

namespace Anvil
{
class MeshFilter : public Component
{
  public:
    // Builds the mesh from the primitive description on first use.
    [[nodiscard]] const std::shared_ptr<Mesh>& GetSharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> aMesh);
    // A mesh of this filter's own (copied from the shared one on first call), safe to edit.
    Mesh* GetMesh();
    [[nodiscard]] const PrimitiveDesc& GetPrimitive() const { return _primitive; }
    // Replaces the mesh with the primitive aDesc describes.
    void SetPrimitive(const PrimitiveDesc& aDesc);

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<MeshFilter>& aType);

  private:
    PrimitiveDesc _primitive;
    bool _hasPrimitive = true; // cleared when code sets a mesh of its own
    mutable std::shared_ptr<Mesh> _mesh;
    bool _ownsMesh = false;
};
} // namespace Anvil
