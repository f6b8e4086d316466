/*
 * Holds the process-wide table of reflected types and enums and answers lookups by C++ type or by
 * name. Register and RegisterEnum in the header obtain their entries from Slot and EnumSlot and
 * then fill them in. Field lookup, iteration and copying walk from a type to its bases through
 * Base, moving the object pointer with upcast at each step, because a base part may lie at another
 * address than the whole object. There is no locking, so registration has to be finished before
 * other threads look things up.
 */
#include "platform/reflect/TypeRegistry.h"

#include <map>

namespace Anvil
{
namespace
{
struct Registry
{
    // Owns the entries. They are held by pointer so that their addresses survive a rehash; byName
    // and the callers keep plain pointers to them.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
};
Registry& R()
{
    // Built on the first call, so it exists whichever source file registers first.
    static Registry r;
    return r;
}
} // namespace

const char* FieldKindName(FieldKind aKind)
{
    switch (aKind)
    {
    case FieldKind::Int:
        return "an integer";
    case FieldKind::Float:
        return "a number";
    case FieldKind::Bool:
        return "a boolean";
    case FieldKind::String:
        return "a string";
    case FieldKind::Vector2:
        return "an array of 2 numbers";
    case FieldKind::Vector3:
        return "an array of 3 numbers";
    case FieldKind::Vector4:
        return "an array of 4 numbers";
    case FieldKind::Quaternion:
        return "an array of 3 Euler angles or 4 quaternion numbers";
    case FieldKind::Color:
        return "a colour (\"#rrggbb[aa]\" or an array of 3 or 4 numbers)";
    case FieldKind::Enum:
        return "an enumeration name";
    case FieldKind::Record:
        return "an object";
    case FieldKind::ObjectRef:
        return "a reference ({\"ref\": path} or null)";
    case FieldKind::AssetRef:
        return "an asset reference ({\"asset\": path} or null)";
    case FieldKind::List:
        return "an array";
    }
    // Reached only for a value outside the enum; with no default case, a compiler can warn when a
    // new kind is not handled above.
    return "a value";
}

const std::string* EnumInfo::NameOf(long long aValue) const
{
    // When two names share a value, the one listed first wins. The pointer refers into values, so
    // registering the enum again invalidates it.
    for (auto& [n, v] : values)
        if (v == aValue) return &n;
    return nullptr;
}

bool EnumInfo::ValueOf(std::string_view aName, long long& aOut) const
{
    for (auto& [n, v] : values)
        if (n == aName)
        {
            aOut = v;
            return true;
        }
    return false;
}

const TypeInfo* TypeInfo::Base() const
{
    // The base is looked up on each call, so a derived type may be registered before its base.
    // Until the base is registered this gives null, and chain walks stop here.
    if (baseType == typeid(void)) return nullptr;
    return TypeRegistry::Find(baseType);
}

bool TypeInfo::IsA(const TypeInfo& aOther) const
{
    // Comparing addresses is enough because each type has one entry; a type also counts as being
    // itself.
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &aOther) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view aName, void* aObject, void** aOwner) const
{
    void* p = aObject;
    for (const TypeInfo* t = this; t; t = t->Base())
    {
        for (const FieldInfo& f : t->fields)
            if (f.name == aName)
            {
                if (aOwner) *aOwner = p;
                return &f;
            }
        // With a null aObject the search still works on the types alone, and the owner comes back
        // null.
        if (p && t->upcast) p = t->upcast(p);
    }
    return nullptr;
}

void TypeInfo::ForEachField(void* aObject, const std::function<void(const FieldInfo&, void*)>& aFn) const
{
    // Collect the chain so base fields come first.
    std::vector<std::pair<const TypeInfo*, void*>> chain;
    void* p = aObject;
    for (const TypeInfo* t = this; t; t = t->Base())
    {
        chain.emplace_back(t, p);
        if (t->upcast)
            p = t->upcast(p);
        else
            break;
    }
    // The chain runs from derived to base, so it is walked backwards. access needs a real object;
    // ForEachFieldInfo serves when there is only a type.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : it->first->fields)
            aFn(f, f.access(it->second));
}

void TypeInfo::ForEachFieldInfo(const std::function<void(const FieldInfo&)>& aFn) const
{
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->Base())
        chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields)
            aFn(f);
}

const TypeInfo* TypeRegistry::Find(std::type_index aType)
{
    auto it = R().byType.find(aType);
    return it == R().byType.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::string_view aName)
{
    auto it = R().byName.find(aName);
    return it == R().byName.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index aType)
{
    auto it = R().enums.find(aType);
    return it == R().enums.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All()
{
    // The order is by name, as byName is a sorted map.
    std::vector<const TypeInfo*> v;
    for (auto& [n, t] : R().byName)
        v.push_back(t);
    return v;
}

void TypeRegistry::CopyFields(const TypeInfo& aInfo, void* aDst, const void* aSrc)
{
    void* d = aDst;
    // access and upcast take plain void pointers, hence the cast; the source is only read, through
    // copy.
    void* s = const_cast<void*>(aSrc);
    for (const TypeInfo* t = &aInfo; t; t = t->Base())
    {
        for (const FieldInfo& f : t->fields)
            f.type.copy(f.access(d), f.access(s));
        if (!t->upcast) break;
        d = t->upcast(d);
        s = t->upcast(s);
    }
}

TypeInfo& TypeRegistry::Slot(std::type_index aType, const std::string& aName)
{
    auto& slot = R().byType[aType];
    if (!slot)
    {
        slot = std::make_unique<TypeInfo>();
        slot->type = aType;
    }
    if (slot->name != aName)
    {
        // Registering a type under a new name drops the old one, so a single name leads to it. A
        // fresh entry has an empty name and nothing to erase.
        if (!slot->name.empty()) R().byName.erase(slot->name);
        slot->name = aName;
        R().byName[aName] = slot.get();
    }
    return *slot;
}

EnumInfo& TypeRegistry::EnumSlot(std::type_index aType, std::string aName)
{
    auto& slot = R().enums[aType];
    // A repeated registration reuses the entry, so pointers from FindEnum stay valid while
    // RegisterEnum refills the values.
    if (!slot) slot = std::make_unique<EnumInfo>();
    slot->name = std::move(aName);
    return *slot;
}
} // namespace Anvil
