#include "document/display/ktPropertyMask.h"
#include "document/items/ktFunction.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/testing/RegisteredSnapshots.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktViewGeometry.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/regex.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace file_ktDrawViewAxesGridTest {

class AxesGridDoc : public ktDoc
{
public:
    AxesGridDoc() { documentKind = nextKind; }
    static inline int nextKind = 0;
    wxDECLARE_DYNAMIC_CLASS(AxesGridDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(AxesGridDoc, ktDoc);

// One logged text: what it says and where.
struct Text
{
    std::string text;
    int x = 0;
    int y = 0;
};

std::vector<Text> Texts(const LoggingDC& dc)
{
    std::vector<Text> texts;
    wxRegEx pattern("^DrawText\\((.*), (-?[0-9]+), (-?[0-9]+)\\)$");
    for (const wxString& call : dc.CallsStartingWith("DrawText("))
        if (pattern.Matches(call))
        {
            long x = 0;
            long y = 0;
            pattern.GetMatch(call, 2).ToLong(&x);
            pattern.GetMatch(call, 3).ToLong(&y);
            texts.push_back({pattern.GetMatch(call, 1).utf8_string(), static_cast<int>(x), static_cast<int>(y)});
        }
    return texts;
}

bool Near(const wxColour& a, const wxColour& b, int tolerance)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

class AxesGridTest : public testing::Test
{
protected:
    AxesGridTest() : frame(new TestViewFrame), modes(frame->log)
    {
        ktDoc::ForgetDefaults();
        manager.SetMaxDocsOpen(100);
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(AxesGridDoc),
                          CLASSINFO(ktDrawView));
        ktFunction::SetViewValues(ktCurveViewValues());
    }

    ~AxesGridTest() override
    {
        ktDrawView::SetUseCachedTicks(false);
        ktDrawView::SetFixedGridSpacing(false);
        for (wxDocument* document : manager.GetDocumentsVector())
            document->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
        ktDoc::ForgetDefaults();
        ktFunction::SetViewValues(ktCurveViewValues());
    }

    // A new figure with its view, its canvas's client area sized as asked, a 96-dpi
    // transform and the world origin in the middle.
    ktDrawView* NewView(int kind = 0, wxSize client = wxSize(400, 300))
    {
        AxesGridDoc::nextKind = kind;
        document = dynamic_cast<AxesGridDoc*>(manager.CreateDocument("", wxDOC_NEW));
        AxesGridDoc::nextKind = 0;
        ktDrawView* view = document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
        if (!view)
            return nullptr;
        ktCanvas* canvas = view->GetCanvas();
        // The scroll bars take their share of the window: the window is grown by it.
        canvas->SetSize(client);
        const wxSize extra = client - canvas->GetClientSize();
        canvas->SetSize(client + extra);
        canvas->GetZoom()->UpdateVisibleRegion();
        canvas->GetZoom()->SetResolution(96, 96);
        view->CentreWorldOrigin();
        return view;
    }

    std::size_t History() const
    {
        return document->GetCommandProcessor() ? document->GetCommandProcessor()->GetCommands().GetCount() : 0;
    }

    TemporaryConfig config;
    CountingSnapshots snapshots;
    TestViewFrame* frame;
    RecordingModeFactory modes;
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
    AxesGridDoc* document = nullptr;
};

// --- scrolling and geometry ---

TEST_F(AxesGridTest, TheScrollBarsPanTheViewAndGiveBackTheExactPan)
{
    ktDrawView* view = NewView();
    ASSERT_NE(view, nullptr);
    ktCanvas* canvas = view->GetCanvas();
    ktZoom* zoom = view->GetZoom();
    canvas->SetScrollbar(wxHORIZONTAL, 100, 25, 1000);
    canvas->SetScrollbar(wxVERTICAL, 50, 9, 500);
    view->SetScrollOrigin(s_vector(-40.0, 12.0));
    const auto scroll = [canvas](wxEventType type, int orientation, int position = 0) {
        wxScrollWinEvent event(type, position, orientation);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    };

    // The bars count pixels, the pan millimetres of the page: 25.4 / 96 of them per pixel at
    // 96 dots per inch and zoom factor 1.
    const double millimetresPerPixel = 25.4 / 96;
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 100);
    const double before = zoom->GetPan().x.value;
    EXPECT_DOUBLE_EQ(before, -(100 - 40.0) * millimetresPerPixel);
    scroll(wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 130);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 130);
    EXPECT_DOUBLE_EQ(zoom->GetPan().x.value, before - 30 * millimetresPerPixel)
        << "moved right by 30 pixels, the pan's x is 30 pixels lower";
    scroll(wxEVT_SCROLLWIN_THUMBRELEASE, wxHORIZONTAL, 100);
    EXPECT_EQ(zoom->GetPan().x.value, before) << "and back exactly";

    scroll(wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 102) << "a tenth of a thumb of 25";
    scroll(wxEVT_SCROLLWIN_BOTTOM, wxHORIZONTAL);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 975) << "range - thumb";
    scroll(wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 975);
    scroll(wxEVT_SCROLLWIN_TOP, wxHORIZONTAL);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 0);

    const double panX = zoom->GetPan().x.value;
    scroll(wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL);
    EXPECT_EQ(canvas->GetScrollPos(wxVERTICAL), 50) << "a thumb of 9 has no line step";
    EXPECT_DOUBLE_EQ(zoom->GetPan().y.value, -(50 + 12.0) * millimetresPerPixel);
    EXPECT_EQ(zoom->GetPan().x.value, panX) << "the other component stays";
}

TEST_F(AxesGridTest, ThePageAndPaintRectanglesComeFromTheDocumentsPageSetUp)
{
    ktDrawView* view = NewView();
    ASSERT_NE(view, nullptr);
    wxRect page;
    wxRect printable;
    ASSERT_TRUE(view->GetPageRects(page, printable));
    const wxPageSetupDialogDataEx& setup = document->GetPageSetupData();
    const wxSize paper = setup.GetOrientedPaperSize();
    const wxPoint origin = view->GetZoom()->ViewToScreenPixel(s_point(0.0, 0.0));
    EXPECT_EQ(page, wxRect(origin.x, origin.y, static_cast<int>(std::lround(paper.x * 96 / 25.4)) + 1,
                           static_cast<int>(std::lround(paper.y * 96 / 25.4)) + 1));
    EXPECT_TRUE(page.Contains(printable));
    EXPECT_EQ(view->GetPaintRect(true), page);
    EXPECT_EQ(view->GetPaintRect(false), view->GetCanvas()->GetRect());
    EXPECT_EQ(view->GetCanvasClientSize(), wxSize(400, 300));

    ktDrawView bare;
    wxRect untouched(1, 2, 3, 4);
    EXPECT_FALSE(bare.GetPageRects(untouched, untouched));
    EXPECT_EQ(untouched, wxRect(1, 2, 3, 4));
    EXPECT_EQ(bare.GetPaintRect(true), wxRect());
    EXPECT_EQ(bare.GetPaintRect(false), wxRect());
    EXPECT_EQ(bare.GetCanvasClientSize(), wxSize(0, 0));
}

TEST_F(AxesGridTest, ANewViewShowsTheWorldOriginInTheMiddleOfTheCanvas)
{
    ktDrawView* view = NewView();
    ASSERT_NE(view, nullptr);
    view->GetZoom()->Pan(s_vector(17.3, -4.1));
    view->CentreWorldOrigin();
    const wxRect client = view->GetCanvas()->GetClientRect();
    EXPECT_EQ(view->GetZoom()->WorldToScreenPixel(s_point(0.0, 0.0)),
              wxPoint((2 * client.x + client.width - 1) / 2, (2 * client.y + client.height - 1) / 2));
}

TEST_F(AxesGridTest, APrintTransformTakesThePrintersResolutionAndKeepsTheGeometry)
{
    ktDrawView* view = NewView();
    ASSERT_NE(view, nullptr);
    ktZoom* screen = view->GetZoom();
    ASSERT_TRUE(screen->SetModelScale(25.4, 12.7));
    const s_point origin = screen->GetOriginInView();
    view->PreparePrintTransform(600, 600);
    ktZoom* print = view->GetZoom();
    ASSERT_NE(print, screen);
    EXPECT_DOUBLE_EQ(print->GetModelScaleX(), 25.4);
    EXPECT_DOUBLE_EQ(print->GetModelScaleY(), 12.7);
    EXPECT_NEAR(print->GetOriginInView().x.value, origin.x.value, 1e-9);
    EXPECT_NEAR(print->GetOriginInView().y.value, origin.y.value, 1e-9);
    // 100 mm of the page at 600 dots per inch.
    EXPECT_EQ(print->ViewVectorToPixels(s_vector(100.0, 0.0)).x, static_cast<int>(std::lround(100 * 600 / 25.4)));
    view->EndPrintTransform();
    EXPECT_EQ(view->GetZoom(), screen);
}

TEST_F(AxesGridTest, TheResolutionIsSetOnceAndTheFrameToldOnce)
{
    AxesGridDoc::nextKind = 0;
    document = dynamic_cast<AxesGridDoc*>(manager.CreateDocument("", wxDOC_NEW));
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<ktDrawView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->GetZoom()->IsResolutionKnown());
    const auto told = [this] { return std::count(frame->log.begin(), frame->log.end(), "zoom changed"); };
    view->InitZoomResolution();
    EXPECT_TRUE(view->GetZoom()->IsResolutionKnown());
    EXPECT_EQ(told(), 1);
    view->InitZoomResolution();
    EXPECT_EQ(told(), 1);
}

TEST_F(AxesGridTest, ThePaintPublishesTheCanvasAndPageXRangesAndKeepsTheReferencePoint)
{
    ktDrawView* view = NewView();
    ASSERT_NE(view, nullptr);
    ktCurveViewValues values;
    values.referencePoint = s_point(3.0, 4.0);
    ktFunction::SetViewValues(values);
    view->PublishXRanges();
    const ktZoom* zoom = view->GetZoom();
    const s_region visible = zoom->PixelRectToWorldRegion(wxRect(0, 0, 400, 300));
    wxRect page;
    wxRect printable;
    ASSERT_TRUE(view->GetPageRects(page, printable));
    const s_region paper = zoom->PixelRectToWorldRegion(page);
    const ktCurveViewValues& published = ktFunction::GetViewValues();
    EXPECT_EQ(published.defaultDomain.lower.value, visible.left.value);
    EXPECT_EQ(published.defaultDomain.upper.value, visible.right.value);
    EXPECT_EQ(published.secondRange.lower.value, paper.left.value);
    EXPECT_EQ(published.secondRange.upper.value, paper.right.value);
    EXPECT_EQ(published.referencePoint.x.value, 3.0);
    EXPECT_EQ(published.referencePoint.y.value, 4.0);
}

// --- ticks ---

TEST_F(AxesGridTest, TicksStandAtMultiplesOfTheStepWithTheirLabelsBelowAndNoneAtTheOrigin)
{
    ktDrawView* view = NewView(1);
    ASSERT_NE(view, nullptr);
    ktDisplayProperties properties;
    properties.SetAxisUnits(2);
    properties.SetAxisLabels(true);
    LoggingDC dc;
    view->DrawAxisTicks(&dc, properties, 0, false, ktAxisDirection::Horizontal);
    ASSERT_EQ(view->m_axisTickCache.count(ktAxisDirection::Horizontal), 1u);
    const ktDrawView::AxisTicks& ticks = view->m_axisTickCache.at(ktAxisDirection::Horizontal);
    const double step = ticks.majorStep.value;
    ASSERT_GT(step, 0);
    const ktZoom* zoom = view->GetZoom();
    const s_region world = zoom->PixelRectToWorldRegion(wxRect(0, 0, 400, 300));
    // Every multiple of the step inside the canvas but 0, each labelled in pi fractions.
    std::set<std::string> expected;
    for (long k = static_cast<long>(std::ceil(world.left.value / step));
         static_cast<double>(k) * step <= world.right.value; ++k)
        if (k != 0)
            expected.insert(FormatTickLabel(step, k * step, 2, wxUniChar(0xB0), wxUniChar(0x3C0)).utf8_string());
    std::set<std::string> drawn;
    const int originY = zoom->WorldToScreenPixel(s_point(0.0, 0.0)).y;
    for (const Text& text : Texts(dc))
    {
        drawn.insert(text.text);
        EXPECT_GT(text.y, originY) << text.text << " is below the axis";
        EXPECT_NE(text.text.find("π"), std::string::npos) << text.text;
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_FALSE(expected.empty());
}

TEST_F(AxesGridTest, AVerticalAxisPutsItsLabelsOnItsRight)
{
    ktDrawView* view = NewView(1);
    ASSERT_NE(view, nullptr);
    LoggingDC dc;
    view->DrawAxisTicks(&dc, ktDisplayProperties(), 1, false, ktAxisDirection::Vertical);
    const std::vector<Text> texts = Texts(dc);
    ASSERT_FALSE(texts.empty());
    const int originX = view->GetZoom()->WorldToScreenPixel(s_point(0.0, 0.0)).x;
    for (const Text& text : texts)
        EXPECT_GE(text.x, originX + dc.GetCharWidth() / 2) << text.text;
}

TEST_F(AxesGridTest, ACrowdedHorizontalAxisAlternatesTwoLabelRows)
{
    ktDrawView* view = NewView(1);
    ASSERT_NE(view, nullptr);
    LoggingDC dc;
    // Labels far wider than the ticks are apart.
    dc.SetCharWidth(60);
    view->DrawAxisTicks(&dc, ktDisplayProperties(), 0, false, ktAxisDirection::Horizontal);
    const std::vector<Text> texts = Texts(dc);
    ASSERT_GE(texts.size(), 4u);
    std::set<int> rows;
    for (const Text& text : texts)
        rows.insert(text.y);
    EXPECT_EQ(rows.size(), 2u);

    LoggingDC roomy;
    view->DrawAxisTicks(&roomy, ktDisplayProperties(), 0, false, ktAxisDirection::Horizontal);
    rows.clear();
    for (const Text& text : Texts(roomy))
        rows.insert(text.y);
    EXPECT_EQ(rows.size(), 1u) << "labels that fit share one row";
}

TEST_F(AxesGridTest, AMajorStepOfFourPixelsOrLessDrawsNoTicks)
{
    ktDrawView* view = NewView(1);
    ASSERT_NE(view, nullptr);
    const double pixel = view->GetZoom()->GetPixelExtent().x.value;
    ktDrawView::SetUseCachedTicks(true);
    struct Case
    {
        double pixels;
        bool drawn;
    };
    for (const Case c : {Case{4, false}, Case{5, true}})
    {
        SCOPED_TRACE(c.pixels);
        ktDrawView::AxisTicks cached;
        cached.majorStep = KRReal(c.pixels * pixel);
        cached.labels = true;
        view->m_axisTickCache[ktAxisDirection::Horizontal] = cached;
        LoggingDC dc;
        view->DrawAxisTicks(&dc, ktDisplayProperties(), 0, false, ktAxisDirection::Horizontal);
        EXPECT_EQ(!dc.CallsStartingWith("DrawLine(").empty(), c.drawn);
        EXPECT_EQ(!dc.CallsStartingWith("DrawText(").empty(), c.drawn);
    }
}

TEST_F(AxesGridTest, AViewFarFromTheOriginAtHighZoomDrawsItsTicksAsMultiplesOfTheStep)
{
    ktDrawView* view = NewView(1);
    ASSERT_NE(view, nullptr);
    ktZoom* zoom = view->GetZoom();
    // About 4e-3 world units across 400 pixels, a million units from the origin.
    ASSERT_TRUE(zoom->SetModelScale(2.7e4, 2.7e4));
    const s_region region = zoom->PixelRectToWorldRegion(wxRect(0, 0, 400, 300));
    zoom->CentreOn(s_point(1e6, 0.0));
    LoggingDC dc;
    view->DrawAxisTicks(&dc, ktDisplayProperties(), 0, false, ktAxisDirection::Horizontal);
    const double step = view->m_axisTickCache.at(ktAxisDirection::Horizontal).majorStep.value;
    EXPECT_LT(step, 1e-3 * 1.0001) << "region width " << region.right.value - region.left.value;
    const std::vector<Text> texts = Texts(dc);
    ASSERT_FALSE(texts.empty());
    EXPECT_LT(dc.Calls().size(), 2000u);
    const s_region world = zoom->PixelRectToWorldRegion(wxRect(0, 0, 400, 300));
    const long long first = static_cast<long long>(std::ceil(world.left.value / step));
    EXPECT_EQ(texts.front().text,
              FormatTickLabel(step, static_cast<double>(first) * step, 0, wxUniChar(0xB0), wxUniChar(0x3C0))
                  .utf8_string());
}

TEST_F(AxesGridTest, DrawingTheTicksMakesNoEditOfTheDocument)
{
    ktDrawView* view = NewView(1);
    ASSERT_NE(view, nullptr);
    document->AddAxes();
    document->HideAxes(true);
    document->Modify(false);
    const std::size_t steps = History();
    const int written = snapshots.written;
    view->SetAxesVisible(true);
    LoggingDC dc;
    view->DrawAxisTicks(&dc, ktDisplayProperties(), 0, false, ktAxisDirection::Horizontal);
    EXPECT_FALSE(dc.CallsStartingWith("DrawLine(").empty()) << "the view's switch decides what it draws";
    std::weak_ptr<ktItem> x;
    std::weak_ptr<ktItem> y;
    document->GetAxes(x, y);
    const std::shared_ptr<ktItem> axis = x.lock();
    ASSERT_NE(axis, nullptr);
    EXPECT_FALSE(axis->GetDisplayProperties().GetVisible(axis->GetDisplayKind())) << "still as the document had it";
    EXPECT_EQ(History(), steps);
    EXPECT_EQ(snapshots.written, written);
    EXPECT_FALSE(document->IsModified());
}

// --- the grid ---

class GridTest : public AxesGridTest
{
protected:
    ktDrawView* NewGridView(int kind = 0)
    {
        ktDrawView* view = NewView(kind);
        if (!view)
            return nullptr;
        view->GetMajorGridRecord().SetVisible(true);
        view->GetMajorGridRecord().SetLineColour(*wxRED);
        view->GetMajorGridRecord().SetLineWidth(1);
        view->GetMinorGridRecord().SetLineColour(wxColour(0, 160, 0));
        view->GetMinorGridRecord().SetAxisSubdivisions(kAutomaticSubdivisions);
        view->GetBackgroundRecord().SetFillColour(*wxWHITE);
        return view;
    }
};

TEST_F(GridTest, MajorLinesNineScreenPixelsApartAreNotDrawnAndTenAre)
{
    ktDrawView* view = NewGridView();
    ASSERT_NE(view, nullptr);
    const s_vector pixel = view->GetZoom()->GetPixelExtent();
    ktDrawView::SetFixedGridSpacing(true);
    struct Case
    {
        double pixels;
        bool drawn;
    };
    for (const Case c : {Case{9, false}, Case{10, true}})
    {
        SCOPED_TRACE(c.pixels);
        view->SetGridSpacing(KRReal(c.pixels * pixel.x.value), KRReal(c.pixels * pixel.y.value), 0, 0);
        LoggingDC dc;
        view->DrawGrid(&dc, false);
        EXPECT_EQ(!dc.CallsStartingWith("DrawBitmap(").empty(), c.drawn);
    }
}

TEST_F(GridTest, ANewMinorColourRebuildsTheTileWithoutAPan)
{
    ktDrawView* view = NewGridView();
    ASSERT_NE(view, nullptr);
    LoggingDC dc;
    view->DrawGrid(&dc, false);
    const int renders = view->GetGridTileRenders();
    ASSERT_GE(renders, 1);
    view->DrawGrid(&dc, false);
    EXPECT_EQ(view->GetGridTileRenders(), renders) << "a paint alone only lays the tile";
    view->GetMinorGridRecord().SetLineColour(*wxBLUE);
    view->DrawGrid(&dc, false);
    EXPECT_EQ(view->GetGridTileRenders(), renders + 1);
    view->GetZoom()->Pan(s_vector(1.0, 0.0));
    view->DrawGrid(&dc, false);
    EXPECT_EQ(view->GetGridTileRenders(), renders + 2) << "a pan makes the tile stale";
}

TEST_F(GridTest, ASemiTransparentBackgroundShowsItsBlendOverWhite)
{
    ktDrawView* view = NewGridView();
    ASSERT_NE(view, nullptr);
    view->GetMinorGridRecord().SetAxisSubdivisions(0);
    view->GetBackgroundRecord().SetFillColour(wxColour(0, 0, 255));
    view->GetBackgroundRecord().SetTransparency(50);
    LoggingDC dc;
    view->DrawGrid(&dc, false);
    ASSERT_TRUE(view->GetGridTile().IsOk());
    const wxImage tile = view->GetGridTile().ConvertToImage();
    const int a = (100 - 50) * 255 / 100;
    const int over = (0 * a + 255 * (255 - a)) / 255;
    const int x = tile.GetWidth() / 2;
    const int y = tile.GetHeight() / 2;
    EXPECT_EQ(wxColour(tile.GetRed(x, y), tile.GetGreen(x, y), tile.GetBlue(x, y)), wxColour(over, over, 255));
}

TEST_F(GridTest, CellsAreSquareInAGeometryDocumentAndFollowAStretchedAxisInAGraphDocument)
{
    struct Case
    {
        const char* name;
        int kind;
        double scaleX;
        bool square;
    };
    const Case cases[] = {{"geometry", 0, 12.7, true}, {"graph, x stretched", 1, 50.8, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktDrawView* view = NewGridView(c.kind);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->GetZoom()->SetModelScale(c.scaleX, 12.7));
        view->CentreWorldOrigin();
        LoggingDC dc;
        view->DrawGrid(&dc, false);
        ASSERT_TRUE(view->GetGridTile().IsOk());
        const wxSize cell = view->GetGridTile().GetSize();
        EXPECT_EQ(std::abs(cell.x - cell.y) <= 1, c.square) << cell.x << " x " << cell.y;
    }
}

TEST_F(GridTest, AGridFarBeyondTheIntRangeOfStepsIsNotLaid)
{
    ktDrawView* view = NewGridView();
    ASSERT_NE(view, nullptr);
    ktZoom* zoom = view->GetZoom();
    const s_vector pixel = zoom->GetPixelExtent();
    ktDrawView::SetFixedGridSpacing(true);
    view->SetGridSpacing(KRReal(20 * pixel.x.value), KRReal(20 * pixel.y.value), 0, 0);
    // Far on the negative side: xmin / sx is a large negative number.
    zoom->CentreOn(s_point(-1e12 * 20 * pixel.x.value, 0.0));
    LoggingDC dc;
    view->DrawGrid(&dc, false);
    EXPECT_TRUE(dc.CallsStartingWith("DrawBitmap(").empty());
}

TEST_F(GridTest, GridSpacingsThatCannotBeDrawnDrawNothingAndCountsBeyondTheCellDrawNoMinorLines)
{
    ktDrawView* view = NewGridView();
    ASSERT_NE(view, nullptr);
    const s_vector pixel = view->GetZoom()->GetPixelExtent();
    ktDrawView::SetFixedGridSpacing(true);
    struct Case
    {
        const char* name;
        double sx;
        double sy;
    };
    const Case cases[] = {{"NaN", std::nan(""), 20 * pixel.y.value},
                          {"infinite", 20 * pixel.x.value, HUGE_VAL},
                          {"a cell of ten million pixels", 1e7 * pixel.x.value, 20 * pixel.y.value},
                          {"negative", -20 * pixel.x.value, 20 * pixel.y.value}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->SetGridSpacing(KRReal(c.sx), KRReal(c.sy), 2, 2);
        LoggingDC dc;
        view->DrawGrid(&dc, false);
        EXPECT_TRUE(dc.CallsStartingWith("DrawBitmap(").empty());
    }
    // A billion minor intervals in a 40-pixel cell: the major lines alone.
    view->SetGridSpacing(KRReal(40 * pixel.x.value), KRReal(40 * pixel.y.value), 1000000000, 1000000000);
    LoggingDC dc;
    view->DrawGrid(&dc, false);
    EXPECT_FALSE(dc.CallsStartingWith("DrawBitmap(").empty());
    const wxImage tile = view->GetGridTile().ConvertToImage();
    EXPECT_EQ(wxColour(tile.GetRed(20, 20), tile.GetGreen(20, 20), tile.GetBlue(20, 20)), *wxWHITE);
}

// The rendered check: on a 400 x 300 memory context, grid lines through the world origin and
// both axes with ticks and numbers.
// The sheet's picture is kept for the anti-aliased context between paints: a new line colour
// after a paint is painted in the new colour on the same context.
TEST_F(GridTest, ANewLineColourAfterAPaintIsPaintedInTheNewColour)
{
    ktDrawView* view = NewGridView(1);
    ASSERT_NE(view, nullptr);
    view->GetMinorGridRecord().SetAxisSubdivisions(0);
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    wxGCDCEx smooth(memory);
    const wxPoint origin = view->GetZoom()->WorldToScreenPixel(s_point(0.0, 0.0));
    // The pixels of the vertical major line through the origin, halfway up the picture.
    const auto lineColours = [&](const wxColour& line) {
        view->GetMajorGridRecord().SetLineColour(line);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        view->DrawGrid(&smooth, false);
        memory.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        memory.SelectObject(bitmap);
        std::set<std::string> found;
        for (int d = -1; d <= 1; ++d)
        {
            const int x = origin.x + d, y = origin.y / 2;
            if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 150 && image.GetBlue(x, y) < 150)
                found.insert("red");
            if (image.GetBlue(x, y) > 200 && image.GetRed(x, y) < 150 && image.GetGreen(x, y) < 150)
                found.insert("blue");
        }
        return found;
    };
    ASSERT_GT(origin.y, 20);
    EXPECT_EQ(lineColours(*wxRED), std::set<std::string>{"red"});
    EXPECT_EQ(lineColours(*wxBLUE), std::set<std::string>{"blue"});
    EXPECT_EQ(lineColours(*wxBLUE), std::set<std::string>{"blue"}) << "a paint from the kept picture";
}

TEST_F(GridTest, TheGridAndBothAxesRenderOnAMemoryContext)
{
    ktDrawView* view = NewGridView(1);
    ASSERT_NE(view, nullptr);
    view->GetMinorGridRecord().SetAxisSubdivisions(0);
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    {
        wxGCDCEx smooth(memory);
        view->DrawGrid(&smooth, false);
        ktDisplayProperties axes;
        axes.SetLineColour(*wxBLUE);
        axes.SetTextColour(*wxBLACK);
        axes.SetAxisSubdivisions(0);
        view->DrawAxisTicks(&smooth, axes, 0, false, ktAxisDirection::Horizontal);
        view->DrawAxisTicks(&smooth, axes, 1, false, ktAxisDirection::Vertical);
    }
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    const auto colour = [&image](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const ktZoom* zoom = view->GetZoom();
    const wxPoint origin = zoom->WorldToScreenPixel(s_point(0.0, 0.0));
    const int stepX = std::abs(view->m_axisTickCache.at(ktAxisDirection::Horizontal).majorPixels);
    const int stepY = std::abs(view->m_axisTickCache.at(ktAxisDirection::Vertical).majorPixels);
    ASSERT_GT(stepX, 10);
    ASSERT_GT(stepY, 10);

    // A major grid line runs down through the origin and across through it, away from the
    // ticks; between them lies the background.
    const auto redAround = [&](int x, int y, bool vertical) {
        for (int d = -1; d <= 1; ++d)
        {
            const wxColour c = vertical ? colour(x + d, y) : colour(x, y + d);
            if (c.Red() > 200 && c.Green() < 150 && c.Blue() < 150)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(redAround(origin.x, origin.y - stepY / 2, true));
    EXPECT_TRUE(redAround(origin.x - stepX / 2, origin.y, false));
    // Above the horizontal axis: its numbers stand below it.
    EXPECT_TRUE(redAround(origin.x + stepX, origin.y - stepY / 2, true)) << "the next line one step on";
    EXPECT_TRUE(redAround(origin.x - stepX / 2, origin.y - stepY, false));
    EXPECT_TRUE(Near(colour(origin.x + stepX / 2, origin.y - stepY / 2), *wxWHITE, 10));

    // Ticks in the axes' colour across both axes.
    const auto blueAround = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const wxColour c = colour(x + dx, y + dy);
                if (c.Blue() > 150 && c.Red() < 120 && c.Green() < 120)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(blueAround(origin.x + stepX, origin.y + 1));
    EXPECT_TRUE(blueAround(origin.x - 1, origin.y - stepY));
    // Numbers: dark text below the horizontal axis's first tick and right of the vertical
    // axis's.
    const auto darkIn = [&](int left, int top, int width, int height) {
        int dark = 0;
        for (int x = std::max(0, left); x < std::min(400, left + width); ++x)
            for (int y = std::max(0, top); y < std::min(300, top + height); ++y)
            {
                const wxColour c = colour(x, y);
                if (c.Red() < 90 && c.Green() < 90 && c.Blue() < 90)
                    ++dark;
            }
        return dark;
    };
    EXPECT_GT(darkIn(origin.x + stepX - 15, origin.y + 3, 30, 25), 5);
    EXPECT_GT(darkIn(origin.x + 3, origin.y - stepY - 10, 40, 20), 5);
}

} // namespace file_ktDrawViewAxesGridTest
