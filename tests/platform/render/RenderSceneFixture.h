#pragma once
// A scene with the render system installed, and quick cameras and lit boxes to draw.
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <cstdint>
#include <memory>

namespace Anvil::Test
{
class RenderSceneFixture : public SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        RenderSystem::Install();
    }
    void TearDown() override
    {
        RenderBackend::SetActive(nullptr);
        RenderSystem::Uninstall();
        SceneFixture::TearDown();
    }
    // At (0, 0, -10), looking along +Z.
    Camera& MakeCamera(const char* aName, std::uint32_t aMask)
    {
        GameObject& go = GameObject::Create(aName);
        go.GetTransform().SetPosition({0, 0, -10});
        Camera& c = go.AddComponent<Camera>();
        c.SetCullingMask(aMask);
        return c;
    }
    // A unit box with a lit material of its own.
    MeshRenderer& MakeBox(const char* aName, Vector3 aPosition, int aLayer = 0)
    {
        GameObject& go = GameObject::Create(aName);
        go.GetTransform().SetPosition(aPosition);
        go.SetLayer(aLayer);
        PrimitiveDesc box;
        box.size = {1, 1, 1};
        go.AddComponent<MeshFilter>().SetPrimitive(box);
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(std::make_shared<Material>("Lit"));
        return r;
    }
};
} // namespace Anvil::Test
