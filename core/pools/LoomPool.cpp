/*
 * Keeps the pools in a registry tied to the current context and serves copies from them by name.
 * Add builds a holder object and a container, fills the container and appends it; the Get
 * overloads share one name lookup and then place the object. SetParent affects only pools added
 * after it, so it has to come before Add.
 */
#include "core/pools/LoomPool.h"

#include "platform/base/Context.h"

#include "core/log/L.h"
#include "platform/reflect/TypeRegistry.h"

namespace Loom
{
namespace
{
struct Registry
{
    Anvil::Ref<Anvil::Transform> parent;
    // Held by pointer so that references given out by Add, At and GetContainer survive growth of
    // the vector; Reset ends them.
    std::vector<std::unique_ptr<LoomPoolContainer>> pools;
};
Registry& R()
{
    return Anvil::Context::Current().Get<Registry>();
}
} // namespace

void LoomPool::SetParent(Anvil::Transform* aParent)
{
    R().parent = Anvil::Ref<Anvil::Transform>(aParent);
}

LoomPoolContainer& LoomPool::Add(const LoomPoolPreset::Item& aSource)
{
    const std::string name = aSource.objectTemplate ? aSource.objectTemplate.Get()->GetName() : std::string();
    Anvil::GameObject& holder = Anvil::GameObject::Create(name);
    if (Anvil::Transform* parent = R().parent.Get()) holder.GetTransform().SetParent(parent, false);

    auto container = std::make_unique<LoomPoolContainer>(aSource, &holder.GetTransform());
    // A failed Populate passes null on to Add, which warns and stores nothing, so a pool can start
    // with fewer than initialSize copies.
    for (int i = 0; i < aSource.initialSize; ++i)
        container->Add(container->Populate());
    R().pools.push_back(std::move(container));
    return *R().pools.back();
}

LoomPoolContainer* LoomPool::GetContainer(std::string_view aName)
{
    for (auto& pool : R().pools)
        if (pool->name == aName) return pool.get();
    return nullptr;
}

Anvil::GameObject* LoomPool::Get(std::string_view aName)
{
    LoomPoolContainer* pool = GetContainer(aName);
    if (!pool)
    {
        L::Editor::Warning("Can't find the `" + std::string(aName) + "` in the pool!", "LoomPool");
        return nullptr;
    }
    // Null without a message here when nothing is stored and the pool may not grow, so callers
    // must check the result.
    LoomPoolable* poolable = pool->Get();
    return poolable ? &poolable->GetGameObject() : nullptr;
}

Anvil::GameObject* LoomPool::Get(std::string_view aName, const Anvil::Vector3& aPosition)
{
    Anvil::GameObject* object = Get(aName);
    if (object) object->GetTransform().SetPosition(aPosition);
    return object;
}

Anvil::GameObject* LoomPool::Get(std::string_view aName, const Anvil::Vector3& aPosition,
                                 const Anvil::Quaternion& aRotation)
{
    Anvil::GameObject* object = Get(aName);
    if (object) object->GetTransform().SetPositionAndRotation(aPosition, aRotation);
    return object;
}

std::vector<std::string> LoomPool::GetPoolNames()
{
    std::vector<std::string> names;
    for (auto& pool : R().pools)
        names.push_back(pool->name);
    return names;
}

void LoomPool::DebugInfo()
{
    for (auto& pool : R().pools)
        if (pool->GrowCount() > 0)
            L::LogForce("Pool `" + pool->name + "` grew by " + std::to_string(pool->GrowCount()), "LoomPool");
}

std::size_t LoomPool::Count()
{
    return R().pools.size();
}
LoomPoolContainer& LoomPool::At(std::size_t aIndex)
{
    return *R().pools.at(aIndex);
}

void LoomPool::Reset()
{
    // Destroying the containers detaches their living copies; the copies and holder objects
    // themselves are not destroyed here.
    R().pools.clear();
    R().parent.Reset();
}

std::string LoomPool::EnumName(std::type_index aType, long long aValue)
{
    if (const Anvil::EnumInfo* info = Anvil::TypeRegistry::FindEnum(aType))
        if (const std::string* n = info->NameOf(aValue)) return *n;
    // A value without a registered name is looked up by its number: 7 asks for a pool named "7".
    return std::to_string(aValue);
}
} // namespace Loom
