/*
 * Ties a generated mesh to a path's update notice. Enabling subscribes and builds, a notice builds
 * again, and disabling drops the subscription but keeps the mesh. A path or settings set while
 * inactive are only stored, and OnEnable applies them.
 */
#include "platform/path/PathMeshCreator.h"

#include "platform/path/PathCreator.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"

namespace Anvil
{
PathCreator* PathMeshCreator::GetPath() const
{
    return _path ? _path.Get() : GetGameObject().GetComponent<PathCreator>();
}

void PathMeshCreator::SetPath(PathCreator* aPath)
{
    _path = aPath;
    if (IsActiveAndEnabled())
    {
        Subscribe();
        Rebuild();
    }
}

void PathMeshCreator::SetSettings(const PathMeshSettings& aSettings)
{
    _settings = aSettings;
    if (IsActiveAndEnabled()) Rebuild();
}

void PathMeshCreator::OnEnable()
{
    Subscribe();
    Rebuild();
}

void PathMeshCreator::OnDisable()
{
    Unsubscribe();
}

void PathMeshCreator::Subscribe()
{
    PathCreator* path = GetPath();
    // A live subscription to the same path is kept rather than renewed; a token of 0 means none is
    // held.
    if (_subscribed.Get() == path && _token) return;
    Unsubscribe();
    if (!path) return;
    _subscribed = path;
    _token = path->EventPathUpdated.Subscribe(Watch(), [this] { Rebuild(); });
}

void PathMeshCreator::Unsubscribe()
{
    if (PathCreator* old = _subscribed.Get()) old->EventPathUpdated.Unsubscribe(_token);
    _subscribed.Reset();
    _token = 0;
}

void PathMeshCreator::Rebuild()
{
    PathCreator* path = GetPath();
    if (!path) return;
    MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
    if (!filter) filter = &GetGameObject().AddComponent<MeshFilter>();
    if (!_mesh) _mesh = std::make_shared<Mesh>(GetGameObject().GetName() + " path mesh");
    // The path is in world space, so it is taken into this object's space; drawing with the
    // object's transform then puts it back on the path.
    PathMesh::Build(path->Path(), _settings, GetTransform().GetWorldToLocalMatrix(), *_mesh);
    filter->SetSharedMesh(_mesh);
}

void PathMeshCreator::Reflect(TypeBuilder<PathMeshCreator>& aType)
{
    aType.Base<Component>()
        .Field("path", &PathMeshCreator::_path)
        .Field("settings", &PathMeshCreator::_settings);
}
} // namespace Anvil
