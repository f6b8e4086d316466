#pragma once
// The game's screens and widgets (namespace Kiln).
//
// Every screen is a controller (a Loom system created once by the bootstrap
// through the menu registry) and a view (a UIElement made from the template
// at "UI/<View>/<View>" under the UI root): the lobby, the in-game overlay
// with its cash bar, buttons bar and level progress, the debriefing, the
// game over with the level triggers and the sample player, flying coins,
// flying labels, the praise popup, health bars and the touch stick.
// Tutorial hints live in the in-game screen's holder; ResizeScreenHandler
// tells views the virtual screen size; GemRotator, GemTrigger and CrossChair
// are small level components. The widget tween extensions and
// UIButtonTrigger are the building blocks every screen animates with.
//
// Timing: controllers run in the menu's frame phase (flying coins and labels
// every frame); views and widgets in their components' updates, tweens and
// delayed calls, all in scaled game time. Controllers and views live for the
// whole run; level components live with their level. Main thread only.

namespace Kiln
{
// Registers every screen, widget and level component with the reflection registry.
void RegisterScreensTypes();
} // namespace Kiln
