/*
 * Records events and user properties in the event log under the "second" tag, once Initialize has
 * accepted a key. The constructor settles both ids: the session id is drawn fresh, and the device
 * id is read from its file or made and stored there. Each logging call first passes Ready, which
 * drops it with a warning before Initialize, then writes its entry and may echo it.
 */
#include "platform/sdk/LocalSecondAnalytics.h"

#include "platform/base/Log.h"
#include "platform/sdk/detail/SdkFiles.h"

#include <random>

namespace Anvil
{
namespace
{
constexpr std::size_t kDeviceIdLength = 32;

// Ids must differ between runs even when the game's random source is seeded,
// and must not consume that source (a seeded run would play differently).
std::uint64_t FreshBits()
{
    // The first draw fills the upper 32 bits and the second the lower. The cast must come before
    // the shift, as shifting a 32-bit value by 32 is undefined.
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::string NewDeviceId()
{
    static const char* digits = "0123456789abcdef";
    std::string id;
    // One round turns 64 bits into 16 digits, lowest four bits first, so 32 characters take two
    // rounds.
    while (id.size() < kDeviceIdLength)
    {
        std::uint64_t bits = FreshBits();
        for (int i = 0; i < 16 && id.size() < kDeviceIdLength; ++i, bits >>= 4)
            id += digits[bits & 15];
    }
    return id;
}

// Accepts just the form NewDeviceId makes; an id in upper-case digits is refused and replaced.
bool IsDeviceId(std::string_view aText)
{
    if (aText.size() != kDeviceIdLength) return false;
    for (char c : aText)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string LoadOrCreateDeviceId(const std::string& aPath)
{
    if (aPath.empty()) return NewDeviceId();
    std::string text, error;
    switch (SdkDetail::ReadWholeFile(aPath, text, error))
    {
    case SdkDetail::ReadStatus::Ok:
        // The id is stored with a newline after it. Left in place, it would make the length 33,
        // and every run would replace the id.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        if (IsDeviceId(text)) return text;
        Log::Warning("LocalSecondAnalytics ► " + aPath + " does not hold a device id; a new one is made.");
        break;
    case SdkDetail::ReadStatus::Missing:
        break;
    case SdkDetail::ReadStatus::Failed:
        Log::Warning("LocalSecondAnalytics ► cannot read " + aPath + ": " + error +
                     "; a new device id is made.");
        break;
    }
    std::string id = NewDeviceId();
    // Written whole or not at all: a torn id would make the next run a new device.
    if (!SdkDetail::WriteFileAtomically(aPath, id + "\n", error))
        Log::Warning("LocalSecondAnalytics ► cannot keep the device id in " + aPath + ": " + error +
                     "; it changes on the next run.");
    return id;
}
} // namespace

// The shift leaves at most 2^62 - 1, so after adding one the session id lies in 1 to 2^62: never
// zero or negative.
LocalSecondAnalytics::LocalSecondAnalytics(EventLog& aLog, const std::string& aDeviceIdPath)
    : _log(aLog), _sessionId(static_cast<std::int64_t>(FreshBits() >> 2) + 1),
      _deviceId(LoadOrCreateDeviceId(aDeviceIdPath))
{
}

SdkResult LocalSecondAnalytics::Initialize(std::string_view aApiKey)
{
    if (aApiKey.empty())
        return SdkResult::Failure("LocalSecondAnalytics ► Initialize refused: the API key is empty.");
    // Just the first accepted call logs an init entry; later ones with a key succeed without
    // effect. The key itself is neither kept nor logged.
    if (!_initialized)
    {
        _initialized = true;
        _log.Write({{"sdk", "second"}, {"type", "init"}});
        Echo("initialized");
    }
    return SdkResult::Success();
}

// A call refused here is lost, not queued for after Initialize.
bool LocalSecondAnalytics::Ready(std::string_view aWhat) const
{
    if (!_initialized)
        Log::Warning("LocalSecondAnalytics ► " + std::string(aWhat) + " before Initialize: dropped.");
    return _initialized;
}

void LocalSecondAnalytics::Echo(const std::string& aLine) const
{
    if (_logging) Log::Info("LocalSecondAnalytics ► " + aLine);
}

void LocalSecondAnalytics::LogEvent(std::string_view aName)
{
    if (!Ready("event '" + std::string(aName) + "'")) return;
    _log.Write({{"sdk", "second"}, {"type", "event"}, {"name", aName}});
    Echo("event " + std::string(aName));
}

void LocalSecondAnalytics::LogEvent(std::string_view aName, const SdkProperties& aProperties)
{
    if (!Ready("event '" + std::string(aName) + "'")) return;
    _log.Write({{"sdk", "second"}, {"type", "event"}, {"name", aName}, {"properties", aProperties}});
    Echo("event " + std::string(aName) + " with " + std::to_string(aProperties.size()) + " properties");
}

void LocalSecondAnalytics::SetOnceUserProperty(std::string_view aKey, std::string_view aValue)
{
    if (!Ready("user property '" + std::string(aKey) + "'")) return;
    // The service keeps the first value; repeats still reach it and are marked as ignored.
    const bool first = _userPropertiesSet.insert(std::string(aKey)).second;
    // The set lives in memory only, so the first use of a key in a new run is logged as a first
    // value again.
    if (first)
        _log.Write({{"sdk", "second"}, {"type", "user_property"}, {"key", aKey}, {"value", aValue}});
    else
        _log.Write({{"sdk", "second"},
                    {"type", "user_property"},
                    {"key", aKey},
                    {"value", aValue},
                    {"ignored", true}});
    Echo("user property " + std::string(aKey) + (first ? " set" : " already set"));
}
} // namespace Anvil
