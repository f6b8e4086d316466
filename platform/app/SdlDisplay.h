#pragma once
// SdlDisplay: the window (windowed mode) or the offscreen surface (--offscreen) the game draws to.
//
// Open() makes an OpenGL 3.3 core context through SDL (GlContext) and a GlBackend on it, installs the
// backend as RenderBackend::Active() and sets the screen size (Screen and the input state) to the
// drawable's pixels. Offscreen mode asks SDL for its "offscreen" video driver (Mesa's EGL, no display
// needed) unless the user chose a driver through SDL_VIDEODRIVER. Windowed: a resizable window, vsync
// where the driver has it; closing it ends the run; a resize updates Screen and the input state.
// PumpEvents() is the one place that drains SDL's queue: it keeps the window's state (close, resize,
// the pause causes of AppActivity) and hands every event to the display's SdlInputSource (mouse,
// touch, keys, quit), which the application polls in the Input stage. Windowed mode needs a display:
// without DISPLAY or WAYLAND_DISPLAY (or a driver picked through SDL_VIDEODRIVER), or when SDL could
// only find its offscreen or dummy driver, Open() fails instead of running a window nobody sees.
// --screenshot-every makes its folder (not the folder's parents) or Open() fails.
// Present() finishes the frame: a clear when no render stage drew this frame, the numbered PNG of
// --screenshot-every, then the swap (offscreen frames are read back, never swapped).
// Close() uninstalls the backend and frees the context and its window; SDL's video subsystem stays up
// until the process ends. Main thread only.
#include "platform/app/AppActivity.h"
#include "platform/app/Application.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace Anvil
{
class GlBackend;
class GlContext;
class SdlInputSource;
class Texture2D;

class SdlDisplay : public IDisplay
{
  public:
    SdlDisplay();
    ~SdlDisplay() override;

    bool Open(const AppOptions& aOptions, std::string& aError) override;
    bool PumpEvents() override;
    void Present(long long aFrameIndex) override;
    bool SaveScreenshot(const std::string& aPath, std::string& aError) override;
    void Close() override;
    [[nodiscard]] IInputSource* InputSource() override;
    void SetForwardInput(bool aForward) override;
    [[nodiscard]] bool Paused() const override { return _activity.Paused(); }

    [[nodiscard]] bool IsOpen() const { return _context != nullptr; }
    [[nodiscard]] bool IsOffscreen() const { return _offscreen; }
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] GlBackend* Backend() const { return _backend.get(); }
    // The picture currently in the frame buffer (what the next Present shows), rows bottom-up.
    [[nodiscard]] std::shared_ptr<Texture2D> ReadFrame() const;
    // "frame_000120.png": the name of a numbered frame.
    [[nodiscard]] static std::string FrameFileName(long long aFrameIndex);

    // What the application's display factory makes for windowed and offscreen runs.
    [[nodiscard]] static std::unique_ptr<IDisplay> Make(AppMode aMode);

  private:
    void OnEvent(const SDL_Event& aEvent);

    std::unique_ptr<GlContext> _context;
    std::unique_ptr<GlBackend> _backend;
    std::unique_ptr<SdlInputSource> _input;
    AppActivity _activity;
    std::shared_ptr<Texture2D> _lastFrame; // windowed --screenshot: the frame before its swap
    std::vector<std::uint8_t> _finishScratch;
    std::string _screenshotDir;
    int _screenshotEvery = 0;
    long long _finalFrame = -1; // the --frames limit: a window keeps only that frame for --screenshot
    bool _keepLastFrame = false;
    bool _offscreen = false;
    bool _closeRequested = false;
    int _backendFrames = 0; // the backend's frame count at the last Present
};
} // namespace Anvil
