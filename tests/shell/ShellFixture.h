#pragma once
// A clean engine with a scratch assets root for the shell's tests: the
// framework, UI and shell types registered, the tween stage installed (the
// engine context is fresh for every test), a preference store in a temporary directory,
// and helpers that write designer files (templates, scenes, the level list)
// and load a boot scene with the bootstrap object.
#include "core/LoomTypes.h"
#include "platform/data/SceneLoader.h"
#include "platform/tween/TweenStage.h"
#include "platform/ui/UI.h"
#include "shell/ShellTypes.h"
#include "tests/core/LoomDataFixture.h"
#include "tests/shell/TempPrefs.h"
#include "ui/Screens.h"

#include <memory>
#include <string>
#include <vector>

namespace Kiln::Test
{
class ShellFixture : public Loom::Test::LoomDataFixture
{
  protected:
    void SetUp() override
    {
        LoomDataFixture::SetUp();
        Anvil::RegisterUITypes();
        RegisterShellTypes();
        RegisterScreensTypes();
        Anvil::InstallTweenStage();
        prefs = std::make_unique<TempPrefs>();
    }
    void TearDown() override
    {
        Anvil::SceneManager::Shutdown();
        prefs.reset();
        LoomDataFixture::TearDown();
    }

    // Writes <root>/Scenes/<aName>.json.
    void WriteScene(const std::string& aName, const std::string& aText) const
    {
        const std::filesystem::path p = std::filesystem::path(root) / "Scenes" / (aName + ".json");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << aText;
    }

    // A level scene named aName: a floor outside the Stage and aEntities entities under it.
    void WriteLevel(const std::string& aName, int aEntities = 2) const
    {
        std::string children;
        for (int i = 0; i < aEntities; ++i)
            children += std::string(i ? "," : "") + R"({"name": "Entity)" + std::to_string(i) +
                        R"(", "components": [{"type": "LoomEntity"}]})";
        WriteScene(aName, R"({"name": ")" + aName + R"(", "objects": [
            {"name": "Floor"},
            {"name": "Stage", "children": [)" +
                              children + R"(]}]})");
    }

    // The level list at "Levels/LevelsPreset": aScenes in order, aRandom[i] for random picks.
    void WritePreset(const std::vector<std::string>& aScenes, const std::vector<bool>& aRandom = {}) const
    {
        std::string levels;
        for (std::size_t i = 0; i < aScenes.size(); ++i)
            levels += std::string(i ? "," : "") + R"({"sceneName": ")" + aScenes[i] +
                      R"(", "isAllowForRandomSelection": )" +
                      (i < aRandom.size() && aRandom[i] ? "true" : "false") + "}";
        Write("Levels/LevelsPreset", R"({"type": "LevelsPreset", "levels": [)" + levels + "]}");
    }

    // The cover with a ring of aDots dots (no preloader when aDots is negative).
    void WriteTransitionView(int aDots = 8) const
    {
        Write("UI/Dot", R"({"name": "Dot", "layer": "UI",
            "components": [{"type": "UISprite", "spriteName": "circle", "width": 24, "height": 24}]})");
        const std::string preloader =
            aDots < 0 ? std::string()
                      : R"(, "children": [{"name": "Preloader", "layer": "UI", "components": [
                {"type": "UIWidget", "width": 240, "height": 240},
                {"type": "PreloaderView", "dotTemplate": {"asset": "UI/Dot"}, "count": )" +
                            std::to_string(aDots) + R"(}]}])";
        Write("UI/TransitionView/TransitionView",
              R"({"name": "TransitionView", "layer": "UI", "components": [
                {"type": "UISprite", "spriteName": "white", "width": 828, "height": 1792, "color": "#20283a"},
                {"type": "TransitionView")" +
                  std::string(aDots < 0
                                  ? ""
                                  : R"(, "preloader": {"ref": "Preloader", "component": "PreloaderView"})") +
                  "}]" + preloader + "}");
    }

    // Loads a boot scene: the UI root and the bootstrap object (aBootstrap lists its components).
    Anvil::Scene* LoadBoot(const std::string& aBootstrap = R"({"type": "LevelManager", "levelsPreset":
        {"asset": "Levels/LevelsPreset"}}, {"type": "LevelLoader"})")
    {
        WriteScene("Boot", R"({"name": "Boot", "objects": [
            {"name": "UI Root", "layer": "UI", "components": [{"type": "UIRoot"}, {"type": "UICamera"}]},
            {"name": "Bootstrap", "components": [)" +
                               aBootstrap + "]}]}");
        return Anvil::SceneLoader::LoadScene("Boot");
    }

    std::unique_ptr<TempPrefs> prefs;
};
} // namespace Kiln::Test
