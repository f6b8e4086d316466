/*
 * Saves painted boards as capture files, loads them back onto plain pieces and checks which
 * texture each piece then shows. Files are matched to objects by their index in sceneObjects and
 * read one after another on a timer, so the tests let simulated time pass between steps. Once
 * loading is over the loader keeps a snapshot of the standard look, to which it can return after
 * showing a polished one. Two preference keys per capture name choose between the standard look
 * and the base or bonus polish. Saving goes through a writer that may still be busy, so tests
 * flush it before they touch the files themselves.
 */
#include "tools/capture/LoadTexture.h"

#include "platform/prefs/Prefs.h"
#include "tests/tools/capture/CaptureFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using Anvil::Color;

namespace
{
// Two painted boards saved as "Chair", and two plain pieces on the shelf that show the result.
class LoadTextureTest : public Test::CaptureFixture
{
  protected:
    void SetUp() override
    {
        CaptureFixture::SetUp();
        // The boards differ in colour and in the place of their dot, so swapped files would fail
        // the pixel comparison.
        seat = &MakeBoard("Seat", Color(0.8f, 0.6f, 0.3f), Anvil::Vector2(0.3f, 0.7f));
        back = &MakeBoard("Back", Color(0.2f, 0.7f, 0.4f), Anvil::Vector2(0.6f, 0.2f));
        ASSERT_TRUE(MakeSaver("Chair", {&seat->GetGameObject(), &back->GetGameObject()}).Save());
        // Makes sure both files are complete on disk before a test reads or damages them.
        CaptureWriter::Flush();
        shownSeat = &MakeShelfPiece("ShownSeat", Color::White());
        shownBack = &MakeShelfPiece("ShownBack", Color::White());
        // Kept so that a test can tell by pointer whether a piece still shows its first texture.
        plainSeat = Shown(*shownSeat);
        plainBack = Shown(*shownBack);
    }
    // A look for the polished finishes: a named texture.
    static Anvil::MaterialDesc Look(const char* aTexture)
    {
        Anvil::MaterialDesc d;
        d.mainTexture = aTexture;
        return d;
    }

    Anvil::PaintCanvas* seat = nullptr;
    Anvil::PaintCanvas* back = nullptr;
    Anvil::GameObject* shownSeat = nullptr;
    Anvil::GameObject* shownBack = nullptr;
    const Anvil::Texture* plainSeat = nullptr;
    const Anvil::Texture* plainBack = nullptr;
};

TEST_F(LoadTextureTest, SaveThenLoadGivesTheSamePixelsInTheSameOrder)
{
    LoadTexture& loader = MakeLoader("Chair", {shownSeat, shownBack});
    loader.Load();
    // At 0.15 s only the first file has been read; at 0.3 s both have.
    RunFor(0.15);
    ASSERT_TRUE(loader.Loaded(0));
    EXPECT_FALSE(loader.Loaded(1)) << "one file every 0.1 s";
    RunFor(0.15);
    ASSERT_TRUE(loader.Loaded(1));
    // Compares pointers: the piece shows the very texture the loader holds, not a copy.
    EXPECT_EQ(Shown(*shownSeat), loader.Loaded(0));
    EXPECT_EQ(Shown(*shownBack), loader.Loaded(1));
    EXPECT_TRUE(SameRgb(*loader.Loaded(0), *seat->Image()));
    EXPECT_TRUE(SameRgb(*loader.Loaded(1), *back->Image()));
    EXPECT_FALSE(loader.HasSnapshot());
    // Brings the time since Load to 0.15 + 0.15 + 1.3 = 1.6 s, just past the 1.5 s at which the
    // snapshot is taken.
    RunFor(1.3);
    EXPECT_TRUE(loader.HasSnapshot()) << "the standard look is kept 1.5 s after Load";
}

TEST_F(LoadTextureTest, AnEmptyEntrySkipsItsIndexAndTheNextObjectReadsItsOwnFile)
{
    // The null entry still uses up index 0, so shownBack at index 1 must get the capture of the
    // back board.
    LoadTexture& loader = MakeLoader("Chair", {nullptr, shownBack});
    loader.Load();
    RunFor(0.5);
    EXPECT_FALSE(loader.Loaded(0));
    ASSERT_TRUE(loader.Loaded(1));
    EXPECT_TRUE(SameRgb(*loader.Loaded(1), *back->Image())) << "file 1, not file 0";
}

TEST_F(LoadTextureTest, ADamagedCaptureIsReportedAndNothingElseIsLost)
{
    // Each case damages file 0 in its own way and names the words the warning must contain. File 1
    // stays good throughout.
    const struct
    {
        const char* what;
        std::function<void(const std::string&)> damage;
        const char* said;
    } cases[] = {
        {"missing", [](const std::string& aPath) { std::filesystem::remove(aPath); }, "is missing"},
        {"truncated", [](const std::string& aPath) { WriteBytes(aPath, Bytes(aPath).substr(0, 900)); },
         "is damaged"},
        {"garbage", [](const std::string& aPath) { WriteBytes(aPath, "not a picture at all"); },
         "is damaged"},
        {"the wrong size",
         [](const std::string& aPath)
         {
             WriteBytes(aPath,
                        []
                        {
                            // A well-formed picture that can be decoded, so only the check of its
                            // size can reject it.
                            const auto small = Anvil::Texture2D::Solid(512, 512, Color::Red());
                            const auto png = small->EncodeToPNG();
                            return std::string(png.begin(), png.end());
                        }());
         },
         "is 512x512, not 1024x1024"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Saved again in every round, which undoes the damage of the round before.
        ASSERT_TRUE(MakeSaver("Chair", {&seat->GetGameObject(), &back->GetGameObject()}).Save());
        CaptureWriter::Flush();
        const std::string goodBack = Bytes(File("Chair", 1));
        c.damage(File("Chair", 0));
        // Empty when the file was removed, and the check that the file is unchanged is then
        // skipped.
        const std::string damaged = std::filesystem::exists(File("Chair", 0)) ? Bytes(File("Chair", 0)) : "";
        Anvil::GameObject& piece = MakeShelfPiece("Shown", Color::White());
        Anvil::GameObject& next = MakeShelfPiece("Next", Color::White());
        const Anvil::Texture* before = Shown(piece);
        const Anvil::Texture* nextBefore = Shown(next);
        Anvil::Test::LogCapture log;
        LoadTexture& loader = MakeLoader("Chair", {&piece, &next});
        loader.Load();
        RunFor(0.5);
        // One warning for two objects: reading ends at the bad file 0, so the second object keeps
        // its look although its own file is good.
        EXPECT_EQ(log.Count(Anvil::Severity::Warning, c.said), 1) << log.Dump();
        EXPECT_EQ(Shown(piece), before) << "the object keeps its look";
        EXPECT_EQ(Shown(next), nextBefore) << "the objects after it keep theirs";
        EXPECT_FALSE(loader.Reading());
        EXPECT_EQ(Bytes(File("Chair", 1)), goodBack) << "the other capture is still there";
        if (!damaged.empty())
        {
            EXPECT_EQ(Bytes(File("Chair", 0)), damaged) << "the damaged file is left for a look";
        }
        EXPECT_EQ(log.Count(Anvil::Severity::Error), 0);
    }
}

TEST_F(LoadTextureTest, ACaptureStillBeingWrittenIsWaitedFor)
{
    const Anvil::Vector2 dot[] = {{0.9f, 0.9f}};
    // The extra dot makes the new capture differ from the one saved in SetUp, so reading the older
    // file would fail the comparison.
    seat->Stamp(dot, Anvil::PaintBrush{});
    ASSERT_TRUE(MakeSaver("Chair", {&seat->GetGameObject(), &back->GetGameObject()}).Save());
    LoadTexture& loader = MakeLoader("Chair", {shownSeat, shownBack});
    loader.Load(); // at once, before the writer is known to be done
    RunFor(0.5);
    // If the writer was still busy during the first wait, the loader gets another half second
    // after the files are done.
    CaptureWriter::Flush();
    RunFor(0.5);
    ASSERT_TRUE(loader.Loaded(0));
    EXPECT_TRUE(SameRgb(*loader.Loaded(0), *seat->Image())) << "the new capture, not the one before it";
}

TEST_F(LoadTextureTest, ThePolishingKeysChooseTheLookAndNoFileIsReadForAPolish)
{
    LoadTexture& loader = MakeLoader("Chair", {shownSeat});
    // Base looks use the checker texture and bonus looks the black one, so the name of the shown
    // texture tells which polish was applied.
    loader.PolishingBaseMatCraft = {Look("builtin:checker")};
    loader.PolishingBonusMatCraft = {Look("builtin:black")};
    loader.PolishingBonusMaterial = {Look("builtin:black")};
    Anvil::GameObject& tableTop = MakeShelfPiece("TableTop", Color::White());
    loader.MatObj = {tableTop.GetComponent<Anvil::MeshRenderer>()};
    loader.PolishingBaseMaterial = {Look("builtin:checker")};
    // MakeLoader has already woken the loader with these lists empty, so Awake is called again to
    // take them in.
    loader.Awake(); // the looks were given after it woke

    // No keys: the captures load, and once the snapshot exists LoadingTexture restores the standard look.
    loader.Load();
    // Long enough for the snapshot at 1.5 s. Before that there is no standard look to go back to.
    RunFor(1.7);
    ASSERT_TRUE(loader.HasSnapshot());
    const Anvil::Texture* standard = Shown(*shownSeat);
    EXPECT_EQ(standard, loader.Loaded(0));
    loader.LoadMatBase();
    EXPECT_NE(Shown(*shownSeat), standard);
    EXPECT_EQ(Shown(tableTop)->GetName(), "builtin:checker");
    loader.LoadingTexture();
    EXPECT_EQ(Shown(*shownSeat), standard) << "the standard look is back at once";

    // Polished, base: the base polish, and the files are not read again.
    Anvil::Prefs::SetInt("Chair_polishing", 1);
    Anvil::Prefs::SetInt("Chair_color", 0);
    loader.LoadingTexture();
    EXPECT_FALSE(loader.Reading());
    EXPECT_EQ(Shown(*shownSeat)->GetName(), "builtin:checker");
    // Polished, bonus.
    Anvil::Prefs::SetInt("Chair_color", 3);
    loader.LoadingTexture();
    EXPECT_EQ(Shown(*shownSeat)->GetName(), "builtin:black");
    EXPECT_EQ(Shown(tableTop)->GetName(), "builtin:black");

    // A polish asked for before anything was read reaches the objects too.
    LoadTexture& fresh = MakeLoader("Chair", {shownBack});
    fresh.PolishingBonusMatCraft = {Look("builtin:black")};
    fresh.PolishingBonusMaterial = {Look("builtin:black")};
    fresh.Awake();
    fresh.Load();
    // Checked without running a frame, so Load must apply the polish itself while the keys set
    // above are still in place.
    EXPECT_EQ(Shown(*shownBack)->GetName(), "builtin:black");
    // Half a second would be enough to read the file, as the tests above show, so an empty slot
    // means no read was started.
    RunFor(0.5);
    EXPECT_FALSE(fresh.Loaded(0)) << "no file is read for a polish";
}

TEST_F(LoadTextureTest, ThePreviewAlternatesEveryOneAndAHalfSecondsAndStoppingKeepsTheLastLook)
{
    LoadTexture& loader = MakeLoader("Chair", {shownSeat});
    loader.PolishingBaseMatCraft = {Look("builtin:checker")};
    loader.Awake();
    loader.Load();
    RunFor(1.7);
    // By now this is the texture loaded from the capture, which the preview shows in turn with the
    // base polish.
    const Anvil::Texture* standard = Shown(*shownSeat);
    Anvil::Test::LogCapture log;
    loader.PlayPreviev();
    RunFrames(1);
    EXPECT_EQ(Shown(*shownSeat), standard);
    EXPECT_EQ(log.Count(Anvil::Severity::Info, "DemoPolishing"), 1);
    // The extra 0.05 s puts each check shortly after a switch: checker after the first interval,
    // standard after the second, checker after the third.
    RunFor(1.55);
    EXPECT_EQ(Shown(*shownSeat)->GetName(), "builtin:checker");
    RunFor(1.5);
    EXPECT_EQ(Shown(*shownSeat), standard);
    RunFor(1.5);
    EXPECT_EQ(Shown(*shownSeat)->GetName(), "builtin:checker");
    loader.StopPreviev();
    EXPECT_FALSE(loader.Previewing());
    // Two full intervals, in which a preview still running would have switched again.
    RunFor(3.0);
    EXPECT_EQ(Shown(*shownSeat)->GetName(), "builtin:checker") << "the look applied last stays";
}

TEST_F(LoadTextureTest, ALoaderCanLoadAndPreviewWhenItStarts)
{
    // Built by hand because loadOnStart has to be set while the object is inactive, and MakeLoader
    // activates it before returning. The test never calls Load itself.
    Anvil::GameObject& go = Anvil::GameObject::Create("Preview", scene);
    go.SetActive(false);
    auto& loader = go.AddComponent<LoadTexture>();
    loader.NameTexture = "Chair";
    loader.sceneObjects = {shownSeat};
    loader.loadOnStart = true;
    go.SetActive(true);
    RunFor(0.3);
    ASSERT_TRUE(loader.Loaded(0));
    EXPECT_EQ(Shown(*shownSeat), loader.Loaded(0));
    EXPECT_NE(Shown(*shownSeat), plainSeat);
}
} // namespace
