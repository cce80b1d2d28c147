// The paint of the drawing view and picking from the shapes it records: the first paint's
// set-up, the order of a paint, the page boundary, the hide/show tool's faded items, the
// printed page, and the targets a click finds.

#include "ViewDocumentFixture.h"

#include "document/display/ktPropertyMask.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktFunction.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLineCacheItem.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolygon.h"
#include "ui/rendering/ktLineImages.h"
#include "ui/rendering/ktPointImage.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawViewVisitors.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace file_ktDrawViewPaintTest
{
using view_document_testing::ViewDocumentTest;

// The pixel is close to the colour, channel by channel.
bool Near(const wxImage& image, int x, int y, const wxColour& colour, int tolerance = 40)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance;
}

bool IsWhite(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 245 && image.GetGreen(x, y) > 245 && image.GetBlue(x, y) > 245;
}

// Draws a 9-pixel square on the item's position under target 0 and notes every call: the
// pass (whether drawing was on), the record it saw, and the highlights it was asked for.
class NotingImage : public ktItemImage
{
public:
    NotingImage(std::vector<std::string>& log, wxPoint at) : log_(log), at_(at) {}

    void Draw(vnDC* dc, ktZoom*, const std::weak_ptr<ktItem>& item) override
    {
        const auto held = item.lock();
        log_.push_back(std::string(dc->drawing ? "draw " : "record ") + Name(held));
        if (held)
        {
            const ktDisplayProperties& record = held->GetDisplayProperties();
            seenTransparency = record.GetTransparency(held->GetDisplayKind());
            seenLineAlpha = record.GetLineColour(held->GetDisplayKind()).Alpha();
        }
        if (throwing)
            throw AlgebraException("cannot evaluate");
        const auto place = places.find(held.get());
        const wxPoint at = place != places.end() ? place->second : at_;
        dc->recorder.SetCurrentTarget(0);
        dc->SetPen(*wxBLACK_PEN);
        dc->SetBrush(*wxBLACK_BRUSH);
        dc->DrawRectangle(wxRect(at.x - 4, at.y - 4, 9, 9), true);
    }
    bool GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour) override
    {
        if (colour)
            log_.push_back("highlight " + Name(item.lock()));
        return ktItemImage::GetHighlight(item, targetId, width, colour);
    }
    int GetPickPriority(const ktItem& item, const ktZoom* zoom, const wxRect& pickRect) override
    {
        return category >= 0 ? category : ktItemImage::GetPickPriority(item, zoom, pickRect);
    }
    std::string Name(const std::shared_ptr<ktItem>& item) const { return item ? names.at(item.get()) : "gone"; }

    std::map<const ktItem*, std::string> names;
    // Where an item's square goes when not at the common place.
    std::map<const ktItem*, wxPoint> places;
    int seenTransparency = -1;
    int seenLineAlpha = -1;
    bool throwing = false;
    // The pick category answered; the item's own while negative.
    int category = -1;

private:
    std::vector<std::string>& log_;
    wxPoint at_;
};

// A mode that notes its overlay paint; it may ask for its overlay only while the pointer is in.
class OverlayMode : public ktDrawView::Mode
{
public:
    OverlayMode(std::vector<std::string>& log, bool pointerOverlay) : log_(log), pointerOverlay_(pointerOverlay) {}
    int GetKind() override { return 9; }
    bool HasPointerOverlay() override { return pointerOverlay_; }
    void DrawOverlay(vnDC*, ktZoom*) override { log_.push_back("overlay"); }

private:
    std::vector<std::string>& log_;
    bool pointerOverlay_;
};

// A printout of a given paper and page, as a printer reports them.
class TestPrintout : public wxPrintout
{
public:
    TestPrintout(int ppi, const wxRect& paper, const wxSize& page)
    {
        SetPPIPrinter(ppi, ppi);
        SetPaperRectPixels(paper);
        SetPageSizePixels(page.x, page.y);
    }
    bool OnPrintPage(int) override { return true; }
};

class PaintTest : public ViewDocumentTest
{
protected:
    // A new view whose transform has not been painted yet: the first paint sets it up.
    ktDrawView* NewUnpaintedView(wxSize client = wxSize(400, 300))
    {
        document = dynamic_cast<view_document_testing::FigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
        view = document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
        if (!view)
            return nullptr;
        ktCanvas* canvas = view->GetCanvas();
        canvas->SetSize(client);
        canvas->SetSize(client + (client - canvas->GetClientSize()));
        canvas->GetZoom()->UpdateVisibleRegion();
        return view;
    }

    // A paint as the canvas makes it, onto a white bitmap of the canvas's size.
    wxImage Paint()
    {
        const wxSize client = view->GetCanvasClientSize();
        wxBitmap bitmap(client.x, client.y, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx context(memory);
            view->GetCanvas()->Render(&context, true, true);
        }
        return bitmap.ConvertToImage();
    }

    wxPoint Pixel(const s_point& world) const { return view->GetZoom()->WorldToScreenPixel(world); }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    NotingImage* InstallNoting(const std::type_info& itemClass, wxPoint at)
    {
        auto image = std::make_unique<NotingImage>(log, at);
        NotingImage* raw = image.get();
        view->GetRenderers().Install(itemClass, std::move(image));
        return raw;
    }

    std::vector<std::string> log;
};

TEST_F(PaintTest, TheFirstPaintCentresThePaperSetsTheScreenScaleAndClearsTheHistoryForEitherOrientation)
{
    for (const bool landscape : {false, true})
    {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        ASSERT_NE(NewUnpaintedView(), nullptr);
        if (landscape)
        {
            // The page set-up dialog is not this test's business: the stored data is set directly.
            auto& setup = const_cast<wxPageSetupDialogDataEx&>(document->GetPageSetupData());
            setup.GetPrintData().SetOrientation(wxLANDSCAPE);
        }
        ASSERT_TRUE(AddPoint(10, 20));
        ASSERT_GT(History(), 0u);
        frame->log.clear();

        Paint();

        const ktZoom* zoom = view->GetZoom();
        ASSERT_TRUE(zoom->IsResolutionKnown());
        // An inch of the page spans 96 pixels, whatever the screen's resolution.
        EXPECT_EQ(zoom->ViewVectorToPixels(s_vector(25.4, 0.0)).x, 96);
        // Centred in the window as it was when the paint began: the scroll bars that the
        // paint's scroll range then shows take a few pixels off the client area.
        const wxSize window = view->GetCanvas()->GetSize();
        const wxPoint origin = Pixel(s_point(0.0, 0.0));
        EXPECT_EQ(origin.x, (window.x - 1) / 2);
        EXPECT_EQ(origin.y, (window.y - 1) / 2);
        const wxSize client = view->GetCanvasClientSize();
        wxRect page;
        wxRect printable;
        ASSERT_TRUE(view->GetPageRects(page, printable));
        EXPECT_NEAR(page.x + page.width / 2, window.x / 2, 1);
        EXPECT_NEAR(page.y + page.height / 2, window.y / 2, 1);
        (void)client;
        EXPECT_EQ(landscape, page.width > page.height);
        EXPECT_EQ(History(), 0u);
        EXPECT_NE(std::find(frame->log.begin(), frame->log.end(), "zoom changed"), frame->log.end());
        // Function graphs without a domain of their own span the window, searched from its centre.
        const ktCurveViewValues values = ktFunction::GetViewValues();
        EXPECT_NEAR(values.defaultDomain.lower.value, zoom->ScreenToWorld(wxPoint(0, 0)).x.value, 1e-9);
        EXPECT_NEAR(values.defaultDomain.upper.value, zoom->ScreenToWorld(wxPoint(client.x - 1, 0)).x.value, 1e-9);
        EXPECT_NEAR(values.referencePoint.x.value, zoom->ScreenToWorld(wxPoint(client.x / 2, 0)).x.value, 1e-9);
        document->Modify(false);
        manager.CloseDocuments(true);
    }
}

TEST_F(PaintTest, APaintIsNoEditLaterPaintsKeepTheTransformAndALoadingDocumentPaintsWhite)
{
    ASSERT_NE(NewUnpaintedView(), nullptr);
    const auto a = AddPoint(0, 0);
    ASSERT_TRUE(a);
    Paint();
    const int written = snapshots.written;
    const bool modified = document->IsModified();
    const s_vector pan = view->GetZoom()->GetPan();

    const wxImage again = Paint();
    EXPECT_EQ(snapshots.written, written);
    EXPECT_EQ(History(), 0u);
    EXPECT_EQ(document->IsModified(), modified);
    EXPECT_EQ(view->GetZoom()->GetPan(), pan);
    const wxPoint at = Pixel(s_point(0.0, 0.0));
    EXPECT_FALSE(IsWhite(again, at.x, at.y));

    document->opening = true;
    const wxImage loading = Paint();
    document->opening = false;
    for (int y = 0; y < loading.GetHeight(); y += 7)
        for (int x = 0; x < loading.GetWidth(); x += 7)
            ASSERT_TRUE(IsWhite(loading, x, y)) << x << ", " << y;
}

// A polygon made after the points whose labels it covers is painted under them: fills first,
// the rest over them, each in drawing order; the record pass keeps the drawing order.
TEST_F(PaintTest, FilledRegionsArePaintedUnderTheRestOfTheFigure)
{
    ASSERT_NE(NewView(), nullptr);
    // A point whose label the fill would cover, made before the polygon.
    const auto e = AddPoint(0, 0.3);
    const auto a = AddPoint(-1, 0);
    const auto b = AddPoint(1, 0);
    const auto c = AddPoint(0, 1);
    ASSERT_TRUE(e && a && b && c);
    const auto triangle =
        document->AddPolygon({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {a}).lock();
    ASSERT_TRUE(triangle);
    const auto d = AddPoint(0, -1);
    ASSERT_TRUE(d);
    NotingImage* points = InstallNoting(typeid(ktPoint), wxPoint(200, 150));
    points->names = {{e.get(), "E"}, {a.get(), "A"}, {b.get(), "B"}, {c.get(), "C"}, {d.get(), "D"}};
    NotingImage* fills = InstallNoting(typeid(ktPolygon), wxPoint(200, 150));
    fills->names = {{triangle.get(), "ABC"}};
    view->GetRenderers().Install(typeid(ktLabel), nullptr);

    Paint();

    std::vector<std::string> drawn;
    std::vector<std::string> recorded;
    for (const std::string& entry : log)
    {
        if (entry.rfind("draw ", 0) == 0)
            drawn.push_back(entry.substr(5));
        else if (entry.rfind("record ", 0) == 0)
            recorded.push_back(entry.substr(7));
    }
    // The record pass keeps the drawing order, in which the polygon comes after E.
    ASSERT_EQ(recorded.size(), 6u);
    EXPECT_EQ(recorded.front(), "E");
    // The paint puts the fill first and the rest in that order.
    std::vector<std::string> expected = {"ABC"};
    for (const std::string& name : recorded)
        if (name != "ABC")
            expected.push_back(name);
    EXPECT_EQ(drawn, expected);
}

TEST_F(PaintTest, APaintRecordsEveryItemBeforeItDrawsAnyAndDrawsEachHighlightJustBeforeItsItem)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-1, 0);
    const auto b = AddPoint(1, 0);
    ASSERT_TRUE(a && b);
    NotingImage* image = InstallNoting(typeid(ktPoint), wxPoint(200, 150));
    image->names = {{a.get(), "A"}, {b.get(), "B"}};
    // Labels draw too; this test follows the points only.
    view->GetRenderers().Install(typeid(ktLabel), nullptr);
    b->SetSelected(true);
    auto overlay = std::make_shared<OverlayMode>(log, false);
    view->PushMode(overlay);

    Paint();

    // A is asked for its highlight too, and has none: it is not selected.
    const std::vector<std::string> expected = {"record A",    "record B", "highlight A", "draw A",
                                               "highlight B", "draw B",   "overlay"};
    EXPECT_EQ(log, expected);
    vnShapeRecorder shapes;
    EXPECT_TRUE(view->GetShapeCache().GetShapes(a, shapes));
    EXPECT_TRUE(shapes.HitTest(wxRect(200, 150, 1, 1), 0));
}

TEST_F(PaintTest, AnItemWhollyOffTheCanvasIsRecordedButNotDrawnAndOneThatReachesInIsDrawn)
{
    ASSERT_NE(NewView(), nullptr);
    view->GetRenderers().Install(typeid(ktLabel), nullptr);
    NotingImage* image = InstallNoting(typeid(ktPoint), wxPoint(200, 150));
    const struct
    {
        const char* name;
        wxPoint at;
    } cases[] = {
        {"inside", wxPoint(200, 150)},
        {"across the left edge", wxPoint(-2, 150)},
        {"just off, within the paint's reach", wxPoint(-15, 150)},
        {"far off", wxPoint(-500, 150)},
        {"far below", wxPoint(200, 5000)},
    };
    std::shared_ptr<ktItem> point;
    for (const auto& each : cases)
    {
        point = AddPoint(0, 0);
        ASSERT_TRUE(point);
        image->names[point.get()] = each.name;
        image->places[point.get()] = each.at;
    }

    const wxImage painted = Paint();

    const std::vector<std::string> expected = {
        "record inside", "record across the left edge", "record just off, within the paint's reach",
        "record far off", "record far below", "draw inside", "draw across the left edge",
        "draw just off, within the paint's reach"};
    std::vector<std::string> passes;
    for (const std::string& entry : log)
        if (entry.rfind("highlight ", 0) != 0)
            passes.push_back(entry);
    EXPECT_EQ(passes, expected);
    // The square across the edge shows its part on the canvas.
    EXPECT_TRUE(Near(painted, 1, 150, *wxBLACK));
    EXPECT_TRUE(Near(painted, 200, 150, *wxBLACK));
    // The far one is still picked where it lies: its shapes were recorded.
    vnShapeRecorder shapes;
    EXPECT_TRUE(view->GetShapeCache().GetShapes(point, shapes));
}

TEST_F(PaintTest, APointerOverlayIsLeftOutWhileThePointerIsOutsideTheCanvas)
{
    ASSERT_NE(NewView(), nullptr);
    view->PushMode(std::make_shared<OverlayMode>(log, true));
    for (const bool inside : {false, true, false})
    {
        log.clear();
        view->SetMouseInside(inside);
        Paint();
        EXPECT_EQ(log.size(), inside ? 1u : 0u) << inside;
    }
}

TEST_F(PaintTest, AnItemThatCannotBeEvaluatedIsLeftOutOfThePaintAndTheRestIsPainted)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(0, 0);
    ASSERT_TRUE(a);
    NotingImage* image = InstallNoting(typeid(ktPoint), wxPoint(100, 100));
    image->names = {{a.get(), "A"}};
    image->throwing = true;
    const wxImage painted = Paint();
    // The label of A is still drawn beside the point.
    const wxPoint label = Pixel(s_point(0.0, 0.0));
    bool inked = false;
    for (int dy = -20; dy <= 20 && !inked; ++dy)
        for (int dx = -20; dx <= 20 && !inked; ++dx)
            inked = !IsWhite(painted, label.x + dx, label.y + dy);
    EXPECT_TRUE(inked);
    EXPECT_EQ(log, (std::vector<std::string>{"record A", "draw A"}));
}

TEST_F(PaintTest, ThePageBoundaryDrawsThePaperAndOnlyThePrintableEdgesThatStandApart)
{
    ASSERT_NE(NewView(), nullptr);
    struct Case
    {
        wxPoint topLeft;
        wxPoint bottomRight;
        int lines;
    };
    for (const Case& c : {Case{{0, 0}, {10, 10}, 6}, Case{{10, 10}, {0, 0}, 6}, Case{{0, 0}, {0, 0}, 4},
                          Case{{5, 6}, {7, 8}, 8}})
    {
        auto& setup = const_cast<wxPageSetupDialogDataEx&>(document->GetPageSetupData());
        setup.SetMarginTopLeft(c.topLeft);
        setup.SetMarginBottomRight(c.bottomRight);
        wxRect page;
        wxRect printable;
        ASSERT_TRUE(view->GetPageRects(page, printable));
        ktDisplayProperties background = view->GetBackgroundRecord();
        background.SetVisible(true);
        LoggingDC dc;
        view->DrawPageBoundary(&dc, background);
        const std::vector<wxString> lines = dc.CallsStartingWith("DrawLine");
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines) << c.topLeft.x << " " << c.bottomRight.x;
        const int right = printable.x + printable.width - 1;
        const int bottom = printable.y + printable.height - 1;
        const wxString rightEdge = wxString::Format("DrawLine(%d, %d, %d, %d)", right, printable.y, right, bottom);
        const wxString leftEdge =
            wxString::Format("DrawLine(%d, %d, %d, %d)", printable.x, printable.y, printable.x, bottom);
        const bool hasRight = std::find(lines.begin(), lines.end(), rightEdge) != lines.end();
        const bool hasLeft = std::find(lines.begin(), lines.end(), leftEdge) != lines.end();
        // A zero margin's edge is the paper's own: only the count tells it is not drawn twice.
        if (c.bottomRight.x != 0)
        {
            EXPECT_TRUE(hasRight);
        }
        if (c.topLeft.x != 0)
            EXPECT_TRUE(hasLeft);
        else
            EXPECT_FALSE(hasLeft && c.topLeft.y != 0);

        background.SetVisible(false);
        LoggingDC hidden;
        view->DrawPageBoundary(&hidden, background);
        EXPECT_TRUE(hidden.CallsStartingWith("DrawLine").empty());
    }
}

TEST_F(PaintTest, TheHideShowToolFadesHiddenItemsAndPutsTheirRecordsBack)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-2, 0);
    const auto b = AddPoint(2, 0);
    ASSERT_TRUE(a && b);
    const auto segment = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(segment);
    NotingImage* image = InstallNoting(typeid(ktLineSegment), wxPoint(50, 50));
    image->names = {{segment.get(), "AB"}};
    ktDisplayProperties record = segment->GetDisplayProperties();
    record.SetTransparency(30);
    record.SetVisible(false);
    segment->SetDisplayProperties(record);

    // Outside the tool a hidden item is neither drawn nor recorded, so it cannot be picked.
    Paint();
    EXPECT_TRUE(log.empty());
    vnShapeRecorder shapes;
    EXPECT_FALSE(view->GetShapeCache().GetShapes(segment, shapes));

    view->PushMode(modes.Make(22));
    Paint();
    EXPECT_EQ(log, (std::vector<std::string>{"record AB", "highlight AB", "draw AB"}));
    // 100 - (100 - 30) x 0.4 = 72; an opaque colour keeps 40 % of its opacity: alpha 102.
    EXPECT_EQ(image->seenTransparency, 72);
    EXPECT_EQ(image->seenLineAlpha, 102);
    EXPECT_EQ(segment->GetDisplayProperties().GetTransparency(segment->GetDisplayKind()), 30);
    EXPECT_EQ(segment->GetDisplayProperties().GetLineColour(segment->GetDisplayKind()).Alpha(), 255);
    EXPECT_TRUE(view->GetShapeCache().GetShapes(segment, shapes));

    // A drawing that fails still puts the record back.
    image->throwing = true;
    Paint();
    EXPECT_EQ(segment->GetDisplayProperties().GetTransparency(segment->GetDisplayKind()), 30);
}

TEST_F(PaintTest, AHiddenSegmentInTheHideShowToolIsDrawnLighterThanAShownOne)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-2, 1);
    const auto b = AddPoint(2, 1);
    const auto c = AddPoint(-2, -1);
    const auto d = AddPoint(2, -1);
    ASSERT_TRUE(a && b && c && d);
    const auto shown = document->AddLineSegment(a, b).lock();
    const auto hidden = document->AddLineSegment(c, d).lock();
    ASSERT_TRUE(shown && hidden);
    ktDisplayProperties record = hidden->GetDisplayProperties();
    record.SetVisible(false);
    hidden->SetDisplayProperties(record);
    view->PushMode(modes.Make(22));

    const wxImage painted = Paint();
    const wxPoint onShown = Pixel(s_point(1.0, 1.0));
    const wxPoint onHidden = Pixel(s_point(1.0, -1.0));
    const int shownLevel = painted.GetRed(onShown.x, onShown.y) + painted.GetGreen(onShown.x, onShown.y);
    const int hiddenLevel = painted.GetRed(onHidden.x, onHidden.y) + painted.GetGreen(onHidden.x, onHidden.y);
    EXPECT_LT(shownLevel, hiddenLevel);
    EXPECT_FALSE(IsWhite(painted, onHidden.x, onHidden.y));
}

TEST_F(PaintTest, IncidencesStayHiddenInTheHideShowToolAndAreNeverPaintedInAGraphDocument)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-2, 0);
    const auto b = AddPoint(2, 0);
    const auto c = AddPoint(0, 0);
    ASSERT_TRUE(a && b && c);
    const auto segment = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(segment);
    const auto incidence = document->AddIncidence(c, segment).lock();
    ASSERT_TRUE(incidence);
    // An incidence shows while its point is selected.
    c->SetSelected(true);
    NotingImage* image = InstallNoting(typeid(ktIncidence), wxPoint(60, 60));
    image->names = {{incidence.get(), "I"}};

    Paint();
    EXPECT_EQ(log, (std::vector<std::string>{"record I", "highlight I", "draw I"}));

    log.clear();
    ktDisplayProperties record = incidence->GetDisplayProperties();
    record.SetVisible(false);
    incidence->SetDisplayProperties(record);
    view->PushMode(modes.Make(22));
    Paint();
    EXPECT_TRUE(log.empty());

    log.clear();
    record.SetVisible(true);
    incidence->SetDisplayProperties(record);
    document->documentKind = 1;
    Paint();
    EXPECT_TRUE(log.empty());
    document->documentKind = 0;
}

TEST_F(PaintTest, WithSelectedItemsOnlyAnUnselectedItemIsNeitherDrawnNorRecorded)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-1, 0);
    const auto b = AddPoint(1, 0);
    ASSERT_TRUE(a && b);
    NotingImage* image = InstallNoting(typeid(ktPoint), wxPoint(80, 80));
    image->names = {{a.get(), "A"}, {b.get(), "B"}};
    view->GetRenderers().Install(typeid(ktLabel), nullptr);
    a->SetSelected(true);
    view->SetSelectedItemsOnly(true);
    Paint();
    view->SetSelectedItemsOnly(false);
    // No highlight either: the picture of a selection shows the items as they are.
    EXPECT_EQ(log, (std::vector<std::string>{"record A", "draw A"}));
    vnShapeRecorder shapes;
    EXPECT_FALSE(view->GetShapeCache().GetShapes(b, shapes));
}

TEST_F(PaintTest, APrintedPageIsCentredOnThePaperWithoutBackgroundOrBoundaryAndFillsPrintAsOnScreen)
{
    ASSERT_NE(NewUnpaintedView(), nullptr);
    ktDisplayProperties& background = view->GetBackgroundRecord();
    background.SetFillColour(wxColour(0, 0, 255));
    background.SetVisible(true);
    // The first paint puts the world origin on the paper's centre.
    Paint();
    const auto a = AddPoint(0, 0);
    ASSERT_TRUE(a);
    // A half-transparent square over the world origin.
    NotingImage* image = InstallNoting(typeid(ktPoint), wxPoint(0, 0));
    image->names = {{a.get(), "A"}};
    view->GetRenderers().Install(typeid(ktLabel), nullptr);

    // A 96-dpi "printer" whose page is the whole paper.
    const wxSize paper = document->GetPageSetupData().GetOrientedPaperSize();
    const wxSize pixels(static_cast<int>(paper.x * 96 / 25.4), static_cast<int>(paper.y * 96 / 25.4));
    wxBitmap bitmap(pixels.x, pixels.y, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx context(memory);
        TestPrintout printout(96, wxRect(0, 0, pixels.x, pixels.y), pixels);
        // The square is drawn at the pixel of the world origin on the printer's transform.
        struct AtOrigin : ktItemImage
        {
            void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>&) override
            {
                const wxPoint at = zoom->WorldToScreenPixel(s_point(0.0, 0.0));
                dc->recorder.SetCurrentTarget(0);
                dc->SetPen(*wxTRANSPARENT_PEN);
                dc->SetBrush(wxBrush(wxColour(0, 0, 0, 128)));
                dc->DrawRectangle(wxRect(at.x - 10, at.y - 10, 21, 21), true);
            }
        };
        view->GetRenderers().Install(typeid(ktPoint), std::make_unique<AtOrigin>());
        view->RenderPrintPage(&context, 1.0, &printout);
    }
    EXPECT_FALSE(view->IsPrinting());
    const wxImage printed = bitmap.ConvertToImage();
    // Centred: the world origin lies on the paper's centre.
    const int cx = pixels.x / 2;
    const int cy = pixels.y / 2;
    EXPECT_FALSE(IsWhite(printed, cx, cy));
    // Drawn once: half-transparent black over white is mid-grey, not the darker grey of two layers.
    EXPECT_NEAR(printed.GetRed(cx, cy), 127, 12);
    // Neither the blue background nor the page boundary: the paper's corner and edges are white.
    EXPECT_TRUE(IsWhite(printed, 0, 0));
    EXPECT_TRUE(IsWhite(printed, pixels.x - 1, cy));
    EXPECT_TRUE(IsWhite(printed, 3, 3));
}

TEST_F(PaintTest, PickingPrefersAPointOnASegmentAndTheTopMostOfTwoCrossingSegments)
{
    ASSERT_NE(NewView(), nullptr);
    // A point on a segment, the segment drawn over it; two segments crossing at (0, 2).
    const auto a = AddPoint(-3, 0);
    const auto b = AddPoint(3, 0);
    const auto middle = AddPoint(1, 0);
    const auto c = AddPoint(-2, 1);
    const auto d = AddPoint(2, 3);
    const auto e = AddPoint(-2, 3);
    const auto f = AddPoint(2, 1);
    ASSERT_TRUE(a && b && middle && c && d && e && f);
    const auto flat = document->AddLineSegment(a, b).lock();
    const auto rising = document->AddLineSegment(c, d).lock();
    const auto falling = document->AddLineSegment(e, f).lock();
    ASSERT_TRUE(flat && rising && falling);
    Paint();

    struct Case
    {
        const char* what;
        s_point world;
        std::shared_ptr<ktItem> expected;
    };
    for (const Case& c : {Case{"a point on a segment drawn over it", s_point(1.0, 0.0), middle},
                          Case{"the segment away from its points", s_point(2.5, 0.0), flat},
                          Case{"two crossing segments: the one drawn last", s_point(0.0, 2.0), falling}})
    {
        const std::shared_ptr<ktItemTarget> target = view->PickTarget(Pixel(c.world), 2, 0);
        ASSERT_TRUE(target) << c.what;
        EXPECT_EQ(target->item.lock(), c.expected) << c.what;
    }
    // Nothing under an empty spot.
    EXPECT_FALSE(view->PickTarget(Pixel(s_point(-3.0, 3.0)), 2, 0));
}

TEST_F(PaintTest, PickingRulesOnRecordedShapes)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-1, 0);
    const auto b = AddPoint(1, 0);
    ASSERT_TRUE(a && b);
    view->GetRenderers().Install(typeid(ktLabel), nullptr);
    // Both points' pictures draw the same square: A under B in drawing order.
    NotingImage* image = InstallNoting(typeid(ktPoint), wxPoint(100, 100));
    image->names = {{a.get(), "A"}, {b.get(), "B"}};
    Paint();
    const wxPoint at(100, 100);

    // Same category, both exact: the top-most (drawn last) wins.
    std::shared_ptr<ktItemTarget> target = view->PickTarget(at, 2, 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->item.lock(), b);
    // With flag 1 a selected item wins whatever is on top.
    a->SetSelected(true);
    target = view->PickTarget(at, 2, 1);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->item.lock(), a);
    // Without it, the top-most still.
    target = view->PickTarget(at, 2, 0);
    EXPECT_EQ(target->item.lock(), b);

    // An item added since the last paint has no shapes and cannot be picked.
    const auto late = AddPoint(5, 5);
    ASSERT_TRUE(late);
    EXPECT_FALSE(view->PickTarget(Pixel(s_point(5.0, 5.0)), 2, 0));

    // PickClosestTargets clears the selection first, even when it finds nothing.
    ASSERT_TRUE(a->IsSelected());
    EXPECT_TRUE(view->PickClosestTargets(wxPoint(5, 5), 10, 0).empty());
    EXPECT_FALSE(a->IsSelected());
    const std::vector<std::shared_ptr<ktItemTarget>> close = view->PickClosestTargets(wxPoint(104, 100), 10, 0);
    ASSERT_EQ(close.size(), 2u);
    EXPECT_EQ(close[0]->item.lock(), a);
    EXPECT_EQ(close[1]->item.lock(), b);
}

TEST_F(PaintTest, ANearMissBesideAThinSegmentLosesToAnExactHitOfAWorseCategory)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-2, 0);
    const auto b = AddPoint(2, 0);
    const auto far = AddPoint(-5, 5);
    ASSERT_TRUE(a && b && far);
    const auto segment = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(segment);
    view->GetRenderers().Install(typeid(ktLabel), nullptr);
    // The points' picture draws its square far away, or where asked, and answers category 99.
    NotingImage* image = InstallNoting(typeid(ktPoint), wxPoint(-100, -100));
    image->names = {{a.get(), "A"}, {b.get(), "B"}, {far.get(), "F"}};
    Paint();

    // The first spot below the line that the plain pick square no longer reaches.
    const wxPoint on = Pixel(s_point(1.0, 0.0));
    int gap = 1;
    while (gap < 20 && view->PickTarget(on + wxPoint(0, gap), 2, 0))
        ++gap;
    ASSERT_LT(gap, 20);
    const wxPoint beside = on + wxPoint(0, gap);

    // Selected, the segment wears the selection's highlight, which the pick square grows by:
    // the spot is now a near miss, picked while nothing else is there.
    segment->SetSelected(true);
    int width = 0;
    ASSERT_TRUE(view->GetItemImage(segment)->GetHighlight(segment, 0, &width, nullptr));
    ASSERT_GE(width, 1);
    Paint();
    std::shared_ptr<ktItemTarget> target = view->PickTarget(beside, 2, 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->item.lock(), segment);

    // An exact hit there wins over the near miss, though its category is far worse.
    image->category = 99;
    image->places[far.get()] = beside;
    Paint();
    target = view->PickTarget(beside, 2, 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->item.lock(), far);
}

TEST_F(PaintTest, PaintNowRecordsTheShapesOfANewItemWithoutDrawing)
{
    ASSERT_NE(NewView(), nullptr);
    Paint();
    const auto a = AddPoint(1, 1);
    ASSERT_TRUE(a);
    EXPECT_FALSE(view->PickTarget(Pixel(s_point(1.0, 1.0)), 2, 0));
    view->PaintNow();
    const std::shared_ptr<ktItemTarget> target = view->PickTarget(Pixel(s_point(1.0, 1.0)), 2, 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->item.lock(), a);
}

// The shapes recorded at once (as an editor started on a new item records them) sample a
// function graph across this window, whatever x range the process last held: none yet in a
// fresh process, or another window's. The view is 400 pixels wide at 48 pixels to the unit,
// about x = -4.2 to 4.2; y = x^2 / 10 passes through (1, 0.1).
TEST_F(PaintTest, ShapesRecordedAtOnceSampleAFunctionGraphAcrossThisWindow)
{
    struct Case
    {
        const char* what;
        double left;
        double right;
    };
    const Case cases[] = {
        {"no window has painted yet", 0.0, 0.0},
        {"another window's range", 100.0, 101.0},
    };
    const ktCurveViewValues kept = ktFunction::GetViewValues();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(NewView(), nullptr);
        ktCurveViewValues published = kept;
        published.defaultDomain = KRRealRange(KRReal(c.left), KRReal(c.right));
        ktFunction::SetViewValues(published);
        const SymScalar x = algebra_building::Var(L"x");
        const auto graph = std::dynamic_pointer_cast<ktLineCacheItem>(
            document->AddFunction(x, x * x / algebra_building::Int(10), SymScalar(), 0, KRReal(0.0), KRReal(0.0))
                .lock());
        ASSERT_TRUE(graph);
        view->PaintNow();
        double lowest = 1e9;
        double highest = -1e9;
        for (const ktCurveSample& sample : graph->GetSamples())
        {
            lowest = std::min({lowest, sample.from.x.value, sample.to.x.value});
            highest = std::max({highest, sample.from.x.value, sample.to.x.value});
        }
        EXPECT_LT(lowest, -4.0);
        EXPECT_GT(highest, 4.0);
        const std::shared_ptr<ktItemTarget> target = view->PickTarget(Pixel(s_point(1.0, 0.1)), 2, 0);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->item.lock(), graph);
    }
    ktFunction::SetViewValues(kept);
}

// What a new user sees: a figure built through the edits shown in the program's window.
// The canvas's paints measure glyphs into one cache that outlives each paint; a paint that
// measures from what earlier paints (and a paint on another kind of surface) kept shows the
// pixels of one that measures everything afresh.
TEST_F(PaintTest, APaintMeasuringFromTheGlyphsEarlierPaintsKeptShowsThePixelsOfOneMeasuringAfresh)
{
    ASSERT_NE(NewUnpaintedView(wxSize(420, 320)), nullptr);
    const auto a = AddPoint(-5, -3);
    const auto b = AddPoint(1, 4);
    const auto c = AddPoint(6, -2);
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(document->AddLineSegment(a, b).lock());
    ASSERT_TRUE(document->AddLineSegment(b, c).lock());
    ASSERT_TRUE(document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false).lock());
    ASSERT_TRUE(document->AddDistanceMeasure(a, c, ktValueMode::Symbolic, nullptr, nullptr, false).lock());
    ASSERT_TRUE(document->AddDistanceConstraint(b, c, ktValue(std::wstring(L"7"), 0)).lock());
    ktCanvas* canvas = view->GetCanvas();
    const wxSize client = view->GetCanvasClientSize();
    // The view's paint onto a white bitmap through the given context.
    const auto paintWith = [&](const std::function<std::shared_ptr<vnDC>(wxDC&)>& make) {
        wxBitmap bitmap(client.x, client.y, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx smooth(memory);
            smooth.SetUnderlyingDC(&memory);
            const std::shared_ptr<vnDC> context = make(smooth);
            const ktZoom* zoom = view->GetZoom();
            context->clipRect = zoom->WorldRegionToPixelRect(zoom->GetVisibleRegion());
            view->Draw(context.get());
        }
        return bitmap.ConvertToImage();
    };
    const auto throughCanvas = [&](wxDC& dc) { return canvas->CreateDrawingContext(&dc, true, true); };
    const auto ownCache = [&](wxDC& dc) {
        auto context = std::make_shared<vnDC>();
        context->SetValueBuffers(canvas->GetValueBuffers());
        context->SetEnvelopeBuffers(canvas->GetEnvelopeBuffers());
        context->SetDC(&dc);
        return context;
    };
    // The cache learns first from a paint on a DC without a graphics context, whose text
    // measures are its own (that first paint also fixes the transform), then from one on a
    // DC of another scale, then from the screen's paints.
    {
        LoggingDC logging;
        const std::shared_ptr<vnDC> plain = canvas->CreateDrawingContext(&logging, true, true);
        view->Draw(plain.get());
        ASSERT_TRUE(view->GetZoom()->IsResolutionKnown());
        wxBitmap bitmap(client.x, client.y, 24);
        wxMemoryDC memory(bitmap);
        wxGCDCEx scaled(memory);
        scaled.SetUserScale(1.5, 1.5);
        const std::shared_ptr<vnDC> context = canvas->CreateDrawingContext(&scaled, true, true);
        view->Draw(context.get());
    }
    Paint();
    const wxImage kept = paintWith(throughCanvas);
    const wxImage afresh = paintWith(ownCache);
    ASSERT_EQ(kept.GetSize(), afresh.GetSize());
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < kept.GetHeight(); ++y)
        for (int x = 0; x < kept.GetWidth(); ++x)
        {
            if (!IsWhite(afresh, x, y))
                ++inked;
            if (kept.GetRed(x, y) != afresh.GetRed(x, y) || kept.GetGreen(x, y) != afresh.GetGreen(x, y) ||
                kept.GetBlue(x, y) != afresh.GetBlue(x, y))
                ++differing;
        }
    EXPECT_GT(inked, 500);
    EXPECT_EQ(differing, 0);
}

TEST_F(PaintTest, AFigureOpenedInTheWindowShowsPaperGridAxesPointsLabelsAndSegments)
{
    frame->SetSize(wxSize(700, 520));
    frame->Show();
    document = dynamic_cast<view_document_testing::FigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<ktDrawView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    document->AddAxes();
    const auto a = AddPoint(-4, -2);
    const auto b = AddPoint(0, 3);
    const auto c = AddPoint(4, -1);
    ASSERT_TRUE(a && b && c);
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto bc = document->AddLineSegment(b, c).lock();
    ASSERT_TRUE(ab && bc);
    for (const auto& segment : {ab, bc})
    {
        ktDisplayProperties record = segment->GetDisplayProperties();
        record.SetArrowPlacement(ktArrowPlacement::Both);
        segment->SetDisplayProperties(record);
    }
    const auto line = document->AddLineInfinite(s_line(s_vector(-6.0, 4.0), s_point(6.0, 1.0)), {}).lock();
    ASSERT_TRUE(line);
    // The user has shown axes and grid.
    view->SetAxesVisible(true);
    document->HideAxes(false);
    view->GetMajorGridRecord().SetVisible(true);
    view->GetMinorGridRecord().SetVisible(true);
    bc->SetSelected(true);

    ktCanvas* canvas = view->GetCanvas();
    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);

    // The first paint happened in the window.
    ASSERT_TRUE(view->GetZoom()->IsResolutionKnown());
    EXPECT_EQ(History(), 0u);
    const wxPoint origin = Pixel(s_point(0.0, 0.0));
    const wxSize window = canvas->GetSize();
    EXPECT_NEAR(origin.x, (window.x - 1) / 2, 1);
    EXPECT_NEAR(origin.y, (window.y - 1) / 2, 1);
    const wxSize client = canvas->GetClientSize();

    // A click on A picks A's target; on the selected segment, its target.
    const std::shared_ptr<ktItemTarget> onA = view->PickTarget(Pixel(s_point(-4.0, -2.0)), 2, 0);
    ASSERT_TRUE(onA);
    EXPECT_EQ(onA->item.lock(), a);
    const std::shared_ptr<ktItemTarget> onBC = view->PickTarget(Pixel(s_point(3.0, 0.0)), 2, 0);
    ASSERT_TRUE(onBC);
    EXPECT_EQ(onBC->item.lock(), bc);

    // The window's own pixels: the points are inked, the selected segment wears its highlight.
    wxBitmap shot(client.x, client.y, 24);
    {
        wxMemoryDC memory(shot);
        wxClientDC window(canvas);
        ASSERT_TRUE(memory.Blit(0, 0, client.x, client.y, &window, 0, 0));
    }
    const wxImage pixels = shot.ConvertToImage();
    const wxPoint pa = Pixel(s_point(-4.0, -2.0));
    EXPECT_FALSE(IsWhite(pixels, pa.x, pa.y));
    const wxPoint onSelected = Pixel(s_point(3.0, 0.0));
    EXPECT_FALSE(IsWhite(pixels, onSelected.x, onSelected.y));
    // Away from everything the paper is white or grid-light, never dark.
    const wxPoint empty = Pixel(s_point(-4.5, 3.5));
    EXPECT_GT(pixels.GetRed(empty.x, empty.y) + pixels.GetGreen(empty.x, empty.y), 300);

    // Asked for, the picture is kept for a person to look at.
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        EXPECT_TRUE(shot.SaveFile(wxFileName(folder, "view-paint.png").GetFullPath(), wxBITMAP_TYPE_PNG));
    }
    frame->Hide();
}
// A new graph document is graph paper before anything is drawn on it; a geometry document
// shows its axes once its axes switch asks, though it was made without them.
TEST_F(PaintTest, GraphPaperShowsAxesAndGridAndAGeometryDocumentGetsItsAxesWhenAsked)
{
    for (const bool graph : {true, false})
    {
        SCOPED_TRACE(graph ? "graph document" : "geometry document asking for axes");
        ASSERT_NE(NewView(), nullptr);
        const wxImage blank = Paint();
        std::weak_ptr<ktItem> axes[2];
        document->GetAxes(axes[0], axes[1]);
        EXPECT_TRUE(axes[0].expired() && axes[1].expired());
        if (graph)
        {
            document->documentKind = 1;
            view->ShowGraphPaper();
        }
        else
            view->SetAxesVisible(true);
        const wxImage painted = Paint();
        if (const char* keep = std::getenv("PLIMSY_SCREENSHOT_DIR"); keep && graph)
        {
            EXPECT_TRUE(painted.SaveFile(wxFileName(keep, "graph-paper.png").GetFullPath(), wxBITMAP_TYPE_PNG));
        }

        document->GetAxes(axes[0], axes[1]);
        ASSERT_FALSE(axes[0].expired());
        ASSERT_FALSE(axes[1].expired());
        // Part of how the document is shown: no change to save, no step to undo.
        EXPECT_FALSE(document->IsModified());
        EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
        EXPECT_TRUE(view->GetAxesVisible());
        EXPECT_EQ(view->GetGridVisible(), graph);

        // Both axes are inked through the origin, away from it too.
        const wxPoint origin = Pixel(s_point(0.0, 0.0));
        const wxSize client = view->GetCanvasClientSize();
        const auto dark = [&](int x, int y) {
            for (int d = -1; d <= 1; ++d)
                if (painted.GetRed(x + (y == origin.y ? 0 : d), y + (y == origin.y ? d : 0)) < 128)
                    return true;
            return false;
        };
        EXPECT_TRUE(dark(client.x / 8, origin.y));
        EXPECT_TRUE(dark(origin.x, client.y / 8));
        EXPECT_TRUE(IsWhite(blank, client.x / 8, origin.y));
        // The grid: a column of grey lines away from the axes on graph paper, none without it.
        int greyColumns = 0;
        const int row = origin.y + (client.y - origin.y) / 2 + 3;
        for (int x = 0; x < client.x; ++x)
            if (!IsWhite(painted, x, row) && painted.GetRed(x, row) > 128)
                ++greyColumns;
        if (graph)
            EXPECT_GE(greyColumns, 3);
        else
            EXPECT_EQ(greyColumns, 0);

        // The switch hides them again and the picture is blank where they stood.
        view->SetAxesVisible(false);
        view->GetMajorGridRecord().SetVisible(false);
        const wxImage hidden = Paint();
        EXPECT_TRUE(IsWhite(hidden, client.x / 8, origin.y));
        EXPECT_FALSE(document->IsModified());
        manager.CloseDocuments(true);
    }
}

} // namespace file_ktDrawViewPaintTest
