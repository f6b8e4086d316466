/*
 * Reads a file in one go, replaces a file without its path ever showing a half-written text, and
 * turns the byte offset of a parse error into a line and column. The two file functions report
 * failures through their return value and an error string, and a missing file has a status of its
 * own, so a caller can treat absence as normal. The functions share no state.
 */
#include "platform/sdk/detail/SdkFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace Anvil::SdkDetail
{
ReadStatus ReadWholeFile(const std::string& aPath, std::string& aText, std::string& aError)
{
    aText.clear();
    std::ifstream in(aPath, std::ios::binary);
    if (!in)
    {
        // Copied at once, before a later library call can overwrite errno. For ENOENT aError stays
        // untouched, since absence is told by the status alone.
        const int error = errno;
        if (error == ENOENT) return ReadStatus::Missing;
        aError = std::strerror(error);
        return ReadStatus::Failed;
    }
    std::ostringstream buffer;
    // For an empty file this insertion sets the fail bit on buffer, not on in, so the result is
    // still Ok with an empty text.
    buffer << in.rdbuf();
    if (in.bad())
    {
        aError = "read error";
        return ReadStatus::Failed;
    }
    aText = std::move(buffer).str();
    return ReadStatus::Ok;
}

bool WriteFileAtomically(const std::string& aPath, std::string_view aText, std::string& aError)
{
    const std::string temp = aPath + ".tmp";
    // Takes the error number by value, so the close and unlink cannot change the reported reason;
    // a file of -1 means there is no descriptor left to close.
    const auto fail = [&](int aErrno, int aFile)
    {
        aError = std::strerror(aErrno);
        if (aFile >= 0) ::close(aFile);
        ::unlink(temp.c_str());
        return false;
    };
    const int file = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return fail(errno, -1);
    for (std::size_t done = 0; done < aText.size();)
    {
        const ssize_t n = ::write(file, aText.data() + done, aText.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A short write is normal: done moves on by n and the loop sends the rest. A result of 0
        // would make no progress, so it ends as EIO.
        if (n <= 0) return fail(n < 0 ? errno : EIO, file);
        done += static_cast<std::size_t>(n);
    }
    // The data has to be on disk before the rename, or a crash could leave aPath naming incomplete
    // contents.
    if (::fsync(file) != 0) return fail(errno, file);
    if (::close(file) != 0) return fail(errno, -1);
    if (::rename(temp.c_str(), aPath.c_str()) != 0) return fail(errno, -1);
    // The new name survives a power cut only once the folder is synced; the file is complete either way.
    const std::string folder = std::filesystem::path(aPath).parent_path().string();
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0)
    {
        (void)::fsync(dir);
        ::close(dir);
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
    // When either marker is absent, the library's text is kept whole.
    if (const auto at = reason.find("column "); at != std::string_view::npos)
        if (const auto colon = reason.find(": ", at); colon != std::string_view::npos)
            reason = reason.substr(colon + 2);
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + std::string(reason);
}
} // namespace Anvil::SdkDetail
