// The frame hash: two scenes built the same way hash the same, in fresh engines as in two runs; any
// change a player could see (a placement by one float step, an object or component switched off, a
// reflected field, a reference, the hierarchy) changes it.
#include "platform/app/FrameHash.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <functional>

namespace
{
using namespace Anvil;

// Carries one field of each kind that the change table alters: integer, float, string, list and
// reference.
struct HashProbe : Component
{
    int count = 3;
    float gain = 0.5f;
    std::string text = "Order 1";
    std::vector<float> curve{0.f, 1.f};
    Ref<GameObject> target;
    // The field cases below rely on this list: a member left out here would not be reflected, and
    // changing it could not be expected to alter the hash.
    static void Reflect(TypeBuilder<HashProbe>& aType)
    {
        aType.Field("count", &HashProbe::count)
            .Field("gain", &HashProbe::gain)
            .Field("text", &HashProbe::text)
            .Field("curve", &HashProbe::curve)
            .Field("target", &HashProbe::target);
    }
};

// Plain pointers into the scene that own nothing; use them only until that scene is shut down.
struct Built
{
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* other = nullptr;
    HashProbe* probe = nullptr;
};

Built Build()
{
    RegisterComponent<HashProbe>("HashProbe");
    Built b;
    b.root = &GameObject::Create("Root");
    b.child = &GameObject::Create("Child", b.root->GetTransform());
    b.other = &GameObject::Create("Other");
    b.child->GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
    b.probe = &b.child->AddComponent<HashProbe>();
    // The target's address can differ from one engine to the next, so equal hashes need the
    // reference described by something other than its raw pointer.
    b.probe->target = b.other;
    return b;
}

class FrameHashTest : public Test::SceneFixture
{
};

TEST_F(FrameHashTest, TheSameScenesHashTheSameInAFreshEngine)
{
    Build();
    const std::uint64_t first = FrameHash::OfLoadedScenes();
    // Asked twice without a change in between, so any state that hashing itself disturbed would
    // show here.
    EXPECT_EQ(FrameHash::OfLoadedScenes(), first) << "hashing changes nothing";
    SceneManager::Shutdown();
    {
        // The second build gets its own context and a scene of the same name, so that nothing but
        // the engine instance differs from the first.
        ContextScope fresh;
        SceneManager::CreateScene("Test");
        Build();
        EXPECT_EQ(FrameHash::OfLoadedScenes(), first);
        SceneManager::Shutdown();
    }
    // Eight hex digits are padded on the left to sixteen, the full width of 64 bits, in lower
    // case.
    EXPECT_EQ(FrameHash::Text(0x1234abcdull), "000000001234abcd");
}

TEST_F(FrameHashTest, EveryVisibleChangeChangesTheHash)
{
    const struct Case
    {
        const char* name;
        std::function<void(Built&)> change;
    } cases[] = {
        {"a placement by one float step",
         [](Built& b) {
             // The next float after 1 is about 1.00000012, so a hash over rounded or printed
             // positions could miss this step.
             b.child->GetTransform().SetLocalPosition({std::nextafter(1.f, 2.f), 2.f, 3.f});
         }},
        {"a rotation",
         [](Built& b) {
             b.root->GetTransform().SetLocalRotation(Math::Euler({0, 1, 0}));
         }},
        {"an object switched off", [](Built& b) { b.other->SetActive(false); }},
        {"a component switched off", [](Built& b) { b.probe->SetEnabled(false); }},
        {"an int field", [](Built& b) { b.probe->count = 4; }},
        {"a float field", [](Built& b) { b.probe->gain = 0.25f; }},
        {"a string field", [](Built& b) { b.probe->text = "Order 2"; }},
        {"a list element", [](Built& b) { b.probe->curve[1] = 0.5f; }},
        {"a list length", [](Built& b) { b.probe->curve.push_back(1.f); }},
        {"a reference", [](Built& b) { b.probe->target = b.root; }},
        {"a name", [](Built& b) { b.other->SetName("Renamed"); }},
        {"the hierarchy", [](Built& b) { b.other->GetTransform().SetParent(&b.root->GetTransform()); }},
    };
    for (const Case& c : cases)
    {
        // Names the row in a failure message, as the expectation itself shows only two hash
        // numbers.
        SCOPED_TRACE(c.name);
        // Each row starts from a new engine, so an earlier row's change cannot carry over.
        ContextScope fresh;
        SceneManager::CreateScene("Test");
        Built b = Build();
        // Taken after Build and from the same scene, which leaves the row's change as the only
        // difference between the two hashes.
        const std::uint64_t before = FrameHash::OfLoadedScenes();
        c.change(b);
        EXPECT_NE(FrameHash::OfLoadedScenes(), before);
        SceneManager::Shutdown();
    }
}
} // namespace
