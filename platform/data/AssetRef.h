#pragma once
// AssetRef<T>: a component or record field that refers to an asset by
// resource path ({"asset": "Orders/Chair"} in designer data). It holds the
// path and the asset loaded with the file. A reference that closes a cycle
// (A refers to B refers to A) is left to load on first Get() through the
// cache and is held weakly, so the cycle never keeps itself alive.
// Prefab is the same for object templates, and instantiates them.
#include "platform/data/Resources.h"
#include "platform/reflect/TypeRegistry.h"

#include <memory>
#include <string>

namespace Anvil
{
template <typename T> class AssetRef
{
  public:
    AssetRef() = default;
    // Known by path only: looked up through Resources on use and held weakly, so two assets
    // that refer to each other do not keep each other alive.
    explicit AssetRef(std::string aPath) : _path(std::move(aPath)) {}
    AssetRef(std::shared_ptr<T> aAsset, std::string aPath)
        : _path(std::move(aPath)), _asset(std::move(aAsset))
    {
    }

    [[nodiscard]] const std::string& Path() const { return _path; }
    [[nodiscard]] bool IsSet() const { return !_path.empty() || _asset; }
    // The asset, loading it when only the path is known; null when it cannot be loaded.
    [[nodiscard]] T* Get() const { return Shared().get(); }
    [[nodiscard]] std::shared_ptr<T> Shared() const
    {
        if (_asset || _path.empty()) return _asset;
        if (auto held = _lazy.lock()) return held;
        DataReport report;
        auto loaded = std::static_pointer_cast<T>(Resources::LoadAs(typeid(T), _path, report));
        report.WriteToLog();
        _lazy = loaded;
        return loaded;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset()
    {
        _path.clear();
        _asset.reset();
        _lazy.reset();
    }

    friend bool operator==(const AssetRef& aA, const AssetRef& aB) { return aA._path == aB._path; }

  private:
    std::string _path;
    std::shared_ptr<T> _asset;
    mutable std::weak_ptr<T> _lazy;
};

template <typename T> struct FieldTraits<AssetRef<T>>
{
    static FieldType Make()
    {
        FieldType t = MakePlainFieldType<AssetRef<T>>(FieldKind::AssetRef);
        t.target = typeid(T);
        t.assetSet = [](void* p, std::shared_ptr<void> aAsset, const std::string& aPath) {
            *static_cast<AssetRef<T>*>(p) =
                AssetRef<T>(std::static_pointer_cast<T>(std::move(aAsset)), aPath);
        };
        t.assetPath = [](const void* p) -> const std::string&
        { return static_cast<const AssetRef<T>*>(p)->Path(); };
        t.assetGet = [](const void* p) -> void*
        { return const_cast<std::remove_const_t<T>*>(static_cast<const AssetRef<T>*>(p)->Get()); };
        return t;
    }
};
} // namespace Anvil
