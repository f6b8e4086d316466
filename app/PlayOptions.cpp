/*
 * Connects the --level and --autoplay options to the running game. InstallPlayOptions registers an
 * init hook that creates the autoplayer and makes it the input source, and a shutdown hook that
 * detaches and frees it. The function it returns runs after a scene has loaded: it applies the
 * start level, then gives the autoplayer its goal and what to do on reaching it. The hooks and
 * that function share one holder for the autoplayer.
 */
#include "app/PlayOptions.h"

#include "autoplay/Autoplayer.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneManager.h"
#include "shell/game/Game.h"
#include "shell/levels/LevelManager.h"
#include "tools/practice/PracticeBench.h"

#include <memory>

namespace Workbench
{
using namespace Anvil;

namespace
{
// Checks --level against the boot scene's level list; false (one line said) when it is outside.
bool PlayOptionsApplyLevel(Application& aApp)
{
    const int level = aApp.Options().level;
    // A negative level means that none was asked for.
    if (level < 0) return true;
    Kiln::Game* game = SceneManager::FindObjectOfType<Kiln::Game>();
    Kiln::LevelManager* levels = game ? game->LevelManager() : nullptr;
    // A scene without a Game or a level manager counts as zero levels, so a requested level is
    // refused below. Past that check game cannot be null.
    const int total = levels ? levels->TotalLevels() : 0;
    if (level >= total)
    {
        std::fprintf(stderr, "workbench: --level %d is outside the level list (%d levels: 0 to %d)\n", level,
                     total, total - 1);
        aApp.Quit(2);
        return false;
    }
    game->SetStartLevel(level);
    return true;
}
} // namespace

std::function<void(Application&)> InstallPlayOptions(Application& aApp)
{
    // std::function needs copyable captures, which a unique_ptr is not, so the lambdas share a
    // pointer to it. The holder is empty until init fills it, and stays empty when autoplay is
    // off.
    auto autoplayer = std::make_shared<std::unique_ptr<Kiln::Autoplayer>>();
    if (!aApp.Options().autoplay.empty()) aApp.ClaimAutoplay();
    aApp.OnInit(
        [autoplayer](Application& aApp)
        {
            const std::string& mode = aApp.Options().autoplay;
            if (mode.empty()) return true;
            const std::optional<Kiln::AutoplayMode> parsed = Kiln::ParseAutoplayMode(mode);
            if (!parsed)
            {
                Log::Error("App ► --autoplay expects perfect or sloppy, got \"" + mode + "\"");
                return false;
            }
            *autoplayer = std::make_unique<Kiln::Autoplayer>(*parsed);
            // The application gets a raw pointer while the holder keeps ownership, so the shutdown
            // hook must clear the input source before it resets the holder.
            aApp.SetInputSource(autoplayer->get());
            return true;
        });
    aApp.OnShutdown(
        [autoplayer](Application& aApp)
        {
            if (*autoplayer) aApp.SetInputSource(nullptr);
            autoplayer->reset();
        });
    return [autoplayer](Application& aApp)
    {
        // The level is applied even without autoplay. If it is refused, the application has
        // already been told to quit, so no goal is set.
        if (!PlayOptionsApplyLevel(aApp) || !*autoplayer) return;
        Kiln::Game* game = SceneManager::FindObjectOfType<Kiln::Game>();
        const int listed = game && game->LevelManager() ? game->LevelManager()->TotalLevels() : 0;
        // A count of 3 makes the goal 3 and ends the run even in a window. Without a count the
        // goal is the length of the level list, and a windowed run goes on after it.
        const int counted = aApp.Options().autoplayLevels;
        // A window plays on as a demo after the list; a run without one, or one given a count, ends.
        const bool ends = counted > 0 || aApp.Options().mode != AppMode::Windowed;
        (*autoplayer)
            ->SetGoal(counted > 0 ? counted : listed,
                      [&aApp, ends, counted]
                      {
                          Log::Info(counted > 0
                                        ? "Autoplay ► " + std::to_string(counted) +
                                              (counted == 1 ? " level" : " levels") + " played as asked"
                                        : std::string("Autoplay ► every level completed"));
                          if (ends) aApp.AutoplayFinished();
                      });
        // A practice scene has no level list: its first finished piece is the run played.
        if (Kiln::PracticeBench* bench = SceneManager::FindObjectOfType<Kiln::PracticeBench>(true))
            bench->EventFinished.Subscribe(bench->Watch(),
                                           [&aApp, ends]
                                           {
                                               Log::Info("Autoplay ► the practice piece is finished");
                                               if (ends) aApp.AutoplayFinished();
                                           });
    };
}
} // namespace Workbench
