#pragma once
// A practice work object from the shipped designer data on a bench under a
// camera, in play, with its first activity begun: what the tool tests of
// the ruler, bender and welder play on.
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/data/Resources.h"
#include "platform/scene/Transform.h"
#include "shell/save/SaveBox.h"
#include "tests/tools/ToolsFixture.h"

#include <string>

namespace Kiln::Test
{
template <typename Tool> class PracticeFixture : public ToolsFixture
{
  protected:
    // aTemplate: the practice piece ("Tools/Practice/Frame"); the camera looks down on it.
    void Begin(const std::string& aTemplate)
    {
        MakeScreens();
        MakeMainCamera({0, 2.6f, -1.3f}).GetTransform().SetRotation(Anvil::Math::Euler(60, 0, 0));
        game = &Make<GameManager>("Stage");
        game->GetGameObject().AddComponent<ScoreManager>();
        RunFrames(1);
        game->SetGameState(GameManager::GameStates::GamePlay);
        Anvil::GameObject* made = Anvil::Prefab(Anvil::Resources::Load(aTemplate), aTemplate).Instantiate();
        ASSERT_TRUE(made);
        piece = &made->GetTransform();
        activity = made->GetComponentInChildren<ActivityController>();
        ASSERT_TRUE(activity);
        activity->Initialize();
        tool = dynamic_cast<Tool*>(activity->activeTool.Get());
        ASSERT_TRUE(tool);
        tool->OnToolActionEnded.Subscribe([this] { ++ended; });
        RunFor(0.7); // onto the first step
    }
    [[nodiscard]] static int SavedSteps() { return SaveBoxLoader::Load().stepStars; }

    GameManager* game = nullptr;
    Anvil::Transform* piece = nullptr;
    ActivityController* activity = nullptr;
    Tool* tool = nullptr;
    int ended = 0;
};
} // namespace Kiln::Test
