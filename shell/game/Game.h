#pragma once
// Game: the bootstrap of the whole game, on the bootstrap object of the boot
// scene beside LevelManager, LevelLoader and ResizeScreenHandler.
//
// When the object wakes (before any other start-up code of the boot scene)
// the injection container is created and Configure registers the shared
// singletons: Game, the UI root, the UI camera, the LevelManager and the
// ResizeScreenHandler. When it starts: logging goes verbose with markup
// stripped and the banner is logged, the frame rate is set to 60, the UI
// root's inactive children are activated, the Menu joins the Loom engine
// (priority 0), the screen controllers are created in their fixed order,
// the transition cover is shown at once, the touch stick is switched off,
// and the saved level is loaded (a random one once the list is played
// through); when it has loaded the cover fades and the lobby follows 0.25 s
// later.
//
// Then, every frame, Update drives LoomEngine::Execute() and every physics
// step FixedUpdate drives LoomEngine::ExecuteFixed(); nothing else runs here.
// The bootstrap, the container, the menu and the controllers live for the
// run; when the object is destroyed (the game exits) the menu leaves the
// engine so its controllers let go of their views.
#include "core/inject/LoomAbstractBootstrapper.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
class Transform;
class UICamera;
class UIRoot;
} // namespace Anvil

namespace Kiln
{
class LevelManager;

class Game : public Loom::LoomAbstractBootstrapper
{
  public:
    [[nodiscard]] Anvil::UIRoot* UiRoot() const { return _uiRoot.Get(); }
    [[nodiscard]] Anvil::UICamera* UiCamera() const { return _uiCamera.Get(); }
    [[nodiscard]] Kiln::LevelManager* LevelManager() const { return _levelManager.Get(); }

    // Sets verbose logging without markup and logs the banner.
    static void LoggerSetup();
    // Activates every direct child of aTransform that is inactive itself.
    static void ActivateAll(Anvil::Transform& aTransform);
    void InitializeSystems();
    void InitializeUI();
    // The level to load first instead of the saved one (--level N); -1 for the saved one.
    void SetStartLevel(int aLevelIndex) { _startLevel = aLevelIndex; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Reflect(Anvil::TypeBuilder<Game>& aType);

  protected:
    void Configure(Loom::IInjectContainer& aContainer) override;

  private:
    // The level to load first: --level, else the saved one (clamped into the list with a
    // warning), or -1 for a random one once the list has been played through.
    [[nodiscard]] int FirstLevel(int aSavedIndex, int aTotal) const;

    Anvil::Ref<Anvil::UIRoot> _uiRoot;
    Anvil::Ref<Anvil::UICamera> _uiCamera;
    Anvil::Ref<Kiln::LevelManager> _levelManager;
    int _startLevel = -1;
};
} // namespace Kiln
