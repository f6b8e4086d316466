#include "core/inject/LoomInjectTypes.h"

#include <unordered_map>

namespace Loom
{
namespace
{
// Never freed: objects may be injected while statics are torn down at exit.
std::unordered_map<std::type_index, const LoomInjectTypeInfo*>& LoomInjectTable()
{
    static auto* table = new std::unordered_map<std::type_index, const LoomInjectTypeInfo*>();
    return *table;
}
} // namespace

void LoomInjectDetail::Describe(const LoomInjectTypeInfo& aInfo)
{
    LoomInjectTable().emplace(aInfo.type, &aInfo);
}

const LoomInjectTypeInfo* LoomInjectTypes::Find(std::type_index aType)
{
    const auto found = LoomInjectTable().find(aType);
    return found == LoomInjectTable().end() ? nullptr : found->second;
}

LoomInjectTarget LoomInjectTypes::FindDynamic(std::type_index aDynamic, std::type_index aStatic,
                                              void* aAsStatic, void* aComplete)
{
    if (const LoomInjectTypeInfo* exact = Find(aDynamic)) return {exact, aComplete};
    // The dynamic type declares nothing: the deepest described type between it and aStatic.
    LoomInjectTarget best;
    for (const auto& [type, info] : LoomInjectTable())
    {
        if (best.info && info->ancestors.size() <= best.info->ancestors.size()) continue;
        for (const LoomInjectAncestor& ancestor : info->ancestors)
            if (ancestor.type == aStatic)
            {
                if (void* described = ancestor.toDescribed(aAsStatic)) best = {info, described};
                break;
            }
    }
    return best;
}
} // namespace Loom
