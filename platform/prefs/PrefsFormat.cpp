/*
 * Converts between the text of the preference file and PrefsData. Reading streams the JSON through
 * Validator, which follows its place in the root object and the three typed sections, stores good
 * values as they arrive and notes shape errors without stopping. ParsePrefsText then decides: a
 * syntax error comes first, then a shape error, and the data is handed over only when there is
 * neither. Writing builds the same four members in a fixed order, including empty sections,
 * because the reader rejects a file that lacks one of them.
 */
#include "platform/prefs/PrefsFormat.h"

#include "platform/base/JsonPointerToken.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>

namespace Anvil
{
namespace
{
// Members keep their written order and floats stay 32-bit, so a float is
// printed in its own shortest form ("0.1", not 0.10000000149011612) and read
// back with strtof: exact both ways.
using PrefsJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// Which member of the root object the parser is in. The values also index Validator::_seen, so a
// new one needs a larger array there as well as entries in the loops that list the sections.
enum class Section
{
    None,
    Version,
    Ints,
    Floats,
    Strings,
};

// These names are matched against the file's keys and used in error paths. FormatPrefsText writes
// the same names as literals, so the two must change together.
const char* SectionName(Section aSection)
{
    switch (aSection)
    {
    case Section::Version:
        return "version";
    case Section::Ints:
        return "ints";
    case Section::Floats:
        return "floats";
    case Section::Strings:
        return "strings";
    case Section::None:
        break;
    }
    return "";
}

std::string PointerToken(std::string_view aKey)
{
    return EscapeJsonPointerToken(aKey);
}

// Checks the shape while the parser streams; never builds a tree, so deep or
// huge garbage costs no more than reading it. The first shape problem is
// kept, but a bad version wins: it explains everything else.
class Validator final : public nlohmann::json_sax<PrefsJson>
{
  public:
    explicit Validator(std::string_view aText) : _text(aText) {}

    PrefsData data;
    std::string syntaxError;

    [[nodiscard]] std::string ShapeError() const
    {
        return !_versionError.empty() ? _versionError : _shapeError;
    }

    bool null() override { return Scalar("null"); }
    bool boolean(bool) override { return Scalar("a boolean"); }
    bool number_integer(number_integer_t aValue) override
    {
        // Splits by sign so that Integer can compare each half in its own type; a non-negative
        // value takes the same way as number_unsigned.
        return aValue < 0 ? Integer(true, aValue, 0) : Integer(false, 0, static_cast<std::uint64_t>(aValue));
    }
    bool number_unsigned(number_unsigned_t aValue) override { return Integer(false, 0, aValue); }
    bool number_float(number_float_t aValue, const string_t&) override
    {
        if (_skip > 0) return true;
        if (_depth == 1 && _section == Section::Version)
            return Fail(_versionError, "/version",
                        "expected the integer " + std::to_string(PrefsFormatVersion) + ", found a fraction");
        if (_depth == 2 && _section == Section::Floats)
        {
            if (!std::isfinite(aValue))
                return Fail(_shapeError, Here(), "number is out of range for a float");
            return Store(data.floats, aValue);
        }
        return Scalar("a fraction");
    }
    bool string(string_t& aValue) override
    {
        if (_skip > 0) return true;
        if (_depth == 2 && _section == Section::Strings) return Store(data.strings, std::move(aValue));
        return Scalar("a string");
    }
    bool binary(binary_t&) override { return Scalar("binary data"); }

    bool start_object(std::size_t) override { return Open("an object", true); }
    bool start_array(std::size_t) override { return Open("an array", false); }
    bool end_array() override { return Close(); }
    bool end_object() override
    {
        // Depth 1 with nothing skipped means the root object itself is closing, the first moment a
        // member is known to be missing. The loop reports just the first one, version before the
        // others.
        if (_skip == 0 && _depth == 1)
            for (Section s : {Section::Version, Section::Ints, Section::Floats, Section::Strings})
                if (!_seen[static_cast<int>(s)])
                {
                    Fail(s == Section::Version ? _versionError : _shapeError, "",
                         std::string("missing member \"") + SectionName(s) + "\"");
                    break;
                }
        return Close();
    }

    bool key(string_t& aKey) override
    {
        if (_skip > 0) return true;
        if (_depth == 1)
        {
            // Cleared first, so an unknown member leaves None behind. Its value is then either
            // skipped as a container or reported into a slot that is already filled, and adds no
            // second message.
            _section = Section::None;
            for (Section s : {Section::Version, Section::Ints, Section::Floats, Section::Strings})
                if (aKey == SectionName(s)) _section = s;
            if (_section == Section::None)
                return Fail(_shapeError, "/" + PointerToken(aKey), "unknown member");
            if (_seen[static_cast<int>(_section)])
                return Fail(_shapeError, "/" + PointerToken(aKey), "member appears twice");
            _seen[static_cast<int>(_section)] = true;
            return true;
        }
        _key = std::move(aKey);
        // A key may occur once across all three sections, not just within its own: "a" in ints and
        // again in floats is an error at /floats/a. The check looks at values stored so far, which
        // works because sections are read one after another.
        for (Section s : {Section::Ints, Section::Floats, Section::Strings})
            if (Has(s, _key))
                return Fail(_shapeError, Here(),
                            s == _section ? std::string("key appears twice")
                                          : "key is also in \"" + std::string(SectionName(s)) +
                                                "\" (a key holds one type)");
        return true;
    }

    bool parse_error(std::size_t aPosition, const std::string&,
                     const nlohmann::detail::exception& aError) override
    {
        // The byte offset names the character just read; turn it into the
        // line and column a person looks for in an editor.
        std::size_t index = aPosition > 0 ? aPosition - 1 : 0;
        // At the end of the text the reported position can lie past the last character.
        if (index > _text.size()) index = _text.size();
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < index; ++i)
            if (_text[i] == '\n')
            {
                ++line;
                lineStart = i + 1;
            }
        std::string what = aError.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        if (auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
        // Errors of other kinds, such as a number overflow, do not start this way and keep their
        // text whole.
        if (what.rfind("parse error", 0) == 0)
            if (auto p = what.find(": "); p != std::string::npos) what.erase(0, p + 2);
        syntaxError = "line " + std::to_string(line) + ", column " + std::to_string(index - lineStart + 1) +
                      ": " + what;
        // The one callback that stops the parser; shape problems return true and let it go on.
        return false;
    }

  private:
    std::string Here() const { return std::string("/") + SectionName(_section) + "/" + PointerToken(_key); }

    bool Has(Section aSection, const std::string& aKey) const
    {
        switch (aSection)
        {
        case Section::Ints:
            return data.ints.count(aKey) != 0;
        case Section::Floats:
            return data.floats.count(aKey) != 0;
        case Section::Strings:
            return data.strings.count(aKey) != 0;
        default:
            return false;
        }
    }

    template <typename Map, typename Value> bool Store(Map& aMap, Value&& aValue)
    {
        aMap.emplace(_key, std::forward<Value>(aValue));
        return true;
    }

    // Notes a shape problem as "path: message" unless the slot already holds one, so each slot
    // keeps its first. An empty aWhere stands for the root and prints as "/".
    bool Fail(std::string& aSlot, const std::string& aWhere, const std::string& aWhat)
    {
        if (aSlot.empty()) aSlot = (aWhere.empty() ? std::string("/") : aWhere) + ": " + aWhat;
        // Keep reading: a bad version further on is the better explanation.
        return true;
    }

    std::string Expected() const
    {
        switch (_section)
        {
        case Section::Version:
            return "the integer " + std::to_string(PrefsFormatVersion);
        case Section::Ints:
            return "a 32-bit integer";
        case Section::Floats:
            return "a number";
        case Section::Strings:
            return "a string";
        case Section::None:
            break;
        }
        return "a value";
    }

    // Reports a value that does not fit where it stands; Open uses it for misplaced objects and
    // arrays too. The depth picks the wording: 0 is the root value, 1 a member of the root, 2 an
    // entry in a section.
    bool Scalar(const char* aFound)
    {
        if (_skip > 0) return true;
        if (_depth == 0) return Fail(_shapeError, "", std::string("expected an object, found ") + aFound);
        if (_depth == 1)
        {
            if (_section == Section::Version)
                return Fail(_versionError, "/version", "expected " + Expected() + ", found " + aFound);
            return Fail(_shapeError, std::string("/") + SectionName(_section),
                        std::string("expected an object, found ") + aFound);
        }
        return Fail(_shapeError, Here(), "expected " + Expected() + ", found " + aFound);
    }

    // aValue holds a negative number; aUnsigned a non-negative one.
    bool Integer(bool aNegative, std::int64_t aValue, std::uint64_t aUnsigned)
    {
        if (_skip > 0) return true;
        std::string text = aNegative ? std::to_string(aValue) : std::to_string(aUnsigned);
        if (_depth == 1 && _section == Section::Version)
        {
            // The unsigned comparison is reached only for non-negative numbers, so a negative
            // version cannot match by wrapping round.
            if (!aNegative && aUnsigned == static_cast<std::uint64_t>(PrefsFormatVersion)) return true;
            return Fail(_versionError, "/version",
                        "unsupported version " + text + " (this build reads version " +
                            std::to_string(PrefsFormatVersion) + ")");
        }
        // A whole number is welcome among the floats: 3 is stored as 3.0. Large ones round to the
        // nearest float, so 16777217 becomes 16777216.
        if (_depth == 2 && _section == Section::Floats)
            return Store(data.floats, aNegative ? static_cast<float>(aValue) : static_cast<float>(aUnsigned));
        if (_depth == 2 && _section == Section::Ints)
        {
            constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
            constexpr std::uint64_t hi = std::numeric_limits<std::int32_t>::max();
            // Signed is compared with signed and unsigned with unsigned: -2147483648 fits,
            // 2147483648 does not, and no value is narrowed before this test.
            bool fits = aNegative ? aValue >= lo : aUnsigned <= hi;
            if (!fits) return Fail(_shapeError, Here(), "integer " + text + " is out of the 32-bit range");
            return Store(data.ints, aNegative ? static_cast<std::int32_t>(aValue)
                                              : static_cast<std::int32_t>(aUnsigned));
        }
        return Scalar("a number");
    }

    // Enters the root object or a section's object and skips every other container. In {"ints":
    // {"a": [1, 2]}} the two objects raise _depth to 2, the array is reported at /ints/a and sets
    // _skip to 1, and 1 and 2 pass unread until its end brings _skip back to 0.
    bool Open(const char* aFound, bool aObject)
    {
        if (_skip > 0)
        {
            ++_skip;
            return true;
        }
        bool wanted = aObject && (_depth == 0 ||
                                  (_depth == 1 && _section != Section::Version && _section != Section::None));
        if (!wanted)
        {
            // Has to come before _skip is raised, because Scalar stays silent while something is
            // being skipped.
            Scalar(aFound);
            ++_skip;
            return true;
        }
        ++_depth;
        return true;
    }

    // Mirrors Open: while skipping, an end belongs to the skipped value and must not touch _depth.
    // Leaving a section clears _section until the next key sets it.
    bool Close()
    {
        if (_skip > 0)
        {
            --_skip;
            return true;
        }
        --_depth;
        if (_depth == 1) _section = Section::None;
        return true;
    }

    // A view of the caller's text, used only to work out line and column; the text must outlive
    // the parse.
    std::string_view _text;
    // 0 outside the root, 1 inside it, 2 inside a section. It goes no deeper, since Open skips
    // containers found in a section.
    int _depth = 0;
    // Number of open containers inside a rejected value, itself included. While it is above 0 the
    // callbacks ignore what they get.
    int _skip = 0;
    Section _section = Section::None;
    // The latest key read inside a section; Store files the next value under it and Here names it
    // in errors.
    std::string _key;
    bool _seen[5] = {};
    std::string _shapeError;
    std::string _versionError;
};
} // namespace

// Blank text is caught before the parser runs, so an empty file gets a plain message. On failure
// result.data keeps its default contents, even if the validator had stored some values.
PrefsParseResult ParsePrefsText(std::string_view aText)
{
    PrefsParseResult result;
    if (aText.find_first_not_of(" \t\r\n") == std::string_view::npos)
    {
        result.error = aText.empty() ? "the file is empty" : "the file holds only blanks";
        return result;
    }
    Validator validator(aText);
    bool parsed = PrefsJson::sax_parse(aText.begin(), aText.end(), &validator);
    if (!validator.syntaxError.empty() || !parsed)
    {
        result.error = validator.syntaxError.empty() ? "syntax error" : validator.syntaxError;
        return result;
    }
    result.error = validator.ShapeError();
    if (!result.error.empty()) return result;
    result.ok = true;
    result.data = std::move(validator.data);
    return result;
}

std::string FormatPrefsText(const PrefsData& aData)
{
    // The sections' keys come sorted and unique, so they are appended
    // directly: ordered_map's own insert searches linearly, which would make
    // a large file quadratic.
    auto section = [](const auto& aMap, auto aConvert)
    {
        PrefsJson object = PrefsJson::object();
        // Reaches the vector beneath ordered_map, whose emplace_back does no duplicate check. This
        // holds only while the maps in PrefsData keep their keys unique.
        auto& entries = static_cast<PrefsJson::object_t::Container&>(*object.get_ptr<PrefsJson::object_t*>());
        entries.reserve(aMap.size());
        for (const auto& [key, value] : aMap)
            entries.emplace_back(key, aConvert(value));
        return object;
    };
    auto same = [](const auto& aValue) { return PrefsJson(aValue); };
    PrefsJson root = PrefsJson::object();
    root["version"] = PrefsFormatVersion;
    root["ints"] = section(aData.ints, same);
    // A non-finite float would print as null and spoil the whole file.
    root["floats"] =
        section(aData.floats, [](float aValue) { return PrefsJson(std::isfinite(aValue) ? aValue : 0.0f); });
    root["strings"] = section(aData.strings, same);
    // With the replace handler, bytes that are not valid UTF-8 are written as the replacement
    // character; the default handler would throw and nothing would be saved.
    std::string text = root.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace);
    text += '\n';
    return text;
}
} // namespace Anvil
