/*
 * Passes vibration requests to the haptics plug-in once two gates agree: the preference, read
 * afresh on each request, and a support flag that Start reads once. The current component sits in
 * a slot of the engine context, so Start must run before Current can find it or a request can get
 * through.
 */
#include "services/haptics/VibroManager.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/Sdk.h"

namespace Fathom
{
namespace
{
struct InstanceSlot
{
    Anvil::Ref<VibroManager> instance;
};
Anvil::Ref<VibroManager>& Instance()
{
    return Anvil::Context::Current().Get<InstanceSlot>().instance;
}
} // namespace

void VibroManager::Reflect(Anvil::TypeBuilder<VibroManager>& aType)
{
    aType.Field("debugLog", &VibroManager::debugLog);
}

void VibroManager::Start()
{
    // Both request methods test this cached answer, while IsSupported asks the plug-in anew.
    _isSupported = Anvil::Sdk::Haptics().IsSupported();
    Instance() = this;
}

VibroManager* VibroManager::Current()
{
    return Instance().Get();
}

bool VibroManager::IsActive() const
{
    return Anvil::Prefs::GetInt(VibrationKey, 0) == 0;
}

bool VibroManager::IsSupported() const
{
    return Anvil::Sdk::Haptics().IsSupported();
}

void VibroManager::Haptic(HapticKind aKind)
{
    if (!IsActive() || !_isSupported) return;
    const std::string name = Kiln::EnumText(aKind);
    // The two enumerations are matched by value name, not by number, so reordering either is
    // harmless; a name the platform type lacks plays as Selection.
    const Anvil::HapticType type = Parse(name, Anvil::HapticType::Selection);
    const Anvil::SdkResult result = Anvil::Sdk::Haptics().Play(type, false, false);
    if (!result.Ok())
    {
        Anvil::Log::Warning(result.error);
        return;
    }
    if (debugLog) Anvil::Log::Info("Haptic: <b>" + name + "</b>");
}

void VibroManager::TransientHaptic(float aIntensity, float aSharpness)
{
    if (!IsActive() || !_isSupported) return;
    const Anvil::SdkResult result = Anvil::Sdk::Haptics().PlayTransient(aIntensity, aSharpness, false);
    if (!result.Ok()) Anvil::Log::Warning(result.error);
}

} // namespace Fathom
