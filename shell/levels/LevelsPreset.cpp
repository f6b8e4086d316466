/*
 * Checks a level list against the scenes that exist and goes on after an error, so that one run
 * reports every faulty entry.
 */
#include "shell/levels/LevelsPreset.h"

#include "platform/data/DataError.h"
#include "platform/data/SceneLoader.h"

namespace Kiln
{
bool LevelsPreset::Check(std::string_view aFile, Anvil::DataReport& aReport) const
{
    // The report may already hold errors from elsewhere, so success means that the count has not
    // grown: 3 before and 3 after is true.
    const std::size_t before = aReport.ErrorCount();
    const std::string file(aFile);
    if (levels.empty())
        aReport.Error({file, 0, 0, "/levels", "the level list is empty: the game has no level to load"});
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const std::string pointer = "/levels/" + std::to_string(i) + "/sceneName";
        const std::string& scene = levels[i].sceneName;
        if (scene.empty())
            aReport.Error({file, 0, 0, pointer, "the level names no scene"});
        else if (!Anvil::SceneLoader::Exists(scene))
            aReport.Error({file, 0, 0, pointer, "there is no scene \"" + scene + "\" in Scenes/"});
    }
    return aReport.ErrorCount() == before;
}
} // namespace Kiln
