#pragma once
// Liveness of an owner, observable by others.
//
// An owner (a scene object, a component, a screen) keeps a Lifetime; whoever
// must not outlive it keeps a LifeWatch. Ending the Lifetime (or destroying
// it) makes every watch read dead at once. Events use this for owner-bound
// subscriptions, Ref<T> for "a destroyed object compares as none".
#include <memory>

namespace Anvil
{
class LifeWatch
{
  public:
    LifeWatch() = default;
    [[nodiscard]] bool Alive() const { return !_flag.expired(); }

  private:
    friend class Lifetime;
    explicit LifeWatch(std::weak_ptr<const char> aFlag) : _flag(std::move(aFlag)) {}
    std::weak_ptr<const char> _flag;
};

class Lifetime
{
  public:
    Lifetime() : _flag(std::make_shared<const char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    [[nodiscard]] LifeWatch Watch() const { return LifeWatch(_flag); }
    [[nodiscard]] bool Alive() const { return _flag != nullptr; }
    // Every watch reads dead from now on; cannot be undone.
    void End() { _flag.reset(); }

  private:
    std::shared_ptr<const char> _flag;
};
} // namespace Anvil
