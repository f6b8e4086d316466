/*
 * Plays clips on an object tree. Enabled animators sit in a registry that AdvanceAll walks,
 * handing each one a delta. Advance moves the clock, raises the events it passed, writes the pose
 * through Apply and then follows the state's `next` or finishes. Play selects the state and clip
 * and drops the bindings, which Apply rebuilds through Bind when next needed. Event handlers may
 * call back into Play, so Advance checks the state again after raising them.
 */
#include "platform/render/Animator.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"
#include "platform/render/AlphaTarget.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
// Held by the current Context, so each context has its own list. The pointers do not own;
// OnDisable and the destructor take them out.
struct AnimatorRegistryState
{
    std::vector<Animator*> all;
};
std::vector<Animator*>& AnimatorRegistry()
{
    return Context::Current().Get<AnimatorRegistryState>().all;
}
} // namespace

Animator::~Animator()
{
    std::erase(AnimatorRegistry(), this);
}

void Animator::OnEnable()
{
    if (std::find(AnimatorRegistry().begin(), AnimatorRegistry().end(), this) == AnimatorRegistry().end())
        AnimatorRegistry().push_back(this);
}

void Animator::OnDisable()
{
    std::erase(AnimatorRegistry(), this);
}

// Falls back from the default state to the first listed state. With neither, nothing plays, even
// if clips exist, until Play is called.
void Animator::Start()
{
    if (!_current.empty()) return; // played before it started
    if (!_defaultState.empty())
        Play(_defaultState);
    else if (!_states.empty())
        Play(_states.front().name);
}

void Animator::AddClip(AnimationClip aClip)
{
    auto it = std::find_if(_clips.begin(), _clips.end(),
                           [&](const AnimationClip& c) { return c.name == aClip.name; });
    if (it != _clips.end())
        *it = std::move(aClip);
    else
        _clips.push_back(std::move(aClip));
    // Bindings hold indices into a clip's track list, so a replaced clip could leave them pointing
    // at the wrong track or past the end.
    _bound = false;
}

void Animator::AddState(AnimatorState aState)
{
    auto it = std::find_if(_states.begin(), _states.end(),
                           [&](const AnimatorState& s) { return s.name == aState.name; });
    if (it != _states.end())
        *it = std::move(aState);
    else
        _states.push_back(std::move(aState));
}

// The result points into _clips, so AddClip can invalidate it. Look the clip up again rather than
// keeping the pointer.
const AnimationClip* Animator::FindClip(std::string_view aName) const
{
    for (const auto& c : _clips)
        if (c.name == aName) return &c;
    return nullptr;
}

const AnimatorState* Animator::FindState(std::string_view aName) const
{
    for (const auto& s : _states)
        if (s.name == aName) return &s;
    return nullptr;
}

bool Animator::HasState(std::string_view aState) const
{
    // A clip without a state of its own plays as a state of its name.
    return FindState(aState) || FindClip(aState);
}

const AnimationClip* Animator::CurrentClip() const
{
    return _clipName.empty() ? nullptr : FindClip(_clipName);
}

float Animator::GetNormalizedTime() const
{
    const AnimationClip* clip = CurrentClip();
    return clip && clip->length > 0.f ? _time / clip->length : 0.f;
}

// A state names its clip, or shares its own name with it; without a state, aState itself is taken
// as the clip name. Everything is resolved before any member changes, so a failed call leaves the
// current playback alone. The pose is applied at once, not on the next Advance.
void Animator::Play(std::string_view aState, float aNormalizedTime)
{
    const AnimatorState* state = FindState(aState);
    const std::string clipName =
        state ? (state->clip.empty() ? state->name : state->clip) : std::string(aState);
    const AnimationClip* clip = FindClip(clipName);
    if (!clip)
    {
        Log::Warning("Animator ► '" + GetGameObject().GetName() + "' has no state '" + std::string(aState) +
                     "'" + (state ? " with a clip '" + clipName + "'" : ""));
        return;
    }
    _current = std::string(aState);
    _clipName = clipName;
    _stateSpeed = state ? state->speed : 1.f;
    // A start of 0.5 on a 2 second clip sets the clock to 1 second. Events before that point are
    // not raised, since only Advance raises them.
    _time = std::max(aNormalizedTime, 0.f) * clip->length;
    _finished = false;
    _bound = false;
    Apply();
}

void Animator::Bind()
{
    _bindings.clear();
    // Set before the lookups, so a missing path is warned about once per binding and not on every
    // Apply.
    _bound = true;
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    for (std::size_t i = 0; i < clip->tracks.size(); ++i)
    {
        const auto& track = clip->tracks[i];
        GameObject* target = &GetGameObject();
        if (!track.path.empty())
        {
            Transform* t = GetTransform().Find(track.path);
            if (!t)
            {
                Log::Warning("Animator ► clip '" + clip->name + "' on '" + GetGameObject().GetName() +
                             "': no object at '" + track.path + "'");
                continue;
            }
            target = &t->GetGameObject();
        }
        _bindings.push_back({i, Ref<GameObject>(target)});
    }
}

void Animator::Apply()
{
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    if (!_bound) Bind();
    const float length = std::max(clip->length, 1e-4f);
    // The clock of a looping clip keeps growing and is wrapped only here: 2.5 seconds on a 1
    // second clip samples at 0.5. Otherwise the last frame is held.
    const float t = clip->loop ? std::fmod(_time, length) : std::min(_time, length);
    for (const Binding& b : _bindings)
    {
        GameObject* target = b.target.Get();
        if (!target) continue;
        const AnimationTrack& track = clip->tracks[b.track];
        const Vector4 v = track.Sample(t);
        switch (track.property)
        {
        case AnimatedProperty::Position:
            target->GetTransform().SetLocalPosition(Vector3(v));
            break;
        case AnimatedProperty::Rotation:
            target->GetTransform().SetLocalEulerAngles(Vector3(v));
            break;
        case AnimatedProperty::Scale:
            target->GetTransform().SetLocalScale(Vector3(v));
            break;
        case AnimatedProperty::Active:
            if (target->ActiveSelf() != (v.x > 0.5f)) target->SetActive(v.x > 0.5f);
            break;
        case AnimatedProperty::Alpha:
            for (const auto& c : target->Components())
                if (c->IsAlive())
                    if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) a->SetAnimatedAlpha(v.x);
            break;
        }
    }
}

// The range is half open, so an event exactly on the border of two steps is raised by the later
// one alone. Advance stops a clip that does not loop at its length, so the step that reaches the
// end also takes events placed at or after the length, which would otherwise never fall inside a
// range.
void Animator::RaiseEvents(float aFrom, float aTo)
{
    const AnimationClip* clip = CurrentClip();
    if (!clip || clip->events.empty() || aTo <= aFrom) return;
    const float length = std::max(clip->length, 1e-4f);
    std::vector<std::string> names;
    if (clip->loop)
    {
        // Every pass over an event in [from, to), cycles included.
        const long long first = static_cast<long long>(std::floor(aFrom / length));
        // Bounds the work of a huge step on a short clip: at most 17 cycles are visited, and
        // events in later ones are dropped.
        const long long last = std::min(static_cast<long long>(std::floor(aTo / length)), first + 16);
        for (long long k = first; k <= last; ++k)
            for (const auto& e : clip->events)
            {
                // Moves the event onto the unwrapped clock. With length 1, an event at 0.25 and a
                // step from 0.9 to 1.3, cycle 0 gives 0.25 (outside) and cycle 1 gives 1.25
                // (raised).
                const float t = float(k) * length + e.time;
                if (t >= aFrom && t < aTo) names.push_back(e.name);
            }
    }
    else
        for (const auto& e : clip->events)
            if ((e.time >= aFrom && e.time < aTo) || (aTo >= length && e.time >= length && aFrom < length))
                names.push_back(e.name);
    // Raised only after the scan, because a handler may call Play or AddClip and invalidate `clip`
    // and its events. Names already gathered are still raised if a handler switches state.
    for (const auto& n : names)
        EventClip.Raise(n);
}

void Animator::Advance(float aDelta)
{
    const AnimationClip* clip = CurrentClip();
    if (!clip || _finished) return;
    const float step = aDelta * _speed * _stateSpeed;
    if (step <= 0.f)
    {
        Apply(); // frozen: hold the pose
        return;
    }
    const float from = _time;
    _time += step;
    const float length = std::max(clip->length, 1e-4f);
    const bool ended = !clip->loop && _time >= length;
    // Time beyond the end is discarded: from 0.45, a step of 0.1 on a 0.5 second clip stops at
    // 0.5, and a following state starts at 0.
    if (ended) _time = length;
    const std::string state = _current;
    RaiseEvents(from, _time);
    // Play has already posed the new state, and `ended` describes the old clip, so going on could
    // wrongly finish the new one.
    if (_current != state) return; // an event handler played another state
    Apply();
    if (!ended) return;
    // Looked up only now, since handlers may have changed _states. The last frame has been applied
    // before `next` takes over.
    const AnimatorState* s = FindState(_current);
    if (s && !s->next.empty())
        Play(s->next);
    else
        _finished = true;
}

void Animator::AdvanceAll()
{
    // A copy: playback may (de)activate objects and so change the registry.
    const std::vector<Animator*> animators = AnimatorRegistry();
    // Watches are taken while every pointer is still valid. An animator destroyed by an earlier
    // one's playback is then detected before it is dereferenced; one enabled during the pass waits
    // for the next call.
    std::vector<LifeWatch> watches;
    watches.reserve(animators.size());
    for (Animator* a : animators)
        watches.push_back(a->Watch());
    for (std::size_t i = 0; i < animators.size(); ++i)
    {
        Animator* a = animators[i];
        if (!watches[i].Alive() || !a->IsActiveAndEnabled()) continue;
        a->Advance(a->_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

void Animator::Reflect(TypeBuilder<Animator>& aType)
{
    aType.Base<Component>()
        .Field("clips", &Animator::_clips)
        .Field("states", &Animator::_states)
        .Field("defaultState", &Animator::_defaultState)
        .Field("speed", &Animator::_speed)
        .Field("unscaledTime", &Animator::_unscaledTime);
}
} // namespace Anvil
