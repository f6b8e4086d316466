/*
 * Carries out the preference store's file steps with POSIX calls and turns each outcome into an
 * FsStatus holding an errno value. The class keeps no state of its own: a handle is a plain file
 * descriptor that the caller gets from OpenForWrite, passes to Write and Sync, and must give back
 * to Close. Reads, writes and copies resume after an interrupting signal, and errno is captured
 * before any cleanup call can overwrite it.
 */
#include "platform/prefs/PrefsFileSystem.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Anvil
{
namespace
{
// Falls back to EIO when errno is 0, so a failed call can never be returned as a status that reads
// as Ok.
FsStatus LastError()
{
    return FsStatus{errno != 0 ? errno : EIO};
}

// Loops because write may accept fewer bytes than asked: with 10 bytes to go and 4 taken, the next
// round starts 4 further on with 6 left. An empty input returns success without calling write.
FsStatus WriteAll(int aFile, const char* aData, std::size_t aSize)
{
    while (aSize > 0)
    {
        ssize_t n = ::write(aFile, aData, aSize);
        if (n < 0)
        {
            if (errno == EINTR) continue;
            return LastError();
        }
        // No progress and no error would otherwise loop forever.
        if (n == 0) return FsStatus{EIO};
        aData += n;
        aSize -= static_cast<std::size_t>(n);
    }
    return {};
}

FsStatus CopyFile(const std::string& aFrom, const std::string& aTo)
{
    int in = ::open(aFrom.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return LastError();
    // O_EXCL makes the copy fail with EEXIST when the target exists, as a hard link would.
    int out = ::open(aTo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0)
    {
        FsStatus s = LastError();
        ::close(in);
        return s;
    }
    FsStatus status;
    char buffer[16384];
    for (;;)
    {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0)
        {
            if (errno == EINTR) continue;
            status = LastError();
            break;
        }
        if (n == 0) break;
        status = WriteAll(out, buffer, static_cast<std::size_t>(n));
        if (!status.Ok()) break;
    }
    if (status.Ok() && ::fsync(out) != 0) status = LastError();
    // The close is tested first so that it runs in every case; its error counts only when nothing
    // failed earlier.
    if (::close(out) != 0 && status.Ok()) status = LastError();
    ::close(in);
    // A partial copy must not stay behind under the backup's name.
    if (!status.Ok()) ::unlink(aTo.c_str());
    return status;
}
} // namespace

std::string FsStatus::Message() const
{
    return error == 0 ? std::string("ok") : std::string(std::strerror(error));
}

std::shared_ptr<PrefsFileSystem> PosixFileSystem::Default()
{
    static const std::shared_ptr<PrefsFileSystem> instance = std::make_shared<PosixFileSystem>();
    return instance;
}

FsStatus PosixFileSystem::ReadFile(const std::string& aPath, std::string& aOut)
{
    aOut.clear();
    int file = ::open(aPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return LastError();
    FsStatus status;
    struct stat info
    {
    };
    // Opening a directory read-only succeeds, so it is turned down here with its own error before
    // the read loop starts.
    if (::fstat(file, &info) == 0 && S_ISDIR(info.st_mode)) status = FsStatus{EISDIR};
    char buffer[16384];
    while (status.Ok())
    {
        ssize_t n = ::read(file, buffer, sizeof buffer);
        if (n < 0)
        {
            if (errno == EINTR) continue;
            status = LastError();
            break;
        }
        if (n == 0) break;
        aOut.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(file);
    return status;
}

FsStatus PosixFileSystem::OpenForWrite(const std::string& aPath, Handle& aOut)
{
    aOut = ::open(aPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return aOut < 0 ? LastError() : FsStatus{};
}

FsStatus PosixFileSystem::Write(Handle aFile, std::string_view aBytes)
{
    return WriteAll(aFile, aBytes.data(), aBytes.size());
}

FsStatus PosixFileSystem::Sync(Handle aFile)
{
    return ::fsync(aFile) == 0 ? FsStatus{} : LastError();
}

FsStatus PosixFileSystem::Close(Handle aFile)
{
    // Linux releases the descriptor even when close fails; retrying would
    // close someone else's.
    return ::close(aFile) == 0 ? FsStatus{} : LastError();
}

FsStatus PosixFileSystem::Rename(const std::string& aFrom, const std::string& aTo)
{
    return ::rename(aFrom.c_str(), aTo.c_str()) == 0 ? FsStatus{} : LastError();
}

FsStatus PosixFileSystem::LinkOrCopy(const std::string& aFrom, const std::string& aTo)
{
    if (::link(aFrom.c_str(), aTo.c_str()) == 0) return {};
    // Saved at once, since both the test below and the final return need the error of link itself.
    int e = errno;
    // File systems without hard links (FAT on removable storage, some
    // overlays) still get a backup, by copying.
    if (e == EPERM || e == EXDEV || e == EMLINK || e == ENOTSUP || e == EOPNOTSUPP || e == ENOSYS)
        return CopyFile(aFrom, aTo);
    return FsStatus{e};
}

FsStatus PosixFileSystem::SyncDir(const std::string& aDir)
{
    int dir = ::open(aDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return LastError();
    FsStatus status = ::fsync(dir) == 0 ? FsStatus{} : LastError();
    ::close(dir);
    return status;
}

FsStatus PosixFileSystem::Remove(const std::string& aPath)
{
    return ::unlink(aPath.c_str()) == 0 ? FsStatus{} : LastError();
}

FsStatus PosixFileSystem::CreateDirectories(const std::string& aDir)
{
    if (aDir.empty()) return FsStatus{ENOENT};
    std::string path;
    std::size_t pos = 0;
    while (pos != std::string::npos)
    {
        // Each round makes one longer prefix: "/a/b" gives "/a", then "/a/b" once find returns
        // npos. Starting at pos + 1 steps over a leading slash.
        pos = aDir.find('/', pos + 1);
        path = aDir.substr(0, pos);
        if (path.empty() || path == "/") continue;
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return LastError();
    }
    struct stat info
    {
    };
    // EEXIST is also what mkdir reports when a plain file has the name, so the finished path is
    // checked to be a directory.
    if (::stat(aDir.c_str(), &info) != 0) return LastError();
    return S_ISDIR(info.st_mode) ? FsStatus{} : FsStatus{ENOTDIR};
}

FsStatus PosixFileSystem::ListDirectory(const std::string& aDir, std::vector<std::string>& aNames)
{
    aNames.clear();
    DIR* dir = ::opendir(aDir.c_str());
    if (!dir) return LastError();
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call, as the work in the loop may set it.
    errno = 0;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") aNames.emplace_back(name);
        errno = 0;
    }
    const FsStatus status = errno != 0 ? LastError() : FsStatus{};
    ::closedir(dir);
    return status;
}
} // namespace Anvil
