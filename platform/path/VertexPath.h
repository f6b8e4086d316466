#pragma once
// VertexPath: a Bezier path sampled into evenly spaced vertices, for fast
// queries by distance along it.
//
// Built once from a BezierPath and a placement matrix (the holder's
// local-to-world, or identity): the control points are placed first, so
// `spacing` is in world units. Each segment is sampled `accuracy` x 10 times
// per unit of its estimated length and a vertex is put every `spacing` along
// the sampled curve; the last vertex is the end anchor (the first one again
// on a closed path). Every vertex has a unit tangent, a normal and the
// distance along the path; the normals are a rotation-minimising frame that
// starts as cross(up, tangent) (sideways for a path in the ground plane), is
// corrected to meet itself on a closed path, then turned by `normalsAngle`.
// Queries take a distance (or a time, 0..1 of the length) and what to do past
// the ends: Loop wraps round, Reverse goes back and forth, Stop holds at the
// ends. A path of zero length answers every query with its start. Immutable
// after construction; cheap to query from any number of readers.
#include "platform/base/Math.h"

#include <algorithm>
#include <vector>

namespace Anvil
{
class BezierPath;

enum class EndOfPathInstruction
{
    Loop,
    Reverse,
    Stop,
};

struct VertexPathSettings
{
    float accuracy = 10.f;    // curve samples per unit length, divided by 10
    float spacing = 0.1f;     // distance between vertices, world units
    float normalsAngle = 0.f; // degrees about the tangent
    bool flipNormals = false;
};

class VertexPath
{
  public:
    // Hard cap on vertices; a finer spacing is widened to stay under it (and logged).
    static constexpr int MaxVertices = 100000;

    // A path of zero length at the origin.
    VertexPath();
    VertexPath(const BezierPath& aBezier, const Matrix4& aPlacement = Matrix4(1.f),
               const VertexPathSettings& aSettings = {});

    [[nodiscard]] float Length() const { return _length; }
    [[nodiscard]] bool IsClosed() const { return _closed; }
    [[nodiscard]] int NumPoints() const { return static_cast<int>(_points.size()); }
    [[nodiscard]] const std::vector<Vector3>& Points() const { return _points; }
    [[nodiscard]] const std::vector<Vector3>& Tangents() const { return _tangents; }
    [[nodiscard]] const std::vector<Vector3>& Normals() const { return _normals; }
    // Distance along the path at each vertex (0 first, Length() last).
    [[nodiscard]] const std::vector<float>& Distances() const { return _distances; }
    [[nodiscard]] Vector3 GetPoint(int aIndex) const { return _points[Clamp(aIndex)]; }
    [[nodiscard]] Vector3 GetTangent(int aIndex) const { return _tangents[Clamp(aIndex)]; }
    [[nodiscard]] Vector3 GetNormal(int aIndex) const { return _normals[Clamp(aIndex)]; }
    // The frame's third axis, cross(tangent, normal): up for a path in the ground plane.
    [[nodiscard]] Vector3 GetUp(int aIndex) const
    {
        return glm::cross(GetTangent(aIndex), GetNormal(aIndex));
    }

    // aDistance mapped into [0, Length()] by aEnd.
    [[nodiscard]] float MapDistance(float aDistance, EndOfPathInstruction aEnd) const
    {
        // On the path every rule agrees; only distances past the ends need the rule.
        return aDistance >= 0.f && aDistance <= _length ? aDistance : MapOutside(aDistance, aEnd);
    }

    // Inline: the hot query of followers and tools, a binary search and a lerp.
    [[nodiscard]] Vector3 GetPointAtDistance(float aDistance,
                                             EndOfPathInstruction aEnd = EndOfPathInstruction::Loop) const
    {
        const Location at = Locate(MapDistance(aDistance, aEnd));
        const auto i = static_cast<std::size_t>(at.index);
        return _points[i] + (_points[i + 1] - _points[i]) * at.fraction;
    }
    [[nodiscard]] Vector3
    GetDirectionAtDistance(float aDistance, EndOfPathInstruction aEnd = EndOfPathInstruction::Loop) const;
    [[nodiscard]] Vector3 GetNormalAtDistance(float aDistance,
                                              EndOfPathInstruction aEnd = EndOfPathInstruction::Loop) const;
    // Looks along the direction with the normal as up.
    [[nodiscard]] Quaternion
    GetRotationAtDistance(float aDistance, EndOfPathInstruction aEnd = EndOfPathInstruction::Loop) const;

    [[nodiscard]] Vector3 GetPointAtTime(float aTime,
                                         EndOfPathInstruction aEnd = EndOfPathInstruction::Loop) const
    {
        return GetPointAtDistance(aTime * _length, aEnd);
    }
    [[nodiscard]] Vector3 GetDirectionAtTime(float aTime,
                                             EndOfPathInstruction aEnd = EndOfPathInstruction::Loop) const
    {
        return GetDirectionAtDistance(aTime * _length, aEnd);
    }
    [[nodiscard]] Vector3 GetNormalAtTime(float aTime,
                                          EndOfPathInstruction aEnd = EndOfPathInstruction::Loop) const
    {
        return GetNormalAtDistance(aTime * _length, aEnd);
    }
    [[nodiscard]] Quaternion GetRotationAtTime(float aTime,
                                               EndOfPathInstruction aEnd = EndOfPathInstruction::Loop) const
    {
        return GetRotationAtDistance(aTime * _length, aEnd);
    }

    [[nodiscard]] Vector3 GetClosestPointOnPath(const Vector3& aPoint) const;
    [[nodiscard]] float GetClosestDistanceAlongPath(const Vector3& aPoint) const;
    // 0..1 of the length.
    [[nodiscard]] float GetClosestTimeOnPath(const Vector3& aPoint) const;

  private:
    // Vertex index and fraction towards the next vertex at a mapped distance.
    struct Location
    {
        int index;
        float fraction;
    };
    [[nodiscard]] Location Locate(float aMappedDistance) const
    {
        // The segment starts at the last vertex not beyond the distance.
        const auto it = std::upper_bound(_distances.begin(), _distances.end(), aMappedDistance);
        const int index = std::clamp(static_cast<int>(it - _distances.begin()) - 1, 0, NumPoints() - 2);
        const float a = _distances[static_cast<std::size_t>(index)];
        const float b = _distances[static_cast<std::size_t>(index) + 1];
        // a <= distance <= b here, so the fraction needs no clamp; only a zero-length span needs a guard.
        return {index, b > a ? (aMappedDistance - a) / (b - a) : 0.f};
    }
    [[nodiscard]] float MapOutside(float aDistance, EndOfPathInstruction aEnd) const;
    [[nodiscard]] std::size_t Clamp(int aIndex) const
    {
        return static_cast<std::size_t>(std::clamp(aIndex, 0, NumPoints() - 1));
    }
    void Sample(const BezierPath& aBezier, const Matrix4& aPlacement, const VertexPathSettings& aSettings);
    void ComputeFrames(const VertexPathSettings& aSettings);

    std::vector<Vector3> _points;
    std::vector<Vector3> _tangents;
    std::vector<Vector3> _normals;
    std::vector<float> _distances;
    float _length = 0.f;
    bool _closed = false;
};
} // namespace Anvil
