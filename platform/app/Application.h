#pragma once
// Application: the game process around the frame loop.
//
// Run() sets up the engine from the options: log level; a --replay file, read whole (one that cannot
// be read, or is damaged anywhere, fails the run before anything else happens); the display in
// windowed and offscreen modes (no display fails the run: a window nobody can see would never be
// closed); the data directory and the preference store (a data directory that cannot be made leaves
// the store in memory, said once, see Prefs::IsMemoryOnly); seed and frame time; the input chain
// (AppInput: the display's SDL input, a source the game installs, --replay, --record); audio (no
// device when headless or offscreen); the render stages (RenderStages); the registered initialisers
// (each module or game layer installs its types and frame stages there); the first scene. Then it runs
// frames until the frame or time limit, the end of a headless replay, the end of autoplay, a quit
// request or a closed window. On the way out it writes --screenshot, runs the shutdown hooks, ends the
// recording, shuts audio down, flushes the preference store, frees every scene, closes the display
// and, in builds with leak checking, reports any scene object still alive (a non-zero exit code).
//
// A replay decides the run's seed and frame time (its header's), applied before the first frame.
// Recording fixes the frame time (1/60 s unless --fixed-dt) even in a window, so the replay steps
// exactly as the session did. --seconds counts unscaled game time, so a game paused at time scale 0
// still ends.
//
// The application pause notice: the display reports when the window is minimised or hidden, loses
// the focus, or the system sends the application to the background; AppEvents::EventPause() (in this
// application's engine context) is raised once per change (true: paused, false: resumed), after the
// display's events and before the frame.
//
// A display (window or offscreen surface) is optional: without one the game runs headless on the
// null renderer. SetDisplayFactory() supplies it (SdlDisplay::Make in the game). Windowed runs are
// paced to Time::TargetFrameRate() (vsync, else a sleep); the others run flat out on the fixed frame
// time. Main thread only.
#include "platform/app/AppInput.h"
#include "platform/app/CommandLine.h"
#include "platform/base/Context.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Anvil
{
// A window or offscreen surface the frame loop presents to.
class IDisplay
{
  public:
    virtual ~IDisplay() = default;
    // Opens it; false with aError set when it cannot be opened.
    virtual bool Open(const AppOptions& aOptions, std::string& aError) = 0;
    // Pumps window events; false when the user closed the window.
    virtual bool PumpEvents() = 0;
    // Shows the frame just rendered (and writes screenshots when asked).
    virtual void Present(long long aFrameIndex) = 0;
    // Writes the last rendered frame as PNG.
    virtual bool SaveScreenshot(const std::string& aPath, std::string& aError) = 0;
    virtual void Close() = 0;
    // The input of the window (mouse, touch, keys, quit, resize); nullptr when it has none.
    [[nodiscard]] virtual IInputSource* InputSource() { return nullptr; }
    // Off while something else drives the game's input (a replay, a bot): the window's input then
    // feeds nothing, though quitting and resizing still work.
    virtual void SetForwardInput(bool aForward) { (void)aForward; }
    // Whether the application is paused as the display last saw it: minimised, hidden, without the
    // focus or in the background.
    [[nodiscard]] virtual bool Paused() const { return false; }
};

class Application
{
  public:
    using InitHook = std::function<bool(Application&)>;
    using ShutdownHook = std::function<void(Application&)>;
    using SceneLoader = std::function<bool(Application&, const std::string& aScene)>;

    explicit Application(AppOptions aOptions);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs in registration order after the engine is set up; returning false stops the start.
    void OnInit(InitHook aHook) { _init.push_back(std::move(aHook)); }
    // Runs in reverse registration order before the scenes are freed.
    void OnShutdown(ShutdownHook aHook) { _shutdown.push_back(std::move(aHook)); }
    // Runs in reverse registration order after every scene is freed (services that objects used).
    void OnExit(ShutdownHook aHook) { _exit.push_back(std::move(aHook)); }
    // Loads the first scene (the boot scene when the options name none).
    void SetSceneLoader(SceneLoader aLoader) { _sceneLoader = std::move(aLoader); }
    // Supplies how to make a display for windowed and offscreen modes.
    void SetDisplayFactory(std::function<std::unique_ptr<IDisplay>(AppMode)> aFactory)
    {
        _displayFactory = std::move(aFactory);
    }

    // Returns the process exit code.
    int Run();
    // Ends the run after the current frame (before the first one when asked during start-up).
    void Quit(int aExitCode = 0);
    [[nodiscard]] bool QuitRequested() const { return _quit; }
    // Refuses the run for what only the game can check on its command line (a --level beyond the
    // level list): logs aError as one line and ends with BadCommandLineExitCode before another frame.
    void RefuseCommandLine(const std::string& aError);

    // The autoplay bot says it drives this run (--autoplay); call it before Run, where the game installs
    // its modules. Without a claim the option does nothing, and a headless run that relied on it to end
    // is refused before anything is written.
    void ClaimAutoplay() { _autoplayClaimed = true; }
    [[nodiscard]] bool AutoplayClaimed() const { return _autoplayClaimed; }
    // The bot played everything it was asked to: the run ends after this frame with exit code 0.
    void AutoplayFinished();

    // The platform's pause notice (the display's, or a test's): raises AppEvents::EventPause() when
    // aPaused differs from the last notice.
    void SetPaused(bool aPaused);
    [[nodiscard]] bool Paused() const { return _paused; }

    [[nodiscard]] const AppOptions& Options() const { return _options; }
    // The data directory of this run; empty when it could not be made (nothing is saved then).
    [[nodiscard]] const std::string& DataDir() const { return _dataDir; }
    [[nodiscard]] IDisplay* Display() const { return _display.get(); }
    // The seed the random source was given for this run (a replay's, --seed, else from the clock).
    [[nodiscard]] std::uint64_t Seed() const { return _seed; }
    // Frames this run stops after (-1: no limit): --frames, or a replay's length.
    [[nodiscard]] long long FrameLimit() const { return _frameLimit; }
    [[nodiscard]] long long FramesRun() const { return _framesRun; }
    // The live input (a bot, a script) in place of the window's; nullptr goes back to the window's.
    // Not owned: the caller keeps it alive until it is replaced or the run ends. A replay overrides it.
    void SetInputSource(IInputSource* aSource);
    [[nodiscard]] const AppInput& InputChain() const { return _input; }
    [[nodiscard]] static Application* Current();
    [[nodiscard]] static const char* BootScene() { return "Boot"; }

  private:
    bool Start();
    void OpenDataDir();
    void Loop();
    int Stop();

    // First member: the run's engine context outlives everything else the application holds.
    ContextScope _context;
    AppOptions _options;
    std::string _dataDir;
    std::vector<InitHook> _init;
    std::vector<ShutdownHook> _shutdown;
    std::vector<ShutdownHook> _exit;
    SceneLoader _sceneLoader;
    std::function<std::unique_ptr<IDisplay>(AppMode)> _displayFactory;
    std::unique_ptr<IDisplay> _display;
    AppInput _input;
    std::uint64_t _seed = 0;
    long long _frameLimit = -1;
    long long _framesRun = 0;
    bool _quit = false;
    bool _autoplayClaimed = false;
    bool _paused = false;
    int _exitCode = 0;
};
} // namespace Anvil
