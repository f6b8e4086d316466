/*
 * Turns a touch phase into its name; a value outside the enumerators matches no case and comes out
 * as "Unknown".
 */
#include "platform/input/Pointer.h"

namespace Anvil
{
std::string_view TouchPhaseName(TouchPhase aPhase)
{
    switch (aPhase)
    {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "Unknown";
}
} // namespace Anvil
