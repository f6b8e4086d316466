/*
 * Finds a walkable way between two points on level ground. Survey casts rays down over a grid,
 * sorts the cells into free, hazard and blocked, and grows the obstacles by the player's
 * clearance; Plan then runs an A* search over that grid and reduces the result to its corners.
 * Survey has to come first, as Plan returns an empty path while there are no cells. Cells are
 * stored row by row at z * _width + x, and the y of the 2D _origin holds world z.
 */
#include "autoplay/CoursePlanner.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace Kiln
{
using namespace Anvil;

namespace
{
// A straight step into a hazard costs 41 instead of 1, so the search accepts a detour of about 40
// cells before it crosses one.
constexpr float CoursePlannerHazardCost = 40.f; // per cell, when a way must cross a hazard

int CoursePlannerCells(float aLength, float aCell)
{
    // Rounds up so the grid covers the whole length: 10.2 over cells of 0.5 is 20.4, giving 21. A
    // zero length still gives one cell.
    return std::max(1, static_cast<int>(std::ceil(aLength / aCell)));
}
} // namespace

// Writes the indices even when it returns false, so check the result before using them. Floor
// matters left of the origin: -0.2 becomes -1 and is rejected, where a plain cast would give 0.
bool CoursePlanner::Cell(const Vector3& aPoint, int& aX, int& aZ) const
{
    aX = static_cast<int>(std::floor((aPoint.x - _origin.x) / _options.cellSize));
    aZ = static_cast<int>(std::floor((aPoint.z - _origin.y) / _options.cellSize));
    return aX >= 0 && aZ >= 0 && aX < _width && aZ < _depth;
}

// The reverse of Cell, with half a cell added to reach the middle: origin 10, cell size 0.5 and
// index 3 give 11.75. Height is always 0.
Vector3 CoursePlanner::Centre(int aX, int aZ) const
{
    return {_origin.x + (static_cast<float>(aX) + 0.5f) * _options.cellSize, 0.f,
            _origin.y + (static_cast<float>(aZ) + 0.5f) * _options.cellSize};
}

// Replaces the previous grid. The new one covers the box around both points widened by the margin,
// which limits how far a detour can go. Either test may be empty: then no trigger is a hazard, or
// no collider is ignored.
void CoursePlanner::Survey(const Vector3& aFrom, const Vector3& aTo, const HazardTest& aHazard,
                           const IgnoreTest& aIgnore)
{
    const float minX = std::min(aFrom.x, aTo.x) - _options.margin;
    const float maxX = std::max(aFrom.x, aTo.x) + _options.margin;
    const float minZ = std::min(aFrom.z, aTo.z) - _options.margin;
    const float maxZ = std::max(aFrom.z, aTo.z) + _options.margin;
    _origin = {minX, minZ};
    _width = CoursePlannerCells(maxX - minX, _options.cellSize);
    _depth = CoursePlannerCells(maxZ - minZ, _options.cellSize);
    std::vector<CellKind> raw(static_cast<std::size_t>(_width * _depth), CellKind::Blocked);
    _hazards.clear();
    // The ray starts castHeight above the higher end and is twice that long, so it reaches
    // castHeight below that end.
    const float top = std::max(aFrom.y, aTo.y) + _options.castHeight;
    for (int z = 0; z < _depth; ++z)
        for (int x = 0; x < _width; ++x)
        {
            Vector3 origin = Centre(x, z);
            origin.y = top;
            bool floor = false, solid = false, hazard = false;
            // The loop stops at the first solid hit, so it needs the hits nearest first.
            for (const RaycastHit& hit : Physics::RaycastAll(origin, {0, -1, 0}, _options.castHeight * 2.f,
                                                             Physics::AllLayers, QueryTriggers::Collide))
            {
                if (!hit.collider || (aIgnore && aIgnore(*hit.collider))) continue;
                if (hit.collider->IsTrigger())
                {
                    // A trigger marks the cell but does not end the loop. One that lies below the
                    // first solid surface is not reached.
                    if (aHazard && aHazard(*hit.collider)) hazard = true;
                    continue;
                }
                // The first solid thing from above decides: a low surface facing up is floor.
                floor = hit.point.y <= _options.floorHeight && hit.normal.y > 0.7f;
                // A normal with y above 0.7 is a slope of up to about 45 degrees; anything steeper
                // or above floorHeight counts as solid.
                solid = !floor;
                break;
            }
            // With no solid hit floor stays false, so a hole is blocked. A hazard counts only
            // above floor.
            CellKind kind = floor && !solid ? CellKind::Free : CellKind::Blocked;
            if (kind == CellKind::Free && hazard)
            {
                kind = CellKind::Hazard;
                _hazards.push_back(Centre(x, z));
            }
            raw[static_cast<std::size_t>(z * _width + x)] = kind;
        }
    // Grow what is in the way by the clearance the player needs.
    _cells = raw;
    // A radius of 0.5 with cells of 0.25 gives a reach of 2 for solids and 3 for hazards.
    const int solidReach = static_cast<int>(std::ceil(_options.agentRadius / _options.cellSize));
    // Hazard volumes take any touch (a rolling body enters triggers with its edge): one cell more.
    const int hazardReach = static_cast<int>(std::ceil(_options.agentRadius / _options.cellSize)) + 1;
    for (int z = 0; z < _depth; ++z)
        for (int x = 0; x < _width; ++x)
        {
            // Reads raw but writes _cells, so cells added by the growth do not grow again.
            const CellKind kind = raw[static_cast<std::size_t>(z * _width + x)];
            if (kind == CellKind::Free) continue;
            const int reach = kind == CellKind::Blocked ? solidReach : hazardReach;
            for (int dz = -reach; dz <= reach; ++dz)
                for (int dx = -reach; dx <= reach; ++dx)
                {
                    const int nx = x + dx, nz = z + dz;
                    if (nx < 0 || nz < 0 || nx >= _width || nz >= _depth) continue;
                    // Keeps the grown area round. With a reach of 2 the limit is 6, so offset
                    // (2,1) at 5 is in and (2,2) at 8 is out.
                    if (dx * dx + dz * dz > reach * reach + reach) continue;
                    CellKind& cell = _cells[static_cast<std::size_t>(nz * _width + nx)];
                    // The larger enum value wins where areas overlap, so the result rests on the
                    // order of CellKind and not on the order of visits.
                    if (static_cast<int>(kind) > static_cast<int>(cell)) cell = kind;
                }
        }
}

// Answers from the grown grid, and a point outside it counts as blocked.
CoursePlanner::CellKind CoursePlanner::KindAt(const Vector3& aPoint) const
{
    int x = 0, z = 0;
    return Cell(aPoint, x, z) ? At(x, z) : CellKind::Blocked;
}

// Checks the bounds itself, so callers can pass neighbours beyond the edge.
bool CoursePlanner::Passable(int aX, int aZ, bool aAvoidHazards) const
{
    if (aX < 0 || aZ < 0 || aX >= _width || aZ >= _depth) return false;
    const CellKind kind = At(aX, aZ);
    return kind == CellKind::Free || (kind == CellKind::Hazard && !aAvoidHazards);
}

// Searches square rings outward, starting with the cell itself, and moves the indices to the first
// passable cell. Within a ring the scan order decides, not the exact distance. The indices are
// unchanged when it returns false.
bool CoursePlanner::NearestPassable(int& aX, int& aZ, bool aAvoidHazards) const
{
    for (int reach = 0; reach < std::max(_width, _depth); ++reach)
        for (int dz = -reach; dz <= reach; ++dz)
            for (int dx = -reach; dx <= reach; ++dx)
            {
                if (std::max(std::abs(dx), std::abs(dz)) != reach) continue;
                if (Passable(aX + dx, aZ + dz, aAvoidHazards))
                {
                    aX += dx;
                    aZ += dz;
                    return true;
                }
            }
    return false;
}

bool CoursePlanner::Clear(int aX0, int aZ0, int aX1, int aZ1, bool aAvoidHazards) const
{
    // Samples the segment between the cell centres a quarter cell apart and checks the cells a
    // little to either side of each sample too, so the way never grazes a corner.
    const float x0 = static_cast<float>(aX0) + 0.5f, z0 = static_cast<float>(aZ0) + 0.5f;
    const float dx = static_cast<float>(aX1 - aX0), dz = static_cast<float>(aZ1 - aZ0);
    // Lengths here are in cells: 3 across and 4 along is a distance of 5, so 20 steps and 21
    // samples.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dz) * 4.f)));
    constexpr float side = 0.3f;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float fx = x0 + dx * t, fz = z0 + dz * t;
        for (const float ox : {-side, side})
            for (const float oz : {-side, side})
                if (!Passable(static_cast<int>(std::floor(fx + ox)), static_cast<int>(std::floor(fz + oz)),
                              aAvoidHazards))
                    return false;
    }
    return true;
}

// Returns the points to walk to, without the start and ending at aTo, or an empty list when an end
// is off the grid or no way exists. A failed search that avoids hazards is repeated once with them
// allowed; that second call cannot repeat again.
std::vector<Vector3> CoursePlanner::Plan(const Vector3& aFrom, const Vector3& aTo, bool aAvoidHazards) const
{
    int sx = 0, sz = 0, gx = 0, gz = 0;
    if (_cells.empty() || !Cell(aFrom, sx, sz) || !Cell(aTo, gx, gz)) return {};
    // Hazards may be crossed only when no clean way exists.
    if (!NearestPassable(sx, sz, aAvoidHazards) || !NearestPassable(gx, gz, aAvoidHazards))
        return aAvoidHazards ? Plan(aFrom, aTo, false) : std::vector<Vector3>{};

    const std::size_t n = static_cast<std::size_t>(_width * _depth);
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> from(n, -1);
    using Entry = std::pair<float, int>;
    // std::greater puts the lowest estimate on top; the default order would give the highest.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto index = [this](int aX, int aZ) { return aZ * _width + aX; };
    // The straight distance never exceeds the real cost, since steps cost at least their length.
    // That is why the search can stop once the goal is taken from the queue.
    auto heuristic = [&](int aX, int aZ)
    { return std::hypot(static_cast<float>(aX - gx), static_cast<float>(aZ - gz)); };
    cost[static_cast<std::size_t>(index(sx, sz))] = 0.f;
    open.push({heuristic(sx, sz), index(sx, sz)});
    const int goal = index(gx, gz);
    while (!open.empty())
    {
        const auto [estimate, at] = open.top();
        open.pop();
        if (at == goal) break;
        const int x = at % _width, z = at / _width;
        // A cell is pushed again when a cheaper way to it turns up, and its older entries are
        // skipped here. The small tolerance absorbs rounding from subtracting the heuristic.
        if (estimate - heuristic(x, z) > cost[static_cast<std::size_t>(at)] + 1e-4f) continue;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
            {
                if (!dx && !dz) continue;
                const int nx = x + dx, nz = z + dz;
                if (!Passable(nx, nz, aAvoidHazards)) continue;
                // No squeezing diagonally between two blocked cells.
                if (dx && dz && (!Passable(x + dx, z, aAvoidHazards) || !Passable(x, z + dz, aAvoidHazards)))
                    continue;
                float step = dx && dz ? 1.41421356f : 1.f;
                if (At(nx, nz) == CellKind::Hazard) step += CoursePlannerHazardCost;
                const int next = index(nx, nz);
                const float c = cost[static_cast<std::size_t>(at)] + step;
                if (c < cost[static_cast<std::size_t>(next)])
                {
                    cost[static_cast<std::size_t>(next)] = c;
                    from[static_cast<std::size_t>(next)] = at;
                    open.push({c + heuristic(nx, nz), next});
                }
            }
    }
    // A goal without a predecessor was not reached, unless it is also the start, which never has
    // one.
    if (from[static_cast<std::size_t>(goal)] < 0 && goal != index(sx, sz))
        return aAvoidHazards ? Plan(aFrom, aTo, false) : std::vector<Vector3>{};

    std::vector<int> cells;
    // Follows the predecessors back until the start's -1, so the list must be reversed.
    for (int at = goal; at >= 0; at = from[static_cast<std::size_t>(at)])
        cells.push_back(at);
    std::reverse(cells.begin(), cells.end());
    // Keep only the corners: the farthest cell still in sight of the last kept one.
    std::vector<Vector3> path;
    std::size_t anchor = 0;
    while (anchor + 1 < cells.size())
    {
        std::size_t next = anchor + 1;
        const int ax = cells[anchor] % _width, az = cells[anchor] / _width;
        // Tries the farthest cell first. The neighbouring cell is the fallback and needs no sight
        // test, so each round moves forward.
        for (std::size_t i = cells.size() - 1; i > anchor + 1; --i)
            if (Clear(ax, az, cells[i] % _width, cells[i] / _width, aAvoidHazards))
            {
                next = i;
                break;
            }
        path.push_back(Centre(cells[next] % _width, cells[next] / _width));
        anchor = next;
    }
    // Start and goal in the same cell leave no corners, so the target alone is the path.
    if (path.empty()) path.push_back(aTo);
    // Replaces the last cell centre with the exact target, even when the search ended at a
    // passable cell near it.
    path.back() = {aTo.x, 0.f, aTo.z};
    return path;
}
} // namespace Kiln
