#pragma once
// A workshop level for the order, work-object, scoring and stars tests: the
// tool fixture's screens (in-game, touch stick, popup) plus the flying coins,
// the debriefing and the stars screen; an analytics wrapper on a fresh SDK
// log; small designer files written here (a test customer and card, orders
// O0..O2 with their order levels, a tool that ends its step when told); and a
// Stage made in code with the level's managers and a world-space progress bar
// from the shipped templates.
//   WriteOrders({{3}, {1}});   // every order level: a work object of one 3-step activity, then the finish
//   MakeStage();               // the managers, pool O0, O1, O2
//   EndStep(true);             // the current tool ends its step, perfect
#include "gameplay/orders/Order.h"
#include "gameplay/orders/OrderController.h"
#include "gameplay/orders/OrdersManager.h"
#include "gameplay/orders/ScriptableOrder.h"
#include "gameplay/scoring/ProgressBar.h"
#include "gameplay/stars/StarsController.h"
#include "gameplay/states/StageController.h"
#include "gameplay/ui/UIManager.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/sdk/Sdk.h"
#include "services/Services.h"
#include "services/analytics/StatsWrapper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/ToolBase.h"
#include "ui/debriefing/DebriefingController.h"
#include "ui/flyingcoins/FlyingCoinsController.h"

#include <fstream>
#include <string>
#include <vector>

namespace Kiln::Test
{
class OrdersFixture : public ToolsFixture
{
  protected:
    using WorkObjects = std::vector<std::vector<int>>; // per work object, the steps of each activity

    void SetUp() override
    {
        ToolsFixture::SetUp();
        RegisterServicesTypes();
        Anvil::Sdk::Initialize({sdkDir.Path(), {}, false, [] { return 0.0; }});
        Write("Tools/TestTool", R"({"name": "TestTool", "components": [
            {"type": "ToolBase", "activityIcon": "icon_saw", "arrowIndicator": {"ref": "Indicator", "component": "ArrowIndicator"}}],
            "children": [{"name": "Indicator", "components": [{"type": "ArrowIndicator",
                "colors": ["#00ff00", "#ffff00", "#ff0000"]}]}]})");
        WriteCustomer("Customers/Tester");
        WriteCard("Orders/Card");
        Write(
            "Orders/PGood",
            R"({"name": "PGood", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer", "materials": [{"shader": "Lit"}]}]})");
        Write(
            "Orders/PPoor",
            R"({"name": "PPoor", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer", "materials": [{"shader": "Lit"}]}]})");
    }

    void TearDown() override
    {
        ToolsFixture::TearDown();
        Anvil::Sdk::Shutdown();
    }

    // A figure whose animator has the five states and whose two parts fade through "_Transparency".
    void WriteCustomer(const std::string& aPath) const
    {
        std::string states, clips;
        for (const char* s : {"Show", "Accept", "Hide", "Happy", "Sad"})
        {
            clips += std::string(clips.empty() ? "" : ",") + R"({"name": ")" + s + R"(", "length": 0.5})";
            states += std::string(states.empty() ? "" : ",") + R"({"name": ")" + s + R"("})";
        }
        Write(aPath, R"({"name": "Tester", "components": [{"type": "Animator", "clips": [)" + clips +
                         R"(], "states": [)" + states + R"(]}], "children": [
            {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "materials": [{"shader": "Stipple", "transparency": 0}]}]},
            {"name": "Head", "components": [{"type": "SkinnedMeshRenderer", "materials": [{"shader": "Stipple", "transparency": 0}]}]}]})");
    }

    // A card with the customer's place, the animated sign with its two buttons, and the preview's place.
    void WriteCard(const std::string& aPath) const
    {
        const auto button = [](const char* aName, int aX)
        {
            return std::string(R"({"name": ")") + aName + R"(", "transform": {"position": [)" +
                   std::to_string(aX) +
                   R"(, -200, 0]}, "components": [{"type": "UISprite", "width": 200, "height": 90, "touchable": true},
                     {"type": "UIButtonTrigger"}]})";
        };
        Write(aPath, R"({"name": "Card", "components": [{"type": "Order",
            "customerHolder": {"ref": "CustomerHolder", "component": "Transform"},
            "previewHolder": {"ref": "Sign/Preview", "component": "Transform"},
            "orderAnim": {"ref": "Sign", "component": "Animator"},
            "orderText": {"ref": "Sign/Panel/Name", "component": "UILabel"},
            "orderCost": {"ref": "Sign/Panel/Cost", "component": "UILabel"},
            "acceptButton": {"ref": "Sign/Panel/Accept", "component": "UIButtonTrigger"},
            "cancelButton": {"ref": "Sign/Panel/Cancel", "component": "UIButtonTrigger"}}],
            "children": [{"name": "CustomerHolder"},
              {"name": "Sign", "components": [{"type": "Animator", "clips": [{"name": "Show"}, {"name": "Hide"}],
                  "states": [{"name": "Show"}, {"name": "Hide"}]}],
               "children": [{"name": "Preview"},
                 {"name": "Panel", "transform": {"scale": [0.002, 0.002, 0.002]}, "components": [
                     {"type": "UIPanel", "worldSpace": true}, {"type": "UIWidget", "width": 500, "height": 600}],
                  "children": [{"name": "Name", "components": [{"type": "UILabel"}]},
                               {"name": "Cost", "components": [{"type": "UILabel"}]}, )" +
                         button("Cancel", -120) + "," + button("Accept", 120) + "]}]}]}");
    }

    // The order level at aPath: work object i has one activity per entry of aWorkObjects[i], with that
    // many steps, each worked with aTool.
    [[nodiscard]] static std::string OrderLevel(const std::string& aName, const WorkObjects& aWorkObjects,
                                                const std::string& aTool = "Tools/TestTool")
    {
        std::string objects, refs;
        for (std::size_t w = 0; w < aWorkObjects.size(); ++w)
        {
            const std::string wo = "W" + std::to_string(w);
            std::string activities, activityRefs;
            for (std::size_t a = 0; a < aWorkObjects[w].size(); ++a)
            {
                const std::string act = "A" + std::to_string(a);
                std::string steps;
                for (int s = 0; s < aWorkObjects[w][a]; ++s)
                    steps += std::string(s ? "," : "") + R"({"name": "S)" + std::to_string(s) +
                             R"(", "components": [{"type": "ToolStepTrigger"},
                                {"type": "PathCreator", "points": [[0, 0, 0], [1, 0, 0]]},
                                {"type": "BoxCollider", "isTrigger": true}]})";
                // An empty aTool leaves the activity without one.
                const std::string tool = aTool.empty() ? "" : R"("tool": {"asset": ")" + aTool + R"("}, )";
                activities +=
                    std::string(a ? "," : "") + R"({"name": ")" + act +
                    R"(", "components": [{"type": "ActivityController", )" + tool +
                    R"("stepsHolder": {"ref": ")" + wo + "/" + act +
                    R"(/Steps", "component": "Transform"}}], "children": [{"name": "Steps", "children": [)" +
                    steps + "]}]}";
                activityRefs += std::string(a ? "," : "") + R"({"ref": ")" + wo + "/" + act +
                                R"(", "component": "ActivityController"})";
            }
            objects += std::string(w ? "," : "") + R"({"name": ")" + wo +
                       R"(", "components": [{"type": "WorkObjectController", "activities": [)" +
                       activityRefs + R"(]}], "children": [)" + activities + "]}";
            refs += std::string(w ? "," : "") + R"({"ref": ")" + wo +
                    R"(", "component": "WorkObjectController"})";
        }
        return R"({"name": ")" + aName + R"(", "components": [{"type": "OrderController", "workObjects": [)" +
               refs + "]}], \"children\": [" + objects + "]}";
    }

    // Orders O0, O1, O2 (costs 100, 200, 300), each with an order level made of aWorkObjects.
    void WriteOrders(const WorkObjects& aWorkObjects)
    {
        for (int i = 0; i < 3; ++i)
        {
            const std::string n = std::to_string(i);
            Write("Orders/L" + n, OrderLevel("L" + n, aWorkObjects));
            Write("Orders/O" + n, R"({"type": "ScriptableOrder", "orderName": "Order )" + n +
                                      R"(", "cost": )" + std::to_string(100 * (i + 1)) + R"(,
                "customer": {"asset": "Customers/Tester"}, "orderLevel": {"asset": "Orders/L)" +
                                      n + R"("},
                "previewModels": [{"asset": "Orders/PGood"}, {"asset": "Orders/PPoor"}], "previewScale": 0.5})");
        }
    }

    // The screens, the analytics wrapper and the Stage with the managers and an order pool of aPool.
    void MakeStage(const std::vector<std::string>& aPool = {"Orders/O0", "Orders/O1", "Orders/O2"})
    {
        MakeScreens();
        Menu* menu = Loom::LoomEngine::Get<Menu>();
        menu->Create<FlyingCoinsController>();
        menu->Create<DebriefingController>();
        stars = menu->Create<StarsController>();
        {
            Anvil::SceneManager::ActivationBatch batch;
            Make<StatsWrapper>("Services").apiKey = "test";
        }
        MakeMainCamera({0, 2.6f, -2.6f}).GetTransform().SetRotation(Anvil::Math::Euler(50, 0, 0));
        Anvil::GameObject& stage = Anvil::GameObject::Create("Stage", scene);
        {
            Anvil::SceneManager::ActivationBatch batch;
            stageController = &stage.AddComponent<StageController>();
            game = &stage.AddComponent<GameManager>();
            ui = &stage.AddComponent<UIManager>();
            Write("Tests/Overlay", R"({"name": "Overlay"})");
            ui->loadingPref = Anvil::Prefab(Anvil::Resources::Load("Tests/Overlay"), "Tests/Overlay");
            score = &stage.AddComponent<ScoreManager>();
            Anvil::GameObject& holder = Anvil::GameObject::Create("Orders", stage.GetTransform());
            orders = &holder.AddComponent<OrdersManager>();
            orders->orderPref = Anvil::Prefab(Anvil::Resources::Load("Orders/Card"), "Orders/Card");
            for (const std::string& path : aPool)
                orders->orderPool.emplace_back(Anvil::Resources::LoadAsset<ScriptableOrder>(path), path);
            Anvil::GameObject& canvas = Anvil::GameObject::Create("Canvas", stage.GetTransform());
            canvas.AddComponent<Anvil::UIPanel>().worldSpace = true;
            Anvil::GameObject& holderBar = Anvil::GameObject::Create("Bar", canvas.GetTransform());
            Anvil::GameObject& barObject = Anvil::GameObject::Create("ProgressBar", canvas.GetTransform());
            bar = &barObject.AddComponent<ProgressBar>();
            bar->barHolder = Anvil::Ref<Anvil::Transform>(&holderBar.GetTransform());
            bar->canvasBar = Anvil::Ref<Anvil::UIPanel>(canvas.GetComponent<Anvil::UIPanel>());
            bar->iconTools =
                Anvil::Prefab(Anvil::Resources::Load("UI/Level/ProgressIcon"), "UI/Level/ProgressIcon");
            bar->Slider =
                Anvil::Prefab(Anvil::Resources::Load("UI/Level/ProgressSlider"), "UI/Level/ProgressSlider");
        }
        RunFrames(1); // the managers start
    }

    // The order level in play, its current work object and activity, and that activity's tool.
    [[nodiscard]] OrderController* Level() const { return stageController->currentLevel.Get(); }
    [[nodiscard]] WorkObjectController* CurrentWorkObject() const
    {
        return Level() ? Level()->Current() : nullptr;
    }
    [[nodiscard]] ActivityController* CurrentActivity() const
    {
        WorkObjectController* w = CurrentWorkObject();
        if (!w || w->CurrentActivity() >= w->Count()) return nullptr;
        return w->activities[static_cast<std::size_t>(w->CurrentActivity())].Get();
    }
    [[nodiscard]] ToolBase* CurrentTool() const
    {
        ActivityController* a = CurrentActivity();
        return a ? a->activeTool.Get() : nullptr;
    }
    // The current tool ends its step, graded perfect (green) or off (red).
    void EndStep(bool aPerfect)
    {
        ToolBase* tool = CurrentTool();
        ASSERT_NE(tool, nullptr);
        tool->arrowIndicator->SetIndicatorColor(aPerfect ? 0 : 2);
        tool->ToolActionFinish();
    }
    // Accepts the shown card's order and waits for play to begin.
    void AcceptShown()
    {
        ASSERT_NE(orders->CurrentCard(), nullptr);
        orders->CurrentCard()->AcceptButton();
        RunFor(1.1);
    }
    // The design events the analytics service received ("LevelStart:Order0:Level1"), in order.
    [[nodiscard]] std::vector<std::string> Events() const
    {
        std::vector<std::string> ids;
        std::ifstream in(sdkDir.File(Anvil::Sdk::EventLogFile));
        for (std::string line; std::getline(in, line);)
        {
            if (line.find("\"sdk\":\"service\"") == std::string::npos) continue;
            const auto at = line.find("\"id\":\"");
            if (at != std::string::npos) ids.push_back(line.substr(at + 6, line.find('"', at + 6) - at - 6));
        }
        return ids;
    }

    Anvil::Test::TempDir sdkDir;
    Anvil::Test::LogCapture log;
    StageController* stageController = nullptr;
    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    ScoreManager* score = nullptr;
    OrdersManager* orders = nullptr;
    ProgressBar* bar = nullptr;
    StarsController* stars = nullptr;
};
} // namespace Kiln::Test
