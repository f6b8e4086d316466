/*
 * Enters the types of the screens, widgets and level components into the reflection registry under
 * fixed text names. One function does it all in three groups: enums, then the small item types
 * nested in components, then the components themselves. A new component of this kind needs both
 * its header and its own line here; controllers do not appear in the list.
 */
#include "ui/Screens.h"

#include "platform/scene/RefField.h"
#include "platform/tween/AnimationCurve.h"
#include "shell/menu/UIElement.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/common/PopupScreenView.h"
#include "ui/crosschair/CrossChair.h"
#include "ui/debriefing/DebriefingView.h"
#include "ui/flyingcoins/FlyingCoin.h"
#include "ui/flyingcoins/FlyingCoinsView.h"
#include "ui/flyinglabels/FlyingLabel.h"
#include "ui/flyinglabels/FlyingLabelsView.h"
#include "ui/flyinglabels/LabelKind.h"
#include "ui/gameover/GameOverView.h"
#include "ui/gameover/LevelTriggers.h"
#include "ui/gameover/PlayerMovement.h"
#include "ui/gems/GemRotator.h"
#include "ui/gems/GemTrigger.h"
#include "ui/healthbars/HealthBarItem.h"
#include "ui/healthbars/HealthBarView.h"
#include "ui/ingame/ButtonsBar.h"
#include "ui/ingame/CashBar.h"
#include "ui/ingame/InGameView.h"
#include "ui/ingame/LevelProgress.h"
#include "ui/lobby/LobbyView.h"
#include "ui/popups/PopupNotifyView.h"
#include "ui/resize/ResizeScreenHandler.h"
#include "ui/touchstick/TouchStickView.h"
#include "ui/tutorials/TutorialDragToMove.h"
#include "ui/tutorials/TutorialTapToPlay.h"

namespace Kiln
{
using Anvil::RegisterComponent;
using Anvil::TypeRegistry;

// Each name is a string written apart from the C++ type, so renaming a class leaves its registered
// name as it was until the string is changed too.
void RegisterScreensTypes()
{
    Anvil::RegisterCurveTypes();
    // Each enumerator is paired with its name by hand. Reordering the enum keeps the pairs right,
    // but a new enumerator stays unknown to the registry until it gets an entry.
    TypeRegistry::RegisterEnum<HealthBarKind>(
        "HealthBarKind", {{"Player", HealthBarKind::Player}, {"Enemy", HealthBarKind::Enemy}});
    TypeRegistry::RegisterEnum<LabelKind>("LabelKind",
                                          {{"Default", LabelKind::Default}, {"Coin", LabelKind::Coin}});
    // Nested types are named with a dot, Outer.Inner, in place of the C++ scope operator.
    TypeRegistry::RegisterEnum<FlyingCoin::State>("FlyingCoin.State",
                                                  {{"Delay", FlyingCoin::State::Delay},
                                                   {"Spawn", FlyingCoin::State::Spawn},
                                                   {"Wait", FlyingCoin::State::Wait},
                                                   {"Fly", FlyingCoin::State::Fly},
                                                   {"Finish", FlyingCoin::State::Finish}});

    // These are plain types, not components, hence Register rather than RegisterComponent. Their
    // owners follow in the list below, so each item type is already known when its owner is
    // registered.
    TypeRegistry::Register<FlyingCoinsView::CoinItem>("FlyingCoinsView.CoinItem");
    TypeRegistry::Register<FlyingLabelsView::LabelItem>("FlyingLabelsView.LabelItem");
    TypeRegistry::Register<HealthBarItem::VisualItem>("HealthBarItem.VisualItem");
    TypeRegistry::Register<GemRotator::AnimItem>("GemRotator.AnimItem");
    TypeRegistry::Register<CrossChair::Item>("CrossChair.Item");

    // The shared building blocks head the component list, ahead of the particular screens and
    // widgets.
    RegisterComponent<UIElement>("UIElement");
    RegisterComponent<ResizingView>("ResizingView");
    RegisterComponent<PopupScreenView>("PopupScreenView");
    RegisterComponent<UIButtonTrigger>("UIButtonTrigger");
    RegisterComponent<ResizeScreenHandler>("ResizeScreenHandler");
    RegisterComponent<GemRotator>("GemRotator");
    RegisterComponent<CrossChair>("CrossChair");
    RegisterComponent<FlyingCoin>("FlyingCoin");
    RegisterComponent<FlyingCoinsView>("FlyingCoinsView");
    RegisterComponent<FlyingLabel>("FlyingLabel");
    RegisterComponent<FlyingLabelsView>("FlyingLabelsView");
    RegisterComponent<HealthBarItem>("HealthBarItem");
    RegisterComponent<HealthBarView>("HealthBarView");
    RegisterComponent<PopupNotifyView>("PopupNotifyView");
    RegisterComponent<TouchStickView>("TouchStickView");
    RegisterComponent<TutorialTapToPlay>("TutorialTapToPlay");
    RegisterComponent<TutorialDragToMove>("TutorialDragToMove");
    RegisterComponent<GemTrigger>("GemTrigger");
    RegisterComponent<CashBar>("CashBar");
    RegisterComponent<ButtonsBar>("ButtonsBar");
    RegisterComponent<LevelProgress>("LevelProgress");
    RegisterComponent<InGameView>("InGameView");
    RegisterComponent<LobbyView>("LobbyView");
    RegisterComponent<DebriefingView>("DebriefingView");
    RegisterComponent<GameOverView>("GameOverView");
    // The last three are not views: they are the triggers and the sample player that live in a
    // level.
    RegisterComponent<GameOverTrigger>("GameOverTrigger");
    RegisterComponent<LevelCompleteTrigger>("LevelCompleteTrigger");
    RegisterComponent<PlayerMovement>("PlayerMovement");
}
} // namespace Kiln
