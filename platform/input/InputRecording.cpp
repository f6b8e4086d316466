/*
 * Turns input recordings into text and back. The Format functions each build one line without its
 * line break. Parse walks the text line by line and expects the header first, then events in frame
 * order, then at most one end line; each line is split into tokens that ParseHeader, ParseEvent or
 * Parse itself checks. The first bad line stops the reading, and what was read before it is
 * returned along with the error.
 */
#include "platform/input/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Anvil
{
namespace
{
// to_chars without a precision gives the shortest text that reads back as the same float; 32
// characters are more than any float needs, so ec is not checked.
std::string FormatFloat(float aValue)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, aValue);
    (void)ec;
    return std::string(buf, end);
}

// The tokens are views into aLine and live only as long as its text. Runs of blanks count as one
// separator and no token is empty, so callers may read a token's first character.
std::vector<std::string_view> Split(std::string_view aLine)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < aLine.size())
    {
        while (i < aLine.size() && (aLine[i] == ' ' || aLine[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < aLine.size() && aLine[i] != ' ' && aLine[i] != '\t')
            ++i;
        if (i > start) tokens.push_back(aLine.substr(start, i - start));
    }
    return tokens;
}

// Succeeds only if the whole text is one number: "12x" fails. aOut may already be changed when it
// returns false.
template <typename T> bool ParseNumber(std::string_view aText, T& aOut)
{
    if (aText.empty()) return false;
    const char* first = aText.data();
    if constexpr (std::is_unsigned_v<T>)
        if (*first == '-') return false;
    auto [end, ec] = std::from_chars(first, aText.data() + aText.size(), aOut);
    if (ec != std::errc() || end != aText.data() + aText.size()) return false;
    // from_chars also reads "inf" and "nan", which must not become positions or frame times.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(aOut);
    return true;
}

// Reads one event line into aOut; on failure says what was wrong in aWhy.
bool ParseEvent(const std::vector<std::string_view>& aTokens, RecordedEvent& aOut, std::string& aWhy)
{
    // Needs at least one token; Parse skips blank lines before calling.
    if (!ParseNumber(aTokens[0], aOut.frame) || aOut.frame < 0)
    {
        aWhy = "frame '" + std::string(aTokens[0]) + "' is not a frame number";
        return false;
    }
    if (aTokens.size() < 2)
    {
        aWhy = "missing event after frame " + std::string(aTokens[0]);
        return false;
    }
    InputEventType type{};
    if (!ParseInputEventType(aTokens[1], type))
    {
        aWhy = "unknown event '" + std::string(aTokens[1]) + "'";
        return false;
    }
    InputEvent& e = aOut.event;
    // Clears the event so that fields this type does not use hold their defaults.
    e = InputEvent{};
    e.type = type;
    // The first switch only sets how many values the type takes. Checking the count before reading
    // any value keeps the token indices of the second switch in range.
    std::size_t expected = 0;
    const char* shape = "";
    switch (type)
    {
    case InputEventType::MouseMove:
        expected = 2;
        shape = "x y";
        break;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
        expected = 1;
        shape = "key name";
        break;
    case InputEventType::Resize:
        expected = 2;
        shape = "width height";
        break;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
        expected = 3;
        shape = "button x y";
        break;
    default:
        expected = 3;
        shape = "finger x y";
        break;
    }
    const std::string name(aTokens[1]);
    // The frame and the event name are not values: "7 mouse-down 0 10 20" has five tokens and
    // three values.
    if (aTokens.size() - 2 != expected)
    {
        aWhy = name + " expects " + std::to_string(expected) + " values (" + shape + "), found " +
               std::to_string(aTokens.size() - 2);
        return false;
    }
    // aFirst is the index of x, with y right after it: 2 for mouse-move, 3 where a button or
    // finger id comes first.
    const auto position = [&](std::size_t aFirst)
    {
        if (!ParseNumber(aTokens[aFirst], e.position.x) || !ParseNumber(aTokens[aFirst + 1], e.position.y))
        {
            aWhy = name + " has a bad position '" + std::string(aTokens[aFirst]) + " " +
                   std::string(aTokens[aFirst + 1]) + "'";
            return false;
        }
        return true;
    };
    switch (type)
    {
    case InputEventType::MouseMove:
        return position(2);
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
        // None is refused even if its name parses, as InputState ignores that key.
        if (!ParseKeyCode(aTokens[2], e.key) || e.key == KeyCode::None)
        {
            aWhy = "unknown key '" + std::string(aTokens[2]) + "'";
            return false;
        }
        return true;
    case InputEventType::Resize:
        if (!ParseNumber(aTokens[2], e.width) || !ParseNumber(aTokens[3], e.height) || e.width <= 0 ||
            e.height <= 0)
        {
            aWhy = "resize needs a positive width and height, found '" + std::string(aTokens[2]) + " " +
                   std::string(aTokens[3]) + "'";
            return false;
        }
        return true;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
        if (!ParseNumber(aTokens[2], e.id) || e.id < 0 || e.id > 2)
        {
            aWhy = "mouse button '" + std::string(aTokens[2]) + "' is not 0, 1 or 2";
            return false;
        }
        return position(3);
    default:
        if (!ParseNumber(aTokens[2], e.id) || e.id < 0)
        {
            aWhy = "finger id '" + std::string(aTokens[2]) + "' is not a number 0 or more";
            return false;
        }
        return position(3);
    }
}

// The version must match exactly. The key=value fields after it may come in any order, and a
// missing one keeps the value aOut came with.
bool ParseHeader(const std::vector<std::string_view>& aTokens, RecordingHeader& aOut, std::string& aWhy)
{
    if (aTokens.size() < 2 || aTokens[0] != InputRecording::Magic)
    {
        aWhy = "not an input recording (the first line must start with '" +
               std::string(InputRecording::Magic) + " <version>')";
        return false;
    }
    if (!ParseNumber(aTokens[1], aOut.version))
    {
        aWhy = "bad format version '" + std::string(aTokens[1]) + "'";
        return false;
    }
    if (aOut.version != InputRecording::FormatVersion)
    {
        aWhy = "format version " + std::to_string(aOut.version) + " is not supported (expected " +
               std::to_string(InputRecording::FormatVersion) + ")";
        return false;
    }
    for (std::size_t i = 2; i < aTokens.size(); ++i)
    {
        const std::string_view t = aTokens[i];
        const std::size_t eq = t.find('=');
        // Without '=' the whole token is the key and the value is empty, so a bare "seed" is an
        // error while a bare unknown word is skipped.
        const std::string_view key = t.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : t.substr(eq + 1);
        bool ok = true;
        if (key == "seed")
            ok = ParseNumber(value, aOut.seed);
        else if (key == "frametime")
            ok = ParseNumber(value, aOut.frameTime) && aOut.frameTime > 0.f;
        else if (key == "screen")
        {
            // "414x896" splits at index 3 into 414 and 896.
            const std::size_t x = value.find('x');
            ok = x != std::string_view::npos && ParseNumber(value.substr(0, x), aOut.screenWidth) &&
                 ParseNumber(value.substr(x + 1), aOut.screenHeight) && aOut.screenWidth > 0 &&
                 aOut.screenHeight > 0;
        }
        // Unknown keys are skipped, so a newer writer's extra fields do not break older readers.
        if (!ok)
        {
            aWhy = "bad header value '" + std::string(t) + "'";
            return false;
        }
    }
    return true;
}
} // namespace

// The end count comes first because frames after the last event may be silent. Without it, a last
// event in frame 12 gives a length of 13.
std::int64_t InputRecording::Length() const
{
    if (frameCount >= 0) return frameCount;
    return events.empty() ? 0 : events.back().frame + 1;
}

// Each line that is not skipped is the header, the end line or an event, as headerRead and ended
// decide. Line numbers count skipped lines too, so errors match what a text editor shows.
InputRecording InputRecording::Parse(std::string_view aText, std::string_view aSourceName)
{
    InputRecording r;
    int lineNumber = 0;
    std::size_t pos = 0;
    bool ended = false;
    // Returns a copy of the result so far, so every error path can return it directly.
    const auto fail = [&](const std::string& aWhy)
    {
        r.error = std::string(aSourceName) + ":" + std::to_string(lineNumber) + ": " + aWhy;
        r.errorLine = lineNumber;
        // What follows a bad line is lost, an end line before it included: play up to the last good event.
        r.frameCount = -1;
        return r;
    };
    while (pos < aText.size())
    {
        std::size_t eol = aText.find('\n', pos);
        // The last line may lack its line break; pos then lands past the end and the loop stops.
        if (eol == std::string_view::npos) eol = aText.size();
        std::string_view line = aText.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        // Accepts files with Windows line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto tokens = Split(line);
        // Split drops leading blanks, so an indented '#' also starts a comment.
        if (tokens.empty() || tokens[0].front() == '#') continue;

        std::string why;
        if (!r.headerRead)
        {
            if (!ParseHeader(tokens, r.header, why)) return fail(why);
            r.headerRead = true;
            continue;
        }
        if (ended) return fail("text after the end line");
        if (tokens[0] == "end")
        {
            std::int64_t count = 0;
            if (tokens.size() != 2 || !ParseNumber(tokens[1], count) || count < 0)
                return fail("the end line needs one frame count");
            // A count of N covers frames 0 to N - 1, so a last event in frame 12 needs at least
            // "end 13".
            if (!r.events.empty() && count <= r.events.back().frame)
                return fail("end " + std::to_string(count) + " comes before the last event's frame " +
                            std::to_string(r.events.back().frame));
            r.frameCount = count;
            ended = true;
            continue;
        }
        RecordedEvent e;
        if (!ParseEvent(tokens, e, why)) return fail(why);
        // Equal frames are fine: several events of one frame keep their order in the file.
        if (!r.events.empty() && e.frame < r.events.back().frame)
            return fail("frame " + std::to_string(e.frame) + " comes after frame " +
                        std::to_string(r.events.back().frame));
        r.events.push_back(e);
    }
    if (!r.headerRead)
    {
        lineNumber = std::max(lineNumber, 1);
        return fail("empty recording (no header line)");
    }
    return r;
}

InputRecording InputRecording::Load(const std::string& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    if (!in)
    {
        InputRecording r;
        r.error = aPath + ": cannot open the recording";
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The text is a temporary, which is fine because nothing in the result points into it.
    return Parse(text.str(), aPath);
}

// Writes FormatVersion, not aHeader.version, since this code produces only that format.
std::string InputRecording::FormatHeader(const RecordingHeader& aHeader)
{
    return std::string(Magic) + " " + std::to_string(FormatVersion) +
           " seed=" + std::to_string(aHeader.seed) + " frametime=" + FormatFloat(aHeader.frameTime) +
           " screen=" + std::to_string(aHeader.screenWidth) + "x" + std::to_string(aHeader.screenHeight);
}

// The values written for each type must stay in step with the counts in ParseEvent. A TouchUp of
// finger 2 at (10.5, 20) in frame 7 gives "7 touch-up 2 10.5 20".
std::string InputRecording::FormatEvent(std::int64_t aFrame, const InputEvent& aEvent)
{
    std::string s = std::to_string(aFrame) + " " + std::string(InputEventTypeName(aEvent.type));
    const std::string position = " " + FormatFloat(aEvent.position.x) + " " + FormatFloat(aEvent.position.y);
    switch (aEvent.type)
    {
    case InputEventType::MouseMove:
        return s + position;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
        return s + " " + std::string(KeyCodeName(aEvent.key));
    case InputEventType::Resize:
        return s + " " + std::to_string(aEvent.width) + " " + std::to_string(aEvent.height);
    default:
        return s + " " + std::to_string(aEvent.id) + position;
    }
}

std::string InputRecording::FormatEnd(std::int64_t aFrameCount)
{
    return "end " + std::to_string(aFrameCount);
}
} // namespace Anvil
