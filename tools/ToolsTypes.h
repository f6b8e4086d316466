#pragma once
// Registers the tools' component types (the tool base and its companions,
// every tool family) with the reflection registry, for the designer data,
// and names the object layers the tools cast against.
namespace Kiln
{
void RegisterToolsTypes();
}
