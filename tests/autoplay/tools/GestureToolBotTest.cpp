#include "autoplay/tools/GestureToolBot.h"

#include "autoplay/Autoplayer.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/ToolsFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
// A dragged tool's bot while the view still blends onto the tool's own camera (a level's blend is
// slower than the practice scenes'): the screen point it aims by moves under it until the view is at
// rest, so it waits for that, as a person would, and every cut is perfect.
class GestureToolBotTest : public Kiln::Test::ToolsFixture
{
  protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        // A view already on the screen before the piece, so the saw's camera blends in.
        Anvil::GameObject& overview = Anvil::GameObject::Create("Overview", scene);
        overview.GetTransform().SetPosition({0, 2.3f, -3.f});
        overview.AddComponent<Anvil::VirtualCamera>().SetPriority(0);
        Anvil::GameObject* piece = StartPractice("Tools/Practice/SawPlank");
        ASSERT_TRUE(piece);
        MenuController<InGameController>()->Show();
        activity = piece->GetComponentInChildren<ActivityController>();
        brain = Anvil::Camera::Main()->GetGameObject().GetComponent<Anvil::CameraBrain>();
        ASSERT_TRUE(activity && brain);
        brain->SetDefaultBlend({Anvil::BlendStyle::EaseInOut, 3.f});
    }

    ActivityController* activity = nullptr;
    Anvil::CameraBrain* brain = nullptr;
};

TEST_F(GestureToolBotTest, TheBotWaitsForTheViewToComeToRestAndCutsEveryLinePerfectly)
{
    Anvil::Test::LogCapture log;
    Autoplayer bots(AutoplayMode::Perfect);
    Anvil::Input::SetSource(&bots);
    bool blended = false, pressedWhileBlending = false;
    for (int frame = 0; frame < 30 * 60 && activity->GetGameObject().ActiveSelf(); ++frame)
    {
        RunFrames(1);
        blended = blended || brain->IsBlending();
        pressedWhileBlending =
            pressedWhileBlending || (brain->IsBlending() && Anvil::Input::GetMouseButton(0));
    }
    Anvil::Input::SetSource(&input);
    EXPECT_TRUE(blended) << "the saw's camera came in by a blend";
    EXPECT_FALSE(pressedWhileBlending);
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf()) << log.Dump();
    EXPECT_EQ(log.Count(Anvil::Severity::Info, "True: PERFECTS"), 4) << "every cut perfect\n" << log.Dump();
}
} // namespace
