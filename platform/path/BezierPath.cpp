/*
 * Keeps a chain of cubic Bezier segments in one point list and evaluates positions and derivatives
 * along it. Anchors sit at indices divisible by 3 with two controls between neighbours, so n
 * anchors take 3n - 2 points when open and 3n when closed, the last two being the closing
 * segment's controls. Edits keep that layout, recompute the controls in Automatic mode, then raise
 * the version through Modified.
 */
#include "platform/path/BezierPath.h"

namespace Anvil
{
namespace
{
// Unit vector along aV, or zero when aV has no length (coincident anchors).
Vector3 BezierDirection(const Vector3& aV)
{
    const float len = glm::length(aV);
    // Dividing by a zero length would give NaN, which would spread into the controls built from
    // this direction.
    return len > Math::Epsilon ? aV / len : Vector3(0.f);
}
} // namespace

BezierPath::BezierPath() : BezierPath(std::array<Vector3, 2>{Vector3(0.f), Vector3(1, 0, 0)}) {}

BezierPath::BezierPath(std::span<const Vector3> aAnchors, bool aClosed)
{
    std::vector<Vector3> anchors(aAnchors.begin(), aAnchors.end());
    // A path needs two anchors to have a segment; pad rather than build nothing.
    if (anchors.empty()) anchors.push_back(Vector3(0.f));
    if (anchors.size() == 1) anchors.push_back(anchors[0] + Vector3(1, 0, 0));
    _points.reserve(anchors.size() * 3 + 1);
    // The two copies of each later anchor only hold the places of its segment's controls: 3
    // anchors give 7 points, with anchors at 0, 3 and 6.
    for (std::size_t i = 0; i < anchors.size(); ++i)
    {
        if (i > 0) _points.insert(_points.end(), 2, anchors[i]);
        _points.push_back(anchors[i]);
    }
    _closed = false;
    if (aClosed)
        SetClosed(true);
    else
        AutoSetAllControlPoints();
    // Set last because SetClosed also raises the version; a new path starts at 1, open or closed.
    _version = 1;
}

int BezierPath::LoopIndex(int aIndex) const
{
    const int n = NumPoints();
    // The second modulo brings negative indices into range: with 9 points, -1 becomes 8.
    return ((aIndex % n) + n) % n;
}

Vector3 BezierPath::GetPoint(int aIndex) const
{
    return _points[static_cast<std::size_t>(LoopIndex(aIndex))];
}

std::vector<Vector3> BezierPath::ControlPoints() const
{
    std::vector<Vector3> out;
    out.reserve(static_cast<std::size_t>(NumSegments()) * 2);
    for (int s = 0; s < NumSegments(); ++s)
    {
        out.push_back(GetPoint(s * 3 + 1));
        out.push_back(GetPoint(s * 3 + 2));
    }
    return out;
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int aSegment) const
{
    const int n = NumSegments();
    const int s = ((aSegment % n) + n) % n;
    // On a closed path of 3 anchors, segment 2 reads points 6, 7, 8 and 9, and 9 wraps to the
    // first anchor.
    return {GetPoint(s * 3), GetPoint(s * 3 + 1), GetPoint(s * 3 + 2), GetPoint(s * 3 + 3)};
}

void BezierPath::SetClosed(bool aClosed)
{
    if (_closed == aClosed) return;
    _closed = aClosed;
    if (_closed)
    {
        // Controls of the closing segment, on thirds of the chord until placed.
        const Vector3 last = _points.back(), first = _points.front();
        // The control beside the last anchor goes in first, keeping path order. Both ends were
        // copied beforehand because push_back may move the storage.
        _points.push_back(last + (first - last) / 3.f);
        _points.push_back(first + (last - first) / 3.f);
    }
    else
        _points.resize(_points.size() - 2);
    if (_mode == BezierControlMode::Automatic) AutoSetAllControlPoints();
    Modified();
}

void BezierPath::SetControlMode(BezierControlMode aMode)
{
    if (_mode == aMode) return;
    _mode = aMode;
    // Entering Automatic overwrites controls placed by hand; leaving it keeps them where they are.
    if (_mode == BezierControlMode::Automatic) AutoSetAllControlPoints();
    Modified();
}

void BezierPath::SetAutoControlLength(float aLength)
{
    _autoControlLength = std::max(aLength, 0.01f);
    if (_mode == BezierControlMode::Automatic) AutoSetAllControlPoints();
    Modified();
}

void BezierPath::MovePoint(int aIndex, const Vector3& aPosition)
{
    if (aIndex < 0 || aIndex >= NumPoints()) return;
    const bool anchor = aIndex % 3 == 0;
    if (_mode == BezierControlMode::Automatic)
    {
        if (!anchor) return; // controls are derived in this mode
        _points[static_cast<std::size_t>(aIndex)] = aPosition;
        AutoSetAllControlPoints();
    }
    else
    {
        // Taken before the point is overwritten. An anchor carries its adjacent controls along,
        // which keeps the local shape, while a moved control leaves the others alone.
        const Vector3 delta = aPosition - _points[static_cast<std::size_t>(aIndex)];
        _points[static_cast<std::size_t>(aIndex)] = aPosition;
        if (anchor)
            for (int c : {aIndex - 1, aIndex + 1})
                if (_closed || (c >= 0 && c < NumPoints()))
                    _points[static_cast<std::size_t>(LoopIndex(c))] += delta;
    }
    Modified();
}

bool BezierPath::SetControlPoints(std::span<const Vector3> aControls)
{
    if (aControls.size() != static_cast<std::size_t>(NumSegments()) * 2) return false;
    for (int s = 0; s < NumSegments(); ++s)
    {
        _points[static_cast<std::size_t>(s * 3 + 1)] = aControls[static_cast<std::size_t>(s * 2)];
        _points[static_cast<std::size_t>(s * 3 + 2)] = aControls[static_cast<std::size_t>(s * 2 + 1)];
    }
    // Free mode keeps later anchor edits from recomputing the controls just given.
    _mode = BezierControlMode::Free;
    Modified();
    return true;
}

void BezierPath::AddAnchor(const Vector3& aPosition)
{
    const Vector3 last = GetAnchor(NumAnchors() - 1);
    const Vector3 c1 = last + (aPosition - last) / 3.f, c2 = aPosition + (last - aPosition) / 3.f;
    // A closed path keeps its closing controls at the end of the list.
    const auto at = _closed ? _points.end() - 2 : _points.end();
    // In a closed path of 3 anchors this inserts at index 7: the new anchor lands at 9, and the
    // old closing controls move to 10 and 11.
    _points.insert(at, {c1, c2, aPosition});
    if (_mode == BezierControlMode::Automatic) AutoSetAllControlPoints();
    Modified();
}

bool BezierPath::RemoveAnchor(int aAnchor)
{
    // Each branch removes three points, so anchors stay at multiples of 3. Inner anchor 2 takes
    // points 5 to 7, leaving controls 4 and 8 to shape the joined segment. At an open end that
    // range would run past the list, so the last segment's controls go instead.
    if (NumAnchors() <= 2 || aAnchor < 0 || aAnchor >= NumAnchors()) return false;
    const auto begin = _points.begin();
    if (aAnchor == 0)
        _points.erase(begin, begin + 3);
    else if (!_closed && aAnchor == NumAnchors() - 1)
        _points.erase(_points.end() - 3, _points.end());
    else
        _points.erase(begin + aAnchor * 3 - 1, begin + aAnchor * 3 + 2);
    if (_mode == BezierControlMode::Automatic) AutoSetAllControlPoints();
    Modified();
    return true;
}

void BezierPath::AutoSetAllControlPoints()
{
    for (int a = 0; a < NumAnchors(); ++a)
        AutoSetAnchorControls(a * 3);
    // Must follow the loop, since the end controls are derived from neighbouring controls set
    // there.
    AutoSetEndControls();
}

void BezierPath::AutoSetAnchorControls(int aAnchorIndex)
{
    const Vector3 anchor = _points[static_cast<std::size_t>(aAnchorIndex)];
    const bool hasPrev = _closed || aAnchorIndex - 3 >= 0;
    const bool hasNext = _closed || aAnchorIndex + 3 < NumPoints();
    // The tangent at an anchor points from the next neighbour towards the previous one.
    Vector3 dir(0.f);
    float distPrev = 0.f, distNext = 0.f;
    if (hasPrev)
    {
        const Vector3 offset = GetPoint(aAnchorIndex - 3) - anchor;
        dir += BezierDirection(offset);
        distPrev = glm::length(offset);
    }
    if (hasNext)
    {
        const Vector3 offset = GetPoint(aAnchorIndex + 3) - anchor;
        dir -= BezierDirection(offset);
        distNext = glm::length(offset);
    }
    // Both controls lie on one line through the anchor, so the path passes without a kink. With
    // neighbours at x = -2 and x = 1 around 0 and a control length of 0.3, they land at -0.6 and
    // 0.3. If both neighbours lie in the same direction, dir is zero and the controls sit on the
    // anchor.
    dir = BezierDirection(dir);
    if (hasPrev && (_closed || aAnchorIndex - 1 >= 0))
        _points[static_cast<std::size_t>(LoopIndex(aAnchorIndex - 1))] =
            anchor + dir * distPrev * _autoControlLength;
    if (hasNext && (_closed || aAnchorIndex + 1 < NumPoints()))
        _points[static_cast<std::size_t>(LoopIndex(aAnchorIndex + 1))] =
            anchor - dir * distNext * _autoControlLength;
}

void BezierPath::AutoSetEndControls()
{
    if (_closed) return;
    const std::size_t n = _points.size();
    // Two anchors have no inner control to lean on, so the controls go a quarter in from each end:
    // 0.25 and 0.75 for anchors at 0 and 1.
    if (NumAnchors() == 2)
    {
        _points[1] = _points[0] + (_points[3] - _points[0]) * 0.25f;
        _points[2] = _points[3] + (_points[0] - _points[3]) * 0.25f;
    }
    else
    {
        _points[1] = (_points[0] + _points[2]) * 0.5f;
        _points[n - 2] = (_points[n - 1] + _points[n - 3]) * 0.5f;
    }
}

Vector3 BezierPath::Evaluate(int aSegment, float aT) const
{
    const auto p = GetPointsInSegment(aSegment);
    const float t = Math::Clamp01(aT), u = 1.f - t;
    // The weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return p[0] * (u * u * u) + p[1] * (3.f * u * u * t) + p[2] * (3.f * u * t * t) + p[3] * (t * t * t);
}

Vector3 BezierPath::EvaluateDerivative(int aSegment, float aT) const
{
    const auto p = GetPointsInSegment(aSegment);
    const float t = Math::Clamp01(aT), u = 1.f - t;
    // Change of position per unit of t, not a unit tangent: on the default path its length is 0.75
    // at t = 0 and 1.125 at t = 0.5. It is zero at an end whose control sits on the anchor.
    return (p[1] - p[0]) * (3.f * u * u) + (p[2] - p[1]) * (6.f * u * t) + (p[3] - p[2]) * (3.f * t * t);
}

bool BezierPath::IsFinite() const
{
    for (const Vector3& p : _points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

void BezierPath::Modified()
{
    // Calls that return early leave the version alone, but an edit that sets the same position or
    // control length still raises it.
    ++_version;
}
} // namespace Anvil
