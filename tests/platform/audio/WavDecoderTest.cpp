/*
 * Builds WAV files in memory, byte by byte, and checks what the decoder makes of them. MakeWav
 * turns a format description and raw data into a file, with switches that bend one detail at a
 * time. Good variants go through a parameterized test that compares mono float samples; bad ones
 * must give an empty clip and a message naming the fault. The last fixture writes such bytes to a
 * temporary folder to test loading by folder and by path.
 */
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioClip.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Anvil
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

// WAV stores numbers low byte first; the casts drop the higher bits, so 0x1234 becomes 34 12.
void Put16(Bytes& aOut, std::uint32_t aValue)
{
    aOut.push_back(std::uint8_t(aValue));
    aOut.push_back(std::uint8_t(aValue >> 8));
}
void Put32(Bytes& aOut, std::uint32_t aValue)
{
    Put16(aOut, aValue & 0xFFFF);
    Put16(aOut, aValue >> 16);
}
// Copies exactly four characters without the terminator, so aTag must have at least four.
void PutTag(Bytes& aOut, const char* aTag)
{
    for (int i = 0; i < 4; ++i)
        aOut.push_back(std::uint8_t(aTag[i]));
}

// The defaults describe a valid file, 16-bit mono PCM at 8000 Hz, so a test names just the fields
// it changes.
struct WavFormat
{
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    bool extensible = false;
    int blockAlignFix = 0;       // added to the correct block size
    std::size_t dataSizeFix = 0; // claimed on top of the data present
    bool oddChunkBefore = false; // an odd-sized chunk before the data, with its pad byte
};

Bytes MakeWav(const WavFormat& aFormat, const Bytes& aData)
{
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0); // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    // The extensible chunk has the 16 plain bytes, a 2-byte size field and the 22 bytes it
    // announces: 40 in all.
    Put32(b, aFormat.extensible ? 40 : 16);
    Put16(b, aFormat.extensible ? 0xFFFE : aFormat.format);
    Put16(b, aFormat.channels);
    Put32(b, aFormat.rate);
    // Bytes per frame: 2 channels of 16 bits give 4. The 4-bit case rounds down to 0.
    const std::uint32_t block = aFormat.channels * aFormat.bits / 8;
    Put32(b, aFormat.rate * block);
    Put16(b, std::uint16_t(block + aFormat.blockAlignFix));
    Put16(b, aFormat.bits);
    if (aFormat.extensible)
    {
        // The 22 bytes are 2 for the valid bits, 4 for the channel mask and 16 for the sub-format
        // GUID. The real format number sits in that GUID, since the main field holds 0xFFFE.
        Put16(b, 22);
        Put16(b, aFormat.bits);
        Put32(b, 0);
        Put16(b, aFormat.format); // sub-format GUID, first two bytes
        for (int i = 0; i < 14; ++i)
            b.push_back(0);
    }
    if (aFormat.oddChunkBefore)
    {
        PutTag(b, "LIST");
        // The size says 3 although 4 bytes follow: a pad byte is not counted. A reader that trusts
        // the size alone would look for the data chunk one byte too early.
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    PutTag(b, "data");
    Put32(b, std::uint32_t(aData.size() + aFormat.dataSizeFix));
    b.insert(b.end(), aData.begin(), aData.end());
    // The RIFF size leaves out the tag and the size field itself, 8 bytes, and is known only once
    // everything is appended.
    const std::uint32_t riff = std::uint32_t(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

struct DecodeCase
{
    const char* name;
    WavFormat format;
    Bytes data;
    std::vector<float> expected;
};

class WavDecode : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(WavDecode, GivesMonoSamples)
{
    const DecodeCase& c = GetParam();
    std::string error;
    const AudioClip clip = AudioClip::DecodeWav(MakeWav(c.format, c.data), "w", &error);
    // A good file must leave the error text untouched, since a clip can come back together with a
    // message when data is cut short.
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(clip.SampleCount(), c.expected.size());
    EXPECT_EQ(clip.SampleRate(), int(c.format.rate));
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(clip.Samples()[i], c.expected[i], 1e-6f) << i;
}

// Copies the bit pattern of each float, because Put32 takes integers and a plain conversion would
// turn 0.25 into 0.
Bytes Float32(std::initializer_list<float> aValues)
{
    Bytes b;
    for (float f : aValues)
    {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        Put32(b, u);
    }
    return b;
}

// Integers are scaled by half their range: 16-bit 0x4000 is 16384 / 32768 = 0.5, and 0xC000 is
// -0.5. 8-bit data is unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5 and 0 gives -1.
// The stereo frames average to (0.5 + 0) / 2 = 0.25 and (-0.5 - 0.5) / 2 = -0.5.
INSTANTIATE_TEST_SUITE_P(
    Audio, WavDecode,
    ::testing::Values(
        DecodeCase{"Pcm16", {}, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F}, {0.5f, -0.5f, 32767.f / 32768.f}},
        DecodeCase{"Pcm8Unsigned", {.bits = 8}, {128, 192, 0}, {0.f, 0.5f, -1.f}},
        DecodeCase{"Pcm24", {.bits = 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, {0.5f, -0.5f}},
        DecodeCase{"Pcm32", {.bits = 32}, {0x00, 0x00, 0x00, 0x40}, {0.5f}},
        DecodeCase{"Float32", {.format = 3, .bits = 32}, Float32({0.25f, -0.75f}), {0.25f, -0.75f}},
        DecodeCase{"StereoIsAveraged",
                   {.channels = 2},
                   {0x00, 0x40, 0x00, 0x00, 0x00, 0xC0, 0x00, 0xC0},
                   {0.25f, -0.5f}},
        DecodeCase{"Extensible", {.format = 1, .extensible = true}, {0x00, 0x20}, {0.25f}},
        DecodeCase{"PaddedChunkBeforeData", {.oddChunkBefore = true}, {0x00, 0x40}, {0.5f}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(WavDecodeErrors, SayWhatIsWrong)
{
    // Each built file has one fault. For BlockAlign the right size is 2 bytes and the fix adds 1,
    // hence the 3 in the message.
    struct
    {
        const char* name;
        Bytes bytes;
        const char* message;
    } const cases[] = {
        {"Empty", {}, "not a WAV file"},
        {"Text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV file"},
        {"Adpcm", MakeWav({.format = 2, .bits = 4}, {1, 2}), "unsupported encoding (format 2, 4 bits)"},
        {"Float16", MakeWav({.format = 3, .bits = 16}, {1, 2}), "unsupported encoding (format 3, 16 bits)"},
        {"BlockAlign", MakeWav({.blockAlignFix = 1}, {1, 2}), "block size 3 does not match"},
        {"NoChannels", MakeWav({.channels = 0}, {}), "channel count 0"},
        {"NoRate", MakeWav({.rate = 0}, {1, 2}), "sample rate 0"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        const AudioClip clip = AudioClip::DecodeWav(c.bytes, c.name, &error);
        EXPECT_TRUE(clip.IsEmpty()) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }

    // With no samples, the file ends in the 8-byte data header, so cutting 8 bytes removes that
    // chunk and nothing else.
    Bytes noData = MakeWav({}, {});
    noData.resize(noData.size() - 8); // drop the data chunk header
    std::string error;
    EXPECT_TRUE(AudioClip::DecodeWav(noData, "n", &error).IsEmpty());
    EXPECT_EQ(error, "no data chunk");
}

TEST(WavDecodeErrors, CutShortDataKeepsTheWholeFrames)
{
    std::string error;
    // Five bytes are present while the header claims 105. They hold two whole 2-byte frames; the
    // odd fifth byte is dropped. The clip is usable and the error is set as well.
    const AudioClip clip =
        AudioClip::DecodeWav(MakeWav({.dataSizeFix = 100}, {0x00, 0x40, 0x00, 0xC0, 0x11}), "cut", &error);
    EXPECT_EQ(clip.SampleCount(), 2u);
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
}

class WavFiles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _dir = std::filesystem::temp_directory_path() / ("wb_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    void Write(const std::string& aName, const Bytes& aBytes) const
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it. Binary mode keeps the bytes unchanged.
        std::ofstream(_dir / aName, std::ios::binary)
            .write(reinterpret_cast<const char*>(aBytes.data()), aBytes.size());
    }
    std::filesystem::path _dir;
};

TEST_F(WavFiles, FolderLoadsGoodFilesAndReportsBrokenOnes)
{
    Write("Hammer.wav", MakeWav({}, {0x00, 0x40}));
    Write("Bell.WAV", MakeWav({.rate = 22050}, {0x00, 0x40, 0x00, 0x40}));
    Write("Broken.wav", Bytes{'n', 'o', 'p', 'e'});
    Write("notes.txt", Bytes{'x'});
    Anvil::Test::LogCapture log;
    AudioBank bank;
    // Hammer and Bell count, the latter despite its upper-case extension. Broken.wav is left out
    // with a warning, and notes.txt is not taken as a sound.
    EXPECT_EQ(bank.LoadFolder(_dir.string()), 2);
    EXPECT_EQ(bank.Names(), (std::vector<std::string>{"Bell", "Hammer"}));
    EXPECT_EQ(bank.Get("Bell").SampleRate(), 22050);
    EXPECT_EQ(log.Count(Severity::Warning, "Broken.wav: not a WAV file"), 1) << log.Dump();

    EXPECT_TRUE(bank.Get("Anvil").IsEmpty());
    EXPECT_TRUE(log.Contains("No sound named 'Anvil'")) << log.Dump();
    EXPECT_EQ(bank.LoadFolder((_dir / "missing").string()), 0);
    EXPECT_TRUE(log.Contains("does not exist")) << log.Dump();
    EXPECT_TRUE(AudioClip::LoadWav((_dir / "gone.wav").string()).IsEmpty());
    EXPECT_TRUE(log.Contains("gone.wav: cannot open the sound file")) << log.Dump();
}
} // namespace
} // namespace Anvil
