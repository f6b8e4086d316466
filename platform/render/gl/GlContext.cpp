/*
 * Opens an SDL window with an OpenGL context and gives access to its size, its buffer swaps and
 * its pixels. Create fills one GlContext step by step, so when a step fails the destructor cleans
 * up whatever already exists. Both ways of reading pixels end in the ReadFramebuffer overload that
 * takes a texture, and SaveScreenshot builds on the one that returns a new one. The GL calls here
 * act on the current context, so after another context has been current, MakeCurrent has to come
 * first.
 */
#include "platform/render/gl/GlContext.h"

#include "platform/base/Log.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstring>

namespace Anvil
{
std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& aOptions, std::string* aError)
{
    // Builds the text before Create returns, so the SDL error is read before the destructor of the
    // half-made context makes further SDL calls.
    auto fail = [&](const std::string& aWhat) -> std::unique_ptr<GlContext>
    {
        const std::string text = aWhat + ": " + SDL_GetError();
        if (aError) *aError = text;
        return nullptr;
    };
    std::unique_ptr<GlContext> context(new GlContext());
    context->_offscreen = aOptions.offscreen;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        // The hint only counts before video starts; a running video driver is used as it is.
        if (aOptions.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video could not start");
    }
    else if (aOptions.offscreen)
    {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::strcmp(driver, "offscreen") != 0)
            Log::Info(std::string("Render ► video already runs on '") + driver +
                      "'; offscreen uses a hidden window on it");
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before open runs. The colour and depth sizes are minimums.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (aOptions.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    else
    {
        // On a display with scale 2, a 414x896 window can then have a framebuffer of 828x1792
        // pixels, which is why DrawableWidth and DrawableHeight ask SDL.
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (aOptions.resizable) flags |= SDL_WINDOW_RESIZABLE;
    }
    // True only when both window and context exist. A failed try can leave a window without a
    // context, which has to be destroyed before the next try overwrites the pointer.
    auto open = [&](int aSamples)
    {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, aSamples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, aSamples > 1 ? aSamples : 0);
        // A width or height of zero or less becomes 1.
        context->_window =
            SDL_CreateWindow(aOptions.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(aOptions.width, 1), std::max(aOptions.height, 1), flags);
        if (context->_window) context->_context = SDL_GL_CreateContext(context->_window);
        return context->_context != nullptr;
    };
    // The second try runs only when multisampling was asked for; with 0 or 1 samples it would
    // repeat the same request.
    const int samples = aOptions.offscreen ? 0 : aOptions.samples;
    if (!open(samples) && samples > 1)
    {
        // A driver without multisampled windows gets a plain one; the renderer resolves its own.
        if (context->_window) SDL_DestroyWindow(context->_window);
        context->_window = nullptr;
        Log::Info("Render ► no " + std::to_string(samples) + "x multisampled window here");
        open(0);
    }
    // SDL keeps these attributes for the whole process, so a window created later would otherwise
    // inherit the sample count.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    if (!context->_window) return fail("no window for OpenGL");
    if (!context->_context) return fail("no OpenGL 3.3 core context");
    // The swap interval and the version query below both act on the current context.
    SDL_GL_MakeCurrent(context->_window, static_cast<SDL_GLContext>(context->_context));
    if (!aOptions.offscreen) SDL_GL_SetSwapInterval(aOptions.vsync ? 1 : 0);
    // epoxy returns ten times the major version plus the minor one: 3.3 is 33, and 31 is split
    // below into "3.1". SDL_SetError stores the text because fail reads its reason from SDL.
    if (epoxy_gl_version() < 33)
    {
        SDL_SetError("the driver offers OpenGL %d.%d", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return fail("OpenGL 3.3 is needed");
    }
    return context;
}

// The context goes before the window it was created for; either may be missing after a failed
// Create.
GlContext::~GlContext()
{
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    // SDL video stays up until the process quits SDL: shutting it down here
    // would unload the GL driver, and a later context would load it again.
}

void GlContext::MakeCurrent()
{
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

void GlContext::SwapBuffers()
{
    // Offscreen frames are read back, not shown; swapping would leave the back buffer undefined.
    if (!_offscreen) SDL_GL_SwapWindow(_window);
}

int GlContext::DrawableWidth() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int GlContext::DrawableHeight() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

std::string GlContext::Description() const
{
    auto str = [](GLenum aName)
    {
        // glGetString returns null when no context is current, and a std::string cannot be built
        // from null.
        const auto* s = reinterpret_cast<const char*>(glGetString(aName));
        return std::string(s ? s : "?");
    };
    const char* driver = SDL_GetCurrentVideoDriver();
    return "GL " + str(GL_VERSION) + " | " + str(GL_RENDERER) + " | video " + (driver ? driver : "?");
}

std::shared_ptr<Texture2D> GlContext::ReadFramebuffer() const
{
    auto texture = std::make_shared<Texture2D>(DrawableWidth(), DrawableHeight(), TextureFormat::RGBA32);
    ReadFramebuffer(*texture);
    return texture;
}

// Asks for the size on every call, so a resized window reinitializes aOut once and later calls
// reuse its pixels. Framebuffer 0 stays bound for reading afterwards.
void GlContext::ReadFramebuffer(Texture2D& aOut) const
{
    const int w = DrawableWidth(), h = DrawableHeight();
    if (aOut.Width() != w || aOut.Height() != h || aOut.Format() != TextureFormat::RGBA32)
        aOut.Reinitialize(w, h, TextureFormat::RGBA32);
    Texture2D* texture = &aOut;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL reads bottom row first, which is Texture2D's own order; PNG encoding turns it upright.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texture->MutablePixels().data());
    // The default framebuffer's alpha is not a picture's; shots are opaque.
    auto& px = texture->MutablePixels();
    // Alpha is the fourth byte of each pixel: two pixels take 8 bytes, and bytes 3 and 7 are set.
    for (std::size_t i = 3; i < px.size(); i += 4)
        px[i] = 255;
    texture->Apply();
}

bool GlContext::SaveScreenshot(const std::string& aPath) const
{
    const auto shot = ReadFramebuffer();
    if (!shot->SavePNG(aPath)) return false;
    Log::Info("Render ► screenshot " + aPath + " (" + std::to_string(shot->Width()) + "x" +
              std::to_string(shot->Height()) + ")");
    return true;
}
} // namespace Anvil
