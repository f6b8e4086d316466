#pragma once
// SaveTexture: captures the paint canvases on `sceneObjects` (one each, in
// order) into <captures>/<NameTexture>_<index>.png, 1024 x 1024 RGB (see
// CaptureFiles.h). Save() reads each canvas's paint texture on the frame
// thread and hands the image to the CaptureWriter, which writes it off the
// frame thread, atomically. The canvases are looked up when the component
// wakes (`materials`); an object without one is reported then and skipped
// when saving. Designers choose when: Save() is public, and `activity`, when
// set, saves the moment that activity ends (the painting is done).
// Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Anvil
{
class GameObject;
class PaintCanvas;
class Texture2D;
} // namespace Anvil

namespace Kiln
{
class ActivityController;

class SaveTexture : public Anvil::Component
{
  public:
    std::string NameTexture;                                 // base of the file names
    std::vector<Anvil::Ref<Anvil::GameObject>> sceneObjects; // the objects carrying the canvases
    std::vector<Anvil::Ref<Anvil::PaintCanvas>> materials;   // their canvases, found on waking
    std::shared_ptr<Anvil::Texture2D> t2D;                   // the last captured image
    Anvil::Ref<ActivityController> activity;                 // saves when it ends; may be none

    // Captures every canvas and queues its file; false (and reported) when a capture could not be
    // taken or there is nowhere to keep it. The files' own outcome comes from the CaptureWriter.
    bool Save();

    void Awake() override;
    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<SaveTexture>& aType);

  private:
    // The canvas's paint texture as a 1024 x 1024 RGB image; null when it has none.
    [[nodiscard]] static std::shared_ptr<Anvil::Texture2D> Capture(Anvil::PaintCanvas& aCanvas);
};
} // namespace Kiln
