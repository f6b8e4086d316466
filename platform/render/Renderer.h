#pragma once
// Renderer: the base of every component that draws a mesh with materials
// (MeshRenderer, SkinnedMeshRenderer; particles draw through their own).
//
// Materials: the shared list is what data or code assigned and may be shared
// with other renderers; GetMaterial()/GetMaterials() give this renderer its
// own copies on first call (later calls return the same copies), so edits
// such as a fade or an indicator colour stay on this renderer. Each material
// slot draws the renderer's whole mesh.
// Enabled renderers on active objects register with the render system in
// OnEnable and leave it in OnDisable; nothing here ticks.
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/AlphaTarget.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialDesc.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace Anvil
{
class DrawList;
class Mesh;

class Renderer : public Component, public AlphaTarget
{
  public:
    ~Renderer() override;

    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const
    {
        return _materials;
    }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> aMaterials);
    [[nodiscard]] std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> aMaterial);
    // This renderer's own copy of slot 0 (nullptr when it has no material).
    Material* GetMaterial();
    // Own copies of every slot.
    std::vector<Material*> GetMaterials();
    [[nodiscard]] int MaterialCount() const { return static_cast<int>(_materials.size()); }
    // Whether the key light's shadow map sees this renderer, and whether it shows shadows.
    [[nodiscard]] bool GetCastShadows() const { return _castShadows; }
    void SetCastShadows(bool aCast) { _castShadows = aCast; }
    [[nodiscard]] bool GetReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool aReceive) { _receiveShadows = aReceive; }

    // The mesh drawn, or nullptr.
    [[nodiscard]] virtual const Mesh* GetRenderMesh() const = 0;
    // World-space box around the drawn mesh (empty box at the position when there is none).
    [[nodiscard]] Bounds GetBounds() const;
    // Adds one item per material slot.
    void CollectDrawItems(DrawList& aList) const;

    // Multiplies into the _Color alpha of this renderer's own materials.
    void SetAnimatedAlpha(float aAlpha) override;

    [[nodiscard]] bool Ticks() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every registered (enabled, active) renderer.
    [[nodiscard]] static const std::vector<Renderer*>& All();

    static void Reflect(TypeBuilder<Renderer>& aType);

  protected:
    Renderer() = default;

  private:
    void Register();
    void Unregister();

    std::vector<MaterialDesc> _materialData; // designer data, built into _materials at Awake
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _instanced; // slot holds this renderer's own copy
    std::vector<float> _baseAlpha;
    bool _castShadows = true;
    bool _receiveShadows = true;
    int _registryIndex = -1;
};
} // namespace Anvil
