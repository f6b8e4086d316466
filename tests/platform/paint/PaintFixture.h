#pragma once
// A scene for painting: render and physics installed, a main camera at
// (0, 0, -10) looking along +Z, and quick paintable quads. A quad of side 2 at
// the origin shows texture coordinate ((x + 1) / 2, (y + 1) / 2) at world (x, y, 0).
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/paint/Paint.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/Painter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Anvil::Test
{
class PaintFixture : public SceneFixture
{
  protected:
    static constexpr int kCanvas = 64;

    void SetUp() override
    {
        SceneFixture::SetUp();
        RegisterPaintTypes();
        RenderSystem::Install();
        Physics::Install();
        Screen::SetSize(400, 400);
        Input::State().SetScreenSize(400, 400);
        Input::SetSource(&input);
        FrameLoop::AddStage(FrameStage::Input, [](float) { Input::Update(Time::FrameCount()); });
        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
    }
    void TearDown() override
    {
        Input::Reset();
        RenderBackend::SetActive(nullptr);
        RenderSystem::Uninstall();
        SceneFixture::TearDown();
    }

    // A 2 x 2 quad at aCentre facing the camera, unlit, showing aTexture (none: white), with a thin box
    // collider.
    GameObject& MakeQuad(const char* aName, Vector3 aCentre, std::shared_ptr<Texture2D> aTexture = nullptr,
                         bool aPaintable = true)
    {
        GameObject& go = GameObject::Create(aName);
        go.GetTransform().SetPosition(aCentre);
        PrimitiveDesc quad;
        quad.primitive = "quad";
        quad.size = {2, 2, 1};
        go.AddComponent<MeshFilter>().SetPrimitive(quad);
        auto& r = go.AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>("Unlit");
        if (aTexture) material->SetMainTexture(aTexture);
        r.SetSharedMaterial(material);
        go.AddComponent<BoxCollider>().SetSize({2, 2, 0.02f});
        if (aPaintable) go.AddComponent<PaintCanvas>().textureSize = kCanvas;
        return go;
    }
    // A ray from the camera through the world point aAt.
    [[nodiscard]] Ray RayAt(Vector3 aAt) const
    {
        const Vector3 from = camera->GetTransform().GetPosition();
        return Ray(from, aAt - from);
    }
    // The painter on an object of its own, driven by code unless aFollow.
    Painter& MakePainter(float aSize, float aHardness = 1.f, bool aFollow = false)
    {
        Painter& p = GameObject::Create("Painter").AddComponent<Painter>();
        p.brushSize = aSize;
        p.hardness = aHardness;
        p.color = Color(0.f, 0.f, 1.f, 1.f);
        p.followPointer = aFollow;
        p.rayLength = 100.f;
        return p;
    }
    // Where world aWorld shows on the screen, in pixels.
    [[nodiscard]] Vector2 OnScreen(Vector3 aWorld) const
    {
        const Vector3 p = camera->WorldToScreenPoint(aWorld);
        return {p.x, p.y};
    }

    // The texels of an image (RGBA bytes, bottom row first) that differ from aBefore.
    static std::vector<bool> Changed(const Texture2D& aAfter, const std::vector<std::uint8_t>& aBefore)
    {
        std::vector<bool> out(static_cast<std::size_t>(aAfter.Width() * aAfter.Height()));
        for (std::size_t i = 0; i < out.size(); ++i)
            for (int c = 0; c < 4; ++c)
                if (aAfter.Pixels()[i * 4 + c] != aBefore[i * 4 + c]) out[i] = true;
        return out;
    }
    // Distance from the centre of texel (aX, aY) to the segment aA-aB (texels).
    static float DistanceToSegment(int aX, int aY, Vector2 aA, Vector2 aB)
    {
        const Vector2 p(aX + 0.5f, aY + 0.5f), d = aB - aA;
        const float t = glm::dot(d, d) > 0 ? std::clamp(glm::dot(p - aA, d) / glm::dot(d, d), 0.f, 1.f) : 0.f;
        return glm::length(p - (aA + d * t));
    }

    ScriptedInput input;
    Camera* camera = nullptr;
};
} // namespace Anvil::Test
