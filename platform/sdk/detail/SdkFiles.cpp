#include "platform/sdk/detail/SdkFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Anvil::SdkDetail
{
ReadStatus ReadWholeFile(const std::string& aPath, std::string& aText, std::string& aError)
{
    aText.clear();
    std::ifstream in(aPath, std::ios::binary);
    if (!in)
    {
        const int error = errno;
        if (error == ENOENT) return ReadStatus::Missing;
        aError = std::strerror(error);
        return ReadStatus::Failed;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
    {
        aError = "read error";
        return ReadStatus::Failed;
    }
    aText = std::move(buffer).str();
    return ReadStatus::Ok;
}

bool WriteWholeFile(const std::string& aPath, std::string_view aText, std::string& aError)
{
    std::FILE* file = std::fopen(aPath.c_str(), "wb");
    if (!file)
    {
        aError = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(aText.data(), 1, aText.size(), file) == aText.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        aError = std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

std::string DescribeParseError(std::string_view aText, std::size_t aByte, std::string_view aWhat)
{
    // aByte counts the character that failed; the position is where it stands.
    const std::size_t end = aByte == 0 ? 0 : std::min(aByte - 1, aText.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i)
    {
        if (aText[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else
            ++column;
    }
    // The library's text repeats its own position; keep only the reason after it.
    std::string_view reason = aWhat;
    if (const auto at = reason.find("column "); at != std::string_view::npos)
        if (const auto colon = reason.find(": ", at); colon != std::string_view::npos)
            reason = reason.substr(colon + 2);
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + std::string(reason);
}
} // namespace Anvil::SdkDetail
