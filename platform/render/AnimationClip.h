#pragma once
// Key-framed clips as designer data writes them:
//   {"name": "Show", "length": 0.5, "tracks": [
//     {"path": "Card", "property": "scale", "keys": [{"time": 0, "value": [0,0,0]},
//                                                   {"time": 0.5, "value": [1,1,1]}]}]}
// A track moves one property of the object at `path` below the animator
// ("" is the animator's own object). Values between keys are interpolated
// linearly (smoothly with "smooth"), rotations as Euler degrees so a track
// may spin past 360; "active" steps at each key (value x > 0.5 is active).
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace Anvil
{
enum class AnimatedProperty
{
    Position, // local position
    Rotation, // local Euler angles, degrees
    Scale,    // local scale
    Active,
    Alpha, // AlphaTarget components of the object (renderers, widgets)
};

struct AnimationKey
{
    float time = 0.f;
    Vector4 value{0.f};
    static void Reflect(TypeBuilder<AnimationKey>& aType);
};

struct AnimationTrack
{
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    bool smooth = false;
    std::vector<AnimationKey> keys; // by time

    // The value at aTime (clamped to the first and last keys).
    [[nodiscard]] Vector4 Sample(float aTime) const;
    static void Reflect(TypeBuilder<AnimationTrack>& aType);
};

// A named moment in a clip; the animator raises its event when playback passes it.
struct AnimationEventKey
{
    float time = 0.f;
    std::string name;
    static void Reflect(TypeBuilder<AnimationEventKey>& aType);
};

struct AnimationClip
{
    std::string name;
    float length = 1.f; // seconds; at least the last key's time is sensible
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;
    static void Reflect(TypeBuilder<AnimationClip>& aType);
};

// A state plays one clip; when a clip that does not loop ends, the state
// moves on to `next` if it names one, else it holds the last frame.
struct AnimatorState
{
    std::string name;
    std::string clip; // defaults to the state's name
    float speed = 1.f;
    std::string next;
    static void Reflect(TypeBuilder<AnimatorState>& aType);
};
} // namespace Anvil
