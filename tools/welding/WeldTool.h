#pragma once
// WeldTool: lays a weld seam along the step's path, steered with the touch stick.
//
// Per step: the torch glides to the step's start (0.5 s) and is then ready
// (`toolActive`). A press shows the sparks; while the finger is held the
// stick's horizontal deflection x (0 to 1) drives the torch along the seam at
// 0.1 x units per second and decides the bead: x <= 0.3 is too slow (red;
// the beads swell by half their size per second of lingering), x >= 0.95
// too fast (yellow; half-size beads, a failure buzz), in between is the good
// band (green; full beads, a medium tap). A bead is left at the torch every
// fixed physics step of holding, at half the clock's pace, under the work
// object. Lifting the finger stops the torch; pressing again resumes where it
// stopped. A finger already down when the torch becomes ready welds nothing
// until it is lifted and pressed again. Reaching the end of the seam ends the
// step, held or not: the share of held time spent in the good band rates it
// (70% or more three stars, 50% two, less one).
//
// While input is shut (the touch stick off, the game out of play) the torch
// stands still with its sparks out, so the seam cannot run on unwatched; a
// finger still down when input opens again carries on. Main thread only.
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "tools/base/ToolBase.h"

#include <vector>

namespace Anvil
{
class AudioSource;
class GameObject;
class PathCreator;
class Transform;
} // namespace Anvil

namespace Kiln
{
class PathFollower;

class WeldTool : public ToolBase
{
  public:
    static constexpr float SlowBand = 0.3f;   // this deflection or less lingers
    static constexpr float FastBand = 0.95f;  // this deflection or more rushes
    static constexpr float TorchSpeed = 0.1f; // units per second at full deflection
    static constexpr float SwellRate = 0.5f;  // bead growth per second while lingering
    static constexpr float ThinScale = 0.5f;  // bead size while rushing
    static constexpr float ShakeSeconds = 10.f;
    static constexpr float ShakePower = 0.2f;
    static constexpr float ThreeStarShare = 0.7f;
    static constexpr float TwoStarShare = 0.5f;

    Anvil::Ref<Anvil::Transform> weldModel;   // the torch; beads are left at its position
    Anvil::Ref<PathFollower> weldFollower;    // carries the torch along the seam
    Anvil::Ref<Anvil::PathCreator> path;      // the current step's seam
    Anvil::Ref<Anvil::GameObject> sparks;     // spark and glow effects, shown while welding
    std::vector<Anvil::Prefab> weldPrefs;     // bead templates, one picked at random per bead
    Anvil::Ref<Anvil::AudioSource> weldSound; // the arc's crackle, replayed while welding

    void Start() override;
    void CheckForStars(bool aIsGreen) override;
    void InitializeTool(Anvil::PathCreator* aPath) override;
    void UpdateToolPath() override;
    void UpdateToolPosition() override;

    // Leaves a bead at the torch, aScaleMultiplier times its template's size.
    void CreateWeld(float aScaleMultiplier);
    void ToggleSparks(bool aToggle);

    // The 1-3 rating of a step with aGood of aOverall held seconds in the good band.
    [[nodiscard]] static int StarsFor(float aGood, float aOverall);
    // The indicator colour for a deflection (absolute, 0 to 1).
    [[nodiscard]] static int BandColor(float aDeflection);

    [[nodiscard]] float EvaluateTime() const { return evaluateTime; }
    [[nodiscard]] float OverallTime() const { return overallTime; }
    [[nodiscard]] float ScaleMultiplier() const { return scaleMultiplier; }
    [[nodiscard]] bool ToolPressed() const { return toolPressed; }
    [[nodiscard]] float WeldTimerTreshold() const { return weldTimerTreshold; }

    static void Reflect(Anvil::TypeBuilder<WeldTool>& aType);

  protected:
    void OnToolUpdate() override;

  private:
    // The stick's horizontal deflection, absolute and held in [0, 1] (0 without a stick).
    [[nodiscard]] float Deflection() const;
    void Weld(float aDeflection);
    void StopTorch();
    void EndStep();

    float weldTimerTreshold = 0.01f;
    float timer = 0.f;
    float evaluateTime = 0.f;
    float overallTime = 0.f;
    float scaleMultiplier = 1.f;
    bool toolPressed = false;
    bool _gated = false; // input was shut last frame
};
} // namespace Kiln
