#pragma once
// A scene with the vcam stage installed, a main camera with a brain, and quick virtual cameras.
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/vcam/Vcam.h"

#include "tests/support/SceneFixture.h"

#include <string>

namespace Anvil::Test
{
class VcamFixture : public SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        RegisterRenderTypes();
        RegisterVcamTypes();
        VcamSystem::Install();
        GameObject& main = GameObject::Create("Main Camera");
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
    }
    void TearDown() override
    {
        VcamSystem::Uninstall();
        SceneFixture::TearDown();
    }
    // A still virtual camera at aPosition.
    VirtualCamera& MakeVcam(const std::string& aName, int aPriority, const Vector3& aPosition = Vector3(0.f))
    {
        GameObject& go = GameObject::Create(aName);
        go.GetTransform().SetPosition(aPosition);
        VirtualCamera& v = go.AddComponent<VirtualCamera>();
        v.SetPriority(aPriority);
        return v;
    }
    Vector3 CameraPosition() const { return camera->GetTransform().GetPosition(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};
} // namespace Anvil::Test
