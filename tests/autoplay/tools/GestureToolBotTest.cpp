// The gesture bots (here the saw's, on the practice plank) wait for the view to come to rest: while the
// main camera blends between two cameras the piece moves under the finger, so a drag begun then lands
// off its line.
#include "autoplay/Autoplayer.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/input/Input.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "shell/menu/Menu.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/ToolsFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
class GestureToolBotTest : public Kiln::Test::ToolsFixture
{
  protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        Anvil::GameObject* piece = StartPractice("Tools/Practice/SawPlank");
        ASSERT_TRUE(piece);
        MenuController<InGameController>()->Show();
        activity = piece->GetComponentInChildren<ActivityController>();
        brain = Anvil::Camera::Main()->GetGameObject().GetComponent<Anvil::CameraBrain>();
        ASSERT_TRUE(brain);
    }

    // Plays aSeconds; counts the frames the finger was down while the main camera blended.
    void Play(Autoplayer& aBots, double aSeconds)
    {
        Anvil::Input::SetSource(&aBots);
        for (int frame = 0; frame < static_cast<int>(aSeconds * 60) && activity->GetGameObject().ActiveSelf();
             ++frame)
        {
            RunFrames(1);
            if (brain->IsBlending() && Anvil::Input::GetMouseButton(0)) ++pressedWhileBlending;
        }
        Anvil::Input::SetSource(&input);
    }

    ActivityController* activity = nullptr;
    Anvil::CameraBrain* brain = nullptr;
    int pressedWhileBlending = 0;
};

TEST_F(GestureToolBotTest, TheSawBotWaitsForTheCameraBlendAndThenCutsEveryLinePerfectly)
{
    Anvil::Test::LogCapture log;
    Autoplayer bots(AutoplayMode::Perfect);
    RunFrames(2); // the saw's own camera is live
    // As the saw comes to its first line a camera of higher priority takes over: three seconds of blending.
    brain->SetDefaultBlend({Anvil::BlendStyle::EaseInOut, 3.f});
    Anvil::GameObject& other = Anvil::GameObject::Create("OtherCam", scene);
    other.GetTransform().SetPosition({0.5f, 2.4f, -1.8f});
    other.AddComponent<Anvil::VirtualCamera>().SetPriority(50);
    Play(bots, 2.0);
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_EQ(pressedWhileBlending, 0);
    EXPECT_EQ(activity->CurrentStep(), 0) << "no cut while the view moves";

    Play(bots, 30.0);
    EXPECT_EQ(pressedWhileBlending, 0);
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf()) << "every line cut";
    EXPECT_EQ(log.Count(Anvil::Severity::Info, "ACTIVITY STARS: 3 :"), 1)
        << "every cut perfect" << log.Dump();
}
} // namespace
