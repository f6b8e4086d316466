/*
 * Holds the overlay's widgets and swaps tutorial hints in and out. Awake puts the cash bar out of
 * sight, UpdateVisual re-places the top strip, and ShowTut and HideTut work together to keep one
 * living hint at most under the holder. Showing and hiding the view itself is a plain switch of
 * its active state, with no tween.
 */
#include "ui/ingame/InGameView.h"

#include "core/log/L.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/common/StripPlacement.h"
#include "ui/ingame/ButtonsBar.h"
#include "ui/ingame/CashBar.h"
#include "ui/ingame/LevelProgress.h"

namespace Kiln
{
using namespace Anvil;

void InGameView::Awake()
{
    if (CashBar* cash = cashBar.Get()) cash->GetGameObject().SetActive(false);
    ResizingView::Awake();
}

void InGameView::UpdateVisual(Vector2, float)
{
    StripPlacement::PlaceTop(*this, top.Get());
}

InGameView& InGameView::ShowTut(int aTutIndex)
{
    // Clearing comes before the index checks, so a negative or too large index still removes the
    // old hint.
    HideTut();
    if (aTutIndex < 0) return *this;
    Transform* holder = tutHolder.Get();
    if (Loom::L::Assert(holder == nullptr, "InGameView: tutHolder is missing")) return *this;
    // With 3 templates, 0 to 2 pass, while 3 is reported and leaves the holder empty.
    if (Loom::L::Assert(aTutIndex >= static_cast<int>(targetTuts.size()),
                        "InGameView: no tutorial hint " + std::to_string(aTutIndex) + " (" +
                            std::to_string(targetTuts.size()) + " in targetTuts)"))
        return *this;
    targetTuts[static_cast<std::size_t>(aTutIndex)].Instantiate(holder, false);
    return *this;
}

InGameView& InGameView::HideTut()
{
    Transform* holder = tutHolder.Get();
    if (!holder) return *this;
    // The first hint still alive: one destroyed earlier this frame stays a child until the frame ends.
    for (Transform* child : holder->Children())
        if (child->GetGameObject().IsAlive())
        {
            // One is enough, since ShowTut clears the holder before it adds another.
            Object::Destroy(&child->GetGameObject());
            break;
        }
    return *this;
}

InGameView& InGameView::Show()
{
    SetActive(true);
    return *this;
}

InGameView& InGameView::Hide()
{
    SetActive(false);
    return *this;
}

void InGameView::Reflect(TypeBuilder<InGameView>& aType)
{
    aType.Base<ResizingView>()
        .Field("targetTuts", &InGameView::targetTuts)
        .Field("tutHolder", &InGameView::tutHolder)
        .Field("top", &InGameView::top)
        .Field("cashBar", &InGameView::cashBar)
        .Field("buttonsBar", &InGameView::buttonsBar)
        .Field("levelProgress", &InGameView::levelProgress);
}
} // namespace Kiln
