#include "ItemBuilding.h"
#include "document/items/ktImageManager.h"
#include "document/items/ktResizeableBox.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <memory>

namespace file_ktResizeableBoxTest {

wxImage Picture(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 30, 90, 160);
    return image;
}

// Pictures go to the application's store, which each test starts empty.
struct Boxes : ::testing::Test
{
    static void SetUpTestSuite()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    }
    void TearDown() override { ktImageManager::DestroyInstance(); }
};

TEST_F(Boxes, ABoxStartsFromItsRectangleAndAnchor)
{
    const KRGObject anchor = MakePoint(0, 0);
    ktText box(3, 4, 30, 10, anchor);
    EXPECT_EQ(box.x, 3);
    EXPECT_EQ(box.y, 4);
    EXPECT_EQ(box.width, 30);
    EXPECT_EQ(box.height, 10);
    EXPECT_EQ(box.GetEngineObject().Get(), anchor.Get());
    EXPECT_EQ(box.edgeFlags, 0);
    EXPECT_EQ(box.aspectMode, ktBoxAspect::FollowDraggedEdge);
    EXPECT_DOUBLE_EQ(box.aspectRatio, 3.0);
    EXPECT_EQ(box.anchor, s_point(0, 0));
    EXPECT_FALSE(box.anchored);
    EXPECT_TRUE(box.resizable);
    EXPECT_TRUE(box.text.empty());

    // A box without height has no ratio to keep.
    EXPECT_EQ(ktPicture(0, 0, 5, 0, KRGObject()).aspectRatio, 0);
}

TEST_F(Boxes, SelectingABoxMarksAllFourEdges)
{
    ktPicture box(0, 0, 10, 10, KRGObject());
    EXPECT_FALSE(box.IsSelected());
    box.SetSelected(true);
    EXPECT_EQ(box.edgeFlags, ktBoxEdge::All);
    box.edgeFlags = ktBoxEdge::Left;
    EXPECT_TRUE(box.IsSelected());
    box.SetSelected(false);
    EXPECT_EQ(box.edgeFlags, 0);
}

TEST_F(Boxes, PlotAndTableBoxesKeepWhatTheirWindowsAreMadeWith)
{
    const auto plotData = std::make_shared<ktPlotData>();
    const auto tableData = std::make_shared<ktTableData>();
    ktPlotBox plot(0, 0, 10, 10, KRGObject(), 7, plotData);
    ktTableBox table(0, 0, 10, 10, KRGObject(), 8, tableData);
    EXPECT_EQ(plot.GetWindowId(), 7);
    EXPECT_EQ(plot.GetPlot(), plotData);
    EXPECT_EQ(table.GetWindowId(), 8);
    EXPECT_EQ(table.GetVisualOutputData(), tableData);
    EXPECT_EQ(table.scale, 1.0);
}

TEST_F(Boxes, APictureWithoutPictureAnswersEmpty)
{
    ktPicture picture(0, 0, 100, 100, KRGObject());
    EXPECT_TRUE(picture.GetKey().empty());
    EXPECT_FALSE(picture.HasImage());
    EXPECT_FALSE(picture.GetImage());
    EXPECT_FALSE(picture.GetImageVariant(30));
    EXPECT_TRUE(picture.GetFileName().empty());
    EXPECT_TRUE(picture.GetImageData().empty());
    picture.FitToImage();
    EXPECT_EQ(picture.width, 100);
    EXPECT_EQ(picture.height, 100);
}

TEST_F(Boxes, APictureTakesTheAspectOfItsPicture)
{
    ktPicture picture(0, 0, 100, 100, KRGObject());
    picture.SetAspectRatio(ktBoxAspect::None, 1);
    ASSERT_TRUE(picture.SetImage(Picture(40, 10)));
    EXPECT_TRUE(picture.HasImage());
    EXPECT_EQ(picture.aspectMode, ktBoxAspect::FollowDraggedEdge);
    EXPECT_DOUBLE_EQ(picture.aspectRatio, 4.0);
    EXPECT_EQ(picture.GetImageData(), ktImageManager::GetInstance()->GetData(picture.GetKey()));
    EXPECT_TRUE(picture.GetFileName().empty());
    const auto turned = picture.GetImageVariant(90);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->GetHeight(), 40, 1);
}

TEST_F(Boxes, APictureThatDoesNotLoadKeepsTheOldOne)
{
    wxLogNull quiet;
    ktPicture picture(0, 0, 100, 100, KRGObject());
    ASSERT_TRUE(picture.SetImage(Picture(10, 10)));
    const wxString key = picture.GetKey();
    EXPECT_FALSE(picture.SetImageFromFile("/nonexistent/picture.png"));
    EXPECT_FALSE(picture.SetImageFromData("@@@@", "picture.png"));
    EXPECT_FALSE(picture.SetImage(wxImage()));
    EXPECT_FALSE(picture.SetKey("never handed out"));
    EXPECT_EQ(picture.GetKey(), key);
    EXPECT_TRUE(picture.HasImage());
}

TEST_F(Boxes, APictureFromAFileOrDataNamesItsFile)
{
    const wxString path = wxFileName::CreateTempFileName("plimsy-box");
    ASSERT_TRUE(Picture(30, 20).SaveFile(path, wxBITMAP_TYPE_PNG));
    ktPicture fromFile(0, 0, 100, 100, KRGObject());
    EXPECT_TRUE(fromFile.SetImageFromFile(path));
    EXPECT_EQ(fromFile.GetFileName(), path);
    EXPECT_DOUBLE_EQ(fromFile.aspectRatio, 1.5);

    // The reader's road: the data the writer embedded, under the same path, is the same entry.
    ktPicture restored(0, 0, 100, 100, KRGObject());
    EXPECT_TRUE(restored.SetImageFromData(fromFile.GetImageData(), path));
    EXPECT_EQ(restored.GetKey(), fromFile.GetKey());
    EXPECT_EQ(ktImageManager::GetInstance()->GetCount(), 1u);
    wxRemoveFile(path);
}

TEST_F(Boxes, FittingShrinksTheBoxToThePicture)
{
    const struct
    {
        const char* name;
        double width, height;
        int pictureWidth, pictureHeight;
        double fittedWidth, fittedHeight;
    } cases[] = {
        {"wider picture", 100, 100, 200, 100, 100, 50},
        {"taller picture", 100, 100, 100, 200, 50, 100},
        {"same shape", 60, 30, 200, 100, 60, 30},
        {"smaller picture, never grows", 100, 100, 10, 20, 50, 100},
        {"box without width", 0, 100, 200, 100, 0, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktPicture picture(5, 5, c.width, c.height, KRGObject());
        ASSERT_TRUE(picture.SetImage(Picture(c.pictureWidth, c.pictureHeight)));
        picture.FitToImage();
        EXPECT_DOUBLE_EQ(picture.width, c.fittedWidth);
        EXPECT_DOUBLE_EQ(picture.height, c.fittedHeight);
        EXPECT_EQ(picture.x, 5);
        EXPECT_EQ(picture.y, 5);
    }
}

} // namespace file_ktResizeableBoxTest
