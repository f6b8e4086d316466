#pragma once
// FlyingLabelsController: spawns flying labels over points of the 3D world
// and drives them every frame (drift, life time, fade, leaving the engine).
// Labels come in kinds, each with its own pre-made set (the pool never
// grows). A spawn near a visible label of the same kind (closer than 0.75
// world units on x and y, fading labels included) reuses that label at the
// new point; with ValueMode::Add its number grows by the new value, so quick
// pickups at one spot show one growing total. With no free label of the kind
// the spawn is reported and nothing is shown.
#include "core/engine/ISystem.h"
#include "core/engine/LoomNode.h"
#include "core/engine/LoomNodeList.h"
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "shell/menu/IController.h"
#include "ui/flyinglabels/LabelKind.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Anvil
{
class Camera;
}

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class FlyingLabel;
class FlyingLabelsView;
class Game;

class FlyingLabelsController : public IController, public Loom::ISystem, public Loom::IExecuteSystem
{
  public:
    enum class ValueMode : std::int32_t
    {
        Add = 0,     // a reused label adds the new value to its own
        Replace = 1, // a reused label takes the new value
    };
    using LabelNode = Loom::LoomNode<FlyingLabel>;
    static constexpr float NearDistance = 0.75f;

    Kiln::Game* Game = nullptr; // injected

    void SpawnLabel(int aValue, const Anvil::Vector3& aWorldPosition, std::string_view aKind,
                    ValueMode aValueMode);
    // A free text instead of a number.
    void SpawnLabel(const std::string& aValue, const Anvil::Vector3& aWorldPosition, std::string_view aKind);
    // The kind as an enumeration value; its name is the kind key.
    void SpawnLabel(int aValue, const Anvil::Vector3& aWorldPosition, LabelKind aKind, ValueMode aValueMode)
    {
        SpawnLabel(aValue, aWorldPosition, LabelKindName(aKind), aValueMode);
    }
    void SpawnLabel(const std::string& aValue, const Anvil::Vector3& aWorldPosition, LabelKind aKind)
    {
        SpawnLabel(aValue, aWorldPosition, LabelKindName(aKind));
    }
    // Any enumeration registered by name with the reflection registry.
    template <typename T>
    requires std::is_enum_v<T>
    void SpawnLabel(int aValue, const Anvil::Vector3& aWorldPosition, T aKind, ValueMode aValueMode)
    {
        SpawnLabel(aValue, aWorldPosition, EnumKey(typeid(T), static_cast<long long>(aKind)), aValueMode);
    }
    template <typename T>
    requires std::is_enum_v<T>
    void SpawnLabel(const std::string& aValue, const Anvil::Vector3& aWorldPosition, T aKind)
    {
        SpawnLabel(aValue, aWorldPosition, EnumKey(typeid(T), static_cast<long long>(aKind)));
    }

    [[nodiscard]] Anvil::Vector3 ConvertToUICoordinates(const Anvil::Vector3& aWorldPosition) const;

    void Show() override {}
    void Hide() override {}
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    [[nodiscard]] FlyingLabelsView* View() const { return _view.Get(); }
    [[nodiscard]] const std::vector<Anvil::Ref<FlyingLabel>>& Pool() const { return _labelsPool; }
    [[nodiscard]] int LabelsInEngine() const { return _labelNodes ? _labelNodes->Count() : 0; }

    static void DeclareInjections(Loom::LoomInjectBuilder<FlyingLabelsController>& aType);

  private:
    static std::string EnumKey(std::type_index aType, long long aValue);
    [[nodiscard]] FlyingLabel* FindNear(const Anvil::Vector3& aWorldPosition, std::string_view aKind,
                                        float aDistance) const;
    [[nodiscard]] FlyingLabel* GetLabel(std::string_view aKind) const;
    // The near label, else a free one; null (reported) when the kind has none left.
    FlyingLabel* Take(const Anvil::Vector3& aWorldPosition, std::string_view aKind,
                      FlyingLabel*& aNear) const;
    void Spawn(FlyingLabel& aLabel, const Anvil::Vector3& aWorldPosition);
    void UpdateLabels();

    Anvil::Ref<FlyingLabelsView> _view;
    std::vector<Anvil::Ref<FlyingLabel>> _labelsPool;
    Loom::LoomNodeList<LabelNode>* _labelNodes = nullptr;
    Anvil::Ref<Anvil::Camera> _worldCamera;
};
} // namespace Kiln
