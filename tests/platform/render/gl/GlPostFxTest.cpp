// The grading pass on the GPU: a camera with a post-processing layer renders a visibly different
// frame, feature by feature.
#include "platform/postfx/PostFx.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Screen.h"

#include "tests/platform/render/RenderSceneFixture.h"
#include "tests/platform/render/gl/GlTestContext.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
constexpr int W = 120, H = 200;

// Frames here go through the whole render system, not straight to the backend. SetUp builds one
// box, a light and a camera with a post-processing layer, all owned by the scene, so the raw
// pointers hold until the base TearDown. Tests change the profile or the scene and compare
// read-backs.
class GlPostFx : public Anvil::Test::RenderSceneFixture
{
  protected:
    static void SetUpTestSuite() { gl = new Anvil::Test::GlTestContext(W, H); }
    static void TearDownTestSuite()
    {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override
    {
        RenderSceneFixture::SetUp();
        if (!gl->Ready()) GTEST_SKIP() << "no OpenGL 3.3 context here: " << gl->error;
        // The render system draws through the active backend, so it must be set before the first
        // frame runs.
        RenderBackend::SetActive(gl->backend.get());
        Screen::SetSize(W, H);
        RenderSystem::Quality().antiAliasing = 1;
        auto& box = MakeBox("Piece", {0, 0, 0});
        piece = &box;
        box.GetMaterial()->SetColor(Color(0.8f, 0.3f, 0.1f));
        // Wide and flat, the box covers the centre of the picture and leaves the corners to the
        // background; the tests sample both.
        box.GetTransform().SetLocalScale({2.5f, 2.5f, 1.f});
        GameObject::Create("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({30, 10, 0});
        camera = &MakeCamera("Main", ~0u);
        camera->SetBackgroundColor(Color(0.5f, 0.5f, 0.5f));
        layer = &camera->GetGameObject().AddComponent<PostProcessLayer>();
    }
    void TearDown() override
    {
        // The screen size is global state, so it is put back for tests outside this suite.
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
        RenderSceneFixture::TearDown();
    }
    // The frame with aProfile (nullptr: no post-processing).
    std::shared_ptr<Texture2D> Frame(std::shared_ptr<PostProcessProfile> aProfile)
    {
        // The layer keeps the profile that was set last, so a test may edit its settings in place
        // and call this again. Each call advances the scene by one frame.
        layer->SetProfile(std::move(aProfile));
        RunFrames(1);
        return gl->context->ReadFramebuffer();
    }
    [[nodiscard]] Color Centre(const Texture2D& aShot) const { return aShot.GetPixel(W / 2, H / 2); }

    static Anvil::Test::GlTestContext* gl;
    Camera* camera = nullptr;
    PostProcessLayer* layer = nullptr;
    MeshRenderer* piece = nullptr;
};
Anvil::Test::GlTestContext* GlPostFx::gl = nullptr;

TEST_F(GlPostFx, GradingVisiblyChangesTheFrame)
{
    const auto plain = Frame(nullptr);
    auto profile = std::make_shared<PostProcessProfile>();
    profile->colorGrading.enabled = true;
    // Without a tone curve the result stays simple enough to predict by arithmetic below.
    profile->colorGrading.settings.tonemapping.tonemapper = Tonemapper::None;
    profile->colorGrading.settings.basic.saturation = 0.f;
    profile->colorGrading.settings.basic.postExposure = 0.5f;
    const auto graded = Frame(profile);
    const Color before = Centre(*plain), after = Centre(*graded);
    // Grey, and brighter than the plain picture's brightness.
    EXPECT_NEAR(after.r, after.g, 0.02f);
    EXPECT_NEAR(after.g, after.b, 0.02f);
    // Rec. 709 weights give the brightness that zero saturation should leave in all three
    // channels. Half a stop of exposure multiplies it by 2^0.5, about 1.41, and the picture clips
    // at 1.
    const float lum = 0.2126f * before.r + 0.7152f * before.g + 0.0722f * before.b;
    EXPECT_NEAR(after.g, std::min(lum * std::exp2(0.5f), 1.f), 0.04f);
    // Shows that the box was clearly coloured before, so the equal channels above are the work of
    // the grading.
    EXPECT_GT(before.r, before.b + 0.2f);
    // The background changed with it.
    EXPECT_GT(graded->GetPixel(4, H - 4).g, plain->GetPixel(4, H - 4).g + 0.1f);
}

TEST_F(GlPostFx, TemperatureWarmsAndTheColourFilterTints)
{
    auto profile = std::make_shared<PostProcessProfile>();
    profile->colorGrading.enabled = true;
    profile->colorGrading.settings.tonemapping.tonemapper = Tonemapper::None;
    profile->colorGrading.settings.basic.temperature = 60.f;
    const Color warm = Frame(profile)->GetPixel(4, H - 4); // the grey background
    EXPECT_GT(warm.r, warm.b + 0.08f);
    // Back to neutral, so the next frame shows the filter alone.
    profile->colorGrading.settings.basic.temperature = 0.f;
    // The filter multiplies: the 0.5 grey background becomes 0.25 in red and stays 0.5 in green.
    profile->colorGrading.settings.basic.colorFilter = Color(0.5f, 1.f, 1.f);
    const Color filtered = Frame(profile)->GetPixel(4, H - 4);
    EXPECT_NEAR(filtered.r, 0.25f, 0.03f);
    EXPECT_NEAR(filtered.g, 0.5f, 0.03f);
}

TEST_F(GlPostFx, VignetteDarkensTheCornersNotTheCentre)
{
    const auto plain = Frame(nullptr);
    auto profile = std::make_shared<PostProcessProfile>();
    profile->vignette.enabled = true;
    profile->vignette.settings.intensity = 0.5f;
    const auto shot = Frame(profile);
    // The plain frame is the reference at both points: the corner has to lose more than 0.15 while
    // the centre keeps its value.
    EXPECT_LT(shot->GetPixel(1, 1).g, plain->GetPixel(1, 1).g - 0.15f);
    EXPECT_NEAR(Centre(*shot).r, Centre(*plain).r, 0.02f);
}

TEST_F(GlPostFx, GrainMovesFromFrameToFrameAndBloomGlowsAroundBrightThings)
{
    auto profile = std::make_shared<PostProcessProfile>();
    profile->grain.enabled = true;
    profile->grain.settings.intensity = 0.5f;
    // The scene and the profile are the same for both frames, so differences along the row can
    // come only from grain that changes with the frame.
    const auto a = Frame(profile), b = Frame(profile);
    int differing = 0;
    for (int x = 0; x < W; ++x)
        if (a->GetPixel(x, 5) != b->GetPixel(x, 5)) ++differing;
    EXPECT_GT(differing, W / 2);

    // A bright box on a dark ground: the bloom lifts the ground next to it.
    camera->SetBackgroundColor(Color(0.05f, 0.05f, 0.05f));
    // Unlit white keeps the box at full brightness whatever the light does, above the bloom
    // threshold of 0.8. The ground at 0.05 is far below it and adds no glow of its own.
    piece->GetMaterial()->SetShader(Shader::Find("Unlit"));
    piece->GetMaterial()->SetColor(Color::White());
    piece->GetTransform().SetLocalScale({1.f, 1.f, 1.f});
    const auto plain = Frame(nullptr);
    auto glow = std::make_shared<PostProcessProfile>();
    glow->bloom.enabled = true;
    glow->bloom.settings.intensity = 1.5f;
    glow->bloom.settings.threshold = 0.8f;
    const auto bloomed = Frame(glow);
    // With a scale of 1 the box's right side is at x = 0.5. Five pixels further right is ground,
    // close enough for the glow to reach.
    const Vector3 edge = camera->WorldToScreenPoint({0.5f, 0, 0});
    const int x = int(edge.x) + 5, y = int(edge.y);
    EXPECT_GT(bloomed->GetPixel(x, y).g, plain->GetPixel(x, y).g + 0.03f);
    EXPECT_LT(bloomed->GetPixel(2, 2).g, 0.1f); // far away the ground stays dark
    EXPECT_EQ(RenderSystem::TemporaryCount() > 0, true);
}

TEST_F(GlPostFx, TheGradingLookupIsDrawnWhenTheGradingChangesNotEveryFrame)
{
    auto profile = std::make_shared<PostProcessProfile>();
    profile->colorGrading.enabled = true;
    Frame(profile);
    Frame(profile);
    Frame(profile);
    // Three frames with the same settings share one bake. The layer is new in each test, so the
    // count starts from zero.
    EXPECT_EQ(layer->Passes().LutBakes(), 1);
    // The profile object stays the same, so the layer has to notice the change by its values and
    // not by the pointer.
    profile->colorGrading.settings.basic.contrast = 1.2f;
    Frame(profile);
    Frame(profile);
    EXPECT_EQ(layer->Passes().LutBakes(), 2);
}

TEST_F(GlPostFx, AProfileThatEnablesNothingCostsNoPass)
{
    // The backend is shared by the suite and has counted earlier tests' passes, so the counter is
    // cleared first.
    gl->backend->ResetStats();
    Frame(std::make_shared<PostProcessProfile>());
    EXPECT_EQ(gl->backend->Stats().passes, 0);
}
} // namespace
} // namespace Anvil
