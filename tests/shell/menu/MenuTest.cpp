/*
 * Checks a Menu that creates, finds, runs and destroys controllers by type, and the anchoring,
 * activity and alpha of UI elements on real widgets. The controllers write their engine callbacks
 * to one global log, and the tests compare it whole, so a missing, extra or misplaced call fails.
 * The log outlives a test, which is why SetUp clears it.
 */
#include "shell/menu/Menu.h"
#include "shell/menu/UIElement.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kiln;

namespace
{
// Global because the menu builds the controllers itself and the tests pass it nothing to hand on
// to them.
std::vector<std::string> gLog;

// Each N makes a separate type, which the lookup by type needs, and the number tells the
// controllers apart in the log.
template <int N> struct Screen : IController, Loom::ISystem, Loom::IExecuteSystem
{
    void Show() override {}
    void Hide() override {}
    void AddedToEngine() override { gLog.push_back("added " + std::to_string(N)); }
    void RemovedFromEngine() override { gLog.push_back("removed " + std::to_string(N)); }
    void Execute() override { gLog.push_back("execute " + std::to_string(N)); }
};

// Adds nothing, so the element tests exercise UIElement's own behaviour.
struct View : UIElement
{
};

class MenuTest : public Anvil::Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        gLog.clear();
    }
};

TEST_F(MenuTest, ControllersAreAddedFoundAndDestroyedByType)
{
    Menu menu;
    auto* first = menu.Create<Screen<1>>();
    auto* second = menu.Create<Screen<2>>();
    // Both entries are there before any Execute, so Create itself adds the controller to the
    // engine.
    EXPECT_EQ(gLog, (std::vector<std::string>{"added 1", "added 2"}));
    EXPECT_EQ(menu.GetController<Screen<1>>(), first);
    EXPECT_EQ(menu.GetController<Screen<2>>(), second);
    EXPECT_FALSE(menu.ContainsController<Screen<3>>());

    // Same priority: the most recently created runs first.
    gLog.clear();
    menu.Execute();
    EXPECT_EQ(gLog, (std::vector<std::string>{"execute 2", "execute 1"}));

    gLog.clear();
    menu.DestroyController<Screen<1>>();
    menu.DestroyController<Screen<3>>(); // none: nothing happens
    EXPECT_EQ(gLog, (std::vector<std::string>{"removed 1"}));
    EXPECT_EQ(menu.GetController<Screen<1>>(), nullptr);
    EXPECT_EQ(menu.Controllers().size(), 1u);
}

TEST_F(MenuTest, DestroyingAControllerDuringTheWalkDoesNotSkipOrRepeat)
{
    struct Killer : IController, Loom::ISystem, Loom::IExecuteSystem
    {
        // Set right after Create, and it must be set before the menu executes, since Execute uses
        // it unchecked.
        Menu* menu = nullptr;
        void Show() override {}
        void Hide() override {}
        void Execute() override
        {
            gLog.push_back("killer");
            menu->DestroyController<Screen<1>>();
        }
    };
    Menu menu;
    menu.Create<Screen<1>>();
    menu.Create<Killer>()->menu = &menu;
    menu.Create<Screen<2>>();
    // The newest runs first, so the walk is Screen 2, the killer, Screen 1. Screen 1 is destroyed
    // before its turn: "execute 1" must not appear, and those that already ran must not run again.
    // The killer logs no "added" line because it does not override that callback.
    menu.Execute();
    EXPECT_EQ(gLog, (std::vector<std::string>{"added 1", "added 2", "execute 2", "killer", "removed 1"}));
}

TEST_F(MenuTest, MenuGoingAwayRemovesEveryController)
{
    {
        Menu menu;
        menu.Create<Screen<1>>();
        menu.Create<Screen<2>>();
    }
    // The inner scope has ended, so the menu's destructor has run. It removes controllers in the
    // reverse of their creation order.
    EXPECT_EQ(gLog, (std::vector<std::string>{"added 1", "added 2", "removed 2", "removed 1"}));
}

TEST_F(MenuTest, ElementAnchorsOverItsTargetWithPixelOffsets)
{
    Anvil::GameObject& root = Anvil::GameObject::Create("Root", scene);
    auto& rootWidget = root.AddComponent<Anvil::UIWidget>();
    rootWidget.SetSize(1080, 1920);
    Anvil::GameObject& viewObject = Anvil::GameObject::Create("View", root.GetTransform());
    viewObject.AddComponent<Anvil::UIWidget>();
    View& view = viewObject.AddComponent<View>();

    // Each side moves out by 10 px, giving 1080 + 20 by 1920 + 20. The growth is even, so the
    // centre stays on the root's.
    view.SetAnchor(&root, -10, 10, 10, -10);
    EXPECT_FLOAT_EQ(view.Widget()->Width(), 1100.f);
    EXPECT_FLOAT_EQ(view.Widget()->Height(), 1940.f);
    EXPECT_NEAR(viewObject.GetTransform().GetPosition().x, root.GetTransform().GetPosition().x, 1e-3);
    EXPECT_NEAR(viewObject.GetTransform().GetPosition().y, root.GetTransform().GetPosition().y, 1e-3);
}

TEST_F(MenuTest, ElementAnchorKeepsItsSizeAroundAPositionFromRelativePoints)
{
    Anvil::GameObject& root = Anvil::GameObject::Create("Root", scene);
    root.AddComponent<Anvil::UIWidget>().SetSize(800, 600);
    Anvil::GameObject& viewObject = Anvil::GameObject::Create("Badge", root.GetTransform());
    viewObject.AddComponent<Anvil::UIWidget>().SetSize(100, 50);
    View& view = viewObject.AddComponent<View>();

    // Anchored to the top-right corner, 60 px left of it and 40 px below it.
    view.SetAnchor(&root, Anvil::Vector2{-60.f, -40.f}, 1.f, 1.f, 1.f, 1.f);
    // The four relative values are all 1 and meet in one corner. They span no area, so the widget
    // keeps its own 100 by 50.
    EXPECT_FLOAT_EQ(view.Widget()->Width(), 100.f);
    EXPECT_FLOAT_EQ(view.Widget()->Height(), 50.f);
    // Local positions count from the root's centre, so the corner lies at half its size: 400 - 60
    // = 340 across and 300 - 40 = 260 up.
    EXPECT_NEAR(viewObject.GetTransform().GetLocalPosition().x, 400.f - 60.f, 1e-3);
    EXPECT_NEAR(viewObject.GetTransform().GetLocalPosition().y, 300.f - 40.f, 1e-3);
}

TEST_F(MenuTest, ElementActiveIsItsOwnRecordAndAlphaWorksBeforeWaking)
{
    Anvil::GameObject& object = Anvil::GameObject::Create("View", scene);
    // Switched off before the components are added, so that the view does not wake and alpha is
    // tested in that state.
    object.SetActive(false);
    object.AddComponent<Anvil::UIWidget>();
    View& view = object.AddComponent<View>();
    EXPECT_FALSE(view.HasAwoken());
    view.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(view.Alpha(), 0.25f);

    object.SetActive(true);
    view.SetActive(false);
    EXPECT_FALSE(view.Active());
    object.SetActive(true); // by other means: the element still reads as last set
    EXPECT_FALSE(view.Active());
}
} // namespace
