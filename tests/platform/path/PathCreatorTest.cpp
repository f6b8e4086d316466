/*
 * Tests PathCreator, the component that holds an editable Bezier path and serves the sampled path
 * made from it. One group builds paths in code and follows how the holder's transform, the chosen
 * space and edits reach the sampled path and its update event. The other compiles JSON templates
 * and instantiates them, checking what is accepted, what is replaced with a warning and what is
 * refused with an exact file position. The path types have to be registered before a template can
 * name the component.
 */
#include "platform/data/CheckData.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"
#include "platform/path/Path.h"
#include "platform/scene/GameObject.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

#include "tests/platform/path/PathTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Anvil
{
namespace
{
using Test::ExpectNearVector;
class PathCreatorFixture : public Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Templates refer to PathCreator by its type name, so registration comes before any test
        // compiles one.
        RegisterPathTypes();
    }
    // Anchors are in the holder's local space, so aPosition shifts the sampled path. The scene
    // owns the object, and the returned reference lasts only as long as that object.
    PathCreator& MakePath(const std::vector<Vector3>& aAnchors, const Vector3& aPosition = Vector3(0.f))
    {
        GameObject& go = GameObject::Create("Step");
        go.GetTransform().SetPosition(aPosition);
        PathCreator& path = go.AddComponent<PathCreator>();
        path.SetBezierPath(BezierPath(aAnchors));
        return path;
    }
    // A template compiled from text; null with the report's first error when it does not compile.
    std::shared_ptr<Template> Compile(const std::string& aText, DataReport& aReport)
    {
        // The path is just a label for the text. It comes back at the head of each error message,
        // and the refusal test compares it literally.
        return TemplateLoader::FromText(aText, "Steps/Step.json", aReport);
    }
};

TEST_F(PathCreatorFixture, LocalPathsFollowTheHolderWorldPathsStayPut)
{
    PathCreator& path = MakePath({{0, 0, 0}, {2, 0, 0}}, {1, 0, 0});
    ExpectNearVector(path.Path().GetPoint(0), {1, 0, 0});
    int notices = 0;
    path.EventPathUpdated.Subscribe([&] { ++notices; });
    // No edit call follows the move, yet the next read of Path() must reflect it. The start lands
    // at (1, 0, 5), and 2 units along x from there is (3, 0, 5).
    path.GetTransform().SetPosition({1, 0, 5});
    ExpectNearVector(path.Path().GetPoint(0), {1, 0, 5});
    ExpectNearVector(path.Path().GetPointAtDistance(2.f, EndOfPathInstruction::Stop), {3, 0, 5});
    EXPECT_EQ(notices, 0); // moving the holder is not an edit

    // Changing the space does count as an edit. The anchors are now taken as world positions, so
    // the start returns to the origin although the holder stands at (1, 0, 5).
    path.SetSpace(PathSpace::World);
    EXPECT_EQ(notices, 1);
    ExpectNearVector(path.Path().GetPoint(0), {0, 0, 0});
    path.GetTransform().SetPosition({9, 9, 9});
    ExpectNearVector(path.Path().GetPoint(0), {0, 0, 0});
}

TEST_F(PathCreatorFixture, EditsRaiseTheUpdateNoticeOnceAndOnlyForLiveListeners)
{
    PathCreator& path = MakePath({{0, 0, 0}, {2, 0, 0}});
    GameObject& listener = GameObject::Create("Follower");
    int heard = 0;
    float lengthSeen = 0.f;
    // Passing the listener's Watch() ties the subscription to that object's life, whereas the
    // lambda alone would stay subscribed. The handler reads the path inside the notice, so the new
    // path must be in place before the event is raised.
    path.EventPathUpdated.Subscribe(listener.Watch(),
                                    [&]
                                    {
                                        ++heard;
                                        lengthSeen = path.Path().Length();
                                    });
    path.SetBezierPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {5, 0, 0}}));
    EXPECT_EQ(heard, 1);
    EXPECT_NEAR(lengthSeen, 5.f, 1e-3f); // the listener already reads the new path
    VertexPathSettings coarse = path.GetSettings();
    coarse.spacing = 1.f;
    path.SetSettings(coarse);
    EXPECT_EQ(heard, 2);
    // A length of 5 at spacing 1 gives 5 gaps and so 6 points.
    EXPECT_EQ(path.Path().NumPoints(), 6);
    Object::Destroy(&listener);
    // No frame runs between Destroy and this trigger, so the subscription has to count as dead
    // from the Destroy call on.
    path.TriggerPathUpdate();
    EXPECT_EQ(heard, 2);
}

TEST_F(PathCreatorFixture, DesignerDataGivesAnchorsHandlesAndSettings)
{
    DataReport report;
    // Three points make two segments, and each takes two handles, hence four. The handles push
    // each segment 0.5 * 3 * 0.25 = 0.375 sideways at its middle, the second opposite to the
    // first, which makes the path at least 2.5 long instead of 2. The transform lifts everything
    // to y = 1.
    const auto tmpl = Compile(R"({"name": "Step", "transform": {"position": [0, 1, 0]},
        "components": [{"type": "PathCreator", "points": [[0, 0, 0], [1, 0, 0], [2, 0, 0]],
                        "handles": [[0.3, 0, 0.5], [0.7, 0, 0.5], [1.3, 0, -0.5], [1.7, 0, -0.5]],
                        "spacing": 0.02, "accuracy": 20}]})",
                              report);
    ASSERT_TRUE(tmpl) << report.FirstError();
    GameObject* step = Instantiate(*tmpl);
    ASSERT_NE(step, nullptr);
    const PathCreator* path = step->GetComponent<PathCreator>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetBezierPath().GetControlMode(), BezierControlMode::Free);
    EXPECT_EQ(path->GetBezierPath().NumSegments(), 2);
    ExpectNearVector(path->Path().GetPoint(0), {0, 1, 0});
    ExpectNearVector(path->Path().GetPointAtTime(1.f, EndOfPathInstruction::Stop), {2, 1, 0});
    EXPECT_GT(path->Path().Length(), 2.1f); // the handles bend it
    EXPECT_NEAR(path->GetSettings().spacing, 0.02f, 1e-6f);

    // A copy of the live object carries the path as it is now, edits included.
    step->GetComponent<PathCreator>()->SetBezierPath(
        BezierPath(std::vector<Vector3>{{0, 0, 0}, {0, 0, 3}}, false));
    // The template still describes the two bent segments, so a length of 3 can only come from the
    // live object's edited path.
    GameObject* copy = Instantiate(*step);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->GetComponent<PathCreator>()->Path().Length(), 3.f, 1e-3f);
}

TEST_F(PathCreatorFixture, HandlesThatDoNotFitThePathAreReplacedWithAWarning)
{
    // The capture starts before compiling and instantiating, so a warning from either step is
    // counted.
    Anvil::Test::LogCapture log;
    DataReport report;
    const auto tmpl = Compile(R"({"name": "Step", "components": [{"type": "PathCreator",
        "points": [[0, 0, 0], [1, 0, 0]], "handles": [[0.3, 0, 0.5]]}]})",
                              report);
    ASSERT_TRUE(tmpl) << report.FirstError();
    GameObject* step = Instantiate(*tmpl);
    ASSERT_NE(step, nullptr);
    // One handle cannot serve a segment that needs two. The points are kept and the controls fall
    // back to automatic, so a mismatch of handles costs a warning, not the whole template.
    EXPECT_EQ(step->GetComponent<PathCreator>()->GetBezierPath().GetControlMode(),
              BezierControlMode::Automatic);
    EXPECT_EQ(log.Count(Severity::Warning, "1 handles for 1 segments"), 1) << log.Dump();
}

TEST_F(PathCreatorFixture, BrokenPathDataIsRefusedWithFileAndPointer)
{
    struct Case
    {
        const char* components;
        const char* error;
    };
    // The columns count from 1 over the complete text, including the wrapper added in the loop.
    // The wrapper is 48 characters and the component text before the points value is 35, so that
    // array opens at column 84. The second point opens at 96 and its first number at 97. Rewording
    // either part shifts these numbers. 1e39 is valid JSON but lies above the float maximum of
    // about 3.4e38.
    const Case cases[] = {
        {R"([{"type": "PathCreator", "points": [[0, 0, 0]]}])",
         "Steps/Step.json:1:84: /components/0/points: expected at least 2 elements, found 1"},
        {R"([{"type": "PathCreator", "points": []}])",
         "Steps/Step.json:1:84: /components/0/points: expected at least 2 elements, found 0"},
        {R"([{"type": "PathCreator", "points": [[0, 0, 0], [1e39, 0, 0]]}])",
         "Steps/Step.json:1:97: /components/0/points/1/0: "
         "expected a number within the range of a float, found 1e+39"},
        {R"([{"type": "PathCreator", "points": [[0, 0, 0], [1, 0]]}])",
         "Steps/Step.json:1:96: /components/0/points/1: expected an array of 3 numbers, found 2 elements"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.components);
        DataReport report;
        const auto tmpl = Compile(
            std::string(R"({"name": "Step", "transform": {}, "components": )") + c.components + "}", report);
        // A refused text yields no template at all, not one with the broken component left out.
        EXPECT_FALSE(tmpl);
        EXPECT_EQ(report.FirstError(), c.error);
    }
}

TEST_F(PathCreatorFixture, CheckDataReportsABrokenStepPath)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "wb-path-XXXXXX").string();
    // mkdtemp replaces the six X characters in the buffer it is given, so the string must be
    // writable and root can be read from it only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "Resources" / "Steps");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the check reads it.
    std::ofstream(root / "Resources" / "Steps" / "Cut.json")
        << R"({"name": "Cut", "components": [{"type": "PathCreator", "points": [[0, 0, 0]]}]})";
    std::ofstream(root / "Resources" / "Steps" / "Good.json")
        << R"({"name": "Good", "components": [{"type": "PathCreator", "points": [[0, 0, 0], [0, 0, 1]]}]})";
    DataReport report;
    // The result counts both files, the broken one included. Errors are counted in the report and
    // name their file relative to the Resources folder.
    EXPECT_EQ(CheckAllData(root.string(), report), 2u);
    ASSERT_EQ(report.ErrorCount(), 1u);
    EXPECT_EQ(report.Errors()[0].file, "Steps/Cut.json");
    EXPECT_EQ(report.Errors()[0].pointer, "/components/0/points");
    std::filesystem::remove_all(root);
}

TEST_F(PathCreatorFixture, APathWithTooFewPointsFromCodeIsStillUsable)
{
    GameObject& go = GameObject::Create("Lonely");
    PathCreator& path = go.AddComponent<PathCreator>();
    // Template data with one point is refused, but code gets a usable path: a second anchor is
    // added away from the first, so the length is above zero.
    path.SetBezierPath(BezierPath(std::vector<Vector3>{{4, 0, 0}}));
    EXPECT_EQ(path.GetBezierPath().NumAnchors(), 2);
    EXPECT_GT(path.Path().Length(), 0.f);
}
} // namespace
} // namespace Anvil
