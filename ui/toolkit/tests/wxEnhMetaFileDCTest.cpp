#include "ui/testing/EmfRecords.h"
#include "ui/testing/UITesting.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if !wxUSE_ENH_METAFILE

namespace file_wxEnhMetaFileDCTest
{
using emf_testing::EmfI32;
using emf_testing::EmfU32;
using emf_testing::WalkEmf;

class MetafileTest : public testing::Test
{
protected:
    MetafileTest()
    {
        folder_ = std::filesystem::temp_directory_path() / ("plimsy-emf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~MetafileTest() override { std::filesystem::remove_all(folder_); }

    std::string Path(const char* name) const { return (folder_ / name).string(); }

    // The bytes of a metafile of the size drawn by the action.
    std::vector<unsigned char> Draw(int width, int height, const std::function<void(wxDC&)>& action,
                                    const char* name = "out.emf")
    {
        wxEnhMetaFileDC dc(wxString::FromUTF8(Path(name)), width, height);
        action(dc);
        std::unique_ptr<wxEnhMetaFile> file(dc.Close());
        EXPECT_TRUE(file && file->IsOk());
        return emf_testing::ReadEmfFile(Path(name));
    }

    std::filesystem::path folder_;
};

// The records after the header and the two state records the DC starts with, up to EOF.
std::vector<emf_testing::EmfRecord> Drawing(const std::vector<unsigned char>& bytes)
{
    const emf_testing::EmfWalk walk = WalkEmf(bytes);
    EXPECT_EQ(walk.problem, "");
    std::vector<emf_testing::EmfRecord> drawing;
    for (std::size_t index = 3; index + 1 < walk.records.size(); ++index)
        drawing.push_back(walk.records[index]);
    return drawing;
}

TEST_F(MetafileTest, AFileIsAHeaderTheRecordsAndAnEndRecordWhoseCountsAndSizesAgree)
{
    const auto bytes = Draw(120, 80, [](wxDC& dc) {
        dc.SetPen(wxPen(*wxRED, 2));
        dc.DrawLine(0, 0, 119, 79);
        dc.SetBrush(*wxBLUE_BRUSH);
        dc.DrawRectangle(10, 10, 30, 20);
        dc.DrawText("Ab", 5, 50);
        wxImage image(3, 2);
        dc.DrawBitmap(wxBitmap(image), 60, 10);
        dc.SetClippingRegion(0, 0, 50, 50);
        dc.DrawEllipse(0, 0, 40, 40);
        dc.DestroyClippingRegion();
    });
    const emf_testing::EmfWalk walk = WalkEmf(bytes);
    ASSERT_EQ(walk.problem, "");
    ASSERT_GE(walk.records.size(), 3u);
    EXPECT_EQ(walk.records.front().type, 1u);
    EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 44), " EMF");
    // Bounds in pixels, both corners inside.
    EXPECT_EQ(EmfI32(bytes, 8), 0);
    EXPECT_EQ(EmfI32(bytes, 12), 0);
    EXPECT_EQ(EmfI32(bytes, 16), 119);
    EXPECT_EQ(EmfI32(bytes, 20), 79);
    EXPECT_EQ(EmfU32(bytes, 44), 0x00010000u);
    EXPECT_EQ(EmfU32(bytes, 48), bytes.size());
    EXPECT_EQ(EmfU32(bytes, 52), walk.records.size());
    const emf_testing::EmfRecord& last = walk.records.back();
    EXPECT_EQ(last.type, 14u);
    EXPECT_EQ(last.size, 20u);
    EXPECT_EQ(last.offset + last.size, bytes.size());
    // Every object selected was made before, or is a stock object.
    std::vector<std::uint32_t> made;
    for (const auto& record : walk.records)
    {
        if (record.type == 38 || record.type == 39 || record.type == 82)
            made.push_back(EmfU32(bytes, record.offset + 8));
        if (record.type == 37)
        {
            const std::uint32_t object = EmfU32(bytes, record.offset + 8);
            EXPECT_TRUE((object & 0x80000000u) || std::find(made.begin(), made.end(), object) != made.end()) << object;
            EXPECT_LT(object & 0x7FFFFFFFu, 32u);
        }
    }
}

TEST_F(MetafileTest, ShapesBecomeTheirRecordsInDevicePixelsAfterTheOrigin)
{
    struct Case
    {
        const char* name;
        std::function<void(wxDC&)> draw;
        std::uint32_t type;
        // The record's first integers after its size.
        std::vector<std::int32_t> fields;
    };
    const std::vector<Case> cases = {
        {"line end", [](wxDC& dc) { dc.DrawLine(10, 20, 30, 40); }, 54, {25, 35}},
        {"rectangle", [](wxDC& dc) { dc.DrawRectangle(10, 20, 30, 40); }, 43, {5, 15, 35, 55}},
        {"ellipse", [](wxDC& dc) { dc.DrawEllipse(10, 20, 30, 40); }, 42, {5, 15, 35, 55}},
        {"filled arc is a pie",
         [](wxDC& dc) {
             dc.SetBrush(*wxRED_BRUSH);
             dc.DrawArc(30, 20, 20, 30, 20, 20);
         },
         47,
         {5, 5, 25, 25, 25, 15, 15, 25}},
        {"open arc",
         [](wxDC& dc) {
             dc.SetBrush(*wxTRANSPARENT_BRUSH);
             dc.DrawArc(30, 20, 20, 30, 20, 20);
         },
         45,
         {5, 5, 25, 25, 25, 15, 15, 25}},
        {"polygon",
         [](wxDC& dc) {
             const wxPoint points[] = {{10, 10}, {20, 10}, {15, 25}};
             dc.DrawPolygon(3, points);
         },
         3,
         {5, 5, 15, 20, 3, 5, 5, 15, 5, 10, 20}},
        {"polyline",
         [](wxDC& dc) {
             const wxPoint points[] = {{10, 10}, {20, 12}};
             dc.DrawLines(2, points);
         },
         4,
         {5, 5, 15, 7, 2, 5, 5, 15, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto bytes = Draw(100, 100, [&](wxDC& dc) {
            dc.SetDeviceOrigin(-5, -5);
            c.draw(dc);
        });
        const auto drawing = Drawing(bytes);
        const auto found = std::find_if(drawing.rbegin(), drawing.rend(), [&](const auto& r) { return r.type == c.type; });
        ASSERT_NE(found, drawing.rend());
        ASSERT_EQ(found->size, 8 + 4 * c.fields.size()) << c.name;
        for (std::size_t index = 0; index < c.fields.size(); ++index)
            EXPECT_EQ(EmfI32(bytes, found->offset + 8 + 4 * index), c.fields[index]) << "field " << index;
    }
}

TEST_F(MetafileTest, TextIsWrittenInUtf16WithItsOriginAndAColourChosenBefore)
{
    const auto bytes = Draw(100, 50, [](wxDC& dc) {
        dc.SetTextForeground(wxColour(1, 2, 3));
        dc.DrawText(wxString::FromUTF8("A\xCE\xB1"), 7, 9);
    });
    const auto drawing = Drawing(bytes);
    const auto colour = std::find_if(drawing.begin(), drawing.end(), [](const auto& r) { return r.type == 24; });
    const auto text = std::find_if(drawing.begin(), drawing.end(), [](const auto& r) { return r.type == 84; });
    ASSERT_NE(colour, drawing.end());
    ASSERT_NE(text, drawing.end());
    EXPECT_LT(colour->offset, text->offset);
    EXPECT_EQ(EmfU32(bytes, colour->offset + 8), 0x030201u);
    const std::size_t at = text->offset;
    EXPECT_EQ(EmfI32(bytes, at + 36), 7);
    EXPECT_EQ(EmfI32(bytes, at + 40), 9);
    ASSERT_EQ(EmfU32(bytes, at + 44), 2u);
    const std::uint32_t string = EmfU32(bytes, at + 48);
    EXPECT_EQ(bytes[at + string] | (bytes[at + string + 1] << 8), 'A');
    EXPECT_EQ(bytes[at + string + 2] | (bytes[at + string + 3] << 8), 0x3B1);
}

TEST_F(MetafileTest, AnExistingFileIsReplacedAndAWidthOfZeroStaysZero)
{
    {
        std::ofstream old(Path("old.emf"));
        old << "an older picture that is much longer than nothing at all";
    }
    const auto bytes = Draw(0, 40, [](wxDC& dc) {
        int width = -1;
        int height = -1;
        dc.GetSize(&width, &height);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 40);
    }, "old.emf");
    EXPECT_EQ(EmfU32(bytes, 0), 1u);
    EXPECT_EQ(EmfI32(bytes, 16), -1);
    const wxEnhMetaFile reread(wxString::FromUTF8(Path("old.emf")));
    EXPECT_TRUE(reread.IsOk());
    EXPECT_EQ(reread.GetWidth(), 0);
    EXPECT_EQ(reread.GetHeight(), 40);
}

TEST_F(MetafileTest, AFileThatCannotBeWrittenIsReportedAndTheBytesAreStillGiven)
{
    CapturedLog log;
    wxEnhMetaFileDC dc(wxString::FromUTF8(Path("missing/folder/out.emf")), 10, 10);
    dc.DrawLine(0, 0, 5, 5);
    std::unique_ptr<wxEnhMetaFile> file(dc.Close());
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->IsOk());
    EXPECT_TRUE(log.Contains("metafile"));
    EXPECT_FALSE(std::filesystem::exists(Path("missing/folder/out.emf")));
    // Closed once only.
    EXPECT_EQ(dc.Close(), nullptr);
}

TEST_F(MetafileTest, TheDataObjectCarriesTheBytesAndRefusesWhatIsNoMetafile)
{
    wxEnhMetaFileDC dc(wxEmptyString, 30, 20);
    dc.DrawLine(0, 0, 29, 19);
    std::unique_ptr<wxEnhMetaFile> file(dc.Close());
    ASSERT_TRUE(file && file->IsOk());
    const wxEnhMetaFileSimpleDataObject source(*file);
    std::vector<unsigned char> buffer(source.GetDataSize());
    ASSERT_TRUE(source.GetDataHere(buffer.data()));
    EXPECT_EQ(buffer, file->GetData());
    wxEnhMetaFileSimpleDataObject target;
    ASSERT_TRUE(target.SetData(buffer.size(), buffer.data()));
    EXPECT_EQ(target.GetMetafile().GetWidth(), 30);
    EXPECT_EQ(target.GetMetafile().GetHeight(), 20);
    const std::string junk = "not a metafile, though long enough to hold a header of eighty-eight bytes......";
    EXPECT_FALSE(target.SetData(junk.size(), junk.data()));
    EXPECT_EQ(target.GetMetafile().GetWidth(), 30);
}
} // namespace file_wxEnhMetaFileDCTest

#endif // !wxUSE_ENH_METAFILE
