/*
 * Keeps the per-context lists of enabled cameras and brains and updates them from one frame hook.
 * Components add and remove themselves, and UpdateAll runs the cameras first so that brains read
 * states worked out in the same frame. The lists hold plain pointers and own nothing, so a
 * component must unregister before it dies.
 */
#include "platform/vcam/VcamSystem.h"

#include "platform/base/Context.h"
#include "platform/time/Time.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"

#include <algorithm>

namespace Anvil
{
namespace
{
struct VcamState
{
    std::vector<VirtualCamera*> cameras;
    std::vector<CameraBrain*> brains;
    std::vector<CameraBrain*> brainWalk; // snapshot walked while brains raise their events
    long long activations = 0;
    StageHookId hook = 0;
};

VcamState& VcamGlobals()
{
    return Context::Current().Get<VcamState>();
}

template <typename T> void VcamAdd(std::vector<T*>& aList, T* aItem)
{
    if (std::find(aList.begin(), aList.end(), aItem) == aList.end()) aList.push_back(aItem);
}
} // namespace

StageHookId VcamSystem::Install()
{
    // Dropping the earlier hook first keeps a repeated Install from updating everything twice a
    // frame.
    Uninstall();
    VcamGlobals().hook = FrameLoop::AddStage(
        FrameStage::LateUpdate, [](float aDelta) { UpdateAll(aDelta, Time::UnscaledDeltaTime()); }, "Vcam");
    return VcamGlobals().hook;
}

void VcamSystem::Uninstall()
{
    VcamState& s = VcamGlobals();
    if (s.hook) FrameLoop::RemoveStage(s.hook);
    s.hook = 0;
}

void VcamSystem::UpdateAll(float aScaledDelta, float aUnscaledDelta)
{
    VcamState& s = VcamGlobals();
    // This walks the real list, so nothing reached from UpdateState may register or unregister a
    // camera.
    for (VirtualCamera* c : s.cameras)
        if (c->IsAlive() && c->IsActiveAndEnabled()) c->UpdateState(aScaledDelta);
    s.brainWalk.assign(s.brains.begin(), s.brains.end());
    // The pointer is looked up in the current list before it is used: if brain A's event
    // unregisters B, B is skipped. A brain added during the walk waits for the next frame.
    for (CameraBrain* b : s.brainWalk)
        if (std::find(s.brains.begin(), s.brains.end(), b) != s.brains.end() && b->IsAlive() &&
            b->IsActiveAndEnabled())
            b->UpdateBrain(aScaledDelta, aUnscaledDelta);
}

const std::vector<VirtualCamera*>& VcamSystem::Cameras()
{
    return VcamGlobals().cameras;
}

const std::vector<CameraBrain*>& VcamSystem::Brains()
{
    return VcamGlobals().brains;
}

void VcamSystem::Register(VirtualCamera* aCamera)
{
    VcamAdd(VcamGlobals().cameras, aCamera);
}

void VcamSystem::Unregister(VirtualCamera* aCamera)
{
    std::erase(VcamGlobals().cameras, aCamera);
}

void VcamSystem::Register(CameraBrain* aBrain)
{
    VcamAdd(VcamGlobals().brains, aBrain);
}

void VcamSystem::Unregister(CameraBrain* aBrain)
{
    std::erase(VcamGlobals().brains, aBrain);
}

long long VcamSystem::NextActivationOrder()
{
    // The first number given is 1, above the 0 of a camera never enabled.
    return ++VcamGlobals().activations;
}
} // namespace Anvil
