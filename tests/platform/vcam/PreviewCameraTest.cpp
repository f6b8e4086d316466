/*
 * Checks a PreviewCamera, which shows a scene by itself by going round a list of virtual cameras,
 * and keeps out of the way while another camera is on. Its object carries a Camera and a
 * CameraBrain that start switched off, and the preview turns them on when it takes over. The tests
 * choose the situation by leaving the fixture's main camera on or switching it off before the
 * first frame.
 */
#include "platform/vcam/PreviewCamera.h"

#include "tests/platform/vcam/VcamFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
// The fixture's main camera stands for the game's; a scene alone has none.
class PreviewCameraScene : public Test::VcamFixture
{
  protected:
    // Camera and brain are added before the preview, which works through both. They start off so
    // that a test can tell whether the preview switched them on.
    PreviewCamera& MakePreview(std::vector<VirtualCamera*> aCameras, float aHold)
    {
        GameObject& go = GameObject::Create("Preview Camera");
        Camera& own = go.AddComponent<Camera>();
        own.SetEnabled(false);
        go.AddComponent<CameraBrain>().SetEnabled(false);
        auto& preview = go.AddComponent<PreviewCamera>();
        preview.SetCameras({aCameras.begin(), aCameras.end()});
        preview.SetHoldSeconds(aHold);
        return preview;
    }
};

TEST_F(PreviewCameraScene, ASceneAloneGoesRoundItsCamerasCutting)
{
    camera->SetEnabled(false); // no game around the scene
    // The heights 1, 2 and 3 tell the cameras apart. All have priority 0, where the latest enabled
    // would win, so the first picture at height 1 shows that the preview's list decides.
    VirtualCamera& a = MakeVcam("stageCam", 0, {0, 1, 0});
    VirtualCamera& b = MakeVcam("gameplayCam", 0, {0, 2, 0});
    VirtualCamera& c = MakeVcam("finishCam", 0, {0, 3, 0});
    PreviewCamera& preview = MakePreview({&a, &b, &c}, 0.5f);
    Camera& own = *preview.GetGameObject().GetComponent<Camera>();
    RunFrames(1);
    ASSERT_TRUE(preview.IsPreviewing());
    EXPECT_TRUE(own.IsEnabled());
    EXPECT_NEAR(own.GetTransform().GetPosition().y, 1.f, 1e-5f);

    RunFor(0.5);
    EXPECT_EQ(preview.CurrentIndex(), 1);
    // The index moves on first; one more frame makes sure the brain has put the new camera on
    // screen.
    RunFrames(1);
    EXPECT_NEAR(own.GetTransform().GetPosition().y, 2.f, 1e-5f); // a cut: no blend in between
    // Two more holds of 0.5 s: from 1 to 2, then back to 0.
    RunFor(1.0);
    EXPECT_EQ(preview.CurrentIndex(), 0); // round again past the last
    // Unscaled: a paused scene still goes round.
    Time::SetTimeScale(0.f);
    // 33 frames are 0.55 s, just over one hold.
    RunFrames(33);
    EXPECT_EQ(preview.CurrentIndex(), 1);
}

TEST_F(PreviewCameraScene, UnderTheGamesCameraItStaysOff)
{
    VirtualCamera& a = MakeVcam("stageCam", 0);
    PreviewCamera& preview = MakePreview({&a}, 1.f);
    // Twice the hold time, long enough for a running preview to have chosen a camera.
    RunFor(2.0);
    EXPECT_FALSE(preview.IsPreviewing());
    // -1 means that no camera of the list has been chosen yet.
    EXPECT_EQ(preview.CurrentIndex(), -1);
    EXPECT_FALSE(preview.GetGameObject().GetComponent<Camera>()->IsEnabled());
    EXPECT_FALSE(preview.GetGameObject().GetComponent<CameraBrain>()->IsEnabled());
}

TEST_F(PreviewCameraScene, WithoutItsCameraItSaysSoAndDoesNothing)
{
    // With the main camera off the preview would have reason to start, so the missing components
    // are what stops it.
    camera->SetEnabled(false);
    Anvil::Test::LogCapture log;
    auto& preview = GameObject::Create("Bare").AddComponent<PreviewCamera>();
    RunFrames(2);
    EXPECT_FALSE(preview.IsPreviewing());
    EXPECT_TRUE(log.Contains("needs a Camera and a CameraBrain"));
}
} // namespace
} // namespace Anvil
