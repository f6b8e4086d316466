#pragma once
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "tests/support/SceneFixture.h"

namespace Anvil::Test
{
// A screen-space UI root on a 1080x1920 screen with a virtual height of 1920, so one UI unit is one pixel.
class UIFixture : public SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Input::State().SetScreenSize(1080, 1920);
        Input::SetSource(&input);
        FrameLoop::AddStage(FrameStage::Input, [](float) { Input::Update(Time::FrameCount()); });
        UISystem::Install();
        auto& go = GameObject::Create("UI Root");
        root = &go.AddComponent<UIRoot>();
        root->manualHeight = 1920;
        go.AddComponent<UICamera>();
    }
    template <typename T = UISprite>
    T& AddWidget(const char* aName, Vector2 aPos, Vector2 aSize, Transform* aParent = nullptr)
    {
        auto& go = GameObject::Create(aName, aParent ? *aParent : root->GetTransform());
        go.GetTransform().SetLocalPosition({aPos.x, aPos.y, 0});
        T& w = go.template AddComponent<T>();
        w.SetSize(aSize.x, aSize.y);
        return w;
    }
    // Screen pixel of a root-local point.
    Vector2 Screen(Vector2 aLocal) const { return root->LocalToScreen(aLocal); }

    ScriptedInput input;
    UIRoot* root = nullptr;
};
} // namespace Anvil::Test
