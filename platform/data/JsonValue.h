#pragma once
// JsonValue: a read-only JSON document tree that remembers where each value
// was written (1-based line and column, columns counted in characters).
//
// Numbers keep integers and fractions apart: "3" is Int, "3.0" and "3e2" are
// Double (an integer too large for 64 bits becomes a Double). Object members
// stay in file order. JsonReader builds the tree; nothing else changes it.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Anvil
{
enum class JsonType : std::uint8_t
{
    Null,
    Bool,
    Int,
    Double,
    String,
    Array,
    Object,
};

// "null", "a boolean", "a number", "a string", "an array", "an object" (for "found ..." messages).
const char* JsonTypeName(JsonType aType);

struct JsonMember;

class JsonValue
{
public:
    JsonValue() = default;

    [[nodiscard]] JsonType Type() const { return _type; }
    [[nodiscard]] bool IsNull() const { return _type == JsonType::Null; }
    [[nodiscard]] bool IsBool() const { return _type == JsonType::Bool; }
    [[nodiscard]] bool IsInt() const { return _type == JsonType::Int; }
    [[nodiscard]] bool IsDouble() const { return _type == JsonType::Double; }
    [[nodiscard]] bool IsNumber() const { return _type == JsonType::Int || _type == JsonType::Double; }
    [[nodiscard]] bool IsString() const { return _type == JsonType::String; }
    [[nodiscard]] bool IsArray() const { return _type == JsonType::Array; }
    [[nodiscard]] bool IsObject() const { return _type == JsonType::Object; }

    // Accessors of the wrong type return false, 0, an empty string or an empty list.
    [[nodiscard]] bool AsBool() const { return _type == JsonType::Bool && _number.b; }
    [[nodiscard]] long long AsInt() const;
    [[nodiscard]] double AsDouble() const;
    [[nodiscard]] const std::string& AsString() const;
    [[nodiscard]] const std::vector<JsonValue>& Items() const;
    [[nodiscard]] const std::vector<JsonMember>& Members() const;
    // Elements of an array or members of an object.
    [[nodiscard]] std::size_t Size() const;
    [[nodiscard]] const JsonValue* At(std::size_t aIndex) const;
    // The member's value, or null when there is no such key (or this is not an object).
    [[nodiscard]] const JsonValue* Find(std::string_view aKey) const;
    [[nodiscard]] const JsonMember* FindMember(std::string_view aKey) const;

    [[nodiscard]] int Line() const { return static_cast<int>(_line); }
    [[nodiscard]] int Column() const { return static_cast<int>(_column); }

private:
    friend class JsonParser;
    JsonType _type = JsonType::Null;
    std::uint32_t _line = 0;
    std::uint32_t _column = 0;
    union
    {
        bool b;
        long long i;
        double d;
    } _number{};
    // One of: nothing, the string, the array's items, the object's members.
    std::variant<std::monostate, std::string, std::vector<JsonValue>, std::vector<JsonMember>> _data;
};

struct JsonMember
{
    std::string key;
    std::uint32_t line = 0; // where the key starts
    std::uint32_t column = 0;
    JsonValue value;
};
} // namespace Anvil
