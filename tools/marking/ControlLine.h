#pragma once
// ControlLine: a guide line on the piece that removes itself once the stage
// has taken enough camera steps: when it starts it aims at 4 minus the
// stage's camera step count then (StageController::NumStepCamera), and it
// destroys its object on the first frame the count equals that aim. Without
// a stage it stays.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class ControlLine : public Anvil::Component
{
  public:
    static constexpr int Steps = 4;

    [[nodiscard]] int StepLine() const { return _stepLine; }

    void Start() override;
    void Update() override;
    static void Reflect(Anvil::TypeBuilder<ControlLine>& aType);

  private:
    int _stepLine = 0;
};

} // namespace Kiln
