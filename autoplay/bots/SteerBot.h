#pragma once
// SteerBot: plays a level with the touch stick as a person does: it puts
// the pointer down and holds it off-centre in the direction the player must
// roll. The way comes from the CoursePlanner (around crates, barrels and
// saw pits to the level-complete volume); the direction on the screen is
// worked out from the main camera, since the sample player moves along the
// camera's axes. A player that stops making headway gets a fresh plan.
//
// Sloppy: the first attempt at each level goes for a game-over volume and
// rolls in and out of it until the level is lost; after the restart the bot
// plays that level cleanly.
#include "autoplay/AutoplayBot.h"
#include "autoplay/CoursePlanner.h"

#include <set>
#include <string>
#include <vector>

namespace Anvil
{
class Transform;
}

namespace Kiln
{
class SteerBot : public AutoplayBot
{
  public:
    static constexpr float ArriveDistance = 0.6f;
    static constexpr float ReplanInterval = 1.5f;

    // The stick direction (length 1, or 0 for none) that moves the player along aWorldDirection
    // when the stick's (x, y) is applied along the camera's right and forward axes.
    [[nodiscard]] static Anvil::Vector2 StickFor(const Anvil::Quaternion& aCamera,
                                                 const Anvil::Vector3& aWorldDirection);

    [[nodiscard]] const char* Name() const override { return "steer"; }
    [[nodiscard]] bool Handles(const BotContext& aContext) const override
    {
        return aContext.situation == Situation::Playing;
    }
    void Enter(BotContext& aContext) override;
    void Act(BotContext& aContext) override;

    // The way being followed (tests and logs).
    [[nodiscard]] const std::vector<Anvil::Vector3>& Course() const { return _course; }
    [[nodiscard]] bool Sloppy() const { return _sloppy; }

  private:
    void Replan(const Anvil::Vector3& aPlayer, const Anvil::Vector3& aGoal);
    // The next point to roll to; advances past points already reached.
    [[nodiscard]] Anvil::Vector3 NextPoint(const Anvil::Vector3& aPlayer);
    void Hold(BotContext& aContext, Anvil::Vector2 aStick);

    CoursePlanner _planner;
    bool _surveyed = false;
    std::vector<Anvil::Vector3> _course;
    std::size_t _next = 0;
    float _replanIn = 0.f;
    Anvil::Vector3 _lastCheck{0.f};
    float _sinceCheck = 0.f;

    bool _sloppy = false;
    bool _inHazard = false; // heading into the hazard (else out of it)
    Anvil::Vector3 _hazard{0.f};
    Anvil::Vector3 _outside{0.f};
    std::string _scene;
    std::set<std::string> _lostOnPurpose;
    int _seenGameOvers = 0;
};
} // namespace Kiln
