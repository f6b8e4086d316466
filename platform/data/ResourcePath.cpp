/*
 * Checks the text of a path rule by rule and wraps it in a ResourcePath only if it passes. Checks
 * on the whole text run first, then a loop looks at each segment between slashes; the first broken
 * rule ends the check and supplies the reason.
 */
#include "platform/data/ResourcePath.h"

#include "platform/data/DataLimits.h"

namespace Anvil
{
bool ResourcePath::IsValid(std::string_view aText, std::string* aWhy)
{
    // Returns false so that a check can refuse and leave in one statement; aWhy may be null.
    auto refuse = [aWhy](std::string aReason)
    {
        if (aWhy) *aWhy = std::move(aReason);
        return false;
    };
    if (aText.empty()) return refuse("the path is empty");
    if (aText.size() > DataLimits::MaxPathBytes)
        return refuse("the path is " + std::to_string(aText.size()) + " bytes; at most " +
                      std::to_string(DataLimits::MaxPathBytes) + " are allowed");
    if (aText.find('\\') != std::string_view::npos) return refuse("backslashes are not allowed; use '/'");
    if (aText.find('\0') != std::string_view::npos) return refuse("the path holds a NUL character");
    if (aText.front() == '/')
        return refuse("absolute paths are not allowed; paths start inside the assets root");
    if (aText.find(':') != std::string_view::npos) return refuse("drive letters and ':' are not allowed");
    std::size_t pos = 0;
    for (;;)
    {
        const std::size_t slash = aText.find('/', pos);
        const std::string_view seg =
            aText.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        // Catches doubled and trailing slashes: for "a/", pos becomes 2, the end of the text, and
        // substr yields an empty last segment.
        if (seg.empty()) return refuse("empty path segment");
        if (seg == "..") return refuse("\"..\" would leave the assets root");
        if (seg == ".") return refuse("\".\" segments are not allowed");
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return true;
}

bool ResourcePath::Make(std::string_view aText, ResourcePath& aOut, std::string* aWhy)
{
    if (!IsValid(aText, aWhy)) return false;
    // aOut is touched only on success.
    aOut = ResourcePath(aText);
    return true;
}
} // namespace Anvil
