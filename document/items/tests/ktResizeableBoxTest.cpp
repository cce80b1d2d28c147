#include "ItemBuilding.h"
#include "PlacementBuilding.h"
#include "document/items/ktBoxWindows.h"
#include "document/items/ktImageManager.h"
#include "document/items/ktResizeableBox.h"
#include "engine/solver/VariableArray.h"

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

TEST_F(Boxes, AMaskColourMakesThePicturesPixelsOfThatColourTransparent)
{
    ktPicture picture(0, 0, 100, 100, KRGObject());
    // Without a picture nothing happens.
    picture.SetMaskColour(wxColour(30, 90, 160));
    ASSERT_TRUE(picture.SetImage(Picture(8, 8)));
    picture.SetMaskColour(wxColour(30, 90, 160));
    const auto image = picture.GetImage();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->HasMask());
    EXPECT_EQ(image->GetMaskRed(), 30);
    EXPECT_EQ(image->GetMaskGreen(), 90);
    EXPECT_EQ(image->GetMaskBlue(), 160);
    EXPECT_TRUE(image->IsTransparent(3, 3));
}

// The Shift key as the tests set it.
bool shiftDown = false;
bool ReadShift()
{
    return shiftDown;
}

struct ShiftKey
{
    explicit ShiftKey(bool down)
    {
        shiftDown = down;
        ktResizeableBox::SetShiftKeyReader(&ReadShift);
    }
    ~ShiftKey() { ktResizeableBox::SetShiftKeyReader(nullptr); }
};

TEST_F(Boxes, DraggingEdgesResizesTheBox)
{
    // A 40 x 20 box at (10, 10), ratio 2; each case drags by (d.x, d.y).
    const struct
    {
        const char* name;
        int edges;
        int aspectMode;
        bool shift;
        double dx, dy;
        double x, y, width, height;
    } cases[] = {
        {"left edge, shift up: the dragged shape", ktBoxEdge::Left, ktBoxAspect::FollowDraggedEdge, false, -10, 5,
         0, 10, 50, 20},
        {"left edge, shift down: height = width / ratio", ktBoxEdge::Left, ktBoxAspect::FollowDraggedEdge, true, -10,
         5, 0, 10, 50, 25},
        {"bottom edge, shift down: width = height * ratio", ktBoxEdge::Bottom, ktBoxAspect::FollowDraggedEdge, true, 3,
         10, 10, 10, 60, 30},
        {"right and bottom corner, side wins", ktBoxEdge::Right | ktBoxEdge::Bottom, ktBoxAspect::FollowDraggedEdge,
         true, 20, 2, 10, 10, 60, 30},
        {"height follows width", ktBoxEdge::Bottom, ktBoxAspect::HeightFollowsWidth, true, 0, 10, 10, 10, 40, 20},
        {"width follows height", ktBoxEdge::Right, ktBoxAspect::WidthFollowsHeight, true, 10, 0, 10, 10, 40, 20},
        {"no aspect rule", ktBoxEdge::Right, ktBoxAspect::None, true, 10, 0, 10, 10, 50, 20},
        {"top edge dragged past the bottom: normalised", ktBoxEdge::Top, ktBoxAspect::None, false, 0, 30, 10, 30, 40,
         10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShiftKey shift(c.shift);
        ktText box(10, 10, 40, 20, KRGObject());
        box.aspectMode = c.aspectMode;
        box.edgeFlags = c.edges;
        box.anchored = true;
        box.ResizeBy(s_vector(c.dx, c.dy), 1);
        EXPECT_DOUBLE_EQ(box.x, c.x);
        EXPECT_DOUBLE_EQ(box.y, c.y);
        EXPECT_DOUBLE_EQ(box.width, c.width);
        EXPECT_DOUBLE_EQ(box.height, c.height);
        EXPECT_FALSE(box.anchored);
    }
}

TEST_F(Boxes, AWholeBoxOrSeveralItemsMoveUnresized)
{
    ShiftKey shift(true);
    const struct
    {
        const char* name;
        int edges;
        int count;
    } cases[] = {
        {"all four edges", ktBoxEdge::All, 1},
        {"one edge, several items dragged", ktBoxEdge::Left, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktPicture box(10, 10, 40, 20, KRGObject());
        box.edgeFlags = c.edges;
        box.anchored = true;
        box.ResizeBy(s_vector(-4, 6), c.count);
        EXPECT_DOUBLE_EQ(box.x, 6);
        EXPECT_DOUBLE_EQ(box.y, 16);
        EXPECT_DOUBLE_EQ(box.width, 40);
        EXPECT_DOUBLE_EQ(box.height, 20);
        EXPECT_FALSE(box.anchored);
    }
}

TEST_F(Boxes, AZeroRatioOrAnEmptyRectangleKeepsTheDraggedShape)
{
    ShiftKey shift(true);
    ktText flat(0, 0, 40, 0, KRGObject());
    ASSERT_EQ(flat.aspectRatio, 0);
    flat.edgeFlags = ktBoxEdge::Right;
    flat.ResizeBy(s_vector(10, 0), 1);
    EXPECT_DOUBLE_EQ(flat.width, 50);
    EXPECT_DOUBLE_EQ(flat.height, 0);

    ktText box(0, 0, 40, 20, KRGObject());
    wxRealRect collapsed(0, 0, 0, 20);
    box.ApplyAspectRatio(collapsed, ktBoxEdge::Left);
    EXPECT_DOUBLE_EQ(collapsed.width, 0);
    EXPECT_DOUBLE_EQ(collapsed.height, 20);
}

TEST_F(Boxes, BoxesCompareOnAGridOfATenThousandth)
{
    const struct
    {
        const char* name;
        double firstX, secondX;
        bool equivalent;
    } cases[] = {
        {"same cell", 1.00004, 1.00006, true},
        {"neighbouring cells", 1.00009, 1.00011, false},
        {"far apart", 1, 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto first = std::make_shared<ktPicture>(c.firstX, 2, 30, 40, KRGObject());
        const auto second = std::make_shared<ktPicture>(c.secondX, 2, 30, 40, KRGObject());
        EXPECT_EQ(first->IsEquivalentTo(second), c.equivalent);
        EXPECT_EQ(second->IsEquivalentTo(first), c.equivalent);
    }
    // The comparison is on the box base: a picture and a table with one rectangle are alike.
    const auto picture = std::make_shared<ktPicture>(1, 2, 30, 40, KRGObject());
    const auto table = std::make_shared<ktTableBox>(1, 2, 30, 40, KRGObject(), -1, nullptr);
    EXPECT_TRUE(picture->IsEquivalentTo(table));
    EXPECT_FALSE(picture->IsEquivalentTo(picture));
    EXPECT_FALSE(picture->IsEquivalentTo(std::make_shared<ktPoint>(MakePoint(1, 2))));
    EXPECT_FALSE(picture->IsEquivalentTo(nullptr));
}

TEST_F(Boxes, AnUnpinnedBoxFollowsTheFigureAndAPinnedOneTheScreen)
{
    ScaleAndShiftTransform view;
    ktText free(10, 20, 30, 40, KRGObject());
    ktText pinned(10, 20, 30, 40, KRGObject());
    pinned.GetDisplayProperties().SetPinned(true);

    // The first placement anchors both at the world point of their corner.
    for (ktText* box : {&free, &pinned})
    {
        const wxRealRect r = box->GetRect(view);
        EXPECT_EQ(r.x, 10);
        EXPECT_EQ(r.y, 20);
        EXPECT_TRUE(box->anchored);
        EXPECT_EQ(box->anchor, s_point(10, 20));
    }

    // Pan and zoom: view = 2 * world + (5, -3).
    view.scale = 2;
    view.dx = 5;
    view.dy = -3;
    const wxRealRect moved = free.GetRect(view);
    EXPECT_DOUBLE_EQ(moved.x, 25);
    EXPECT_DOUBLE_EQ(moved.y, 37);
    EXPECT_DOUBLE_EQ(moved.width, 30);
    const wxRealRect kept = pinned.GetRect(view);
    EXPECT_DOUBLE_EQ(kept.x, 10);
    EXPECT_DOUBLE_EQ(kept.y, 20);
    EXPECT_DOUBLE_EQ(pinned.anchor.x.value, 2.5);
    EXPECT_DOUBLE_EQ(pinned.anchor.y.value, 11.5);

    // A move lets the next placement anchor the box again where it now is.
    free.edgeFlags = ktBoxEdge::All;
    free.ResizeBy(s_vector(1, 1), 1);
    const wxRealRect again = free.GetRect(view);
    EXPECT_DOUBLE_EQ(again.x, 26);
    EXPECT_DOUBLE_EQ(free.anchor.x.value, 10.5);
    EXPECT_DOUBLE_EQ(free.anchor.y.value, 20.5);
}

TEST_F(Boxes, TheScreenRectangleSpansTheCornerPixels)
{
    ScaleAndShiftTransform view;
    view.pixelScale = 2;
    ktPicture box(10.2, 20.7, 30, 40, KRGObject());
    wxRect pixels;
    box.GetScreenRect(view, pixels);
    EXPECT_EQ(pixels.GetLeftTop(), wxPoint(20, 41));
    EXPECT_EQ(pixels.GetRightBottom(), wxPoint(80, 121));
}

TEST_F(Boxes, WithoutWindowsPlotsAndTablesAnswerTheirFailureValues)
{
    ASSERT_FALSE(HasPlotWindowMaker());
    ASSERT_FALSE(HasTableWindowMaker());
    const auto data = std::make_shared<ktPlotData>();
    ktPlotBox plot(0, 0, 10, 10, KRGObject(), 3, data);
    ktTableBox table(0, 0, 10, 10, KRGObject(), 4, std::make_shared<ktTableData>());
    VariableArray variables;
    ktResult result;
    EXPECT_FALSE(plot.GetPlotWindow());
    EXPECT_FALSE(plot.DependsOnVariables(variables));
    EXPECT_FALSE(plot.RefreshResults());
    EXPECT_FALSE(plot.HasResults());
    plot.UpdateForVariables(variables);
    plot.UpdateResult(result);
    plot.RenameResult(L"a", L"b");
    plot.RemoveOutput(L"a");
    // The data is kept and can be replaced all the same.
    EXPECT_EQ(plot.GetPlot(), data);
    const auto other = std::make_shared<ktPlotData>();
    plot.SetPlot(other);
    EXPECT_EQ(plot.GetPlot(), other);

    EXPECT_FALSE(table.GetTableWindow());
    EXPECT_FALSE(table.DependsOnVariables(variables));
    EXPECT_TRUE(table.GetText().empty());
    table.UpdateForVariables(variables);
    table.UpdateResult(result);
    table.RenameResult(L"a", L"b");
}

} // namespace file_ktResizeableBoxTest
