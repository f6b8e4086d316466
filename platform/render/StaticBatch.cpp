/*
 * Merges renderers that look alike into shared meshes under this object. Build first sorts the
 * mergeable renderers into groups by layer and material, then bakes each group's vertices into the
 * root's space, with the material colour multiplied in, and disables the sources. Grouping
 * finishes before the first batch object is created, so a run does not pick up its own output.
 */
#include "platform/render/StaticBatch.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <vector>

namespace Anvil
{
namespace
{
// Renderers that can share one material. The look points at the first member's material without
// owning it, and later candidates are compared with that one.
struct StaticBatchGroup
{
    const Material* look = nullptr;
    int layer = 0;
    std::vector<MeshRenderer*> members;
};

// The arrays of one batch mesh as it is put together.
struct StaticBatchArrays
{
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;

    void Add(const Mesh& aMesh, const Matrix4& aToBatch, const Color& aTint)
    {
        // Indices of the added mesh are shifted by the vertices already present: after 24 of them,
        // its index 0 becomes 24.
        const auto base = static_cast<std::uint32_t>(positions.size());
        // The inverse transpose keeps normals perpendicular to their faces under uneven scaling.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(aToBatch)));
        const auto& v = aMesh.GetVertices();
        const auto& n = aMesh.GetNormals();
        const auto& uv = aMesh.GetUVs();
        const auto& c = aMesh.GetColors();
        // Attribute arrays may be shorter than the positions. Gaps are filled with an up normal,
        // zero uv and white, so the batch arrays stay equally long.
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            positions.push_back(Vector3(aToBatch * Vector4(v[i], 1.f)));
            const Vector3 tn = normalMatrix * (i < n.size() ? n[i] : Vector3(0, 1, 0));
            const float len = glm::length(tn);
            normals.push_back(len > Math::Epsilon ? tn / len : Vector3(0, 1, 0));
            uvs.push_back(i < uv.size() ? uv[i] : Vector2(0.f));
            const Color own = i < c.size() ? c[i] : Color::White();
            colors.emplace_back(own.r * aTint.r, own.g * aTint.g, own.b * aTint.b, own.a * aTint.a);
        }
        // A mirroring placement turns faces inside out; the winding is turned back.
        const bool mirrored = glm::determinant(glm::mat3(aToBatch)) < 0.f;
        const auto& t = aMesh.GetTriangles();
        // The bound drops an incomplete triple at the end of the index list.
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        {
            triangles.push_back(base + t[i]);
            triangles.push_back(base + (mirrored ? t[i + 2] : t[i + 1]));
            triangles.push_back(base + (mirrored ? t[i + 1] : t[i + 2]));
        }
    }
};

bool StaticBatchCanMerge(const MeshRenderer& aRenderer)
{
    if (!aRenderer.IsActiveAndEnabled() || aRenderer.MaterialCount() != 1) return false;
    const Mesh* mesh = aRenderer.GetRenderMesh();
    const std::shared_ptr<Material> material = aRenderer.GetSharedMaterial();
    return mesh && mesh->VertexCount() > 0 && material && !material->IsTransparentQueue() && mesh->Validate();
}
} // namespace

void StaticBatch::Build()
{
    GameObject& root = GetGameObject();
    std::vector<StaticBatchGroup> groups;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
    {
        if (!StaticBatchCanMerge(*r)) continue;
        const Material& look = *r->GetSharedMaterial();
        const int layer = r->GetGameObject().GetLayer();
        StaticBatchGroup* group = nullptr;
        for (auto& g : groups)
            if (g.layer == layer && g.look->SameLook(look, "_Color"))
            {
                group = &g;
                break;
            }
        // The pointer into the vector holds only until the next emplace_back, so it is used at
        // once and not kept past this pass of the loop.
        if (!group) group = &groups.emplace_back(StaticBatchGroup{&look, layer, {}});
        group->members.push_back(r);
    }

    // Cancels the root's own placement, which the batch objects get back as its children.
    const Matrix4 toRoot = root.GetTransform().GetWorldToLocalMatrix();
    _sources = 0;
    _batches = 0;
    for (const auto& group : groups)
    {
        // A look used once gains nothing from a batch of its own.
        if (group.members.size() < 2) continue;
        // A copy, so that turning it white does not recolour the shared original. The colour is
        // already in the vertices and would otherwise be multiplied twice.
        auto material = std::make_shared<Material>(*group.look);
        material->SetColor(Color::White());
        StaticBatchArrays arrays;
        const auto flush = [&]
        {
            if (arrays.positions.empty()) return;
            auto mesh = std::make_shared<Mesh>("Batch");
            mesh->SetVertices(std::move(arrays.positions));
            mesh->SetNormals(std::move(arrays.normals));
            mesh->SetUVs(std::move(arrays.uvs));
            mesh->SetColors(std::move(arrays.colors));
            mesh->SetTriangles(std::move(arrays.triangles));
            // Moved-from vectors have unspecified contents, so they are reset before the next mesh
            // is gathered.
            arrays = {};
            GameObject& batch = GameObject::Create("Batch", root.GetTransform());
            batch.SetLayer(group.layer);
            batch.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
            batch.AddComponent<MeshRenderer>().SetSharedMaterial(material);
            ++_batches;
        };
        for (MeshRenderer* r : group.members)
        {
            const Mesh& mesh = *r->GetRenderMesh();
            // Checked before adding: 60000 vertices plus 6000 would pass 65535, so the first 60000
            // are closed off. A single mesh above the limit still goes in whole, as a batch of its
            // own.
            if (arrays.positions.size() + mesh.VertexCount() > MaxVertices) flush();
            arrays.Add(mesh, toRoot * r->GetTransform().GetLocalToWorldMatrix(),
                       r->GetSharedMaterial()->GetColor());
            // Disabled only after its geometry is copied, so it is not drawn twice and a later
            // Build skips it.
            r->SetEnabled(false);
            ++_sources;
        }
        flush();
    }
}
} // namespace Anvil
