#pragma once
// A clean engine for the tool tests: the gameplay fixture with the render,
// physics, path, virtual-camera and tool types registered, the render and
// camera stages installed (null backend), and helpers that build paths,
// cameras and work pieces in code.
#include "platform/path/Path.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/Vcam.h"
#include "platform/vcam/VcamSystem.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tools/ToolsTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Kiln::Test
{
class ToolsFixture : public GameplayFixture
{
  protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        Anvil::RegisterRenderTypes();
        Anvil::RegisterPhysicsTypes();
        Anvil::RegisterPathTypes();
        RegisterToolsTypes();
        Anvil::RenderBackend::SetActive(&backend);
        Anvil::RenderSystem::Install();
        Anvil::VcamSystem::Install();
    }
    void TearDown() override
    {
        GameplayFixture::TearDown();
        Anvil::RenderBackend::SetActive(nullptr);
    }

    // A path in world space through aPoints, on its own object.
    Anvil::PathCreator& MakePath(const std::string& aName, const std::vector<Anvil::Vector3>& aPoints,
                                 Anvil::Transform* aParent = nullptr)
    {
        auto& path = Make<Anvil::PathCreator>(aName, aParent);
        path.SetSpace(Anvil::PathSpace::World);
        path.SetBezierPath(Anvil::BezierPath(aPoints));
        return path;
    }

    // A unit box drawn with a lit material of its own.
    Anvil::MeshRenderer& MakeBox(const std::string& aName, Anvil::Transform* aParent = nullptr)
    {
        Anvil::GameObject& go =
            aParent ? Anvil::GameObject::Create(aName, *aParent) : Anvil::GameObject::Create(aName, scene);
        go.AddComponent<Anvil::MeshFilter>().SetPrimitive(Anvil::PrimitiveDesc{});
        auto& r = go.AddComponent<Anvil::MeshRenderer>();
        r.SetSharedMaterial(std::make_shared<Anvil::Material>("Lit"));
        return r;
    }
    // The main camera (tagged "MainCamera") with a brain, at aPosition looking along +Z.
    Anvil::CameraBrain& MakeMainCamera(const Anvil::Vector3& aPosition = {0, 2, -6})
    {
        Anvil::GameObject& go = Anvil::GameObject::Create("Main Camera", scene);
        go.SetTag("MainCamera");
        go.GetTransform().SetPosition(aPosition);
        go.AddComponent<Anvil::Camera>();
        return go.AddComponent<Anvil::CameraBrain>();
    }

    Anvil::NullBackend backend;
};
} // namespace Kiln::Test
