#include "ui/gameover/PlayerMovement.h"

#include "core/log/L.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "shell/menu/Menu.h"
#include "ui/healthbars/HealthBarController.h"
#include "ui/ingame/InGameController.h"
#include "ui/touchstick/TouchStickController.h"

#include <algorithm>
#include <cmath>

namespace Kiln
{
using namespace Anvil;

void PlayerMovement::Awake()
{
    _body = Ref<Rigidbody>(GetGameObject().GetComponent<Rigidbody>());
}

void PlayerMovement::Start()
{
    _controller = MenuController<TouchStickController>();
    _ingame = MenuController<InGameController>();
    _healthBarController = MenuController<HealthBarController>();
    const Transform* goal = target.Get();
    Loom::L::Assert(goal == nullptr, "PlayerMovement `" + GetGameObject().GetName() + "` has no target");
    _totalDist = goal ? Math::Distance(GetTransform().GetPosition(), goal->GetPosition()) : 0.f;
    if (_healthBarController)
    {
        _healthBarIndex = _healthBarController->RequestBar(HealthBarKind::Player);
        // The layer starts hidden and the level end hides it again: the player is the client that shows it.
        _healthBarController->Show();
    }
}

void PlayerMovement::OnDestroy()
{
    // The controllers outlive the level; look again in case the menu went first (game exit).
    if (auto* bars = MenuController<HealthBarController>()) bars->ReleaseBar(_healthBarIndex);
    _healthBarIndex = -1;
}

float PlayerMovement::Progress() const
{
    const Transform* goal = target.Get();
    // A player placed on its goal (or without one) has no way to cover.
    if (!goal || _totalDist <= 0.f) return 0.f;
    return std::clamp(1.f - Math::Distance(GetTransform().GetPosition(), goal->GetPosition()) / _totalDist,
                      0.f, 1.f);
}

Vector3 PlayerMovement::StickVelocity(Vector2 aStick, const Quaternion& aCamera, float aSpeed)
{
    // Only the camera's heading: with its pitch, stick up would push the player into the floor or lift it.
    const Vector3 forward = aCamera * Vector3(0, 0, 1);
    const float heading = std::atan2(forward.x, forward.z) * Math::Rad2Deg;
    return Math::Euler(0.f, heading, 0.f) * Vector3(aStick.x, 0.f, aStick.y) * aSpeed;
}

void PlayerMovement::Update()
{
    const Vector3 position = GetTransform().GetPosition();
    if (_healthBarController)
        _healthBarController->UpdateBarWorld(_healthBarIndex, _health / 100.f, position + healthBarOffset);
    if (Rigidbody* body = _body.Get())
    {
        const Camera* camera = Camera::Main();
        const Vector2 stick = _controller ? _controller->Direction() : Vector2(0, 0);
        Vector3 velocity = StickVelocity(
            stick, camera ? camera->GetTransform().GetRotation() : Math::Identity(), movementSpeed);
        velocity.y = body->GetVelocity().y; // gravity keeps its say
        body->SetVelocity(velocity);
    }
    if (_ingame) _ingame->SetProgress(Progress());
}

void PlayerMovement::Reflect(TypeBuilder<PlayerMovement>& aType)
{
    aType.Field("movementSpeed", &PlayerMovement::movementSpeed)
        .Field("healthBarOffset", &PlayerMovement::healthBarOffset)
        .Field("target", &PlayerMovement::target);
}
} // namespace Kiln
