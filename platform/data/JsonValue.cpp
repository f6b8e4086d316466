#include "platform/data/JsonValue.h"

namespace Anvil
{
namespace
{
const std::string kEmptyString;
const std::vector<JsonValue> kNoItems;
const std::vector<JsonMember> kNoMembers;
} // namespace

const char* JsonTypeName(JsonType aType)
{
    switch (aType)
    {
    case JsonType::Null: return "null";
    case JsonType::Bool: return "a boolean";
    case JsonType::Int:
    case JsonType::Double: return "a number";
    case JsonType::String: return "a string";
    case JsonType::Array: return "an array";
    case JsonType::Object: return "an object";
    }
    return "a value";
}

long long JsonValue::AsInt() const
{
    if (_type == JsonType::Int) return _number.i;
    if (_type == JsonType::Double) return static_cast<long long>(_number.d);
    return 0;
}

double JsonValue::AsDouble() const
{
    if (_type == JsonType::Double) return _number.d;
    if (_type == JsonType::Int) return static_cast<double>(_number.i);
    return 0;
}

const std::string& JsonValue::AsString() const
{
    const auto* s = std::get_if<std::string>(&_data);
    return s ? *s : kEmptyString;
}
const std::vector<JsonValue>& JsonValue::Items() const
{
    const auto* v = std::get_if<std::vector<JsonValue>>(&_data);
    return v ? *v : kNoItems;
}
const std::vector<JsonMember>& JsonValue::Members() const
{
    const auto* v = std::get_if<std::vector<JsonMember>>(&_data);
    return v ? *v : kNoMembers;
}

std::size_t JsonValue::Size() const
{
    if (_type == JsonType::Array) return Items().size();
    if (_type == JsonType::Object) return Members().size();
    return 0;
}

const JsonValue* JsonValue::At(std::size_t aIndex) const
{
    if (_type == JsonType::Array) return aIndex < Items().size() ? &Items()[aIndex] : nullptr;
    if (_type == JsonType::Object) return aIndex < Members().size() ? &Members()[aIndex].value : nullptr;
    return nullptr;
}

const JsonValue* JsonValue::Find(std::string_view aKey) const
{
    const JsonMember* m = FindMember(aKey);
    return m ? &m->value : nullptr;
}

const JsonMember* JsonValue::FindMember(std::string_view aKey) const
{
    if (_type != JsonType::Object) return nullptr;
    for (const JsonMember& m : Members())
        if (m.key == aKey) return &m;
    return nullptr;
}
} // namespace Anvil
