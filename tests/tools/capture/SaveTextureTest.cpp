/*
 * Checks that a saver turns painted canvases into numbered PNG files in the captures folder, and
 * that it reports whatever it could not capture or write. Each test builds boards, hands their
 * game objects to a saver and calls Save, which takes the captures and leaves the writing to
 * CaptureWriter. CaptureWriter::Flush therefore has to run before files or write results are
 * examined. Some tests swap the writer's file system or the preference store first, to make a
 * later stage fail.
 */
#include "tools/capture/SaveTexture.h"

#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/tools/capture/CaptureFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using Anvil::Color;

namespace
{
using SaveTextureTest = Test::CaptureFixture;

TEST_F(SaveTextureTest, TwoCanvasesNamedChairBecomeChair0AndChair1InTheCapturesFolder)
{
    auto& seat = MakeBoard("Seat", Color(0.8f, 0.6f, 0.3f), Anvil::Vector2(0.3f, 0.7f));
    auto& back = MakeBoard("Back", Color(0.2f, 0.7f, 0.4f));
    // The order of this list gives each file its number: seat becomes Chair_0 and back becomes
    // Chair_1.
    SaveTexture& saver = MakeSaver("Chair", {&seat.GetGameObject(), &back.GetGameObject()});
    ASSERT_EQ(saver.materials.size(), 2u);
    EXPECT_EQ(saver.materials[0].Get(), &seat);
    ASSERT_TRUE(saver.Save());
    CaptureWriter::Flush();

    // The expected folder is worked out from the preferences file, so captures must land in a
    // directory beside it.
    const std::filesystem::path folder =
        std::filesystem::path(Anvil::Prefs::Store().FilePath()).parent_path() / "captures";
    EXPECT_EQ(File("Chair", 0), (folder / "Chair_0.png").string());
    for (int i = 0; i < 2; ++i)
    {
        auto image = Anvil::Texture2D::LoadFromFile(File("Chair", i));
        ASSERT_TRUE(image) << i;
        EXPECT_EQ(image->Width(), 1024);
        EXPECT_EQ(image->Height(), 1024);
        EXPECT_EQ(image->Format(), Anvil::TextureFormat::RGB24) << "24-bit RGB, no alpha";
        EXPECT_TRUE(SameRgb(*image, *(i == 0 ? seat : back).Image()))
            << "the file holds the canvas, texel for texel";
    }
    ASSERT_TRUE(saver.t2D);
    EXPECT_TRUE(SameRgb(*saver.t2D, *back.Image())) << "the last capture is kept";
    // A leftover .tmp file would mean that the finished image was never moved to its final name.
    EXPECT_FALSE(std::filesystem::exists(File("Chair", 0) + ".tmp"));
}

TEST_F(SaveTextureTest, AFailedWriteIsReportedTheEarlierCaptureIsKeptAndTheSaveEndsThere)
{
    auto& seat = MakeBoard("Seat", Color::Red());
    auto& back = MakeBoard("Back", Color::Green());
    SaveTexture& saver = MakeSaver("Chair", {&seat.GetGameObject(), &back.GetGameObject()});
    ASSERT_TRUE(saver.Save());
    CaptureWriter::Flush();
    const std::string oldSeat = Bytes(File("Chair", 0)), oldBack = Bytes(File("Chair", 1));
    // Later checks compare against these bytes, and two empty reads would match without proving
    // anything.
    ASSERT_FALSE(oldSeat.empty());

    auto faulty = std::make_shared<Anvil::Test::FaultyFileSystem>();
    CaptureWriter::SetFileSystem(faulty);
    std::vector<CaptureWriter::Result> results;
    CaptureWriter::EventWritten().Subscribe([&](const CaptureWriter::Result& r) { results.push_back(r); });
    for (Anvil::Test::FsOp step : {Anvil::Test::FsOp::Write, Anvil::Test::FsOp::Rename})
    {
        SCOPED_TRACE(Anvil::Test::FsOpName(step));
        results.clear();
        // Clearing the calls makes failAt count from the start of the next save. The list below is
        // numbered from zero, so 2 is Write and 5 is Rename.
        faulty->ClearCalls();
        faulty->failAt =
            step == Anvil::Test::FsOp::Write ? 2 : 5; // CreateDirectories, Open, Write, Sync, Close, Rename
        // A fresh dot makes the new capture differ from the file on disk. Without it, an
        // overwritten Chair_0.png would look the same as one that was kept.
        const Anvil::Vector2 dot[] = {{0.5f, 0.5f}};
        seat.Stamp(dot, Anvil::PaintBrush{});
        Anvil::Test::LogCapture log;
        ASSERT_TRUE(saver.Save()) << "the captures were taken; writing them is what fails";
        CaptureWriter::Flush();
        ASSERT_EQ(results.size(), 2u);
        EXPECT_FALSE(results[0].written);
        EXPECT_FALSE(results[1].written) << "the save ends at the failed file";
        EXPECT_EQ(log.Count(Anvil::Severity::Error, "Chair_0.png was not written"), 1) << log.Dump();
        EXPECT_EQ(Bytes(File("Chair", 0)), oldSeat) << "the earlier capture is untouched";
        EXPECT_EQ(Bytes(File("Chair", 1)), oldBack);
        EXPECT_FALSE(std::filesystem::exists(File("Chair", 0) + ".tmp"));
        faulty->Heal();
    }
}

TEST_F(SaveTextureTest, WithoutAPlaceForCapturesOrACanvasNothingIsWrittenAndItIsSaid)
{
    auto& seat = MakeBoard("Seat", Color::Red());
    Anvil::GameObject& bare = Anvil::GameObject::Create("Bare", scene);
    Anvil::Test::LogCapture log;
    // One usable canvas is followed by an object without a canvas and by a null. The last two each
    // log an assertion while the saver is being set up, before Save is called.
    SaveTexture& noCanvas = MakeSaver("Bare", {&seat.GetGameObject(), &bare, nullptr});
    EXPECT_EQ(log.Count(Anvil::Severity::Assert, "has no PaintCanvas"), 2);
    EXPECT_FALSE(noCanvas.Save());
    CaptureWriter::Flush();
    // Save stops at the first entry without a canvas, so number 0 is written and number 1 never
    // appears.
    EXPECT_TRUE(std::filesystem::exists(File("Bare", 0))) << "the files before it are written";
    EXPECT_FALSE(std::filesystem::exists(File("Bare", 1)));

    // The name is used to build a path, so one that would climb out of the captures folder is
    // refused.
    SaveTexture& outside = MakeSaver("../Escape", {&seat.GetGameObject()});
    EXPECT_FALSE(outside.Save());
    EXPECT_EQ(log.Count(Anvil::Severity::Error, "not a plain file name"), 1);

    // A store held in memory has no file, which leaves no directory from which to derive the
    // captures folder.
    Anvil::Prefs::Install(Anvil::PrefsStore::InMemory("test"));
    SaveTexture& homeless = MakeSaver("Chair", {&seat.GetGameObject()});
    EXPECT_FALSE(homeless.Save());
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "no data directory"), 1);
}

TEST_F(SaveTextureTest, TheActivityItWatchesSavesWhenItEnds)
{
    auto& seat = MakeBoard("Seat", Color::Red());
    auto& activity = Make<ActivityController>("Painting");
    SaveTexture& saver = MakeSaver("Stool", {&seat.GetGameObject()});
    saver.activity = &activity;
    // A frame with the activity still running must write nothing, so the later file can only come
    // from the end event.
    RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(File("Stool", 0)));
    activity.OnActivityEnded.Raise();
    CaptureWriter::Flush();
    EXPECT_TRUE(std::filesystem::exists(File("Stool", 0)));
}
} // namespace
