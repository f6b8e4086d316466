#pragma once
// An offscreen OpenGL context and backend at the portrait window size, made
// once per benchmark process and installed as the active backend.
#include "platform/render/RenderBackend.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/gl/GlContext.h"

#include <memory>
#include <string>

namespace Anvil::Bench
{
struct OffscreenGpu
{
    std::unique_ptr<GlContext> context;
    std::unique_ptr<GlBackend> backend;
    std::string error;

    OffscreenGpu(int aWidth = 414, int aHeight = 896)
    {
        GlContextOptions options;
        options.width = aWidth;
        options.height = aHeight;
        options.offscreen = true;
        context = GlContext::Create(options, &error);
        if (context) backend = GlBackend::Create(&error);
        if (!backend) return;
        RenderBackend::SetActive(backend.get());
        Screen::SetSize(context->DrawableWidth(), context->DrawableHeight());
    }
    ~OffscreenGpu()
    {
        RenderBackend::SetActive(nullptr);
        backend.reset();
        context.reset();
    }
    OffscreenGpu(const OffscreenGpu&) = delete;
    OffscreenGpu& operator=(const OffscreenGpu&) = delete;
};
} // namespace Anvil::Bench
