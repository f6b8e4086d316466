// The path showcase scene doubles as a smoke test of paths, path meshes, trails and virtual cameras
// working together from designer data.
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/path/Path.h"
#include "platform/physics/Physics.h"
#include "platform/postfx/PostFx.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/vcam/Vcam.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Anvil
{
namespace
{
// Loads the real scene from the source tree's assets with rendering, physics, post effects,
// virtual cameras and paths registered, as the scene's components come from all of these modules.
// The type registrations and the resource root have to be in place before a test loads the scene.
class PathShowcase : public Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        RegisterRenderTypes();
        RegisterPhysicsTypes();
        RegisterPostFxTypes();
        RegisterVcamTypes();
        RegisterPathTypes();
        RenderSystem::Install();
        VcamSystem::Install();
        Resources::SetRoot(std::string(WORKBENCH_SOURCE_DIR) + "/assets");
    }
    void TearDown() override
    {
        // The systems are removed in the reverse order of their installation. The scene goes
        // before the resources are unloaded, so its objects are gone before the assets they use.
        // The resource root is static and would otherwise carry over into the next test.
        VcamSystem::Uninstall();
        RenderSystem::Uninstall();
        SceneFixture::TearDown();
        Resources::UnloadAll();
        Resources::SetRoot(std::string());
    }
    // The part before the first slash picks a root object, the first with that name, and the rest
    // goes to Transform::Find. "Cart/Nib" thus looks for Nib below the root Cart. A missing root
    // gives null, but a child path must exist because its result is dereferenced.
    GameObject* Find(Scene& aScene, const std::string& aPath)
    {
        const auto slash = aPath.find('/');
        for (GameObject* root : aScene.GetRootGameObjects())
            if (root->GetName() == aPath.substr(0, slash))
                return slash == std::string::npos
                           ? root
                           : &root->GetTransform().Find(aPath.substr(slash + 1))->GetGameObject();
        return nullptr;
    }
};

TEST_F(PathShowcase, RunsTenSecondsCleanlyWithTheCartOnItsTrackAndTheCamerasTakingTurns)
{
    // The capture opens before loading, so the check for zero warnings covers the load as well as
    // the run.
    Anvil::Test::LogCapture log;
    Scene* scene = SceneLoader::LoadScene("PathShowcase");
    ASSERT_NE(scene, nullptr) << log.Dump();
    GameObject* cart = Find(*scene, "Cart");
    GameObject* track = Find(*scene, "Track");
    GameObject* main = Find(*scene, "Main Camera");
    ASSERT_TRUE(cart && track && main);
    CameraBrain* brain = main->GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    std::vector<std::string> live;
    // Subscribed before the first frame so that the opening camera is recorded too. The list holds
    // each newly active camera in order.
    brain->EventCameraActivated.Subscribe([&](VirtualCamera* aIn, VirtualCamera*)
                                          { live.push_back(aIn->GetGameObject().GetName()); });

    const PathCreator* path = track->GetComponent<PathCreator>();
    float farthest = 0.f;
    // 600 frames are ten seconds at 60 frames a second. The cart's distance to the track is
    // measured after each frame, so a brief departure in mid-run is caught too.
    for (int i = 0; i < 600; ++i)
    {
        RunFrames(1);
        const Vector3 at = cart->GetTransform().GetPosition();
        farthest = std::max(farthest, glm::length(path->Path().GetClosestPointOnPath(at) - at));
    }
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
    EXPECT_LT(farthest, 1e-3f); // the cart never leaves its track
    EXPECT_EQ(live, (std::vector<std::string>{"wideCam", "followCam", "wideCam"}));
    // These are lower bounds. They show that the meshes were really built, while leaving room to
    // tune the scene's shapes.
    EXPECT_GT(track->GetComponent<MeshFilter>()->GetSharedMesh()->TriangleCount(), 1000u);
    EXPECT_GT(Find(*scene, "Workbench/Plank")->GetComponent<MeshFilter>()->GetSharedMesh()->TriangleCount(),
              100u);
    const TrailRenderer* trail = Find(*scene, "Cart/Nib")->GetComponent<TrailRenderer>();
    EXPECT_GT(trail->PositionCount(), 20);
    EXPECT_GT(trail->GetMesh().TriangleCount(), 0u);
}
} // namespace
} // namespace Anvil
