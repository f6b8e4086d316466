#pragma once
// The system contracts of the engine. A system derives from ISystem and from
// any of the phase interfaces; a scenario finds the phases a system takes
// part in when it is added, so a frame's walk is a plain list of calls.
namespace Loom
{
class ISystem
{
  public:
    virtual ~ISystem() = default;
    // The owning scenario added / removed this system.
    virtual void AddedToEngine() {}
    virtual void RemovedFromEngine() {}
};

class IInitializeSystem
{
  public:
    virtual ~IInitializeSystem() = default;
    virtual void Initialize() = 0;
};

class IDeinitializeSystem
{
  public:
    virtual ~IDeinitializeSystem() = default;
    virtual void Deinitialize() = 0;
};

// Every frame, while the owning scenario is enabled.
class IExecuteSystem
{
  public:
    virtual ~IExecuteSystem() = default;
    virtual void Execute() = 0;
};

// Every physics step, while the owning scenario is enabled.
class IExecuteFixedSystem
{
  public:
    virtual ~IExecuteFixedSystem() = default;
    virtual void ExecuteFixed() = 0;
};

class ICleanupSystem
{
  public:
    virtual ~ICleanupSystem() = default;
    virtual void Cleanup() = 0;
};

class IEnableSystem
{
  public:
    virtual ~IEnableSystem() = default;
    virtual void Enable() = 0;
};

class IDisableSystem
{
  public:
    virtual ~IDisableSystem() = default;
    virtual void Disable() = 0;
};

class IResetSystem
{
  public:
    virtual ~IResetSystem() = default;
    virtual void Reset() = 0;
};
} // namespace Loom
