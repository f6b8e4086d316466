#pragma once
// The preference store: the player's saved data (progress integers,
// settings) as typed key/value pairs in <data-dir>/prefs.json.
//
// Key types: PrefsStore (one file, instantiable; tests make their own),
// Prefs (static facade over the game's store, opened by the app at start),
// PrefsFileSystem (the file seam; PosixFileSystem is the real one) and the
// pure parser/writer in PrefsFormat.h.
//
// Saving: reads and writes touch memory only; Flush (Save, Close, the
// destructor) writes the file when something changed. A flush writes
// prefs.json.tmp and syncs it, keeps the current prefs.json as
// prefs.json.bak, renames the new file over prefs.json and syncs the
// directory, so a crash or a failed step at any point leaves a good file.
// A failure returns false and is logged as an error naming the file.
// Loading: a prefs.json that cannot be read or parsed, or has the wrong
// shape, is logged, moved aside as the next numbered prefs.json.corrupt.N
// (the newest PrefsStore::MaxCorruptCopies are kept), and the store falls
// back to prefs.json.bak (at most the last save is lost) or starts empty.
// A data directory that cannot be made leaves the store in memory: it works,
// saves nothing, says so once, and IsMemoryOnly() tells the shell.
//
// Ownership: Prefs owns the store it opened or was given; Close flushes and
// drops it. Main thread only; nothing here is locked.
#include "platform/prefs/PrefsStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Anvil
{
class Prefs
{
  public:
    // Closes any open store, then opens <aDataDir>/prefs.json.
    static void Open(const std::string& aDataDir);
    // Makes aStore the game's store (closing any open one).
    static void Install(std::unique_ptr<PrefsStore> aStore);
    // Flushes and drops the store; false when the flush failed.
    static bool Close();
    [[nodiscard]] static bool IsOpen();
    // The game's store keeps everything in memory only (its data directory could not be made): the
    // player's progress will not be saved this run, and the shell says so. False before Open.
    [[nodiscard]] static bool IsMemoryOnly();
    // Why, when IsMemoryOnly(); empty otherwise.
    [[nodiscard]] static std::string MemoryOnlyReason();

    // The open store. Before Open, an in-memory store that cannot save
    // (an error is logged once).
    static PrefsStore& Store();

    [[nodiscard]] static std::int32_t GetInt(std::string_view aKey, std::int32_t aDefault = 0)
    {
        return Store().GetInt(aKey, aDefault);
    }
    [[nodiscard]] static float GetFloat(std::string_view aKey, float aDefault = 0.0f)
    {
        return Store().GetFloat(aKey, aDefault);
    }
    [[nodiscard]] static std::string GetString(std::string_view aKey, std::string_view aDefault = {})
    {
        return Store().GetString(aKey, aDefault);
    }
    static bool SetInt(std::string_view aKey, std::int32_t aValue) { return Store().SetInt(aKey, aValue); }
    static bool SetFloat(std::string_view aKey, float aValue) { return Store().SetFloat(aKey, aValue); }
    static bool SetString(std::string_view aKey, std::string_view aValue)
    {
        return Store().SetString(aKey, aValue);
    }
    [[nodiscard]] static bool HasKey(std::string_view aKey) { return Store().HasKey(aKey); }
    static void DeleteKey(std::string_view aKey) { Store().DeleteKey(aKey); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Flush() { return Store().Flush(); }
    static bool Save() { return Store().Flush(); }
};
} // namespace Anvil
