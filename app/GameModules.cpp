#include "app/GameModules.h"

#include "app/LoomEngineDriver.h"
#include "app/LoopTween.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioTypes.h"
#include "core/LoomTypes.h"
#include "platform/physics/Physics.h"
#include "platform/tween/TweenStage.h"
#include "platform/data/Resources.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/RefField.h"
#include "platform/sdk/Sdk.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "services/Services.h"

namespace Workbench
{
using namespace Anvil;

void RegisterAllTypes()
{
    Loom::RegisterLoomTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUITypes();
    RegisterAudioTypes();
    Kiln::RegisterServicesTypes();
    RegisterComponent<LoomEngineDriver>("LoomEngineDriver");
    RegisterComponent<LoopTween>("LoopTween");
    TypeRegistry::RegisterEnum<LoopTween::Motion>(
        "LoopTween.Motion", {{"Spin", LoopTween::Motion::Spin}, {"Bob", LoopTween::Motion::Bob}, {"Pulse", LoopTween::Motion::Pulse}});
}

void InstallGameModules(Application& aApp)
{
    aApp.OnInit([](Application& aApp) {
        RegisterAllTypes();
        // The SDK layer must be up before the boot scene wakes: the services attach to it in Awake.
        SdkOptions sdk;
        sdk.dataDir = aApp.DataDir();
        sdk.settingsPath = Resources::Root() + "/Settings/Sdk.json";
        sdk.haptics = aApp.Options().haptics;
        Sdk::Initialize(std::move(sdk));
        FrameLoop::AddStage(FrameStage::Input, [](float) { Sdk::Update(Time::UnscaledDeltaTime()); }, "sdk");
        Physics::Install();
        InstallTweenStage();
        RenderSystem::Install();
        UISystem::Install();
        return true;
    });
    aApp.OnExit([](Application&) {
        UISystem::Uninstall();
        RenderSystem::Uninstall();
        Sdk::Shutdown();
    });
}
} // namespace Workbench
