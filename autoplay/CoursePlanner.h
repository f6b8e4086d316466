#pragma once
// CoursePlanner: a way across a level's floor from one point to another
// around what stands in the way, for the steering bot.
//
// The planner samples the floor on a square grid with vertical ray casts
// through the physics world: a cell is free where the top solid hit is a
// floor (facing up, low) and blocked where something solid stands higher or
// nothing is there; a cell under a trigger the caller calls a hazard is a
// hazard. Blocked cells grow by the player's radius; hazards by half that.
// A* over the eight neighbours finds the way (hazards only when there is no
// other way); line-of-sight pulling keeps the corners that matter.
// Main thread only; reads the physics world as of its last step.
#include "platform/base/Math.h"

#include <functional>
#include <vector>

namespace Anvil
{
class Collider;
}

namespace Kiln
{
struct CourseOptions
{
    float cellSize = 0.5f;
    float agentRadius = 0.45f; // clearance kept from solid things
    float margin = 3.f;        // sampled beyond the two points' bounding box
    float floorHeight = 0.3f;  // solid tops above this block the way
    float castHeight = 10.f;
};

class CoursePlanner
{
  public:
    enum class CellKind : unsigned char
    {
        Free,
        Hazard,
        Blocked,
    };
    using Options = CourseOptions;
    // True for colliders to avoid as hazards (game-over volumes).
    using HazardTest = std::function<bool(const Anvil::Collider&)>;
    // True for colliders to ignore (the player itself).
    using IgnoreTest = std::function<bool(const Anvil::Collider&)>;

    CoursePlanner() = default;
    explicit CoursePlanner(Options aOptions) : _options(aOptions) {}

    // Samples the floor around aFrom and aTo.
    void Survey(const Anvil::Vector3& aFrom, const Anvil::Vector3& aTo, const HazardTest& aHazard,
                const IgnoreTest& aIgnore);
    // Waypoints from aFrom to aTo (aTo last); empty when there is no way at all.
    [[nodiscard]] std::vector<Anvil::Vector3> Plan(const Anvil::Vector3& aFrom, const Anvil::Vector3& aTo,
                                                   bool aAvoidHazards = true) const;
    [[nodiscard]] CellKind KindAt(const Anvil::Vector3& aPoint) const;
    // Centres of the hazard cells found (before growing), for a sloppy bot.
    [[nodiscard]] const std::vector<Anvil::Vector3>& HazardCells() const { return _hazards; }
    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Depth() const { return _depth; }

  private:
    [[nodiscard]] bool Cell(const Anvil::Vector3& aPoint, int& aX, int& aZ) const;
    [[nodiscard]] Anvil::Vector3 Centre(int aX, int aZ) const;
    [[nodiscard]] CellKind At(int aX, int aZ) const
    {
        return _cells[static_cast<std::size_t>(aZ * _width + aX)];
    }
    [[nodiscard]] bool Passable(int aX, int aZ, bool aAvoidHazards) const;
    [[nodiscard]] bool Clear(int aX0, int aZ0, int aX1, int aZ1, bool aAvoidHazards) const;
    // The nearest passable cell to (aX, aZ); false when there is none.
    [[nodiscard]] bool NearestPassable(int& aX, int& aZ, bool aAvoidHazards) const;

    Options _options;
    Anvil::Vector2 _origin{0.f, 0.f}; // world x, z of cell (0, 0)'s corner
    int _width = 0;
    int _depth = 0;
    std::vector<CellKind> _cells;
    std::vector<Anvil::Vector3> _hazards;
};
} // namespace Kiln
