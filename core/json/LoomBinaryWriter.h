#pragma once
// Little-endian byte writer for the binary JSON form; strings are written as
// their byte count in 7-bit groups (low group first) followed by the bytes.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Loom
{
class LoomBinaryWriter
{
  public:
    void WriteByte(std::uint8_t aValue) { _bytes.push_back(aValue); }
    void WriteInt32(std::int32_t aValue);
    void WriteFloat(float aValue);
    void WriteDouble(double aValue);
    void WriteBool(bool aValue) { WriteByte(aValue ? 1 : 0); }
    void WriteString(std::string_view aText);

    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    void Clear() { _bytes.clear(); }

  private:
    void WriteRaw(const void* aData, std::size_t aSize);
    std::vector<std::uint8_t> _bytes;
};
} // namespace Loom
