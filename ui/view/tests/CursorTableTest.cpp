// The modes' cursors: loaded once from the resource archive, a missing or broken picture
// leaving its id to the standard arrow, hot spots clamped into the picture.

#include "ui/toolkit/ProgramResources.h"
#include "ui/view/CursorTable.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <string>
#include <vector>

namespace file_CursorTableTest
{
// The thirteen pictures and the hot spots the modes' table gives them.
struct Picture
{
    int id;
    const char* name;
    wxPoint hotSpot;
};

const Picture kPictures[] = {
    {0, "CUR_drag_geometry.png", wxPoint(16, 16)}, {1, "CUR_drag_grid.png", wxPoint(16, 16)},
    {2, "CUR_edit.png", wxPoint(4, 13)},           {3, "CUR_edit_symbolic.png", wxPoint(4, 13)},
    {4, "CUR_expression.png", wxPoint(9, 9)},      {5, "CUR_picture.png", wxPoint(9, 9)},
    {6, "CUR_plot.png", wxPoint(9, 9)},            {7, "CUR_scale_select.png", wxPoint(9, 9)},
    {8, "CUR_table.png", wxPoint(9, 9)},           {9, "CUR_text.png", wxPoint(9, 9)},
    {10, "CUR_zoom_select.png", wxPoint(9, 9)},    {11, "CUR_copy_marquee.png", wxPoint(9, 9)},
    {12, "CUR_hide_show.png", wxPoint(4, 7)},
};

std::vector<unsigned char> Png(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 0, 0, 0);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A folder of its own made the program's, with the resource archive the test writes there.
class CursorTableTest : public testing::Test
{
protected:
    CursorTableTest()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxFileSystem::HasHandlerForPath("res.zip#zip:probe.png"))
            wxFileSystem::AddHandler(new wxArchiveFSHandler);
        folder_ = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/cursors");
        wxRemoveFile(folder_);
        wxFileName::Mkdir(folder_);
        SetProgramDir(folder_ + "/");
        SetUseResourceArchive(true);
        CursorTable::Destroy();
    }

    ~CursorTableTest() override
    {
        CursorTable::Destroy();
        ResetProgramDir();
        SetUseResourceArchive(true);
        wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE);
    }

    // The archive with a 32 x 32 picture under each name, except those left out.
    void WriteArchive(const std::vector<std::string>& leftOut)
    {
        wxFileOutputStream file(folder_ + "/res.zip");
        wxZipOutputStream archive(file);
        const std::vector<unsigned char> png = Png(32, 32);
        for (const Picture& picture : kPictures)
        {
            if (std::find(leftOut.begin(), leftOut.end(), picture.name) != leftOut.end())
                continue;
            ASSERT_TRUE(archive.PutNextEntry(picture.name));
            archive.Write(png.data(), png.size());
        }
        ASSERT_TRUE(archive.Close());
    }

    wxString WriteFile(const char* name, const std::vector<unsigned char>& bytes)
    {
        const wxString path = folder_ + "/" + name;
        wxFileOutputStream file(path);
        file.Write(bytes.data(), bytes.size());
        return path;
    }

    wxString folder_;
};

TEST_F(CursorTableTest, AMissingPictureLeavesItsIdToTheArrowAndEveryOtherLoads)
{
    WriteArchive({"CUR_text.png"});
    const CursorTable& table = CursorTable::Get();
    for (const Picture& picture : kPictures)
    {
        SCOPED_TRACE(picture.name);
        EXPECT_EQ(table.Has(picture.id), picture.id != CursorTable::Text);
        EXPECT_EQ(table.GetCursor(picture.id).IsSameAs(*wxSTANDARD_CURSOR), picture.id == CursorTable::Text);
        EXPECT_EQ(table.GetHotSpot(picture.id), picture.id == CursorTable::Text ? wxDefaultPosition : picture.hotSpot);
    }
    // Ids outside the table.
    for (const int id : {13, -1})
        EXPECT_TRUE(table.GetCursor(id).IsSameAs(*wxSTANDARD_CURSOR)) << id;
    // Built once: the same table until it is destroyed.
    EXPECT_EQ(&CursorTable::Get(), &table);
}

TEST_F(CursorTableTest, WithoutTheArchiveEveryIdGivesTheArrow)
{
    const CursorTable& table = CursorTable::Get();
    for (const Picture& picture : kPictures)
        EXPECT_TRUE(table.GetCursor(picture.id).IsSameAs(*wxSTANDARD_CURSOR)) << picture.name;
}

TEST_F(CursorTableTest, HotSpotsOutsideThePictureAreClampedIntoIt)
{
    // A picture 8 pixels wide and 10 high.
    const wxString path = WriteFile("narrow.png", Png(8, 10));
    struct Case
    {
        int x, y;
        wxPoint expected;
    };
    const Case cases[] = {
        {16, 4, wxPoint(7, 4)},  // past the right edge: the last column
        {8, 10, wxPoint(7, 9)},  // on the far edges: the last pixels
        {-1, 3, wxPoint(4, 3)},  // negative: the middle
        {2, -5, wxPoint(2, 5)},  //
        {0, 0, wxPoint(0, 0)},   // inside: as given
        {7, 9, wxPoint(7, 9)},   //
    };
    CursorTable& table = CursorTable::Get();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ASSERT_TRUE(table.LoadCursor(CursorTable::Plot, path, c.x, c.y));
        EXPECT_EQ(table.GetHotSpot(CursorTable::Plot), c.expected);
        EXPECT_FALSE(table.GetCursor(CursorTable::Plot).IsSameAs(*wxSTANDARD_CURSOR));
    }
}

TEST_F(CursorTableTest, ABrokenOrMissingPictureStoresNothing)
{
    CursorTable& table = CursorTable::Get();
    const wxString good = WriteFile("good.png", Png(16, 16));
    ASSERT_TRUE(table.LoadCursor(CursorTable::Table, good, 9, 9));
    const wxCursor before = table.GetCursor(CursorTable::Table);

    std::vector<unsigned char> broken = Png(16, 16);
    broken.resize(broken.size() / 2);
    const wxString truncated = WriteFile("truncated.png", broken);
    const wxString garbage = WriteFile("garbage.png", std::vector<unsigned char>(64, 0x5a));
    for (const wxString& path : {truncated, garbage, folder_ + "/absent.png", folder_ + "/res.zip#zip:absent.png"})
    {
        SCOPED_TRACE(path.ToStdString());
        EXPECT_FALSE(table.LoadCursor(CursorTable::Table, path, 9, 9));
        EXPECT_TRUE(table.GetCursor(CursorTable::Table).IsSameAs(before));
        EXPECT_FALSE(table.LoadCursor(CursorTable::Text, path, 9, 9));
        EXPECT_FALSE(table.Has(CursorTable::Text));
    }
}

// The pictures the program ships, from the repository's resource folder: each loads, with the
// hot spot of the table.
TEST_F(CursorTableTest, TheProgramsOwnPicturesLoadWithTheirHotSpots)
{
    SetUseResourceArchive(false);
    SetProgramDir(PLIMSY_TEST_DATA "/../../../");
    const CursorTable& table = CursorTable::Get();
    for (const Picture& picture : kPictures)
    {
        SCOPED_TRACE(picture.name);
        ASSERT_TRUE(table.Has(picture.id));
        EXPECT_EQ(table.GetHotSpot(picture.id), picture.hotSpot);
        const wxImage image(wxString(PLIMSY_TEST_DATA "/../../../res/") + picture.name, wxBITMAP_TYPE_PNG);
        EXPECT_EQ(image.GetSize(), wxSize(32, 32));
    }
}
} // namespace file_CursorTableTest
