/*
 * Maps event types to their recording names and back through one table indexed by enum value.
 */
#include "platform/input/InputEvent.h"

#include <array>

namespace Anvil
{
namespace
{
// Must keep the order of InputEventType, since both functions cast between index and enum value:
// index 3 is touch-down.
constexpr std::array<std::string_view, 10> EventNames = {
    "mouse-down", "mouse-up",     "mouse-move", "touch-down", "touch-move",
    "touch-up",   "touch-cancel", "key-down",   "key-up",     "resize"};
} // namespace

std::string_view InputEventTypeName(InputEventType aType)
{
    const auto i = static_cast<std::size_t>(aType);
    return i < EventNames.size() ? EventNames[i] : "unknown";
}

bool ParseInputEventType(std::string_view aName, InputEventType& aOut)
{
    for (std::size_t i = 0; i < EventNames.size(); ++i)
        if (EventNames[i] == aName)
        {
            aOut = static_cast<InputEventType>(i);
            return true;
        }
    return false;
}
} // namespace Anvil
