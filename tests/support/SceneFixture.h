#pragma once
// A clean engine for each test: a fresh engine context (empty scenes, no stage hooks, default time),
// a fixed frame time and a seeded random source.
#include "platform/base/Context.h"
#include "platform/base/Random.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Routines.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <memory>

namespace Anvil::Test
{
class SceneFixture : public ::testing::Test
{
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    // The context is made before, and freed after, everything a derived fixture holds.
    SceneFixture() : _context(std::make_unique<ContextScope>()) {}
    ~SceneFixture() override { _context.reset(); }

    void SetUp() override
    {
        Time::SetFixedFrameTime(kFrame);
        Random::Seed(1234);
        scene = &SceneManager::CreateScene("Test");
    }
    // Scenes go while the derived fixture's members still exist.
    void TearDown() override { SceneManager::Shutdown(); }
    void RunFrames(int aCount) { FrameLoop::RunFrames(aCount, kFrame); }
    void RunFor(double aSeconds) { FrameLoop::RunFor(aSeconds, kFrame); }

    Scene* scene = nullptr;

  private:
    std::unique_ptr<ContextScope> _context;
};
} // namespace Anvil::Test
