#pragma once
// Prefab: a field that refers to an object template ({"asset": "Tools/Saw"}),
// and makes copies of it. An empty Prefab instantiates nothing (and says so).
#include "platform/data/AssetRef.h"
#include "platform/data/Template.h"
#include "platform/scene/GameObject.h"

namespace Anvil
{
class Prefab
{
  public:
    Prefab() = default;
    explicit Prefab(std::string aPath) : _ref(std::move(aPath)) {}
    Prefab(std::shared_ptr<const Template> aTemplate, std::string aPath)
        : _ref(std::move(aTemplate), std::move(aPath))
    {
    }

    [[nodiscard]] const std::string& Path() const { return _ref.Path(); }
    [[nodiscard]] const Template* Get() const { return _ref.Get(); }
    [[nodiscard]] std::shared_ptr<const Template> Shared() const { return _ref.Shared(); }
    explicit operator bool() const { return Get() != nullptr; }

    // A copy named "<name>(Clone)"; null (logged) when the template is missing.
    GameObject* Instantiate(Transform* aParent = nullptr, bool aWorldPositionStays = false) const;
    template <typename T> T* InstantiateAs(Transform* aParent = nullptr) const
    {
        GameObject* go = Instantiate(aParent);
        return go ? go->GetComponent<T>() : nullptr;
    }

    friend bool operator==(const Prefab& aA, const Prefab& aB) { return aA._ref == aB._ref; }

  private:
    AssetRef<const Template> _ref;
};

template <> struct FieldTraits<Prefab>
{
    static FieldType Make()
    {
        FieldType t = MakePlainFieldType<Prefab>(FieldKind::AssetRef);
        t.target = typeid(Template);
        t.assetSet = [](void* p, std::shared_ptr<void> aAsset, const std::string& aPath) {
            *static_cast<Prefab*>(p) =
                Prefab(std::static_pointer_cast<const Template>(std::move(aAsset)), aPath);
        };
        t.assetPath = [](const void* p) -> const std::string&
        { return static_cast<const Prefab*>(p)->Path(); };
        t.assetGet = [](const void* p) -> void*
        { return const_cast<Template*>(static_cast<const Prefab*>(p)->Get()); };
        return t;
    }
};
} // namespace Anvil
