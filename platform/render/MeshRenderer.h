#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same object.
#include "platform/render/Renderer.h"

namespace Anvil
{
class MeshFilter;

class MeshRenderer : public Renderer
{
  public:
    [[nodiscard]] const Mesh* GetRenderMesh() const override;
    static void Reflect(TypeBuilder<MeshRenderer>& aType) { aType.Base<Renderer>(); }

  private:
    mutable MeshFilter* _filter = nullptr;
    mutable LifeWatch _filterWatch;
};
} // namespace Anvil
