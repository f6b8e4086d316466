/*
 * Turns rays into paint. A physics ray finds the canvas, the canvas's own mesh gives the texel,
 * PaintStroke spaces stamp centres between the last point and this one, and the canvas stamps
 * them. Update feeds in the mouse ray, while other code may call PaintAlong directly. _stroke and
 * _canvas together describe one stroke, so EndStroke clears both.
 */
#include "platform/paint/Painter.h"

#include "platform/input/Input.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"

namespace Anvil
{
PaintBrush Painter::Brush() const
{
    PaintBrush b;
    b.size = brushSize;
    b.color = color;
    b.hardness = hardness;
    b.spacing = spacing;
    return b.Sanitized();
}

void Painter::Update()
{
    // Leaves without EndStroke, so a stroke that code drives through PaintAlong is not cut short
    // every frame.
    if (!followPointer) return;
    const bool open = !_gate || _gate();
    const Camera* camera = Camera::Main();
    if (!open || !camera || !Input::GetMouseButton(0))
    {
        EndStroke();
        return;
    }
    const Vector2 p = Input::MousePosition();
    PaintAlong(camera->ScreenPointToRay({p.x, p.y, 1.f}));
}

PaintCanvas* Painter::CanvasAlong(const Ray& aRay, MeshHit& aHit) const
{
    RaycastHit hit;
    if (!Physics::Raycast(aRay.origin, aRay.direction, hit, rayLength, Physics::AllLayers,
                          QueryTriggers::Ignore) ||
        !hit.collider)
        return nullptr;
    // The first collider decides: an object without a canvas, or with a disabled one, blocks the
    // ray instead of letting it reach a canvas behind.
    auto* canvas = hit.collider->GetGameObject().GetComponentInParent<PaintCanvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return nullptr;
    // The collider may only stand in for the mesh: the texel is where the drawn mesh is met, near that hit.
    return canvas->Pick(aRay, rayLength, aHit) ? canvas : nullptr;
}

PaintCanvas* Painter::PaintAlong(const Ray& aRay)
{
    MeshHit hit;
    PaintCanvas* canvas = CanvasAlong(aRay, hit);
    PaintCanvas* current = _canvas.Get();
    // The stroke stays on its canvas: leaving it is a miss there, another canvas starts a new stroke.
    if (canvas && current && canvas != current) EndStroke(), current = nullptr;
    if (!current && !canvas) return nullptr;
    // With a stroke in progress, a null canvas still goes on to MoveTo as a miss, so the stroke
    // can resume when the ray returns. The caller gets null for that point.
    PaintCanvas* target = current ? current : canvas;
    const PaintBrush brush = Brush();
    _stroke.SetGap(brush.StampGap());
    _centres.clear();
    const float length = rayLength;
    Ref<PaintCanvas> on(target);
    // PaintStroke calls this for rays between two pointer positions. It asks the stroke's canvas
    // directly, without the physics ray.
    const PaintStroke::Pick pick = [on, length](const Ray& aSubRay) -> std::optional<MeshHit>
    {
        MeshHit h;
        PaintCanvas* c = on.Get();
        if (c && c->Pick(aSubRay, length, h)) return h;
        return std::nullopt;
    };
    _stroke.MoveTo(aRay, canvas == target ? std::optional<MeshHit>(hit) : std::nullopt, pick, _centres);
    _canvas = target;
    if (!_centres.empty())
    {
        target->Stamp(_centres, brush);
        _stamps += static_cast<long long>(_centres.size());
    }
    return canvas;
}

void Painter::EndStroke()
{
    _stroke.End();
    _canvas = nullptr;
}

void Painter::Reflect(TypeBuilder<Painter>& aType)
{
    aType.Base<Component>()
        .Field("brushSize", &Painter::brushSize, FieldLimits::Range(PaintBrush::MinSize, 4.0))
        .Field("color", &Painter::color)
        .Field("hardness", &Painter::hardness, FieldLimits::Range(0.0, 1.0))
        .Field("spacing", &Painter::spacing, FieldLimits::Range(PaintBrush::MinSpacing, 8.0))
        .Field("rayLength", &Painter::rayLength, FieldLimits::Range(0.0, 1e6))
        .Field("followPointer", &Painter::followPointer);
}
} // namespace Anvil
