/*
 * Carries out compiled setters on a live object by walking the setter tree: ApplyFields finds a
 * field's address, ApplyValue writes there by kind, and records lead back into ApplyFields.
 * Non-null object references are queued instead of written, so the caller has to resolve the queue
 * afterwards.
 */
#include "platform/data/FieldSetter.h"

#include "platform/base/Log.h"
#include "platform/data/DataError.h"

namespace Anvil
{
void ApplyValue(const ValueSetter& aSetter, void* aAddress, std::vector<PendingRef>* aRefs)
{
    switch (aSetter.kind)
    {
    case SetterKind::Plain:
        // The variant's active alternative picks the type written, so aAddress must hold exactly
        // that type: an int alternative assigns through an int pointer.
        std::visit(
            [aAddress](const auto& aValue)
            {
                using T = std::decay_t<decltype(aValue)>;
                *static_cast<T*>(aAddress) = aValue;
            },
            aSetter.plain);
        return;
    case SetterKind::Enum:
        aSetter.type->enumSet(aAddress, aSetter.enumValue);
        return;
    case SetterKind::Record:
        ApplyFields(aSetter.fields, aAddress, aRefs);
        return;
    case SetterKind::List:
        // Resize before taking element addresses: a queued reference keeps the address from
        // listAt, and a later resize could move the elements.
        aSetter.type->listResize(aAddress, aSetter.elements.size());
        for (std::size_t i = 0; i < aSetter.elements.size(); ++i)
            ApplyValue(aSetter.elements[i], aSetter.type->listAt(aAddress, i), aRefs);
        return;
    case SetterKind::ObjectRef:
        if (aSetter.refNull)
            aSetter.type->refSet(aAddress, nullptr);
        else if (aRefs)
            aRefs->push_back({aAddress, &aSetter});
        else
            Log::Error("Data ► " + Describe(aSetter.where) + ": object references need an instance");
        return;
    case SetterKind::AssetRef:
        aSetter.type->assetSet(aAddress, aSetter.asset, aSetter.assetPath);
        return;
    }
}

void ApplyFields(const std::vector<FieldSetter>& aFields, void* aObject, std::vector<PendingRef>* aRefs)
{
    for (const FieldSetter& f : aFields)
        ApplyValue(f.value, f.Address(aObject), aRefs);
}

std::string Describe(const SourceLocation& aWhere)
{
    std::string s = aWhere.file ? *aWhere.file : std::string("?");
    if (aWhere.line > 0) s += ":" + std::to_string(aWhere.line) + ":" + std::to_string(aWhere.column);
    if (!aWhere.pointer.empty()) s += ": " + ShortPointer(aWhere.pointer);
    return s;
}
} // namespace Anvil
