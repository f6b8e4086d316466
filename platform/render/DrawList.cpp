/*
 * Picks the draw items a camera should draw and puts them in drawing order. Collect() filters with
 * the cheap tests first and the frustum test last, then hands the survivors to Sort(). The results
 * point into the list's own storage, so adding to or clearing the list makes them invalid.
 */
#include "platform/render/DrawList.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <algorithm>

namespace Anvil
{
bool InFrustum(const Bounds& aWorldBounds, const Matrix4& aViewProjection)
{
    // Planes from the rows of the clip matrix (Gribb and Hartmann); a box is
    // outside when it lies wholly behind one plane.
    const Matrix4 m = glm::transpose(aViewProjection);
    // Left, right, bottom, top, near, far. The transpose turns glm's columns into rows, so m[3] +
    // m[0] states w + x >= 0.
    const Vector4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    const Vector3 c = aWorldBounds.center, e = aWorldBounds.extents;
    for (const Vector4& p : planes)
    {
        const Vector3 n(p);
        // The box's reach along the normal: extents (1, 1, 1) against (0.6, 0.8, 0) give 1.4.
        // Normals stay unnormalised because only the sign of the sum matters.
        const float r = e.x * std::fabs(n.x) + e.y * std::fabs(n.y) + e.z * std::fabs(n.z);
        if (glm::dot(n, c) + p.w + r < 0.f) return false;
    }
    return true;
}

void DrawList::Collect(const CameraData& aCamera, std::vector<const DrawItem*>& aOut) const
{
    aOut.clear();
    const Matrix4 viewProjection = aCamera.projection * aCamera.view;
    for (const DrawItem& item : _items)
    {
        if (!item.mesh || !item.material || item.mesh->TriangleCount() == 0) continue;
        // The range test must precede the shift, which is undefined for negative counts or 32 and
        // up. Layer 3 tests mask bit 8.
        if (item.layer < 0 || item.layer > 31 || !(aCamera.cullingMask & (1u << item.layer))) continue;
        if (aCamera.depthOnly && (!item.castShadows || !item.material->GetShader()->CastsShadows())) continue;
        if (aCamera.frustumCulling &&
            !InFrustum(item.mesh->GetBounds().Transformed(item.model), viewProjection))
            continue;
        aOut.push_back(&item);
    }
    Sort(aOut, aCamera.position);
}

void DrawList::Sort(std::vector<const DrawItem*>& aItems, const Vector3& aCameraPosition)
{
    struct Key
    {
        const DrawItem* item;
        int queue;
        float distance; // signed so one ascending sort serves both directions
    };
    // Keys are worked out once per item, so comparisons repeat no matrix work. Each item needs a
    // mesh and a material here; Collect() has already dropped those without.
    std::vector<Key> keys;
    keys.reserve(aItems.size());
    for (const DrawItem* item : aItems)
    {
        const int queue = item->material->GetRenderQueue();
        const Vector3 centre(item->model * Vector4(item->mesh->GetBounds().center, 1.f));
        const float d2 = glm::dot(centre - aCameraPosition, centre - aCameraPosition);
        // Squared distances order the same as real ones. Negated, 4 and 9 become -4 and -9, so the
        // farther item comes first.
        keys.push_back({item, queue, queue > RenderQueue::GeometryLast ? -d2 : d2});
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& aA, const Key& aB)
                     {
                         if (aA.queue != aB.queue) return aA.queue < aB.queue;
                         return aA.distance < aB.distance;
                     });
    for (std::size_t i = 0; i < keys.size(); ++i)
        aItems[i] = keys[i].item;
}
} // namespace Anvil
