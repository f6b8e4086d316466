/*
 * Answers typed questions about a parsed JSON tree and supplies the memory that tree lives in. The
 * accessors test the type tag before touching the union, so a wrong guess yields an empty result
 * instead of reading an inactive member; lookups inherit that test through Members() and Size().
 * The document hands out storage by moving a cursor through blocks that are freed together.
 */
#include "platform/data/JsonValue.h"

#include <algorithm>

namespace Anvil
{
const char* JsonTypeName(JsonType aType)
{
    switch (aType)
    {
    case JsonType::Null:
        return "null";
    case JsonType::Bool:
        return "a boolean";
    case JsonType::Int:
    case JsonType::Double:
        return "a number";
    case JsonType::String:
        return "a string";
    case JsonType::Array:
        return "an array";
    case JsonType::Object:
        return "an object";
    }
    return "a value";
}

long long JsonValue::AsInt() const
{
    if (_type == JsonType::Int) return _u.i;
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (_type == JsonType::Double) return static_cast<long long>(_u.d);
    return 0;
}

double JsonValue::AsDouble() const
{
    if (_type == JsonType::Double) return _u.d;
    if (_type == JsonType::Int) return static_cast<double>(_u.i);
    return 0;
}

std::string_view JsonValue::AsString() const
{
    return _type == JsonType::String ? std::string_view(_u.chars, _count) : std::string_view();
}

std::span<const JsonValue> JsonValue::Items() const
{
    return _type == JsonType::Array ? std::span<const JsonValue>(_u.items, _count)
                                    : std::span<const JsonValue>();
}

std::span<const JsonMember> JsonValue::Members() const
{
    return _type == JsonType::Object ? std::span<const JsonMember>(_u.members, _count)
                                     : std::span<const JsonMember>();
}

std::size_t JsonValue::Size() const
{
    return _type == JsonType::Array || _type == JsonType::Object ? _count : 0;
}

const JsonValue* JsonValue::At(std::size_t aIndex) const
{
    // Size() is 0 for a scalar, so this refuses those too; past it, a value that is not an array
    // must be an object.
    if (aIndex >= Size()) return nullptr;
    return _type == JsonType::Array ? &_u.items[aIndex] : &_u.members[aIndex].value;
}

const JsonValue* JsonValue::Find(std::string_view aKey) const
{
    const JsonMember* m = FindMember(aKey);
    return m ? &m->value : nullptr;
}

const JsonMember* JsonValue::FindMember(std::string_view aKey) const
{
    for (const JsonMember& m : Members())
        if (m.key == aKey) return &m;
    return nullptr;
}

void JsonDocument::Clear()
{
    // The root can point into the blocks, so it is reset before they are freed.
    _root = JsonValue();
    _blocks.clear();
    _cursor = nullptr;
    _left = 0;
    _nextBlock = 8192;
}

void* JsonDocument::Allocate(std::size_t aBytes)
{
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    // Rounds up to a multiple of kAlign, which is a power of two, so the cursor stays aligned for
    // the next request: with 16, a request for 20 becomes (20 + 15) & ~15 = 32.
    aBytes = (aBytes + kAlign - 1) & ~(kAlign - 1);
    if (aBytes > _left)
    {
        // Blocks double up to 64 KB (kept under malloc's mmap threshold, so freed blocks are reused
        // instead of mapped afresh); a larger request gets a block of its own.
        const std::size_t size = std::max(aBytes, _nextBlock);
        _nextBlock = std::min<std::size_t>(_nextBlock * 2, 64 << 10);
        _blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        // The unused tail of the previous block is given up; what was handed out from it stays
        // valid because the block itself does not move.
        _cursor = _blocks.back().get();
        _left = size;
    }
    void* p = _cursor;
    _cursor += aBytes;
    _left -= aBytes;
    return p;
}
} // namespace Anvil
