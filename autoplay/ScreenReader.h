#pragma once
// ScreenReader: what the game shows right now, as a bot sees it: which view
// is up (by its registered type name, so the bots need none of the screens'
// headers), where a widget is on the screen in pixels, and the level's
// player, goal and hazards (also by type name). Reads only; never acts.
#include "platform/base/Math.h"

#include <string_view>
#include <vector>

namespace Anvil
{
class Collider;
class Component;
class GameObject;
class UIWidget;
} // namespace Anvil

namespace Kiln
{
enum class Situation
{
    Idle,       // nothing to do (between screens)
    Loading,    // the transition cover is up
    Lobby,      // waiting for the first touch
    Order,      // an order card waits for its answer
    Playing,    // the in-game screen over a level with a player
    Working,    // the in-game screen over a tool at work on a piece
    Stars,      // the stars screen waits for its claim
    Debriefing, // the reward waits for its claim
    GameOver,   // the level is lost; restart waits
};

[[nodiscard]] const char* SituationName(Situation aSituation);

class ScreenReader
{
  public:
    [[nodiscard]] static Situation Read();

    // Whether aComponent's registered type is aTypeName or derives from it.
    [[nodiscard]] static bool IsA(const Anvil::Component& aComponent, std::string_view aTypeName);
    // The first live component of that registered type in the loaded scenes (active objects only).
    [[nodiscard]] static Anvil::Component* Find(std::string_view aTypeName);
    [[nodiscard]] static std::vector<Anvil::Component*> FindAll(std::string_view aTypeName);
    // The view of that type when its object is active, else null.
    [[nodiscard]] static Anvil::Component* ActiveView(std::string_view aTypeName);
    // The first active, touchable button below aView (a UIButtonTrigger or UIButton), or null.
    [[nodiscard]] static Anvil::UIWidget* FirstButton(const Anvil::Component& aView);
    // Where a widget's centre is on the screen, in pixels from the bottom left.
    [[nodiscard]] static Anvil::Vector2 ScreenPoint(const Anvil::UIWidget& aWidget);
    // The pixel size of the screen the UI is laid out for.
    [[nodiscard]] static Anvil::Vector2 ScreenSize();
    // Whether the collider belongs to an object carrying a component of that registered type.
    [[nodiscard]] static bool Carries(const Anvil::Collider& aCollider, std::string_view aTypeName);
};
} // namespace Kiln
