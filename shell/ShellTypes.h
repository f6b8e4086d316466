#pragma once
// Registers the shell's component and data types (bootstrap, levels,
// transition screen) with the reflection registry, for the designer data.
namespace Kiln
{
void RegisterShellTypes();
}
