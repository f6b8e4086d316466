#pragma once
// DataLimits: how much one designer file may ask of the game, and LoadBudget,
// the count that enforces the per-load limits while a file compiles.
//
// Every limit is checked once, by the loader, while the file loads: a file
// past one is a load error with its file, line, column and JSON pointer, so
// the game gets nothing to build and check-data reports the same error.
// Fields add limits of their own in their type's Reflect function
// (FieldLimits: number ranges, list lengths, choices, file references).
#include <cstddef>
#include <cstdint>

namespace Anvil
{
struct DataLimits
{
    static constexpr std::uint64_t MaxFileBytes = 4u << 20; // one JSON file
    static constexpr int MaxJsonDepth = 64;                 // arrays and objects nested in one file
    static constexpr std::size_t MaxPathBytes = 256;        // a resource path or file path
    // Files that load one another: a chain of base templates, asset references inside assets.
    static constexpr int MaxLoadDepth = 32;
    static constexpr int MaxObjectDepth = 64;        // levels of children below a root, bases included
    static constexpr std::size_t MaxChildren = 1024; // children of one object
    static constexpr std::size_t MaxObjects = 16384; // objects of one template or scene, bases included
    // Field values (each list element and record counts) of one template, scene or data asset, bases
    // included.
    static constexpr std::size_t MaxValues = 1u << 18;
    static constexpr std::size_t MaxExcerpt = 48; // characters of a bad value that a message quotes
};

// What one template, scene or data asset has made so far. Once a limit is passed the load is
// failing: the first overrun is reported, later ones are only refused.
struct LoadBudget
{
    std::size_t objects = 0;
    std::size_t values = 0;
    bool overrun = false;

    // Counts aCount more; false (nothing counted) when that would pass the limit.
    [[nodiscard]] bool TakeObjects(std::size_t aCount)
    {
        return Take(objects, aCount, DataLimits::MaxObjects);
    }
    [[nodiscard]] bool TakeValues(std::size_t aCount) { return Take(values, aCount, DataLimits::MaxValues); }

  private:
    bool Take(std::size_t& aCounter, std::size_t aCount, std::size_t aMax)
    {
        if (aCount > aMax - aCounter) return false;
        aCounter += aCount;
        return true;
    }
};
} // namespace Anvil
