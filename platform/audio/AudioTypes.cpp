/*
 * Makes AudioSource known to the component registry under that name.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/RefField.h"

namespace Anvil
{
void RegisterAudioTypes()
{
    RegisterComponent<AudioSource>("AudioSource");
}
} // namespace Anvil
