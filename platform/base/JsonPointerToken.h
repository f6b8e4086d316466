#pragma once
// One reference token of a JSON pointer (RFC 6901): "~" becomes "~0", "/" becomes "~1".
#include <string>
#include <string_view>

namespace Anvil
{
inline std::string EscapeJsonPointerToken(std::string_view aToken)
{
    std::string out;
    out.reserve(aToken.size());
    for (char c : aToken)
    {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
} // namespace Anvil
