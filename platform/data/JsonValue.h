#pragma once
// JsonValue and JsonDocument: a read-only JSON tree that remembers where each
// value was written (1-based line and column, columns counted in characters).
//
// Numbers keep integers and fractions apart: "3" is Int, "3.0" and "3e2" are
// Double (an integer too large for 64 bits becomes a Double). Object members
// stay in file order. JsonReader builds the tree into a JsonDocument, which
// owns every value and string in a few large blocks (a 1 MB file is a handful
// of allocations, not one per value). Values, strings and spans handed out
// are views into the document and live as long as it does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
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
    [[nodiscard]] bool AsBool() const { return _type == JsonType::Bool && _u.b; }
    [[nodiscard]] long long AsInt() const;
    [[nodiscard]] double AsDouble() const;
    [[nodiscard]] std::string_view AsString() const;
    [[nodiscard]] std::span<const JsonValue> Items() const;
    [[nodiscard]] std::span<const JsonMember> Members() const;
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
    std::uint32_t _count = 0; // string length, element or member count
    union
    {
        bool b;
        long long i;
        double d;
        const char* chars;
        const JsonValue* items;
        const JsonMember* members;
    } _u{};
};

struct JsonMember
{
    std::string_view key;
    std::uint32_t line = 0; // where the key starts
    std::uint32_t column = 0;
    JsonValue value;
};

class JsonDocument
{
  public:
    JsonDocument() = default;
    JsonDocument(JsonDocument&&) noexcept = default;
    JsonDocument& operator=(JsonDocument&&) noexcept = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    [[nodiscard]] const JsonValue& Root() const { return _root; }
    void Clear();

  private:
    friend class JsonParser;
    void* Allocate(std::size_t aBytes);

    JsonValue _root;
    std::vector<std::unique_ptr<std::byte[]>> _blocks;
    std::byte* _cursor = nullptr;
    std::size_t _left = 0;
    std::size_t _nextBlock = 8192;
};
} // namespace Anvil
