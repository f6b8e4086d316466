/*
 * Maps layer numbers to names and back through a fixed array kept in the current Context, which
 * starts out with the built-in names. An empty string marks a layer without a name.
 */
#include "platform/data/LayerNames.h"

#include "platform/base/Context.h"

#include <array>

namespace Anvil
{
namespace
{
std::array<std::string, LayerNames::Count> Defaults()
{
    std::array<std::string, LayerNames::Count> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerNames::Count>& Names()
{
    struct NamesState
    {
        std::array<std::string, LayerNames::Count> names = Defaults();
    };
    return Context::Current().Get<NamesState>().names;
}
const std::string kNone;
} // namespace

int LayerNames::NameToLayer(std::string_view aName)
{
    // Unnamed layers hold "", so without this check an empty name would match the first of them,
    // layer 3 by default.
    if (aName.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<std::size_t>(i)] == aName) return i;
    return -1;
}

const std::string& LayerNames::LayerToName(int aLayer)
{
    // The result is a reference, so an out-of-range number needs a string that outlives the call.
    if (aLayer < 0 || aLayer >= Count) return kNone;
    return Names()[static_cast<std::size_t>(aLayer)];
}

bool LayerNames::SetName(int aLayer, std::string aName)
{
    if (aLayer < 0 || aLayer >= Count) return false;
    Names()[static_cast<std::size_t>(aLayer)] = std::move(aName);
    return true;
}

void LayerNames::Reset()
{
    Names() = Defaults();
}
} // namespace Anvil
