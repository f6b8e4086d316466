/*
 * Reads colours and floats from text, builds labels, splits paths and resolves dotted member
 * paths. For the last, EvalPath steps through registered fields starting at an object, while
 * EvalStatic looks up a registered static member. Both return an EvalValue, which the templates in
 * the header convert to the type asked for. A failed evaluation returns one with ok unset,
 * reported at the point of failure if the caller wants errors logged.
 */
#include "core/extensions/StringExtension.h"

#include "core/extensions/LoomStaticMembers.h"
#include "core/log/L.h"
#include "platform/reflect/TypeRegistry.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace Loom
{
namespace
{
bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string& NicifyBuilder()
{
    static std::string builder;
    return builder;
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool StringExtension::IsNullOrEmpty(const char* aStr, bool aTrimSpaces)
{
    // The null test must come first, since building a string_view from a null pointer is
    // undefined.
    return aStr == nullptr || IsNullOrEmpty(std::string_view(aStr), aTrimSpaces);
}

bool StringExtension::IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces)
{
    if (!aTrimSpaces) return aStr.empty();
    for (const char c : aStr)
        if (!IsWhite(c)) return false;
    return true;
}

int StringExtension::HexToInt(char aHexValue)
{
    if (aHexValue >= '0' && aHexValue <= '9') return aHexValue - '0';
    if (aHexValue >= 'a' && aHexValue <= 'f') return aHexValue - 'a' + 10;
    if (aHexValue >= 'A' && aHexValue <= 'F') return aHexValue - 'A' + 10;
    return -1;
}

Anvil::Color StringExtension::HexToColor(std::string_view aHex)
{
    // Kept with its "#" so that the warning shows the text as it was passed in.
    const std::string_view original = aHex;
    if (!aHex.empty() && aHex.front() == '#') aHex.remove_prefix(1);

    bool bad = aHex.size() < 3;
    // A position past the end reads as 0 without setting bad; short text is already marked by the
    // length test above.
    const auto digit = [&](std::size_t aIndex)
    {
        if (aIndex >= aHex.size()) return 0;
        const int v = HexToInt(aHex[aIndex]);
        if (v < 0)
        {
            bad = true;
            return 0;
        }
        return v;
    };

    Anvil::Color color;
    // Six or more characters are read as pairs, fewer as single digits. Alpha is read only at
    // exactly 8 or 4 characters and is 1 otherwise.
    if (aHex.size() > 5)
    {
        const auto pair = [&](std::size_t aIndex)
        { return (digit(aIndex) * 16 + digit(aIndex + 1)) / 255.f; };
        color = {pair(0), pair(2), pair(4), aHex.size() == 8 ? pair(6) : 1.f};
    }
    else
    {
        // Times 17 equals writing the digit twice: "8" gives 136, the same as "88" (8 * 16 + 8).
        const auto doubled = [&](std::size_t aIndex) { return digit(aIndex) * 17 / 255.f; };
        color = {doubled(0), doubled(1), doubled(2), aHex.size() == 4 ? doubled(3) : 1.f};
    }
    if (bad) L::Warning("Can't read the colour `" + std::string(original) + "`.", "StringExtension");
    return color;
}

std::string StringExtension::Nicify(std::string_view aStr)
{
    if (aStr.empty()) return {};
    std::string& sb = NicifyBuilder();
    sb.clear();
    // The cast matters: toupper is undefined for a negative char, which bytes above 127 can be.
    sb += static_cast<char>(std::toupper(static_cast<unsigned char>(aStr[0])));
    for (std::size_t i = 1; i < aStr.size(); ++i)
    {
        const char c = aStr[i];
        const char previous = aStr[i - 1];
        if (c == '_')
        {
            sb += ' ';
            continue;
        }
        // An underscore has already added its space, so "max_Value" gives "Max Value" with a
        // single one. Digits get a space only at the start of a run, so "level12" gives "Level
        // 12", but each capital gets its own: "myURL" gives "My U R L".
        if (IsUpper(c) && previous != ' ' && previous != '_')
            sb += ' ';
        else if (IsDigit(c) && previous != ' ' && previous != '_' && !IsDigit(previous))
            sb += ' ';
        sb += c;
    }
    // Copied rather than moved, so the shared builder can keep its capacity for the next call.
    std::string result = sb;
    sb.clear();
    return result;
}

float StringExtension::ToFloat(const char* aStr, float aDefaultValue)
{
    return aStr == nullptr ? aDefaultValue : ToFloat(std::string_view(aStr), aDefaultValue);
}

float StringExtension::ToFloat(std::string_view aStr, float aDefaultValue)
{
    if (aStr.empty()) return aDefaultValue;
    int points = 0;
    int digits = 0;
    // This scan is stricter than from_chars, which would also accept a leading minus, "inf" or
    // "nan". Counting digits rejects a lone ".".
    for (const char c : aStr)
    {
        if (c == '.')
            ++points;
        else if (IsDigit(c))
            ++digits;
        else
            return aDefaultValue;
    }
    if (points > 1 || digits == 0) return aDefaultValue;
    float value = 0.f;
    const char* end = aStr.data() + aStr.size();
    const auto r = std::from_chars(aStr.data(), end, value, std::chars_format::fixed);
    // A value out of float range also ends up here and gives the default.
    if (r.ec != std::errc() || r.ptr != end) return aDefaultValue;
    return value;
}

std::string StringExtension::Parent(std::string_view aDir)
{
    if (aDir.size() <= 1) return std::string(aDir);
    // If the text holds any "/", only "/" separates and backslashes count as ordinary characters.
    const char separator = aDir.find('/') != std::string_view::npos ? '/' : '\\';
    const std::size_t last = aDir.rfind(separator);
    if (last == std::string_view::npos) return std::string(aDir);
    // With a trailing separator, the cut falls after the one before it, which is kept: in "a/b/c/"
    // last is 5 and before is 3, giving "a/b/". "a/" has no earlier separator and comes back
    // unchanged.
    if (last == aDir.size() - 1)
    {
        const std::size_t before = aDir.rfind(separator, last - 1);
        if (last == 0 || before == std::string_view::npos) return std::string(aDir);
        return std::string(aDir.substr(0, before + 1));
    }
    return std::string(aDir.substr(0, last));
}

int StringExtension::LastIndexOfAnySlash(std::string_view aStr)
{
    std::size_t i = aStr.rfind('/');
    if (i == std::string_view::npos) i = aStr.rfind('\\');
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

std::string StringExtension::FileOrDirectoryName(std::string_view aPath)
{
    if (aPath.size() < 2) return std::string(aPath);
    int slash = LastIndexOfAnySlash(aPath);
    const std::size_t dot = aPath.rfind('.');
    // Only a dot after the last slash starts an extension, so "v1.2/readme" (dot 2, slash 4) stays
    // whole and gives "readme".
    if (dot != std::string_view::npos && static_cast<int>(dot) > slash) aPath = aPath.substr(0, dot);
    if (slash >= 0 && static_cast<std::size_t>(slash) == aPath.size() - 1)
    {
        aPath = aPath.substr(0, static_cast<std::size_t>(slash));
        // The slash has to be found again once the trailing one is gone: "dir/sub/" becomes
        // "dir/sub", and the index moves from 7 to 3.
        slash = LastIndexOfAnySlash(aPath);
    }
    return slash < 0 ? std::string(aPath) : std::string(aPath.substr(static_cast<std::size_t>(slash) + 1));
}

namespace
{
// The parts are views into the caller's text and must not outlive it. There is at least one part,
// and empty ones are kept: "a..b" gives "a", "" and "b".
std::vector<std::string_view> SplitDots(std::string_view aStr)
{
    std::vector<std::string_view> parts;
    for (;;)
    {
        const std::size_t dot = aStr.find('.');
        parts.push_back(aStr.substr(0, dot));
        if (dot == std::string_view::npos) break;
        aStr.remove_prefix(dot + 1);
    }
    return parts;
}

std::string Quoted(std::string_view aText)
{
    return "`" + std::string(aText) + "`";
}

// The registered type and complete-object pointer of a scene object.
const Anvil::TypeInfo* TypeOfObject(Anvil::Object* aObject, void*& aPointer)
{
    // The cast to void* gives the address of the most derived object, which matches the dynamic
    // type that typeid looks up. The object must not be null.
    aPointer = dynamic_cast<void*>(aObject);
    return Anvil::TypeRegistry::Find(std::type_index(typeid(*aObject)));
}
} // namespace

void StringExtension::ReportEvalError(std::string_view aStr, const std::string& aMessage)
{
    L::Error("EvalAsProperty error (" + aMessage + ")\n  at EvalAsProperty(" + Quoted(aStr) + ")",
             "StringExtension");
}

StringExtension::EvalValue StringExtension::EvalPath(std::string_view aStr, std::type_index aDynamicType,
                                                     void* aDynamicObject, std::type_index aStaticType,
                                                     void* aStaticObject, bool aLogErrors)
{
    EvalValue result;
    const auto fail = [&](const std::string& aMessage)
    {
        if (aLogErrors) ReportEvalError(aStr, aMessage);
        return EvalValue{};
    };

    // The pointer and the type info change together: the same object may have different addresses
    // as its dynamic and its static type, and fields are accessed relative to the matching one.
    void* current = aDynamicObject;
    const Anvil::TypeInfo* info = Anvil::TypeRegistry::Find(aDynamicType);
    if (!info)
    {
        current = aStaticObject;
        info = Anvil::TypeRegistry::Find(aStaticType);
    }
    if (!info) return fail("the object's type is not registered");

    const std::vector<std::string_view> parts = SplitDots(aStr);
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        // Not reachable for the first part, because info was checked before the loop, so parts[i -
        // 1] exists.
        if (!info) return fail(Quoted(parts[i - 1]) + " has no members");
        void* owner = nullptr;
        const Anvil::FieldInfo* field = info->FindField(parts[i], current, &owner);
        if (!field) return fail(Quoted(info->name) + " has no member " + Quoted(parts[i]));
        void* value = field->access(owner);
        const Anvil::FieldType& type = field->type;
        const bool last = i + 1 == parts.size();

        // A reference at the end of the path yields both the field's address and the object, so
        // Convert can copy the pointer when the types match or else try a dynamic_cast. In the
        // middle, the walk continues in the object's actual type, not the declared one.
        if (type.kind == Anvil::FieldKind::ObjectRef)
        {
            auto* object = static_cast<Anvil::Object*>(type.refGet(value));
            if (last)
            {
                result.ok = true;
                result.none = object == nullptr;
                result.value = value;
                result.type = type.type;
                result.object = object;
                return result;
            }
            if (!object) return fail(Quoted(parts[i]) + " is none");
            info = TypeOfObject(object, current);
            continue;
        }
        // An asset reference at the end of the path skips this branch and is returned as the field
        // itself.
        if (type.kind == Anvil::FieldKind::AssetRef && !last)
        {
            current = type.assetGet ? type.assetGet(value) : nullptr;
            if (!current) return fail(Quoted(parts[i]) + " is none");
            info = Anvil::TypeRegistry::Find(type.target);
            continue;
        }
        if (last)
        {
            result.ok = true;
            result.value = value;
            result.type = type.type;
            return result;
        }
        // A record lies inside its owner, so the field's address is the next object. Other kinds
        // leave info null, and the next part then fails with "has no members".
        current = value;
        info = type.kind == Anvil::FieldKind::Record ? Anvil::TypeRegistry::Find(type.target) : nullptr;
    }
    return fail("empty path");
}

StringExtension::EvalValue StringExtension::EvalStatic(std::string_view aStr, bool aLogErrors)
{
    // The last dot splits type from member, so a type name may contain dots: "A.B.c" means member
    // "c" of "A.B". Without a dot, the type name is empty.
    const std::size_t dot = aStr.rfind('.');
    const std::string_view typeName =
        dot == std::string_view::npos ? std::string_view{} : aStr.substr(0, dot);
    const std::string_view member = dot == std::string_view::npos ? aStr : aStr.substr(dot + 1);

    // A type known to either registry passes, so a missing member gets its own message below.
    if (!LoomStaticMembers::HasType(typeName) && !Anvil::TypeRegistry::Find(typeName))
    {
        if (aLogErrors)
            ReportEvalError(aStr, "Type " + std::string(typeName) +
                                      " could not be found in any of the domain assemblies");
        return {};
    }
    const LoomStaticMembers::Member* m = LoomStaticMembers::Find(typeName, member);
    if (!m)
    {
        if (aLogErrors) ReportEvalError(aStr, Quoted(typeName) + " has no static member " + Quoted(member));
        return {};
    }
    EvalValue result;
    result.ok = true;
    // The result owns what was read, so unlike EvalPath it doesn't point into live data.
    result.held = m->read();
    result.none = !result.held.has_value();
    return result;
}
} // namespace Loom
