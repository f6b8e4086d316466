#pragma once
// Animator: plays named states of key-framed clips on an object tree.
//
// Play("Show") starts that state from its beginning (playing the current
// state again restarts it). The render system advances every enabled
// animator in the frame's Animators stage by the scaled delta (or the
// unscaled one when `unscaledTime` is set) times `speed`, times the
// state's speed: speed 0 freezes the pose. Track targets are found by path
// once per state change; a missing path is reported once and skipped.
// Clip events are raised through EventClip as playback passes them.
#include "platform/base/Event.h"
#include "platform/render/AnimationClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Anvil
{
class GameObject;

class Animator : public Component
{
  public:
    ~Animator() override;

    // Unknown states are reported and change nothing.
    void Play(std::string_view aState, float aNormalizedTime = 0.f);
    [[nodiscard]] bool HasState(std::string_view aState) const;
    [[nodiscard]] const std::string& GetCurrentStateName() const { return _current; }
    [[nodiscard]] bool IsInState(std::string_view aState) const { return _current == aState; }
    // Seconds into the current state's clip.
    [[nodiscard]] float GetStateTime() const { return _time; }
    // 0 at the start of the clip, 1 at its end (past 1 for looping clips).
    [[nodiscard]] float GetNormalizedTime() const;
    // A clip that does not loop has reached its end (and no next state took over).
    [[nodiscard]] bool IsFinished() const { return _finished; }

    [[nodiscard]] float GetSpeed() const { return _speed; }
    void SetSpeed(float aSpeed) { _speed = aSpeed; }

    void AddClip(AnimationClip aClip);
    void AddState(AnimatorState aState);
    [[nodiscard]] const AnimationClip* FindClip(std::string_view aName) const;

    // Advances by aDelta seconds (before speed) and applies the pose.
    void Advance(float aDelta);
    // Advances every enabled animator; the Animators stage calls this.
    static void AdvanceAll();

    // Raised with the event's name when playback passes a clip event.
    Event<const std::string&> EventClip;

    [[nodiscard]] bool Ticks() const override { return false; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Animator>& aType);

  private:
    struct Binding
    {
        std::size_t track;
        Ref<GameObject> target;
    };
    const AnimatorState* FindState(std::string_view aName) const;
    [[nodiscard]] const AnimationClip* CurrentClip() const;
    void Bind();
    void Apply();
    void RaiseEvents(float aFrom, float aTo);

    std::vector<AnimationClip> _clips;
    std::vector<AnimatorState> _states;
    std::string _defaultState;
    float _speed = 1.f;
    bool _unscaledTime = false;

    std::string _current;
    std::string _clipName;
    float _stateSpeed = 1.f;
    float _time = 0.f;
    bool _finished = false;
    bool _bound = false;
    std::vector<Binding> _bindings;
};
} // namespace Anvil
