#pragma once
// TrailRenderer: a ribbon left behind by a moving object (pencil lines, saw
// cuts, weld seams), and its baking into a lasting mesh.
//
// While `emitting`, the object's position becomes a new trail point each
// time it is `minVertexDistance` from the last one; the newest vertex always
// sits on the object. Points live `time` seconds of scaled time (oldest go
// first; at most `maxPoints` are kept). Across its length, 0 at the object
// and 1 at the oldest end, the ribbon is `widthMultiplier` x `widthCurve`
// wide and coloured by `colorGradient` (vertex colours, multiplied by the
// material; the default material is alpha blended). Alignment View turns the
// ribbon to face each camera; TransformZ lays it across the object's forward
// axis, facing it. Switching emission off keeps the object's last position as
// a point, so a trail stopped and then baked ends where the object stood.
//
// BakeMesh() writes the current ribbon in world coordinates, as a camera sees
// it; Bake() puts that mesh on a new object "Trail" (MeshFilter and
// MeshRenderer with the trail's material) at the world origin under a parent,
// keeping its world placement, so the line stays where it was drawn and moves
// with the parent afterwards.
//
// The render system advances trails in the Animators stage (scaled time) and
// builds each one's ribbon per camera in the Render stage, under every
// backend: the null backend draws nothing, but GetMesh() holds what was
// drawn. Main thread only.
#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialDesc.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Anvil
{
class Camera;
class DrawList;
class GameObject;
class Transform;

enum class TrailAlignment
{
    View,       // faces the camera that draws it
    TransformZ, // faces along the object's forward axis
};

class TrailRenderer : public Component
{
  public:
    struct Point
    {
        Vector3 position;
        float birth = 0.f; // trail clock when laid
    };

    ~TrailRenderer() override;

    [[nodiscard]] bool IsEmitting() const { return _emitting; }
    void SetEmitting(bool aEmitting);
    // Removes every point.
    void Clear();

    [[nodiscard]] float GetTime() const { return _time; }
    void SetTime(float aSeconds) { _time = aSeconds; }
    [[nodiscard]] float GetMinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float aDistance) { _minVertexDistance = aDistance; }
    [[nodiscard]] float GetWidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float aWidth) { _widthMultiplier = aWidth; }
    [[nodiscard]] const Curve& GetWidthCurve() const { return _widthCurve; }
    void SetWidthCurve(Curve aCurve) { _widthCurve = std::move(aCurve); }
    [[nodiscard]] const Gradient& GetColorGradient() const { return _colorGradient; }
    void SetColorGradient(Gradient aGradient) { _colorGradient = std::move(aGradient); }
    [[nodiscard]] TrailAlignment GetAlignment() const { return _alignment; }
    void SetAlignment(TrailAlignment aAlignment) { _alignment = aAlignment; }
    [[nodiscard]] int GetMaxPoints() const { return _maxPoints; }
    void SetMaxPoints(int aMax) { _maxPoints = aMax; }

    // The material drawn (built from data on first use); shared with baked lines.
    [[nodiscard]] const std::shared_ptr<Material>& GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> aMaterial) { _material = std::move(aMaterial); }

    // Laid points, oldest first (the live vertex on the object is not among them).
    [[nodiscard]] const std::vector<Point>& Points() const { return _points; }
    // Vertices the ribbon has now: the points, plus the object's position while emitting.
    [[nodiscard]] int PositionCount() const;
    [[nodiscard]] Vector3 GetPosition(int aIndex) const;

    // Advances the trail's clock by aDelta: lays a point when the object has moved far
    // enough, drops the expired ones.
    void Advance(float aDelta);
    // The ribbon in world coordinates as aCamera sees it (null: from above); empty below two vertices.
    void BakeMesh(Mesh& aOut, const Camera* aCamera) const;
    // A new object "Trail" holding a copy of the ribbon, under aParent (null: scene root).
    GameObject& Bake(Transform* aParent, const Camera* aCamera);
    // The mesh the last frame drew (one per trail, rebuilt per camera).
    [[nodiscard]] const Mesh& GetMesh() const { return _mesh; }

    // The ribbon facing aCamera, added to aList (the Render stage, per camera).
    void CollectDrawItems(DrawList& aList, const Camera& aCamera);
    // Every enabled trail on an active object advances by the scaled frame delta (Animators stage).
    static void AdvanceAll();

    [[nodiscard]] bool Ticks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<TrailRenderer>& aType);

  private:
    static MaterialDesc DefaultMaterial();
    void LayPoint(const Vector3& aPosition);
    void Expire();
    // The ribbon seen from aEye (or along aFacing) into aOut, its vertices mapped by aPlacement.
    void BuildRibbon(Mesh& aOut, const Vector3& aEye, const Vector3& aFacing, bool aPerspective,
                     const Matrix4& aPlacement) const;
    void BakeMeshPlaced(Mesh& aOut, const Camera* aCamera, const Matrix4& aPlacement) const;

    float _time = 5.f;
    float _minVertexDistance = 0.1f;
    float _widthMultiplier = 0.1f;
    Curve _widthCurve;
    Gradient _colorGradient;
    bool _emitting = true;
    TrailAlignment _alignment = TrailAlignment::View;
    int _maxPoints = 10000;
    MaterialDesc _materialData = DefaultMaterial();

    std::vector<Point> _points;
    float _clock = 0.f;
    bool _registered = false;
    mutable std::shared_ptr<Material> _material;
    Mesh _mesh;
    // Scratch buffers kept between rebuilds so a growing trail does not reallocate every frame.
    mutable std::vector<Vector3> _scratchPositions;
    mutable std::vector<float> _scratchAlong;
};
} // namespace Anvil
