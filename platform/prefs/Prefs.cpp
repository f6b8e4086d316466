/*
 * Holds the game's preference store in a state fetched from the current Context, which every
 * function here looks up anew. Open passes a new store to Install, which closes the one held
 * before; Close also drops it, and a later use through Store falls back to memory.
 */
#include "platform/prefs/Prefs.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"

namespace Anvil
{
namespace
{
struct PrefsState
{
    std::unique_ptr<PrefsStore> store;
    bool open = false;
};

PrefsState& PrefsGlobals()
{
    // The log is touched first so it outlives this state: the store still
    // flushes (and may log) when the program exits without Close.
    static const bool logReady = (Log::MinSeverity(), true);
    (void)logReady;
    return Context::Current().Get<PrefsState>();
}
} // namespace

void Prefs::Open(const std::string& aDataDir)
{
    Install(PrefsStore::Open(aDataDir));
}

void Prefs::Install(std::unique_ptr<PrefsStore> aStore)
{
    PrefsState& s = PrefsGlobals();
    if (s.store) s.store->Close();
    s.store = std::move(aStore);
    // Installing null is allowed and leaves Prefs not open.
    s.open = s.store != nullptr;
}

bool Prefs::Close()
{
    PrefsState& s = PrefsGlobals();
    bool ok = s.store ? s.store->Close() : true;
    s.store.reset();
    s.open = false;
    return ok;
}

bool Prefs::IsOpen()
{
    return PrefsGlobals().open;
}

bool Prefs::IsMemoryOnly()
{
    const PrefsState& s = PrefsGlobals();
    return s.open && s.store->IsMemoryOnly();
}

std::string Prefs::MemoryOnlyReason()
{
    return IsMemoryOnly() ? PrefsGlobals().store->MemoryOnlyReason() : std::string();
}

PrefsStore& Prefs::Store()
{
    PrefsState& s = PrefsGlobals();
    // The open flag stays false here, so IsOpen and IsMemoryOnly both answer false although a
    // store now exists. The next Install closes and replaces it.
    if (!s.store)
    {
        Log::Warning("Prefs ► Used before Prefs::Open; preferences are kept in memory only");
        s.store = PrefsStore::InMemory();
    }
    return *s.store;
}
} // namespace Anvil
