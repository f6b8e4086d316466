#pragma once
#include "platform/physics/Collider.h"

#include <functional>
#include <memory>

namespace Anvil
{
// Triangles of a mesh (front faces only for rays), or their convex hull when
// Convex. Only a convex mesh collider can move as a dynamic body; a
// non-convex one on a dynamic rigid body moves as kinematic.
// Without a mesh of its own it asks the mesh provider (the render module
// answers with the object's render mesh), and collides with nothing when
// there is none.
class MeshCollider final : public Collider
{
  public:
    using MeshProvider = std::function<std::shared_ptr<const CollisionMesh>(MeshCollider&)>;

    [[nodiscard]] const std::shared_ptr<const CollisionMesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const CollisionMesh> aMesh);
    [[nodiscard]] bool IsConvex() const { return _convex; }
    void SetConvex(bool aConvex);

    static void SetMeshProvider(MeshProvider aProvider);

    void OnEnable() override;

    static void Reflect(TypeBuilder<MeshCollider>& aType);

  protected:
    [[nodiscard]] ShapeDesc LocalShape() const override
    {
        if (_mesh) return ShapeDesc::Mesh(_mesh, _convex);
        ShapeDesc none;
        none.type = ShapeType::None;
        return none;
    }

  private:
    std::shared_ptr<const CollisionMesh> _mesh;
    bool _convex = false;
};
} // namespace Anvil
