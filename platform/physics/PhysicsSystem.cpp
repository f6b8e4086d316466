#include "platform/physics/PhysicsSystem.h"

#include "platform/base/Context.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <memory>

namespace Anvil
{
namespace
{
// An ended pair whose exit hooks have not run yet. Both colliders stay valid:
// a collider about to be freed delivers its entries first (ForgetCollider).
struct PendingExit
{
    Collider* a;
    Collider* b;
    bool isTrigger;
};

// One step's event with both colliders resolved before any hook runs (hooks may disable colliders).
struct Resolved
{
    Collider* a;
    Collider* b;
    ContactEvent event;
};

struct PhysicsSystemState
{
    PhysicsWorld world;
    std::vector<Collider*> colliders; // in the world
    std::vector<Rigidbody*> bodies;   // active
    std::vector<PendingExit> pending;
    std::vector<Resolved> resolved;
    std::weak_ptr<int> installed; // expires when the frame loop drops our stage hooks
    bool autoSync = false;
};

PhysicsSystemState& PhysicsSystemGlobals()
{
    return Context::Current().Get<PhysicsSystemState>();
}

std::string NameOf(const Collider& aCollider)
{
    return aCollider.GetTransform().GetPath();
}

// Calls aHook on every enabled component of aObject that is alive at the time of the call.
template <typename Hook> void ForEachListener(GameObject& aObject, Hook&& aHook)
{
    const auto& list = aObject.Components();
    const std::size_t count = list.size(); // components added by a hook wait for the next event
    for (std::size_t i = 0; i < count && i < list.size(); ++i)
    {
        Component* c = list[i].get();
        if (c->IsActiveAndEnabled()) aHook(*c);
    }
}

// Delivers one phase of one pair to aSelf's side: its own object and, when the collider sits
// below its rigid body, the body's object.
void Deliver(Collider& aSelf, Collider& aOther, ContactPhase aPhase, bool aTrigger,
             const ContactEvent* aEvent, bool aSelfIsA)
{
    GameObject& own = aSelf.GetGameObject();
    Rigidbody* body = aSelf.GetAttachedRigidbody();
    GameObject* bodyObject = body && &body->GetGameObject() != &own ? &body->GetGameObject() : nullptr;

    if (aTrigger)
    {
        const auto call = [&](Component& aC)
        {
            switch (aPhase)
            {
            case ContactPhase::Enter:
                aC.OnTriggerEnter(aOther);
                break;
            case ContactPhase::Stay:
                aC.OnTriggerStay(aOther);
                break;
            case ContactPhase::Exit:
                aC.OnTriggerExit(aOther);
                break;
            }
        };
        ForEachListener(own, call);
        if (bodyObject) ForEachListener(*bodyObject, call);
        return;
    }

    Collision collision;
    collision.collider = &aOther;
    collision.rigidbody = aOther.GetAttachedRigidbody();
    collision.gameObject = &aOther.GetGameObject();
    collision.transform = &aOther.GetTransform();
    if (aEvent)
    {
        // World events are seen from a; b sees everything turned round.
        const float sign = aSelfIsA ? 1.f : -1.f;
        collision.contactCount = aEvent->contactCount;
        for (std::size_t i = 0; i < collision.contacts.size(); ++i)
        {
            collision.contacts[i] = aEvent->contacts[i];
            collision.contacts[i].normal *= sign;
        }
        collision.relativeVelocity = aEvent->relativeVelocity * sign;
        collision.impulse = aEvent->impulse * sign;
    }
    const auto call = [&](Component& aC)
    {
        switch (aPhase)
        {
        case ContactPhase::Enter:
            aC.OnCollisionEnter(collision);
            break;
        case ContactPhase::Stay:
            aC.OnCollisionStay(collision);
            break;
        case ContactPhase::Exit:
            aC.OnCollisionExit(collision);
            break;
        }
    };
    ForEachListener(own, call);
    if (bodyObject) ForEachListener(*bodyObject, call);
}

void DeliverPair(Collider& aA, Collider& aB, ContactPhase aPhase, bool aTrigger, const ContactEvent* aEvent)
{
    Deliver(aA, aB, aPhase, aTrigger, aEvent, true);
    Deliver(aB, aA, aPhase, aTrigger, aEvent, false);
}
} // namespace

PhysicsWorld& PhysicsSystem::World()
{
    return PhysicsSystemGlobals().world;
}

void PhysicsSystem::EnsureInstalled()
{
    PhysicsSystemState& s = PhysicsSystemGlobals();
    if (!s.installed.expired()) return;
    auto guard = std::make_shared<int>(0);
    s.installed = guard;
    FrameLoop::AddStage(
        FrameStage::Physics, [guard](float aStep) { Simulate(aStep); }, "Physics");
    FrameLoop::AddStage(
        FrameStage::AfterPhysics, [guard](float) { Dispatch(); }, "Physics contacts");
}

void PhysicsSystem::AddCollider(Collider& aCollider)
{
    PhysicsSystemState& s = PhysicsSystemGlobals();
    Collider& c = aCollider;
    if (c._id) return;
    EnsureInstalled();
    Transform& t = c.GetTransform();
    ColliderDesc d;
    d.shape = c.LocalShape();
    d.shape.scale = t.GetLossyScale();
    d.isTrigger = c._isTrigger;
    d.layer = c.GetGameObject().GetLayer();
    d.position = t.GetPosition();
    d.rotation = t.GetRotation();
    d.userData = &c;
    d.name = NameOf(c);
    c._id = s.world.Create(d);
    c._syncedVersion = t.GetVersion();
    c._appliedScale = d.shape.scale;
    c._appliedLayer = d.layer;
    s.colliders.push_back(&c);
    if (Rigidbody* body = FindBody(c))
    {
        body->Attach(c);
        body->Rebuild();
    }
}

void PhysicsSystem::RemoveCollider(Collider& aCollider)
{
    PhysicsSystemState& s = PhysicsSystemGlobals();
    Collider& c = aCollider;
    if (!c._id) return;
    if (Rigidbody* body = c._attached) body->Detach(c);
    std::vector<ContactEvent> exits;
    const ColliderId id = c._id;
    s.world.Destroy(id, &exits);
    c._id = {};
    for (const ContactEvent& e : exits)
    {
        Collider* other = FromId(e.a == id ? e.b : e.a);
        if (other) s.pending.push_back({&c, other, e.isTrigger});
    }
    std::erase(s.colliders, &c);
}

void PhysicsSystem::ForgetCollider(Collider& aCollider)
{
    PhysicsSystemState& s = PhysicsSystemGlobals();
    RemoveCollider(aCollider);
    // Deliver now what involves this collider: after this call it is freed.
    std::vector<PendingExit> mine;
    std::erase_if(s.pending,
                  [&](const PendingExit& aExit)
                  {
                      if (aExit.a != &aCollider && aExit.b != &aCollider) return false;
                      mine.push_back(aExit);
                      return true;
                  });
    for (const PendingExit& p : mine)
        DeliverPair(*p.a, *p.b, ContactPhase::Exit, p.isTrigger, nullptr);
}

void PhysicsSystem::ApplyShape(Collider& aCollider)
{
    if (!aCollider._id) return;
    ShapeDesc shape = aCollider.LocalShape();
    shape.scale = aCollider.GetTransform().GetLossyScale();
    aCollider._appliedScale = shape.scale;
    PhysicsSystemGlobals().world.SetShape(aCollider._id, shape);
}

Rigidbody* PhysicsSystem::FindBody(const Collider& aCollider, const Rigidbody* aSkip)
{
    for (Transform* t = &aCollider.GetTransform(); t; t = t->GetParent())
        for (Rigidbody* body : t->GetGameObject().GetComponents<Rigidbody>())
            if (body != aSkip && body->_active) return body;
    return nullptr;
}

void PhysicsSystem::AddBody(Rigidbody& aBody)
{
    PhysicsSystemState& s = PhysicsSystemGlobals();
    if (aBody._active) return;
    EnsureInstalled();
    aBody._active = true;
    aBody._syncedVersion = aBody.GetTransform().GetVersion();
    s.bodies.push_back(&aBody);
    // Colliders already in the world that now belong to this body (it may sit between them and an outer one).
    const std::vector<Collider*> colliders = s.colliders;
    for (Collider* c : colliders)
    {
        if (FindBody(*c) != &aBody || c->_attached == &aBody) continue;
        if (Rigidbody* previous = c->_attached) previous->Detach(*c);
        aBody.Attach(*c);
    }
    aBody.Rebuild();
}

void PhysicsSystem::RemoveBody(Rigidbody& aBody)
{
    PhysicsSystemState& s = PhysicsSystemGlobals();
    if (!aBody._active) return;
    aBody._active = false;
    std::erase(s.bodies, &aBody);
    const std::vector<Collider*> colliders = aBody._colliders;
    for (Collider* c : colliders)
        aBody.Detach(*c);
    if (aBody._ownBody)
    {
        s.world.Destroy(aBody._ownBody);
        aBody._ownBody = {};
    }
    // Its colliders stay where they are: static, or moving with a body further up.
    for (Collider* c : colliders)
    {
        if (!c->_id) continue;
        if (Rigidbody* outer = FindBody(*c, &aBody))
        {
            outer->Attach(*c);
            outer->Rebuild();
        }
        else
            s.world.SetBodyType(c->_id, BodyType::Static);
    }
}

void PhysicsSystem::Sync()
{
    PhysicsSystemState& s = PhysicsSystemGlobals();
    std::vector<Collider*> dead;
    // Nothing below adds or removes colliders (the dead go after the loop), so the list holds still.
    for (std::size_t i = 0; i < s.colliders.size(); ++i)
    {
        Collider* c = s.colliders[i];
        if (!c->IsAlive())
        {
            // Destroyed this frame but not freed yet: out of the world before the step.
            dead.push_back(c);
            continue;
        }
        const int layer = c->GetGameObject().GetLayer();
        if (layer != c->_appliedLayer)
        {
            c->_appliedLayer = layer;
            s.world.SetLayer(c->_id, layer);
        }
        Transform& t = c->GetTransform();
        if (t.GetVersion() == c->_syncedVersion) continue;
        c->_syncedVersion = t.GetVersion();
        // The hierarchy may have changed: find the body it belongs to now.
        Rigidbody* body = FindBody(*c);
        if (body != c->_attached)
        {
            if (Rigidbody* previous = c->_attached) previous->Detach(*c);
            if (body)
            {
                body->Attach(*c);
                body->Rebuild();
            }
            else
                s.world.SetBodyType(c->_id, BodyType::Static);
        }
        if (t.GetLossyScale() != c->_appliedScale) ApplyShape(*c);
        s.world.Teleport(c->_id, t.GetPosition(), t.GetRotation());
    }
    for (Collider* c : dead)
        RemoveCollider(*c);
    for (Rigidbody* body : s.bodies)
    {
        if (!body->_ownBody) continue;
        Transform& t = body->GetTransform();
        if (t.GetVersion() == body->_syncedVersion) continue;
        body->_syncedVersion = t.GetVersion();
        s.world.Teleport(body->_ownBody, t.GetPosition(), t.GetRotation());
    }
}

void PhysicsSystem::Simulate(float aStep)
{
    PhysicsSystemState& s = PhysicsSystemGlobals();
    Sync();
    s.world.Step(aStep);
    for (Rigidbody* body : s.bodies)
    {
        const ColliderId id = body->GetBodyId();
        if (!id || !body->IsAlive()) continue;
        if (s.world.GetSimulatedType(id) != BodyType::Dynamic && !body->_moved) continue;
        body->_moved = false;
        Transform& t = body->GetTransform();
        t.SetPositionAndRotation(s.world.GetPosition(id), s.world.GetRotation(id));
        body->_syncedVersion = t.GetVersion();
        if (body->_primary) body->_primary->_syncedVersion = t.GetVersion();
    }
    // Colliders below the bodies just moved with them.
    Sync();
}

void PhysicsSystem::Dispatch()
{
    PhysicsSystemState& s = PhysicsSystemGlobals();
    std::vector<PendingExit> pending;
    pending.swap(s.pending);
    // Resolve the step's pairs before any hook can disable or remove a collider.
    std::vector<Resolved> resolved;
    resolved.swap(s.resolved);
    resolved.clear();
    for (const ContactEvent& e : s.world.Events())
    {
        Collider* a = FromId(e.a);
        Collider* b = FromId(e.b);
        if (a && b) resolved.push_back({a, b, e});
    }
    for (const PendingExit& p : pending)
        DeliverPair(*p.a, *p.b, ContactPhase::Exit, p.isTrigger, nullptr);
    for (const Resolved& r : resolved)
        DeliverPair(*r.a, *r.b, r.event.phase, r.event.isTrigger, &r.event);
    resolved.clear();
    if (s.resolved.capacity() < resolved.capacity()) s.resolved.swap(resolved);
}

bool PhysicsSystem::AutoSync()
{
    return PhysicsSystemGlobals().autoSync;
}
void PhysicsSystem::SetAutoSync(bool aAuto)
{
    PhysicsSystemGlobals().autoSync = aAuto;
}

Collider* PhysicsSystem::FromId(ColliderId aId)
{
    PhysicsWorld& w = PhysicsSystemGlobals().world;
    return w.IsValid(aId) ? static_cast<Collider*>(w.GetUserData(aId)) : nullptr;
}

std::size_t PhysicsSystem::ColliderCount()
{
    return PhysicsSystemGlobals().colliders.size();
}
} // namespace Anvil
