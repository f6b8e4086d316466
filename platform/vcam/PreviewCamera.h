#pragma once
// PreviewCamera: a scene that is normally loaded under another one (a level
// under the boot scene, whose main camera shows it) can be looked at alone,
// as `workbench --scene Level03` does.
//
// The object carries a Camera and a CameraBrain, both disabled in data. At
// Start, when no other camera draws to the screen, this turns them on and
// shows `cameras` in turn, `holdSeconds` each in unscaled time (a paused
// game still goes round), cutting from one to the next; past the last it
// starts again. With another camera on (the game's), it leaves them off and
// does nothing, so a level plays the same whether or not it has one.
// Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Anvil
{
class VirtualCamera;

class PreviewCamera : public Component
{
  public:
    void SetCameras(std::vector<Ref<VirtualCamera>> aCameras) { _cameras = std::move(aCameras); }
    void SetHoldSeconds(float aSeconds) { _holdSeconds = aSeconds; }
    // True once Start found no other camera and turned this one on.
    [[nodiscard]] bool IsPreviewing() const { return _previewing; }
    // The listed camera shown now (-1 before Start or when dormant).
    [[nodiscard]] int CurrentIndex() const { return _previewing ? _index : -1; }

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<PreviewCamera>& aType);

  private:
    void Show(int aIndex);

    std::vector<Ref<VirtualCamera>> _cameras;
    float _holdSeconds = 2.f;

    bool _previewing = false;
    int _index = 0;
    float _held = 0.f;
};
} // namespace Anvil
