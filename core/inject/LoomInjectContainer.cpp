/*
 * Maps a requested type and key to an implementation type, then makes, stores and hands out its
 * instances. Register fills two tables: types leads from the request to the implementation,
 * typeDatas from the implementation to its instance and construction. Resolve walks them in that
 * order, and InjectMembers calls Resolve for every member, so making one object can make a whole
 * graph of others. What an object needs therefore has to be registered before that object is
 * resolved or injected.
 */
#include "core/inject/LoomInjectContainer.h"

#include "core/log/L.h"

namespace Loom
{
namespace
{
std::string Format(std::string aText, const std::string& aKey, const std::string& aType)
{
    // "{0}" is the key, "{1}" the type.
    const auto replace = [&](const std::string& aHole, const std::string& aWith)
    {
        if (const std::size_t at = aText.find(aHole); at != std::string::npos)
            aText.replace(at, aHole.size(), aWith);
    };
    replace("{0}", aKey);
    replace("{1}", aType);
    return aText;
}
} // namespace

LoomInjectContainer::TypeData LoomInjectContainer::TypeData::Create(const LoomInjectTypeInfo& aType,
                                                                    bool aIsSingleton, void* aInstance)
{
    TypeData data;
    data.Instance = aInstance;
    data.IsSingleton = aIsSingleton;
    data.Info = &aType;
    return data;
}

LoomInjectContainer::LoomInjectContainer()
{
    // Lets members ask for the container as an IServiceLocator. The cast matters because the
    // pointer travels on as void* and, with several bases, that part can lie at another address
    // than the container itself. A given instance has no owner here, so the container does not
    // keep itself alive.
    RegisterSingleton<IServiceLocator>(static_cast<IServiceLocator*>(this));
}

bool LoomInjectContainer::Register(std::type_index aInterfaceType, const LoomInjectTypeInfo& aTypeInfo,
                                   void* (*aToInterface)(void*), bool aIsSingleton, void* aInstance,
                                   std::string_view aKey)
{
    // Checked before anything changes, so a failed registration leaves no half entry behind.
    const auto inner = types.find(aInterfaceType);
    const bool keyTaken = inner != types.end() && inner->second.find(aKey) != inner->second.end();
    // An implementation type has a single TypeData, so it can be registered once: after serving
    // one interface it is refused for a second, even under a fresh key.
    if (keyTaken || typeDatas.contains(aTypeInfo.type))
    {
        L::Error("Register type is failed!", "LoomInjectContainer");
        return false;
    }
    types[aInterfaceType].emplace(std::string(aKey), Implementation{aTypeInfo.type, aToInterface});
    typeDatas.emplace(aTypeInfo.type, TypeData::Create(aTypeInfo, aIsSingleton, aInstance));
    return true;
}

std::shared_ptr<void> LoomInjectContainer::Resolve(std::type_index aType, std::string_view aKey)
{
    bool isNew = false;
    return Resolve(aType, aKey, isNew);
}

std::shared_ptr<void> LoomInjectContainer::Resolve(std::type_index aType, std::string_view aKey, bool& aIsNew)
{
    aIsNew = false;
    const auto inner = types.find(aType);
    if (inner == types.end())
    {
        L::Error("The type `" + LoomTypeName(aType) + "` is not registered.", "LoomInjectContainer");
        return nullptr;
    }
    const auto implementation = inner->second.find(aKey);
    if (implementation == inner->second.end())
    {
        L::Error(Format("There is no implementation registered with the key `{0}` for the type `{1}`.",
                        std::string(aKey), LoomTypeName(aType)),
                 "LoomInjectContainer");
        return nullptr;
    }

    // The entry exists because Register adds to both tables together.
    TypeData& data = typeDatas.at(implementation->second.type);
    // The result shares ownership with aOwner but points at the requested type's part of the
    // object, which toRequested finds. For an instance registered by pointer aOwner is empty: the
    // result is not null, yet it keeps nothing alive.
    const auto requested = [&](const std::shared_ptr<void>& aOwner, void* aInstance)
    { return std::shared_ptr<void>(aOwner, implementation->second.toRequested(aInstance)); };
    if (data.IsSingleton && data.Instance) return requested(data.owned, data.Instance);

    // Abstract types and types without a parameterless constructor have no create, so they can be
    // served only as a given instance.
    if (!data.Info || !data.Info->create)
    {
        L::Error("The type `" + LoomTypeName(implementation->second.type) + "` can't be created.",
                 "LoomInjectContainer");
        return nullptr;
    }
    std::shared_ptr<void> made = data.Info->create();
    void* instance = made.get();
    if (data.IsSingleton)
    {
        // Stored before injecting, so singletons that refer to each other resolve.
        data.owned = made;
        data.Instance = instance;
    }
    else
        aIsNew = true;
    // Since a singleton is stored before this step, one caught in a cycle can be handed to another
    // while its own members are still being filled. Setters should not count on a complete object.
    InjectMembers(*data.Info, instance);
    return requested(made, instance);
}

void* LoomInjectContainer::Inject(std::type_index aType, void* aObject)
{
    // Searches by implementation type, so an interface that was merely requested in a registration
    // is not found here.
    const auto it = typeDatas.find(aType);
    if (it == typeDatas.end() || !it->second.Info)
    {
        L::Error("The type `" + LoomTypeName(aType) + "` is not registered.", "LoomInjectContainer");
        return aObject;
    }
    InjectMembers(*it->second.Info, aObject);
    return aObject;
}

void* LoomInjectContainer::Inject(const LoomInjectTypeInfo& aInfo, void* aObject)
{
    // An unknown type is registered as a non-singleton for itself under the empty key; request and
    // implementation are the same type, so the pointer passes through unchanged. Afterwards it can
    // be resolved, but a later attempt to register it as a singleton fails, so such registrations
    // have to come before the first injection.
    if (!typeDatas.contains(aInfo.type))
        Register(aInfo.type, aInfo, [](void* aSelf) { return aSelf; }, false, nullptr, {});
    InjectMembers(aInfo, aObject);
    return aObject;
}

void LoomInjectContainer::InjectMembers(const LoomInjectTypeInfo& aInfo, void* aObject)
{
    // A member that cannot be resolved is reported and left as it was.
    for (const auto* members : {&aInfo.fields, &aInfo.properties})
        for (const LoomInjectMember& member : *members)
        {
            bool isNew = false;
            std::shared_ptr<void> value = Resolve(member.type, member.attribute.Key, isNew);
            if (!value) continue;
            if (isNew && !member.owning)
            {
                // Nothing would own the new instance: it would die here or live for ever.
                L::Error("The type `" + LoomTypeName(member.type) + "` is not a singleton; `" + aInfo.name +
                             "` can take a new one only into a std::shared_ptr member.",
                         "LoomInjectContainer");
                continue;
            }
            member.set(aObject, value);
        }
}
} // namespace Loom
