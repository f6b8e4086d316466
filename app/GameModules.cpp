/*
 * Wires the game into the engine and also checks its data files without starting an application.
 * InstallGameModules sets the assets root at once and leaves the rest to hooks: init registers
 * types, brings up the SDK and adds frame stages, the scene loader runs the play options after a
 * good load, and exit shuts the SDK down. CheckData uses the same root and type registration but
 * gathers problems in one report. The scene helpers build their paths from that root.
 */
#include "app/GameModules.h"

#include "app/LoopTween.h"
#include "app/PlayOptions.h"
#include "core/LoomTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/orders/OrderDataCheck.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioTypes.h"
#include "platform/base/AssetsRoot.h"
#include "platform/base/Log.h"
#include "platform/data/CheckData.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/paint/Paint.h"
#include "platform/path/Path.h"
#include "platform/physics/Physics.h"
#include "platform/postfx/PostFx.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/RefField.h"
#include "platform/sdk/Sdk.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenStage.h"
#include "platform/ui/UI.h"
#include "platform/vcam/Vcam.h"
#include "services/Services.h"
#include "shell/ShellTypes.h"
#include "shell/levels/LevelsPreset.h"
#include "tools/ToolsTypes.h"
#include "tools/effects/Effects.h"
#include "ui/Screens.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Workbench
{
using namespace Anvil;

// Both callers run this before they load a scene or data file, so the types those files name are
// known by then. The enum strings are registered by hand, so renaming a C++ enumerator does not
// change the name that data uses.
void RegisterAllTypes()
{
    Loom::RegisterLoomTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUITypes();
    RegisterVcamTypes();
    RegisterPathTypes();
    RegisterPaintTypes();
    RegisterPostFxTypes();
    RegisterAudioTypes();
    Kiln::RegisterServicesTypes();
    Kiln::RegisterShellTypes();
    Kiln::RegisterGameplayTypes();
    Kiln::RegisterToolsTypes();
    Kiln::RegisterEffectsTypes();
    Kiln::RegisterScreensTypes();
    RegisterComponent<LoopTween>("LoopTween");
    TypeRegistry::RegisterEnum<LoopTween::Motion>("LoopTween.Motion", {{"Spin", LoopTween::Motion::Spin},
                                                                       {"Bob", LoopTween::Motion::Bob},
                                                                       {"Pulse", LoopTween::Motion::Pulse}});
}

// Walks the Scenes folder and its subfolders. A missing or unreadable folder sets ec, which ends
// the loop without throwing, so the result is then an empty list.
std::vector<std::string> SceneNames()
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    const fs::path scenes = fs::path(Resources::Root()) / "Scenes";
    std::error_code ec;
    for (fs::recursive_directory_iterator it(scenes, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            names.push_back(fs::relative(it->path(), scenes, ec).replace_extension().generic_string());
    // Directory iteration has no fixed order; sorting keeps messages the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

bool SceneExists(const std::string& aName)
{
    return SceneLoader::Exists(aName);
}

// Walks the whole scene folder on each call, so it belongs on failure paths, not in a per-frame
// check.
std::string NoSuchScene(const std::string& aName)
{
    std::string text = "there is no scene \"" + aName + "\" in " + Resources::Root() + "/Scenes";
    const std::vector<std::string> names = SceneNames();
    if (names.empty()) return text + "; there are no scenes there at all";
    text += "; the scenes are: ";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + names[i];
    return text;
}

// Has to be called before the application runs, since nearly all of the work sits in callbacks
// that it registers. The root is set right away because the init hook builds the SDK settings path
// from it.
void InstallGameModules(Application& aApp)
{
    Resources::SetRoot(Anvil::FindAssetsRoot());
    aApp.OnInit(
        [](Application& aApp)
        {
            RegisterAllTypes();
            // The SDK layer must be up before the boot scene wakes: the services attach to it in Awake.
            SdkOptions sdk;
            sdk.dataDir = aApp.DataDir();
            sdk.settingsPath = Resources::Root() + "/Settings/Sdk.json";
            sdk.haptics = aApp.Options().haptics;
            Sdk::Initialize(std::move(sdk));
            // The stage ignores the delta it is handed and uses unscaled time, so SDK timing does
            // not follow the game's time scale.
            FrameLoop::AddStage(
                FrameStage::Input, [](float) { Sdk::Update(Time::UnscaledDeltaTime()); }, "sdk");
            // Rendering and UI stages are the application's (they follow its display).
            Physics::Install();
            InstallTweenStage();
            VcamSystem::Install();
            return true;
        });
    // The returned step is copied into the scene loader below, which keeps it alive for as long as
    // the loader exists.
    auto afterBoot = InstallPlayOptions(aApp);
    aApp.SetSceneLoader(
        [afterBoot](Application& aApp, const std::string& aScene)
        {
            // RunGame checks a scene only when the command line names one, so a name that comes
            // from elsewhere gets its check here.
            if (!SceneExists(aScene))
            {
                Log::Error("Game ► " + NoSuchScene(aScene));
                return false;
            }
            // A failed load returns before afterBoot, so the play options don't search for game
            // objects in a scene that did not load.
            if (!SceneLoader::LoadScene(aScene)) return false;
            afterBoot(aApp);
            return true;
        });
    aApp.OnExit([](Application&) { Sdk::Shutdown(); });
}
namespace
{
// Every level list under Resources: what its loader cannot check (the scenes it names).
void CheckLevelLists(DataReport& aReport)
{
    // If this folder is missing, ec is set, the loop body does not run and nothing is added to the
    // report.
    const std::filesystem::path resources = std::filesystem::path(Resources::Root()) / "Resources";
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(resources, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Assets are loaded by their path below Resources without the extension:
        // Resources/A/B.json is asked for as "A/B".
        std::string path =
            std::filesystem::relative(it->path(), resources).replace_extension().generic_string();
        DataReport probe; // files of other kinds are not level lists; their own check reported them
        if (auto preset = Resources::LoadAsset<Kiln::LevelsPreset>(path, probe))
            preset->Check(Resources::DisplayName(path), aReport);
    }
}
} // namespace

// Root and types come first because the checks depend on both. The three checks add to one report,
// so the exit code covers them together. Warnings and errors go to stderr and the summary line to
// stdout, which lets a script read them apart.
int CheckData()
{
    Resources::SetRoot(Anvil::FindAssetsRoot());
    RegisterAllTypes();
    DataReport report;
    const std::size_t files = CheckAllData(Resources::Root(), report);
    CheckLevelLists(report);
    Kiln::OrderDataCheck::CheckAll(report);
    for (const DataError& w : report.Warnings())
        std::fprintf(stderr, "warning: %s\n", w.ToString().c_str());
    for (const DataError& e : report.Errors())
        std::fprintf(stderr, "error: %s\n", e.ToString().c_str());
    std::printf("check-data: %zu files under %s, %zu errors, %zu warnings\n", files,
                Resources::Root().c_str(), report.ErrorCount(), report.Warnings().size());
    return report.Ok() ? 0 : 1;
}
} // namespace Workbench
