#pragma once
// PathMeshCreator: keeps the MeshFilter on its object filled with a mesh
// generated along a path (a road strip or a tube, PathMesh).
//
// The path is `path`, or the PathCreator on the same object when that is
// empty. The mesh is built when the component is enabled, again on every
// update notice of the path, and whenever Rebuild() is called (a step asks
// its mesh to rebuild when it becomes current). A MeshFilter is added when
// the object has none; the mesh is this component's own and keeps its
// identity across rebuilds. Main thread only.
#include "platform/path/PathMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace Anvil
{
class Mesh;
class PathCreator;

class PathMeshCreator : public Component
{
  public:
    void Rebuild();
    [[nodiscard]] const PathMeshSettings& GetSettings() const { return _settings; }
    void SetSettings(const PathMeshSettings& aSettings);
    [[nodiscard]] PathCreator* GetPath() const;
    void SetPath(PathCreator* aPath);
    // The generated mesh (null before the first build).
    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }

    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<PathMeshCreator>& aType);

  private:
    void Subscribe();
    void Unsubscribe();

    Ref<PathCreator> _path;
    PathMeshSettings _settings;

    std::shared_ptr<Mesh> _mesh;
    Ref<PathCreator> _subscribed;
    EventToken _token = 0;
};
} // namespace Anvil
