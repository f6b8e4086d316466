#pragma once
// DataError and DataReport: what went wrong in a designer file, and where.
//
// Every load problem names the file (as shown to the designer, relative to
// the folder it was loaded from: "Tools/Saw.json"), the line and column of
// the bad value, its JSON pointer and what was expected:
//   Tools/Saw.json:42:17: /components/3/speed: expected a number, found a string
// A report collects errors (the load fails) and warnings (the load goes on).
// Messages quote designer values through QuoteExcerpt, so a huge value never
// makes a huge log line.
#include <string>
#include <string_view>
#include <vector>

namespace Anvil
{
struct DataError
{
    std::string file;
    int line = 0;        // 1-based; 0 when the problem has no position (a missing file)
    int column = 0;      // 1-based, in characters
    std::string pointer; // RFC 6901, "" for the whole document
    std::string message;

    // "file:line:col: pointer: message", leaving out the parts that are unknown.
    [[nodiscard]] std::string ToString() const;
};

// aValue in double quotes, cut to its first DataLimits::MaxExcerpt characters ("abc..." (12345 bytes))
// with control characters and invalid UTF-8 escaped, for messages.
[[nodiscard]] std::string QuoteExcerpt(std::string_view aValue);
// The same without the quotes and the size, for names in parentheses.
[[nodiscard]] std::string Excerpt(std::string_view aValue);
// A JSON pointer for messages: each token cut to its first DataLimits::MaxExcerpt characters.
[[nodiscard]] std::string ShortPointer(std::string_view aPointer);

class DataReport
{
  public:
    void Error(DataError aError) { _errors.push_back(std::move(aError)); }
    void Warning(DataError aWarning) { _warnings.push_back(std::move(aWarning)); }
    void Merge(const DataReport& aOther);

    [[nodiscard]] bool Ok() const { return _errors.empty(); }
    [[nodiscard]] const std::vector<DataError>& Errors() const { return _errors; }
    [[nodiscard]] const std::vector<DataError>& Warnings() const { return _warnings; }
    [[nodiscard]] std::size_t ErrorCount() const { return _errors.size(); }
    // The first error as text, or "" when there is none.
    [[nodiscard]] std::string FirstError() const;
    // Writes every warning and error to the engine log ("Data ► ...").
    void WriteToLog() const;
    void Clear();

  private:
    std::vector<DataError> _errors;
    std::vector<DataError> _warnings;
};
} // namespace Anvil
