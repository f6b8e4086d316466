// RIFF/WAVE decoding for AudioClip::DecodeWav.
#include "platform/audio/AudioClip.h"

#include <cstring>

namespace Anvil
{
namespace
{
std::uint32_t U32(const std::uint8_t* aP)
{
    // Bytes are joined low byte first, so neither alignment nor the host's byte order matters. The
    // top byte is widened to unsigned before its shift, because 0x80 or more shifted by 24 would
    // reach the sign bit of an int. The caller must have checked that four bytes are there.
    return aP[0] | (aP[1] << 8) | (aP[2] << 16) | (std::uint32_t(aP[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* aP)
{
    return std::uint16_t(aP[0] | (aP[1] << 8));
}

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// One sample of the given encoding at aP, as a float in [-1, 1].
float ReadSample(const std::uint8_t* aP, std::uint16_t aFormat, int aBits)
{
    if (aFormat == FormatFloat)
    {
        if (aBits == 32)
        {
            float f;
            const std::uint32_t u = U32(aP);
            std::memcpy(&f, &u, sizeof f);
            return f;
        }
        // DecodeWav lets only 32 or 64 float bits through, so this is a 64-bit double, stored low
        // word first.
        std::uint64_t u = U32(aP) | (std::uint64_t(U32(aP + 4)) << 32);
        double d;
        std::memcpy(&d, &u, sizeof d);
        return float(d);
    }
    switch (aBits)
    {
    case 8:
        return (float(aP[0]) - 128.f) / 128.f; // 8-bit WAV is unsigned
    case 16:
        // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just below 1.
        return float(std::int16_t(U16(aP))) / 32768.f;
    case 24:
    {
        std::int32_t v = std::int32_t(aP[0] | (aP[1] << 8) | (aP[2] << 16));
        // Extends the sign of bit 23 by hand: bytes FF FF FF give 16777215, minus 16777216 is -1.
        if (v & 0x800000) v -= 0x1000000;
        return float(v) / 8388608.f;
    }
    default:
        return float(double(std::int32_t(U32(aP))) / 2147483648.0);
    }
}
} // namespace

// Walks the chunks to find the format and the data, checks both, then mixes every frame down to
// mono. A failure returns an empty clip with the reason in aError. A shortened data chunk also
// writes to aError but still returns a clip, so a message alone does not mean failure.
AudioClip AudioClip::DecodeWav(std::span<const std::uint8_t> aBytes, std::string aName, std::string* aError)
{
    const auto fail = [&](std::string aWhy)
    {
        if (aError) *aError = std::move(aWhy);
        return AudioClip{};
    };
    const std::uint8_t* p = aBytes.data();
    const std::size_t size = aBytes.size();
    // The length test comes first so that both comparisons stay inside the buffer.
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return fail("not a WAV file (no RIFF/WAVE header)");

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    bool truncated = false;

    std::size_t pos = 12;
    while (pos + 8 <= size)
    {
        const std::uint8_t* chunk = p + pos;
        const std::size_t chunkSize = U32(chunk + 4);
        const std::size_t bodyStart = pos + 8;
        const std::size_t available = size - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            // The declared size and the bytes really present are both tested, as a chunk can claim
            // more than the file holds.
            if (chunkSize < 16 || available < 16) return fail("the format chunk is too short");
            const std::uint8_t* f = chunk + 8;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == FormatExtensible)
            {
                if (chunkSize < 40 || available < 40) return fail("the extensible format chunk is too short");
                format = U16(f + 24); // the sub-format GUID starts with the plain format code
            }
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            data = chunk + 8;
            dataSize = chunkSize;
            if (dataSize > available)
            {
                dataSize = available;
                truncated = true;
            }
            // The walk ends at the first data chunk, so a format chunk placed after it is not seen
            // and decoding fails below.
            break;
        }
        // Chunks are padded to an even size.
        if (chunkSize > available) break;
        // An odd body has one pad byte: a 5-byte body starting at 20 puts the next header at 26.
        pos = bodyStart + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    const bool pcm = format == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == FormatFloat && (bits == 32 || bits == 64);
    if (!pcm && !flt)
        return fail("unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
                    " bits); use PCM or float");
    if (channels == 0 || channels > 16) return fail("unsupported channel count " + std::to_string(channels));
    if (rate == 0 || rate > 384000) return fail("unsupported sample rate " + std::to_string(rate));
    // 16-bit stereo gives 2 * 2 = 4 bytes. The checks above rule out zero bits and zero channels,
    // so the division below has a non-zero divisor.
    const std::size_t frameBytes = std::size_t(bits / 8) * channels;
    if (blockAlign != frameBytes)
        return fail("block size " + std::to_string(blockAlign) + " does not match " +
                    std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");

    // Integer division drops an incomplete last frame: 10 bytes at 4 per frame make 2 frames.
    const std::size_t frames = dataSize / frameBytes;
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
    {
        float sum = 0.f;
        for (std::size_t c = 0; c < channels; ++c)
            sum += ReadSample(data + i * frameBytes + c * (bits / 8), format, bits);
        // The average keeps the mix within the range of its channels: 0.5 and -0.1 give 0.2.
        samples[i] = sum / float(channels);
    }
    if (truncated && aError)
        *aError =
            "the data chunk is cut short; playing the " + std::to_string(frames) + " whole frames present";
    return FromSamples(std::move(aName), std::move(samples), int(rate));
}
} // namespace Anvil
