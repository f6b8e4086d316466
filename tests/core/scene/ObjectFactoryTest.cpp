/*
 * Checks that ObjectFactory copies a template by path, places it below an optional parent and
 * returns the requested component. The fixture writes a template whose root and child carry
 * different component types, so the type asked for decides how deep the search has to go.
 */
#include "core/scene/ObjectFactory.h"

#include "platform/scene/RefField.h"
#include "tests/core/LoomDataFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Loom;
using Anvil::GameObject;

namespace
{
struct View : Anvil::Component
{
};
struct Other : Anvil::Component
{
};

class ObjectFactoryTest : public Loom::Test::LoomDataFixture
{
  protected:
    void SetUp() override
    {
        LoomDataFixture::SetUp();
        Anvil::RegisterComponent<View>("View");
        Anvil::RegisterComponent<Other>("Other");
        // Other sits on the root and View only on the child, so a search limited to the root would
        // miss View.
        Write(
            "UI/LobbyView/LobbyView",
            R"({"name": "LobbyView", "transform": {"position": [1, 2, 0]}, "components": [{"type": "Other"}],
                  "children": [{"name": "Panel", "components": [{"type": "View"}]}]})");
    }
};
} // namespace

TEST_F(ObjectFactoryTest, CreatesUnderTheParentAndFindsTheComponentBelow)
{
    GameObject& root = GameObject::Create("UI Root");
    // The parent stands away from the origin to make local and world position differ. The copy
    // keeps (1, 2, 0) as its local position, which is (11, 2, 0) in the world.
    root.GetTransform().SetPosition({10, 0, 0});
    View* view = ObjectFactory::Create<View>("UI/LobbyView/LobbyView", &root.GetTransform());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject().GetName(), "Panel");
    Anvil::Transform* made = view->GetTransform().GetParent();
    EXPECT_EQ(made->GetParent(), &root.GetTransform());
    EXPECT_EQ(made->GetLocalPosition(), Anvil::Vector3(1, 2, 0)); // local placement kept
    EXPECT_EQ(made->GetGameObject().GetName(), "LobbyView(Clone)");

    Other* own = ObjectFactory::Create<Other>("UI/LobbyView/LobbyView");
    ASSERT_NE(own, nullptr);
    // Without a parent argument, the copy becomes a root object of the scene.
    EXPECT_EQ(own->GetTransform().GetParent(), nullptr);
}

TEST_F(ObjectFactoryTest, MissingTemplateIsAsserted)
{
    Anvil::Test::LogCapture log;
    EXPECT_EQ(ObjectFactory::Create<View>("UI/Nowhere/Nowhere"), nullptr);
    EXPECT_EQ(log.Count(Anvil::Severity::Assert, "Can't create `UI/Nowhere/Nowhere` template."), 1);
}
