#include "platform/paint/PaintStroke.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
constexpr float kTolerance = 0.25f; // of the texture distance between the points

Ray Between(const Ray& aA, const Ray& aB)
{
    return Ray((aA.origin + aB.origin) * 0.5f, aA.direction + aB.direction);
}
} // namespace

bool PaintStroke::Continuous(const MeshHit& aA, const MeshHit& aB, float aSlack)
{
    if (aA.triangle == aB.triangle) return true;
    // Each point's own plane predicts where the other lies in the texture: on one flat face the
    // prediction is exact, on a gently curved one close; across a seam or round an edge it is far off.
    const float span = glm::length(aB.uv - aA.uv);
    const float offA = glm::length(aA.Predict(aB.point) - aB.uv);
    const float offB = glm::length(aB.Predict(aA.point) - aA.uv);
    constexpr float kTiny = 1e-5f;
    return std::max(offA, offB) <= std::min(kTolerance * span, aSlack) + kTiny;
}

void PaintStroke::MoveTo(const Ray& aRay, const std::optional<MeshHit>& aHit, const Pick& aPick,
                         std::vector<Vector2>& aOut)
{
    if (!_hasLast)
    {
        if (aHit) Begin(aHit->uv, aOut);
    }
    else
        Segment(_lastRay, _last, aRay, aHit, aPick, 0, aOut);
    _hasLast = true;
    _lastRay = aRay;
    _last = aHit;
}

void PaintStroke::End()
{
    _hasLast = false;
    _last.reset();
    _travelled = 0.f;
}

void PaintStroke::Segment(const Ray& aRayA, const std::optional<MeshHit>& aA, const Ray& aRayB,
                          const std::optional<MeshHit>& aB, const Pick& aPick, int aDepth,
                          std::vector<Vector2>& aOut)
{
    if (aA && aB && Continuous(*aA, *aB, _gap * 0.5f))
    {
        Walk(aA->uv, aB->uv, aOut);
        return;
    }
    if (!aA && !aB && aDepth > 0) return; // both ends off the surface: a gap the pointer really crossed
    const bool tooSmall = aDepth >= MaxSplits || !aPick ||
                          (aA && aB && glm::length(aB->Predict(aA->point) - aB->uv) < _gap * 0.25f);
    if (tooSmall)
    {
        if (aB) Begin(aB->uv, aOut);
        return;
    }
    const Ray mid = Between(aRayA, aRayB);
    const std::optional<MeshHit> m = aPick(mid);
    Segment(aRayA, aA, mid, m, aPick, aDepth + 1, aOut);
    Segment(mid, m, aRayB, aB, aPick, aDepth + 1, aOut);
}

void PaintStroke::Begin(Vector2 aAt, std::vector<Vector2>& aOut)
{
    aOut.push_back(aAt);
    _travelled = 0.f;
}

void PaintStroke::Walk(Vector2 aFrom, Vector2 aTo, std::vector<Vector2>& aOut)
{
    const float length = glm::length(aTo - aFrom);
    if (!(length > 0.f) || !(_gap > 0.f)) return;
    const Vector2 step = (aTo - aFrom) / length;
    const float gap = std::max(_gap, length / static_cast<float>(MaxStampsPerPiece));
    // The first stamp of this piece comes where the gap since the last stamp is used up.
    // A stamp that falls on the end within rounding belongs to this piece, not the next.
    const float end = length + gap * 1e-3f;
    float at = std::max(gap - _travelled, 0.f);
    for (; at <= end; at += gap)
        aOut.push_back(aFrom + step * std::min(at, length));
    _travelled = std::max(length - (at - gap), 0.f);
}
} // namespace Anvil
