/*
 * Builds JSON pointers piece by piece and turns them back into values. Append is the base of the
 * building side: Join uses it on a copy, and Search uses it on one shared buffer while it walks
 * the tree for Of. Resolve walks the other way, unescaping one token at a time and stepping into
 * an object or array with it.
 */
#include "platform/data/JsonPointer.h"

#include "platform/base/JsonPointerToken.h"

#include <charconv>

namespace Anvil
{
std::string JsonPointer::Escape(std::string_view aToken)
{
    return EscapeJsonPointerToken(aToken);
}

void JsonPointer::Append(std::string& aPointer, std::string_view aKey)
{
    aPointer += '/';
    // Keys without '~' or '/' are appended as they are, which saves the temporary string Escape
    // returns.
    if (aKey.find_first_of("~/") == std::string_view::npos)
        aPointer += aKey;
    else
        aPointer += Escape(aKey);
}

void JsonPointer::Append(std::string& aPointer, std::size_t aIndex)
{
    aPointer += '/';
    aPointer += std::to_string(aIndex);
}

std::string JsonPointer::Join(std::string_view aPointer, std::string_view aKey)
{
    // Works on a copy, so the caller can reuse aPointer for the next sibling.
    std::string s(aPointer);
    Append(s, aKey);
    return s;
}

std::string JsonPointer::Join(std::string_view aPointer, std::size_t aIndex)
{
    std::string s(aPointer);
    Append(s, aIndex);
    return s;
}

const JsonValue* JsonPointer::Resolve(const JsonValue& aRoot, std::string_view aPointer, std::string* aError)
{
    auto fail = [&](std::string aWhy) -> const JsonValue*
    {
        if (aError) *aError = std::move(aWhy);
        return nullptr;
    };
    if (aPointer.empty()) return &aRoot;
    if (aPointer.front() != '/') return fail("a JSON pointer starts with '/'");
    const JsonValue* v = &aRoot;
    std::size_t pos = 1;
    for (;;)
    {
        // A trailing '/' yields an empty last token: "/a/" looks up the member "" inside "a".
        const std::size_t slash = aPointer.find('/', pos);
        const std::string_view raw =
            aPointer.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        std::string token;
        // Unescapes in one pass, so a produced '~' is not read again: "~01" becomes "~1", not "/".
        for (std::size_t i = 0; i < raw.size(); ++i)
        {
            if (raw[i] != '~')
            {
                token += raw[i];
                continue;
            }
            if (i + 1 < raw.size() && (raw[i + 1] == '0' || raw[i + 1] == '1'))
            {
                token += raw[i + 1] == '0' ? '~' : '/';
                ++i;
            }
            else
                return fail("'~' must be followed by 0 or 1");
        }
        if (v->IsObject())
        {
            v = v->Find(token);
            if (!v) return fail("no member \"" + token + "\"");
        }
        else if (v->IsArray())
        {
            std::size_t index = 0;
            // "0" is an index but "01" is not. The from_chars checks also refuse "-1", "1x" and
            // numbers too large for size_t.
            const bool leadingZero = token.size() > 1 && token[0] == '0';
            auto r = std::from_chars(token.data(), token.data() + token.size(), index);
            if (token.empty() || leadingZero || r.ec != std::errc() || r.ptr != token.data() + token.size())
                return fail("\"" + token + "\" is not an array index");
            v = v->At(index);
            if (!v) return fail("index " + token + " is past the end of the array");
        }
        else
            return fail("\"" + token + "\" goes into " + JsonTypeName(v->Type()));
        if (slash == std::string_view::npos) return v;
        pos = slash + 1;
    }
}

namespace
{
// Matches by address, not by content, so an equal copy of a value is not found. On success aPath
// is left holding the path; after a miss it is cut back to mark for the next sibling.
bool Search(const JsonValue& aAt, const JsonValue& aTarget, std::string& aPath)
{
    if (&aAt == &aTarget) return true;
    const std::size_t mark = aPath.size();
    if (aAt.IsArray())
    {
        const auto& items = aAt.Items();
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            JsonPointer::Append(aPath, i);
            if (Search(items[i], aTarget, aPath)) return true;
            aPath.resize(mark);
        }
    }
    else if (aAt.IsObject())
    {
        for (const JsonMember& m : aAt.Members())
        {
            JsonPointer::Append(aPath, m.key);
            if (Search(m.value, aTarget, aPath)) return true;
            aPath.resize(mark);
        }
    }
    return false;
}
} // namespace

bool JsonPointer::Of(const JsonValue& aRoot, const JsonValue& aValue, std::string& aOut)
{
    // The root's pointer is "" and a failed search leaves "" too, so the return value alone tells
    // them apart.
    aOut.clear();
    return Search(aRoot, aValue, aOut);
}
} // namespace Anvil
