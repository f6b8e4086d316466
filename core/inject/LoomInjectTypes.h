#pragma once
// LoomInjectTypes: every type description (LoomInjectTypeInfo) by its C++
// type, so an object is injected as what it is, not as the pointer it was
// passed by: LoomInject::Inject(this) in a base fills the members the
// derived types declare too. A derived type that declares nothing itself is
// injected as its nearest base that does.
//
// Descriptions are facts about the program, built once per process (like
// the run-time type information they extend), so the table is never reset
// or freed. Main thread only.
#include "core/inject/LoomInjectTypeInfo.h"

#include <type_traits>
#include <typeindex>

namespace Loom
{
// A description and the object as the type it describes.
struct LoomInjectTarget
{
    const LoomInjectTypeInfo* info = nullptr;
    void* object = nullptr;
};

class LoomInjectTypes
{
  public:
    [[nodiscard]] static const LoomInjectTypeInfo* Find(std::type_index aType);
    // The most derived described type of an object whose dynamic type is aDynamic, reached through its
    // aStatic part at aAsStatic (aComplete: the whole object); none when no described type fits.
    [[nodiscard]] static LoomInjectTarget FindDynamic(std::type_index aDynamic, std::type_index aStatic,
                                                      void* aAsStatic, void* aComplete);
};

// aObject's description by its dynamic type, falling back to T's own.
template <typename T> LoomInjectTarget LoomInjectTargetOf(T* aObject)
{
    const LoomInjectTypeInfo& own = LoomInjectInfoOf<T>();
    if constexpr (std::is_polymorphic_v<T>)
    {
        const std::type_index dynamicType = typeid(*aObject);
        if (dynamicType != own.type)
        {
            const LoomInjectTarget found = LoomInjectTypes::FindDynamic(
                dynamicType, own.type, static_cast<void*>(aObject), dynamic_cast<void*>(aObject));
            if (found.info) return found;
        }
    }
    return {&own, static_cast<void*>(aObject)};
}
} // namespace Loom
