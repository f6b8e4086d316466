/*
 * Resolve joins the path, follows its links, then checks in turn that the result is inside the
 * root, regular and within the size cap. Read starts with Resolve, opens the path it returned and
 * repeats the type and size checks on the open descriptor, since the file may have changed in
 * between. Both clear their output first and fill aWhy only on a problem, so a caller must go by
 * the returned value.
 */
#include "platform/data/AssetFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Anvil
{
namespace
{
namespace fs = std::filesystem;

AssetFileProblem TooLarge(std::uint64_t aSize, std::uint64_t aMax, std::string& aWhy)
{
    aWhy = "is " + std::to_string(aSize) + " bytes; at most " + std::to_string(aMax) + " are allowed";
    return AssetFileProblem::TooLarge;
}

AssetFileProblem NotRegular(std::string& aWhy)
{
    aWhy = "is not a regular file";
    return AssetFileProblem::NotRegular;
}

// Closes the descriptor on every way out.
struct AssetFileDescriptor
{
    // -1 means nothing is open, so a failed open closes nothing.
    int fd = -1;
    ~AssetFileDescriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};
} // namespace

AssetFileProblem AssetFiles::Resolve(const std::string& aRoot, std::string_view aFolder,
                                     const ResourcePath& aPath, std::string_view aExtension,
                                     std::uint64_t aMaxBytes, std::string& aOut, std::string& aWhy)
{
    aOut.clear();
    std::error_code ec;
    fs::path file(aRoot);
    if (!aFolder.empty()) file /= fs::path(aFolder);
    file /= fs::path(aPath.Str() + std::string(aExtension));
    // canonical needs an existing file; a failure here for another reason is also reported as not
    // found.
    const fs::path real = fs::canonical(file, ec);
    if (ec)
    {
        aWhy = "not found";
        return AssetFileProblem::NotFound;
    }
    // The root is resolved as well, so a root that is itself a link still matches. With root
    // /a/assets, a target /a/shared/x gives ../shared/x and is refused; a root that cannot be
    // resolved leaves inside empty and is refused too.
    const fs::path root = fs::canonical(aRoot, ec);
    const fs::path inside = ec ? fs::path() : real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
    {
        aWhy = "leads outside the assets root";
        return AssetFileProblem::OutsideRoot;
    }
    const fs::file_status status = fs::status(real, ec);
    if (ec || !fs::is_regular_file(status)) return NotRegular(aWhy);
    const std::uintmax_t size = fs::file_size(real, ec);
    if (ec)
    {
        aWhy = "cannot be read";
        return AssetFileProblem::Unreadable;
    }
    if (size > aMaxBytes) return TooLarge(size, aMaxBytes, aWhy);
    aOut = real.string();
    return AssetFileProblem::None;
}

AssetFileProblem AssetFiles::Read(const std::string& aRoot, std::string_view aFolder,
                                  const ResourcePath& aPath, std::string_view aExtension,
                                  std::uint64_t aMaxBytes, std::string& aText, std::string& aWhy)
{
    aText.clear();
    std::string file;
    const AssetFileProblem found = Resolve(aRoot, aFolder, aPath, aExtension, aMaxBytes, file, aWhy);
    if (found != AssetFileProblem::None) return found;
    // Non-blocking, so a pipe swapped in after the check cannot stall the game; fstat decides.
    AssetFileDescriptor f{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0)
    {
        aWhy = std::string("cannot be opened: ") + std::strerror(errno);
        return AssetFileProblem::Unreadable;
    }
    struct stat st
    {
    };
    // Describes the file that is open, whatever its path points to by now.
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return NotRegular(aWhy);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > aMaxBytes) return TooLarge(size, aMaxBytes, aWhy);
    // Sized from the checked figure, which bounds what the loop can read.
    aText.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < aText.size())
    {
        // read may return less than asked for, so each turn continues at got.
        const ::ssize_t n = ::read(f.fd, aText.data() + got, aText.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
        {
            aText.clear();
            aWhy = std::string("cannot be read: ") + std::strerror(errno);
            return AssetFileProblem::Unreadable;
        }
        if (n == 0) break; // shrank since fstat: what is there is the file
        got += static_cast<std::size_t>(n);
    }
    // Drops the zero bytes left over when the file ended early.
    aText.resize(got);
    // Grown since fstat: half a file is no file.
    char extra = 0;
    // Tried only when the expected size arrived; an empty file skips the loop but is still probed.
    if (got == size && ::read(f.fd, &extra, 1) > 0)
    {
        aText.clear();
        aWhy = "changed while it was read";
        return AssetFileProblem::Unreadable;
    }
    return AssetFileProblem::None;
}
} // namespace Anvil
