#pragma once
namespace Loom
{
// Registers the framework's components, records, enumerations and data assets
// with the reflection registry, so designer data can name them. Call once at start.
void RegisterLoomTypes();
} // namespace Loom
