#include "document/items/ktImageManager.h"
#include "ui/toolkit/Base64Codec.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace file_ktImageManagerTest {

using Bytes = std::vector<unsigned char>;

wxImage Picture(int width, int height, unsigned char red = 200)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 40, 10);
    return image;
}

Bytes Encoded(const wxImage& image, wxBitmapType type)
{
    Bytes bytes;
    EXPECT_TRUE(EncodeImage(image, type, bytes));
    return bytes;
}

wxString Base64(const Bytes& bytes)
{
    return Base64Codec().EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
}

// A file in the temporary folder holding the bytes, removed with the object.
struct TemporaryFile
{
    explicit TemporaryFile(const Bytes& bytes)
    {
        path = wxFileName::CreateTempFileName("plimsy-picture");
        wxFFile file(path, "wb");
        EXPECT_TRUE(file.IsOpened());
        EXPECT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
    }
    ~TemporaryFile() { wxRemoveFile(path); }
    wxString path;
};

struct ImageStore : ::testing::Test
{
    static void SetUpTestSuite()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    }
    ktImageManager store;
};

TEST_F(ImageStore, TwoAddsWithinOneSecondGetDifferentKeys)
{
    const wxString first = store.AddFromImage(Picture(4, 3));
    const wxString second = store.AddFromImage(Picture(4, 3, 90));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(store.Contains(first));
    EXPECT_TRUE(store.Contains(second));
    EXPECT_EQ(store.GetCount(), 2u);
}

TEST_F(ImageStore, KeysOfDifferentRunsDifferAtTheSameTimeAndCount)
{
    // Both stores hand out their first key within the same second: only the token differs.
    ktImageManager other;
    const wxString mine = store.MakeKey();
    const wxString theirs = other.MakeKey();
    EXPECT_NE(mine, theirs);
    EXPECT_TRUE(mine.Matches("??:??:??:00000000:*")) << mine;
}

TEST_F(ImageStore, AnEmptyKeyIsNeverContained)
{
    EXPECT_FALSE(store.Contains(wxString()));
    ASSERT_FALSE(store.AddFromImage(Picture(2, 2)).empty());
    EXPECT_FALSE(store.Contains(wxString()));
    EXPECT_FALSE(store.Contains("12:00:00:00000000"));
    EXPECT_FALSE(store.GetImage(wxString()));
    EXPECT_FALSE(store.GetImage(wxString(), 90));
    EXPECT_TRUE(store.GetPath(wxString()).empty());
    // The empty text of an absent key is one shared text.
    EXPECT_TRUE(store.GetData(wxString()).empty());
    EXPECT_EQ(&store.GetData(wxString()), &store.GetData("absent"));
}

TEST_F(ImageStore, RotationIsMadeOnceAndReplacedByAnotherAngle)
{
    const wxString key = store.AddFromImage(Picture(20, 10));
    const auto upright = store.GetImage(key);
    ASSERT_TRUE(upright);
    EXPECT_FALSE(upright->HasAlpha());

    const auto quarter = store.GetImage(key, 90);
    ASSERT_TRUE(quarter);
    EXPECT_EQ(store.GetImage(key, 90), quarter) << "the cached copy is answered again";
    EXPECT_TRUE(quarter->HasAlpha());
    EXPECT_NEAR(quarter->GetWidth(), 10, 1);
    EXPECT_NEAR(quarter->GetHeight(), 20, 1);

    const auto eighth = store.GetImage(key, 45);
    ASSERT_TRUE(eighth);
    EXPECT_NE(eighth, quarter);
    EXPECT_GT(eighth->GetWidth(), 20);
    EXPECT_EQ(store.GetImage(key, 45), eighth);
    // Only one copy is kept: 90 degrees is made again.
    EXPECT_NE(store.GetImage(key, 90), quarter);

    EXPECT_EQ(store.GetImage(key, 0), upright);
    EXPECT_FALSE(upright->HasAlpha()) << "the stored picture stays as it was";
}

TEST_F(ImageStore, RotationTurnsClockwiseForAPositiveAngle)
{
    // A picture whose left half is dark: turned clockwise by 90 degrees, the dark half is on top.
    wxImage image = Picture(20, 10, 250);
    image.SetRGB(wxRect(0, 0, 10, 10), 0, 0, 0);
    const wxString key = store.AddFromImage(image);
    const auto turned = store.GetImage(key, 90);
    ASSERT_TRUE(turned);
    const int middle = turned->GetWidth() / 2;
    EXPECT_LT(turned->GetRed(middle, 3), 50);
    EXPECT_GT(turned->GetRed(middle, turned->GetHeight() - 4), 200);
}

TEST_F(ImageStore, DataOfAPictureIsItsPngEncoding)
{
    const wxImage image = Picture(5, 4);
    const wxString key = store.AddFromImage(image);
    EXPECT_EQ(store.GetData(key), Base64(Encoded(image, wxBITMAP_TYPE_PNG)));
    EXPECT_TRUE(store.GetPath(key).empty());
    ASSERT_TRUE(store.GetImage(key));
    EXPECT_EQ(store.GetImage(key)->GetWidth(), 5);
}

TEST_F(ImageStore, DataOfAFileIsTheFilesOwnBytes)
{
    // A BMP file: its own bytes, not a PNG made from the picture.
    const Bytes bytes = Encoded(Picture(6, 3), wxBITMAP_TYPE_BMP);
    TemporaryFile file(bytes);
    const wxString key = store.AddFromFile(file.path);
    ASSERT_TRUE(store.Contains(key));
    EXPECT_EQ(store.GetData(key), Base64(bytes));
    EXPECT_EQ(store.GetPath(key), file.path);
    EXPECT_EQ(store.GetImage(key)->GetHeight(), 3);
}

TEST_F(ImageStore, DataIsEncodedOnceForAnEntryWithoutIt)
{
    ktImageManager::Entry entry;
    entry.image = std::make_shared<wxImageEx>(Picture(3, 3));
    const wxString key = store.Insert(entry);
    const wxString data = store.GetData(key);
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(&store.GetData(key), &store.GetData(key));
    EXPECT_EQ(store.GetData(key), data);
    // The encoded text now finds the entry.
    EXPECT_EQ(store.AddFromData(data, wxString()), key);
}

TEST_F(ImageStore, TheSameDataIsStoredOnce)
{
    const wxString data = Base64(Encoded(Picture(8, 8), wxBITMAP_TYPE_PNG));
    const wxString key = store.AddFromData(data, "figure.png");
    ASSERT_TRUE(store.Contains(key));
    for (int restore = 0; restore < 5; ++restore)
        EXPECT_EQ(store.AddFromData(data, "figure.png"), key);
    EXPECT_EQ(store.GetCount(), 1u);
    EXPECT_EQ(store.GetPath(key), "figure.png");

    // Another path is another entry, sharing the decoded picture.
    const wxString elsewhere = store.AddFromData(data, "other.png");
    EXPECT_NE(elsewhere, key);
    EXPECT_EQ(store.GetPath(elsewhere), "other.png");
    EXPECT_EQ(store.GetImage(elsewhere), store.GetImage(key));
    EXPECT_EQ(store.GetCount(), 2u);

    // The same picture added again, and the same file read twice.
    const wxImage image = Picture(7, 2);
    EXPECT_EQ(store.AddFromImage(image), store.AddFromImage(image));
    TemporaryFile file(Encoded(image, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(store.AddFromFile(file.path), store.AddFromFile(file.path));
    EXPECT_EQ(store.GetCount(), 4u);
}

// The pictures the store decodes together stay within its pixel bound; a picture it already
// holds costs nothing more, under any path.
TEST(ImageStoreBound, DecodedPicturesStayWithinThePixelBound)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    ktImageManager bounded(20);
    const wxString first = Base64(Encoded(Picture(3, 3, 10), wxBITMAP_TYPE_PNG));
    const wxString second = Base64(Encoded(Picture(3, 3, 20), wxBITMAP_TYPE_PNG));
    const wxString third = Base64(Encoded(Picture(2, 2, 30), wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(bounded.AddFromData(first, "a.png").empty());
    EXPECT_FALSE(bounded.AddFromData(second, "b.png").empty());
    EXPECT_EQ(bounded.GetStoredPixels(), 18u);
    // 18 + 4 pixels pass the bound of 20: refused, nothing kept.
    EXPECT_TRUE(bounded.AddFromData(third, "c.png").empty());
    EXPECT_TRUE(bounded.AddFromImage(Picture(1, 3)).empty());
    EXPECT_EQ(bounded.GetCount(), 2u);
    // A held picture under another path shares what was decoded.
    EXPECT_FALSE(bounded.AddFromData(first, "elsewhere.png").empty());
    EXPECT_EQ(bounded.GetStoredPixels(), 18u);
    EXPECT_FALSE(bounded.AddFromImage(Picture(1, 2)).empty());
    EXPECT_EQ(bounded.GetStoredPixels(), 20u);
    // The program's own store has the generous bound.
    EXPECT_EQ(ktImageManager::kMaxStoredPixels, std::uint64_t{256} << 20);
}

// What a document file carries of a picture (its data text and path) gives the same picture in
// the store of a later run.
TEST_F(ImageStore, APicturesDataReadsBackWholeInAnotherStore)
{
    wxImage picture = Picture(6, 3);
    picture.SetRGB(2, 1, 1, 2, 3);
    // Bitmaps inserted from files keep their own format in the document.
    TemporaryFile bmp(Encoded(picture, wxBITMAP_TYPE_BMP));
    TemporaryFile tiff(Encoded(picture, wxBITMAP_TYPE_TIFF));
    TemporaryFile pcx(Encoded(picture, wxBITMAP_TYPE_PCX));
    const std::vector<wxString> keys = {store.AddFromFile(bmp.path), store.AddFromFile(tiff.path),
                                        store.AddFromFile(pcx.path), store.AddFromImage(picture)};
    for (const wxString& key : keys)
    {
        SCOPED_TRACE(store.GetPath(key));
        ASSERT_TRUE(store.Contains(key));
        ktImageManager later;
        const wxString again = later.AddFromData(store.GetData(key), store.GetPath(key));
        ASSERT_TRUE(later.Contains(again));
        EXPECT_EQ(later.GetData(again), store.GetData(key));
        EXPECT_EQ(later.GetPath(again), store.GetPath(key));
        const auto original = store.GetImage(key);
        const auto read = later.GetImage(again);
        ASSERT_EQ(read->GetSize(), original->GetSize());
        EXPECT_TRUE(std::equal(read->GetData(), read->GetData() + 6 * 3 * 3, original->GetData()));
        EXPECT_EQ(read->GetRed(2, 1), 1);
    }
}

// A PNG whose header declares a picture far above the pixel bound.
Bytes HugeDeclaredPng()
{
    Bytes bytes = Encoded(Picture(4, 4), wxBITMAP_TYPE_PNG);
    // Width and height are the big-endian words at 16 and 20 (after signature, length, "IHDR").
    for (int word : {16, 20})
    {
        bytes[word] = 0;
        bytes[word + 1] = 0;
        bytes[word + 2] = 0xea;
        bytes[word + 3] = 0x60;
    }
    return bytes;
}

// A 1 x 1 8-bit run-length BMP whose data are absolute runs of 255 pixels each.
Bytes RunLengthBmp(int runs)
{
    Bytes bytes(54 + 4 * 256);
    auto put32 = [&bytes](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(10, static_cast<std::uint32_t>(bytes.size()));
    put32(14, 40);
    put32(18, 1);
    put32(22, 1);
    bytes[26] = 1;
    bytes[28] = 8;
    put32(30, 1);  // run-length encoded, 8 bits
    for (int i = 0; i < runs; ++i)
    {
        bytes.insert(bytes.end(), {0, 255});
        bytes.insert(bytes.end(), 256, 7);
    }
    bytes.insert(bytes.end(), {0, 1});
    return bytes;
}

Bytes PnmHeader()
{
    const std::string text = "P6 26000 26000\n255\n\x01\x02\x03\x04\x05";
    return Bytes(text.begin(), text.end());
}

// A 24-bit BMP of 4 x 4 pixels whose header then claims 20000 x 20000.
Bytes HugeDeclaredBmp()
{
    Bytes bytes = Encoded(Picture(4, 4), wxBITMAP_TYPE_BMP);
    for (int word : {18, 22})
    {
        bytes[word] = 0x20;
        bytes[word + 1] = 0x4e;
        bytes[word + 2] = 0;
        bytes[word + 3] = 0;
    }
    return bytes;
}

TEST_F(ImageStore, WhatDoesNotDecodeGivesAnEmptyKeyAndNoEntry)
{
    wxLogNull quiet;
    const Bytes png = Encoded(Picture(16, 16), wxBITMAP_TYPE_PNG);
    const Bytes truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    const struct
    {
        const char* name;
        wxString data;
    } texts[] = {
        {"empty text", wxString()},
        {"no base64 characters", "!!!! ????"},
        {"a text, not a picture", Base64(text)},
        {"a truncated PNG", Base64(truncated)},
        {"a PNG declaring 60000 x 60000 pixels", Base64(HugeDeclaredPng())},
        {"a run-length BMP whose run overflows its pixel", Base64(RunLengthBmp(1))},
        {"a run-length BMP of 400 such runs", Base64(RunLengthBmp(400))},
        {"a BMP declaring 20000 x 20000 pixels", Base64(HugeDeclaredBmp())},
        {"a PNM declaring 26000 x 26000 pixels", Base64(PnmHeader())},
    };
    for (const auto& c : texts)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(store.AddFromData(c.data, "x.png").empty());
        EXPECT_EQ(store.GetCount(), 0u);
    }

    TemporaryFile corrupt(truncated);
    TemporaryFile empty(Bytes{});
    const wxString files[] = {corrupt.path, empty.path, corrupt.path + ".absent", wxFileName::GetTempDir(),
                              wxString()};
    for (const wxString& path : files)
    {
        SCOPED_TRACE(path.ToStdString());
        EXPECT_TRUE(store.AddFromFile(path).empty());
        EXPECT_EQ(store.GetCount(), 0u);
    }

    EXPECT_TRUE(store.AddFromImage(wxImage()).empty());
    EXPECT_EQ(store.GetCount(), 0u);
}

TEST_F(ImageStore, APictureFileAboveTheStoresBoundIsRefusedUnread)
{
    // A valid PNG at the front of a sparse file one byte above the bound: refused by its
    // length, before anything is read or encoded.
    TemporaryFile big(Encoded(Picture(4, 4), wxBITMAP_TYPE_PNG));
    std::filesystem::resize_file(big.path.ToStdString(), ktImageManager::kMaxStoredBytes + 1);
    EXPECT_TRUE(store.AddFromFile(big.path).empty());
    EXPECT_EQ(store.GetCount(), 0u);

    // The same picture in a file of its own size is taken.
    TemporaryFile small(Encoded(Picture(4, 4), wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(store.AddFromFile(small.path).empty());
}

TEST_F(ImageStore, TheApplicationsStoreLivesUntilItIsDestroyed)
{
    ktImageManager* instance = ktImageManager::GetInstance();
    EXPECT_EQ(ktImageManager::GetInstance(), instance);
    const wxString key = instance->AddFromImage(Picture(2, 2));
    EXPECT_TRUE(ktImageManager::GetInstance()->Contains(key));
    ktImageManager::DestroyInstance();
    EXPECT_FALSE(ktImageManager::GetInstance()->Contains(key));
    ktImageManager::DestroyInstance();
}

} // namespace file_ktImageManagerTest
