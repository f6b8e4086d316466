#pragma once
// LevelsPreset: the designer-made list of level scenes in play order (data
// asset "LevelsPreset", created from the menu "Kiln/Levels Preset").
#include "platform/reflect/TypeRegistry.h"

#include <string_view>

#include <string>
#include <vector>

namespace Anvil
{
class DataReport;
}

namespace Kiln
{
class LevelsPreset
{
  public:
    static constexpr const char* MenuPath = "Kiln/Levels Preset";
    static constexpr const char* DefaultFileName = "LevelsPreset";

    struct LevelItem
    {
        std::string sceneName;                  // the scene to load
        bool isAllowForRandomSelection = false; // may be picked once every level has been played
        static void Reflect(Anvil::TypeBuilder<LevelItem>& aType)
        {
            aType.Field("sceneName", &LevelItem::sceneName)
                .Field("isAllowForRandomSelection", &LevelItem::isAllowForRandomSelection);
        }
    };

    std::vector<LevelItem> levels;

    // What the loader cannot see (check-data): an empty list, and levels naming no scene or a scene
    // that is not there, each reported against aFile with its JSON pointer. False on any error.
    bool Check(std::string_view aFile, Anvil::DataReport& aReport) const;

    static void Reflect(Anvil::TypeBuilder<LevelsPreset>& aType)
    {
        aType.Field("levels", &LevelsPreset::levels);
    }
};
} // namespace Kiln
