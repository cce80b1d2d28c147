#include "ui/testing/UITesting.h"
#include "ui/toolkit/wxBitmapButtonEx.h"
#include "ui/toolkit/wxBitmapFS.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <gtest/gtest.h>

namespace file_wxBitmapButtonExTest {

namespace
{
wxBitmap Solid(const wxColour& colour)
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

bool SameBitmap(const wxBitmap& shown, const wxBitmap& expected)
{
    if (!shown.IsOk() || !expected.IsOk())
        return shown.IsOk() == expected.IsOk();
    const wxImage a = shown.ConvertToImage();
    const wxImage b = expected.ConvertToImage();
    return a.GetSize() == b.GetSize() && a.GetRed(8, 8) == b.GetRed(8, 8) && a.GetGreen(8, 8) == b.GetGreen(8, 8) &&
           a.GetBlue(8, 8) == b.GetBlue(8, 8);
}

class BitmapButtonExTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Player", wxPoint(0, 0), wxSize(200, 100));
        frame_->Show();
    }
    void TearDown() override
    {
        frame_->Destroy();
        wxTheApp->Yield(true);
    }
    wxFrame* frame_ = nullptr;
    const wxBitmap play_ = Solid(wxColour(0, 160, 0));
    const wxBitmap pause_ = Solid(wxColour(160, 0, 0));
};

TEST_F(BitmapButtonExTest, TheSelectedPictureShowsOnceToggledAndUpdated)
{
    auto* button = new wxBitmapButtonEx;
    ASSERT_TRUE(button->Create(frame_, wxID_ANY, play_));
    EXPECT_FALSE(button->m_toggled);
    EXPECT_TRUE(SameBitmap(button->GetDefaultStateBitmap(), play_));
    EXPECT_FALSE(button->GetSelectedStateBitmap().IsOk());

    button->SetSelectedStateBitmap(pause_);
    EXPECT_TRUE(SameBitmap(button->GetBitmapLabel(), play_));
    EXPECT_TRUE(SameBitmap(button->GetBitmapPressed(), pause_));

    button->m_toggled = true;
    // Nothing changes before Update.
    EXPECT_TRUE(SameBitmap(button->GetBitmapLabel(), play_));
    button->Update();
    EXPECT_TRUE(SameBitmap(button->GetBitmapLabel(), pause_));
    EXPECT_TRUE(SameBitmap(button->GetBitmapPressed(), play_));

    button->m_toggled = false;
    button->Update();
    EXPECT_TRUE(SameBitmap(button->GetBitmapLabel(), play_));
    // Setting the very same object stores nothing new and still updates.
    button->SetDefaultStateBitmap(button->GetDefaultStateBitmap());
    EXPECT_TRUE(SameBitmap(button->GetBitmapLabel(), play_));
}

TEST_F(BitmapButtonExTest, ItIsCreatedByName)
{
    wxObject* made = wxCreateDynamicObject("wxBitmapButtonEx");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<wxBitmapButtonEx*>(made), nullptr);
    delete made;
}

TEST(BitmapFSTest, APngAskedForAsBmpLoadsAndAMissingFileLeavesAnInvalidBitmap)
{
    const wxString path = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/picture") + ".png";
    wxImage image(5, 3);
    image.SetRGB(wxRect(0, 0, 5, 3), 10, 20, 30);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));

    const wxBitmapFS loaded(path, wxBITMAP_TYPE_BMP);
    ASSERT_TRUE(loaded.IsOk());
    EXPECT_EQ(loaded.GetSize(), wxSize(5, 3));
    EXPECT_EQ(loaded.ConvertToImage().GetGreen(2, 1), 20);

    const wxBitmapFS missing(path + ".gone", wxBITMAP_TYPE_PNG);
    EXPECT_FALSE(missing.IsOk());
    wxBitmapFS kept(path, wxBITMAP_TYPE_PNG);
    EXPECT_FALSE(kept.LoadFile(path + ".gone", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(kept.GetSize(), wxSize(5, 3));

    // Bytes that are no picture at all.
    const wxString garbage = path + ".bin";
    {
        wxFile file(garbage, wxFile::write);
        file.Write("\x89PNG not really", 15);
    }
    EXPECT_FALSE(wxBitmapFS(garbage, wxBITMAP_TYPE_PNG).IsOk());
    wxRemoveFile(path);
    wxRemoveFile(garbage);
}
} // namespace

}  // namespace file_wxBitmapButtonExTest
