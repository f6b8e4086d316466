#pragma once
// A clean engine for the tool tests: the gameplay fixture with the render,
// physics, path, virtual-camera and tool types registered, the render and
// camera stages installed (null backend), and helpers that build paths,
// cameras and work pieces in code.
#include "gameplay/orders/OrderController.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/states/StageController.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/audio/AudioTypes.h"
#include "platform/data/Prefab.h"
#include "platform/data/Resources.h"
#include "platform/path/Path.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/UI.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/Vcam.h"
#include "platform/vcam/VcamSystem.h"
#include "shell/game/Game.h"
#include "shell/levels/LevelLoader.h"
#include "shell/levels/LevelManager.h"
#include "shell/menu/Menu.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/ui/ScreenFixture.h"
#include "tools/ToolsTypes.h"
#include "ui/ingame/InGameController.h"
#include "ui/popups/PopupNotifyController.h"
#include "ui/resize/ResizeScreenHandler.h"
#include "ui/touchstick/TouchStickController.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Kiln::Test
{
class ToolsFixture : public GameplayFixture
{
  protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        Anvil::RegisterRenderTypes();
        Anvil::RegisterPhysicsTypes();
        Anvil::RegisterPathTypes();
        RegisterToolsTypes();
        Anvil::RenderBackend::SetActive(&backend);
        Anvil::RenderSystem::Install();
        Anvil::VcamSystem::Install();
        Anvil::RegisterAudioTypes();
        Anvil::Screen::SetSize(kScreenWidth, kScreenHeight);
        Anvil::Input::State().SetScreenSize(kScreenWidth, kScreenHeight);
        Anvil::Input::SetSource(&input);
        Anvil::FrameLoop::AddStage(Anvil::FrameStage::Input,
                                   [](float) { Anvil::Input::Update(Anvil::Time::FrameCount()); });
    }
    void TearDown() override
    {
        GameplayFixture::TearDown();
        Anvil::RenderBackend::SetActive(nullptr);
    }

    // A path in world space through aPoints, on its own object.
    Anvil::PathCreator& MakePath(const std::string& aName, const std::vector<Anvil::Vector3>& aPoints,
                                 Anvil::Transform* aParent = nullptr)
    {
        auto& path = Make<Anvil::PathCreator>(aName, aParent);
        path.SetSpace(Anvil::PathSpace::World);
        path.SetBezierPath(Anvil::BezierPath(aPoints));
        return path;
    }

    // A unit box drawn with a lit material of its own.
    Anvil::MeshRenderer& MakeBox(const std::string& aName, Anvil::Transform* aParent = nullptr)
    {
        Anvil::GameObject& go =
            aParent ? Anvil::GameObject::Create(aName, *aParent) : Anvil::GameObject::Create(aName, scene);
        go.AddComponent<Anvil::MeshFilter>().SetPrimitive(Anvil::PrimitiveDesc{});
        auto& r = go.AddComponent<Anvil::MeshRenderer>();
        r.SetSharedMaterial(std::make_shared<Anvil::Material>("Lit"));
        return r;
    }
    // The main camera (tagged "MainCamera") with a brain, at aPosition looking along +Z.
    Anvil::CameraBrain& MakeMainCamera(const Anvil::Vector3& aPosition = {0, 2, -6})
    {
        Anvil::GameObject& go = Anvil::GameObject::Create("Main Camera", scene);
        go.SetTag("MainCamera");
        go.GetTransform().SetPosition(aPosition);
        go.AddComponent<Anvil::Camera>();
        return go.AddComponent<Anvil::CameraBrain>();
    }

    // Copies the shipped designer folders (views, tool templates) into the scratch assets root,
    // so tests load the real ones and still write their own files beside them (the loader reads
    // nothing outside its root, so a link would not do).
    void CopyShippedAssets(std::initializer_list<const char*> aFolders = {"UI", "Tools"}) const
    {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(WORKBENCH_SOURCE_DIR) / "assets" / "Resources";
        fs::create_directories(fs::path(root) / "Resources");
        for (const char* folder : aFolders)
            if (fs::exists(shipped / folder))
                fs::copy(shipped / folder, fs::path(root) / "Resources" / folder,
                         fs::copy_options::recursive);
    }

    // The screens the tools talk to, made from the shipped views as the bootstrap makes them:
    // the UI root, the bootstrap's shared objects (its Game never starts), the menu with the
    // in-game screen, the touch stick (enabled) and the popup, and the Loom engine ticking.
    void MakeScreens()
    {
        CopyShippedAssets();
        Anvil::GameObject& uiRoot = Anvil::GameObject::Create("UI Root", scene);
        uiRoot.SetLayer(5);
        uiRoot.AddComponent<Anvil::UIRoot>();
        uiRoot.AddComponent<Anvil::UICamera>();
        Anvil::GameObject& boot = Anvil::GameObject::Create("Bootstrap", scene);
        boot.SetActive(false);
        boot.AddComponent<LevelManager>();
        boot.AddComponent<LevelLoader>();
        boot.AddComponent<ResizeScreenHandler>();
        boot.AddComponent<Game>().SetEnabled(false); // registers the shared objects when it wakes
        boot.SetActive(true);
        boot.AddComponent<LoomEngineTicker>();
        Menu* menu = Loom::LoomEngine::Add<Menu>(0);
        menu->Create<InGameController>();
        stick = menu->Create<TouchStickController>();
        menu->Create<PopupNotifyController>();
        stick->SetEnable(true);
    }

    static constexpr int kScreenWidth = 828;
    static constexpr int kScreenHeight = 1792;

    // The screens, a camera over the bench, the stage's game and score managers in GamePlay,
    // and the shipped practice piece aPath with its first activity begun; the piece, or null.
    Anvil::GameObject* StartPractice(const char* aPath = "Tools/Practice/CrateLid")
    {
        MakeScreens();
        MakeMainCamera({0, 2.6f, -2.6f}).GetTransform().SetRotation(Anvil::Math::Euler(50, 0, 0));
        auto& game = Make<GameManager>("Stage");
        game.GetGameObject().AddComponent<ScoreManager>();
        RunFrames(1);
        game.SetGameState(GameManager::GameStates::GamePlay);
        Anvil::GameObject* piece = Anvil::Prefab(Anvil::Resources::Load(aPath), aPath).Instantiate();
        ActivityController* activity = piece ? piece->GetComponentInChildren<ActivityController>() : nullptr;
        if (activity) activity->Initialize();
        return activity ? piece : nullptr;
    }

    // Where the centre of the widget on aOn's object shows on the screen, in pixels from the bottom left.
    [[nodiscard]] static Anvil::Vector2 WidgetOnScreen(const Anvil::Component& aOn)
    {
        auto* widget = aOn.GetGameObject().GetComponent<Anvil::UIWidget>();
        auto* root = widget->GetGameObject().GetComponentInParent<Anvil::UIRoot>();
        Anvil::Vector3 corners[4];
        widget->WorldCorners(corners);
        const Anvil::Vector3 local =
            root->GetTransform().InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
        return root->LocalToScreen({local.x, local.y});
    }

    // The screens, a main camera, and a stage with an order in progress whose level has two graded
    // work objects and the finishing one, its finishing activity ("Activity") not yet begun; the
    // stage, or null.
    Anvil::GameObject* StartFinishStage()
    {
        MakeScreens();
        MakeMainCamera();
        Write("Test/Card", R"({"name": "Card", "components": [{"type": "Order",
            "customerHolder": {"ref": "Customer", "component": "Transform"},
            "previewHolder": {"ref": "Preview", "component": "Transform"}}],
            "children": [{"name": "Customer"}, {"name": "Preview"}]})");
        Write("Test/Customer", R"({"name": "Customer"})");
        Write("Test/Good", R"({"name": "Good"})");
        Write("Test/Poor", R"({"name": "Poor"})");
        Write("Test/Order",
              R"({"type": "ScriptableOrder", "orderName": "Crate", "cost": 120, "previewScale": 0.5,
            "customer": {"asset": "Test/Customer"},
            "previewModels": [{"asset": "Test/Good"}, {"asset": "Test/Poor"}]})");
        Write("Test/Stage", R"({"name": "Stage", "components": [
            {"type": "GameManager"}, {"type": "ScoreManager"}, {"type": "StageController"}, {"type": "CameraManager"},
            {"type": "OrdersManager", "orderPref": {"asset": "Test/Card"}, "orderPool": [{"asset": "Test/Order"}]}],
            "children": [
              {"name": "gameplayCam", "tag": "VCam", "components": [{"type": "VirtualCamera"}]},
              {"name": "orderCam", "tag": "VCam", "components": [{"type": "VirtualCamera"}]},
              {"name": "OrderLevel", "active": false,
               "components": [{"type": "OrderController", "workObjects": [
                 {"ref": "OrderLevel/A", "component": "WorkObjectController"},
                 {"ref": "OrderLevel/B", "component": "WorkObjectController"},
                 {"ref": "OrderLevel/Finish", "component": "WorkObjectController"}]}],
               "children": [
                 {"name": "A", "components": [{"type": "WorkObjectController"}]},
                 {"name": "B", "components": [{"type": "WorkObjectController"}]},
                 {"name": "Finish", "components": [{"type": "WorkObjectController"}]}]},
              {"name": "Activity", "active": false,
               "components": [{"type": "ActivityController", "tool": {"asset": "Tools/FinishTool"},
                               "stepsHolder": {"ref": "Activity/Steps", "component": "Transform"}}],
               "children": [{"name": "Steps", "children": [{"name": "Step",
                 "components": [{"type": "ToolStepTrigger"}, {"type": "PathCreator"}]}]}]}]})");
        Anvil::GameObject* stage =
            Anvil::Prefab(Anvil::Resources::Load("Test/Stage"), "Test/Stage").Instantiate();
        if (!stage) return nullptr;
        stage->GetComponent<StageController>()->currentLevel =
            stage->GetTransform().Find("OrderLevel")->GetGameObject().GetComponent<OrderController>();
        return stage;
    }

    // Where a world point shows on the screen, in pixels from the bottom left.
    [[nodiscard]] static Anvil::Vector2 OnScreen(const Anvil::Vector3& aWorld)
    {
        const Anvil::Vector3 p = Anvil::Camera::Main()->WorldToScreenPoint(aWorld);
        return {p.x, p.y};
    }

    Anvil::ScriptedInput input;
    Anvil::NullBackend backend;
    TouchStickController* stick = nullptr;
};
} // namespace Kiln::Test
