#pragma once
// LocalAdMediation: no ad mediation SDK is connected in this build.
#include "platform/sdk/IAdMediation.h"

namespace Anvil
{
class LocalAdMediation final : public IAdMediation
{
  public:
    std::string Name() const override { return "not connected"; }
    bool IsConnected() const override { return false; }
};
} // namespace Anvil
