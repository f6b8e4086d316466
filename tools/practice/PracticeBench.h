#pragma once
// PracticeBench: plays one tool on its own, on a practice work object, in a
// scene of its own (`workbench --scene PracticeWeld`, ...).
//
// The practice scene is laid out like an order level (main camera with its
// brain, camera manager and shake, the gameplay camera, GameManager,
// ScoreManager, the services) beside the boot scene's bootstrap object with
// its Game left disabled, so the shared objects are registered but no level
// list is loaded. When the bench starts it makes the screens the way the
// bootstrap does, enables the touch stick, puts the practice work object
// (`workObject`) on the bench, clears the saved step and activity grades and
// enters GamePlay; the work object's activities then run in order. When the
// last one is done the result is logged ("Practice ► <tool>: N stars") and,
// `endDelay` seconds later, the lobby is shown: its tap (the game entering
// Order or Stage) puts a fresh piece on the bench and play begins again.
// The bench drives the Loom engine each frame while the bootstrap is idle.
// Main thread only.
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Anvil
{
class GameObject;
class Transform;
} // namespace Anvil

namespace Kiln
{
class ActivityController;

class PracticeBench : public Anvil::Component
{
  public:
    Anvil::Prefab workObject;               // the practice work object
    Anvil::Ref<Anvil::Transform> placement; // where it is put (the bench's own object when unset)
    float endDelay = 1.5f;                  // from the last activity to the lobby

    // The piece on the bench now, or null.
    [[nodiscard]] Anvil::GameObject* Piece() const { return _piece.Get(); }
    // Rounds finished since the scene began, and the stars of the last one (0 before).
    [[nodiscard]] int Rounds() const { return _rounds; }
    [[nodiscard]] int LastStars() const { return _lastStars; }
    // The activity being played, or null between rounds.
    [[nodiscard]] ActivityController* CurrentActivity() const;

    // Puts a fresh piece on the bench and begins play.
    void Begin();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    static void Reflect(Anvil::TypeBuilder<PracticeBench>& aType);

  private:
    void MakeScreens();
    void NextActivity();
    void Finish();
    [[nodiscard]] bool DrivesEngine() const;

    Anvil::Ref<Anvil::GameObject> _piece;
    std::vector<Anvil::Ref<ActivityController>> _activities;
    std::size_t _next = 0;
    int _rounds = 0;
    int _lastStars = 0;
    bool _playing = false;
};
} // namespace Kiln
