/*
 * These tests pin how a volume's post-processing profile is mixed into a working copy of the
 * designer's, how far a position counts as inside a volume, what neutral grading settings compute
 * to, and how profiles load from JSON. The blend tests share one pattern: the copy starts equal to
 * the designer's profile, Apply writes a mix of designer and volume into it at a weight p, and
 * Reset brings the designer's groups back. The shape tests check the functions that produce such a
 * weight from a distance or a local position. The asset tests write files under a temporary
 * resource root, which must be set before a load and cleared afterwards.
 */
#include "platform/data/Resources.h"
#include "platform/postfx/PostFx.h"
#include "platform/render/RenderSystem.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Anvil
{
namespace
{
// A designer profile and a volume's, different in every kind of setting the blend treats.
PostProcessProfile Designer()
{
    PostProcessProfile p;
    p.colorGrading.enabled = true;
    p.colorGrading.settings.basic.postExposure = 0.f;
    p.colorGrading.settings.basic.colorFilter = Color(1, 1, 1);
    p.colorGrading.settings.tonemapping.tonemapper = Tonemapper::None;
    p.vignette.enabled = true;
    p.vignette.settings.intensity = 0.2f;
    p.antialiasing.enabled = true;
    p.antialiasing.settings.sharpen = 0.1f;
    // The group itself is not enabled here, yet its count still matters: it is the start of the
    // blend, so 4 towards the volume's 12 gives 8 at p = 0.5.
    p.motionBlur.settings.sampleCount = 4;
    return p;
}

// Vignette and antialiasing are left unset on purpose of the comparison: the designer has both on,
// so the blend must decide what a group missing from the volume means for the copy.
PostProcessProfile Volume()
{
    PostProcessProfile p;
    p.colorGrading.enabled = true;
    p.colorGrading.settings.basic.postExposure = 2.f;
    p.colorGrading.settings.basic.colorFilter = Color(1, 0.5f, 0);
    p.colorGrading.settings.tonemapping.tonemapper = Tonemapper::ACES;
    p.colorGrading.settings.curves.master = Curve::Linear(0.f, 0.5f);
    p.bloom.enabled = true;
    p.bloom.settings.intensity = 2.f;
    p.bloom.settings.lensDirtTexture = "Textures/Dirt";
    p.motionBlur.enabled = true;
    p.motionBlur.settings.sampleCount = 12;
    p.dithering.enabled = true;
    return p;
}

TEST(PostProcessBlend, ContinuousSettingsAreLerpedAndDiscreteOnesTaken)
{
    const PostProcessProfile designer = Designer(), volume = Volume();
    struct Case
    {
        float p;
        float exposure;
        float filterGreen;
        int samples;
    };
    // The last row goes past the end of the range: p = 1.5 must give the same as p = 1, not an
    // exposure of 3 or 16 samples.
    const Case cases[] = {
        {0.f, 0.f, 1.f, 4}, {0.5f, 1.f, 0.75f, 8}, {1.f, 2.f, 0.5f, 12}, {1.5f, 2.f, 0.5f, 12}};
    for (const Case& c : cases)
    {
        // Each case starts from a fresh copy, so a value left by the previous p cannot make a
        // later case pass.
        PostProcessProfile copy = designer;
        PostProcessBlend::Apply(copy, designer, volume, c.p);
        const auto& grading = copy.colorGrading.settings;
        EXPECT_FLOAT_EQ(grading.basic.postExposure, c.exposure) << c.p;
        EXPECT_FLOAT_EQ(grading.basic.colorFilter.g, c.filterGreen) << c.p;
        EXPECT_EQ(copy.motionBlur.settings.sampleCount, c.samples) << c.p; // a count that blends
        // Taken from the volume whatever p is.
        EXPECT_EQ(grading.tonemapping.tonemapper, Tonemapper::ACES) << c.p;
        EXPECT_EQ(grading.curves.master, Curve::Linear(0.f, 0.5f)) << c.p;
        EXPECT_EQ(copy.bloom.settings.lensDirtTexture, "Textures/Dirt") << c.p;
        // Enabled by the volume: bloom takes the volume's settings blended from the designer's.
        EXPECT_TRUE(copy.bloom.enabled);
        // The designer never sets a bloom intensity, so the start of the lerp is read from its
        // profile instead of being written here as a number that would go stale with the default.
        EXPECT_FLOAT_EQ(copy.bloom.settings.intensity,
                        Math::Lerp(designer.bloom.settings.intensity, 2.f, c.p))
            << c.p;
        // Disabled in the volume: off on the copy; antialiasing stays as it was.
        EXPECT_FALSE(copy.vignette.enabled);
        // Antialiasing is off in the volume just as vignette is, but the two are treated
        // differently: vignette is switched off on the copy, antialiasing keeps both its switch
        // and its sharpen of 0.1.
        EXPECT_TRUE(copy.antialiasing.enabled);
        EXPECT_FLOAT_EQ(copy.antialiasing.settings.sharpen, 0.1f);
        EXPECT_TRUE(copy.dithering.enabled);
    }
}

// Which settings are lerped depends on the mode or method the volume selects. Settings belonging
// to another mode are taken whole from the volume, even at a small p.
TEST(PostProcessBlend, ModeSettingsBlendOnlyForTheVolumesMode)
{
    PostProcessProfile designer, volume;
    designer.vignette.settings.opacity = 0.f;
    designer.vignette.settings.intensity = 0.f;
    volume.vignette.enabled = true;
    volume.vignette.settings.mode = VignetteMode::Masked;
    volume.vignette.settings.opacity = 1.f;
    volume.vignette.settings.intensity = 1.f;
    volume.antialiasing.enabled = true;
    volume.antialiasing.settings.method = AntialiasingMethod::FastApproximate;
    volume.antialiasing.settings.fxaaPreset = FxaaPreset::Quality;
    volume.antialiasing.settings.sharpen = 1.f;
    PostProcessProfile copy = designer;
    PostProcessBlend::Apply(copy, designer, volume, 0.25f);
    EXPECT_FLOAT_EQ(copy.vignette.settings.opacity, 0.25f); // masked mode: blended
    EXPECT_FLOAT_EQ(copy.vignette.settings.intensity, 1.f); // a classic setting: the volume's
    EXPECT_EQ(copy.antialiasing.settings.fxaaPreset, FxaaPreset::Quality);
    EXPECT_FLOAT_EQ(copy.antialiasing.settings.sharpen, 1.f); // temporal settings do not blend for FXAA
    volume.antialiasing.settings.method = AntialiasingMethod::Temporal;
    // The same copy is reused, and its sharpen is already 1 from the FXAA pass. The expected value
    // starts at the designer's sharpen, so Apply must blend from the designer argument and not
    // from what the copy holds.
    PostProcessBlend::Apply(copy, designer, volume, 0.25f);
    EXPECT_FLOAT_EQ(copy.antialiasing.settings.sharpen,
                    Math::Lerp(designer.antialiasing.settings.sharpen, 1.f, 0.25f));
}

TEST(PostProcessBlend, ResetGivesBackTheDesignersGroups)
{
    const PostProcessProfile designer = Designer(), volume = Volume();
    PostProcessProfile copy = designer;
    PostProcessBlend::Apply(copy, designer, volume, 0.7f);
    // Guards the checks below: if Apply had changed nothing, they would pass without Reset doing
    // any work.
    ASSERT_NE(copy, designer);
    PostProcessBlend::Reset(copy, designer);
    // Groups are compared one by one, because the profile as a whole need not equal the designer's
    // after Reset: bloom may still hold blended settings.
    EXPECT_EQ(copy.colorGrading, designer.colorGrading);
    EXPECT_EQ(copy.vignette, designer.vignette);
    EXPECT_EQ(copy.dithering, designer.dithering);
    // A group the designer has off is switched off and keeps what it was last given.
    EXPECT_FALSE(copy.bloom.enabled);
    EXPECT_FALSE(copy.motionBlur.enabled);
}

TEST(PostProcessVolumeShape, PercentageFallsFromTheInnerShapeToTheOuter)
{
    struct Case
    {
        const char* what;
        float distance, inner, outer, p;
    };
    // Between the shapes the share is (outer - distance) / (outer - inner), so distance 2 with
    // shapes 1 and 3 gives 1 / 2. The hard edge rows have an outer shape no larger than the inner,
    // where that division would be by zero or a negative number: distance 2.5 with 2 and 1 would
    // come out as 1.5 instead of the 0 expected.
    const Case spheres[] = {
        {"centre", 0.f, 1.f, 3.f, 1.f},
        {"edge of the inner shape", 1.f, 1.f, 3.f, 1.f},
        {"halfway", 2.f, 1.f, 3.f, 0.5f},
        {"at the outer shape", 3.f, 1.f, 3.f, 0.f},
        {"beyond", 5.f, 1.f, 3.f, 0.f},
        {"no inner shape", 1.5f, 0.f, 3.f, 0.5f},
        {"hard edge inside", 0.9f, 1.f, 1.f, 1.f},
        {"hard edge outside", 2.5f, 2.f, 1.f, 0.f},
    };
    for (const Case& c : spheres)
        EXPECT_FLOAT_EQ(PostProcessVolume::SpherePercentage(c.distance, c.inner, c.outer), c.p) << c.what;

    struct BoxCase
    {
        const char* what;
        Vector3 local;
        float p;
    };
    // Inner 2 x 2 x 2, outer 6 x 4 x 2 (flat in z: a hard edge there).
    const Vector3 inner(2, 2, 2), outer(6, 4, 2);
    // Sizes are full widths, so the faces lie at half of them: inner at 1, outer at 3, 2 and 1
    // along x, y and z. Each axis gives its own share and the smallest counts: {2, 1.75, 0} has
    // 0.5 along x and (2 - 1.75) / (2 - 1) = 0.25 along y, so 0.25.
    const BoxCase boxes[] = {
        {"inside the inner box", {0.9f, -0.9f, 0.5f}, 1.f},
        {"edge of the inner box", {1.f, 0.f, 0.f}, 1.f},
        {"halfway along x", {2.f, 0.f, 0.f}, 0.5f},
        {"halfway along y", {0.f, 1.5f, 0.f}, 0.5f},
        {"the further axis wins", {2.f, 1.75f, 0.f}, 0.25f},
        {"outer face", {3.f, 0.f, 0.f}, 0.f},
        {"beyond z", {0.f, 0.f, 1.1f}, 0.f},
    };
    for (const BoxCase& c : boxes)
        EXPECT_FLOAT_EQ(PostProcessVolume::BoxPercentage(c.local, inner, outer), c.p) << c.what;
}

TEST(GradingMath, NeutralSettingsChangeNothing)
{
    const Vector3 wb = GradingMath::WhiteBalance(0.f, 0.f);
    EXPECT_NEAR(wb.x, 1.f, 1e-4f);
    EXPECT_NEAR(wb.y, 1.f, 1e-4f);
    EXPECT_NEAR(wb.z, 1.f, 1e-4f);
    const GradingMath::Wheels w = GradingMath::ColorWheels(ColorWheelsSettings{});
    EXPECT_EQ(w.lift, Vector3(0.f));
    EXPECT_EQ(w.invGamma, Vector3(1.f));
    EXPECT_EQ(w.gain, Vector3(1.f));
    // Warm: long-wave cones up, short-wave down.
    const Vector3 warm = GradingMath::WhiteBalance(40.f, 0.f);
    // Only the order is checked, since the exact factors depend on the white balance formula.
    EXPECT_GT(warm.x, warm.z);
    int iterations = 0;
    float scale = 0.f;
    // The last two arguments are outputs, overwritten by each call.
    GradingMath::BloomIterations(448, 4.f, iterations, scale);
    EXPECT_EQ(iterations, 4);
    EXPECT_GE(scale, 0.5f);
    // The smallest input must still yield one iteration, not zero or a negative count.
    GradingMath::BloomIterations(1, 1.f, iterations, scale);
    EXPECT_EQ(iterations, 1);
}

// Profiles as designer data.
class ProfileAsset : public Anvil::Test::SceneFixture
{
  protected:
    // The profile type is registered before a test loads anything, and the folder exists before a
    // test writes into it. With this root, the asset name "PostFX/Warm" stands for
    // Resources/PostFX/Warm.json.
    void SetUp() override
    {
        SceneFixture::SetUp();
        RegisterPostFxTypes();
        std::filesystem::create_directories(dir.Path() + "/Resources/PostFX");
        Resources::SetRoot(dir.Path());
    }
    void TearDown() override
    {
        // The root is shared state, so it is cleared here, before the next test could look into
        // this one's folder.
        Resources::SetRoot({});
        SceneFixture::TearDown();
    }
    Anvil::Test::TempDir dir;
};

TEST_F(ProfileAsset, GroupsAndTheirSettingsLoadFromData)
{
    dir.Write("Resources/PostFX/Warm.json", R"({
  "type": "PostProcessProfile",
  "colorGrading": {"enabled": true, "settings": {
      "tonemapping": {"tonemapper": "ACES"},
      "basic": {"postExposure": 0.3, "temperature": 12, "colorFilter": "#fff0e0"},
      "colorWheels": {"mode": "Log", "slope": [1, 0.9, 0.8, 0]}}},
  "vignette": {"enabled": true, "settings": {"intensity": 0.3, "center": [0.5, 0.45]}},
  "grain": {"enabled": true, "settings": {"intensity": 0.1, "colored": false}},
  "dithering": {"enabled": true}
})");
    const auto profile = Resources::LoadAsset<PostProcessProfile>("PostFX/Warm");
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->colorGrading.enabled);
    EXPECT_EQ(profile->colorGrading.settings.tonemapping.tonemapper, Tonemapper::ACES);
    EXPECT_FLOAT_EQ(profile->colorGrading.settings.basic.postExposure, 0.3f);
    EXPECT_EQ(profile->colorGrading.settings.colorWheels.mode, ColorWheelMode::Log);
    // The slope is an array in the file and a colour in memory, so g is its second element.
    EXPECT_FLOAT_EQ(profile->colorGrading.settings.colorWheels.slope.g, 0.9f);
    EXPECT_FLOAT_EQ(profile->vignette.settings.center.y, 0.45f);
    EXPECT_FALSE(profile->grain.settings.colored);
    EXPECT_TRUE(profile->dithering.enabled);
    // Bloom does not appear in the file; a group left out stays off.
    EXPECT_FALSE(profile->bloom.enabled);
}

TEST_F(ProfileAsset, AMisspelledSettingIsReportedWithItsPlaceAndTheRestLoads)
{
    dir.Write("Resources/PostFX/Typo.json",
              R"({"type": "PostProcessProfile", "bloom": {"enabled": true, "settings": {"intensty": 2}}})");
    // Capturing starts before the first load and covers both, so the counts below must name the
    // setting they are about.
    Anvil::Test::LogCapture log;
    const auto profile = Resources::LoadAsset<PostProcessProfile>("PostFX/Typo");
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->bloom.enabled);
    // The place is the path of keys from the root of the document, ending in the misspelled key
    // itself.
    EXPECT_EQ(log.Count(Severity::Warning, "/bloom/settings/intensty"), 1) << log.Dump();
    EXPECT_TRUE(log.Contains("PostFX/Typo.json")) << log.Dump();
    // A value of the wrong kind is an error: no profile.
    dir.Write("Resources/PostFX/Bad.json",
              R"({"type": "PostProcessProfile", "vignette": {"enabled": "yes"}})");
    EXPECT_EQ(Resources::LoadAsset<PostProcessProfile>("PostFX/Bad"), nullptr);
    EXPECT_EQ(log.Count(Severity::Error, "/vignette/enabled"), 1) << log.Dump();
}
} // namespace
} // namespace Anvil
