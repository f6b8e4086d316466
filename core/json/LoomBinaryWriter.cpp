/*
 * Appends values to one growing byte buffer in a fixed little-endian layout, so the same bytes
 * come out on any host.
 */
#include "core/json/LoomBinaryWriter.h"

#include <bit>
#include <cstring>

namespace Loom
{
void LoomBinaryWriter::WriteRaw(const void* aData, std::size_t aSize)
{
    const auto* p = static_cast<const std::uint8_t*>(aData);
    if constexpr (std::endian::native == std::endian::little)
        _bytes.insert(_bytes.end(), p, p + aSize);
    else
        for (std::size_t i = aSize; i-- > 0;)
            _bytes.push_back(p[i]);
}

void LoomBinaryWriter::WriteInt32(std::int32_t aValue)
{
    WriteRaw(&aValue, sizeof aValue);
}
void LoomBinaryWriter::WriteFloat(float aValue)
{
    WriteRaw(&aValue, sizeof aValue);
}
void LoomBinaryWriter::WriteDouble(double aValue)
{
    WriteRaw(&aValue, sizeof aValue);
}

void LoomBinaryWriter::WriteString(std::string_view aText)
{
    auto length = static_cast<std::uint32_t>(aText.size());
    // A length of 300 is written as 0xAC 0x02: the low seven bits with the continue bit set, then
    // the remaining 2. Empty text still writes one zero byte, so a length is present.
    while (length >= 0x80)
    {
        WriteByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(length));
    _bytes.insert(_bytes.end(), aText.begin(), aText.end());
}
} // namespace Loom
