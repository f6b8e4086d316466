#pragma once
// The tween module: values animated over time with a duration, delay, ease,
// loops and callbacks (start, update, step, complete, kill); From tweens,
// punches and shakes; sequences of tweens (restart or yoyo loops); transform
// shortcuts; killing by target.
//
// Key types: TweenManager (owns every tween and advances them), Tween (a
// checked handle), Sequence (a timeline of tweens), Ease (EvaluateEase in
// Ease.h). Value tweens go through a getter and a setter; the getter is read
// once, when the tween starts (after its delay), the setter every update.
// TransformTweens.h has the transform and alpha shortcuts, TweenStage.h the
// hook into the frame loop. Defaults: ease OutQuad (Linear for punches and
// shakes), one loop, scaled time.
//
// Frame: the frame loop advances TweenManager::Main() once per frame at the
// tween stage (after routines and delayed invocations) with the scaled delta,
// and the unscaled delta for tweens set to real time. A tween created during
// that update (from a callback) first advances in the next frame's update;
// one created earlier in the frame advances in this frame's.
//
// Ownership: the manager owns the tweens; callers keep Tween handles, which
// read "not active" once the tween is over. Tweens bound to a LifeWatch stop
// by themselves when their target dies. Callbacks may create and kill tweens.
// Getters, setters and callbacks must not destroy the manager.
//
// Storage: tween state lives in fixed-size chunks of contiguous records (so
// records never move while user code runs); finished records are compacted
// away at the end of each update, in creation order. Tweens in mid-flight are
// advanced in runs by a loop made for their setter's type (TweenRecord.h),
// with the setter inlined; setters are still called one tween at a time, in
// record order.
// Main thread only.
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenShapes.h"
#include "platform/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Anvil
{
class Object;

class TweenManager
{
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager the frame loop advances; transform shortcuts use it by default.
    static TweenManager& Main();

    // Animates a value from what aGetter returns when the tween starts to aEnd.
    template <Tweenable T, typename Getter, typename Setter>
    Tween To(Getter&& aGetter, Setter&& aSetter, const T& aEnd, float aDuration)
    {
        float from[4] = {0, 0, 0, 0};
        float to[4] = {0, 0, 0, 0};
        TweenValue<T>::Pack(aEnd, to);
        return Create(
            TweenValue<T>::Kind, from, to,
            TweenDetail::GetterThunk::Make<TweenDetail::GetterAdapter<T>>(std::forward<Getter>(aGetter)),
            TweenDetail::SetterThunk::Make<T>(std::forward<Setter>(aSetter)), aDuration);
    }
    // Animates a value from aFrom to aEnd; nothing is read.
    template <Tweenable T, typename Setter>
    Tween FromTo(Setter&& aSetter, const T& aFrom, const T& aEnd, float aDuration)
    {
        float from[4] = {0, 0, 0, 0};
        float to[4] = {0, 0, 0, 0};
        TweenValue<T>::Pack(aFrom, from);
        TweenValue<T>::Pack(aEnd, to);
        return Create(TweenValue<T>::Kind, from, to, TweenDetail::GetterThunk{},
                      TweenDetail::SetterThunk::Make<T>(std::forward<Setter>(aSetter)), aDuration);
    }
    // Animates a value from aFrom, set at once, to what aGetter returns now (Tween::From).
    template <Tweenable T, typename Getter, typename Setter>
    Tween From(Getter&& aGetter, Setter&& aSetter, const T& aFrom, float aDuration)
    {
        return To(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter), aFrom, aDuration).From();
    }

    // Punch: the value read at the start swings out along aPunch and back, aVibrato times over
    // aDuration, dying away, and ends exactly where it started. aElasticity (0..1) is how far
    // the swings back go past the start. Linear ease unless set otherwise.
    template <Tweenable T, typename Getter, typename Setter>
    Tween Punch(Getter&& aGetter, Setter&& aSetter, const T& aPunch, float aDuration, int aVibrato = 10,
                float aElasticity = 1.f)
    {
        static_assert(TweenValue<T>::Kind != TweenValueKind::Rotation, "rotations punch with PunchRotation");
        return Shaped(To(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter), aPunch, aDuration),
                      TweenShape::Punch, aVibrato, aElasticity, false);
    }
    // Shake: the value read at the start moves between random points within aStrength, aVibrato
    // moves a second (fading out when aFadeOut), and ends exactly where it started. At
    // aRandomness 0 each move goes back along the first direction; at 180 anywhere.
    template <Tweenable T, typename Getter, typename Setter>
    Tween Shake(Getter&& aGetter, Setter&& aSetter, const T& aStrength, float aDuration, int aVibrato = 10,
                float aRandomness = 90.f, bool aFadeOut = true)
    {
        static_assert(TweenValue<T>::Kind != TweenValueKind::Rotation, "rotations shake with ShakeRotation");
        return Shaped(To(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter), aStrength, aDuration),
                      TweenShape::Shake, aVibrato, aRandomness, aFadeOut);
    }
    // The same for a rotation read and written as a quaternion, by aDegrees about each axis.
    template <typename Getter, typename Setter>
    Tween PunchRotation(Getter&& aGetter, Setter&& aSetter, const Vector3& aDegrees, float aDuration,
                        int aVibrato = 10, float aElasticity = 1.f)
    {
        return Shaped(RotationByDegrees(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter),
                                        aDegrees, aDuration),
                      TweenShape::Punch, aVibrato, aElasticity, false);
    }
    template <typename Getter, typename Setter>
    Tween ShakeRotation(Getter&& aGetter, Setter&& aSetter, const Vector3& aDegrees, float aDuration,
                        int aVibrato = 10, float aRandomness = 90.f, bool aFadeOut = true)
    {
        return Shaped(RotationByDegrees(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter),
                                        aDegrees, aDuration),
                      TweenShape::Shake, aVibrato, aRandomness, aFadeOut);
    }

    // A tween that animates nothing: a timer for callbacks and sequences.
    Tween Wait(float aSeconds);
    Sequence CreateSequence();

    // Advances every running tween. Tweens set to real time use aUnscaledDeltaTime.
    void Update(float aDeltaTime, float aUnscaledDeltaTime);
    void Update(float aDeltaTime) { Update(aDeltaTime, aDeltaTime); }

    // Stops every tween; with aComplete each one first jumps to its end and calls back
    // (tweens those callbacks create keep running).
    void KillAll(bool aComplete = false);
    // Kills the tweens set on aTarget (Tween::SetTarget, the transform shortcuts) as Tween::Kill
    // does, and returns how many. Tweens inside sequences are left to their sequence.
    int KillTweensOf(const Object& aTarget, bool aComplete = false);
    // Running tweens set on aTarget, sequence children included.
    [[nodiscard]] int CountTweensOf(const Object& aTarget) const;
    // Kills every tween silently and frees their storage now (test teardown, leaving a level).
    // Refused from inside a tween's callback, where KillAll is the way.
    void Clear();
    // Tweens neither completed nor killed, sequence children included.
    [[nodiscard]] int ActiveCount() const;

  private:
    friend class Tween;
    friend class Sequence;
    using Record = TweenDetail::Record;
    struct Callbacks;
    struct ShapeData;
    struct Cold;
    struct Chunk;
    struct SequenceData;
    struct Slot
    {
        std::uint32_t dense;
        std::uint32_t generation;
    };
    enum class Placement : std::uint8_t;

    template <typename Getter, typename Setter>
    Tween RotationByDegrees(Getter&& aGetter, Setter&& aSetter, const Vector3& aDegrees, float aDuration)
    {
        const float from[4] = {0, 0, 0, 1};
        const float to[4] = {aDegrees.x, aDegrees.y, aDegrees.z, 0};
        return Create(TweenValueKind::Rotation, from, to,
                      TweenDetail::GetterThunk::Make<TweenDetail::GetterAdapter<Quaternion>>(
                          std::forward<Getter>(aGetter)),
                      TweenDetail::SetterThunk::Make<Quaternion>(std::forward<Setter>(aSetter)), aDuration);
    }
    // Makes aTween a punch or shake (TweenShapes.h).
    Tween Shaped(Tween aTween, TweenShape aShape, int aVibrato, float aParam, bool aFadeOut);
    Tween Create(TweenValueKind aKind, const float* aFrom, const float* aTo, TweenDetail::GetterThunk aGetter,
                 TweenDetail::SetterThunk aSetter, float aDuration);
    std::uint32_t NewRecord(TweenValueKind aKind, float aDuration, Tween& aOut);
    [[nodiscard]] std::uint32_t Resolve(std::uint32_t aSlot, std::uint32_t aGeneration) const;
    [[nodiscard]] std::uint32_t Resolve(const Tween& aTween) const
    {
        return Resolve(aTween._slot, aTween._generation);
    }
    Record& Hot(std::uint32_t aIndex);
    const Record& Hot(std::uint32_t aIndex) const;
    Cold& ColdOf(std::uint32_t aIndex);
    LifeWatch& TargetOf(std::uint32_t aIndex);
    float& PositionOf(std::uint32_t aIndex);
    [[nodiscard]] float PositionOf(std::uint32_t aIndex) const;
    // Writes aValue through the record's setter.
    void Write(std::uint32_t aIndex, const TweenDetail::PackedValue& aValue);
    [[nodiscard]] bool IsLive(std::uint32_t aIndex) const;

    // Advancing.
    void Begin(std::uint32_t aIndex); // reads the start values or lays out the timeline
    // The value of a started value tween aLocal seconds past its delay (before its end).
    [[nodiscard]] TweenDetail::PackedValue ValueAt(std::uint32_t aIndex, float aLocal,
                                                   float* aLoop = nullptr);
    [[nodiscard]] TweenDetail::PackedValue ValueAtProgress(std::uint32_t aIndex, float aEased);
    [[nodiscard]] TweenDetail::PackedValue EndValue(std::uint32_t aIndex);
    // Writes a child's value at aLocal seconds of its own time (0: its start), with no callbacks.
    void Seek(std::uint32_t aIndex, float aLocal);
    bool RunSequenceBackTo(std::uint32_t aIndex, float aTime);
    // Plays the rest of a sequence to where its last loop ends; false once it is gone.
    bool CompleteSequence(std::uint32_t aIndex);
    void StartSequenceLoop(std::uint32_t aIndex, bool aBackwards);
    // Reports loops up to aLoops done through OnStepComplete; false once the tween is gone.
    bool ReportSteps(std::uint32_t aIndex, std::int32_t aLoops);
    // Runs an optional callback, taken out of its slot while it runs so it may replace itself;
    // it goes back afterwards unless aOnce or it was replaced.
    void Notify(std::uint32_t aIndex, std::function<void()> Callbacks::*aSlot, bool aOnce = false);
    void NotifyComplete(std::uint32_t aIndex, bool aOnce);
    Callbacks& CallbacksOf(std::uint32_t aIndex);
    void MakeFrom(std::uint32_t aIndex, bool aRelative);
    void Evaluate(std::uint32_t aIndex, float aPosition);
    void StartValue(std::uint32_t aIndex);
    void EvaluateValue(std::uint32_t aIndex, float aLocal);
    void EvaluateSequence(std::uint32_t aIndex, float aLocal);
    bool RunSequenceTo(std::uint32_t aIndex, float aTime);
    void RewindSequence(std::uint32_t aIndex);
    // Places the entries on the timeline and returns its length; aLock also sorts and locks it.
    float LayoutSequence(std::uint32_t aIndex, bool aLock);
    // Delay plus all loops.
    float TotalLength(std::uint32_t aIndex, bool aLock);
    void Finish(std::uint32_t aIndex);
    void Complete(std::uint32_t aIndex);
    // aNotify: run OnKill (not for a dead target or Clear).
    void MarkKilled(std::uint32_t aIndex, bool aNotify);
    void Compact();
    // Destroys a record's setter if it was boxed and leaves the record empty.
    void ReleaseSetter(std::uint32_t aIndex);
    static float ValidSeconds(float aSeconds, const char* aWhat);

    // Handle operations.
    void Kill(const Tween& aTween, bool aComplete);
    void AddToSequence(const Sequence& aSequence, Placement aPlacement, float aTime, const Tween* aChild,
                       std::function<void()> aCallback);

    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::uint32_t _count = 0;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    // Finished tweens' callables, destroyed after compaction.
    std::vector<std::pair<TweenDetail::SetterSlot, TweenDetail::Destroy>> _graveSetters;
    std::vector<Cold> _graveCold;
    int _busy = 0;                // > 0 while user code runs from inside the manager
    bool _dirty = false;          // some record finished since the last compaction
    std::uint32_t _shapeSeed = 0; // shakes made so far: each gets its own random path
    Lifetime _life;               // handles check it before touching the manager
};
} // namespace Anvil
