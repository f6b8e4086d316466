#pragma once
// A clean engine for the screen tests (a fresh engine context): a 828x1792 screen with the UI root's
// virtual height of 1792 (one UI unit per pixel), scripted input through the
// UI camera, the tween stage, a fresh Loom engine driven every frame, an
// injection container, and the game's types registered for templates.
#include "core/LoomTypes.h"
#include "core/engine/LoomEngine.h"
#include "core/inject/LoomInject.h"
#include "core/inject/LoomInjectContainer.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenStage.h"
#include "platform/ui/UI.h"
#include "tests/support/SceneFixture.h"
#include "ui/Screens.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Kiln::Test
{
// Runs the Loom engine once a frame, as the bootstrap does.
struct LoomEngineTicker : Anvil::Component
{
    void Update() override { Loom::LoomEngine::Execute(); }
};

class ScreenFixture : public Anvil::Test::SceneFixture
{
  protected:
    static constexpr int kScreenWidth = 828;
    static constexpr int kScreenHeight = 1792;

    void SetUp() override
    {
        SceneFixture::SetUp();
        Anvil::Input::State().SetScreenSize(kScreenWidth, kScreenHeight);
        Anvil::Input::SetSource(&input);
        Anvil::FrameLoop::AddStage(Anvil::FrameStage::Input,
                                   [](float) { Anvil::Input::Update(Anvil::Time::FrameCount()); });
        Anvil::UISystem::Install();
        Anvil::InstallTweenStage();
        Loom::RegisterLoomTypes();
        Anvil::RegisterUITypes();
        RegisterScreensTypes();
        auto container = std::make_unique<Loom::LoomInjectContainer>();
        injector = container.get();
        Loom::LoomInject::SetInjector(std::move(container));

        Anvil::GameObject& rootObject = Anvil::GameObject::Create("UI Root");
        root = &rootObject.AddComponent<Anvil::UIRoot>();
        root->manualHeight = kScreenHeight;
        rootObject.AddComponent<Anvil::UICamera>();
        Anvil::GameObject::Create("Ticker").AddComponent<LoomEngineTicker>();
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        if (!assetsRoot.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(assetsRoot, ignored);
        }
    }

    // A child of aParent (the UI root by default) carrying a widget of type T.
    template <typename T = Anvil::UISprite>
    T& AddWidget(const char* aName, Anvil::Vector2 aPos, Anvil::Vector2 aSize,
                 Anvil::Transform* aParent = nullptr)
    {
        Anvil::GameObject& go = Anvil::GameObject::Create(aName, aParent ? *aParent : root->GetTransform());
        go.GetTransform().SetLocalPosition({aPos.x, aPos.y, 0});
        T& w = go.template AddComponent<T>();
        w.SetSize(aSize.x, aSize.y);
        return w;
    }

    // Writes <scratch root>/Resources/<aPath>.json, making the scratch root the assets root on first use.
    void WriteAsset(const std::string& aPath, const std::string& aText)
    {
        if (assetsRoot.empty())
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "wb-screens-XXXXXX").string();
            assetsRoot = ::mkdtemp(pattern.data()) ? pattern : std::string();
            Anvil::Resources::SetRoot(assetsRoot);
        }
        const std::filesystem::path p = std::filesystem::path(assetsRoot) / "Resources" / (aPath + ".json");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << aText;
    }

    // Screen pixel of a point in the UI root's space.
    [[nodiscard]] Anvil::Vector2 Screen(Anvil::Vector2 aLocal) const { return root->LocalToScreen(aLocal); }

    Anvil::ScriptedInput input;
    Anvil::UIRoot* root = nullptr;
    Loom::LoomInjectContainer* injector = nullptr;
    std::string assetsRoot;
};
} // namespace Kiln::Test
