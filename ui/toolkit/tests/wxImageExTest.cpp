#include "ui/testing/UITesting.h"
#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/PictureCheck.h"
#include "ui/toolkit/wxImageEx.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace file_wxImageExTest {

namespace
{
using Bytes = std::vector<unsigned char>;

wxImage Picture(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 10);
    return image;
}

Bytes Encoded(const wxImage& image, wxBitmapType type)
{
    Bytes bytes;
    EXPECT_TRUE(EncodeImage(image, type, bytes));
    return bytes;
}

bool Load(wxImageEx& image, const Bytes& bytes, wxBitmapType type = wxBITMAP_TYPE_ANY)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return image.LoadFile(in, type);
}

// A 1 x 1 GIF: header, two-colour table, transparency extension, one frame, trailer.
const Bytes kGif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,   // header
                    0xFF, 0xFF, 0xFF, 0, 0, 0,                               // colours
                    0x21, 0xF9, 4, 1, 0, 0, 0, 0,                            // transparency
                    0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0,       // the frame
                    0x3B};

Bytes DecodedBase64(const wxString& text)
{
    Bytes bytes(Base64Codec::DecodedLength(text.length()));
    std::size_t size = bytes.size();
    EXPECT_TRUE(Base64Codec().DecodeToBuffer(text, bytes.data(), size));
    bytes.resize(size);
    return bytes;
}

TEST(wxImageExTest, LoadingHalvesAPictureUntilItFitsIn2048Pixels)
{
    struct Case
    {
        const char* name;
        int width, height;
        wxBitmapType type;
        int loadedWidth, loadedHeight;
    };
    const Case cases[] = {
        {"wide PNG, two halvings", 5000, 1000, wxBITMAP_TYPE_PNG, 1250, 250},
        {"the largest side allowed", 2048, 2048, wxBITMAP_TYPE_PNG, 2048, 2048},
        {"tall JPEG", 900, 4100, wxBITMAP_TYPE_JPEG, 225, 1025},
        {"a thin line keeps one pixel", 5000, 1, wxBITMAP_TYPE_PNG, 1250, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxImageEx image;
        EXPECT_TRUE(image.GetKeepSourceBytes());
        ASSERT_TRUE(Load(image, Encoded(Picture(c.width, c.height), c.type)));
        EXPECT_EQ(image.GetWidth(), c.loadedWidth);
        EXPECT_EQ(image.GetHeight(), c.loadedHeight);
        EXPECT_EQ(image.GetType(), c.type);
        EXPECT_FALSE(image.GetKeepSourceBytes());
    }
}

TEST(wxImageExTest, AFileLoadsThroughTheSameChecks)
{
    const wxString path = wxFileName::CreateTempFileName("picture");
    {
        wxFileOutputStream out(path);
        ASSERT_TRUE(Picture(3000, 10).SaveFile(out, wxBITMAP_TYPE_PNG));
    }
    wxImageEx image;
    ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), wxSize(1500, 5));
    wxRemoveFile(path);
    CapturedLog log;
    EXPECT_FALSE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
}

TEST(wxImageExTest, AnImageMadeFromAnotherKeepsItsSourceBytesAndSharesItsData)
{
    const wxImage source = Picture(4, 3);
    const wxImageEx image(source);
    EXPECT_TRUE(image.GetKeepSourceBytes());
    EXPECT_EQ(image.GetData(), source.GetData());
}

TEST(wxImageExTest, Base64HoldsJpegBytesForAJpegAndPngBytesOtherwise)
{
    struct Case
    {
        const char* name;
        wxBitmapType loadedAs;
        Bytes magic;
    };
    const Case cases[] = {
        {"JPEG", wxBITMAP_TYPE_JPEG, {0xFF, 0xD8, 0xFF}},
        {"PNG", wxBITMAP_TYPE_PNG, {0x89, 'P', 'N', 'G'}},
        {"GIF", wxBITMAP_TYPE_GIF, {0x89, 'P', 'N', 'G'}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxImageEx image;
        const Bytes encoded = c.loadedAs == wxBITMAP_TYPE_GIF ? kGif : Encoded(Picture(16, 8), c.loadedAs);
        ASSERT_TRUE(Load(image, encoded, c.loadedAs));
        wxString text;
        ASSERT_TRUE(image.ToBase64(text));
        const Bytes bytes = DecodedBase64(text);
        ASSERT_GE(bytes.size(), c.magic.size());
        EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), bytes.begin()));
        EXPECT_EQ(image.GetSaveType(), c.loadedAs == wxBITMAP_TYPE_JPEG ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG);
    }
    wxString text = "stale";
    EXPECT_FALSE(wxImageEx().ToBase64(text));
    EXPECT_EQ(text, "");
}

// Headers that declare a size and nothing else.
Bytes PngHeader(std::uint32_t width, std::uint32_t height)
{
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
    bytes.insert(bytes.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

Bytes JpegHeader(unsigned width, unsigned height)
{
    return {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height),
            static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width), 1, 1, 0x11, 0, 0xFF, 0xD9};
}

Bytes GifHeader(unsigned screenWidth, unsigned screenHeight, unsigned frameWidth, unsigned frameHeight)
{
    auto low = [](unsigned v) { return static_cast<unsigned char>(v); };
    auto high = [](unsigned v) { return static_cast<unsigned char>(v >> 8); };
    return {'G',  'I', 'F', '8', '9', 'a', low(screenWidth), high(screenWidth), low(screenHeight), high(screenHeight),
            0,    0,   0,   0x2C, 0,   0,   0,                0,                 low(frameWidth),   high(frameWidth),
            low(frameHeight), high(frameHeight), 0, 2, 2, 0x4C, 0x01, 0, 0x3B};
}

TEST(wxImageExTest, AHugeDeclaredSizeIsRefusedBeforeDecoding)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"PNG", PngHeader(60000, 60000), "60000 x 60000"},
        {"JPEG", JpegHeader(60000, 60000), "60000 x 60000"},
        {"GIF screen", GifHeader(60000, 60000, 1, 1), "60000 x 60000"},
        {"GIF frame", GifHeader(10, 10, 65535, 65535), "65535 x 65535"},
        {"PNG with a width beyond 32 bits' half", PngHeader(0xFFFFFFFF, 1), "4294967295 x 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CapturedLog log;
        wxImageEx image;
        EXPECT_FALSE(Load(image, c.bytes));
        EXPECT_FALSE(image.IsOk());
        EXPECT_TRUE(log.Contains(c.message)) << (log.Messages().empty() ? wxString() : log.Messages()[0]);
        EXPECT_TRUE(log.Contains("cannot be opened"));
    }
}

TEST(wxImageExTest, TruncatedAndDamagedPicturesAnswerFalse)
{
    const Bytes png = Encoded(Picture(64, 64), wxBITMAP_TYPE_PNG);
    const Bytes jpeg = Encoded(Picture(64, 64), wxBITMAP_TYPE_JPEG);
    const Bytes& gif = kGif;
    auto head = [](const Bytes& bytes, double fraction) {
        return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * fraction));
    };
    auto damaged = [](Bytes bytes) {
        for (std::size_t i = 20; i < bytes.size(); i += 7)
            bytes[i] = static_cast<unsigned char>(bytes[i] ^ 0x5A);
        return bytes;
    };
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"PNG cut in half", head(png, 0.5)},
        {"PNG signature only", head(png, 8.0 / png.size())},
        {"PNG damaged", damaged(png)},
        {"JPEG cut in half", head(jpeg, 0.5)},
        {"JPEG without its end", head(jpeg, (jpeg.size() - 2.0) / jpeg.size())},
        {"JPEG damaged", damaged(jpeg)},
        {"GIF cut in half", head(gif, 0.5)},
        {"nothing", {}},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CapturedLog log;
        wxImageEx image;
        EXPECT_FALSE(Load(image, c.bytes));
    }
    // The whole pictures load.
    for (const Bytes* whole : {&png, &jpeg, &gif})
    {
        wxImageEx image;
        EXPECT_TRUE(Load(image, *whole));
    }
}

TEST(wxImageExTest, TheCheckPassesOrdinaryHeaders)
{
    wxString problem;
    const Bytes small[] = {PngHeader(2048, 2048), JpegHeader(8192, 8192), GifHeader(640, 480, 640, 480)};
    for (const Bytes& bytes : small)
        EXPECT_TRUE(CheckPictureBytes(bytes.data(), bytes.size(), problem)) << problem;
    const Bytes zero = PngHeader(0, 10);
    EXPECT_FALSE(CheckPictureBytes(zero.data(), zero.size(), problem));
    EXPECT_TRUE(problem.Contains("damaged"));
}

void Put16(Bytes& bytes, std::size_t at, unsigned value)
{
    bytes[at] = static_cast<unsigned char>(value);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// A BMP with the 40-byte information header: grey palette entries (index i is i, i, i), then
// the pixel bytes as given.
Bytes Bmp(std::int32_t width, std::int32_t height, unsigned bitCount, std::uint32_t compression,
          std::uint32_t coloursUsed, unsigned paletteEntries, const Bytes& pixels)
{
    Bytes bytes(54 + 4 * paletteEntries);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size() + pixels.size()));
    Put32(bytes, 10, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<std::uint32_t>(width));
    Put32(bytes, 22, static_cast<std::uint32_t>(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, bitCount);
    Put32(bytes, 30, compression);
    Put32(bytes, 34, static_cast<std::uint32_t>(pixels.size()));
    Put32(bytes, 46, coloursUsed);
    for (unsigned i = 0; i < paletteEntries; ++i)
        for (unsigned channel = 0; channel < 3; ++channel)
            bytes[54 + 4 * i + channel] = static_cast<unsigned char>(i);
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// A 1 x 1 8-bit run-length bitmap whose data are absolute runs of 255 pixels each (a run
// the size of the whole picture would be one pixel), then the end of the bitmap.
Bytes RunLengthBmp(int runs, std::uint32_t compression = 1)
{
    Bytes data;
    for (int i = 0; i < runs; ++i)
    {
        data.insert(data.end(), {0, 255});
        data.insert(data.end(), 256, 7);  // 255 pixels and the pad to a whole word
    }
    data.insert(data.end(), {0, 1});
    return Bmp(1, 1, compression == 2 ? 4 : 8, compression, 0, compression == 2 ? 16 : 256, data);
}

// A PCX header (and pixel bytes) of 8-bit pixels.
Bytes Pcx(unsigned width, unsigned height, unsigned planes, unsigned bytesPerLine, const Bytes& pixels = {})
{
    Bytes bytes(128);
    bytes[0] = 0x0A;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    Put16(bytes, 8, width - 1);
    Put16(bytes, 10, height - 1);
    bytes[65] = static_cast<unsigned char>(planes);
    Put16(bytes, 66, bytesPerLine);
    Put16(bytes, 68, 1);
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// A little-endian TIFF whose first directory declares the size with 32-bit values.
Bytes TiffHeader(std::uint32_t width, std::uint32_t height)
{
    Bytes bytes(8 + 2 + 2 * 12 + 4);
    bytes[0] = 'I';
    bytes[1] = 'I';
    bytes[2] = '*';
    Put32(bytes, 4, 8);
    Put16(bytes, 8, 2);
    std::size_t at = 10;
    for (auto [tag, value] : {std::pair<unsigned, std::uint32_t>{256, width}, {257, height}})
    {
        Put16(bytes, at, tag);
        Put16(bytes, at + 2, 4);
        Put32(bytes, at + 4, 1);
        Put32(bytes, at + 8, value);
        at += 12;
    }
    return bytes;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

TEST(wxImageExTest, PicturesTheCheckCannotVouchForNeverReachADecoder)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"8-bit run-length BMP, one run past its buffer", RunLengthBmp(1), "format is not supported"},
        {"8-bit run-length BMP, 400 runs", RunLengthBmp(400), "format is not supported"},
        {"4-bit run-length BMP", RunLengthBmp(1, 2), "format is not supported"},
        {"JPEG inside a BMP", Bmp(1, 1, 24, 4, 0, 0, Bytes(4)), "format is not supported"},
        {"BMP of 20000 x 20000 in 60 bytes", Bmp(20000, 20000, 24, 0, 0, 0, Bytes(6)), "20000 x 20000"},
        {"BMP of 32767 x 32767", Bmp(32767, 32767, 24, 0, 0, 0, Bytes(6)), "32767 x 32767"},
        {"top-down BMP of the largest height", Bmp(2, INT32_MIN, 24, 0, 0, 0, Bytes(8)), "2 x 2147483648"},
        {"BMP pixels naming colours beyond the palette", Bmp(4, 1, 8, 0, 2, 2, {0, 1, 255, 0}), "damaged"},
        {"4-bit BMP pixels beyond the palette", Bmp(2, 1, 4, 0, 1, 1, {0x0F, 0, 0, 0}), "damaged"},
        {"BMP without its pixel rows", Bmp(4, 4, 24, 0, 0, 0, Bytes(12)), "end too early"},
        {"BMP header cut short", {'B', 'M', 1, 2, 3}, "end too early"},
        {"PCX whose lines are shorter than its width", Pcx(200, 2, 1, 2, Bytes(4, 1)), "damaged"},
        {"PCX of 60000 x 60000", Pcx(60000, 60000, 3, 60000), "60000 x 60000"},
        {"TIFF of 30000 x 30000", TiffHeader(30000, 30000), "30000 x 30000"},
        {"PNM of 26000 x 26000 in 25 bytes", Text("P6 26000 26000\n255\n\x01\x02\x03\x04\x05"),
         "format is not supported"},
        {"XPM", Text("/* XPM */\nstatic char* x[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};\n"),
         "format is not supported"},
        {"icon", {0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 24, 0, 40, 0, 0, 0, 22, 0, 0, 0}, "format is not supported"},
        {"TGA", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x30, 0x75, 0x30, 0x75, 24, 0}, "format is not supported"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CapturedLog log;
        wxImageEx image;
        EXPECT_FALSE(Load(image, c.bytes));
        EXPECT_FALSE(image.IsOk());
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_TRUE(log.Contains(c.message)) << log.Messages()[0];
        EXPECT_TRUE(log.Contains("The picture cannot be opened") || log.Contains("cannot be opened."));
    }
}

// The palette colour index i has, in the grey palette of Bmp.
wxColour Grey(int index)
{
    return wxColour(static_cast<unsigned char>(index), static_cast<unsigned char>(index),
                    static_cast<unsigned char>(index));
}

wxColour PixelOf(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST(wxImageExTest, BitmapsAUserMayHaveInsertedStillLoad)
{
    // 24-bit rows are blue, green, red, padded to four bytes.
    const Bytes bottomUp = {0, 0, 255, 0, 0, 255, 0, 0};  // a red row, then a green one
    struct Case
    {
        const char* name;
        Bytes bytes;
        wxSize size;
        wxColour topLeft;
        wxColour bottomLeft;
    };
    const wxImage picture = Picture(5, 3);
    const Case cases[] = {
        {"24-bit BMP as the toolkit writes it", Encoded(picture, wxBITMAP_TYPE_BMP), {5, 3}, {200, 40, 10},
         {200, 40, 10}},
        {"24-bit BMP stored bottom-up", Bmp(1, 2, 24, 0, 0, 0, bottomUp), {1, 2}, {0, 255, 0}, {255, 0, 0}},
        {"24-bit BMP stored top-down", Bmp(1, -2, 24, 0, 0, 0, bottomUp), {1, 2}, {255, 0, 0}, {0, 255, 0}},
        {"8-bit BMP with a short palette", Bmp(3, 1, 8, 0, 3, 3, {2, 1, 0, 0}), {3, 1}, Grey(2), Grey(2)},
        {"1-bit BMP", Bmp(3, 1, 1, 0, 0, 2, {0x40, 0, 0, 0}), {3, 1}, Grey(0), Grey(0)},
        {"TIFF", Encoded(picture, wxBITMAP_TYPE_TIFF), {5, 3}, {200, 40, 10}, {200, 40, 10}},
        {"PCX", Encoded(picture, wxBITMAP_TYPE_PCX), {5, 3}, {200, 40, 10}, {200, 40, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxImageEx image;
        ASSERT_TRUE(Load(image, c.bytes));
        EXPECT_EQ(image.GetSize(), c.size);
        EXPECT_EQ(PixelOf(image, 0, 0).GetAsString(), c.topLeft.GetAsString());
        EXPECT_EQ(PixelOf(image, 0, c.size.y - 1).GetAsString(), c.bottomLeft.GetAsString());
    }
    // The 1-bit row's second pixel is the palette's second colour.
    wxImageEx oneBit;
    ASSERT_TRUE(Load(oneBit, Bmp(3, 1, 1, 0, 0, 2, {0x40, 0, 0, 0})));
    EXPECT_EQ(PixelOf(oneBit, 1, 0).GetAsString(), Grey(1).GetAsString());
}

TEST(wxImageExTest, OnlyTheDecoderOfTheFormatReadSeesTheBytes)
{
    // A caller that asks for another format than the bytes hold gets nothing decoded.
    const Bytes bmp = Encoded(Picture(4, 4), wxBITMAP_TYPE_BMP);
    CapturedLog log;
    wxImageEx image;
    EXPECT_FALSE(Load(image, bmp, wxBITMAP_TYPE_TGA));
    EXPECT_FALSE(Load(image, bmp, wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(log.Contains("not in the format expected"));
    EXPECT_TRUE(Load(image, bmp, wxBITMAP_TYPE_BMP));
    EXPECT_EQ(image.GetType(), wxBITMAP_TYPE_BMP);
}

TEST(wxImageExTest, ImageFSReadsAPictureInsideAnArchive)
{
    static bool handlerAdded = false;
    if (!handlerAdded)
    {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        handlerAdded = true;
    }
    const wxString folder = wxFileName::GetTempDir();
    const wxString zip = wxFileName::CreateTempFileName(folder + "/archive") + ".zip";
    {
        wxFileOutputStream file(zip);
        wxZipOutputStream archive(file);
        ASSERT_TRUE(archive.PutNextEntry("a.png"));
        const Bytes png = Encoded(Picture(7, 5), wxBITMAP_TYPE_PNG);
        archive.Write(png.data(), png.size());
        ASSERT_TRUE(archive.Close());
    }
    const wxImageFS image(zip + "#zip:a.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), wxSize(7, 5));
    EXPECT_EQ(image.GetRed(3, 3), 200);

    // A compressed member cannot step back, yet its format is told all the same.
    const wxImageFS anyType(zip + "#zip:a.png", wxBITMAP_TYPE_ANY);
    ASSERT_TRUE(anyType.IsOk());
    EXPECT_EQ(anyType.GetSize(), wxSize(7, 5));
    wxImageFS byMime;
    EXPECT_TRUE(byMime.LoadFile(zip + "#zip:a.png", "image/png"));
    wxImageFS missing;
    EXPECT_FALSE(missing.LoadFile(zip + "#zip:b.png", wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(missing.LoadFile(folder + "/no-such-archive.zip#zip:a.png", wxBITMAP_TYPE_PNG));
    wxRemoveFile(zip);
}

TEST(PixelOperationsTest, ColouriseByBrightnessTurnsDarknessIntoOpacity)
{
    wxImage image(3, 1);
    image.SetRGB(0, 0, 255, 255, 255);
    image.SetRGB(1, 0, 0, 0, 0);
    image.SetRGB(2, 0, 100, 100, 100);
    wxImage faint = image.Copy();
    ASSERT_TRUE(ColouriseByBrightness(image, 10, 20, 30, 255));
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.GetAlpha(1, 0), 255);
    EXPECT_EQ(image.GetAlpha(2, 0), 155);
    EXPECT_EQ(image.GetRed(0, 0), 10);
    EXPECT_EQ(image.GetBlue(1, 0), 30);
    // Brightness by the weights 30, 59, 11; alpha truncated.
    wxImage red(1, 1);
    red.SetRGB(0, 0, 255, 0, 0);
    ASSERT_TRUE(ColouriseByBrightness(red, 0, 0, 0, 100));
    EXPECT_EQ(red.GetAlpha(0, 0), (255 - 76) * 100 / 255);

    ASSERT_TRUE(ColouriseByBrightness(faint, 10, 20, 30, 0));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(faint.GetAlpha(x, 0), 0);

    wxImage empty;
    EXPECT_FALSE(ColouriseByBrightness(empty, 0, 0, 0, 255));
    EXPECT_FALSE(MakeColourTransparent(empty, 0, 0, 0));
    EXPECT_FALSE(FadeTowardsColour(empty, 0, *wxRED));
}

// The image buffer's form: the colour's alpha scales every pixel's opacity.
TEST(PixelOperationsTest, ColourizeByDarknessTakesTheColoursAlphaAsTheOpacity)
{
    wxImageEx image(wxImage(2, 1));
    image.SetRGB(0, 0, 0, 0, 0);
    image.SetRGB(1, 0, 100, 100, 100);
    ASSERT_TRUE(image.ColourizeByDarkness(10, 20, 30, 128));
    // 255 x 128 / 255 and (255 - 100) x 128 / 255 = 77.8, truncated.
    EXPECT_EQ(image.GetAlpha(0, 0), 128);
    EXPECT_EQ(image.GetAlpha(1, 0), 77);
    EXPECT_EQ(image.GetRed(1, 0), 10);
    EXPECT_EQ(image.GetGreen(1, 0), 20);
    wxImageEx empty;
    EXPECT_FALSE(empty.ColourizeByDarkness(0, 0, 0, 255));
}

TEST(PixelOperationsTest, OneExactColourBecomesTransparentBlack)
{
    wxImage image(3, 1);
    image.SetRGB(0, 0, 1, 2, 3);
    image.SetRGB(1, 0, 1, 2, 4);
    image.SetRGB(2, 0, 1, 2, 3);
    ASSERT_TRUE(MakeColourTransparent(image, 1, 2, 3));
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.GetRed(0, 0), 0);
    EXPECT_EQ(image.GetBlue(2, 0), 0);
    EXPECT_EQ(image.GetAlpha(1, 0), 255);
    EXPECT_EQ(image.GetBlue(1, 0), 4);
}

TEST(PixelOperationsTest, FadingAndMixingBlendByOpacity)
{
    struct Case
    {
        unsigned char opacity;
        wxColour faded;  // a pixel (200, 100, 0) faded towards (0, 50, 250)
    };
    const Case cases[] = {
        {0, wxColour(0, 50, 250)},
        {255, wxColour(200, 100, 0)},
        {51, wxColour(40, 60, 200)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.opacity));
        wxImage image(1, 1);
        image.SetRGB(0, 0, 200, 100, 0);
        ASSERT_TRUE(FadeTowardsColour(image, c.opacity, wxColour(0, 50, 250)));
        EXPECT_EQ(wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)), c.faded);
        EXPECT_EQ(MixColours(c.opacity, wxColour(200, 100, 0), wxColour(0, 50, 250)), c.faded);
    }
    EXPECT_EQ(MixColours(0, *wxRED, wxColour(1, 2, 3, 4)), wxColour(1, 2, 3, 255));
    EXPECT_EQ(MixColours(255, *wxRED, *wxBLUE), *wxRED);
}

TEST(EncodeImageTest, WritesAPictureThatReadsBackAndRefusesOneWithoutPixels)
{
    Bytes bytes{1, 2, 3};
    EXPECT_FALSE(EncodeImage(wxImage(), wxBITMAP_TYPE_PNG, bytes));
    EXPECT_TRUE(bytes.empty());

    ASSERT_TRUE(EncodeImage(Picture(3, 2), wxBITMAP_TYPE_PNG, bytes));
    wxImageEx image;
    ASSERT_TRUE(Load(image, bytes, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), wxSize(3, 2));
    EXPECT_EQ(image.GetRed(1, 1), 200);
}
} // namespace

}  // namespace file_wxImageExTest
