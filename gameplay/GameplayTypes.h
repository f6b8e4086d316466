#pragma once
// Registers the gameplay's types (game states and cameras, orders, work
// objects and activities, scoring, the stars screen, the level UI) with the
// reflection registry, for the designer data.
namespace Kiln
{
void RegisterGameplayTypes();
}
