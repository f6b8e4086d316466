#pragma once
// BezierPath: a chain of cubic Bezier segments through anchor points.
//
// The points are kept in one list: anchor, control, control, anchor, ...
// (3n + 1 points for n open segments; a closed path adds a last segment from
// the final anchor back to the first, 3n points). In Automatic mode the
// control points are placed from the neighbouring anchors (a smooth curve
// through every anchor, handle length `autoControlLength` of the distance to
// the neighbour) and are recomputed after every edit; in Free mode they are
// what was set. A value type: copy it freely. Version() changes on every edit,
// so holders (PathCreator) can tell when to rebuild what they derive from it.
#include "platform/base/Math.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Anvil
{
enum class BezierControlMode
{
    Automatic, // control points follow the anchors
    Free,      // control points stay where they were set
};

class BezierPath
{
  public:
    // A straight path from the origin to (1, 0, 0).
    BezierPath();
    // A path through aAnchors (at least two; fewer are padded so the path stays usable).
    explicit BezierPath(std::span<const Vector3> aAnchors, bool aClosed = false);

    [[nodiscard]] bool IsClosed() const { return _closed; }
    void SetClosed(bool aClosed);
    [[nodiscard]] BezierControlMode GetControlMode() const { return _mode; }
    void SetControlMode(BezierControlMode aMode);
    [[nodiscard]] float GetAutoControlLength() const { return _autoControlLength; }
    void SetAutoControlLength(float aLength);

    [[nodiscard]] int NumPoints() const { return static_cast<int>(_points.size()); }
    [[nodiscard]] int NumAnchors() const { return _closed ? NumPoints() / 3 : (NumPoints() + 2) / 3; }
    [[nodiscard]] int NumSegments() const { return NumPoints() / 3; }
    // Every point in list order (anchors at multiples of 3).
    [[nodiscard]] const std::vector<Vector3>& Points() const { return _points; }
    [[nodiscard]] Vector3 GetPoint(int aIndex) const;
    [[nodiscard]] Vector3 GetAnchor(int aAnchor) const { return GetPoint(aAnchor * 3); }
    // The two control points of each segment in order (out of its start anchor, into its end anchor).
    [[nodiscard]] std::vector<Vector3> ControlPoints() const;
    // Start anchor, two controls, end anchor of segment aSegment (taken modulo the count).
    [[nodiscard]] std::array<Vector3, 4> GetPointsInSegment(int aSegment) const;

    // Moves a point; moving an anchor carries its control points along in Free mode.
    void MovePoint(int aIndex, const Vector3& aPosition);
    void SetAnchor(int aAnchor, const Vector3& aPosition) { MovePoint(aAnchor * 3, aPosition); }
    // Sets the controls of every segment (two per segment, in ControlPoints() order) and
    // switches to Free mode; false, and nothing changed, when the count does not match.
    bool SetControlPoints(std::span<const Vector3> aControls);
    // Appends an anchor after the last one (before the closing segment of a closed path).
    void AddAnchor(const Vector3& aPosition);
    // Removes an anchor; a path keeps at least two.
    bool RemoveAnchor(int aAnchor);
    // Places every control point from the anchors (Automatic placement, whatever the mode).
    void AutoSetAllControlPoints();

    // Position and first derivative on segment aSegment at aT in [0, 1].
    [[nodiscard]] Vector3 Evaluate(int aSegment, float aT) const;
    [[nodiscard]] Vector3 EvaluateDerivative(int aSegment, float aT) const;
    // True when every point is a finite number.
    [[nodiscard]] bool IsFinite() const;

    [[nodiscard]] std::uint64_t Version() const { return _version; }

  private:
    [[nodiscard]] int LoopIndex(int aIndex) const;
    void AutoSetAnchorControls(int aAnchorIndex);
    void AutoSetEndControls();
    void Modified();

    std::vector<Vector3> _points;
    bool _closed = false;
    BezierControlMode _mode = BezierControlMode::Automatic;
    float _autoControlLength = 0.3f;
    std::uint64_t _version = 1;
};
} // namespace Anvil
