#pragma once
// FieldSetter: a field assignment compiled from designer data, with its value
// already converted, so applying it to a new object does no JSON work.
//
// A ValueSetter writes one value of a FieldType at an address: a plain value
// (copied), an enumeration value, a record (its own field setters, applied in
// place so unnamed fields keep their defaults), a list (resized, then one
// setter per element), an object reference (resolved once every object of the
// instance exists) or an asset reference (loaded when the template was).
// Internal to the data module; built by FieldCompiler, used by Instantiate and
// the data-asset loader.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Anvil
{
// Where a value was written, for messages after the JSON is gone.
struct SourceLocation
{
    std::shared_ptr<const std::string> file;
    int line = 0;
    int column = 0;
    std::string pointer;
};

using PlainValue = std::variant<int, float, bool, std::string, Vector2, Vector3, Vector4, Quaternion, Color>;

enum class SetterKind : std::uint8_t
{
    Plain,
    Enum,
    Record,
    List,
    ObjectRef,
    AssetRef,
};

// Which object of an instance a reference lands on.
enum : int
{
    RefSlotGameObject = -1, // the GameObject itself
    RefSlotTransform = -2,
    RefSlotProbe = -3, // the first component the field accepts (its type is not registered)
};

struct FieldSetter;

struct ValueSetter
{
    SetterKind kind = SetterKind::Plain;
    const FieldType* type = nullptr;
    PlainValue plain;
    long long enumValue = 0;
    std::vector<FieldSetter> fields;   // Record
    std::vector<ValueSetter> elements; // List

    // ObjectRef: null, or a path relative to the node refUp levels above the component's object.
    bool refNull = true;
    std::string refPath;
    int refUp = 0;
    const TypeInfo* refComponent = nullptr; // "component": the type to pick on the target object
    bool refComponentIsTransform = false;
    int refObject = -1;              // resolved: index of the target among the instance's objects
    int refSlot = RefSlotGameObject; // resolved: RefSlot* or the index among the target's template components

    // AssetRef: null when the path is empty; asset may be null when it loads lazily (a cycle).
    std::string assetPath;
    std::shared_ptr<void> asset;

    SourceLocation where;
};

struct FieldSetter
{
    std::string name;
    const FieldInfo* field = nullptr;
    // From the object's own type up to the type that declares the field.
    std::vector<void* (*)(void*)> upcasts;
    ValueSetter value;

    [[nodiscard]] void* Address(void* aObject) const
    {
        for (auto up : upcasts)
            aObject = up(aObject);
        return field->access(aObject);
    }
};

// A reference waiting for the objects of its instance.
struct PendingRef
{
    void* address;
    const ValueSetter* setter;
};

// Writes aSetter's value at aAddress; object references are queued on aRefs (null: refused, logged).
void ApplyValue(const ValueSetter& aSetter, void* aAddress, std::vector<PendingRef>* aRefs);
void ApplyFields(const std::vector<FieldSetter>& aFields, void* aObject, std::vector<PendingRef>* aRefs);
// A location as messages show it: "Tools/Saw.json:3:9: /components/0/target".
std::string Describe(const SourceLocation& aWhere);
} // namespace Anvil
