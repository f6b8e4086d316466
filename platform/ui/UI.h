#pragma once
// The UI widget kit.
//
// A screen-space UI is a UIRoot (virtual height 1792, width from the screen's
// aspect) with a UICamera that delivers touches, and widgets below it:
// UISprite (atlas sprites: simple, sliced, filled), UILabel (TrueType text
// from a distance-field font, with shadow or outline), UITexture (images),
// grouped by UIPanel (alpha, depth, clipping). UIButton, UISlider and
// UIEventTrigger react to touches; any component deriving from
// IUIEventHandler can. World-space panels are canvases in the 3D scene, drawn
// against its depth. UISystem lays out anchors in the LateUpdate stage and
// builds the draw views for the render stage; its state (and the pressed and
// hovered state of event delivery) lives in the engine context. Widgets are
// owned by their objects like any component. Main thread only.
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"

namespace Anvil
{
// Registers the kit's component types and enums with the reflection registry.
void RegisterUITypes();
} // namespace Anvil
