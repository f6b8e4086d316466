#pragma once
// Helpers for the preference store's tests: reading a saved file back and a
// file system that fails (or "dies") at a chosen call.
#include "platform/prefs/PrefsFileSystem.h"
#include "platform/prefs/PrefsFormat.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Anvil::Test
{
// The parsed contents of aName in aDir, or nothing when absent or not a good file.
inline std::optional<PrefsData> ReadGood(const TempDir& aDir, const std::string& aName)
{
    auto text = aDir.Read(aName);
    if (!text) return std::nullopt;
    PrefsParseResult parsed = ParsePrefsText(*text);
    if (!parsed.ok) return std::nullopt;
    return parsed.data;
}

enum class FsOp
{
    ReadFile,
    OpenForWrite,
    Write,
    Sync,
    Close,
    Rename,
    LinkOrCopy,
    SyncDir,
    Remove,
    CreateDirectories,
    ListDirectory,
};

inline const char* FsOpName(FsOp aOp)
{
    static const char* names[] = {"ReadFile",     "OpenForWrite", "Write",   "Sync",   "Close",
                                  "Rename",       "LinkOrCopy",   "SyncDir", "Remove", "CreateDirectories",
                                  "ListDirectory"};
    return names[static_cast<int>(aOp)];
}

struct FsCall
{
    FsOp op;
    std::string target; // file name without the directory
};

// The real file system with a trip wire. Call indices count from the last
// ClearCalls().
class FaultyFileSystem final : public PrefsFileSystem
{
  public:
    std::vector<FsCall> calls;
    // The call with this index fails with failError (a failing write first
    // writes half its bytes, as a full disk does).
    int failAt = -1;
    int failError = EIO;
    // From this call index on nothing happens any more and every call fails:
    // the process died there (a write in progress leaves half its bytes).
    int crashAt = -1;

    void ClearCalls() { calls.clear(); }
    void Heal()
    {
        failAt = -1;
        crashAt = -1;
    }

    FsStatus ReadFile(const std::string& aPath, std::string& aOut) override
    {
        if (FsStatus s = Trip(FsOp::ReadFile, aPath); !s.Ok()) return s;
        return _real.ReadFile(aPath, aOut);
    }
    FsStatus OpenForWrite(const std::string& aPath, Handle& aOut) override
    {
        if (FsStatus s = Trip(FsOp::OpenForWrite, aPath); !s.Ok()) return s;
        return _real.OpenForWrite(aPath, aOut);
    }
    FsStatus Write(Handle aFile, std::string_view aBytes) override
    {
        int index = static_cast<int>(calls.size());
        if (FsStatus s = Trip(FsOp::Write, {}); !s.Ok())
        {
            if (index == failAt || index == crashAt)
                (void)_real.Write(aFile, aBytes.substr(0, aBytes.size() / 2));
            return s;
        }
        return _real.Write(aFile, aBytes);
    }
    FsStatus Sync(Handle aFile) override
    {
        if (FsStatus s = Trip(FsOp::Sync, {}); !s.Ok()) return s;
        return _real.Sync(aFile);
    }
    FsStatus Close(Handle aFile) override
    {
        // The descriptor is released either way, as on Linux.
        FsStatus s = Trip(FsOp::Close, {});
        FsStatus real = _real.Close(aFile);
        return s.Ok() ? real : s;
    }
    FsStatus Rename(const std::string& aFrom, const std::string& aTo) override
    {
        if (FsStatus s = Trip(FsOp::Rename, aTo); !s.Ok()) return s;
        return _real.Rename(aFrom, aTo);
    }
    FsStatus LinkOrCopy(const std::string& aFrom, const std::string& aTo) override
    {
        if (FsStatus s = Trip(FsOp::LinkOrCopy, aTo); !s.Ok()) return s;
        return _real.LinkOrCopy(aFrom, aTo);
    }
    FsStatus SyncDir(const std::string& aDir) override
    {
        if (FsStatus s = Trip(FsOp::SyncDir, {}); !s.Ok()) return s;
        return _real.SyncDir(aDir);
    }
    FsStatus Remove(const std::string& aPath) override
    {
        if (FsStatus s = Trip(FsOp::Remove, aPath); !s.Ok()) return s;
        return _real.Remove(aPath);
    }
    FsStatus CreateDirectories(const std::string& aDir) override
    {
        if (FsStatus s = Trip(FsOp::CreateDirectories, {}); !s.Ok()) return s;
        return _real.CreateDirectories(aDir);
    }
    FsStatus ListDirectory(const std::string& aDir, std::vector<std::string>& aNames) override
    {
        if (FsStatus s = Trip(FsOp::ListDirectory, {}); !s.Ok()) return s;
        return _real.ListDirectory(aDir, aNames);
    }

  private:
    FsStatus Trip(FsOp aOp, const std::string& aPath)
    {
        int index = static_cast<int>(calls.size());
        calls.push_back({aOp, std::filesystem::path(aPath).filename().string()});
        if (crashAt >= 0 && index >= crashAt) return FsStatus{EIO};
        if (index == failAt) return FsStatus{failError};
        return {};
    }

    PosixFileSystem _real;
};
} // namespace Anvil::Test
