#pragma once
// A clean engine for each test: fixed frame time, empty scenes, no stage hooks.
#include "platform/base/Random.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Routines.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

namespace Anvil::Test
{
class SceneFixture : public ::testing::Test
{
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override
    {
        SceneManager::Shutdown();
        FrameLoop::ClearStages();
        FrameLoop::ResetAccumulator();
        Time::Reset();
        Time::SetFixedFrameTime(kFrame);
        Random::Seed(1234);
        scene = &SceneManager::CreateScene("Test");
    }
    void TearDown() override
    {
        SceneManager::Shutdown();
        FrameLoop::ClearStages();
        Time::Reset();
        Time::SetFixedFrameTime(0);
    }
    void RunFrames(int aCount) { FrameLoop::RunFrames(aCount, kFrame); }
    void RunFor(double aSeconds) { FrameLoop::RunFor(aSeconds, kFrame); }

    Scene* scene = nullptr;
};
} // namespace Anvil::Test
