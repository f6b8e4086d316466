#pragma once
// PlayerMovement: the shell's sample player. It steers its rigid body with
// the touch stick (stick up is away from the camera, on the ground plane),
// keeps a Player health bar over itself, and drives the in-game progress bar
// by how much of the distance to its target it has covered. GameOverTrigger
// damages it.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/RefField.h"

namespace Anvil
{
class Rigidbody;
}

namespace Kiln
{
class HealthBarController;
class InGameController;
class TouchStickController;

class PlayerMovement : public Anvil::Component
{
  public:
    float movementSpeed = 2.8f;
    Anvil::Vector3 healthBarOffset{0.f, 0.75f, 0.f}; // world offset of the bar above the player
    Anvil::Ref<Anvil::Transform> target;             // the level's goal

    [[nodiscard]] float Health() const { return _health; }
    void SetHealth(float aHealth) { _health = aHealth; }
    [[nodiscard]] int HealthBarIndex() const { return _healthBarIndex; }
    // The covered share of the way to the target, in [0, 1].
    [[nodiscard]] float Progress() const;
    // The velocity the stick asks for: the stick's direction turned by the camera's heading.
    [[nodiscard]] static Anvil::Vector3 StickVelocity(Anvil::Vector2 aStick, const Anvil::Quaternion& aCamera,
                                                      float aSpeed);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(Anvil::TypeBuilder<PlayerMovement>& aType);

  private:
    float _health = 100.f;
    Anvil::Ref<Anvil::Rigidbody> _body;
    TouchStickController* _controller = nullptr;
    InGameController* _ingame = nullptr;
    HealthBarController* _healthBarController = nullptr;
    float _totalDist = 0.f;
    int _healthBarIndex = -1;
};
} // namespace Kiln
