#pragma once
// The property pairs the order flow reports with its analytics events:
// an order's ("Order", "Level"), an activity's ("Order", "Activity", "Level"),
// numbers as plain decimal text.
#include "services/analytics/StatsWrapper.h"

#include <string>

namespace Kiln::OrderAnalytics
{
[[nodiscard]] inline StatsProperties OrderProperties(int aOrderIndex, int aLevel)
{
    return {{"Order", std::to_string(aOrderIndex)}, {"Level", std::to_string(aLevel)}};
}
[[nodiscard]] inline StatsProperties ActivityProperties(int aOrderIndex, const std::string& aActivity,
                                                        int aLevel)
{
    return {
        {"Order", std::to_string(aOrderIndex)}, {"Activity", aActivity}, {"Level", std::to_string(aLevel)}};
}
} // namespace Kiln::OrderAnalytics
