#pragma once
// The tool tests' workshop: the screens the tools talk to, the main camera
// with its brain (it takes the pose of whichever tool camera is live), the
// level's game and score managers in GamePlay, a floor and a bench for cut
// parts to land on, and a practice piece from the shipped designer data with
// its first activity begun. Pointer helpers put the finger on world points
// as the main camera sees them.
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/data/Prefab.h"
#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Transform.h"
#include "shell/save/SaveBox.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/PathFollower.h"

#include <gtest/gtest.h>

#include <string>

namespace Kiln::Test
{
class PracticeFixture : public ToolsFixture
{
  protected:
    static constexpr float BenchTop = 0.8f;

    void SetUp() override
    {
        ToolsFixture::SetUp();
        MakeScreens();
        MakeMainCamera({1.2f, 2.f, 0.f});
        game = &Make<GameManager>("Stage");
        score = &game->GetGameObject().AddComponent<ScoreManager>();
        Solid("Floor", {0, -0.1f, 0}, {12, 0.2f, 12});
        Solid("Bench", {-0.45f, BenchTop - 0.04f, 0.1f}, {1.5f, 0.08f, 1.1f});
        RunFrames(1);
        game->SetGameState(GameManager::GameStates::GamePlay);
    }

    // A static box collider.
    Anvil::GameObject& Solid(const std::string& aName, const Anvil::Vector3& aAt, const Anvil::Vector3& aSize)
    {
        Anvil::GameObject& go = Anvil::GameObject::Create(aName, scene);
        go.GetTransform().SetPosition(aAt);
        go.AddComponent<Anvil::BoxCollider>().SetSize(aSize);
        return go;
    }

    // The practice piece aPath at aAt on the bench, its first activity begun, the tool on its first step.
    Anvil::GameObject& Piece(const std::string& aPath, const Anvil::Vector3& aAt)
    {
        Anvil::GameObject* made = Anvil::Prefab(Anvil::Resources::Load(aPath), aPath).Instantiate();
        EXPECT_TRUE(made) << aPath;
        made->GetTransform().SetPosition(aAt);
        piece = made;
        activity = made->GetComponentInChildren<ActivityController>();
        EXPECT_TRUE(activity);
        activity->Initialize();
        activity->activeTool->OnToolActionEnded.Subscribe([this] { ++ended; });
        activity->activeTool->OnToolActionStarted.Subscribe([this] { ++started; });
        RunFor(1.5); // the tool glides onto its step and its camera settles
        return *made;
    }

    template <typename T> T& Tool() const { return *dynamic_cast<T*>(activity->activeTool.Get()); }

    [[nodiscard]] int Color() const
    {
        const ArrowIndicator* indicator = activity->activeTool->arrowIndicator.Get();
        return indicator ? indicator->lastColorIndex : -1;
    }
    [[nodiscard]] static int SavedStepStars() { return SaveBoxLoader::Load().stepStars; }

    // Presses at aFrom, drags to aTo over aFrames, holds still aHold frames, lets go, and runs it all.
    void Drag(const Anvil::Vector3& aFrom, const Anvil::Vector3& aTo, int aFrames = 12, int aHold = 8)
    {
        input.Script().Down(OnScreen(aFrom)).MoveTo(OnScreen(aTo), aFrames).Wait(aHold).Up();
        RunFrames(aFrames + aHold + 3);
    }
    // Holds the finger down anywhere for aSeconds, then lets go.
    void HoldFor(double aSeconds)
    {
        input.Script().Down({400, 500});
        RunFrames(1);
        RunFor(aSeconds);
        input.Script().Up();
        RunFrames(2);
    }

    GameManager* game = nullptr;
    ScoreManager* score = nullptr;
    Anvil::GameObject* piece = nullptr;
    ActivityController* activity = nullptr;
    int ended = 0;
    int started = 0;
};
} // namespace Kiln::Test
