/*
 * Parses JSON text into a JsonDocument by recursive descent, in one pass over the bytes from _p to
 * _end. ParseValue looks at the first character and hands over to the parser for that kind, and
 * arrays and objects call back into it for their contents. Finished strings and containers are
 * copied into memory taken from the document, while unfinished ones wait in scratch buffers the
 * whole parse shares. The first failure is recorded with its line and column, and each caller then
 * returns false up to Run, which leaves the document cleared.
 */
#include "platform/data/JsonReader.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace Anvil
{
// Good for one Run: the cursor, line count and failure flag are set at construction and not reset.
class JsonParser
{
  public:
    JsonParser(std::string_view aText, std::string_view aFile, JsonDocument& aDocument)
        : _p(aText.data()), _end(aText.data() + aText.size()), _lineStart(aText.data()), _file(aFile),
          _doc(aDocument)
    {
    }

    bool Run(DataError& aError)
    {
        _doc.Clear();
        if (_end - _p >= 3 && std::memcmp(_p, "\xEF\xBB\xBF", 3) == 0)
        {
            _p += 3;
            // The byte order mark must not count as a column, so the first line starts after it.
            _lineStart = _p;
        }
        SkipSpace();
        JsonValue root;
        if (ParseValue(root, 0))
        {
            SkipSpace();
            // One value must fill the whole text: {"a":1} x fails at the x. The root is stored
            // after this check, so the document does not get a tree from refused text.
            if (_p == _end)
            {
                _doc._root = root;
                return true;
            }
            Fail(_p, "expected the end of the text after the value, found " + Describe(_p));
        }
        _doc.Clear();
        aError = std::move(_error);
        return false;
    }

  private:
    static constexpr int kMaxDepth = JsonReader::MaxDepth;

    // Keeps the first failure and ignores later ones. It returns false in every case, so callers
    // can write "return Fail(...)". aAt has to be on the current line, because _line and
    // _lineStart are used for the position.
    bool Fail(const char* aAt, std::string aMessage)
    {
        if (_failed) return false;
        _failed = true;
        _error.file = std::string(_file);
        _error.line = _line;
        // Errors are rare: count the characters of the line up to the failure.
        int col = 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. For x in the
        // line "é" x, the byte offset is 5 but the column is 5 as well, counted from 1, because é
        // takes two bytes.
        for (const char* q = _lineStart; q < aAt && q < _end; ++q)
            if ((static_cast<unsigned char>(*q) & 0xC0) != 0x80) ++col;
        _error.column = col;
        _error.message = std::move(aMessage);
        return false;
    }

    // Names what stands at aAt for a "found ..." message. Control and non-ASCII bytes are spelled
    // out as numbers, so the message itself stays printable.
    std::string Describe(const char* aAt) const
    {
        if (aAt >= _end) return "the end of the text";
        const unsigned char c = static_cast<unsigned char>(*aAt);
        if (c == '\n' || c == '\r') return "a line break";
        if (c < 0x20 || c == 0x7F)
        {
            char buf[32];
            std::snprintf(buf, sizeof buf, "a control character (U+%04X)", c);
            return buf;
        }
        if (c >= 0x80)
        {
            char buf[48];
            std::snprintf(buf, sizeof buf, "a non-ASCII character (byte 0x%02X)", c);
            return buf;
        }
        // A word reads better than its first letter ("found 'nul'", "found 'True'").
        if (std::isalpha(c))
        {
            const char* q = aAt;
            // At most 16 characters are quoted, so a long run of letters cannot flood the message.
            while (q < _end && q - aAt < 16 && std::isalnum(static_cast<unsigned char>(*q)))
                ++q;
            return "'" + std::string(aAt, q) + "'";
        }
        return std::string("'") + static_cast<char>(c) + "'";
    }

    // Gets the column by subtraction instead of counting, since it runs for every value. It agrees
    // with Fail because _lineCont holds the continuation bytes of the strings already closed on
    // this line.
    void Place(JsonValue& aValue, const char* aAt) const
    {
        aValue._line = static_cast<std::uint32_t>(_line);
        aValue._column = static_cast<std::uint32_t>(aAt - _lineStart - _lineCont + 1);
    }

    // aNext is the first byte of the new line. The three position fields have to change together,
    // or later columns would be measured from the wrong start.
    void NewLine(const char* aNext)
    {
        ++_line;
        _lineStart = aNext;
        _lineCont = 0;
    }

    void SkipSpace()
    {
        while (_p < _end)
        {
            const char c = *_p;
            if (c == ' ' || c == '\t')
                ++_p;
            else if (c == '\n')
            {
                ++_p;
                NewLine(_p);
            }
            else if (c == '\r')
            {
                ++_p;
                // "\r\n" counts as one line break, and a lone '\r' counts as one too.
                if (_p < _end && *_p == '\n') ++_p;
                NewLine(_p);
            }
            else
                break;
        }
    }

    // aDepth is the number of containers around this value; a container passes on one more, so an
    // outermost array has depth 1. Expects _p on the value's first character, with spaces already
    // skipped.
    bool ParseValue(JsonValue& aOut, int aDepth)
    {
        if (_p >= _end) return Fail(_p, "expected a value, found the end of the text");
        Place(aOut, _p);
        switch (*_p)
        {
        case '{':
            return ParseObject(aOut, aDepth + 1);
        case '[':
            return ParseArray(aOut, aDepth + 1);
        case '"':
        {
            aOut._type = JsonType::String;
            std::string_view text;
            if (!ParseString(text)) return false;
            // Points at the copy ParseString made in the document, not at the input. _count is the
            // length in bytes, not in characters.
            aOut._u.chars = text.data();
            aOut._count = static_cast<std::uint32_t>(text.size());
            return true;
        }
        case 't':
            return ParseLiteral(aOut, "true", JsonType::Bool, true);
        case 'f':
            return ParseLiteral(aOut, "false", JsonType::Bool, false);
        case 'n':
            return ParseLiteral(aOut, "null", JsonType::Null, false);
        default:
            if (*_p == '-' || (*_p >= '0' && *_p <= '9')) return ParseNumber(aOut);
            return Fail(_p, "expected a value (object, array, string, number, true, false or null), found " +
                                Describe(_p));
        }
    }

    bool ParseLiteral(JsonValue& aOut, std::string_view aWord, JsonType aType, bool aFlag)
    {
        // The length is compared first so that memcmp does not read past the end of the text.
        if (static_cast<std::size_t>(_end - _p) >= aWord.size() &&
            std::memcmp(_p, aWord.data(), aWord.size()) == 0)
        {
            const char* after = _p + aWord.size();
            // The word must end here: "nullable" is refused as a whole instead of being read as
            // null followed by stray text.
            if (after == _end || !std::isalnum(static_cast<unsigned char>(*after)))
            {
                _p = after;
                aOut._type = aType;
                aOut._u.b = aFlag;
                return true;
            }
        }
        return Fail(_p, "expected a value (object, array, string, number, true, false or null), found " +
                            Describe(_p));
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Checks the JSON grammar by hand before converting, because from_chars alone is more lenient:
    // it would take "01" or "1.". Expects _p on '-' or a digit.
    bool ParseNumber(JsonValue& aOut)
    {
        const char* start = _p;
        const char* q = _p;
        if (*q == '-')
        {
            ++q;
            if (q >= _end || !IsDigit(*q)) return Fail(q, "expected a digit after '-', found " + Describe(q));
        }
        const char* intStart = q;
        if (*q == '0')
        {
            ++q;
            // "012" fails at the 1, while "0", "0.5" and "0e1" go on.
            if (q < _end && IsDigit(*q))
                return Fail(q, "expected '.', 'e' or the end of the number after a leading 0");
        }
        else
            while (q < _end && IsDigit(*q))
                ++q;
        bool nonZeroInt = false;
        for (const char* d = intStart; d < q; ++d)
            nonZeroInt |= *d != '0';
        bool isDouble = false;
        bool negativeExponent = false;
        if (q < _end && *q == '.')
        {
            isDouble = true;
            ++q;
            if (q >= _end || !IsDigit(*q)) return Fail(q, "expected a digit after '.', found " + Describe(q));
            while (q < _end && IsDigit(*q))
                ++q;
        }
        if (q < _end && (*q == 'e' || *q == 'E'))
        {
            isDouble = true;
            ++q;
            if (q < _end && (*q == '+' || *q == '-'))
            {
                negativeExponent = *q == '-';
                ++q;
            }
            if (q >= _end || !IsDigit(*q))
                return Fail(q, "expected a digit in the exponent, found " + Describe(q));
            while (q < _end && IsDigit(*q))
                ++q;
        }
        _p = q;
        // The spelling decides the type: 1.0 and 1e2 become doubles although their values are
        // whole.
        if (!isDouble)
        {
            long long v = 0;
            auto r = std::from_chars(start, q, v);
            // An integer that does not fit falls through to the double conversion:
            // 9223372036854775807 stays an Int, 9223372036854775808 becomes a Double.
            if (r.ec == std::errc() && r.ptr == q)
            {
                aOut._type = JsonType::Int;
                aOut._u.i = v;
                return true;
            }
        }
        double d = 0;
        auto r = std::from_chars(start, q, d);
        if (r.ec == std::errc::result_out_of_range)
        {
            // Too small to tell from zero is zero; too large to hold is an error.
            if (negativeExponent || !nonZeroInt)
                d = *start == '-' ? -0.0 : 0.0;
            else
                return Fail(start, "expected a number within the range of a double, found " +
                                       std::string(start, std::min<std::ptrdiff_t>(q - start, 32)));
        }
        else if (r.ec != std::errc())
            return Fail(start, "expected a number");
        aOut._type = JsonType::Double;
        aOut._u.d = d;
        return true;
    }

    static int Hex(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Index of the first non-hex character of the four at aAt, or 4 with aOut set.
    int Hex4(const char* aAt, unsigned& aOut) const
    {
        aOut = 0;
        for (int i = 0; i < 4; ++i)
        {
            // The bound is tested before the character is read, so a text that ends within the
            // digits counts as a bad digit at its end.
            const int h = aAt + i < _end ? Hex(aAt[i]) : -1;
            if (h < 0) return i;
            aOut = aOut * 16 + static_cast<unsigned>(h);
        }
        return 4;
    }

    bool ReadHex4(const char* aAt, unsigned& aOut)
    {
        const int n = Hex4(aAt, aOut);
        if (n == 4) return true;
        return Fail(aAt + n, "expected 4 hex digits after \\u, found " + Describe(aAt + n));
    }

    // Copies characters into the document's memory, so the returned view depends neither on the
    // input text nor on _scratch. An empty string allocates nothing and gives a default view.
    std::string_view Keep(const char* aChars, std::size_t aSize)
    {
        if (aSize == 0) return {};
        char* dst = static_cast<char*>(_doc.Allocate(aSize));
        std::memcpy(dst, aChars, aSize);
        return {dst, aSize};
    }

    // _p is on the opening quote. The text is copied into the document.
    bool ParseString(std::string_view& aOut)
    {
        const char* open = _p;
        const char* q = ++_p;
        // Fast path: a string of plain ASCII without escapes is copied straight from the input.
        // Any other byte stops the scan and leads to the slower path below.
        while (q < _end)
        {
            const auto c = static_cast<unsigned char>(*q);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++q;
        }
        if (q < _end && *q == '"')
        {
            aOut = Keep(_p, static_cast<std::size_t>(q - _p));
            _p = q + 1;
            return true;
        }
        std::string& buf = _scratch;
        // The part already scanned seeds the buffer, and parsing goes on from the byte that
        // stopped the scan. One shared buffer is enough because strings do not nest and the result
        // is copied out by Keep.
        buf.assign(_p, q);
        _p = q;
        int cont = 0;
        for (;;)
        {
            // Reported at the opening quote. That is still on the current line, since a raw line
            // break inside a string is refused below.
            if (_p >= _end) return Fail(open, "expected '\"' to close the string, found the end of the text");
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"')
            {
                ++_p;
                break;
            }
            if (c == '\\')
            {
                if (!ParseEscape(buf)) return false;
                continue;
            }
            if (c < 0x20)
            {
                if (c == '\n' || c == '\r')
                    return Fail(_p, "expected '\"' to close the string, found a line break");
                return Fail(_p,
                            "expected a string character, found " + Describe(_p) + " (escape it as \\u00XX)");
            }
            if (c >= 0x80)
            {
                char32_t code = 0;
                const int n = DecodeUtf8Char(std::string_view(_p, static_cast<std::size_t>(_end - _p)), code);
                if (n == 0)
                {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "expected valid UTF-8, found byte 0x%02X", c);
                    return Fail(_p, buf);
                }
                buf.append(_p, static_cast<std::size_t>(n));
                _p += n;
                // A character of n bytes takes one column, so n - 1 bytes are left out: é adds 1,
                // a four-byte character adds 3.
                cont += n - 1;
                continue;
            }
            // Takes a run of ordinary characters in one append. The byte at _p has passed the
            // checks above, and the stop conditions here are the same, so the run holds at least
            // one byte and the outer loop moves on.
            const char* run = _p;
            while (_p < _end)
            {
                const auto d = static_cast<unsigned char>(*_p);
                if (d == '"' || d == '\\' || d < 0x20 || d >= 0x80) break;
                ++_p;
            }
            buf.append(run, _p);
        }
        // Added once the string is closed, for the columns of what follows on the line. A failure
        // inside the string does not need it, as Fail counts from the line start.
        _lineCont += cont;
        aOut = Keep(buf.data(), buf.size());
        return true;
    }

    // _p is on the backslash.
    bool ParseEscape(std::string& aOut)
    {
        const char* at = _p;
        if (_p + 1 >= _end)
            return Fail(_p + 1, "expected an escape character after '\\', found the end of the text");
        const char e = _p[1];
        _p += 2;
        switch (e)
        {
        case '"':
            aOut += '"';
            return true;
        case '\\':
            aOut += '\\';
            return true;
        case '/':
            aOut += '/';
            return true;
        case 'b':
            aOut += '\b';
            return true;
        case 'f':
            aOut += '\f';
            return true;
        case 'n':
            aOut += '\n';
            return true;
        case 'r':
            aOut += '\r';
            return true;
        case 't':
            aOut += '\t';
            return true;
        case 'u':
            break;
        // A printable character is quoted with its backslash, as in '\q'; for any other byte
        // Describe names what follows the backslash.
        default:
            return Fail(at, "expected an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t or \\uXXXX), found '\\" +
                                (static_cast<unsigned char>(e) >= 0x20 && static_cast<unsigned char>(e) < 0x7F
                                     ? std::string(1, e) + "'"
                                     : std::string("' followed by ") + Describe(at + 1)));
        }
        unsigned code = 0;
        if (!ReadHex4(_p, code)) return false;
        _p += 4;
        // A low surrogate is valid only as the second half of a pair. The branch below consumes
        // that half itself, so one met here stands alone.
        if (code >= 0xDC00 && code <= 0xDFFF)
        {
            char buf[96];
            std::snprintf(buf, sizeof buf,
                          "expected a high surrogate (\\uD800-\\uDBFF) before the low surrogate \\u%04X",
                          code);
            return Fail(at, buf);
        }
        if (code >= 0xD800 && code <= 0xDBFF)
        {
            unsigned low = 0;
            // The order of the tests matters: the two bytes are known to exist before they are
            // read, and Hex4 fills low before its range is tested. Hex4 is used instead of
            // ReadHex4, so bad digits also get the message about the missing low surrogate.
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u' || Hex4(_p + 2, low) != 4 || low < 0xDC00 ||
                low > 0xDFFF)
            {
                char buf[96];
                std::snprintf(buf, sizeof buf, "expected a low surrogate (\\uDC00-\\uDFFF) after \\u%04X",
                              code);
                return Fail(_p, buf);
            }
            _p += 6;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(aOut, static_cast<char32_t>(code));
        return true;
    }

    // Each level of nesting is another round of recursion, so this limit also bounds the call
    // stack. It runs before the bracket is consumed, and the error points at the bracket that goes
    // too deep.
    bool DepthOk(int aDepth)
    {
        if (aDepth <= kMaxDepth) return true;
        return Fail(_p, "expected at most " + std::to_string(kMaxDepth) + " levels of nesting");
    }

    bool ParseArray(JsonValue& aOut, int aDepth)
    {
        if (!DepthOk(aDepth)) return false;
        aOut._type = JsonType::Array;
        ++_p;
        SkipSpace();
        if (_p < _end && *_p == ']')
        {
            ++_p;
            return true;
        }
        // Elements gather on a scratch stack (nested containers use it above them) and move
        // into the document in one block when the array closes.
        const std::size_t base = _items.size();
        for (;;)
        {
            // Parsed into a local, not into a slot of _items: a nested array may grow the vector,
            // and a reference into it would dangle.
            JsonValue item;
            if (!ParseValue(item, aDepth)) return false;
            _items.push_back(item);
            SkipSpace();
            if (_p < _end && *_p == ',')
            {
                ++_p;
                SkipSpace();
                // Refuses a trailing comma here, so that [1,] gets a message of its own.
                if (_p < _end && *_p == ']') return Fail(_p, "expected a value after ',', found ']'");
                continue;
            }
            if (_p < _end && *_p == ']')
            {
                ++_p;
                const std::size_t n = _items.size() - base;
                auto* dst = static_cast<JsonValue*>(_doc.Allocate(n * sizeof(JsonValue)));
                // Allocate hands out raw memory, so the elements are constructed there, not
                // assigned.
                std::uninitialized_copy(_items.begin() + static_cast<std::ptrdiff_t>(base), _items.end(),
                                        dst);
                _items.resize(base);
                aOut._u.items = dst;
                aOut._count = static_cast<std::uint32_t>(n);
                return true;
            }
            return Fail(_p, "expected ',' or ']' after an array element, found " + Describe(_p));
        }
    }

    bool ParseObject(JsonValue& aOut, int aDepth)
    {
        if (!DepthOk(aDepth)) return false;
        aOut._type = JsonType::Object;
        ++_p;
        SkipSpace();
        if (_p < _end && *_p == '}')
        {
            ++_p;
            return true;
        }
        // The same stack scheme as in ParseArray, on _members: this object's members are the ones
        // from base up.
        const std::size_t base = _members.size();
        for (;;)
        {
            // Also catches a trailing comma, since '}' is not a quote. With no member above base
            // the object has just been opened, and the message then offers '}' as well.
            if (_p >= _end || *_p != '"')
                return Fail(_p, std::string(_members.size() == base ? "expected a string key or '}'"
                                                                    : "expected a string key after ','") +
                                    ", found " + Describe(_p));
            JsonMember m;
            // The key's position is taken before ParseString moves past it; DuplicateError reports
            // it later.
            m.line = static_cast<std::uint32_t>(_line);
            m.column = static_cast<std::uint32_t>(_p - _lineStart - _lineCont + 1);
            if (!ParseString(m.key)) return false;
            SkipSpace();
            if (_p >= _end || *_p != ':')
                return Fail(_p,
                            "expected ':' after the key " + QuoteExcerpt(m.key) + ", found " + Describe(_p));
            ++_p;
            SkipSpace();
            if (!ParseValue(m.value, aDepth)) return false;
            _members.push_back(m);
            SkipSpace();
            if (_p < _end && *_p == ',')
            {
                ++_p;
                SkipSpace();
                continue;
            }
            if (_p < _end && *_p == '}')
            {
                ++_p;
                const std::size_t n = _members.size() - base;
                // Runs when the object closes, while its members are still on the stack. At least
                // one has been pushed by now, so _members[base] exists.
                if (!CheckDuplicates(&_members[base], n)) return false;
                auto* dst = static_cast<JsonMember*>(_doc.Allocate(n * sizeof(JsonMember)));
                std::uninitialized_copy(_members.begin() + static_cast<std::ptrdiff_t>(base), _members.end(),
                                        dst);
                _members.resize(base);
                aOut._u.members = dst;
                aOut._count = static_cast<std::uint32_t>(n);
                return true;
            }
            return Fail(_p, "expected ',' or '}' after an object member, found " + Describe(_p));
        }
    }

    // Does not go through Fail, which would give the line of the closing brace, where the parser
    // stands when duplicates are checked.
    bool DuplicateError(const JsonMember& aFirst, const JsonMember& aSecond)
    {
        // Report at the second occurrence; the position is known, so set it directly.
        _failed = true;
        _error.file = std::string(_file);
        _error.line = static_cast<int>(aSecond.line);
        _error.column = static_cast<int>(aSecond.column);
        _error.message = "expected unique keys, found " + QuoteExcerpt(aSecond.key) +
                         " again (first at line " + std::to_string(aFirst.line) + ")";
        return false;
    }

    bool CheckDuplicates(const JsonMember* m, std::size_t n)
    {
        if (n < 2) return true;
        // Small objects compare every pair, at most 66 comparisons for 12 keys, and need no
        // allocation.
        if (n <= 12)
        {
            for (std::size_t i = 1; i < n; ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (m[i].key == m[j].key) return DuplicateError(m[j], m[i]);
            return true;
        }
        // Sorts indices instead of members, so the members keep their order in the text.
        std::vector<std::uint32_t> order(n);
        std::iota(order.begin(), order.end(), 0u);
        // Equal keys end up side by side, and the stable sort keeps them in text order: for a key
        // at 0, 3 and 7 the error is placed at 3 and names 0 as the first. When several keys
        // repeat, the one that sorts first is reported, not the earliest in the text.
        std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return m[a].key < m[b].key; });
        for (std::size_t i = 1; i < n; ++i)
            if (m[order[i]].key == m[order[i - 1]].key)
                return DuplicateError(m[std::min(order[i], order[i - 1])],
                                      m[std::max(order[i], order[i - 1])]);
        return true;
    }

    const char* _p;
    const char* _end;
    // First byte of the current line; columns in Place and Fail are measured from here.
    const char* _lineStart;
    std::ptrdiff_t _lineCont = 0; // UTF-8 continuation bytes on the current line before _p
    int _line = 1;
    // A view, so the name must outlive the parse; errors take their own copy of it.
    std::string_view _file;
    bool _failed = false;
    DataError _error;
    JsonDocument& _doc;
    // Elements of the arrays still open, innermost on top. A failed parse leaves its entries
    // behind, which does no harm because the parser is not used again.
    std::vector<JsonValue> _items;
    std::vector<JsonMember> _members;
    std::string _scratch;
};

// aText has to stay valid during the call but not after it, because strings are copied. On failure
// aOut is cleared and aError set; on success aError is not touched.
bool JsonReader::Parse(std::string_view aText, JsonDocument& aOut, DataError& aError, std::string_view aFile)
{
    JsonParser parser(aText, aFile, aOut);
    return parser.Run(aError);
}

} // namespace Anvil
