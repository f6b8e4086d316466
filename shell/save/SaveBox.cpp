/*
 * Bridges SaveBox and the preference store: loading leaves fields without a stored key as they
 * were, and writing flushes once, after the last field.
 */
#include "shell/save/SaveBox.h"

#include "platform/prefs/Prefs.h"
#include "shell/save/LoomPrefs.h"

namespace Kiln
{
SaveBox SaveBoxLoader::Load()
{
    SaveBox box;
    return Load(box);
}

SaveBox& SaveBoxLoader::Load(SaveBox& aSaveBox)
{
    return LoomPrefs::Deserialize(aSaveBox);
}

bool SaveBoxLoader::Write(const SaveBox& aSaveBox)
{
    LoomPrefs::Serialize(aSaveBox);
    return Anvil::Prefs::Flush();
}
} // namespace Kiln
