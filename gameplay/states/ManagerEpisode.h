#pragma once
// ManagerEpisode: a chapter of levels placed by the designer; when it starts
// it makes the entry of `Levels` at the stored "Level" counter (1 on a first
// run) a child of its own object. CameraTriger advances the counters.
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefField.h"

#include <string>
#include <vector>

namespace Anvil
{
class UISprite;
}

namespace Kiln
{
class ManagerEpisode : public Anvil::Component
{
  public:
    static constexpr const char* LevelKey = "Level";
    static constexpr const char* EpisodeKey = "Episode";
    static constexpr const char* MetricaKey = "NumLevelMetrica";

    Anvil::Ref<Anvil::UISprite> Graph;
    Anvil::Ref<Anvil::UISprite> GoldGraph;
    std::string NameChapter;
    std::string NameGraph;
    std::vector<Anvil::Prefab> Levels;

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<ManagerEpisode>& aType);
};
} // namespace Kiln
