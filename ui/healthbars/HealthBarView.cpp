/*
 * Keeps a pool of health bars that clients address by index. A request reuses the first inactive
 * bar or appends a new one, and a release only deactivates the bar, so the indices of other bars
 * stay valid. Showing and hiding fade the whole layer through one shared tween handle.
 */
#include "ui/healthbars/HealthBarView.h"

#include "core/log/L.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/extensions/UIWidgetExtension.h"
#include "ui/healthbars/HealthBarItem.h"

namespace Kiln
{
using namespace Anvil;

HealthBarItem* HealthBarView::Bar(int aIndex) const
{
    // Also catches the -1 of a failed request; callers treat the null result as nothing to do.
    if (aIndex < 0 || aIndex >= BarCount()) return nullptr;
    return _healthBars[static_cast<std::size_t>(aIndex)].Get();
}

HealthBarItem* HealthBarView::MakeBar()
{
    Transform* parent = container ? container.Get() : &T();
    GameObject* copy = healthBarItemTemplate.Instantiate(parent, false);
    HealthBarItem* bar = copy ? copy->GetComponent<HealthBarItem>() : nullptr;
    // The condition passed to Assert is the failure itself, and the branch runs when it holds.
    if (Loom::L::Assert(bar == nullptr, "HealthBarView: healthBarItemTemplate \"" +
                                            healthBarItemTemplate.Path() + "\" makes no HealthBarItem"))
    {
        // The template may have produced an object without the component, which would otherwise
        // stay under the parent unused.
        if (copy) Object::Destroy(copy);
        return nullptr;
    }
    _healthBars.emplace_back(bar);
    return bar;
}

int HealthBarView::RequestBar(HealthBarKind aKind)
{
    for (int i = 0; i < BarCount(); ++i)
    {
        HealthBarItem* bar = _healthBars[static_cast<std::size_t>(i)].Get();
        // Being inactive is what marks a bar as free; entries whose bar is gone are skipped.
        if (bar && !bar->Active())
        {
            bar->SetActive(true);
            bar->SetKind(aKind);
            return i;
        }
    }
    HealthBarItem* bar = MakeBar();
    if (!bar) return -1;
    bar->SetKind(aKind);
    // MakeBar appends, so the new bar is the last: with three bars in use it gets index 3.
    return BarCount() - 1;
}

void HealthBarView::ReleaseBar(int aIndex)
{
    if (HealthBarItem* bar = Bar(aIndex)) bar->SetActive(false);
}

void HealthBarView::UpdateBar(int aBarIndex, float aValue, const Vector3& aPosition)
{
    HealthBarItem* bar = Bar(aBarIndex);
    if (!bar) return;
    bar->SetPosition(aPosition);
    // SetValue restarts the slide from its beginning, so repeating an unchanged value every frame
    // would keep the back fill from ever sliding.
    if (aValue != bar->Value()) bar->SetValue(aValue);
}

void HealthBarView::SetPosition(int aBarIndex, const Vector3& aPosition)
{
    if (HealthBarItem* bar = Bar(aBarIndex)) bar->SetPosition(aPosition);
}

void HealthBarView::SetValue(int aBarIndex, float aValue)
{
    HealthBarItem* bar = Bar(aBarIndex);
    if (bar && aValue != bar->Value()) bar->SetValue(aValue);
}

HealthBarView& HealthBarView::Show()
{
    SetActive(true);
    // A fade-out still running would deactivate the layer at its end, after it had been shown
    // again.
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.f, 1.f, 0.25f);
    return *this;
}

HealthBarView& HealthBarView::Hide()
{
    _tweenAlpha.Kill();
    // Deactivation waits for the fade to complete, since doing it now would cut the fade off.
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.f, 0.25f).OnComplete([this] { SetActive(false); });
    return *this;
}

void HealthBarView::Reflect(TypeBuilder<HealthBarView>& aType)
{
    aType.Base<UIElement>()
        .Field("healthBarItemTemplate", &HealthBarView::healthBarItemTemplate)
        .Field("container", &HealthBarView::container);
}
} // namespace Kiln
