/*
 * Shows texts over world points using a fixed pool of labels. Both SpawnLabel paths go through
 * Take, which prefers a visible label close by and otherwise picks a hidden one, then set the text
 * and let Spawn place and show it. Execute moves each label in the engine, runs its life down,
 * starts the fade and removes it once hidden. The pool is filled in AddedToEngine from the view's
 * list, so a spawn before that finds no label.
 */
#include "ui/flyinglabels/FlyingLabelsController.h"

#include "core/engine/LoomEngine.h"
#include "core/inject/LoomInject.h"
#include "core/log/L.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "shell/game/Game.h"
#include "ui/common/ScreenView.h"
#include "ui/flyinglabels/FlyingLabel.h"
#include "ui/flyinglabels/FlyingLabelsView.h"
#include "ui/resize/VirtualScreen.h"

namespace Kiln
{
using namespace Anvil;
using Loom::L;
using Loom::LoomEngine;

void FlyingLabelsController::DeclareInjections(Loom::LoomInjectBuilder<FlyingLabelsController>& aType)
{
    aType.Field(&FlyingLabelsController::Game);
}

// An enumeration or value missing from the registry falls back to its decimal number: value 7
// without a name looks for labels of kind "7".
std::string FlyingLabelsController::EnumKey(std::type_index aType, long long aValue)
{
    const EnumInfo* info = TypeRegistry::FindEnum(aType);
    const std::string* name = info ? info->NameOf(aValue) : nullptr;
    return name ? *name : std::to_string(aValue);
}

void FlyingLabelsController::AddedToEngine()
{
    // Fills Game, which the view creation below reads for its root.
    Loom::LoomInject::Inject(this);
    _worldCamera = Ref<Camera>(Camera::Main());
    _labelNodes = &LoomEngine::GetNodes<LabelNode>();
    _view = ScreenView::Create<FlyingLabelsView>(Game ? Game->UiRoot() : nullptr, "FlyingLabelsView",
                                                 ScreenView::Placement::AnchoredActive);
    FlyingLabelsView* view = _view.Get();
    if (!view) return;
    for (const FlyingLabelsView::LabelItem& item : view->labels)
        for (int i = 0; i < item.quantity; ++i)
        {
            GameObject* copy = item.template_.Instantiate(&view->GetTransform(), false);
            FlyingLabel* label = copy ? copy->GetComponent<FlyingLabel>() : nullptr;
            if (L::Assert(label == nullptr, "FlyingLabelsView: label template \"" + item.template_.Path() +
                                                "\" makes no FlyingLabel"))
            {
                if (copy) Object::Destroy(copy);
                // Ends only this item's copies; the following items are still created.
                break;
            }
            if (!copy->GetComponent<Loom::LoomEntity>()) copy->AddComponent<Loom::LoomEntity>();
            copy->SetActive(false);
            // The kind from the view's list replaces the template's own, so one template can serve
            // several kinds.
            label->kind = item.kind;
            _labelsPool.emplace_back(label);
        }
}

void FlyingLabelsController::RemovedFromEngine()
{
    for (Ref<FlyingLabel>& label : _labelsPool)
        if (FlyingLabel* l = label.Get()) Object::Destroy(&l->GetGameObject());
    _labelsPool.clear();
    _labelNodes = nullptr;
    ScreenView::Destroy(_view);
}

// Returns the first match in pool order, not the closest one, and ignores z. With the limit 0.75,
// a label at (1, 1) is reused for a spawn at (1.5, 1.5), about 0.71 away, but not for (1.6, 1.6),
// about 0.85 away.
FlyingLabel* FlyingLabelsController::FindNear(const Vector3& aWorldPosition, std::string_view aKind,
                                              float aDistance) const
{
    for (const Ref<FlyingLabel>& ref : _labelsPool)
    {
        FlyingLabel* label = ref.Get();
        if (!label || !label->IsVisible() || label->kind != aKind) continue;
        const Vector3& at = label->WorldPosition();
        if (glm::length(Vector2(at.x - aWorldPosition.x, at.y - aWorldPosition.y)) < aDistance) return label;
    }
    return nullptr;
}

// Both flags are needed: a fading label is already free but still on screen, and taking it would
// make its text jump to another place.
FlyingLabel* FlyingLabelsController::GetLabel(std::string_view aKind) const
{
    for (const Ref<FlyingLabel>& ref : _labelsPool)
        if (FlyingLabel* label = ref.Get();
            label && label->IsFree() && !label->IsVisible() && label->kind == aKind)
            return label;
    return nullptr;
}

// aNear tells the caller whether the returned label is a reused one, whose old number may be added
// to, or a fresh one, whose stored number is stale.
FlyingLabel* FlyingLabelsController::Take(const Vector3& aWorldPosition, std::string_view aKind,
                                          FlyingLabel*& aNear) const
{
    aNear = FindNear(aWorldPosition, aKind, NearDistance);
    if (aNear) return aNear;
    FlyingLabel* label = GetLabel(aKind);
    if (!label) L::Warning("Can't spawn label `" + std::string(aKind) + "`");
    return label;
}

void FlyingLabelsController::SpawnLabel(int aValue, const Vector3& aWorldPosition, std::string_view aKind,
                                        ValueMode aValueMode)
{
    FlyingLabel* near = nullptr;
    FlyingLabel* label = Take(aWorldPosition, aKind, near);
    if (!label) return;
    // A near label showing 5 that receives 3 is set to 8; a fresh label shows just 3.
    if (near && aValueMode == ValueMode::Add) aValue += near->Value();
    label->SetValue(aValue);
    Spawn(*label, aWorldPosition);
}

void FlyingLabelsController::SpawnLabel(const std::string& aValue, const Vector3& aWorldPosition,
                                        std::string_view aKind)
{
    FlyingLabel* near = nullptr;
    FlyingLabel* label = Take(aWorldPosition, aKind, near);
    if (!label) return;
    label->SetCaption(aValue);
    Spawn(*label, aWorldPosition);
}

void FlyingLabelsController::Spawn(FlyingLabel& aLabel, const Vector3& aWorldPosition)
{
    aLabel.SetWorldPosition(aWorldPosition);
    aLabel.GetTransform().SetLocalPosition(ConvertToUICoordinates(aWorldPosition));
    // Read before Show sets the flag. A visible label is still an entity, since UpdateLabels
    // removes only hidden ones, so only a hidden label has to be added.
    const bool wasVisible = aLabel.IsVisible();
    aLabel.GetGameObject().SetActive(true);
    if (!wasVisible) LoomEngine::AddEntity(aLabel.GetGameObject().GetComponent<Loom::LoomEntity>());
    // Comes after activation, because a first activation can run Awake, which marks the label
    // free; Show then marks it busy.
    aLabel.Show();
}

Vector3 FlyingLabelsController::ConvertToUICoordinates(const Vector3& aWorldPosition) const
{
    return VirtualScreen::WorldToUI(_worldCamera.Get(), Game ? Game->UiRoot() : nullptr, aWorldPosition);
}

void FlyingLabelsController::Execute()
{
    UpdateLabels();
}

void FlyingLabelsController::UpdateLabels()
{
    if (!_labelNodes) return;
    const float dt = Time::DeltaTime();
    // Backwards, so that removing the current label leaves the indices still to come unchanged.
    for (int i = _labelNodes->Count() - 1; i >= 0; --i)
    {
        FlyingLabel* label = _labelNodes->Item(i)->Component1;
        Transform& t = label->GetTransform();
        // At a speed of 10 and a frame of 0.02 s the label rises 0.2 units. Its stored world
        // position stays put, so FindNear measures from the spawn point and not from where the
        // text has drifted.
        t.SetLocalPosition(t.GetLocalPosition() + Vector3(0.f, dt * label->flyingSpeed, 0.f));
        label->SetLifeTime(label->LifeTime() - dt);
        // The life time keeps falling below 0 during the fade; without the IsFree test Hide would
        // restart the fade every frame.
        if (label->LifeTime() <= 0.f && !label->IsFree()) label->Hide();
        // A label whose fade has just begun is free but visible, so it stays in the engine and
        // keeps drifting until the fade ends.
        if (label->IsFree() && !label->IsVisible())
            LoomEngine::RemoveEntity(label->GetGameObject().GetComponent<Loom::LoomEntity>());
    }
}
} // namespace Kiln
