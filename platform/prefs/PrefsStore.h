#pragma once
// PrefsStore: one preference file, <data-dir>/prefs.json, held in memory.
//
// A key holds one type (32-bit int, float or string); setting it as another
// type replaces it, and reading it as another type gives the default. Changes
// stay in memory until Flush (also run by Close and the destructor); a flush
// with nothing changed does nothing. See Prefs.h for how a save survives a
// crash and how a bad file is recovered at open.
#include "platform/prefs/PrefsFileSystem.h"
#include "platform/prefs/PrefsFormat.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Anvil
{
class PrefsStore
{
  public:
    // How many damaged files are kept (prefs.json.corrupt.N, the newest N highest).
    static constexpr std::size_t MaxCorruptCopies = 5;

    // Reads (or recovers) <aDataDir>/prefs.json, creating aDataDir when
    // missing. Always gives a usable store: problems are logged, not returned.
    // aFileSystem defaults to the real one; the store keeps it alive.
    static std::unique_ptr<PrefsStore> Open(std::string aDataDir,
                                            std::shared_ptr<PrefsFileSystem> aFileSystem = nullptr);
    // A store with no file: works, but a flush of changes reports failure (logged each time).
    static std::unique_ptr<PrefsStore> InMemory();
    // A store kept in memory on purpose, because nothing can be saved (aReason: why, e.g. the data
    // directory could not be made). Flushes answer false without logging: the caller said it once.
    static std::unique_ptr<PrefsStore> InMemory(std::string aReason);

    // Flushes; a failure is logged.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    [[nodiscard]] std::int32_t GetInt(std::string_view aKey, std::int32_t aDefault = 0) const;
    [[nodiscard]] float GetFloat(std::string_view aKey, float aDefault = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view aKey, std::string_view aDefault = {}) const;

    // False (with a warning, nothing stored) for a key or string that is not
    // valid UTF-8, or a float that is NaN or infinite: the file could not
    // hold them.
    bool SetInt(std::string_view aKey, std::int32_t aValue);
    bool SetFloat(std::string_view aKey, float aValue);
    bool SetString(std::string_view aKey, std::string_view aValue);

    [[nodiscard]] bool HasKey(std::string_view aKey) const;
    void DeleteKey(std::string_view aKey);
    void DeleteAll();

    // Writes the file when anything changed since the last successful flush.
    // False when the write failed (logged as an error naming the file); the
    // changes stay pending and the next flush tries again.
    bool Flush();
    bool Save() { return Flush(); }
    // Flush on a clean quit.
    bool Close() { return Flush(); }

    [[nodiscard]] bool HasUnsavedChanges() const { return _dirty; }
    // Empty for an in-memory store.
    [[nodiscard]] const std::string& FilePath() const { return _path; }
    // Nothing this store holds reaches a file.
    [[nodiscard]] bool IsMemoryOnly() const { return _fs == nullptr; }
    // Why, for a store made with InMemory(aReason); empty otherwise.
    [[nodiscard]] const std::string& MemoryOnlyReason() const { return _memoryOnlyReason; }
    [[nodiscard]] PrefsData Snapshot() const;

  private:
    using Value = std::variant<std::int32_t, float, std::string>;

    PrefsStore(std::string aDataDir, std::shared_ptr<PrefsFileSystem> aFileSystem);
    void Load();
    // aIsError: the main file was bad (rather than missing).
    bool LoadBackup(const std::string& aWhy, bool aIsError);
    // Moves the bad prefs.json aside as the next numbered copy; says what happened in aWhat.
    void MoveAside(std::string& aWhat);
    void Adopt(const PrefsData& aData);
    bool Put(std::string_view aKey, Value aValue);
    bool Fail(const std::string& aStep, const std::string& aFile, FsStatus aStatus,
              const std::string& aCleanup);
    bool FailDirSync(FsStatus aStatus);

    std::string _dir;
    std::string _path;
    std::string _memoryOnlyReason;
    std::shared_ptr<PrefsFileSystem> _fs;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
    // prefs.json on disk is one this store read or wrote, so it may become
    // the backup.
    bool _mainGood = false;
    // What prefs.json holds (when _mainGood), and whether its name is synced.
    std::string _diskText;
    bool _diskDurable = true;
};
} // namespace Anvil
