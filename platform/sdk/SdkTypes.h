#pragma once
// Small value types shared by the SDK interfaces.
#include <string>
#include <utility>
#include <vector>

namespace Anvil
{
// Event properties as ordered (key, value) pairs of text; callers keep keys distinct.
using SdkProperties = std::vector<std::pair<std::string, std::string>>;

// Outcome of an SDK call that a real SDK would report by throwing; empty error = success.
struct SdkResult
{
    std::string error;

    [[nodiscard]] bool Ok() const { return error.empty(); }
    static SdkResult Success() { return {}; }
    static SdkResult Failure(std::string aError) { return {std::move(aError)}; }
};
} // namespace Anvil
