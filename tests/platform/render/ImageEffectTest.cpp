// How a camera's picture goes through its image effects, temporaries and resolves, on a backend that
// records what it was asked to draw (headless, so the order is checked without a GPU).
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

#include "tests/platform/render/RenderSceneFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
// A null backend that says it draws, so the render system takes the GPU's path.
class RecordingBackend : public NullBackend
{
  public:
    // One request to the backend, in the order received. A null target is the screen, and source
    // serves only to compare identity. Tests read through target after the frame, which works
    // because the render system keeps its temporaries.
    struct Call
    {
        std::string kind; // "view", "depth", "pass"
        const void* source = nullptr;
        const RenderTexture* target = nullptr;
        int samples = 1;
        RectInt pixels;
    };
    [[nodiscard]] bool DrawsGeometry() const override { return true; }
    [[nodiscard]] int MaxSamples() const override { return maxSamples; }
    std::vector<Call> calls;
    // Tests lower this to see the requested sample count capped.
    int maxSamples = 8;

  protected:
    void OnRenderView(const CameraData& aCamera, const Lighting& aLighting,
                      std::span<const DrawItem* const> aItems) override
    {
        // Recorded before the null backend gets the call, which keeps its own statistics going.
        // The screen counts as one sample, and pixels is the area the camera's rect covers on its
        // target.
        calls.push_back({aCamera.depthOnly ? "depth" : "view", nullptr, aCamera.target,
                         aCamera.target ? aCamera.target->AntiAliasing() : 1, ViewportPixels(aCamera)});
        NullBackend::OnRenderView(aCamera, aLighting, aItems);
    }
    void OnBlit(const Texture* aSource, RenderTexture* aTarget, const Material* aMaterial,
                const RectInt& aPixels) override
    {
        // The 1 is a fixed filler: the sample count is recorded from the target for views only.
        calls.push_back({"pass", aSource, aTarget, 1, aPixels});
        NullBackend::OnBlit(aSource, aTarget, aMaterial, aPixels);
    }
};

// Records the picture it was given and copies it on.
class ProbeEffect : public Component, public IImageEffect
{
  public:
    void RenderImage(RenderBackend& aBackend, RenderTexture& aSource, RenderTexture* aDestination,
                     const Rect& aViewport) override
    {
        // Stores what the render system passed in, so a test can follow the chain from one
        // effect's destination to the next one's source.
        sources.push_back(&aSource);
        destinations.push_back(aDestination);
        viewports.push_back(aViewport);
        // A null destination is passed on as it is and means the screen; the viewport must go
        // along too, or the picture would miss the camera's part of it.
        aBackend.Blit(&aSource, aDestination, nullptr, aViewport);
    }
    [[nodiscard]] bool WantsImage() const override { return wants; }
    [[nodiscard]] bool Ticks() const override { return false; }
    std::vector<const RenderTexture*> sources, destinations;
    std::vector<Rect> viewports;
    bool wants = true;
};

class ImageEffects : public Test::RenderSceneFixture
{
  protected:
    void SetUp() override
    {
        RenderSceneFixture::SetUp();
        // Comes after the base SetUp so that this backend is the one in force. It is a member, so
        // it still exists while TearDown runs.
        RenderBackend::SetActive(&backend);
        Screen::SetSize(200, 100);
        MakeBox("Box", {0, 0, 0});
    }
    void TearDown() override
    {
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
        RenderSceneFixture::TearDown();
    }
    // Renders one frame and returns just that frame's calls. The result is a copy, so it survives
    // the clearing done by the next Frame().
    std::vector<RecordingBackend::Call> Frame()
    {
        backend.calls.clear();
        RenderSystem::RenderFrame();
        return backend.calls;
    }
    RecordingBackend backend;
};

TEST_F(ImageEffects, EffectsRunInComponentOrderAndTheLastWritesTheCamerasViewport)
{
    Camera& camera = MakeCamera("Main", ~0u);
    // The right half of a 200 x 100 screen: 100 x 100 pixels starting at x = 100.
    camera.SetRect({0.5f, 0.f, 0.5f, 1.f});
    auto& first = camera.GetGameObject().AddComponent<ProbeEffect>();
    auto& second = camera.GetGameObject().AddComponent<ProbeEffect>();
    const auto calls = Frame();
    // The scene into a multisampled picture of the camera's size, then one pass per effect.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, "view");
    ASSERT_NE(calls[0].target, nullptr);
    EXPECT_EQ(calls[0].target->Width(), 100);
    EXPECT_EQ(calls[0].target->Height(), 100);
    EXPECT_EQ(calls[0].samples, 4);
    ASSERT_EQ(first.sources.size(), 1u);
    // The first effect reads the very picture the scene was drawn into; a resolve pass in between
    // would have made a fourth call.
    EXPECT_EQ(first.sources[0], calls[0].target);
    ASSERT_NE(first.destinations[0], nullptr);
    // Between effects a single sample is enough, since the destination only receives a full-size
    // pass and no geometry edges.
    EXPECT_EQ(first.destinations[0]->AntiAliasing(), 1);
    // The temporary has the camera's size already, so the effect fills all of it; the camera's
    // rect matters only for the last step.
    EXPECT_EQ(first.viewports[0], (Rect{0.f, 0.f, 1.f, 1.f}));
    EXPECT_EQ(second.sources[0], first.destinations[0]);
    EXPECT_EQ(second.destinations[0], nullptr); // the screen
    EXPECT_EQ(second.viewports[0], camera.GetRect());
    // 0.5 * 200 = 100 for both the left edge and the width.
    EXPECT_EQ(calls[2].pixels, (RectInt{100, 0, 100, 100}));
    // Temporaries come back and are reused the next frame rather than made again.
    const std::size_t kept = RenderSystem::TemporaryCount();
    Frame();
    // A higher count would mean that a temporary was not handed back after the first frame.
    EXPECT_EQ(RenderSystem::TemporaryCount(), kept);
}

TEST_F(ImageEffects, WithoutEffectsAPictureIsResolvedOnlyWhenTheTargetHasFewerSamples)
{
    Camera& camera = MakeCamera("Main", ~0u);
    struct Case
    {
        int quality;
        bool allow;
        std::size_t calls;
    };
    // Two calls are the view into a multisampled temporary and the pass that resolves it to the
    // screen. With a quality of 1, or with multisampling forbidden on the camera, the view goes
    // straight to the screen in one call.
    const Case cases[] = {{4, true, 2}, {1, true, 1}, {4, false, 1}, {8, true, 2}};
    for (const Case& c : cases)
    {
        RenderSystem::Quality().antiAliasing = c.quality;
        camera.SetAllowMSAA(c.allow);
        const auto calls = Frame();
        ASSERT_EQ(calls.size(), c.calls) << c.quality << " " << c.allow;
        if (c.calls == 2)
        {
            EXPECT_EQ(calls[0].samples, c.quality);
            EXPECT_EQ(calls[1].kind, "pass");
            EXPECT_EQ(calls[1].source, calls[0].target);
            EXPECT_EQ(calls[1].target, nullptr);
        }
        else
            EXPECT_EQ(calls[0].target, nullptr);
    }
    // More samples than the backend offers are capped.
    backend.maxSamples = 2;
    RenderSystem::Quality().antiAliasing = 8;
    camera.SetAllowMSAA(true);
    // Asked for 8, offered 2, so the scene is drawn with 2.
    EXPECT_EQ(Frame()[0].samples, 2);
}

TEST_F(ImageEffects, AnEffectThatWantsNothingOrIsDisabledIsLeftOut)
{
    Camera& camera = MakeCamera("Main", ~0u);
    // With one sample there is no resolve pass, so a single call means that the effect added
    // nothing.
    RenderSystem::Quality().antiAliasing = 1;
    auto& effect = camera.GetGameObject().AddComponent<ProbeEffect>();
    effect.wants = false;
    EXPECT_EQ(Frame().size(), 1u);
    // Wanting the image again makes the disabled state the sole reason for leaving the effect out.
    effect.wants = true;
    effect.SetEnabled(false);
    EXPECT_EQ(Frame().size(), 1u);
    EXPECT_TRUE(effect.sources.empty());
}

TEST_F(ImageEffects, HeadlessFramesSkipPassesAndShadows)
{
    NullBackend null;
    RenderBackend::SetActive(&null);
    Camera& camera = MakeCamera("Main", ~0u);
    // The effect and the shadow-casting light give the frame work that it could do, so the zero
    // counts below show that it was skipped.
    auto& effect = camera.GetGameObject().AddComponent<ProbeEffect>();
    GameObject::Create("Sun").AddComponent<Light>().SetShadows(LightShadows::Soft);
    // Clears the counters so that they cover this one frame.
    null.ResetStats();
    RenderSystem::RenderFrame();
    EXPECT_TRUE(effect.sources.empty());
    // The view itself is still sent to the backend; only the passes and the shadow map fall away.
    EXPECT_EQ(null.Stats().views, 1);
    EXPECT_EQ(null.Stats().passes, 0);
    EXPECT_FALSE(RenderSystem::LastFrameHadShadows());
}

TEST_F(ImageEffects, TheKeyLightGoesFirstAndItsShadowMapIsDrawnBeforeTheCameras)
{
    MakeCamera("Main", ~0u);
    RenderSystem::Quality().antiAliasing = 1;
    // The light without shadows is created first, so finding the soft-shadowed one at index 0
    // proves that it was moved ahead.
    GameObject::Create("Fill").AddComponent<Light>();
    Light& key = GameObject::Create("Key").AddComponent<Light>();
    key.SetShadows(LightShadows::Soft);
    key.GetTransform().SetEulerAngles({60, 0, 0});
    const auto calls = Frame();
    // One depth view for the shadow map and one view for the camera; with one sample there is no
    // resolve to count.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "depth");
    EXPECT_EQ(calls[0].target->Format(), RenderTextureFormat::Depth);
    EXPECT_TRUE(RenderSystem::LastFrameHadShadows());
    const Lighting lighting = RenderSystem::CurrentLighting();
    ASSERT_EQ(lighting.lights.size(), 2u);
    EXPECT_EQ(lighting.lights[0].shadows, LightShadows::Soft);
    // Shadows switched off by the quality: no map.
    RenderSystem::Quality().shadows = false;
    // The light still asks for soft shadows, but the quality setting overrules it and only the
    // camera's view remains.
    EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(ImageEffects, RenderSettingsApplyWhenEnabledAndTheOneBeforeComesBackWhenTheyGo)
{
    GameObject& a = GameObject::Create("A");
    a.AddComponent<RenderSettings>();
    GameObject& b = GameObject::Create("B");
    // Inactive before the component is added, so B's settings do not apply until SetActive(true)
    // below.
    b.SetActive(false);
    b.AddComponent<RenderSettings>();
    // A change by hand lasts until settings apply again.
    RenderSystem::Quality().antiAliasing = 2;
    Light::SetAmbient(Color::Red());
    b.SetActive(true);
    EXPECT_EQ(RenderSystem::Quality().antiAliasing, 4);
    EXPECT_EQ(Light::Ambient(), Light::DefaultAmbient());
    // Changed again, so that the 4 below can only come from A's settings being applied anew.
    RenderSystem::Quality().antiAliasing = 2;
    b.SetActive(false); // the one in force goes: the one before applies again
    EXPECT_EQ(RenderSystem::Quality().antiAliasing, 4);
    RenderSystem::Quality().shadows = false;
    a.SetActive(false); // none left: the defaults
    EXPECT_TRUE(RenderSystem::Quality().shadows);
}
} // namespace
} // namespace Anvil
