#pragma once
// The file operations the preference store needs, behind an interface so
// tests can fail any single step of a save (or "crash" before it) and check
// what is left on disk. PosixFileSystem is the real one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Anvil
{
// Outcome of one file operation: an errno value, 0 on success.
struct FsStatus
{
    int error = 0;

    [[nodiscard]] bool Ok() const { return error == 0; }
    [[nodiscard]] std::string Message() const;
};

class PrefsFileSystem
{
  public:
    using Handle = int;

    virtual ~PrefsFileSystem() = default;

    // Whole-file read; ENOENT when the file does not exist.
    virtual FsStatus ReadFile(const std::string& aPath, std::string& aOut) = 0;
    // Creates or truncates aPath for writing.
    virtual FsStatus OpenForWrite(const std::string& aPath, Handle& aOut) = 0;
    // Writes all of aBytes (a short write is an error).
    virtual FsStatus Write(Handle aFile, std::string_view aBytes) = 0;
    virtual FsStatus Sync(Handle aFile) = 0;
    virtual FsStatus Close(Handle aFile) = 0;
    // Atomically replaces aTo with aFrom.
    virtual FsStatus Rename(const std::string& aFrom, const std::string& aTo) = 0;
    // Makes aTo a second name of aFrom's contents: a hard link where the file
    // system has them, else a synced copy. aTo must not exist.
    virtual FsStatus LinkOrCopy(const std::string& aFrom, const std::string& aTo) = 0;
    // Makes renames and new names in aDir durable.
    virtual FsStatus SyncDir(const std::string& aDir) = 0;
    // ENOENT when there was nothing to remove.
    virtual FsStatus Remove(const std::string& aPath) = 0;
    virtual FsStatus CreateDirectories(const std::string& aDir) = 0;
    // The names (not paths) of the entries in aDir, in no particular order.
    virtual FsStatus ListDirectory(const std::string& aDir, std::vector<std::string>& aNames) = 0;
};

class PosixFileSystem final : public PrefsFileSystem
{
  public:
    // Shared default instance.
    static std::shared_ptr<PrefsFileSystem> Default();

    FsStatus ReadFile(const std::string& aPath, std::string& aOut) override;
    FsStatus OpenForWrite(const std::string& aPath, Handle& aOut) override;
    FsStatus Write(Handle aFile, std::string_view aBytes) override;
    FsStatus Sync(Handle aFile) override;
    FsStatus Close(Handle aFile) override;
    FsStatus Rename(const std::string& aFrom, const std::string& aTo) override;
    FsStatus LinkOrCopy(const std::string& aFrom, const std::string& aTo) override;
    FsStatus SyncDir(const std::string& aDir) override;
    FsStatus Remove(const std::string& aPath) override;
    FsStatus CreateDirectories(const std::string& aDir) override;
    FsStatus ListDirectory(const std::string& aDir, std::vector<std::string>& aNames) override;
};
} // namespace Anvil
