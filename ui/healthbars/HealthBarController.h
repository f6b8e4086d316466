#pragma once
// HealthBarController: the health-bar layer's controller. A client reserves
// a bar (RequestBar) and keeps its index, moves it to its character and
// passes the health fraction every frame (UpdateBarWorld), and releases it
// when done. The layer is hidden by the restart and the level triggers; a
// client that wants its bars seen shows it.
#include "core/engine/ISystem.h"
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "shell/menu/IController.h"
#include "ui/healthbars/HealthBarKind.h"

namespace Anvil
{
class Camera;
}

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class Game;
class HealthBarView;

class HealthBarController : public IController, public Loom::ISystem
{
  public:
    Kiln::Game* Game = nullptr; // injected

    // The bar's index, or -1 when no bar can be made.
    int RequestBar(HealthBarKind aKind);
    void ReleaseBar(int aIndex);
    void UpdateBarWorld(int aBarIndex, float aValue, const Anvil::Vector3& aWorldPosition);
    void UpdateBar(int aBarIndex, float aValue, const Anvil::Vector3& aPosition);
    void SetPositionWorld(int aBarIndex, const Anvil::Vector3& aWorldPosition);
    void SetPosition(int aBarIndex, const Anvil::Vector3& aPosition);
    [[nodiscard]] Anvil::Vector3 ConvertToUICoordinates(const Anvil::Vector3& aWorldPosition) const;

    void Show() override;
    void Hide() override;
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    [[nodiscard]] HealthBarView* View() const { return _view.Get(); }
    static void DeclareInjections(Loom::LoomInjectBuilder<HealthBarController>& aType);

  private:
    Anvil::Ref<HealthBarView> _view;
    Anvil::Ref<Anvil::Camera> _worldCamera;
};
} // namespace Kiln
