/*
 * Places one level prefab under this object, chosen by the stored level counter, and logs a
 * warning instead when the counter lies outside the list.
 */
#include "gameplay/states/ManagerEpisode.h"

#include "core/log/L.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UISprite.h"

namespace Kiln
{
using namespace Anvil;

void ManagerEpisode::Reflect(TypeBuilder<ManagerEpisode>& aType)
{
    aType.Field("Graph", &ManagerEpisode::Graph)
        .Field("GoldGraph", &ManagerEpisode::GoldGraph)
        .Field("NameChapter", &ManagerEpisode::NameChapter)
        .Field("NameGraph", &ManagerEpisode::NameGraph)
        .Field("Levels", &ManagerEpisode::Levels);
}

void ManagerEpisode::Start()
{
    // A missing key and a stored 0 are treated alike and become 1, so a wrap to 0 by Continue also
    // starts at entry 1 here.
    if (Prefs::GetInt(LevelKey, 0) == 0)
    {
        Prefs::SetInt(LevelKey, 1);
        Prefs::Flush();
    }
    const int level = Prefs::GetInt(LevelKey, 1);
    // Checked before the cast to an unsigned index. With 3 entries a stored 3 stops here.
    if (level < 0 || level >= static_cast<int>(Levels.size()))
    {
        // The episode has fewer entries than the counter (a changed episode): nothing to place.
        Loom::L::Warning("Episode level " + std::to_string(level) + " is outside the " +
                             std::to_string(Levels.size()) + " levels of `" + GetGameObject().GetName() +
                             "`.",
                         "ManagerEpisode");
        return;
    }
    Levels[static_cast<std::size_t>(level)].Instantiate(&GetTransform(), false);
}
} // namespace Kiln
