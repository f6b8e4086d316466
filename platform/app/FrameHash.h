#pragma once
// FrameHash: one number for the state a frame shows, so two runs that should be the same (a recorded
// session and its replay) can be compared without a picture, headless. It walks every loaded scene
// in hierarchy order and mixes in each object's name, tag, layer, activation and world placement, and
// each component's type, enabled flag and reflected fields (numbers by their bits, strings, enums,
// lists and records; references by the name of what they refer to). Fields that are not reflected
// are not seen. Cheap enough for the end of a run (one walk, no allocation per value); not meant for
// every frame of a large scene.
#include <cstdint>
#include <string>

namespace Anvil
{
struct FrameHash
{
    [[nodiscard]] static std::uint64_t OfLoadedScenes();
    // The hash as 16 hexadecimal digits.
    [[nodiscard]] static std::string Text(std::uint64_t aHash);
};
} // namespace Anvil
