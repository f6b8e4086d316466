/*
 * Keeps typed preference values in a map, reads them from one file at open and writes them back
 * through a temporary file and renames. Open runs Load, which takes prefs.json, else its backup,
 * else starts empty. The setters go through Put, which marks the store dirty only when a value
 * differs, and Flush turns the map into text and swaps it in. Load and Flush share _mainGood,
 * _diskText and _diskDurable, which record what is known about the file on disk. A null _fs means
 * that nothing can be saved.
 */
#include "platform/prefs/PrefsStore.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace Anvil
{
namespace
{
constexpr const char* Sender = "Prefs ► ";

void Error(const std::string& aText)
{
    Log::Error(Sender + aText);
}
void Warning(const std::string& aText)
{
    Log::Warning(Sender + aText);
}

std::string Quoted(std::string_view aKey)
{
    return "\"" + std::string(aKey) + "\"";
}

// Floats compare by bits: -0.0 over 0.0 is a change worth saving.
template <typename Value> bool Same(const Value& aLeft, const Value& aRight)
{
    // The type is part of the value: an int 1 replaced by a float 1.0 counts as a change, because
    // the two go to different sections of the file.
    if (aLeft.index() != aRight.index()) return false;
    if (const auto* f = std::get_if<float>(&aLeft))
        return std::memcmp(f, std::get_if<float>(&aRight), sizeof(float)) == 0;
    return aLeft == aRight;
}
} // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(std::string aDataDir,
                                             std::shared_ptr<PrefsFileSystem> aFileSystem)
{
    if (!aFileSystem) aFileSystem = PosixFileSystem::Default();
    // Trailing slashes go so that "saves//" and "saves" give the same path; a lone "/" is kept
    // because it names the root.
    while (aDataDir.size() > 1 && aDataDir.back() == '/')
        aDataDir.pop_back();
    // An empty directory must become "." here, since the constructor takes an empty one to mean a
    // store without a file and leaves _path empty.
    if (aDataDir.empty()) aDataDir = ".";
    std::unique_ptr<PrefsStore> store(new PrefsStore(std::move(aDataDir), std::move(aFileSystem)));
    store->Load();
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory()
{
    return std::unique_ptr<PrefsStore>(new PrefsStore({}, nullptr));
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory(std::string aReason)
{
    std::unique_ptr<PrefsStore> store = InMemory();
    store->_memoryOnlyReason = std::move(aReason);
    return store;
}

PrefsStore::PrefsStore(std::string aDataDir, std::shared_ptr<PrefsFileSystem> aFileSystem)
    : _dir(std::move(aDataDir)), _fs(std::move(aFileSystem))
{
    // _path stays empty for the in-memory stores, which is what FilePath reports for them.
    if (!_dir.empty()) _path = _dir + "/prefs.json";
}

PrefsStore::~PrefsStore()
{
    // The result is dropped because a destructor has no caller to tell; code that must know
    // whether the save worked calls Flush or Close first.
    Flush();
}

void PrefsStore::Load()
{
    if (FsStatus s = _fs->CreateDirectories(_dir); !s.Ok())
    {
        // The game runs on with its store in memory; saying so once is enough.
        _memoryOnlyReason = "the data directory " + _dir + " cannot be created: " + s.Message();
        // Without _fs this is now a memory-only store, and the reason set above makes later
        // flushes return false without logging again.
        _fs.reset();
        _path.clear();
        Warning("Cannot create the data directory " + _dir + ": " + s.Message() +
                "; progress and settings will not be saved this run");
        return;
    }

    std::string text;
    FsStatus read = _fs->ReadFile(_path, text);
    // The result of LoadBackup is ignored here: with no backup either, the store stays empty and
    // not dirty, so no file is written until something is set.
    if (read.error == ENOENT)
    {
        // A crash right after a bad file was moved aside leaves only the
        // backup; any other missing file is a first start.
        LoadBackup(_path + " is missing", false);
        return;
    }
    std::string problem;
    if (!read.Ok())
        problem = "cannot be read: " + read.Message();
    else
    {
        PrefsParseResult parsed = ParsePrefsText(text);
        if (parsed.ok)
        {
            // _dirty stays false after a good load. _diskText keeps the text as read, not as Flush
            // would format it, so a file laid out differently is rewritten at the first flush
            // after a change.
            Adopt(parsed.data);
            _mainGood = true;
            _diskText = std::move(text);
            return;
        }
        problem = "is corrupt: " + parsed.error;
    }

    std::string what = _path + " " + problem;
    // The bad file is moved before the backup is tried, and MoveAside adds the outcome to the
    // text, so one log entry tells the whole story.
    MoveAside(what);
    if (!LoadBackup(what, true)) Error(what + "; no good backup, starting with empty preferences");
}

void PrefsStore::MoveAside(std::string& aWhat)
{
    // Each damaged file is kept for a look, numbered in the order they were found (prefs.json.corrupt.1,
    // .2 ...); only the newest MaxCorruptCopies stay, so a file damaged at every start cannot fill the disk.
    const std::string prefix = "prefs.json.corrupt.";
    std::vector<std::string> names;
    std::vector<long long> numbers;
    if (FsStatus s = _fs->ListDirectory(_dir, names); !s.Ok())
    {
        aWhat += "; could not list " + _dir + " to keep it (" + s.Message() + ")";
        return;
    }
    for (const std::string& name : names)
    {
        // A name that is only the prefix, with no number after it, is skipped too.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        long long n = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        // The whole rest of the name must be a positive number: "prefs.json.corrupt.3" counts as
        // 3, while endings such as "3x" or "0" are ignored and so never removed below.
        if (auto [end, ec] = std::from_chars(first, last, n); ec == std::errc() && end == last && n > 0)
            numbers.push_back(n);
    }
    // Sorting numbers rather than names matters from the tenth copy on, as text order would put 10
    // before 9. With copies 3, 4 and 7 the next is 8; gaps are not filled.
    std::sort(numbers.begin(), numbers.end());
    const long long next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string aside = _path + ".corrupt." + std::to_string(next);
    // When the move fails the bad file stays in place. _mainGood is still false then, so the next
    // flush replaces it without making it the backup.
    if (FsStatus s = _fs->Rename(_path, aside); !s.Ok())
    {
        aWhat += "; could not move it aside to " + aside + " (" + s.Message() + ")";
        return;
    }
    aWhat += "; moved aside to " + aside;
    numbers.push_back(next);
    // Copies 1 to 5 plus a new 6 make six, so extra is 1 and copy 1 goes. The comparison comes
    // first because the unsigned subtraction would wrap for fewer than five.
    const std::size_t extra = numbers.size() > MaxCorruptCopies ? numbers.size() - MaxCorruptCopies : 0;
    for (std::size_t i = 0; i < extra; ++i)
    {
        const std::string old = _path + ".corrupt." + std::to_string(numbers[i]);
        if (FsStatus s = _fs->Remove(old); !s.Ok() && s.error != ENOENT)
            Warning("Cannot remove the old damaged copy " + old + ": " + s.Message());
    }
}

bool PrefsStore::LoadBackup(const std::string& aWhy, bool aIsError)
{
    std::string backup = _path + ".bak";
    std::string text;
    FsStatus read = _fs->ReadFile(backup, text);
    // A missing backup is not logged here, as only the caller knows whether that means a first
    // start or lost data.
    if (read.error == ENOENT) return false;
    if (!read.Ok())
    {
        Error("Backup " + backup + " cannot be read: " + read.Message());
        return false;
    }
    PrefsParseResult parsed = ParsePrefsText(text);
    if (!parsed.ok)
    {
        Error("Backup " + backup + " is corrupt: " + parsed.error);
        return false;
    }
    // _mainGood is left false on purpose: the next flush then skips its backup step, and this good
    // backup stays until a new prefs.json is in place.
    Adopt(parsed.data);
    // Write prefs.json again at the next flush even if nothing changes.
    _dirty = true;
    std::string note = aWhy + "; restored " + std::to_string(_values.size()) + " keys from " + backup +
                       " (changes after that save are lost)";
    if (aIsError)
        Error(note);
    else
        Warning(note);
    return true;
}

void PrefsStore::Adopt(const PrefsData& aData)
{
    // The sections are merged into one map. emplace keeps the first entry for a key, which loses
    // nothing because the parser accepts a key in one section only.
    _values.clear();
    for (const auto& [key, value] : aData.ints)
        _values.emplace(key, value);
    for (const auto& [key, value] : aData.floats)
        _values.emplace(key, value);
    for (const auto& [key, value] : aData.strings)
        _values.emplace(key, value);
}

std::int32_t PrefsStore::GetInt(std::string_view aKey, std::int32_t aDefault) const
{
    auto it = _values.find(aKey);
    if (it == _values.end()) return aDefault;
    // get_if gives null for another type, so nothing is converted: a key stored as the float 5.0
    // reads as aDefault here, not as 5.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : aDefault;
}

float PrefsStore::GetFloat(std::string_view aKey, float aDefault) const
{
    auto it = _values.find(aKey);
    if (it == _values.end()) return aDefault;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : aDefault;
}

std::string PrefsStore::GetString(std::string_view aKey, std::string_view aDefault) const
{
    auto it = _values.find(aKey);
    if (it == _values.end()) return std::string(aDefault);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(aDefault);
}

bool PrefsStore::SetInt(std::string_view aKey, std::int32_t aValue)
{
    return Put(aKey, aValue);
}

bool PrefsStore::SetFloat(std::string_view aKey, float aValue)
{
    // The check has to come before Put, because FormatPrefsText requires every float in the map to
    // be finite.
    if (!std::isfinite(aValue))
    {
        Warning("SetFloat(" + Quoted(aKey) + "): " + std::to_string(aValue) +
                " cannot be saved (not a finite number); the key is left as it was");
        return false;
    }
    return Put(aKey, aValue);
}

bool PrefsStore::SetString(std::string_view aKey, std::string_view aValue)
{
    if (!IsValidUtf8(aValue))
    {
        Warning("SetString(" + Quoted(aKey) + "): the value is not valid UTF-8; the key is left as it was");
        return false;
    }
    return Put(aKey, std::string(aValue));
}

bool PrefsStore::Put(std::string_view aKey, Value aValue)
{
    // All three setters end here, so this one check keeps every stored key valid for
    // FormatPrefsText. The message leaves the key out because its bytes are not valid text.
    if (!IsValidUtf8(aKey))
    {
        Warning("A key that is not valid UTF-8 cannot be saved; nothing stored");
        return false;
    }
    // A new key is added, an equal value returns early without touching _dirty, and a different
    // value or type replaces the old one. Setting the same value again and again therefore causes
    // no writes.
    auto it = _values.find(aKey);
    if (it == _values.end())
        _values.emplace(std::string(aKey), std::move(aValue));
    else if (Same(it->second, aValue))
        return true;
    else
        it->second = std::move(aValue);
    _dirty = true;
    return true;
}

bool PrefsStore::HasKey(std::string_view aKey) const
{
    return _values.find(aKey) != _values.end();
}

void PrefsStore::DeleteKey(std::string_view aKey)
{
    auto it = _values.find(aKey);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void PrefsStore::DeleteAll()
{
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

PrefsData PrefsStore::Snapshot() const
{
    // Each value goes to the section of its type. The last branch can use std::get directly, since
    // string is the only alternative left in the variant.
    PrefsData data;
    for (const auto& [key, value] : _values)
    {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            data.ints.emplace(key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            data.floats.emplace(key, *f);
        else
            data.strings.emplace(key, std::get<std::string>(value));
    }
    return data;
}

// Common exit for a step that fails before the new file is in place. It removes the temporary
// file, logs the failed step and returns false; _dirty is untouched, so the next flush starts
// over.
bool PrefsStore::Fail(const std::string& aStep, const std::string& aFile, FsStatus aStatus,
                      const std::string& aCleanup)
{
    if (!aCleanup.empty())
        if (FsStatus s = _fs->Remove(aCleanup); !s.Ok() && s.error != ENOENT)
            Warning("Cannot remove " + aCleanup + ": " + s.Message());
    Error("Cannot save " + _path + ": " + aStep + " " + aFile + " failed: " + aStatus.Message() +
          "; the previous save is kept");
    return false;
}

bool PrefsStore::Flush()
{
    // Tested before _fs, so a memory-only store with no changes still reports success.
    if (!_dirty) return true;
    if (!_fs)
    {
        if (!_memoryOnlyReason.empty()) return false;
        Error(
            "Cannot save: the store has no data directory (Prefs::Open was not called); changes are kept in "
            "memory only");
        return false;
    }

    // Order matters: at every point either prefs.json or prefs.json.bak is a
    // complete earlier save.
    //   1. the new text goes to prefs.json.tmp and is synced;
    //   2. the current prefs.json gets a second name, prefs.json.bak.new,
    //      which atomically replaces prefs.json.bak;
    //   3. prefs.json.tmp atomically replaces prefs.json;
    //   4. the directory is synced so the renames survive a power cut.
    const std::string text = FormatPrefsText(Snapshot());
    // _diskText means something only while _mainGood is set, so both are tested.
    if (_mainGood && text == _diskText)
    {
        // Changed and changed back, or a retry after the directory sync
        // failed: the file already holds this; a rewrite would only push the
        // real previous save out of the backup.
        if (!_diskDurable)
        {
            if (FsStatus s = _fs->SyncDir(_dir); !s.Ok()) return FailDirSync(s);
            _diskDurable = true;
        }
        _dirty = false;
        return true;
    }
    const std::string temp = _path + ".tmp";
    const std::string backup = _path + ".bak";
    const std::string backupNew = _path + ".bak.new";

    PrefsFileSystem::Handle file = -1;
    if (FsStatus s = _fs->OpenForWrite(temp, file); !s.Ok()) return Fail("creating", temp, s, temp);
    // On a failed write or sync the handle is still closed so that it does not leak; the close
    // result is dropped because the first error is the one to report.
    if (FsStatus s = _fs->Write(file, text); !s.Ok())
    {
        (void)_fs->Close(file);
        return Fail("writing", temp, s, temp);
    }
    // The data must be on disk before the rename below. Otherwise a power cut could leave the new
    // name pointing at a file whose contents were never written.
    if (FsStatus s = _fs->Sync(file); !s.Ok())
    {
        (void)_fs->Close(file);
        return Fail("syncing", temp, s, temp);
    }
    // Close is checked as well, since some file systems report a failed write only at this point.
    if (FsStatus s = _fs->Close(file); !s.Ok()) return Fail("closing", temp, s, temp);

    // Only a file known to be good may replace the backup; after a recovery this step is skipped.
    if (_mainGood)
    {
        // An interrupted flush can leave this name behind, and a hard link cannot be made over an
        // existing name.
        if (FsStatus s = _fs->Remove(backupNew); !s.Ok() && s.error != ENOENT)
            return Fail("removing the stale", backupNew, s, temp);
        // A second name is made instead of renaming prefs.json away, so the main file is present
        // throughout the save.
        FsStatus link = _fs->LinkOrCopy(_path, backupNew);
        if (link.error == ENOENT)
        {
            // Someone removed prefs.json; there is nothing to keep.
            _mainGood = false;
            Warning(_path + " vanished before the save; no backup made this time");
        }
        else if (!link.Ok())
            return Fail("backing up to", backupNew, link, temp);
        else if (FsStatus s = _fs->Rename(backupNew, backup); !s.Ok())
        {
            (void)_fs->Remove(backupNew);
            return Fail("renaming the backup to", backup, s, temp);
        }
    }

    if (FsStatus s = _fs->Rename(temp, _path); !s.Ok())
        return Fail("renaming the new file over", _path, s, temp);
    _mainGood = true;
    // Recorded before the directory sync, so that if the sync fails the next flush finds the same
    // text and repeats only the sync.
    _diskText = text;
    _diskDurable = false;
    if (FsStatus s = _fs->SyncDir(_dir); !s.Ok()) return FailDirSync(s);
    _diskDurable = true;
    _dirty = false;
    return true;
}

// Unlike Fail, this removes nothing, because the temporary file has already become prefs.json.
bool PrefsStore::FailDirSync(FsStatus aStatus)
{
    // The new file is in place but may not survive a power cut; the changes
    // stay pending so the next flush makes sure of it.
    Error("Cannot save " + _path + ": syncing the directory " + _dir + " failed: " + aStatus.Message() +
          "; the save may not survive a power cut");
    return false;
}
} // namespace Anvil
