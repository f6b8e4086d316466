#pragma once
// IController: the screen contract every controller of the menu registry
// keeps. A controller is also a Loom system (it is told when the menu adds
// and removes it); the ones that animate every frame implement the execute
// phase too.
namespace Kiln
{
class IController
{
  public:
    virtual ~IController() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
} // namespace Kiln
