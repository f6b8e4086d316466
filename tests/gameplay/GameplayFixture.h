#pragma once
// A clean engine for the gameplay tests: the shell fixture with the
// gameplay types registered and helpers that build objects in code.
#include "gameplay/GameplayTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/vcam/Vcam.h"
#include "tests/shell/ShellFixture.h"

#include <string>

namespace Kiln::Test
{
class GameplayFixture : public ShellFixture
{
  protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Anvil::RegisterVcamTypes();
        RegisterGameplayTypes();
    }

    template <typename T> T& Make(const std::string& aName, Anvil::Transform* aParent = nullptr)
    {
        Anvil::GameObject& go =
            aParent ? Anvil::GameObject::Create(aName, *aParent) : Anvil::GameObject::Create(aName, scene);
        return go.AddComponent<T>();
    }
    // A virtual camera tagged "VCam".
    Anvil::VirtualCamera& Camera(const std::string& aName, int aPriority = 0)
    {
        auto& camera = Make<Anvil::VirtualCamera>(aName);
        camera.GetGameObject().SetTag("VCam");
        camera.SetPriority(aPriority);
        return camera;
    }
};
} // namespace Kiln::Test
