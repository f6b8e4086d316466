#pragma once
// CameraManager: the list of virtual cameras of the game and which one is
// live. SetLive(name) gives the cameras of that name priority 10 and every
// other one 0; the brain on the main camera then blends to it. The manager
// sits in the boot scene, so its list lasts across levels: each level's
// StageController adds its own cameras and drops those of levels that are
// gone (CleanCrossSceneCams). Main thread only.
#include "core/scene/Singleton.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefField.h"

#include <string_view>
#include <vector>

namespace Anvil
{
class Camera;
class GameObject;
class Transform;
class VirtualCamera;
} // namespace Anvil

namespace Kiln
{
class CameraManager : public Loom::Singleton<CameraManager>
{
  public:
    static constexpr const char* CameraTag = "VCam";
    static constexpr int LivePriority = 10;

    Anvil::Ref<Anvil::Camera> cameraUI;                 // camera of world-space UI canvases
    Anvil::Ref<Anvil::VirtualCamera> liveCam;           // the camera made live last
    std::vector<Anvil::Ref<Anvil::GameObject>> cameras; // objects carrying virtual cameras

    // Makes the cameras named aTargetCam live; a name no camera has changes nothing but priorities.
    void SetLive(std::string_view aTargetCam);
    // The live virtual camera follows and looks at aTarget.
    void SetFinishTargetCam(Anvil::Transform* aTarget);
    // Drops the entries whose objects are gone (cameras of unloaded levels).
    void CleanCrossSceneCams();
    // Adds aCamera unless listed.
    void AddCamera(Anvil::GameObject* aCamera);
    [[nodiscard]] bool Contains(const Anvil::GameObject* aCamera) const;
    [[nodiscard]] Anvil::VirtualCamera* LiveCamera() const { return liveCam.Get(); }

    void Awake() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<CameraManager>& aType);
};
} // namespace Kiln
