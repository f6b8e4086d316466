#include "platform/app/SdlDisplay.h"

#include "platform/app/RenderStages.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/gl/GlContext.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Anvil
{
SdlDisplay::SdlDisplay() = default;

SdlDisplay::~SdlDisplay()
{
    Close();
}

std::unique_ptr<IDisplay> SdlDisplay::Make(AppMode aMode)
{
    if (aMode == AppMode::Headless) return nullptr;
    return std::make_unique<SdlDisplay>();
}

std::string SdlDisplay::FrameFileName(long long aFrameIndex)
{
    char name[48];
    std::snprintf(name, sizeof name, "frame_%06lld.png", aFrameIndex);
    return name;
}

namespace
{
// SDL_VIDEODRIVER set by the user (or the offscreen mode) is a choice SDL is left to follow.
bool VideoDriverChosen()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && *driver;
}

bool DisplayAvailable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return VideoDriverChosen();
}

constexpr const char* NoDisplayHint = "run with --offscreen or --headless";
} // namespace

bool SdlDisplay::Open(const AppOptions& aOptions, std::string& aError)
{
    Close();
    _offscreen = aOptions.mode == AppMode::Offscreen;
    std::string error;
    // Checked first: when the frames cannot be kept, nothing else is worth opening.
    _screenshotEvery = 0;
    if (aOptions.screenshotEvery > 0)
    {
        if (!EnsureFolder(aOptions.screenshotDir, error))
        {
            aError = "--screenshot-every: " + error;
            return false;
        }
        _screenshotEvery = aOptions.screenshotEvery;
        _screenshotDir = aOptions.screenshotDir;
    }
    // Without a display SDL would fall back to an invisible surface, and a window nobody sees is
    // never closed.
    if (!_offscreen && !DisplayAvailable())
    {
        aError = std::string(
                     "there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); ") +
                 NoDisplayHint;
        return false;
    }
    // Only counts before SDL's video starts; a driver the user picked stays picked.
    if (_offscreen) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        // Video and the GL library are started here and kept for the life of the process. SDL unloads
        // the GL library with the last GL window and with video; Mesa's driver goes with it, and what
        // it still holds then reads as leaks to the sanitizers. A later display also opens faster.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            aError = std::string("SDL video could not start: ") + SDL_GetError() +
                     (_offscreen ? "" : std::string(" (") + NoDisplayHint + ")");
            return false;
        }
        // Failing here is not fatal: creating the window loads the library and reports what is wrong.
        SDL_GL_LoadLibrary(nullptr);
    }
    if (!_offscreen && !VideoDriverChosen())
    {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy")
        {
            aError = "SDL found no display, only its \"" + driver + "\" video driver; " + NoDisplayHint;
            return false;
        }
    }

    GlContextOptions options;
    options.width = aOptions.windowWidth;
    options.height = aOptions.windowHeight;
    options.offscreen = _offscreen;
    options.resizable = !_offscreen;
    options.vsync = true;
    _context = GlContext::Create(options, &error);
    if (!_context)
    {
        aError = error + (_offscreen ? "" : std::string(" (") + NoDisplayHint + ")");
        return false;
    }
    _backend = GlBackend::Create(&error);
    if (!_backend)
    {
        aError = error;
        _context.reset();
        return false;
    }
    RenderBackend::SetActive(_backend.get());
    const int w = Width(), h = Height();
    Screen::SetSize(w, h);
    Input::State().SetScreenSize(w, h);

    _input = std::make_unique<SdlInputSource>(_context->Window());
    _input->SetScreenSize(w, h);
    _activity = AppActivity{};

    _keepLastFrame = !_offscreen && !aOptions.screenshot.empty();
    _finalFrame = aOptions.frames;
    _closeRequested = false;

    // The first picture is defined even before anything draws.
    RenderStages::ClearScreen(*_backend, w, h);
    _backendFrames = _backend->Stats().frames;
    Log::Info(std::string("Display ► ") + (_offscreen ? "offscreen " : "window ") + std::to_string(w) + "x" +
              std::to_string(h) + ", " + _context->Description());
    return true;
}

int SdlDisplay::Width() const
{
    return _context ? _context->DrawableWidth() : 0;
}

int SdlDisplay::Height() const
{
    return _context ? _context->DrawableHeight() : 0;
}

IInputSource* SdlDisplay::InputSource()
{
    return _input.get();
}

void SdlDisplay::SetForwardInput(bool aForward)
{
    if (_input) _input->SetForwardInput(aForward);
}

void SdlDisplay::OnEvent(const SDL_Event& aEvent)
{
    _activity.Handle(aEvent);
    if (aEvent.type != SDL_WINDOWEVENT) return;
    switch (aEvent.window.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        _closeRequested = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    {
        // The drawable is what cameras and read-backs use; the input source follows on its own.
        const int w = Width(), h = Height();
        if (w > 0 && h > 0) Screen::SetSize(w, h);
        break;
    }
    default:
        break;
    }
}

bool SdlDisplay::PumpEvents()
{
    if (!_context) return false;
    // The one place SDL's queue is drained: window and application events here, the rest is the
    // input source's, fed to the game in the next Input stage.
    SDL_Event e;
    while (SDL_PollEvent(&e))
    {
        OnEvent(e);
        _input->HandleEvent(e);
    }
    return !_closeRequested && !_input->QuitRequested();
}

std::shared_ptr<Texture2D> SdlDisplay::ReadFrame() const
{
    return _context ? _context->ReadFramebuffer() : nullptr;
}

void SdlDisplay::Present(long long aFrameIndex)
{
    if (!_context) return;
    // No render stage drew this frame: show a cleared screen rather than an undefined buffer.
    if (_backend->Stats().frames == _backendFrames) RenderStages::ClearScreen(*_backend, Width(), Height());
    _backendFrames = _backend->Stats().frames;

    if (_screenshotEvery > 0 && aFrameIndex % _screenshotEvery == 0)
    {
        const std::string path =
            (std::filesystem::path(_screenshotDir) / FrameFileName(aFrameIndex)).string();
        if (!ReadFrame()->SavePNG(path)) Log::Error("Display ► cannot write the frame " + path);
    }
    // After a swap the back buffer is undefined, so a window keeps its last frame for --screenshot.
    if (_keepLastFrame && (_finalFrame < 0 || aFrameIndex >= _finalFrame)) _lastFrame = ReadFrame();
    // Nothing ends an offscreen frame the way a swap does: Mesa would keep queueing every frame's
    // commands and buffer copies, and a long run would grow without bound. Reading one pixel back
    // makes the driver finish the frame.
    if (_offscreen) _backend->ReadPixels(nullptr, RectInt{0, 0, 1, 1}, _finishScratch);
    _context->SwapBuffers();
}

bool SdlDisplay::SaveScreenshot(const std::string& aPath, std::string& aError)
{
    if (!_context)
    {
        aError = "the display is not open";
        return false;
    }
    // Offscreen frames are never swapped: the buffer still holds the last one.
    const std::shared_ptr<Texture2D> shot = _offscreen || !_lastFrame ? ReadFrame() : _lastFrame;
    // The folder is the user's to make: a typo must not scatter folders around the disk.
    if (!shot || !shot->SavePNG(aPath))
    {
        aError = "the PNG could not be written";
        return false;
    }
    Log::Info("Display ► screenshot " + aPath + " (" + std::to_string(shot->Width()) + "x" +
              std::to_string(shot->Height()) + ")");
    return true;
}

void SdlDisplay::Close()
{
    if (!_context) return;
    if (&RenderBackend::Active() == _backend.get()) RenderBackend::SetActive(nullptr);
    _input.reset();
    _lastFrame.reset();
    _backend.reset();
    _context.reset();
    Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
}
} // namespace Anvil
