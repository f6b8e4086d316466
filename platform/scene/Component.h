#pragma once
// Component: behaviour attached to a GameObject.
//
// Lifecycle, in the order the engine calls it: Awake (once, when the object
// is first active), OnEnable (each time it becomes enabled and active), Start
// (once, before its first fixed step or update), FixedUpdate (each fixed
// step), Update, LateUpdate (each frame), OnDisable, OnDestroy (at the end of
// the frame it was destroyed in). Physics calls the trigger and collision
// hooks on every enabled component of both objects after each physics step.
// Frame routines and delayed invocations started here stop when the component
// is destroyed or its object deactivated (invocations survive deactivation).
#include "platform/scene/Object.h"
#include "platform/time/Routines.h"

#include <functional>
#include <string_view>

namespace Anvil
{
class GameObject;
class Transform;
class Collider;   // defined by the physics module
struct Collision; // defined by the physics module

class Component : public Object
{
  public:
    ~Component() override;

    [[nodiscard]] GameObject& GetGameObject() const { return *_gameObject; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool aEnabled);
    [[nodiscard]] bool IsActiveAndEnabled() const;
    [[nodiscard]] bool HasStarted() const { return _started; }
    [[nodiscard]] bool HasAwoken() const { return _awoken; }

    // Frame routines owned by this component.
    RoutineId StartRoutine(Routine aRoutine);
    void StopRoutine(RoutineId aId) { Routines::Stop(aId); }
    void StopAllRoutines() { Routines::StopAll(this); }
    // Calls aFn after aDelay seconds of scaled time unless cancelled or this component is gone.
    InvokeId Invoke(std::function<void()> aFn, float aDelay);
    InvokeId InvokeRepeating(std::function<void()> aFn, float aDelay, float aRate);
    void CancelInvoke(InvokeId aId) { Routines::CancelInvoke(aId); }
    void CancelInvoke() { Routines::CancelInvokes(this); }
    [[nodiscard]] bool IsInvoking() const { return Routines::IsInvoking(this); }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Whether the frame loop calls Update/FixedUpdate/LateUpdate on this type; components
    // that never tick (transforms, renderers, colliders) return false to stay off the lists.
    [[nodiscard]] virtual bool Ticks() const { return true; }

  protected:
    Component();

  private:
    friend class GameObject;
    friend class SceneManager;
    void DestroyRequested() override;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false; // OnEnable ran without a matching OnDisable
    bool _inStartQueue = false;
    int _tickIndex = -1; // slot in the scene manager's tick list, -1 when off it
    bool _destroyQueued = false;
};
} // namespace Anvil
