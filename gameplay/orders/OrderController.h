#pragma once
// OrderController: the root of an order level. It holds the work objects of
// the order in working order and walks through them: when it starts, the
// saved work object (the first one for a new order) is activated and its
// first activity begins; when a work object is complete the next one follows
// behind the stars screen, after that work object's endDelay; after the last
// one the order is marked finished in the saved record and the debriefing
// comes a second later.
//
// A saved workObjectIndex the level does not hold (the content changed
// between versions) resumes the last work object, with a warning; a level
// without work objects is a configuration error that leaves the order
// unplayable but the level can still be left (restart). Space is a
// development key that shows the stars screen at any time. Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Kiln
{
class WorkObjectController;

class OrderController : public Anvil::Component
{
  public:
    static constexpr float DebriefingDelay = 1.f;

    std::vector<Anvil::Ref<WorkObjectController>> workObjects; // in working order
    int objectIndex = 0;                                       // the current work object

    // Called by a work object when its last activity is done.
    void ObjectComplete(WorkObjectController* aTargetObject);
    // Puts the stick and the in-game bars away and shows the stars screen.
    void TransitionWindow();
    // Sets up the current work object after the previous one.
    void InitializeWorkObjectDelay();
    // The order is done: the record is cleared and the debriefing follows.
    void LevelComplete();

    // aSaved clamped into aCount work objects; -1 for none.
    [[nodiscard]] static int ClampWorkObjectIndex(int aSaved, int aCount);
    [[nodiscard]] WorkObjectController* Current() const;
    [[nodiscard]] int Count() const { return static_cast<int>(workObjects.size()); }

    void Start() override;
    void Update() override;
    static void Reflect(Anvil::TypeBuilder<OrderController>& aType);

  private:
    void ResetRunningGrade();
    void Activate(int aIndex, bool aActive);
};
} // namespace Kiln
