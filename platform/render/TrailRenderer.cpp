/*
 * Keeps a list of timed points behind a moving object and turns it into a strip of triangles
 * turned towards the viewer. Each frame AdvanceAll moves the clocks of the active trails on, which
 * lays new points and drops expired ones. CollectDrawItems then rebuilds the trail's mesh from
 * those points for one camera and queues it, while Bake runs the same ribbon code into a mesh of
 * its own. BuildRibbon takes its vertices through PositionCount and GetPosition, which add the
 * object's live position at the end while the trail is emitting.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
// A unit vector across aDirection as seen along aToViewer, or aFallback when they line up.
Vector3 TrailSide(const Vector3& aDirection, const Vector3& aToViewer, const Vector3& aFallback)
{
    const Vector3 side = glm::cross(aDirection, aToViewer);
    // The cross product is zero when the line points straight at the viewer or the direction
    // itself is zero, and dividing by that length would put NaN into the vertices.
    const float len = glm::length(side);
    return len > 1e-6f ? side / len : aFallback;
}
} // namespace

MaterialDesc TrailRenderer::DefaultMaterial()
{
    MaterialDesc d;
    d.shader = "UnlitTransparent";
    return d;
}

TrailRenderer::~TrailRenderer()
{
    // A trail can die while still registered; left in the list, AdvanceAll would reach it through
    // a dangling pointer.
    if (_registered) RenderSystem::UnregisterTrail(this);
}

void TrailRenderer::OnEnable()
{
    if (!_registered) RenderSystem::RegisterTrail(this);
    _registered = true;
}

void TrailRenderer::OnDisable()
{
    if (_registered) RenderSystem::UnregisterTrail(this);
    _registered = false;
}

const std::shared_ptr<Material>& TrailRenderer::GetSharedMaterial() const
{
    // Built on first use and kept, so the trail and its baked lines share one material. After
    // SetSharedMaterial(nullptr) the next call builds it again from _materialData.
    if (!_material) _material = _materialData.Build();
    return _material;
}

void TrailRenderer::SetEmitting(bool aEmitting)
{
    // The object's last position ends the line, so a stopped trail reaches where the object stood.
    if (_emitting && !aEmitting && !_points.empty())
    {
        const Vector3 at = GetTransform().GetPosition();
        if (glm::length(at - _points.back().position) > 0.f) LayPoint(at);
    }
    _emitting = aEmitting;
}

void TrailRenderer::Clear()
{
    _points.clear();
}

int TrailRenderer::PositionCount() const
{
    const int laid = static_cast<int>(_points.size());
    // A trail without points has no live vertex either: the object counts only once a first point
    // is laid. With 3 points laid and the object moved on, the count is 4; while it stands on the
    // last point, 3.
    if (!_emitting || _points.empty()) return laid;
    return GetTransform().GetPosition() != _points.back().position ? laid + 1 : laid;
}

Vector3 TrailRenderer::GetPosition(int aIndex) const
{
    const int laid = static_cast<int>(_points.size());
    // Index PositionCount() - 1 is the live vertex when there is one; an index outside the laid
    // points, even a negative one, gives the object's position.
    if (aIndex >= 0 && aIndex < laid) return _points[static_cast<std::size_t>(aIndex)].position;
    return GetTransform().GetPosition();
}

void TrailRenderer::LayPoint(const Vector3& aPosition)
{
    _points.push_back({aPosition, _clock});
    // At least 2 points are kept, the fewest that make a ribbon. With _maxPoints at 3, laying a
    // fourth point erases the oldest.
    const auto cap = static_cast<std::size_t>(std::max(_maxPoints, 2));
    if (_points.size() > cap)
        _points.erase(_points.begin(), _points.end() - static_cast<std::ptrdiff_t>(cap));
}

void TrailRenderer::Expire()
{
    // Written as a negation so that a NaN lifetime clears the trail just as zero or a negative one
    // does.
    if (!(_time > 0.f))
    {
        _points.clear();
        return;
    }
    // Births only grow, so the expired points are a prefix.
    const auto alive = std::find_if(_points.begin(), _points.end(),
                                    [this](const Point& aPoint) { return _clock - aPoint.birth <= _time; });
    _points.erase(_points.begin(), alive);
}

void TrailRenderer::Advance(float aDelta)
{
    // Zero, negative, NaN and infinite steps leave the clock alone, which keeps births in
    // ascending order as Expire needs.
    if (aDelta > 0.f && std::isfinite(aDelta)) _clock += aDelta;
    // Only ages matter: keep the clock small so a trail alive for hours keeps its resolution.
    if (_clock > 4096.f)
    {
        // Shifting births and clock by the same amount keeps the ages: clock 4097 and birth 4095
        // become 0 and -2, still 2 seconds apart.
        for (Point& p : _points)
            p.birth -= _clock;
        _clock = 0.f;
    }
    if (_emitting)
    {
        const Vector3 at = GetTransform().GetPosition();
        // The first point is laid at once. Later, moved > 0 stops a resting object from piling up
        // points when _minVertexDistance is zero.
        if (_points.empty())
            LayPoint(at);
        else if (const float moved = glm::length(at - _points.back().position);
                 moved > 0.f && moved >= _minVertexDistance)
            LayPoint(at);
    }
    Expire();
}

void TrailRenderer::AdvanceAll()
{
    const float dt = Time::DeltaTime();
    for (TrailRenderer* t : RenderSystem::Trails())
        if (t->IsAlive() && t->IsActiveAndEnabled()) t->Advance(dt);
}

void TrailRenderer::BuildRibbon(Mesh& aOut, const Vector3& aEye, const Vector3& aFacing, bool aPerspective,
                                const Matrix4& aPlacement) const
{
    const int count = PositionCount();
    if (count < 2)
    {
        aOut.Clear();
        return;
    }
    _scratchPositions.resize(static_cast<std::size_t>(count));
    _scratchAlong.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        _scratchPositions[static_cast<std::size_t>(i)] = GetPosition(i);
    // Distance from the newest end, so 0 is at the object and 1 at the oldest point.
    float total = 0.f;
    // The loop walks from newest to oldest and sums segment lengths. Points at x = 0, 1 and 4 give
    // 4, 3 and 0, which become u = 1, 0.75 and 0 below.
    _scratchAlong[static_cast<std::size_t>(count) - 1] = 0.f;
    for (int i = count - 2; i >= 0; --i)
    {
        const auto s = static_cast<std::size_t>(i);
        total += glm::length(_scratchPositions[s + 1] - _scratchPositions[s]);
        _scratchAlong[s] = total;
    }

    const auto n = static_cast<std::size_t>(count);
    std::vector<Vector3> positions(n * 2), normals(n * 2);
    std::vector<Vector2> uvs(n * 2);
    std::vector<Color> colors(n * 2);
    std::vector<std::uint32_t> triangles;
    triangles.reserve((n - 1) * 6);
    Vector3 side(1, 0, 0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vector3 p = _scratchPositions[i];
        // Taken across both neighbours, so the strip turns evenly through a corner; the two end
        // vertices use their single segment.
        const Vector3 direction =
            _scratchPositions[std::min(i + 1, n - 1)] - _scratchPositions[i > 0 ? i - 1 : 0];
        Vector3 toViewer = aFacing;
        if (aPerspective)
        {
            // In perspective each vertex faces the eye along its own line of sight; one lying on
            // the eye has none and takes aFacing.
            const Vector3 v = aEye - p;
            toViewer = glm::length(v) > Math::Epsilon ? glm::normalize(v) : aFacing;
        }
        // The previous vertex's side is the fallback, so a stretch seen end-on keeps its
        // orientation instead of twisting.
        side = TrailSide(direction, toViewer, side);
        const float u = total > 0.f ? _scratchAlong[i] / total : 0.f;
        // Negative widths are held at zero, since a negative half would swap the edges and flip
        // the triangles.
        const float half = 0.5f * std::max(_widthMultiplier * _widthCurve.Evaluate(u), 0.f);
        const Color c = _colorGradient.Evaluate(u);
        positions[i * 2] = p - side * half;
        positions[i * 2 + 1] = p + side * half;
        normals[i * 2] = normals[i * 2 + 1] = toViewer;
        uvs[i * 2] = {u, 0.f};
        uvs[i * 2 + 1] = {u, 1.f};
        colors[i * 2] = colors[i * 2 + 1] = c;
        if (i + 1 < n)
        {
            // Counter-clockwise as the viewer sees it, the direction running from old to new.
            const auto a = static_cast<std::uint32_t>(i * 2);
            triangles.insert(triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    if (aPlacement != Matrix4(1.f))
    {
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(aPlacement)));
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            positions[i] = Vector3(aPlacement * Vector4(positions[i], 1.f));
            const Vector3 nm = normalMatrix * normals[i];
            normals[i] = glm::length(nm) > Math::Epsilon ? glm::normalize(nm) : normals[i];
        }
    }
    aOut.SetVertices(std::move(positions));
    aOut.SetNormals(std::move(normals));
    aOut.SetUVs(std::move(uvs));
    aOut.SetColors(std::move(colors));
    aOut.SetTriangles(std::move(triangles));
}

void TrailRenderer::BakeMesh(Mesh& aOut, const Camera* aCamera) const
{
    BakeMeshPlaced(aOut, aCamera, Matrix4(1.f));
}

void TrailRenderer::BakeMeshPlaced(Mesh& aOut, const Camera* aCamera, const Matrix4& aPlacement) const
{
    if (_alignment == TrailAlignment::TransformZ)
        BuildRibbon(aOut, Vector3(0.f), GetTransform().Forward(), false, aPlacement);
    else if (!aCamera)
        BuildRibbon(aOut, Vector3(0.f), Vector3(0, 1, 0), false, aPlacement);
    else
    {
        const Transform& eye = aCamera->GetTransform();
        // Orthographic rays are parallel, so there every vertex faces straight back along the view
        // rather than towards the eye.
        BuildRibbon(aOut, eye.GetPosition(), -eye.Forward(), !aCamera->IsOrthographic(), aPlacement);
    }
}

GameObject& TrailRenderer::Bake(Transform* aParent, const Camera* aCamera)
{
    GameObject& go = aParent ? GameObject::Create("Trail", *aParent)
                             : GameObject::Create("Trail", GetGameObject().GetScene());
    // Local identity under the parent, the mesh in the parent's space: the line stays exactly
    // where it was drawn and moves with the parent from now on, whatever the parent's scale.
    auto mesh = std::make_shared<Mesh>(GetGameObject().GetName() + " trail");
    BakeMeshPlaced(*mesh, aCamera, aParent ? aParent->GetWorldToLocalMatrix() : Matrix4(1.f));
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(GetSharedMaterial());
    return go;
}

void TrailRenderer::CollectDrawItems(DrawList& aList, const Camera& aCamera)
{
    if (!_mesh.IsDynamic()) _mesh.MarkDynamic();
    BakeMesh(_mesh, &aCamera);
    if (_mesh.TriangleCount() == 0) return;
    // The vertices are already in world space, hence the identity model matrix. The list gets the
    // address of _mesh, so the item shows this camera's ribbon only until the next call rebuilds
    // it.
    aList.Add({&_mesh, GetSharedMaterial().get(), Matrix4(1.f), GetGameObject().GetLayer()});
}

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& aType)
{
    aType.Base<Component>()
        .Field("time", &TrailRenderer::_time)
        .Field("minVertexDistance", &TrailRenderer::_minVertexDistance)
        .Field("widthMultiplier", &TrailRenderer::_widthMultiplier)
        .Field("widthCurve", &TrailRenderer::_widthCurve)
        .Field("colorGradient", &TrailRenderer::_colorGradient)
        .Field("emitting", &TrailRenderer::_emitting)
        .Field("alignment", &TrailRenderer::_alignment)
        .Field("maxPoints", &TrailRenderer::_maxPoints)
        .Field("material", &TrailRenderer::_materialData);
}
} // namespace Anvil
