#include "shell/menu/Menu.h"

#include <algorithm>

namespace Kiln
{
Menu::~Menu()
{
    // Views are scene objects: give every controller its RemovedFromEngine while the scenes still exist.
    while (!_controllers.empty())
        Destroy(_controllers.back());
}

void Menu::Destroy(IController* aController)
{
    Remove(dynamic_cast<Loom::ISystem*>(aController));
    std::erase(_controllers, aController);
}
} // namespace Kiln
