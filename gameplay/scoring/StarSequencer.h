#pragma once
// StarSequencer: the stars of a grade revealed one by one. Its children are
// the star objects, in order; ShowStars(count) hides them all and then shows
// the first `count`, one every `waitTime` seconds of scaled time (the first at
// once). A new call stops the reveal in progress. Counts beyond the children
// show every star. Used by the stars screen and the finishing tool.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/time/Routines.h"

namespace Kiln
{
class StarSequencer : public Anvil::Component
{
  public:
    float waitTime = 0.5f; // seconds between two stars

    void ShowStars(int aCount);
    // Stars shown right now.
    [[nodiscard]] int ShownCount() const;

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<StarSequencer>& aType);

  private:
    Anvil::Routine Reveal(int aCount);

    Anvil::RoutineId _reveal = 0;
};
} // namespace Kiln
