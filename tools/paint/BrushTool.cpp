#include "tools/paint/BrushTool.h"

#include "core/log/L.h"
#include "gameplay/scoring/ProgressBar.h"
#include "gameplay/states/StageController.h"
#include "gameplay/ui/UIManager.h"
#include "platform/paint/Painter.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "ui/buttons/UIButtonTrigger.h"

namespace Kiln
{
using namespace Anvil;

namespace
{
// How far the brush leans from the surface's normal towards the camera.
constexpr float kLeanTowardsCamera = 0.6f;

// The shortest rotation taking +Y onto aDirection (unit).
Quaternion UpTo(const Vector3& aDirection)
{
    const float d = aDirection.y;
    if (d < -0.9999f) return Math::AngleAxis(180.f, Vector3(1.f, 0.f, 0.f));
    const Vector3 axis = glm::cross(Vector3(0.f, 1.f, 0.f), aDirection);
    return glm::normalize(Quaternion(1.f + d, axis.x, axis.y, axis.z));
}
} // namespace

void BrushTool::Start()
{
    if (Transform* p = painter.Get())
    {
        p->GetGameObject().SetActive(false);
        // The painter takes the pointer only when the tool may.
        for (Painter* brush : p->GetGameObject().GetComponentsInChildren<Painter>(true))
            brush->SetInputGate([self = Ref<BrushTool>(this)]
                                { return self.Get() && self.Get()->IsInputActive(); });
    }
    timer = 0.f;
    SetContinueShown(false);
    if (UIButtonTrigger* button = continueTrigger.Get())
        button->EventClick.Subscribe(Watch(), [this] { Continue(); });
    _uiManager = UIManager::Instance();
    // An order level has a progress bar to animate; a practice bench has none.
    Loom::L::Assert(_uiManager == nullptr && StageController::Instance() != nullptr,
                    "BrushTool: the level has no UIManager; the progress bar stays still");
    ToolBase::Start();
}

void BrushTool::OnToolUpdate()
{
    if (!IsInputActive()) return;
    const ToolInput& pointer = Pointer();
    Vector3 point, normal;
    if (pointer.Down())
    {
        if (Transform* p = painter.Get()) p->GetGameObject().SetActive(true);
        LineBar(true);
        if (Transform* model = brushModel.Get()) model->GetGameObject().SetActive(true);
        if (CastPointer(point, normal)) initialMousePos = point;
    }
    else if (pointer.Held())
    {
        if (CastPointer(point, normal))
        {
            PlaceBrush(point, normal);
            timer += Time::DeltaTime();
        }
    }
    else if (pointer.Up() && !toolActive)
        LineBar(false);

    if (!continueAvailable && timer >= continueTreshold)
    {
        continueAvailable = true;
        SetContinueShown(true);
    }
}

bool BrushTool::CastPointer(Vector3& aPoint, Vector3& aNormal) const
{
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Pointer().ScreenPoint());
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, RayLength, Physics::AllLayers)) return false;
    aPoint = hit.point;
    aNormal = hit.normal;
    return true;
}

void BrushTool::PlaceBrush(const Vector3& aPoint, const Vector3& aNormal) const
{
    Transform* model = brushModel.Get();
    if (!model) return;
    model->SetPosition(aPoint);
    // The tip on the surface, the handle up off it and leaning towards the viewer.
    Vector3 lean = aNormal;
    if (const Camera* camera = Camera::Main())
    {
        const Vector3 toCamera = camera->GetTransform().GetPosition() - aPoint;
        if (glm::length(toCamera) > Math::Epsilon) lean += glm::normalize(toCamera) * kLeanTowardsCamera;
    }
    if (glm::length(lean) > Math::Epsilon) model->SetRotation(UpTo(glm::normalize(lean)));
}

void BrushTool::LineBar(bool aIsActive) const
{
    ProgressBar* bar = _uiManager ? _uiManager->progress.Get() : nullptr;
    if (bar) bar->LineBar(aIsActive);
}

void BrushTool::SetContinueShown(bool aShown) const
{
    if (Transform* button = continueButton.Get()) button->GetGameObject().SetActive(aShown);
}

void BrushTool::Continue()
{
    if (_finished) return;
    _finished = true;
    // A pressed button goes at once: the stars screen that may follow must not show it.
    SetContinueShown(false);
    ToolActionFinish();
    // An activity of several painting steps goes on: the next one is painted for its own five seconds.
    if (Activity())
    {
        _finished = false;
        timer = 0.f;
        continueAvailable = false;
    }
}

void BrushTool::Reflect(TypeBuilder<BrushTool>& aType)
{
    aType.Base<ToolBase>()
        .Field("continueButton", &BrushTool::continueButton)
        .Field("continueTrigger", &BrushTool::continueTrigger)
        .Field("painter", &BrushTool::painter)
        .Field("brushModel", &BrushTool::brushModel);
}
} // namespace Kiln
