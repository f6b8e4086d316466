#pragma once
// PaintStroke: turns the surface points a pointer visits, frame by frame,
// into evenly spaced stamp centres on one canvas, with no gaps however fast
// the pointer moves.
//
// Between the last point and the new one the stroke is interpolated in
// texture space while the surface is continuous there: both points on one
// triangle, or each point's triangle predicting (from its world-to-texture
// gradient) the other's texture coordinates within a quarter of their
// texture distance and within half a stamp gap. Where it
// does not (a texture seam, the far side of an edge, the pointer leaving the
// surface) the stroke asks for the surface under rays between the two
// pointer rays, halving the gap until each piece is continuous, a miss, or
// too small to matter. A piece that starts after a seam or a miss starts
// with a stamp. Stamps keep their gap along the whole stroke, across frames.
#include "platform/base/Ray.h"
#include "platform/paint/MeshPick.h"

#include <functional>
#include <optional>
#include <vector>

namespace Anvil
{
class PaintStroke
{
  public:
    // The surface of the stroke's canvas under a ray, if the ray meets it.
    using Pick = std::function<std::optional<MeshHit>(const Ray&)>;
    static constexpr int MaxSplits = 7; // 128 pieces at most between two frames
    // Stamps of one piece at most; a longer piece is stamped with a wider gap.
    static constexpr int MaxStampsPerPiece = 8192;

    // Texture-space distance between stamp centres.
    void SetGap(float aGap) { _gap = aGap; }
    [[nodiscard]] float Gap() const { return _gap; }

    // The pointer is now along aRay, over aHit (none: off the canvas). Appends the new stamp
    // centres (texture units) to aOut.
    void MoveTo(const Ray& aRay, const std::optional<MeshHit>& aHit, const Pick& aPick,
                std::vector<Vector2>& aOut);
    // The pointer is lifted: the next point starts a new stroke.
    void End();
    [[nodiscard]] bool Active() const { return _hasLast; }

    // Whether the texture-space line between two hits lies on the surface (the rule above), the
    // predictions missing by no more than aSlack texture units either.
    [[nodiscard]] static bool Continuous(const MeshHit& aA, const MeshHit& aB, float aSlack);

  private:
    void Segment(const Ray& aRayA, const std::optional<MeshHit>& aA, const Ray& aRayB,
                 const std::optional<MeshHit>& aB, const Pick& aPick, int aDepth, std::vector<Vector2>& aOut);
    // Stamps along the texture line from the last stamp's piece to aTo.
    void Walk(Vector2 aFrom, Vector2 aTo, std::vector<Vector2>& aOut);
    // A new piece begins at aAt with a stamp.
    void Begin(Vector2 aAt, std::vector<Vector2>& aOut);

    float _gap = 0.01f;
    bool _hasLast = false;
    Ray _lastRay;
    std::optional<MeshHit> _last;
    float _travelled = 0.f; // texture distance since the last stamp
};
} // namespace Anvil
