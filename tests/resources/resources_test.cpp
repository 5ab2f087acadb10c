/*
 * Checks the bitmaps, the icon and the sound byte by byte against their file formats, with no
 * image or audio library. Each test loads its file into a byte vector, asserts the exact length,
 * and then reads fields, pixels or samples by offset. That order matters, because several later
 * reads index the vector unchecked and would run past the end of a short file. Pixel builds on the
 * little-endian readers to turn a position into a colour, for both 24-bit and 4-bit bitmaps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tessolan {
namespace {

using TBytes = std::vector<std::uint8_t>;

// A file that can't be opened yields an empty vector rather than an error, so the size assertion
// in the calling test is what reports it. Binary mode keeps line-end bytes unconverted.
TBytes ReadResource(const std::string& name)
{
    std::ifstream file(std::filesystem::path(TESSOLAN_RESOURCES_DIR) / name, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::uint32_t U16(const TBytes& bytes, std::size_t at)
{
    // The checked at() throws on an offset past the end, which fails the test instead of reading
    // stray memory. Bytes F6 00 give 246.
    return static_cast<std::uint32_t>(bytes.at(at)) | static_cast<std::uint32_t>(bytes.at(at + 1)) << 8;
}

std::uint32_t U32(const TBytes& bytes, std::size_t at)
{
    return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

// Unlike the number readers, this does not check its range, so at + 4 must not exceed the size.
std::string Tag(const TBytes& bytes, std::size_t at)
{
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at);
    return {first, first + 4};
}

// Offsets in a BMP file: the file header, then the 40-byte information header.
constexpr std::size_t BmpFileSize = 2;
constexpr std::size_t BmpPixelOffset = 10;
constexpr std::size_t BmpInfoSize = 14;
constexpr std::size_t BmpWidth = 18;
constexpr std::size_t BmpHeight = 22;
constexpr std::size_t BmpPlanes = 26;
constexpr std::size_t BmpBits = 28;
constexpr std::size_t BmpCompression = 30;
constexpr std::size_t BmpPalette = 54;

// The colour of a pixel as 0xRRGGBB, with y counted from the top of the picture.
std::uint32_t Pixel(const TBytes& bmp, std::uint32_t x, std::uint32_t y)
{
    const std::uint32_t width = U32(bmp, BmpWidth);
    const std::uint32_t height = U32(bmp, BmpHeight);
    const std::uint32_t bits = U16(bmp, BmpBits);
    // Rows are padded to whole 32-bit words: 180 pixels of 24 bits make 540 bytes, and 16 pixels
    // of 4 bits make 8.
    const std::uint32_t stride = (width * bits + 31) / 32 * 4;
    // Rows are stored from the bottom up, so y = height - 1 is the row right at the pixel offset.
    // The subtraction is unsigned: y must be below height or it wraps round.
    const std::size_t row = U32(bmp, BmpPixelOffset) + std::size_t{stride} * (height - 1 - y);
    std::size_t colour = 0;
    if (bits == 24) {
        colour = row + std::size_t{x} * 3;
    } else {
        // Two pixels share a byte, the left one in the high half. The half is an index into
        // four-byte palette entries, so index 7 leads to offset 54 + 28 = 82.
        const std::uint8_t pair = bmp.at(row + x / 2);
        colour = BmpPalette + 4u * ((x % 2 == 0) ? pair >> 4 : pair & 0x0F);
    }
    // Stored blue, green, red: little-endian 0xRRGGBB.
    return U16(bmp, colour) | static_cast<std::uint32_t>(bmp.at(colour + 2)) << 16;
}

std::uint32_t Red(std::uint32_t rgb)
{
    return rgb >> 16;
}
std::uint32_t Green(std::uint32_t rgb)
{
    return rgb >> 8 & 0xFF;
}
std::uint32_t Blue(std::uint32_t rgb)
{
    return rgb & 0xFF;
}

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Silver = 0xC0C0C0;

struct TPictureCase {
    const char* File;
    std::uint32_t Width;
    std::uint32_t Height;
    std::uint32_t Bits;
    std::size_t FileSize;
    std::uint32_t SeeThrough;
};

TEST(SkinPictures, AreBottomUpUncompressedBitmapsOfTheirSizeWithTheirSeeThroughColourBottomLeft)
{
    const TPictureCase cases[] = {
        {"formback.bmp", 180, 180, 24, 97'254, Black},
        {"on.bmp", 40, 16, 24, 1'974, Black},
        {"off.bmp", 40, 16, 24, 1'974, Black},
        {"close.bmp", 16, 16, 4, 246, Silver},
    };
    for (const TPictureCase& c : cases) {
        SCOPED_TRACE(c.File);
        const TBytes bmp = ReadResource(c.File);
        // A wrong size leaves the whole test, not just this case, so the pictures after it go
        // unchecked.
        ASSERT_EQ(bmp.size(), c.FileSize);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(U32(bmp, BmpFileSize), c.FileSize);
        // Only the 4-bit picture has a palette, 16 entries of 4 bytes, which moves its pixels from
        // 54 to 118.
        EXPECT_EQ(U32(bmp, BmpPixelOffset), c.Bits == 4 ? 54u + 16u * 4u : 54u);
        EXPECT_EQ(U32(bmp, BmpInfoSize), 40u);
        EXPECT_EQ(U32(bmp, BmpWidth), c.Width);
        // A positive height marks rows stored bottom-up.
        EXPECT_EQ(U32(bmp, BmpHeight), c.Height);
        EXPECT_EQ(U16(bmp, BmpPlanes), 1u);
        EXPECT_EQ(U16(bmp, BmpBits), c.Bits);
        EXPECT_EQ(U32(bmp, BmpCompression), 0u);
        EXPECT_EQ(Pixel(bmp, 0, c.Height - 1), c.SeeThrough);
    }
}

TEST(SkinPictures, BackgroundIsBlackOnlyOutsideTheWindowCircle)
{
    const TBytes bmp = ReadResource("formback.bmp");
    ASSERT_EQ(bmp.size(), 97'254u);
    // The window's region keeps pixels up to 88.06 from the centre; 89 leaves a margin.
    int blackInside = 0;
    for (std::uint32_t y = 0; y < 180; ++y) {
        for (std::uint32_t x = 0; x < 180; ++x) {
            // Adding 0.5 measures from the middle of the pixel, and 90 is the centre of the
            // 180-pixel square. Corner pixel (0, 0) lies about 126.6 away, well outside the
            // circle.
            if (std::hypot(x + 0.5 - 90.0, y + 0.5 - 90.0) <= 89.0 && Pixel(bmp, x, y) == Black) {
                ++blackInside;
            }
        }
    }
    EXPECT_EQ(blackInside, 0);
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{179u, 0u}, std::pair{0u, 179u}, std::pair{179u, 179u}}) {
        EXPECT_EQ(Pixel(bmp, x, y), Black) << x << "," << y;
    }
    const std::uint32_t middle = Pixel(bmp, 90, 90);
    EXPECT_GT(Blue(middle), Red(middle));
    EXPECT_GT(Blue(middle), Green(middle));
}

TEST(SkinPictures, SwitchLettersAreGreenForOnAndRedForOff)
{
    struct TCase {
        const char* File;
        std::uint32_t (*Main)(std::uint32_t);
        std::uint32_t (*Other)(std::uint32_t);
    };
    for (const TCase& c : {TCase{"on.bmp", Green, Red}, TCase{"off.bmp", Red, Green}}) {
        SCOPED_TRACE(c.File);
        const TBytes bmp = ReadResource(c.File);
        ASSERT_EQ(bmp.size(), 1'974u);
        int ink = 0;
        int offColour = 0;
        for (std::uint32_t y = 0; y < 16; ++y) {
            for (std::uint32_t x = 0; x < 40; ++x) {
                const std::uint32_t rgb = Pixel(bmp, x, y);
                if (rgb != Black) {
                    ++ink;
                    // A tie counts as off colour, so a grey such as 0x808080 fails in either
                    // picture.
                    offColour += (c.Main(rgb) <= c.Other(rgb) || c.Main(rgb) <= Blue(rgb)) ? 1 : 0;
                }
            }
        }
        // Without this an all-black picture would pass, since it has no coloured pixel to count.
        EXPECT_GT(ink, 100);
        EXPECT_EQ(offColour, 0);
    }
}

TEST(SkinPictures, CloseGlyphIsARedCrossOnSilverWithTheStandardSixteenColours)
{
    const TBytes bmp = ReadResource("close.bmp");
    ASSERT_EQ(bmp.size(), 246u);
    const std::uint32_t vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                   0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (std::size_t i = 0; i < 16; ++i) {
        // Comparing all four bytes also requires the fourth byte of the entry to be zero.
        EXPECT_EQ(U32(bmp, BmpPalette + 4 * i), vga[i]) << i;
    }
    // Both diagonals cross the middle, so the centre and all four quarters carry red.
    for (const auto& [x, y] :
         {std::pair{7u, 7u}, std::pair{4u, 4u}, std::pair{11u, 4u}, std::pair{4u, 11u}, std::pair{11u, 11u}}) {
        const std::uint32_t rgb = Pixel(bmp, x, y);
        EXPECT_GT(Red(rgb), 0u) << x << "," << y;
        EXPECT_EQ(rgb & 0x00FFFF, 0u) << x << "," << y;
    }
    EXPECT_EQ(Pixel(bmp, 7, 1), Silver);
    EXPECT_EQ(Pixel(bmp, 1, 7), Silver);
}

TEST(ProgramIcon, HoldsOneSixteenColourImageOfThirtyTwoPixelsWithASeeThroughMask)
{
    const TBytes ico = ReadResource("tessolan.ico");
    // A 6-byte icon header and one 16-byte directory entry come before the image, whose 40-byte
    // header and 16-entry palette put the colour rows at 126. A colour row takes 16 bytes and a
    // mask row 4, so the mask starts at 638 and the file ends at 766.
    constexpr std::size_t image = 22;
    constexpr std::size_t colourRows = image + 40 + 16 * 4;
    constexpr std::size_t maskRows = colourRows + 32 * 16;
    ASSERT_EQ(ico.size(), maskRows + 32 * 4);
    EXPECT_EQ(U16(ico, 0), 0u);
    EXPECT_EQ(U16(ico, 2), 1u);
    EXPECT_EQ(U16(ico, 4), 1u);
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(ico[8], 16);
    EXPECT_EQ(U16(ico, 10), 1u);
    EXPECT_EQ(U16(ico, 12), 4u);
    EXPECT_EQ(U32(ico, 14), ico.size() - image);
    EXPECT_EQ(U32(ico, 18), image);
    EXPECT_EQ(U32(ico, image), 40u);
    EXPECT_EQ(U32(ico, image + 4), 32u);
    // An icon image's height counts its colour rows and its mask rows.
    EXPECT_EQ(U32(ico, image + 8), 64u);
    EXPECT_EQ(U16(ico, image + 14), 4u);
    // The mask is stored bottom-up; a set bit lets the background through.
    const auto seeThrough = [&](std::uint32_t x, std::uint32_t y) {
        // The leftmost pixel is the top bit of its byte. For (16, 16) this reads byte 638 + 60 + 2
        // = 700 and tests bit 0x80.
        return (ico[maskRows + 4 * (31 - y) + x / 8] & (0x80 >> (x % 8))) != 0;
    };
    EXPECT_TRUE(seeThrough(0, 0));
    EXPECT_TRUE(seeThrough(31, 0));
    EXPECT_FALSE(seeThrough(16, 16));
}

constexpr std::size_t WaveHeaderSize = 44;
constexpr std::size_t SoundSamples = 202'533;

TEST(HiddenSound, IsAnEightBitMonoRiffWaveWithTheExactSizes)
{
    const TBytes wav = ReadResource("hidden.wav");
    ASSERT_EQ(wav.size(), 202'577u);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    // The RIFF size leaves out the eight bytes of the tag and of the size itself: 202577 - 8 =
    // 202569.
    EXPECT_EQ(U32(wav, 4), 202'569u);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1u);
    EXPECT_EQ(U16(wav, 22), 1u);
    EXPECT_EQ(U32(wav, 24), 44'100u);
    EXPECT_EQ(U32(wav, 28), 44'100u);
    EXPECT_EQ(U16(wav, 32), 1u);
    EXPECT_EQ(U16(wav, 34), 8u);
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(U32(wav, 40), SoundSamples);
}

TEST(HiddenSound, StartsAndEndsInSilenceAndPlaysLoudlyWithoutClippingBetween)
{
    const TBytes wav = ReadResource("hidden.wav");
    ASSERT_EQ(wav.size(), WaveHeaderSize + SoundSamples);
    const std::vector<std::uint8_t> samples(wav.begin() + WaveHeaderSize, wav.end());
    // A fifth of a second at 44100 samples a second, which is 8820 samples.
    constexpr std::size_t leadIn = 44'100 / 5;
    for (std::size_t i = 0; i < leadIn; ++i) {
        ASSERT_EQ(samples[i], 128) << i;
    }
    EXPECT_EQ(samples.back(), 128);
    int loud = 0;
    int clipped = 0;
    for (const std::uint8_t sample : samples) {
        // Loud means at least 65 steps from 128, the resting level of unsigned 8-bit sound, on
        // either side.
        loud += (sample < 64 || sample > 192) ? 1 : 0;
        clipped += (sample == 0 || sample == 255) ? 1 : 0;
    }
    EXPECT_GT(loud, 1000);
    EXPECT_EQ(clipped, 0);
}

} // namespace
} // namespace tessolan
