#pragma once
#include "core/engine/LoomBaseScenario.h"

namespace Loom
{
// The scenario to derive from (the menu registry, the task manager, the delayed calls).
class LoomScenario : public LoomBaseScenario
{
  public:
    explicit LoomScenario(std::string aName) : LoomBaseScenario(std::move(aName)) {}
};
} // namespace Loom
