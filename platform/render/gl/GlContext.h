#pragma once
// An OpenGL 3.3 core context on an SDL window, shown (the game) or hidden on
// SDL's offscreen video driver (--offscreen: Mesa's EGL, no display needed).
//
// Create() makes the context current and installs nothing else; the caller
// makes a GlBackend next. When no context can be made, Create() returns
// nullptr and says why (tests skip on that). The context owns its window;
// destroy the backend first. SDL's video subsystem, started here when
// needed, stays up until the application calls SDL_Quit. Main thread only.
#include "platform/render/Texture2D.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace Anvil
{
struct GlContextOptions
{
    int width = 414;
    int height = 896;
    bool offscreen = false;
    bool resizable = true;
    bool vsync = true;
    // Multisampled default framebuffer (a shown window only; offscreen surfaces have none and
    // the renderer resolves its own multisampled targets instead). Dropped when the driver
    // offers no such framebuffer.
    int samples = 4;
    std::string title = "Workbench";
};

class GlContext
{
  public:
    static std::unique_ptr<GlContext> Create(const GlContextOptions& aOptions, std::string* aError = nullptr);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void MakeCurrent();
    void SwapBuffers();
    // Size of the default framebuffer in pixels (may differ from the window's on high-DPI screens).
    [[nodiscard]] int DrawableWidth() const;
    [[nodiscard]] int DrawableHeight() const;
    [[nodiscard]] bool IsOffscreen() const { return _offscreen; }
    [[nodiscard]] SDL_Window* Window() const { return _window; }
    // "GL 4.5 (Core Profile) Mesa ... | llvmpipe ..." for logs.
    [[nodiscard]] std::string Description() const;

    // The frame just drawn (call before SwapBuffers), row 0 at the bottom as
    // Texture2D keeps them, so its PNG is upright.
    [[nodiscard]] std::shared_ptr<Texture2D> ReadFramebuffer() const;
    // The same into aOut, reusing its pixels when the size matches (no allocation per frame).
    void ReadFramebuffer(Texture2D& aOut) const;
    // ReadFramebuffer() written as a PNG (top row first); false with a logged reason on failure.
    bool SaveScreenshot(const std::string& aPath) const;

  private:
    GlContext() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _offscreen = false;
};
} // namespace Anvil
