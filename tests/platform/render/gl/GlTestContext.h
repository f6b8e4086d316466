#pragma once
// An offscreen GL context and backend for tests, or the reason there is none.
//
// Mesa's EGL and GL driver keep a few small blocks from context creation
// and teardown until after the leak checker has run (their module is gone by
// then, so no suppression can name them); both run with leak tracking paused. Everything the tests themselves
// allocate is still checked.
#include "platform/render/gl/GlBackend.h"
#include "platform/render/gl/GlContext.h"

#include <memory>
#include <string>

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace Anvil::Test
{
struct GlTestContext
{
    std::unique_ptr<GlContext> context;
    std::unique_ptr<GlBackend> backend;
    std::string error;

    GlTestContext(int aWidth, int aHeight)
    {
        if (__lsan_disable) __lsan_disable();
        GlContextOptions options;
        options.width = aWidth;
        options.height = aHeight;
        options.offscreen = true;
        context = GlContext::Create(options, &error);
        if (context) backend = GlBackend::Create(&error);
    }
    ~GlTestContext()
    {
        backend.reset();
        context.reset();
        if (__lsan_enable) __lsan_enable();
    }
    [[nodiscard]] bool Ready() const { return context && backend; }
};
} // namespace Anvil::Test
