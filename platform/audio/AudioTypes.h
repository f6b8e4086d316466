#pragma once
namespace Anvil
{
// Registers the audio module's components with the type registry (AudioSource).
void RegisterAudioTypes();
} // namespace Anvil
