#include "ui/toolkit/AnimationEncoder.h"
#include "ui/toolkit/AnimationWriter.h"
#include "ui/toolkit/OctreeQuantizer.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace file_AnimationEncoderTest {

namespace
{
namespace fs = std::filesystem;

// A folder of its own for each test, removed at its end.
class AnimationEncoderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = fs::path(wxFileName::CreateTempFileName("animation").utf8_string());
        fs::remove(folder_);
        fs::create_directory(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    wxString Path(const char* name) const { return wxString::FromUTF8((folder_ / name).string()); }

    static std::string Bytes(const wxString& path)
    {
        std::ifstream file(path.utf8_string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    fs::path folder_;
};

struct GifCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

GifFile Slurp(const wxString& path)
{
    int error = 0;
    GifFile gif(DGifOpenFileName(path.utf8_str(), &error));
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    if (gif != nullptr)
    {
        EXPECT_EQ(DGifSlurp(gif.get()), GIF_OK) << GifErrorString(gif->Error);
    }
    return gif;
}

wxImage Filled(int width, int height, unsigned char red, unsigned char green, unsigned char blue)
{
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    return image;
}

// The colour the file shows at a pixel of one of its images.
GifColorType ColourAt(const SavedImage& image, int x, int y)
{
    const GifByteType index = image.RasterBits[y * image.ImageDesc.Width + x];
    return image.ImageDesc.ColorMap->Colors[index];
}

int DelayOf(const SavedImage& image)
{
    for (int i = 0; i < image.ExtensionBlockCount; ++i)
        if (image.ExtensionBlocks[i].Function == GRAPHICS_EXT_FUNC_CODE)
        {
            GraphicsControlBlock control;
            DGifExtensionToGCB(image.ExtensionBlocks[i].ByteCount, image.ExtensionBlocks[i].Bytes, &control);
            return control.DelayTime;
        }
    ADD_FAILURE() << "no graphic control block";
    return -1;
}

TEST_F(AnimationEncoderTest, DelayInWholeHundredthsAndTheRateItPlays)
{
    struct Case
    {
        double requested;
        int delay;
        double actual;
    };
    const Case cases[] = {
        {10, 10, 10.0},
        {15, 7, 100.0 / 7},
        {15.3, 7, 100.0 / 7},
        {15.4, 6, 100.0 / 6},
        {20, 6, 100.0 / 6},
        {0, 6, 16.666666666666668},
        {-5, 6, 100.0 / 6},
        {std::numeric_limits<double>::quiet_NaN(), 6, 100.0 / 6},
        {std::numeric_limits<double>::infinity(), 6, 100.0 / 6},
        {1, 100, 1.0},
        // A delay beyond the file's 16-bit field is held at its largest value, so the rate
        // reported is the one the file plays.
        {0.001, 65535, 100.0 / 65535},
    };
    AnimationWriter writer(Path("rate.gif"), AnimationWriter::kAnimatedGif);
    ASSERT_TRUE(writer.IsOk());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(wxAnimationGIFEncoder::DelayFor(c.requested), c.delay);
        EXPECT_EQ(writer.GetActualFramesPerSecond(c.requested), c.actual);
    }
}

TEST_F(AnimationEncoderTest, WriterClosedWithoutFramesLeavesOnlyTheTrailer)
{
    AnimationWriter writer(Path("empty.gif"), AnimationWriter::kAnimatedGif);
    ASSERT_TRUE(writer.IsOk());
    writer.Close();
    EXPECT_FALSE(writer.IsOk());
    EXPECT_EQ(Bytes(Path("empty.gif")), "\x3B");
    EXPECT_EQ(fs::status(Path("empty.gif").utf8_string()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AnimationEncoderTest, HeaderScreenAndLoopBlockOfTheFirstFrame)
{
    struct Case
    {
        int loopCount;
        std::string loopBlock;
    };
    const Case cases[] = {
        {0, std::string("\x03\x01\x00\x00\x00", 5)},
        {3, std::string("\x03\x01\x03\x00\x00", 5)},
        {0x1234, std::string("\x03\x01\x34\x12\x00", 5)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.loopCount);
        {
            AnimationWriter writer(Path("loop.gif"), AnimationWriter::kAnimatedGif);
            writer.SetLoopCount(c.loopCount);
            writer.SetFramesPerSecond(10);
            ASSERT_TRUE(writer.AddFrame(Filled(300, 2, 0, 0, 0)));
        }
        const std::string bytes = Bytes(Path("loop.gif"));
        // Signature, screen 300 x 2, packed 0x77, background 0, aspect 0.
        EXPECT_EQ(bytes.substr(0, 13), std::string("GIF89a\x2C\x01\x02\x00\x77\x00\x00", 13));
        EXPECT_EQ(bytes.substr(13, 14), std::string("\x21\xFF\x0BNETSCAPE2.0"));
        EXPECT_EQ(bytes.substr(27, 5), c.loopBlock);
        // The frame's graphic control block: left in place, delay 10, no transparency.
        EXPECT_EQ(bytes.substr(32, 8), std::string("\x21\xF9\x04\x04\x0A\x00\xFF\x00", 8));
        EXPECT_EQ(bytes.back(), '\x3B');
    }
}

TEST_F(AnimationEncoderTest, ThreeFramesReadBackWithTheirDelayAndExactBlackAndWhite)
{
    {
        AnimationWriter writer(Path("three.gif"), AnimationWriter::kAnimatedGif);
        writer.SetFramesPerSecond(15);
        for (int frame = 0; frame < 3; ++frame)
        {
            wxImage image = Filled(20, 10, 0, 0, 0);
            image.SetRGB(wxRect(0, 0, 10, 10), 255, 255, 255);
            image.SetRGB(wxRect(frame, 0, 1, 1), 200, 100, 50);
            image.SetRGB(wxRect(19, 9, 1, 1), 1, 1, 1);
            ASSERT_TRUE(writer.AddFrame(image));
        }
    }
    GifFile gif = Slurp(Path("three.gif"));
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(gif->ImageCount, 3);
    EXPECT_EQ(gif->SWidth, 20);
    EXPECT_EQ(gif->SHeight, 10);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const SavedImage& image = gif->SavedImages[i];
        EXPECT_EQ(DelayOf(image), 7);
        EXPECT_FALSE(image.ImageDesc.Interlace);
        ASSERT_NE(image.ImageDesc.ColorMap, nullptr);
        // Black, white and two leaves, padded to four entries.
        EXPECT_EQ(image.ImageDesc.ColorMap->ColorCount, 4);
        const GifColorType white = ColourAt(image, 5, 5);
        const GifColorType black = ColourAt(image, 15, 5);
        const GifColorType marked = ColourAt(image, i, 0);
        EXPECT_EQ((std::vector<int>{white.Red, white.Green, white.Blue}), (std::vector<int>{255, 255, 255}));
        EXPECT_EQ((std::vector<int>{black.Red, black.Green, black.Blue}), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ((std::vector<int>{marked.Red, marked.Green, marked.Blue}), (std::vector<int>{200, 100, 50}));
        // Nearly black is not black: it keeps its own leaf.
        EXPECT_NE(image.RasterBits[9 * 20 + 19], image.RasterBits[5 * 20 + 15]);
    }
}

TEST_F(AnimationEncoderTest, LargerLaterFrameIsWrittenBeyondTheScreen)
{
    {
        AnimationWriter writer(Path("grow.gif"), AnimationWriter::kAnimatedGif);
        ASSERT_TRUE(writer.AddFrame(Filled(4, 3, 255, 255, 255)));
        ASSERT_TRUE(writer.AddFrame(Filled(8, 6, 0, 0, 0)));
    }
    GifFile gif = Slurp(Path("grow.gif"));
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(gif->ImageCount, 2);
    EXPECT_EQ(gif->SWidth, 4);
    EXPECT_EQ(gif->SHeight, 3);
    EXPECT_EQ(gif->SavedImages[1].ImageDesc.Width, 8);
    EXPECT_EQ(gif->SavedImages[1].ImageDesc.Height, 6);
    EXPECT_EQ(gif->SavedImages[1].ImageDesc.Left, 0);
    EXPECT_EQ(gif->SavedImages[1].ImageDesc.Top, 0);
}

TEST_F(AnimationEncoderTest, RefusesWhatTheFileCannotHold)
{
    AnimationWriter writer(Path("refused.gif"), AnimationWriter::kAnimatedGif);
    EXPECT_FALSE(writer.AddFrame(wxImage()));
    EXPECT_FALSE(writer.AddFrame(wxImage(65536, 1, false)));
    EXPECT_TRUE(writer.AddFrame(Filled(2, 2, 0, 0, 0)));

    AnimationWriter nowhere(Path("missing-folder/x.gif"), AnimationWriter::kAnimatedGif);
    EXPECT_FALSE(nowhere.IsOk());
    EXPECT_FALSE(nowhere.AddFrame(Filled(2, 2, 0, 0, 0)));

    AnimationWriter unknown(Path("unknown.gif"), 3);
    EXPECT_FALSE(unknown.IsOk());
    EXPECT_EQ(unknown.GetActualFramesPerSecond(25), 25);
    EXPECT_FALSE(unknown.AddFrame(Filled(2, 2, 0, 0, 0)));
    EXPECT_FALSE(fs::exists(Path("unknown.gif").utf8_string()));
}

TEST_F(AnimationEncoderTest, SequenceWriterNumbersItsFiles)
{
    AnimationWriter writer(Path("frame.png"), AnimationWriter::kImageSequence);
    ASSERT_TRUE(writer.IsOk());
    writer.SetFramesPerSecond(10);
    EXPECT_EQ(writer.GetActualFramesPerSecond(25), 25);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(writer.AddFrame(Filled(3, 2, 10 * frame, 0, 0)));
    writer.Close();
    for (const char* name : {"frame 0001.png", "frame 0002.png", "frame 0003.png"})
    {
        SCOPED_TRACE(name);
        wxImage image;
        ASSERT_TRUE(image.LoadFile(Path(name)));
        EXPECT_EQ(image.GetWidth(), 3);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3);
}

TEST(OctreeQuantizerTest, OnlyBlackAndWhiteGiveTwoEntries)
{
    const unsigned char rgb[] = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0};
    const QuantizedFrame frame = QuantizeFrame(rgb, 4);
    EXPECT_EQ(frame.palette, (std::vector<QuantizedFrame::Colour>{{0, 0, 0}, {255, 255, 255}}));
    EXPECT_EQ(frame.indices, (std::vector<unsigned char>{0, 1, 1, 0}));
}

TEST(OctreeQuantizerTest, ColoursThatDifferInBitZeroShareALeafWithTheirTruncatedMean)
{
    const unsigned char rgb[] = {10, 20, 30, 11, 21, 31, 0, 0, 0};
    const QuantizedFrame frame = QuantizeFrame(rgb, 3);
    EXPECT_EQ(frame.palette,
              (std::vector<QuantizedFrame::Colour>{{0, 0, 0}, {255, 255, 255}, {10, 20, 30}}));
    EXPECT_EQ(frame.indices, (std::vector<unsigned char>{2, 2, 0}));
}

// 255 leaves: the inner node of the lowest level with the fewest pixels at that moment is folded,
// here the pair (0, 0, 200) and (2, 0, 200) of two pixels rather than the pair of three.
TEST(OctreeQuantizerTest, FoldsTheNodeWithTheFewestPixelsFirst)
{
    std::vector<unsigned char> rgb;
    auto add = [&rgb](int red, int green, int blue) {
        rgb.insert(rgb.end(), {static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                               static_cast<unsigned char>(blue)});
    };
    for (int i = 0; i < 251; ++i)
        add(4 * (i % 64), 4 * (i / 64), 100);
    add(0, 0, 200);
    add(2, 0, 200);
    add(0, 8, 200);
    add(0, 8, 200);
    add(2, 8, 200);
    add(2, 8, 200);
    const QuantizedFrame frame = QuantizeFrame(rgb.data(), rgb.size() / 3);
    auto has = [&frame](QuantizedFrame::Colour colour) {
        return std::find(frame.palette.begin(), frame.palette.end(), colour) != frame.palette.end();
    };
    EXPECT_EQ(frame.palette.size(), 256u);
    EXPECT_TRUE(has({1, 0, 200}));
    EXPECT_FALSE(has({0, 0, 200}));
    EXPECT_TRUE(has({0, 8, 200}));
    EXPECT_TRUE(has({2, 8, 200}));
    EXPECT_EQ(frame.indices[251], frame.indices[252]);
}

// Far more colours than entries: the tree is folded, every pixel still maps to an entry, and the
// folded leaves hold the mean of what they gathered.
TEST(OctreeQuantizerTest, ManyColoursFoldIntoAFullTable)
{
    std::vector<unsigned char> rgb;
    std::uint32_t state = 7;
    for (int i = 0; i < 20000; ++i)
    {
        state = state * 1664525u + 1013904223u;
        rgb.push_back(static_cast<unsigned char>(state >> 24));
        rgb.push_back(static_cast<unsigned char>(state >> 16));
        rgb.push_back(static_cast<unsigned char>(state >> 8));
    }
    const std::size_t pixels = rgb.size() / 3;
    const QuantizedFrame frame = QuantizeFrame(rgb.data(), pixels);
    // A fold can remove more leaves than needed, so the palette need not be full; its table is
    // the next power of two, 256.
    ASSERT_LE(frame.palette.size(), 256u);
    EXPECT_GT(frame.palette.size(), 128u);
    EXPECT_EQ(frame.palette[0], (QuantizedFrame::Colour{0, 0, 0}));
    EXPECT_EQ(frame.palette[1], (QuantizedFrame::Colour{255, 255, 255}));
    ASSERT_EQ(frame.indices.size(), pixels);
    double error = 0;
    for (std::size_t i = 0; i < pixels; ++i)
    {
        ASSERT_GE(frame.indices[i], 2);
        const QuantizedFrame::Colour& c = frame.palette[frame.indices[i]];
        error += std::abs(c.red - rgb[3 * i]) + std::abs(c.green - rgb[3 * i + 1]) + std::abs(c.blue - rgb[3 * i + 2]);
    }
    // Uniform noise over 254 cells of the colour cube: about a sixth of a cell's side per
    // component; a palette that ignored the pixels would be several times worse.
    EXPECT_LT(error / (3.0 * pixels), 24.0);
}

TEST_F(AnimationEncoderTest, FrameOfManyColoursGetsAFullTableStartingBlackAndWhite)
{
    wxImage image(64, 64, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(4 * x), static_cast<unsigned char>(4 * y),
                         static_cast<unsigned char>(x ^ y));
    {
        AnimationWriter writer(Path("many.gif"), AnimationWriter::kAnimatedGif);
        ASSERT_TRUE(writer.AddFrame(image));
    }
    GifFile gif = Slurp(Path("many.gif"));
    ASSERT_NE(gif, nullptr);
    const ColorMapObject* map = gif->SavedImages[0].ImageDesc.ColorMap;
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->ColorCount, 256);
    EXPECT_EQ((std::vector<int>{map->Colors[0].Red, map->Colors[0].Green, map->Colors[0].Blue}),
              (std::vector<int>{0, 0, 0}));
    EXPECT_EQ((std::vector<int>{map->Colors[1].Red, map->Colors[1].Green, map->Colors[1].Blue}),
              (std::vector<int>{255, 255, 255}));
}
} // namespace

}  // namespace file_AnimationEncoderTest
