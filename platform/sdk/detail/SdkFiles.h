#pragma once
// File and JSON-error helpers shared by the stand-ins' sources (not part of the public API).
#include <string>
#include <string_view>

namespace Anvil::SdkDetail
{
enum class ReadStatus
{
    Ok,
    Missing,
    Failed,
};

// Reads the whole file; aError names the reason when it fails for another reason than absence.
ReadStatus ReadWholeFile(const std::string& aPath, std::string& aText, std::string& aError);
// Replaces the whole file at once: the text goes to aPath + ".tmp", is synced and renamed over aPath,
// so aPath holds either its old contents or all of aText, never a part (a full disk, a crash). False
// with aError set on failure; the temporary file is removed then.
bool WriteFileAtomically(const std::string& aPath, std::string_view aText, std::string& aError);
// "line L, column C: reason" for a parse error of the JSON library at aByte (1-based) of aText.
std::string DescribeParseError(std::string_view aText, std::size_t aByte, std::string_view aWhat);
} // namespace Anvil::SdkDetail
