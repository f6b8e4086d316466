#pragma once
// Singleton<T>: base of the one-per-scene components (GameManager,
// OrdersManager ...). Instance() is the cached instance while it lives;
// otherwise the first live, active T found in the loaded scenes, which is
// then cached. It never creates one: with none in the scenes it is null.
//   class GameManager : public Loom::Singleton<GameManager> { ... };
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"

namespace Loom
{
template <typename T> class Singleton : public Anvil::Component
{
  public:
    [[nodiscard]] static T* Instance()
    {
        if (T* cached = instance.Get()) return cached;
        T* found = Anvil::SceneManager::FindObjectOfType<T>();
        instance = Anvil::Ref<T>(found);
        return found;
    }

  protected:
    static inline Anvil::Ref<T> instance;
};
} // namespace Loom
