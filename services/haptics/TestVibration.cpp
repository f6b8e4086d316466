/*
 * Keeps three counters and their texts, addressed by ids 1 to 3, each moving by its own step. An
 * id outside that range changes nothing and reads as 0 or an empty text.
 */
#include "services/haptics/TestVibration.h"

namespace Fathom
{
namespace
{
bool Valid(int aId)
{
    return aId >= 1 && aId <= 3;
}
// Text returns a reference, so its fallback has to outlive the call.
const std::string kNoText;
} // namespace

void TestVibration::Reflect(Anvil::TypeBuilder<TestVibration>&) {}

void TestVibration::PlusZnachenie(int aId)
{
    if (!Valid(aId)) return;
    const auto i = static_cast<std::size_t>(aId - 1);
    _values[i] += kSteps[i];
    _texts[i] = std::to_string(_values[i]);
}

void TestVibration::MinusZnachenie(int aId)
{
    if (!Valid(aId)) return;
    const auto i = static_cast<std::size_t>(aId - 1);
    // A value of 0 or less is not lowered further.
    if (_values[i] > 0) _values[i] -= kSteps[i];
    _texts[i] = std::to_string(_values[i]);
}

int TestVibration::Value(int aId) const
{
    return Valid(aId) ? _values[static_cast<std::size_t>(aId - 1)] : 0;
}

const std::string& TestVibration::Text(int aId) const
{
    return Valid(aId) ? _texts[static_cast<std::size_t>(aId - 1)] : kNoText;
}
} // namespace Fathom
