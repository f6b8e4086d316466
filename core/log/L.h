#pragma once
// L: the one static logger of the framework, the shell and the game.
//
// Every operation filters by a global verbosity, composes the text with
// rich-text markup (colour, bold, size, a star for important lines, the
// sender's name, "[Editor] " for development-only lines), strips the markup
// again when stripHtmlTags is set, and writes the result to Anvil::Log at
// info, warning or error severity. Nothing is kept: no history, no file.
//
// Assertions state the fault: L::Assert(preset == nullptr, "...") fires when
// the condition is true, never throws and always returns to the caller, who
// goes on sensibly. A fired assertion is written at Severity::Assert in
// development builds (dropped when LOOM_SHIPPING is defined) and asks the
// debugger to stop when aBreak is set.
//
// Main thread only: the settings and the one text builder are not locked.
#include "core/log/ToText.h"
#include "core/log/Verbosity.h"

#include <string>
#include <string_view>

namespace Loom
{
class L
{
  public:
    enum class LogKind
    {
        Normal = 0,
        Warning = 1,
        Error = 2,
    };

    struct LogResult
    {
        bool success = false;
        std::string message; // empty when success is false
    };

    // Settings, changeable at any time.
    static inline Verbosity verbosity = Verbosity::Normal;
    static inline Verbosity editorVerbosity = Verbosity::Normal; // for the Editor family
    static inline bool enabled = true;                           // false silences everything, asserts too
    static inline bool stripHtmlTags = false;

    // aHexColor: hexadecimal digits with or without a leading "#"; empty for none.
    static void Log(const LogText& aMessage, const LogText& aSender = {}, const LogText& aContext = {},
                    std::string_view aHexColor = {});
    static void LogForce(const LogText& aMessage, const LogText& aSender = {}, const LogText& aContext = {},
                         std::string_view aHexColor = {});
    static void Verbose(const LogText& aMessage, const LogText& aSender = {}, const LogText& aContext = {});
    static void Warning(const LogText& aMessage, const LogText& aSender = {}, const LogText& aContext = {});
    static void Error(const LogText& aMessage, const LogText& aSender = {}, const LogText& aContext = {});

    // Highlighted lines with a star: Log/LogForce in bold, High/HighForce bold and larger.
    struct Important
    {
        static void Log(const LogText& aMessage, const LogText& aSender = {}, const LogText& aContext = {},
                        std::string_view aHexColor = {});
        static void LogForce(const LogText& aMessage, const LogText& aSender = {},
                             const LogText& aContext = {}, std::string_view aHexColor = {});
        static void High(const LogText& aMessage, const LogText& aSender = {}, const LogText& aContext = {},
                         std::string_view aHexColor = {});
        static void HighForce(const LogText& aMessage, const LogText& aSender = {},
                              const LogText& aContext = {}, std::string_view aHexColor = {});
    };

    // Lines meant for the development environment, filtered by editorVerbosity.
    struct Editor
    {
        static void Log(const LogText& aMessage, const LogText& aSender = {}, const LogText& aContext = {},
                        std::string_view aHexColor = {});
        static void LogForce(const LogText& aMessage, const LogText& aSender = {},
                             const LogText& aContext = {}, std::string_view aHexColor = {});
        static void Verbose(const LogText& aMessage, const LogText& aSender = {},
                            const LogText& aContext = {}, std::string_view aHexColor = {});
        static void Warning(const LogText& aMessage, const LogText& aSender = {},
                            const LogText& aContext = {});
        static void Error(const LogText& aMessage, const LogText& aSender = {}, const LogText& aContext = {});
    };

    // Fires when aCondition is true (the condition names the fault). Returns aCondition,
    // so a caller may write `if (L::Assert(!x, "...")) return;`.
    static bool Assert(bool aCondition, const LogText& aMessage, const LogText& aSender = {},
                       const LogText& aContext = {}, bool aBreak = true);

    // Filter and composition of one message; aImportance -1 for none, 1 bold, 0 bold and larger.
    [[nodiscard]] static LogResult CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind,
                                                  const LogText& aSender, const LogText& aMessage,
                                                  bool aIsVerbose, std::string_view aHexColor, bool aForce);

    // What a fired assertion with aBreak calls; Anvil::Log::DebugBreak by default.
    // Returns the previous handler; nullptr restores the default.
    using BreakHandler = void (*)();
    static BreakHandler SetBreakHandler(BreakHandler aHandler);

    // Length of the shared builder; 0 between calls.
    [[nodiscard]] static std::size_t BuilderLength();

  private:
    static constexpr std::string_view _editorPrefix = "[Editor] ";
    static constexpr std::string_view _verboseColor = "<color=#666666>";
    static constexpr std::string_view _senderColor = "<color=#6b854a>";
    static constexpr std::string_view _senderColorImportant = "<color=#785814>";
    static constexpr std::string_view _verboseSenderColor = "<color=#6b854a>";

    static bool Passes(bool aIsEditor, LogKind aLogKind, bool aIsVerbose, bool aForce);
    static void Emit(int aImportance, bool aIsEditor, LogKind aLogKind, const LogText& aSender,
                     const LogText& aMessage, const LogText& aContext, bool aIsVerbose,
                     std::string_view aHexColor, bool aForce);
};

// Removes every "<...>" tag from aText in place.
void StripTags(std::string& aText);
} // namespace Loom
