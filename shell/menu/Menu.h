#pragma once
// Menu: the registry of screen controllers. It is a scenario of the Loom
// engine (added to the root with priority 0 by the bootstrap), so each
// controller is a system: AddedToEngine runs when it is created and
// RemovedFromEngine when it is destroyed, and controllers with an execute
// phase run every frame, the most recently created first. Any code reaches a
// screen through LoomEngine::Get<Menu>()->GetController<T>().
//
// The menu owns its controllers; they live until destroyed or until the menu
// goes. Main thread only.
#include "core/engine/LoomEngine.h"
#include "core/engine/LoomScenario.h"
#include "shell/menu/IController.h"

#include <type_traits>
#include <vector>

namespace Kiln
{
class Menu : public Loom::LoomScenario
{
  public:
    Menu() : LoomScenario("Menu") {}
    ~Menu() override;

    // Constructs a T, appends it and adds it to the scenario (its AddedToEngine runs at once).
    template <typename T> T* Create()
    {
        static_assert(std::is_base_of_v<IController, T> && std::is_base_of_v<Loom::ISystem, T>,
                      "a controller is both an IController and an ISystem");
        T* controller = Add<T>(0);
        _controllers.push_back(controller);
        return controller;
    }

    // The first controller that is a T, or null.
    template <typename T> [[nodiscard]] T* GetController() const
    {
        for (IController* c : _controllers)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <typename T> [[nodiscard]] bool ContainsController() const
    {
        return GetController<T>() != nullptr;
    }

    // Removes the first T from the scenario (its RemovedFromEngine runs), then from the list.
    template <typename T> void DestroyController()
    {
        if (T* controller = GetController<T>()) Destroy(controller);
    }

    [[nodiscard]] const std::vector<IController*>& Controllers() const { return _controllers; }

  private:
    void Destroy(IController* aController);

    std::vector<IController*> _controllers;
};

// The menu's first T, or null when the menu is not in the engine or has none.
template <typename T> [[nodiscard]] T* MenuController()
{
    Menu* menu = Loom::LoomEngine::Get<Menu>();
    return menu ? menu->GetController<T>() : nullptr;
}
} // namespace Kiln
