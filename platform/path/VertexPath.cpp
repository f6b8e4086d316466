/*
 * Turns a cubic Bezier path into vertices with a tangent, a normal and a running distance, and
 * answers queries on them. Construction samples first and then carries a frame along the result,
 * because the frames read the finished points and tangents. Distance queries map the distance into
 * the path's range, locate the span that holds it and blend its two vertices. The vertex arrays
 * have equal sizes of at least two, which lets a query read the entry after the located one.
 */
#include "platform/path/VertexPath.h"

#include "platform/base/Log.h"
#include "platform/path/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Anvil
{
namespace
{
constexpr int VertexPathMaxDivisions = 10000; // curve samples per segment
constexpr float VertexPathMinSpacing = 1e-4f;

Vector3 VertexPathPlace(const Matrix4& aPlacement, const Vector3& aPoint)
{
    // The w of 1 lets the translation apply. The result's w is dropped without a divide, so the
    // placement has to be affine.
    return Vector3(aPlacement * Vector4(aPoint, 1.f));
}

Vector3 CubicPoint(const std::array<Vector3, 4>& aP, float aT)
{
    const float u = 1.f - aT;
    return aP[0] * (u * u * u) + aP[1] * (3.f * u * u * aT) + aP[2] * (3.f * u * aT * aT) +
           aP[3] * (aT * aT * aT);
}

Vector3 CubicDerivative(const std::array<Vector3, 4>& aP, float aT)
{
    const float u = 1.f - aT;
    return (aP[1] - aP[0]) * (3.f * u * u) + (aP[2] - aP[1]) * (6.f * u * aT) +
           (aP[3] - aP[2]) * (3.f * aT * aT);
}

// Length estimate from the chord and the control net (exact for a straight segment).
float EstimatedLength(const std::array<Vector3, 4>& aP)
{
    // A straight segment of length 2 with its controls in order gives 2 + 2 * 0.5 = 3, so use this
    // to size sample counts and buffers, not as a distance.
    const float net = glm::length(aP[1] - aP[0]) + glm::length(aP[2] - aP[1]) + glm::length(aP[3] - aP[2]);
    return glm::length(aP[3] - aP[0]) + net * 0.5f;
}

bool FiniteVector(const Vector3& aV)
{
    return std::isfinite(aV.x) && std::isfinite(aV.y) && std::isfinite(aV.z);
}

// Signed angle in degrees from aFrom to aTo about aAxis.
float SignedAngle(const Vector3& aFrom, const Vector3& aTo, const Vector3& aAxis)
{
    // Expects both vectors perpendicular to a unit axis. From X to Y about Z the cross term is 1
    // and the dot 0, giving +90; swapping the two gives -90.
    const float angle = std::atan2(glm::dot(glm::cross(aFrom, aTo), aAxis), glm::dot(aFrom, aTo));
    return angle * Math::Rad2Deg;
}
} // namespace

VertexPath::VertexPath()
    : _points(2, Vector3(0.f)), _tangents(2, Vector3(0, 0, 1)), _normals(2, Vector3(1, 0, 0)),
      _distances(2, 0.f)
{
}

VertexPath::VertexPath(const BezierPath& aBezier, const Matrix4& aPlacement,
                       const VertexPathSettings& aSettings)
{
    // Set before Sample, which replaces the whole object on non-finite input and so clears this
    // flag too. ComputeFrames then runs on the two default vertices.
    _closed = aBezier.IsClosed();
    Sample(aBezier, aPlacement, aSettings);
    ComputeFrames(aSettings);
}

void VertexPath::Sample(const BezierPath& aBezier, const Matrix4& aPlacement,
                        const VertexPathSettings& aSettings)
{
    const int segments = aBezier.NumSegments();
    std::vector<std::array<Vector3, 4>> placed(static_cast<std::size_t>(segments));
    float estimate = 0.f;
    bool finite = aBezier.IsFinite();
    for (int s = 0; s < segments && finite; ++s)
    {
        auto p = aBezier.GetPointsInSegment(s);
        for (Vector3& v : p)
        {
            v = VertexPathPlace(aPlacement, v);
            // Tested after placement, since finite control points can still become non-finite
            // through the matrix.
            finite &= FiniteVector(v);
        }
        placed[static_cast<std::size_t>(s)] = p;
        estimate += EstimatedLength(p);
    }
    if (!finite || !std::isfinite(estimate))
    {
        Log::Warning(
            "Path ► a path with a point or placement that is not a finite number is left at the origin");
        *this = VertexPath();
        return;
    }

    // A non-finite spacing falls back to 0.1, and zero or negative values rise to the minimum, so
    // the divisions below never see zero.
    float spacing =
        std::isfinite(aSettings.spacing) ? std::max(aSettings.spacing, VertexPathMinSpacing) : 0.1f;
    // The 2 leaves room for the start and end vertices. An estimate of 1000 at spacing 0.001 asks
    // for a million vertices, so the spacing widens to 1000 / 99998, about 0.01.
    if (estimate / spacing > float(MaxVertices - 2))
    {
        const float wider = estimate / float(MaxVertices - 2);
        Log::Warning("Path ► a spacing of " + std::to_string(spacing) + " would give more than " +
                     std::to_string(MaxVertices) + " vertices; using " + std::to_string(wider));
        spacing = wider;
    }
    const float accuracy = std::isfinite(aSettings.accuracy) ? std::max(aSettings.accuracy, 0.01f) : 10.f;

    _points.clear();
    _tangents.clear();
    _points.reserve(static_cast<std::size_t>(estimate / spacing) + 2);
    _tangents.reserve(_points.capacity());
    _points.push_back(placed.empty() ? Vector3(0.f) : placed[0][0]);
    _tangents.push_back(placed.empty() ? Vector3(0.f) : CubicDerivative(placed[0], 0.f));

    // Walk the sampled curve and drop a vertex every `spacing` of chord length.
    float carried = 0.f; // length walked since the last vertex
    for (const auto& p : placed)
    {
        // An estimate of 3 at accuracy 10 gives 300 samples. The lower bound of 1 still walks a
        // segment whose points all coincide.
        const int divisions = std::clamp(static_cast<int>(std::ceil(EstimatedLength(p) * accuracy * 10.f)), 1,
                                         VertexPathMaxDivisions);
        Vector3 prev = p[0];
        float prevT = 0.f;
        for (int k = 1; k <= divisions; ++k)
        {
            const float t = float(k) / float(divisions);
            const Vector3 next = CubicPoint(p, t);
            float step = glm::length(next - prev);
            // One step may drop several vertices. With spacing 1, carried 0.25 and step 2, the
            // first lands at f = 0.375, leaving 1.25; the next at f = 0.8, leaving 0.25 to carry
            // on. The size test keeps a slot for the end anchor.
            while (carried + step >= spacing && step > 0.f && _points.size() < std::size_t(MaxVertices) - 1)
            {
                const float f = (spacing - carried) / step;
                const Vector3 at = prev + (next - prev) * f;
                const float atT = prevT + (t - prevT) * f;
                _points.push_back(at);
                _tangents.push_back(CubicDerivative(p, atT));
                prev = at;
                prevT = atT;
                step = glm::length(next - prev);
                carried = 0.f;
            }
            // The remainder also passes into the next segment, so inner anchors do not in general
            // get a vertex of their own.
            carried += step;
            prev = next;
            prevT = t;
        }
    }
    // The end anchor closes the list; a last gap too small to matter replaces the vertex before it.
    const Vector3 end = placed.empty() ? Vector3(0.f) : placed.back()[3];
    const Vector3 endTangent = placed.empty() ? Vector3(0.f) : CubicDerivative(placed.back(), 1.f);
    // At spacing 0.1 a gap below 0.001 counts as too small. The size test means the start vertex
    // is never the one replaced.
    if (_points.size() >= 3 && glm::length(end - _points.back()) < spacing * 0.01f)
    {
        _points.back() = end;
        _tangents.back() = endTangent;
    }
    else
    {
        _points.push_back(end);
        _tangents.push_back(endTangent);
    }

    _distances.assign(_points.size(), 0.f);
    // Measured between the final vertices, so the length is that of the polyline. The values never
    // decrease, which the binary search in Locate relies on.
    for (std::size_t i = 1; i < _points.size(); ++i)
        _distances[i] = _distances[i - 1] + glm::length(_points[i] - _points[i - 1]);
    _length = _distances.back();

    // A vanishing derivative (coincident controls) takes the direction of the neighbouring chord.
    for (std::size_t i = 0; i < _tangents.size(); ++i)
    {
        Vector3 t = _tangents[i];
        if (glm::length(t) <= Math::Epsilon)
        {
            // At either end the missing neighbour is the vertex itself, giving a one-sided chord.
            // If the chord vanishes too, the tangent becomes +Z.
            const std::size_t a = i > 0 ? i - 1 : i, b = i + 1 < _points.size() ? i + 1 : i;
            t = _points[b] - _points[a];
        }
        _tangents[i] = glm::length(t) > Math::Epsilon ? glm::normalize(t) : Vector3(0, 0, 1);
    }
}

// The axis is the frame's up vector, and each normal is cross(axis, tangent): a +Z tangent with a
// +Y axis gives a +X normal. Needs the unit tangents that Sample leaves behind.
void VertexPath::ComputeFrames(const VertexPathSettings& aSettings)
{
    const std::size_t n = _points.size();
    _normals.assign(n, Vector3(1, 0, 0));
    // Start with the world up made perpendicular to the first tangent (another axis for a vertical start).
    const Vector3 t0 = _tangents[0];
    Vector3 axis = Vector3(0, 1, 0) - t0 * glm::dot(Vector3(0, 1, 0), t0);
    // A tangent of +Y leaves nothing of the world up, and normalising that would fail. World Z
    // then serves as the axis and the normal comes out as -X.
    if (glm::length(axis) < 1e-3f) axis = Vector3(0, 0, 1) - t0 * glm::dot(Vector3(0, 0, 1), t0);
    axis = glm::normalize(axis);
    _normals[0] = glm::normalize(glm::cross(axis, t0));
    // Double reflection carries the frame along with the least twist.
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        const Vector3 v1 = _points[i + 1] - _points[i];
        const float c1 = glm::dot(v1, v1);
        Vector3 next = axis;
        // Coincident vertices define no reflection plane, so the axis passes on unchanged.
        if (c1 > 1e-12f)
        {
            // The first reflection, across the plane midway between the two points, mirrors axis
            // and tangent. The second takes the mirrored tangent onto the next one, and two
            // mirrors together make a rotation, so handedness is kept.
            const Vector3 rL = axis - v1 * (2.f / c1 * glm::dot(v1, axis));
            const Vector3 tL = _tangents[i] - v1 * (2.f / c1 * glm::dot(v1, _tangents[i]));
            const Vector3 v2 = _tangents[i + 1] - tL;
            const float c2 = glm::dot(v2, v2);
            next = c2 > 1e-12f ? rL - v2 * (2.f / c2 * glm::dot(v2, rL)) : rL;
        }
        const Vector3 normal = glm::cross(next, _tangents[i + 1]);
        if (glm::length(normal) > Math::Epsilon)
        {
            axis = next;
            _normals[i + 1] = glm::normalize(normal);
        }
        else
            _normals[i + 1] = _normals[i]; // the axis fell onto the tangent; keep the last good frame
    }
    // A closed path must meet its own start: spread the twist left at the join along the path.
    if (_closed && n > 2)
    {
        // With an error of 90 degrees and five vertices, the turns are 22.5, 45, 67.5 and 90. The
        // first normal stays put and the last one reaches it where the two end tangents agree. The
        // share goes by index, not by distance.
        const float error = SignedAngle(_normals[n - 1], _normals[0], _tangents[0]);
        if (std::fabs(error) > 0.1f)
            for (std::size_t i = 1; i < n; ++i)
            {
                const float f = float(i) / float(n - 1);
                _normals[i] = Math::AngleAxis(error * f, _tangents[i]) * _normals[i];
            }
    }
    // Applied after the join is closed, so the same turn at both ends keeps them matched. A
    // non-finite angle is ignored.
    const bool turn = std::isfinite(aSettings.normalsAngle) && aSettings.normalsAngle != 0.f;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (turn) _normals[i] = Math::AngleAxis(aSettings.normalsAngle, _tangents[i]) * _normals[i];
        if (aSettings.flipNormals) _normals[i] = -_normals[i];
    }
}

float VertexPath::MapOutside(float aDistance, EndOfPathInstruction aEnd) const
{
    // Non-finite distances map to the start under every rule, so even Stop gives 0 for infinity,
    // not the end.
    if (!(_length > 0.f) || !std::isfinite(aDistance)) return 0.f;
    switch (aEnd)
    {
    case EndOfPathInstruction::Loop:
        return Math::Repeat(aDistance, _length);
    case EndOfPathInstruction::Reverse:
    {
        // Back and forth: 0 .. L .. 0 .. L
        const float cycle = Math::Repeat(aDistance, 2.f * _length);
        // On a path of length 10, distance 13 lies 3 into the way back and gives 20 - 13 = 7.
        return cycle <= _length ? cycle : 2.f * _length - cycle;
    }
    case EndOfPathInstruction::Stop:
        break;
    }
    return std::clamp(aDistance, 0.f, _length);
}

Vector3 VertexPath::GetDirectionAtDistance(float aDistance, EndOfPathInstruction aEnd) const
{
    const Location at = Locate(MapDistance(aDistance, aEnd));
    const auto i = static_cast<std::size_t>(at.index);
    const Vector3 d = _tangents[i] + (_tangents[i + 1] - _tangents[i]) * at.fraction;
    // Opposite tangents can cancel halfway along a span; the vertex before it then supplies the
    // direction.
    return glm::length(d) > Math::Epsilon ? glm::normalize(d) : _tangents[i];
}

Vector3 VertexPath::GetNormalAtDistance(float aDistance, EndOfPathInstruction aEnd) const
{
    const Location at = Locate(MapDistance(aDistance, aEnd));
    const auto i = static_cast<std::size_t>(at.index);
    // Blended apart from the direction, so between vertices the two need not be exactly
    // perpendicular.
    const Vector3 n = _normals[i] + (_normals[i + 1] - _normals[i]) * at.fraction;
    return glm::length(n) > Math::Epsilon ? glm::normalize(n) : _normals[i];
}

Quaternion VertexPath::GetRotationAtDistance(float aDistance, EndOfPathInstruction aEnd) const
{
    return Math::LookRotation(GetDirectionAtDistance(aDistance, aEnd), GetNormalAtDistance(aDistance, aEnd));
}

float VertexPath::GetClosestDistanceAlongPath(const Vector3& aPoint) const
{
    float best = std::numeric_limits<float>::max();
    float along = 0.f;
    for (std::size_t i = 0; i + 1 < _points.size(); ++i)
    {
        const Vector3 a = _points[i], ab = _points[i + 1] - a;
        const float len2 = glm::dot(ab, ab);
        // A point beyond the span's end, such as (3,1,0) against (0,0,0) to (2,0,0), gives 6 / 4 =
        // 1.5 and clamps to 1. A zero-length span counts as its first vertex.
        const float f = len2 > 0.f ? std::clamp(glm::dot(aPoint - a, ab) / len2, 0.f, 1.f) : 0.f;
        const Vector3 q = a + ab * f;
        const float d2 = glm::dot(aPoint - q, aPoint - q);
        // The strict comparison keeps the earliest of equal spans, so the join of a closed path
        // yields 0, not the full length.
        if (d2 < best)
        {
            best = d2;
            along = _distances[i] + (_distances[i + 1] - _distances[i]) * f;
        }
    }
    return along;
}

Vector3 VertexPath::GetClosestPointOnPath(const Vector3& aPoint) const
{
    return GetPointAtDistance(GetClosestDistanceAlongPath(aPoint), EndOfPathInstruction::Stop);
}

float VertexPath::GetClosestTimeOnPath(const Vector3& aPoint) const
{
    return _length > 0.f ? GetClosestDistanceAlongPath(aPoint) / _length : 0.f;
}
} // namespace Anvil
