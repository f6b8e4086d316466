#pragma once
// Registers the tools' component types (the tool base and its companions,
// every tool family) with the reflection registry, for the designer data,
// and names the object layers the tools cast against.
namespace Kiln
{
inline constexpr const char* WorkZoneLayer = "WorkZone";
inline constexpr int WorkZoneLayerIndex = 8;
inline constexpr int PartsLayerIndex = 9; // "MovableWorkObject"

void RegisterToolsTypes();
} // namespace Kiln
