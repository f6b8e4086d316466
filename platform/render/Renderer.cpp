/*
 * Keeps a list of enabled renderers in the engine context and manages each one's material slots.
 * Awake turns designer data into materials; after that a flag per slot tells shared materials from
 * private copies, which the getters make on demand. Fading works on those copies, and draw items
 * take whatever the slots hold.
 */
#include "platform/render/Renderer.h"

#include "platform/base/Context.h"

#include "platform/render/DrawList.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"

namespace Anvil
{
namespace
{
struct RendererRegistryState
{
    std::vector<Renderer*> all;
};
std::vector<Renderer*>& RendererRegistry()
{
    return Context::Current().Get<RendererRegistryState>().all;
}
} // namespace

Renderer::~Renderer()
{
    Unregister();
}

const std::vector<Renderer*>& Renderer::All()
{
    return RendererRegistry();
}

void Renderer::Register()
{
    if (_registryIndex >= 0) return;
    _registryIndex = static_cast<int>(RendererRegistry().size());
    RendererRegistry().push_back(this);
}

void Renderer::Unregister()
{
    if (_registryIndex < 0) return;
    auto& all = RendererRegistry();
    // The last renderer moves into the vacated place and its stored index is corrected, so removal
    // takes constant time but changes the order: removing A from A, B, C leaves C, B. When this
    // renderer is itself the last, the move writes it onto itself, so the reset to -1 has to come
    // after.
    Renderer* last = all.back();
    all[static_cast<std::size_t>(_registryIndex)] = last;
    last->_registryIndex = _registryIndex;
    all.pop_back();
    _registryIndex = -1;
}

void Renderer::Awake()
{
    // Materials that code assigned before Awake win over the designer data.
    if (_materials.empty() && !_materialData.empty())
    {
        std::vector<std::shared_ptr<Material>> built;
        for (const auto& desc : _materialData)
            built.push_back(desc.Build());
        SetSharedMaterials(std::move(built));
    }
}

void Renderer::OnEnable()
{
    Register();
}

void Renderer::OnDisable()
{
    Unregister();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> aMaterials)
{
    _materials = std::move(aMaterials);
    // Flags and slots must stay equal in number, since the getters index both together. False
    // marks every slot as shared, even if it was given a copy obtained from GetMaterial.
    _instanced.assign(_materials.size(), false);
    _baseAlpha.clear();
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const
{
    return _materials.empty() ? nullptr : _materials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> aMaterial)
{
    if (_materials.empty())
        SetSharedMaterials({std::move(aMaterial)});
    else
    {
        _materials[0] = std::move(aMaterial);
        _instanced[0] = false;
        _baseAlpha.clear();
    }
}

Material* Renderer::GetMaterial()
{
    if (_materials.empty() || !_materials[0]) return nullptr;
    if (!_instanced[0])
    {
        auto copy = std::make_shared<Material>(*_materials[0]);
        copy->SetName(_materials[0]->GetName() + " (Instance)");
        _materials[0] = std::move(copy);
        _instanced[0] = true;
    }
    return _materials[0].get();
}

std::vector<Material*> Renderer::GetMaterials()
{
    std::vector<Material*> out;
    for (std::size_t i = 0; i < _materials.size(); ++i)
    {
        // Empty slots are skipped, so the result can be shorter than the slot list and its indices
        // need not match slot numbers.
        if (!_materials[i]) continue;
        if (!_instanced[i])
        {
            auto copy = std::make_shared<Material>(*_materials[i]);
            copy->SetName(_materials[i]->GetName() + " (Instance)");
            _materials[i] = std::move(copy);
            _instanced[i] = true;
        }
        out.push_back(_materials[i].get());
    }
    return out;
}

Bounds Renderer::GetBounds() const
{
    const Mesh* mesh = GetRenderMesh();
    const Matrix4& m = GetTransform().GetLocalToWorldMatrix();
    if (!mesh) return {Vector3(m[3]), Vector3(0.f)};
    return mesh->GetBounds().Transformed(m);
}

void Renderer::CollectDrawItems(DrawList& aList) const
{
    const Mesh* mesh = GetRenderMesh();
    if (!mesh) return;
    const Matrix4& model = GetTransform().GetLocalToWorldMatrix();
    const int layer = GetGameObject().GetLayer();
    for (const auto& material : _materials)
        if (material) aList.Add({mesh, material.get(), model, layer, _castShadows, _receiveShadows});
}

void Renderer::SetAnimatedAlpha(float aAlpha)
{
    const auto materials = GetMaterials();
    // The first fade records each material's alpha, and later calls scale that base, not the
    // current value: with a base of 0.8, two calls with 0.5 both give 0.4. Replacing materials
    // clears the base, so it is read afresh.
    if (_baseAlpha.size() != materials.size())
    {
        _baseAlpha.clear();
        for (auto* m : materials)
            _baseAlpha.push_back(m->GetColor().a);
    }
    for (std::size_t i = 0; i < materials.size(); ++i)
    {
        Color c = materials[i]->GetColor();
        c.a = _baseAlpha[i] * aAlpha;
        materials[i]->SetColor(c);
    }
}

void Renderer::Reflect(TypeBuilder<Renderer>& aType)
{
    aType.Base<Component>()
        .Field("materials", &Renderer::_materialData)
        .Field("castShadows", &Renderer::_castShadows)
        .Field("receiveShadows", &Renderer::_receiveShadows);
}
} // namespace Anvil
