#pragma once
// Painter: paints where the pointer ray meets a paintable surface.
//
// Every frame while the primary pointer is held (and the input gate, when
// one is set, is open) the painter casts a ray from the main camera through
// the pointer, `rayLength` long, against every layer. When the first
// collider it meets belongs to an object with a PaintCanvas (on the
// collider's object or above it) and the ray meets that canvas's drawn mesh,
// the stroke goes on there: stamps of the painter's brush at every
// `spacing` x `brushSize` of texture distance since the last one
// (PaintStroke), on that canvas. A ray meeting anything else, or nothing,
// paints nothing; lifting the pointer ends the stroke.
// Code may drive the painter itself with PaintAlong / EndStroke (the
// pointer is then only read when `followPointer` is set).
// Main thread only.
#include "platform/base/Ray.h"
#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintStroke.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <vector>

namespace Anvil
{
class PaintCanvas;

class Painter : public Component
{
  public:
    float brushSize = 0.05f;              // stamp diameter, in canvas widths
    Color color{0.85f, 0.2f, 0.15f, 1.f}; // alpha is the opacity of one stamp
    float hardness = 0.7f;                // part of the radius painted fully
    float spacing = 0.25f;                // gap between stamps, in brush sizes
    float rayLength = 10.f;               // world units from the camera
    bool followPointer = true;            // paint along the primary pointer by itself

    // aGate, when set, must answer true for the pointer to paint (a tool's input gating).
    void SetInputGate(std::function<bool()> aGate) { _gate = std::move(aGate); }

    // The stroke goes on along aRay: stamps on the canvas the ray meets first, if any. Returns that canvas.
    PaintCanvas* PaintAlong(const Ray& aRay);
    // The stroke ends; the next point starts a new one.
    void EndStroke();
    [[nodiscard]] PaintBrush Brush() const;
    // The canvas the stroke is on, or null between strokes and off the surfaces.
    [[nodiscard]] PaintCanvas* CurrentCanvas() const { return _canvas.Get(); }
    // Stamps made by this painter.
    [[nodiscard]] long long StampCount() const { return _stamps; }

    void Update() override;
    void OnDisable() override { EndStroke(); }
    static void Reflect(TypeBuilder<Painter>& aType);

  private:
    // The canvas of the first collider along aRay and where its mesh is met, or null.
    PaintCanvas* CanvasAlong(const Ray& aRay, MeshHit& aHit) const;

    std::function<bool()> _gate;
    PaintStroke _stroke;
    Ref<PaintCanvas> _canvas;
    std::vector<Vector2> _centres;
    long long _stamps = 0;
};
} // namespace Anvil
