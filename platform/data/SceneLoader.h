#pragma once
// SceneLoader: scenes from <assets>/Scenes/<Name>.json into the scene manager.
//
// LoadScene() builds a scene in one go (tests, the boot scene).
// LoadSceneAsync() creates the scene at once and its objects over the
// following frames in the FrameLoop's Loading stage, ObjectsPerFrame() at a
// time (shared by every load in flight); the roots stay inactive until the
// operation is allowed to activate, then Awake/OnEnable run and it completes
// (see AsyncOperation). A non-additive load unloads every other scene when it
// activates and makes the new scene the active one. UnloadSceneAsync()
// destroys the scene's objects (freed at the end of the frame) and completes
// on the next frame. A scene file that is missing or broken is reported and
// loads nothing. Main thread only.
#include "platform/data/AsyncOperation.h"
#include "platform/data/DataError.h"

#include <memory>
#include <string_view>

namespace Anvil
{
class Scene;
class Template;

class SceneLoader
{
  public:
    // The scene with its objects active; null (logged) when the file is missing or broken.
    static Scene* LoadScene(std::string_view aName, bool aAdditive = true);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view aName, bool aAdditive = true);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& aScene);

    // Reads and compiles a scene file without building it (check-data, tools).
    static std::shared_ptr<const Template> CompileScene(std::string_view aName, DataReport& aReport);
    [[nodiscard]] static bool Exists(std::string_view aName);

    static void SetObjectsPerFrame(int aCount);
    [[nodiscard]] static int ObjectsPerFrame();
    [[nodiscard]] static std::size_t PendingCount();
    // Forgets every operation in flight without completing it (engine reset, test teardown).
    static void CancelAll();
};
} // namespace Anvil
