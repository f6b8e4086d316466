/*
 * Checks how a struct is stored in prefs under one key per declared field, how it is read back,
 * and how numbers in text are parsed. The struct names its fields and keys in DeclarePrefs, which
 * Serialize and Deserialize work from. Some tests serialize and inspect the raw keys, others plant
 * raw keys and deserialize, so the stored form is checked as well as the object. Each fixture test
 * has its own temporary store.
 */
#include "shell/save/LoomPrefs.h"

#include "platform/prefs/Prefs.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/shell/TempPrefs.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kiln;
using Anvil::Prefs;

namespace
{
enum class Mood
{
    Calm = 0,
    Busy = 1,
};
// Stands for a type that prefs cannot store. Its default of 5 shows whether anything touched it.
struct Opaque
{
    int inside = 5;
};

// Every stored kind, and one that is not stored.
struct Everything
{
    // The tests rely on these defaults to recognise a field that was left alone, such as count 3
    // or title "bench".
    int count = 3;
    float speed = 1.5f;
    bool flag = true;
    std::string title = "bench";
    Anvil::Vector2 size{1, 2};
    Anvil::Vector3 spot{1, 2, 3};
    Anvil::Quaternion turn{1, 0, 0, 0};
    Anvil::Color tint{1, 0.5f, 0, 1};
    Mood mood = Mood::Calm;
    std::vector<int> steps{1, 2};
    std::vector<float> weights{0.5f};
    Opaque opaque;

    // The visitor type is a template parameter, so one list can serve different visitors. The
    // opaque field is declared like the rest, which means it is skipped for its type and not
    // because it was left out.
    template <typename V> static void DeclarePrefs(V& aPrefs)
    {
        aPrefs.Field(PrefsAttribute("count"), &Everything::count)
            .Field(PrefsAttribute("speed"), &Everything::speed)
            .Field(PrefsAttribute("flag"), &Everything::flag)
            .Field(PrefsAttribute("title"), &Everything::title)
            .Field(PrefsAttribute("size"), &Everything::size)
            .Field(PrefsAttribute("spot"), &Everything::spot)
            .Field(PrefsAttribute("turn"), &Everything::turn)
            .Field(PrefsAttribute("tint"), &Everything::tint)
            .Field(PrefsAttribute("mood"), &Everything::mood)
            .Field(PrefsAttribute("steps"), &Everything::steps)
            .Field(PrefsAttribute("weights"), &Everything::weights)
            .Field(PrefsAttribute("opaque"), &Everything::opaque);
    }
};

class LoomPrefsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A Mood is stored by the name of its value, so the names have to be registered before a
        // test serializes one.
        Anvil::TypeRegistry::RegisterEnum<Mood>("LoomPrefsTest.Mood",
                                                {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}});
    }

    Kiln::Test::TempPrefs prefs;
};

TEST_F(LoomPrefsTest, EveryStoredKindRoundTripsUnderItsOwnKey)
{
    Everything out;
    // Every value differs from its default, so a field that fails to load cannot pass by chance.
    // The quotes in the title show that such text comes back unaltered.
    out.count = -7;
    out.speed = 0.1f;
    out.flag = false;
    out.title = "saw \"blade\"";
    out.size = {0.25f, -3};
    out.spot = {1e-3f, 2.5f, -1e6f};
    out.turn = Anvil::Quaternion(0.5f, 0.5f, -0.5f, 0.5f);
    out.tint = {0.2f, 0.4f, 0.6f, 0.8f};
    out.mood = Mood::Busy;
    out.steps = {3, -1, 40};
    out.weights = {1.05f, 0, 2.5f};
    out.opaque.inside = 9;
    LoomPrefs::Serialize(out);

    // A bool is stored as an integer. The fallback 7 differs from the expected 0, so a missing key
    // would fail here.
    EXPECT_EQ(Prefs::GetInt("flag", 7), 0);
    EXPECT_EQ(Prefs::GetString("mood"), "Busy");
    // Lists and vectors become one string with spaces between the numbers, and whole numbers carry
    // no decimal point.
    EXPECT_EQ(Prefs::GetString("steps"), "3 -1 40");
    EXPECT_EQ(Prefs::GetString("size"), "0.25 -3");
    EXPECT_FALSE(Prefs::HasKey("opaque"));

    Everything in;
    LoomPrefs::Deserialize(in);
    EXPECT_EQ(in.count, -7);
    EXPECT_FLOAT_EQ(in.speed, 0.1f);
    EXPECT_FALSE(in.flag);
    EXPECT_EQ(in.title, out.title);
    EXPECT_EQ(in.size, out.size);
    EXPECT_EQ(in.spot, out.spot);
    EXPECT_EQ(in.turn, out.turn);
    // A colour may lose precision when stored, so each channel may be off by one 8-bit step, about
    // 0.004. The loop reaches the four channels as floats lying side by side from r.
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR((&in.tint.r)[c], (&out.tint.r)[c], 1.f / 255.f);
    EXPECT_EQ(in.mood, Mood::Busy);
    EXPECT_EQ(in.steps, out.steps);
    EXPECT_EQ(in.weights, out.weights);
    EXPECT_EQ(in.opaque.inside, 5); // not stored: unchanged
}

TEST_F(LoomPrefsTest, MissingKeysLeaveEveryFieldAsItWas)
{
    Everything box;
    box.count = 11;
    box.title = "kept";
    Anvil::Test::LogCapture log;
    LoomPrefs::Deserialize(box);
    EXPECT_EQ(box.count, 11);
    EXPECT_EQ(box.title, "kept");
    EXPECT_EQ(box.steps, (std::vector<int>{1, 2}));
    // An absent key is a normal state and must stay silent, unlike a key that holds the wrong
    // kind.
    EXPECT_EQ(log.Count(Anvil::Severity::Warning), 0);
}

TEST_F(LoomPrefsTest, BooleansReadTrueOnlyAboveZero)
{
    Everything box;
    for (auto [stored, expected] : {std::pair{2, true}, {1, true}, {0, false}, {-1, false}})
    {
        Prefs::SetInt("flag", stored);
        // Starts from the opposite value, so only a real read can satisfy the check. For -1 the
        // flag starts true and has to become false.
        box.flag = !expected;
        LoomPrefs::Deserialize(box);
        EXPECT_EQ(box.flag, expected) << stored;
    }
}

TEST_F(LoomPrefsTest, KeysHoldingAnotherKindKeepTheFieldAndWarn)
{
    // The text "12" would parse as a number, but the key holds a string, so it is refused and not
    // converted. "Sleepy" is the right kind but names no registered value. All three fields keep
    // their defaults.
    Prefs::SetString("count", "12");
    Prefs::SetInt("title", 4);
    Prefs::SetString("mood", "Sleepy");
    Everything box;
    Anvil::Test::LogCapture log;
    LoomPrefs::Deserialize(box);
    EXPECT_EQ(box.count, 3);
    EXPECT_EQ(box.title, "bench");
    EXPECT_EQ(box.mood, Mood::Calm);
    EXPECT_EQ(
        log.Count(Anvil::Severity::Warning, "\"count\" holds a string where an integer belongs; keeping 3"),
        1)
        << log.Dump();
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "\"title\" holds an integer"), 1);
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "\"Sleepy\", which names no value"), 1);
}

TEST(LoomPrefsText, NumbersParseTheSameInEveryLocaleAndBadTextIsZero)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Parsing stops at the first character that does not fit, so "1,5" gives 1 even where a comma
    // is the decimal sign. Leading spaces and a plus sign are accepted. The words for non-finite
    // numbers give 0, as other bad text does.
    for (const Case& c : {Case{"1.5", 1.5},
                          {"-0.25", -0.25},
                          {"+3", 3},
                          {" 2", 2},
                          {"1e3", 1000},
                          {"1,5", 1},
                          {"abc", 0},
                          {"", 0},
                          {"nan", 0},
                          {"inf", 0}})
        EXPECT_DOUBLE_EQ(LoomPrefs::ParseDouble(c.text), c.value) << c.text;
    // Too few numbers leave the remaining components at 0, and extra spaces between numbers are
    // skipped.
    EXPECT_EQ(LoomPrefs::StrToVec3("1 2"), Anvil::Vector3(1, 2, 0));
    EXPECT_EQ(LoomPrefs::StrToVec2("  4   5 "), Anvil::Vector2(4, 5));
    // The text has to carry enough digits for the four floats to compare equal after the trip.
    EXPECT_EQ(LoomPrefs::StrToQuat(LoomPrefs::QuatToStr(Anvil::Quaternion(0.1f, 0.2f, 0.3f, 0.4f))),
              Anvil::Quaternion(0.1f, 0.2f, 0.3f, 0.4f));
}
} // namespace
