// What every box shows and does: its targets' edge masks and selection, the frame, handles and
// pin of a selected box drawn where they belong and recorded under their ids, the pin that
// toggles pinning as one undo step, and the highlight of a box.

#include "BoxTesting.h"

#include "document/display/ktDisplayProperties.h"
#include "ui/rendering/ktPictureImage.h"
#include "ui/rendering/ktResizeableBoxImage.h"
#include "ui/rendering/ktTextImage.h"

#include <wx/filename.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace file_ktResizeableBoxImageTest
{
using box_testing::BoxDocument;
using box_testing::FolderLocator;

TEST(BoxTargetEdgeMask, EachHandleMarksItsEdgesAndAnyOtherIdNone)
{
    const struct
    {
        int id;
        int mask;
    } cases[] = {
        {16, 15}, {17, 1}, {18, 2}, {20, 4}, {21, 5}, {22, 6}, {24, 8}, {25, 9}, {26, 10},
        {19, 0},  {23, 0}, {32, 0}, {27, 0}, {15, 0}, {0, 0},  {-1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BoxTargetEdgeMask(c.id), c.mask);
    }
}

struct BoxImage : BoxDocument
{
    // A text box at (10, 5) mm, 20 x 10 mm: pixels (100, 50) to (300, 150).
    std::shared_ptr<ktText> Box() { return AddText(wxRealRect(10, 5, 20, 10), wxString()); }

    void Draw(ktItemImage& image, const std::shared_ptr<ktItem>& item)
    {
        logDC.ClearCalls();
        dc.BeginRecording(kWholeItemTarget);
        image.Draw(&dc, &zoom, item);
        dc.EndRecording();
    }
    std::vector<wxString> Handles() const
    {
        std::vector<wxString> handles;
        for (const wxString& call : logDC.CallsStartingWith("DrawRectangle("))
            if (call.EndsWith(", 7, 7)"))
                handles.push_back(call);
        return handles;
    }
};

TEST_F(BoxImage, TargetsSelectTheirEdgesAndIdsWithoutHandleClearTheSelection)
{
    const auto box = Box();
    ktTextImage image;
    const struct
    {
        int id;
        int edges;
        bool boxSelected;
    } cases[] = {
        {16, 15, true}, {17, 1, true}, {21, 5, true}, {26, 10, true}, {19, 0, false}, {23, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        box->SetSelected(true);
        const auto target = image.GetTarget(box, wxRect(), c.id);
        ASSERT_TRUE(target);
        EXPECT_FALSE(target->EditsInPlace());
        target->SetSelected(true);
        EXPECT_EQ(box->edgeFlags, c.edges);
        EXPECT_EQ(box->IsSelected(), c.boxSelected);
        EXPECT_TRUE(target->IsSelected());
        target->SetSelected(false);
        EXPECT_EQ(box->edgeFlags, 0);
    }
    // Selecting one handle leaves the others unselected.
    image.GetTarget(box, wxRect(), 18)->SetSelected(true);
    EXPECT_FALSE(image.GetTarget(box, wxRect(), 17)->IsSelected());
    EXPECT_FALSE(image.GetTarget(box, wxRect(), 16)->IsSelected());
}

TEST_F(BoxImage, TheTargetOfAGoneBoxIsNeitherSelectedNorSelectable)
{
    ktTextImage image;
    std::shared_ptr<ktItemTarget> target;
    {
        auto lost = std::make_shared<ktText>(0, 0, 1, 1, KRGObject());
        target = image.GetTarget(lost, wxRect(), 16);
    }
    EXPECT_FALSE(target->IsSelected());
    target->SetSelected(true);
    EXPECT_EQ(target->GetCategory(), 99);
    // The pin target only copies the handle.
    EXPECT_TRUE(image.GetTarget(target->item, wxRect(), 32));
}

// The box at pixels (100, 50) to (300, 150): frame through the corner pixels, handles on the
// corners and at the middles (200, 100), the 16 x 16 pin at (100 - 16 - 3, 50 - 16 - 3).
TEST_F(BoxImage, ASelectedBoxShowsFrameEightHandlesAndPinWhereTheyBelong)
{
    const auto box = Box();
    box->SetSelected(true);
    ktTextImage image;
    Draw(image, box);

    const std::vector<wxString> frame = logDC.CallsStartingWith("DrawLine(");
    EXPECT_EQ(frame, (std::vector<wxString>{"DrawLine(100, 50, 300, 50)", "DrawLine(300, 50, 300, 150)",
                                            "DrawLine(300, 150, 100, 150)", "DrawLine(100, 150, 100, 50)"}));
    EXPECT_EQ(Handles(), (std::vector<wxString>{
                             "DrawRectangle(197, 47, 7, 7)", "DrawRectangle(297, 47, 7, 7)",
                             "DrawRectangle(297, 97, 7, 7)", "DrawRectangle(297, 147, 7, 7)",
                             "DrawRectangle(197, 147, 7, 7)", "DrawRectangle(97, 147, 7, 7)",
                             "DrawRectangle(97, 97, 7, 7)", "DrawRectangle(97, 47, 7, 7)",
                         }));
    EXPECT_EQ(logDC.CallsStartingWith("DrawBitmap("), (std::vector<wxString>{"DrawBitmap(81, 31, 16, 16, 1)"}));

    const struct
    {
        int id;
        wxRect bounds;
    } recorded[] = {
        {17, wxRect(97, 97, 7, 7)},   {18, wxRect(297, 97, 7, 7)},  {20, wxRect(197, 47, 7, 7)},
        {21, wxRect(97, 47, 7, 7)},   {22, wxRect(297, 47, 7, 7)},  {24, wxRect(197, 147, 7, 7)},
        {25, wxRect(97, 147, 7, 7)},  {26, wxRect(297, 147, 7, 7)}, {32, wxRect(81, 31, 16, 16)},
    };
    for (const auto& r : recorded)
    {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(dc.recorder.GetTargetBounds(r.id), r.bounds);
    }
    // The rectangle picks anywhere inside, and nothing of the box picks outside it.
    EXPECT_TRUE(dc.recorder.HitTest(wxRect(200, 100, 1, 1), 16));
    EXPECT_FALSE(dc.recorder.HitTestAny(wxRect(400, 200, 1, 1)));
}

TEST_F(BoxImage, AnUnselectedBoxOrOneWithoutHandlesShowsItsContentOnly)
{
    const auto box = Box();
    ktTextImage image;
    for (const bool selectedWithoutHandles : {false, true})
    {
        SCOPED_TRACE(selectedWithoutHandles);
        box->SetSelected(selectedWithoutHandles);
        box->showHandles = !selectedWithoutHandles;
        Draw(image, box);
        EXPECT_TRUE(logDC.CallsStartingWith("DrawLine(").empty());
        EXPECT_TRUE(Handles().empty());
        EXPECT_TRUE(logDC.CallsStartingWith("DrawBitmap(").empty());
        EXPECT_EQ(box_testing::IdsWithShapes(dc.recorder), (std::set<int>{16}));
        EXPECT_EQ(dc.recorder.GetTargetBounds(16), wxRect(100, 50, 201, 101));
    }
}

TEST_F(BoxImage, ADegenerateBoxDrawsAndRecordsNothing)
{
    ktTextImage image;
    for (const wxRealRect& rect : {wxRealRect(10, 5, 0, 10), wxRealRect(10, 5, 20, -1),
                                   wxRealRect(10, 5, std::numeric_limits<double>::quiet_NaN(), 10)})
    {
        const auto box = std::make_shared<ktText>(rect.x, rect.y, rect.width, rect.height, KRGObject());
        box->SetSelected(true);
        Draw(image, box);
        EXPECT_TRUE(logDC.CallsStartingWith("Draw").empty());
        EXPECT_TRUE(box_testing::IdsWithShapes(dc.recorder).empty());
    }
}

// A pin picture per state, of sizes that tell them apart: 12 pixels pinned, 16 free.
struct PinPictures : BoxImage
{
    void SetUp() override
    {
        BoxImage::SetUp();
        folder = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_pins");
        wxRemoveFile(folder);
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        folder += "/";
        for (const auto& [name, side] : {std::pair{"detach_floating.png", 12}, std::pair{"detach.png", 16}})
        {
            wxImage picture(side, side);
            picture.SetRGB(wxRect(0, 0, side, side), 90, 90, 90);
            ASSERT_TRUE(picture.SaveFile(folder + name, wxBITMAP_TYPE_PNG));
        }
        locator = std::make_unique<FolderLocator>(folder);
        RegisterResourceLocator(locator.get());
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        BoxImage::TearDown();
    }
    wxString folder;
    std::unique_ptr<FolderLocator> locator;
};

TEST_F(PinPictures, ThePinTogglesPinningAsOneStepAndShowsTheState)
{
    const auto box = Box();
    box->SetSelected(true);
    ktTextImage image;
    Draw(image, box);
    EXPECT_EQ(logDC.CallsStartingWith("DrawBitmap("), (std::vector<wxString>{"DrawBitmap(81, 31, 16, 16, 1)"}));

    const std::size_t steps = StepCount();
    const auto pin = image.GetTarget(box, wxRect(), 32);
    ASSERT_TRUE(pin);
    pin->Notify(document);
    EXPECT_EQ(LastStepName(), "Pin item");
    EXPECT_TRUE(box->GetDisplayProperties().GetPinned(box->GetDisplayKind()));
    Draw(image, box);
    // The pushed-in pin, 12 x 12, at (100 - 12 - 3, 50 - 12 - 3).
    EXPECT_EQ(logDC.CallsStartingWith("DrawBitmap("), (std::vector<wxString>{"DrawBitmap(85, 35, 12, 12, 1)"}));

    pin->Notify(document);
    EXPECT_EQ(LastStepName(), "Unpin item");
    EXPECT_FALSE(box->GetDisplayProperties().GetPinned(box->GetDisplayKind()));
    EXPECT_EQ(StepCount(), steps + 2);
}

TEST_F(BoxImage, MissingPinPicturesDrawNothingAndRecordAnEmptyRectangle)
{
    FolderLocator nowhere("/nonexistent/plimsy/");
    RegisterResourceLocator(&nowhere);
    const auto box = Box();
    box->SetSelected(true);
    ktTextImage image;
    EXPECT_FALSE(image.GetPinPicture(0).IsOk());
    Draw(image, box);
    EXPECT_TRUE(logDC.CallsStartingWith("DrawBitmap(").empty());
    EXPECT_EQ(Handles().size(), 8u);
    const wxRect pin = dc.recorder.GetTargetBounds(32);
    EXPECT_EQ(pin.width, 0);
    EXPECT_EQ(pin.height, 0);
    EXPECT_FALSE(dc.recorder.HitTest(wxRect(80, 30, 20, 20), 32));
}

TEST_F(BoxImage, TheProgramsPinPicturesAreRead)
{
    ktTextImage image;
    for (const int index : {0, 1})
    {
        SCOPED_TRACE(index);
        ASSERT_TRUE(image.GetPinPicture(index).IsOk());
        EXPECT_EQ(image.GetPinPicture(index).GetWidth(), 16);
        EXPECT_EQ(image.GetPinPicture(index).GetHeight(), 16);
    }
}

TEST_F(BoxImage, ASetHighlightKindWinsOverTheSelectionsKind)
{
    const auto box = Box();
    ktTextImage image;
    const ktDisplayProperties defaults;
    const auto colourOf = [&](int kind) {
        const wxColour line = defaults.GetLineColour(kind);
        return wxColour(line.Red(), line.Green(), line.Blue(),
                        static_cast<unsigned char>(TransparencyToAlpha(defaults.GetTransparency(kind))));
    };
    const struct
    {
        const char* name;
        int edges;
        int highlightKind;
        int targetId;
        bool answer;
        int kind;
    } cases[] = {
        {"unselected, no highlight", 0, -1, 16, false, 0},
        {"selected whole", 15, -1, 16, true, 7},
        {"selected whole, other handle", 15, -1, 17, false, 0},
        {"left handle active", 1, -1, 17, true, 7},
        {"left handle active, frame stays lit", 1, -1, 16, true, 7},
        {"highlighted, unselected", 0, 9, 16, true, 9},
        {"highlighted and selected", 15, 9, 16, true, 9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        box->edgeFlags = c.edges;
        box->selectionIndex = c.highlightKind;
        wxColour colour(1, 2, 3);
        int width = -5;
        EXPECT_EQ(image.GetHighlight(box, c.targetId, &width, &colour), c.answer);
        if (c.answer)
        {
            EXPECT_EQ(colour, colourOf(c.kind));
            EXPECT_EQ(width, defaults.GetLineWidth(c.kind));
        }
        else
        {
            EXPECT_EQ(colour, wxColour(1, 2, 3));
            EXPECT_EQ(width, -5);
        }
    }
    EXPECT_NE(colourOf(7), colourOf(9));
}
} // namespace file_ktResizeableBoxImageTest
