/*
 * Keeps one process-wide table from type name to that type's registered static members, which Add
 * fills and HasType and Find search.
 */
#include "core/extensions/LoomStaticMembers.h"

#include <map>
#include <vector>

namespace Loom
{
namespace
{
std::map<std::string, std::vector<LoomStaticMembers::Member>, std::less<>>& Members()
{
    // Built on first use, so it is ready even for registrations made during static initialisation.
    static std::map<std::string, std::vector<LoomStaticMembers::Member>, std::less<>> members;
    return members;
}
} // namespace

void LoomStaticMembers::Add(std::string aTypeName, Member aMember)
{
    auto& list = Members()[std::move(aTypeName)];
    for (Member& m : list)
        if (m.name == aMember.name && m.isProperty == aMember.isProperty)
        {
            m = std::move(aMember);
            return;
        }
    list.push_back(std::move(aMember));
}

bool LoomStaticMembers::HasType(std::string_view aTypeName)
{
    return Members().find(aTypeName) != Members().end();
}

const LoomStaticMembers::Member* LoomStaticMembers::Find(std::string_view aTypeName, std::string_view aName)
{
    const auto it = Members().find(aTypeName);
    if (it == Members().end()) return nullptr;
    // Properties go first, so one wins over a field of the same name whatever the registration
    // order.
    for (bool property : {true, false})
        for (const Member& m : it->second)
            if (m.isProperty == property && m.name == aName) return &m;
    return nullptr;
}
} // namespace Loom
