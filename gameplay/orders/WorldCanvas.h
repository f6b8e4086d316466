#pragma once
// World-space canvases of the level (the order card, the progress bar) are
// touched through a camera: CameraManager.cameraUI when the designers set
// one, else the main camera. Canvases made at run time get it here.
namespace Anvil
{
class Camera;
class GameObject;
} // namespace Anvil

namespace Kiln::WorldCanvas
{
// The camera world-space canvases are touched through, or null.
[[nodiscard]] Anvil::Camera* EventCamera();
// Gives every world-space panel on or below aRoot without an event camera the canvas camera.
void Attach(Anvil::GameObject& aRoot);
} // namespace Kiln::WorldCanvas
