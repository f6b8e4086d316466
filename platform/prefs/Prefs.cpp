#include "platform/prefs/Prefs.h"

#include "platform/base/Log.h"

namespace Anvil
{
namespace
{
struct State
{
    std::unique_ptr<PrefsStore> store;
    bool open = false;
};

State& S()
{
    // The log is touched first so it outlives this state: the store still
    // flushes (and may log) when the program exits without Close.
    static const bool logReady = (Log::MinSeverity(), true);
    (void)logReady;
    static State s;
    return s;
}
} // namespace

void Prefs::Open(const std::string& aDataDir) { Install(PrefsStore::Open(aDataDir)); }

void Prefs::Install(std::unique_ptr<PrefsStore> aStore)
{
    State& s = S();
    if (s.store) s.store->Close();
    s.store = std::move(aStore);
    s.open = s.store != nullptr;
}

bool Prefs::Close()
{
    State& s = S();
    bool ok = s.store ? s.store->Close() : true;
    s.store.reset();
    s.open = false;
    return ok;
}

bool Prefs::IsOpen() { return S().open; }

PrefsStore& Prefs::Store()
{
    State& s = S();
    if (!s.store)
    {
        Log::Warning("Prefs ► Used before Prefs::Open; preferences are kept in memory only");
        s.store = PrefsStore::InMemory();
    }
    return *s.store;
}
} // namespace Anvil
