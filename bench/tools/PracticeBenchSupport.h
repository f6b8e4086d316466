#pragma once
// What the tool benchmarks share: a fresh engine with every type registered
// and the game's frame stages, the shipped assets, an in-memory preference
// store, a scripted finger (or the bots), and a practice scene loaded and
// played to the point where its tool works; a clock that takes the render
// stage out of a frame's time.
#include "app/GameModules.h"
#include "platform/base/AssetsRoot.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/IInputSource.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenStage.h"
#include "platform/ui/UISystem.h"
#include "platform/vcam/VcamSystem.h"

#include <chrono>
#include <string>

namespace Workbench::Bench
{
inline constexpr float Frame = 1.f / 60.f;

// Made once per process: the types and the assets root.
inline void RegisterOnce()
{
    static const bool done = []
    {
        Anvil::Resources::SetRoot(Anvil::FindAssetsRoot());
        Workbench::RegisterAllTypes();
        return true;
    }();
    (void)done;
}

// The time a frame spends in the render stage, so what is left of the frame is its engine logic.
struct RenderClock
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point start{};
    double seconds = 0.0; // of the last frame's render stage

    // Around every other Render hook: the first hook is added before the modules install theirs.
    void Begin() { start = Clock::now(); }
    void End() { seconds = std::chrono::duration<double>(Clock::now() - start).count(); }
};

// A fresh run: the game's stages, the input source, the store; aScene loaded (empty: an empty
// scene); aClock, when given, brackets the render stage. False when the scene did not load.
inline bool StartRun(const std::string& aScene, Anvil::IInputSource& aSource, int aWidth, int aHeight,
                     RenderClock* aClock = nullptr)
{
    using namespace Anvil;
    RegisterOnce();
    SceneManager::Shutdown();
    FrameLoop::ClearStages();
    Time::Reset();
    Time::SetFixedFrameTime(Frame);
    Prefs::Install(PrefsStore::InMemory("benchmark"));
    Input::Reset();
    Input::State().SetScreenSize(aWidth, aHeight);
    Input::SetSource(&aSource);
    if (aClock)
        FrameLoop::AddStage(
            FrameStage::Render, [aClock](float) { aClock->Begin(); }, "ClockBegin");
    FrameLoop::AddStage(FrameStage::Input, [](float) { Input::Update(Time::FrameCount()); });
    Physics::Install();
    InstallTweenStage();
    VcamSystem::Install();
    RenderSystem::Install();
    UISystem::Install();
    if (aClock)
        FrameLoop::AddStage(
            FrameStage::Render, [aClock](float) { aClock->End(); }, "ClockEnd");
    if (aScene.empty())
    {
        SceneManager::CreateScene("Empty");
        return true;
    }
    return SceneLoader::LoadScene(aScene) != nullptr;
}

inline void EndRun()
{
    Anvil::SceneManager::Shutdown();
    Anvil::FrameLoop::ClearStages();
    Anvil::Input::SetSource(nullptr);
}
} // namespace Workbench::Bench
