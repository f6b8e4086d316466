#pragma once
// Registers the gameplay's component types (game states and cameras, the
// level UI) with the reflection registry, for the designer data.
namespace Kiln
{
void RegisterGameplayTypes();
}
