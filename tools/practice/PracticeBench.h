#pragma once
// PracticeBench: plays one tool on its own, in a practice scene
// (`workbench --scene PracticeSaw`, ...), set up like an order level.
//
// The practice scene holds what an order level has around a work object:
// the main camera with its brain and shake, the level's managers (game
// state, score) and the bootstrap's shared objects (its Game stays off, so
// no level list runs). When the bench starts it makes the screens the tools
// talk to when the game's bootstrap has not (the in-game overlay with the
// tutorial hints, the touch stick, the praise popup) and drives the Loom
// engine for them; on its first frame it puts the game in GamePlay and puts
// a fresh `piece` (the practice work object, a WorkObjectController) at
// `place` and starts it: its activities run one after another as in an order
// level; every finished activity's stars are kept (Grades) and logged. After the last one the saved record
// is put back as it was before the piece (and so it is when the game
// closes in the middle of one: practice never changes the player's
// progress), EventFinished is raised, and `restartDelay` seconds
// later a fresh piece replaces the worked one (never when negative).
// Main thread only.
#include "platform/base/Event.h"
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shell/save/SaveBox.h"

#include <vector>

namespace Anvil
{
class GameObject;
class Transform;
} // namespace Anvil

namespace Kiln
{
class ActivityController;
class WorkObjectController;

class PracticeBench : public Anvil::Component
{
  public:
    Anvil::Prefab piece;                // the practice work object
    Anvil::Ref<Anvil::Transform> place; // where the piece is put; none: the scene's origin
    float restartDelay = 3.f;           // seconds from the finished piece to a fresh one; < 0 never
    Anvil::Event<> EventFinished;       // every activity of the piece is graded

    [[nodiscard]] Anvil::GameObject* Piece() const { return _piece.Get(); }
    // The stars of the piece's finished activities, in order.
    [[nodiscard]] const std::vector<int>& Grades() const { return _grades; }
    [[nodiscard]] bool IsFinished() const { return _finished; }
    // Pieces finished since the bench started.
    [[nodiscard]] int Rounds() const { return _rounds; }
    // The activity being worked, or null.
    [[nodiscard]] ActivityController* CurrentActivity() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    static void Reflect(Anvil::TypeBuilder<PracticeBench>& aType);

  private:
    void SetUpScreens();
    // Left in the middle of a piece (the game closes, the scene goes): the record as it was.
    void PutRecordBack();
    void Begin();
    void ActivityEnded();
    void Finish();

    Anvil::Ref<Anvil::GameObject> _piece;
    Anvil::Ref<WorkObjectController> _workObject;
    std::vector<Anvil::Ref<ActivityController>> _activities;
    std::vector<int> _grades;
    int _rounds = 0;
    bool _begun = false;
    bool _finished = false;
    bool _finishPending = false;
    int _ended = 0;             // activities of the piece ended
    bool _drivesEngine = false; // no game bootstrap runs the Loom engine: the bench does
    SaveBox _saved;
};
} // namespace Kiln
