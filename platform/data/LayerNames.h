#pragma once
// LayerNames: the names of the 32 object layers, so designer data can write
// "layer": "UI" instead of a number. Layers 0, 1, 2, 4 and 5 have the usual
// built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water",
// "UI"); the game names the others at start. Main thread only.
#include <string>
#include <string_view>

namespace Anvil
{
class LayerNames
{
  public:
    static constexpr int Count = 32;

    // The layer with that name, or -1.
    [[nodiscard]] static int NameToLayer(std::string_view aName);
    // The layer's name, "" when it has none (or is out of range).
    [[nodiscard]] static const std::string& LayerToName(int aLayer);
    // Names a layer (an empty name clears it); false when aLayer is out of range.
    static bool SetName(int aLayer, std::string aName);
    // Back to the built-in names only.
    static void Reset();
};
} // namespace Anvil
