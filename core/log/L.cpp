/*
 * Filters, composes and writes log lines. Each public logging call only fixes a set of flags and
 * hands over to Emit, which has CompileMessage check the verbosity and build the marked-up text,
 * then writes it to Anvil::Log. Assert skips the verbosity filter and writes on its own. Both
 * composing paths append to one shared builder without clearing it first, so each must leave it
 * empty on the way out. The ToText overloads turn numbers and math types into text for messages.
 */
#include "core/log/L.h"

#include "platform/base/Log.h"

#include <cmath>

namespace Loom
{
namespace
{
// One builder for every message: composing allocates only the final text.
std::string& Builder()
{
    static std::string builder = []
    {
        std::string s;
        s.reserve(256);
        return s;
    }();
    return builder;
}

void DefaultBreak()
{
    Anvil::Log::DebugBreak();
}
// The slot starts at DefaultBreak and is never null, so Assert calls it unchecked.
L::BreakHandler& BreakSlot()
{
    static L::BreakHandler handler = &DefaultBreak;
    return handler;
}

constexpr std::string_view ImportantPrefix = "<b><color=#f4c560><size=14>\xE2\x98\x85 </size></color></b>";

Anvil::Severity SeverityOf(L::LogKind aKind)
{
    switch (aKind)
    {
    case L::LogKind::Warning:
        return Anvil::Severity::Warning;
    case L::LogKind::Error:
        return Anvil::Severity::Error;
    case L::LogKind::Normal:
        break;
    }
    return Anvil::Severity::Info;
}

template <typename T> std::string ShortestText(T aValue)
{
    if (std::isnan(aValue)) return "NaN";
    if (std::isinf(aValue)) return aValue > 0 ? "Infinity" : "-Infinity";
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, aValue);
    return std::string(buf, r.ptr);
}

// Vectors and colours are rounded to two decimals, 0.126 giving "0.13", unlike the scalar
// overloads, which keep the shortest exact text. The largest float needs 43 characters with sign
// and decimals, so the buffer is enough.
std::string Fixed2(float aValue)
{
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, aValue, std::chars_format::fixed, 2);
    return std::string(buf, r.ptr);
}
} // namespace

std::string ToText(float aValue)
{
    return ShortestText(aValue);
}
std::string ToText(double aValue)
{
    return ShortestText(aValue);
}
std::string ToText(const Anvil::Vector2& aValue)
{
    return "(" + Fixed2(aValue.x) + ", " + Fixed2(aValue.y) + ")";
}
std::string ToText(const Anvil::Vector3& aValue)
{
    return "(" + Fixed2(aValue.x) + ", " + Fixed2(aValue.y) + ", " + Fixed2(aValue.z) + ")";
}
std::string ToText(const Anvil::Vector4& aValue)
{
    return "(" + Fixed2(aValue.x) + ", " + Fixed2(aValue.y) + ", " + Fixed2(aValue.z) + ", " +
           Fixed2(aValue.w) + ")";
}
std::string ToText(const Anvil::Quaternion& aValue)
{
    return "(" + Fixed2(aValue.x) + ", " + Fixed2(aValue.y) + ", " + Fixed2(aValue.z) + ", " +
           Fixed2(aValue.w) + ")";
}
std::string ToText(const Anvil::Color& aValue)
{
    return "RGBA(" + Fixed2(aValue.r) + ", " + Fixed2(aValue.g) + ", " + Fixed2(aValue.b) + ", " +
           Fixed2(aValue.a) + ")";
}

void StripTags(std::string& aText)
{
    // Same result as replacing every match of "<[^>]*>" by nothing, without std::regex.
    std::size_t out = 0;
    // i reads and out writes in the same string; out never passes i, so no unread character is
    // overwritten. "x<y>z" becomes "xz", while "1 < 2" stays whole.
    std::size_t i = 0;
    const std::size_t n = aText.size();
    while (i < n)
    {
        if (aText[i] == '<')
        {
            const std::size_t close = aText.find('>', i + 1);
            if (close == std::string::npos)
            {
                // No closer anywhere after: nothing further can match.
                while (i < n)
                    aText[out++] = aText[i++];
                break;
            }
            i = close + 1;
            continue;
        }
        aText[out++] = aText[i++];
    }
    aText.resize(out);
}

// enabled = false beats even aForce. A forced line passes None, Errors and ErrorsAndWarnings.
// Normal drops just the verbose lines, and aForce doesn't rescue those.
bool L::Passes(bool aIsEditor, LogKind aLogKind, bool aIsVerbose, bool aForce)
{
    if (!enabled) return false;
    const Verbosity level = aIsEditor ? editorVerbosity : verbosity;
    if (!aForce && level == Verbosity::None) return false;
    switch (level)
    {
    case Verbosity::Normal:
        return !aIsVerbose;
    case Verbosity::ErrorsAndWarnings:
        return aLogKind == LogKind::Warning || aLogKind == LogKind::Error || aForce;
    case Verbosity::Errors:
        return aLogKind == LogKind::Error || aForce;
    // None arrives here only when forced.
    case Verbosity::None:
    case Verbosity::Verbose:
        break;
    }
    return true;
}

// Tags are closed in reverse order of opening: size and bold outside, the line colour within, the
// sender's colour innermost. A bold important line from a sender becomes the star, bold on, the
// coloured sender, an arrow, the message, bold off.
L::LogResult L::CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, const LogText& aSender,
                               const LogText& aMessage, bool aIsVerbose, std::string_view aHexColor,
                               bool aForce)
{
    // Leaving before the builder is touched keeps it empty and makes a filtered line cheap.
    if (!Passes(aIsEditor, aLogKind, aIsVerbose, aForce)) return {};

    std::string& sb = Builder();
    // Held back until the end, since the colour opened later must close first.
    std::string_view closer;
    if (aImportance >= 0)
    {
        sb += ImportantPrefix;
        if (aImportance == 1)
        {
            sb += "<b>";
            closer = "</b>";
        }
        else if (aImportance == 0)
        {
            sb += "<size=14><b>";
            closer = "</b></size>";
        }
    }

    bool colorOpened = false;
    // The verbose grey takes precedence over aHexColor.
    if (aIsVerbose)
    {
        sb += _verboseColor;
        colorOpened = true;
    }
    else if (!aHexColor.empty())
    {
        sb += "<color=";
        if (aHexColor.front() != '#') sb += '#';
        sb += aHexColor;
        sb += '>';
        colorOpened = true;
    }

    if (aIsEditor) sb += _editorPrefix;

    if (aSender.Given())
    {
        // This colour closes right after the name, so the message falls back to the line colour,
        // if one is open.
        sb += aIsVerbose ? _verboseSenderColor : (aImportance >= 0 ? _senderColorImportant : _senderColor);
        sb += aSender.View();
        sb += "</color> \xE2\x96\xBA ";
    }

    sb += aMessage.View();

    if (colorOpened) sb += "</color>";
    sb += closer;

    // Runs on the finished text, so tags inside the caller's message and sender go too; "[Editor]
    // " has no angle brackets and stays.
    if (stripHtmlTags) StripTags(sb);
    // Copied, not moved, so the builder keeps its capacity for the next message.
    LogResult result{true, sb};
    sb.clear();
    return result;
}

// Sender comes before message here, the reverse of the public logging calls. Both are LogText, so
// the compiler won't notice a swap.
void L::Emit(int aImportance, bool aIsEditor, LogKind aLogKind, const LogText& aSender,
             const LogText& aMessage, const LogText& aContext, bool aIsVerbose, std::string_view aHexColor,
             bool aForce)
{
    const LogResult r =
        CompileMessage(aImportance, aIsEditor, aLogKind, aSender, aMessage, aIsVerbose, aHexColor, aForce);
    if (r.success) Anvil::Log::Write(SeverityOf(aLogKind), r.message, aContext.View());
}

void L::Log(const LogText& aMessage, const LogText& aSender, const LogText& aContext,
            std::string_view aHexColor)
{
    Emit(-1, false, LogKind::Normal, aSender, aMessage, aContext, false, aHexColor, false);
}
void L::LogForce(const LogText& aMessage, const LogText& aSender, const LogText& aContext,
                 std::string_view aHexColor)
{
    Emit(-1, false, LogKind::Normal, aSender, aMessage, aContext, false, aHexColor, true);
}
// Logged as Normal kind with the verbose flag, so it shows at Verbosity::Verbose alone and is
// written at info severity.
void L::Verbose(const LogText& aMessage, const LogText& aSender, const LogText& aContext)
{
    Emit(-1, false, LogKind::Normal, aSender, aMessage, aContext, true, {}, false);
}
void L::Warning(const LogText& aMessage, const LogText& aSender, const LogText& aContext)
{
    Emit(-1, false, LogKind::Warning, aSender, aMessage, aContext, false, {}, false);
}
void L::Error(const LogText& aMessage, const LogText& aSender, const LogText& aContext)
{
    Emit(-1, false, LogKind::Error, aSender, aMessage, aContext, false, {}, false);
}

void L::Important::Log(const LogText& aMessage, const LogText& aSender, const LogText& aContext,
                       std::string_view aHexColor)
{
    Emit(1, false, LogKind::Normal, aSender, aMessage, aContext, false, aHexColor, false);
}
void L::Important::LogForce(const LogText& aMessage, const LogText& aSender, const LogText& aContext,
                            std::string_view aHexColor)
{
    Emit(1, false, LogKind::Normal, aSender, aMessage, aContext, false, aHexColor, true);
}
// 0 is the stronger level: bold and larger text, against bold alone for 1.
void L::Important::High(const LogText& aMessage, const LogText& aSender, const LogText& aContext,
                        std::string_view aHexColor)
{
    Emit(0, false, LogKind::Normal, aSender, aMessage, aContext, false, aHexColor, false);
}
void L::Important::HighForce(const LogText& aMessage, const LogText& aSender, const LogText& aContext,
                             std::string_view aHexColor)
{
    Emit(0, false, LogKind::Normal, aSender, aMessage, aContext, false, aHexColor, true);
}

// The true passed throughout this family selects editorVerbosity and adds the "[Editor] " prefix.
void L::Editor::Log(const LogText& aMessage, const LogText& aSender, const LogText& aContext,
                    std::string_view aHexColor)
{
    Emit(-1, true, LogKind::Normal, aSender, aMessage, aContext, false, aHexColor, false);
}
void L::Editor::LogForce(const LogText& aMessage, const LogText& aSender, const LogText& aContext,
                         std::string_view aHexColor)
{
    Emit(-1, true, LogKind::Normal, aSender, aMessage, aContext, false, aHexColor, true);
}
void L::Editor::Verbose(const LogText& aMessage, const LogText& aSender, const LogText& aContext,
                        std::string_view aHexColor)
{
    Emit(-1, true, LogKind::Normal, aSender, aMessage, aContext, true, aHexColor, false);
}
void L::Editor::Warning(const LogText& aMessage, const LogText& aSender, const LogText& aContext)
{
    Emit(-1, true, LogKind::Warning, aSender, aMessage, aContext, false, {}, false);
}
void L::Editor::Error(const LogText& aMessage, const LogText& aSender, const LogText& aContext)
{
    Emit(-1, true, LogKind::Error, aSender, aMessage, aContext, false, {}, false);
}

bool L::Assert(bool aCondition, const LogText& aMessage, const LogText& aSender, const LogText& aContext,
               bool aBreak)
{
    // With logging disabled a true condition is still returned, so callers that bail out on it
    // behave the same. verbosity isn't consulted.
    if (!aCondition || !enabled) return aCondition;

    std::string& sb = Builder();
    if (aSender.Given())
    {
        sb += "<b>";
        sb += aSender.View();
        sb += "</b>";
        sb += " \xE2\x96\xBA ";
    }
    sb += aMessage.View();
    if (stripHtmlTags) StripTags(sb);
#ifndef LOOM_SHIPPING
    Anvil::Log::Write(Anvil::Severity::Assert, sb, aContext.View());
#else
    (void)aContext;
#endif
    // Cleared before the handler runs: a handler that logs would otherwise append to this text.
    sb.clear();

    if (aBreak) BreakSlot()();
    return aCondition;
}

// Keep the returned handler and pass it back later to undo the change; it is never null.
L::BreakHandler L::SetBreakHandler(BreakHandler aHandler)
{
    BreakHandler previous = BreakSlot();
    BreakSlot() = aHandler ? aHandler : &DefaultBreak;
    return previous;
}

// A value above 0 between calls means some path left without clearing.
std::size_t L::BuilderLength()
{
    return Builder().size();
}
} // namespace Loom
