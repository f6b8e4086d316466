#pragma once
// The analytics event identifiers: TrackId for game progress, AdId for
// adverts. A value's name is the event name sent, exactly as declared.
#include "services/EnumText.h"

#include <array>

namespace Kiln
{
enum class TrackId
{
    GameStarted = 0,
    LevelStart = 1,
    LevelCompleted = 2,
    LevelFailed = 3,
};

enum class AdId
{
    AdBannerClick = 0,
    AdBannerError = 1,
    AdRewardShow = 2,
    AdRewardClick = 3,
    AdRewardError = 4,
    AdInterError = 5,
    AdInterShow = 6,
    AdInterClick = 7,
};

template <> struct EnumNames<TrackId>
{
    static constexpr std::array<std::string_view, 4> names = {"GameStarted", "LevelStart", "LevelCompleted",
                                                              "LevelFailed"};
    static std::span<const std::string_view> Get() { return names; }
};

template <> struct EnumNames<AdId>
{
    static constexpr std::array<std::string_view, 8> names = {
        "AdBannerClick", "AdBannerError", "AdRewardShow", "AdRewardClick",
        "AdRewardError", "AdInterError",  "AdInterShow",  "AdInterClick"};
    static std::span<const std::string_view> Get() { return names; }
};
} // namespace Kiln
