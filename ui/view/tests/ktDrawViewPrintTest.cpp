// Printing and previewing the figure, editing the page set-up, and the commands that fit the
// view or the geometry to the page, the drawing or a dragged rectangle.
//
// Expected values are worked out by hand. A4 is 210 x 297 mm; with margins of 25 mm its
// printable area is (25, 25, 160, 247), which grown by a tenth about its centre (105, 148.5)
// is 176 x 271.7. One view unit is one millimetre at zoom 1, and the fixture's 96 dpi gives
// 96 / 25.4 pixels per millimetre there, so a zoom factor z shows z * 96 / 25.4 pixels per
// view unit. At 96 dpi an A4 page is 794 x 1123 pixels, its centre at (396.85, 561.26).

#include "ViewDocumentFixture.h"

#include "document/display/ktPropertyMask.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/DisplayDoubles.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/PageSetup.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawViewPrintout.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/generic/printps.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/settings.h>
#include <wx/printdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace file_ktDrawViewPrintTest
{
using view_document_testing::ViewDocumentTest;

constexpr double kPixelsPerMillimetre = 96.0 / 25.4;

bool altHeld = false;
bool controlHeld = false;
bool HeldKeys(wxKeyCode key)
{
    return (key == WXK_ALT && altHeld) || (key == WXK_CONTROL && controlHeld);
}

// Answers every dialog with the button chosen, after letting the test change it.
class AnsweringRunner : public ktModalRunner
{
public:
    AnsweringRunner() : previous_(SetModalRunner(this)) {}
    ~AnsweringRunner() override { SetModalRunner(previous_); }
    int Run(wxDialog& dialog) override
    {
        ++shown;
        if (edit)
            edit(dialog);
        return answer;
    }

    int answer = wxID_OK;
    std::function<void(wxDialog&)> edit;
    int shown = 0;

private:
    ktModalRunner* previous_;
};

// What the test printer does when asked to print.
enum class PrinterOutcome
{
    PrintToFile,
    Fail,
    Cancel,
};

struct PrinterLog
{
    PrinterOutcome outcome = PrinterOutcome::PrintToFile;
    wxString path;
    int printouts = 0;
    int lastMode = -1;
    bool prompted = false;
};
PrinterLog printerLog;

// The toolkit's PostScript printer writing into a file instead of asking for a printer: the
// printing framework runs for real, only its dialog is left out.
class FilePrinter : public wxPostScriptPrinter
{
public:
    explicit FilePrinter(wxPrintDialogData* data) : wxPostScriptPrinter(data) {}
    bool Print(wxWindow* parent, wxPrintout* printout, bool prompt) override
    {
        ++printerLog.printouts;
        printerLog.prompted = prompt;
        if (auto* ours = dynamic_cast<ktDrawView::Printout*>(printout))
            printerLog.lastMode = ours->GetMode();
        switch (printerLog.outcome)
        {
        case PrinterOutcome::Fail:
            sm_lastError = wxPRINTER_ERROR;
            return false;
        case PrinterOutcome::Cancel:
            sm_lastError = wxPRINTER_CANCELLED;
            return false;
        case PrinterOutcome::PrintToFile:
            break;
        }
        // As the dialog answers when the user prints all pages.
        m_printDialogData.SetFromPage(1);
        m_printDialogData.SetToPage(9999);
        wxPrintData& data = m_printDialogData.GetPrintData();
        data.SetFilename(printerLog.path);
        data.SetPrintMode(wxPRINT_MODE_FILE);
        return wxPostScriptPrinter::Print(parent, printout, false);
    }
};

class FilePrintFactory : public wxNativePrintFactory
{
public:
    wxPrinterBase* CreatePrinter(wxPrintDialogData* data) override { return new FilePrinter(data); }
};

class PrintTest : public ViewDocumentTest
{
protected:
    PrintTest()
    {
        ktDrawView::SetKeyStateReader(&HeldKeys);
        // The page set-up in millimetres, whatever the machine's locale.
        wxConfigBase::Get()->Write("/Settings/Imperial", 0L);
        printerLog = PrinterLog();
        // The toolkit's generic printing in place of the system's, which would ask for a
        // printer: its previews are real, its printer writes a file.
        wxPrintFactory::SetPrintFactory(new FilePrintFactory);
    }
    ~PrintTest() override
    {
        ktDrawView::SetKeyStateReader(nullptr);
        altHeld = false;
        controlHeld = false;
    }

    ktDrawView* CleanView()
    {
        if (!NewView())
            return nullptr;
        view->UpdateScrollRange();
        view->CentreWorldOrigin();
        UseA4(wxPORTRAIT, 25);
        {
            ktDocEditGuard opening(document, "opening");
        }
        document->Modify(false);
        base = History();
        return view;
    }

    void UseA4(wxPrintOrientation orientation, int margin)
    {
        wxPageSetupDialogDataEx setup = document->GetPageSetupData();
        setup.SetPaperId(wxPAPER_A4);
        setup.SetPaperSize(wxSize(210, 297));
        setup.GetPrintData().SetOrientation(orientation);
        setup.SetMarginTopLeft(wxPoint(margin, margin));
        setup.SetMarginBottomRight(wxPoint(margin, margin));
        document->SetPageSetupData(setup);
    }

    ktZoom& Zoom() const { return *view->GetZoom(); }
    void Run(const char* command)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
    }
    void RunStock(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    std::string LastStep() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName().ToStdString() : std::string();
    }
    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    // A point at the view position, at the present model stage.
    std::shared_ptr<ktItem> PointAtView(double x, double y) { return Point(Zoom().ViewToWorld(s_point(x, y))); }
    std::shared_ptr<ktItem> Point(const s_point& world) { return Point(world.x.value, world.y.value); }
    // View units per pixel along x, from a long vector so that rounding does not show.
    double ViewUnitsPerPixel() const { return Zoom().PixelVectorToView(wxPoint(1 << 20, 0)).x.value / (1 << 20); }

    std::size_t base = 0;
};

int ScrollBarThickness()
{
    return std::max(wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y), wxSystemSettings::GetMetric(wxSYS_VSCROLL_X));
}

TEST_F(PrintTest, ZoomToPageFitsThePrintableAreaGrownByATenth)
{
    ASSERT_NE(CleanView(), nullptr);
    struct Case
    {
        const char* name;
        wxPrintOrientation orientation;
        // The printable area grown by a tenth, and its centre.
        double width, height, cx, cy;
    };
    const Case cases[] = {
        {"portrait", wxPORTRAIT, 176.0, 271.7, 105.0, 148.5},
        // 297 x 210 paper: printable (25, 25, 247, 160).
        {"landscape", wxLANDSCAPE, 271.7, 176.0, 148.5, 105.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxSize client = view->GetCanvasClientSize();
        UseA4(c.orientation, 25);
        document->Modify(false);
        const std::size_t steps = History();
        Run("VIEW_ZOOM_PAGE");
        // The tighter direction decides: the rectangle fills the window there.
        const double pixelsPerUnit = std::min(client.x / c.width, client.y / c.height);
        EXPECT_NEAR(view->GetZoomFactor(), pixelsPerUnit / kPixelsPerMillimetre, 1e-9);
        // The scroll range set afterwards may show or hide a scroll bar, which moves the
        // window's centre by up to half the bar.
        const double slack = (ScrollBarThickness() / 2.0 + 1) / pixelsPerUnit;
        const s_point centre = Zoom().GetViewCentre();
        EXPECT_NEAR(centre.x.value, c.cx, slack);
        EXPECT_NEAR(centre.y.value, c.cy, slack);
        EXPECT_TRUE(document->IsModified()) << "the zoom is saved with the document";
        EXPECT_EQ(History(), steps) << "zooming is no edit";
    }

    // A page set-up without paper, or with margins wider than it, gives no page to zoom to.
    for (const wxSize paper : {wxSize(0, 0), wxSize(40, 297)})
    {
        SCOPED_TRACE(paper.x);
        wxPageSetupDialogDataEx setup = document->GetPageSetupData();
        setup.SetPaperSize(paper);
        document->SetPageSetupData(setup);
        document->Modify(false);
        const double zoom = view->GetZoomFactor();
        Run("VIEW_ZOOM_PAGE");
        EXPECT_EQ(view->GetZoomFactor(), zoom);
        EXPECT_FALSE(document->IsModified());
    }
}

TEST_F(PrintTest, ScaleToPageFillsThePrintableAreaInOneStep)
{
    ASSERT_NE(CleanView(), nullptr);
    // Nothing drawn: nothing happens and nothing is recorded.
    const double first = Zoom().GetModelScaleX();
    Run("GEOMETRY_SCALE_PAGE");
    EXPECT_EQ(Zoom().GetModelScaleX(), first);
    EXPECT_EQ(History(), base);
    EXPECT_FALSE(document->IsModified());

    // Twice as wide as the printable area (160) and half as high (247): the width decides.
    ASSERT_TRUE(PointAtView(0, 0));
    ASSERT_TRUE(PointAtView(320, 123.5));
    // The points' positions alone, without the shapes of their labels.
    view->GetShapeCache().Clear();
    const wxRealRect extent = view->GetDrawingExtentView();
    const double factor = std::min(160 / extent.width, 247 / extent.height);
    EXPECT_NEAR(factor, 0.5, 0.01);
    const s_point middle = Zoom().ViewToWorld(
        s_point(std::trunc(extent.x + extent.width / 2), std::trunc(extent.y + extent.height / 2)));
    const std::size_t steps = History();
    document->Modify(false);
    Run("GEOMETRY_SCALE_PAGE");
    EXPECT_NEAR(Zoom().GetModelScaleX(), first * factor, 1e-9);
    EXPECT_NEAR(Zoom().GetModelScaleY(), first * factor, 1e-9);
    // The figure's centre lies on the page's, and the page fills the window.
    const s_point onPage = Zoom().WorldToView(middle);
    EXPECT_NEAR(onPage.x.value, 105.0, 1e-6);
    EXPECT_NEAR(onPage.y.value, 148.5, 1e-6);
    // The page fills the window, give or take the scroll bars the new range shows.
    const s_point centre = Zoom().GetViewCentre();
    EXPECT_NEAR(centre.x.value, 105.0, 5.0);
    EXPECT_NEAR(centre.y.value, 148.5, 5.0);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStep(), "Scale Geometry To Page");
    EXPECT_TRUE(document->IsModified());

    // A scale the transform cannot take closes the bracket with nothing in it: a figure of
    // 6 x 3 mm at a scale near the largest would need some 26 times that.
    ASSERT_NE(CleanView(), nullptr);
    view->SetGeometryScale(6e6, 6e6, false);
    ASSERT_TRUE(Point(0.0, 0.0));
    ASSERT_TRUE(Point(1e-6, 5e-7));
    view->GetShapeCache().Clear();
    document->Modify(false);
    const std::size_t before = History();
    Run("GEOMETRY_SCALE_PAGE");
    EXPECT_EQ(Zoom().GetModelScaleX(), 6e6);
    EXPECT_EQ(History(), before);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(PrintTest, ZoomToFitSkipsSmallDrawingsAndLeavesAMargin)
{
    ASSERT_NE(CleanView(), nullptr);
    // Empty: nothing.
    const double zoom = view->GetZoomFactor();
    Run("VIEW_ZOOM_FIT");
    EXPECT_EQ(view->GetZoomFactor(), zoom);
    EXPECT_FALSE(document->IsModified());

    struct Case
    {
        const char* name;
        // The span between two points, view units, to within a pixel.
        double dx, dy;
        bool zooms;
    };
    const Case cases[] = {
        {"14.5 x 9.5 stays", 14.5, 9.5, false},
        {"10 x 10 stays", 10.0, 10.0, false},
        {"15.5 x 1 zooms", 15.3, 0.8, true},
        {"1 x 15.5 zooms", 0.8, 15.3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        UseA4(wxPORTRAIT, 25);
        const wxSize client = view->GetCanvasClientSize();
        // Eight times closer, so that a disc adds little to the extent.
        Zoom().SetZoom(8.0, s_point(0.0, 0.0));
        ASSERT_TRUE(PointAtView(0, 0));
        ASSERT_TRUE(PointAtView(c.dx, c.dy));
        view->GetShapeCache().Clear();
        const wxRealRect extent = view->GetDrawingExtentView();
        document->Modify(false);
        Run("VIEW_ZOOM_FIT");
        if (!c.zooms)
        {
            EXPECT_NEAR(view->GetZoomFactor(), 8.0, 1e-12);
            EXPECT_FALSE(document->IsModified());
            continue;
        }
        // The extent grown by a tenth fills the window in its tighter direction.
        const double pixelsPerUnit = 1 / ViewUnitsPerPixel();
        const double fill = std::max(1.1 * extent.width * pixelsPerUnit / client.x,
                                     1.1 * extent.height * pixelsPerUnit / client.y);
        EXPECT_NEAR(fill, 1.0, 1e-6);
        const wxSize after = view->GetCanvasClientSize();
        const s_point centre = Zoom().GetViewCentre();
        EXPECT_NEAR(centre.x.value, extent.x + extent.width / 2,
                    (std::abs(after.x - client.x) / 2.0 + 1) / pixelsPerUnit);
        EXPECT_NEAR(centre.y.value, extent.y + extent.height / 2,
                    (std::abs(after.y - client.y) / 2.0 + 1) / pixelsPerUnit);
        EXPECT_TRUE(document->IsModified());
    }
}

TEST_F(PrintTest, TheFitButtonsScaleWithAltAndZoomWithCtrl)
{
    ASSERT_NE(CleanView(), nullptr);
    ASSERT_TRUE(PointAtView(0, 0));
    ASSERT_TRUE(PointAtView(40, 20));
    struct Case
    {
        const char* button;
        bool alt;
        // The undo step the button records, or none for a zoom.
        const char* step;
    };
    const Case cases[] = {
        {"VIEW_BUTTON_ZOOM_FIT", true, "Scale Geometry To Fit"},
        {"VIEW_BUTTON_ZOOM_FIT", false, nullptr},
        {"VIEW_BUTTON_ZOOM_PAGE", true, "Scale Geometry To Page"},
        {"VIEW_BUTTON_ZOOM_PAGE", false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.button) + (c.alt ? " with Alt" : " with Ctrl"));
        altHeld = c.alt;
        controlHeld = !c.alt;
        // Somewhere else first, so that each command has something to do.
        Zoom().SetZoom(3.0, s_point(-50.0, 70.0));
        const std::size_t steps = History();
        const double scale = Zoom().GetModelScaleX();
        const double zoom = view->GetZoomFactor();
        Run(c.button);
        if (c.step)
        {
            EXPECT_EQ(History(), steps + 1);
            EXPECT_EQ(LastStep(), c.step);
            EXPECT_NE(Zoom().GetModelScaleX(), scale);
        }
        else
        {
            EXPECT_EQ(History(), steps);
            EXPECT_EQ(Zoom().GetModelScaleX(), scale);
            EXPECT_NE(view->GetZoomFactor(), zoom);
        }
    }
}

TEST_F(PrintTest, TheRegionCommandsPushTheRubberBandAndKeepTheSelection)
{
    ASSERT_NE(CleanView(), nullptr);
    const std::shared_ptr<ktItem> point = PointAtView(0, 0);
    ASSERT_TRUE(point);
    point->SetSelected(true);
    struct Case
    {
        const char* command;
        bool alt;
        const char* logged;
    };
    const Case cases[] = {
        {"VIEW_ZOOM_SELECTION", false, "zoom select"},
        {"GEOMETRY_SCALE_SELECTION", false, "scale select"},
        {"VIEW_BUTTON_ZOOM_SELECTION", true, "scale select"},
        {"VIEW_BUTTON_ZOOM_SELECTION", false, "zoom select"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        altHeld = c.alt;
        controlHeld = !c.alt;
        frame->log.clear();
        Run(c.command);
        EXPECT_EQ(view->GetModeKind(), 20);
        EXPECT_NE(std::find(frame->log.begin(), frame->log.end(), c.logged), frame->log.end());
        EXPECT_TRUE(point->IsSelected());
        view->PopMode();
    }
}

TEST_F(PrintTest, ZoomingToAPixelRectangleShowsItAndMarksNothing)
{
    ASSERT_NE(CleanView(), nullptr);
    const wxSize client = view->GetCanvasClientSize();
    // A square of 101 pixels whose corner pixels are 100 apart: those 100 pixels come to span
    // the window's shorter side.
    const s_point a = Zoom().ScreenToView(wxPoint(40, 30));
    const s_point b = Zoom().ScreenToView(wxPoint(140, 130));
    const double units = b.x.value - a.x.value;
    view->ZoomToPixelRect(40, 30, 101, 101);
    EXPECT_NEAR(units / ViewUnitsPerPixel(), std::min(client.x, client.y), 1e-6);
    const s_point centre = Zoom().GetViewCentre();
    EXPECT_NEAR(centre.x.value, (a.x.value + b.x.value) / 2, ViewUnitsPerPixel());
    EXPECT_NEAR(centre.y.value, (a.y.value + b.y.value) / 2, ViewUnitsPerPixel());
    EXPECT_FALSE(document->IsModified());

    const double zoom = view->GetZoomFactor();
    view->ZoomToPixelRect(10, 10, 0, 50);
    view->ZoomToPixelRect(10, 10, 50, -3);
    EXPECT_EQ(view->GetZoomFactor(), zoom);
}

TEST_F(PrintTest, PageSetUpIsEditedInTheDialogAndKeptInTheDocument)
{
    ASSERT_NE(CleanView(), nullptr);
    AnsweringRunner runner;
    runner.edit = [](wxDialog& dialog) {
        auto* setup = dynamic_cast<wxPageSetupDialogBase*>(&dialog);
        ASSERT_NE(setup, nullptr);
        wxPageSetupDialogData& data = setup->GetPageSetupDialogData();
        // The dialog starts from the document's page set-up.
        EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(25, 25));
        data.GetPrintData().SetOrientation(wxLANDSCAPE);
        data.SetMarginTopLeft(wxPoint(10, 20));
        data.SetMarginBottomRight(wxPoint(30, 40));
    };

    runner.answer = wxID_CANCEL;
    RunStock(wxID_PRINT_SETUP);
    EXPECT_EQ(runner.shown, 1);
    EXPECT_EQ(document->GetPageSetupData().GetMarginTopLeft(), wxPoint(25, 25));
    EXPECT_FALSE(document->IsModified());

    runner.answer = wxID_OK;
    RunStock(wxID_PRINT_SETUP);
    EXPECT_EQ(runner.shown, 2);
    const wxPageSetupDialogDataEx& kept = document->GetPageSetupData();
    EXPECT_EQ(kept.GetPrintData().GetOrientation(), wxLANDSCAPE);
    // 297 x 210 paper less the margins.
    EXPECT_EQ(kept.GetPrintableRect(), wxRect(10, 20, 297 - 10 - 30, 210 - 20 - 40));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(History(), base) << "the page set-up is no undo step";
}

// A figure drawn round the page's centre: the world origin on it, points and a segment.
void DrawCentredFigure(ktDoc& document, ktDrawView& view)
{
    view.SetGeometryOrigin(s_point(105.0, 148.5), false);
    const auto a = document.AddPoint(s_point(-3.0, -2.0), KRReal(0.0));
    const auto b = document.AddPoint(s_point(3.0, 2.0), KRReal(0.0));
    document.AddLineSegment(a, b);
    document.AddPoint(s_point(0.0, 0.0), KRReal(0.0));
}

// The frame keeps its preview to itself; a member pointer taken in a derived class reads it.
struct PreviewOf : wxPreviewFrame
{
    static constexpr auto member = &PreviewOf::m_printPreview;
};

// What the screen shows of the window, as a PNG file.
bool ScreenshotToFile(wxWindow& window, const wxString& path)
{
    window.Update();
    const wxRect rect = window.GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        if (!memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y))
            return false;
    }
    return bitmap.SaveFile(path, wxBITMAP_TYPE_PNG);
}

bool IsWhite(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 240 && image.GetGreen(x, y) > 240 && image.GetBlue(x, y) > 240;
}

// The box of the non-white pixels; empty when there are none.
wxRect Ink(const wxImage& image)
{
    wxRect ink;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!IsWhite(image, x, y))
                ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
    return ink;
}

// The page the view's printout of the mode draws on a white memory device of the page's size
// divided by shrink (the preview's smaller device), for a printer of that page, paper and
// resolution and a screen of 96 pixels an inch.
wxImage PrintedPage(ktDrawView* view, int mode, const wxSize& page, const wxRect& paper, int printerPpi,
                    int shrink = 1)
{
    wxBitmap bitmap(page.x / shrink, page.y / shrink, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        ktDrawView::Printout printout(view, "figure.pz", mode);
        printout.SetDC(&memory);
        printout.SetPageSizePixels(page.x, page.y);
        printout.SetPPIPrinter(printerPpi, printerPpi);
        printout.SetPPIScreen(96, 96);
        printout.SetPaperRectPixels(paper);
        EXPECT_TRUE(printout.OnPrintPage(1));
    }
    return bitmap.ConvertToImage();
}

TEST_F(PrintTest, EveryModePrintsTheFigureCentredOnTheMemoryPage)
{
    ASSERT_NE(CleanView(), nullptr);
    DrawCentredFigure(*document, *view);
    const wxSize page(794, 1123);
    for (const int mode : {0, 1, 2})
    {
        SCOPED_TRACE(mode);
        wxBitmap bitmap(page.x, page.y, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            ktDrawView::Printout printout(view, "figure.pz", mode);
            printout.SetDC(&memory);
            printout.SetPageSizePixels(page.x, page.y);
            printout.SetPPIPrinter(96, 96);
            printout.SetPPIScreen(96, 96);
            printout.SetPaperRectPixels(wxRect(0, 0, page.x, page.y));
            EXPECT_TRUE(printout.OnPrintPage(1));
        }
        const wxImage printed = bitmap.ConvertToImage();
        // The world origin's point on the page's centre (396.85, 561.26); the points (-3, -2)
        // and (3, 2) 3 x 12.7 mm across and 2 x 12.7 mm down and up from it: 144 and 96
        // pixels.
        EXPECT_FALSE(IsWhite(printed, 397, 561));
        EXPECT_FALSE(IsWhite(printed, 253, 657));
        EXPECT_FALSE(IsWhite(printed, 541, 465));
        // On the segment between them, halfway to (3, 2).
        EXPECT_FALSE(IsWhite(printed, 469, 513));
        // Labels aside, nothing far from the figure: it is not drawn twice or elsewhere.
        const wxRect ink = Ink(printed);
        EXPECT_TRUE(wxRect(200, 420, 400, 290).Contains(ink)) << ink.x << " " << ink.y << " " << ink.width << " "
                                                              << ink.height;
    }
    EXPECT_FALSE(view->IsPrinting());

    // A printout of another mode draws nothing, and one without a device neither.
    ktDrawView::Printout idle(view, "", 7);
    EXPECT_TRUE(idle.OnPrintPage(1));
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    idle.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 1);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);
}

// What is selected on the screen prints as it would unselected: the printed page shows the
// figure, not the selection's highlight.
TEST_F(PrintTest, TheSelectionsHighlightIsNotPrinted)
{
    ASSERT_NE(CleanView(), nullptr);
    DrawCentredFigure(*document, *view);
    const wxSize page(794, 1123);
    const auto print = [&] { return PrintedPage(view, 2, page, wxRect(0, 0, page.x, page.y), 96); };
    const wxImage plain = print();
    for (const auto& item : document->GetItemSet()->GetItems())
        item->SetSelected(true);
    const wxImage selected = print();
    int differing = 0;
    for (int y = 0; y < page.y; ++y)
        for (int x = 0; x < page.x; ++x)
            if (plain.GetRed(x, y) != selected.GetRed(x, y) || plain.GetGreen(x, y) != selected.GetGreen(x, y) ||
                plain.GetBlue(x, y) != selected.GetBlue(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(Ink(selected).IsEmpty());
}

// The preview draws the page on a device smaller than the printer's: the figure stands at
// the same place of the paper there as on the printed page, margins of the printer included.
TEST_F(PrintTest, ThePreviewPlacesTheFigureWhereThePrintedPageHasIt)
{
    ASSERT_NE(CleanView(), nullptr);
    DrawCentredFigure(*document, *view);
    // A4 at 300 dpi, its printable area 60 printer pixels in from the paper's left and top edges.
    const wxSize page(2360, 3388);
    const wxRect paper(-60, -60, 2480, 3508);
    const auto print = [&](int shrink) { return Ink(PrintedPage(view, 2, page, paper, 300, shrink)); };
    const wxRect printed = print(1);
    const wxRect previewed = print(4);
    ASSERT_FALSE(printed.IsEmpty());
    ASSERT_FALSE(previewed.IsEmpty());
    // The world origin lies on the paper's centre: 1180, 1694 printer pixels into the page.
    const wxPoint centre(paper.x + paper.width / 2, paper.y + paper.height / 2);
    EXPECT_NEAR(printed.x + printed.width / 2.0, centre.x, 40);
    EXPECT_NEAR(printed.y + printed.height / 2.0, centre.y, 40);
    EXPECT_NEAR((previewed.x + previewed.width / 2.0) * 4, printed.x + printed.width / 2.0, 12);
    EXPECT_NEAR((previewed.y + previewed.height / 2.0) * 4, printed.y + printed.height / 2.0, 12);
}

// A figure reaching past the page's printable area is brought onto it whole: one wider than
// the area is scaled down to its width, one only hanging off the paper's left edge is moved in
// at its own size; on the printer's page and on the preview's smaller one alike. With the
// world origin on the paper's centre, a world unit is 12.7 mm; margins of 25 mm.
TEST_F(PrintTest, AFigureReachingPastThePageIsPrintedWholeInsideItsPrintableArea)
{
    struct Case
    {
        const char* name;
        s_point from;
        s_point to;
        wxSize page;
        wxRect paper;
        int printerPpi;
        int shrink;
        // The segment's span on the page at its own size, in device pixels.
        double span;
        bool scaled;
    };
    const Case cases[] = {
        // 24 units, 304.8 mm, on an area 160 mm wide.
        {"wider than the page", s_point(-12.0, 1.0), s_point(12.0, -1.0), wxSize(794, 1123),
         wxRect(0, 0, 794, 1123), 96, 1, 24 * 48.0, true},
        {"wider, previewed at a quarter of a 300 dpi page", s_point(-12.0, 1.0), s_point(12.0, -1.0),
         wxSize(2360, 3388), wxRect(-60, -60, 2480, 3508), 300, 4, 24 * 150.0 / 4, true},
        // From 105 - 9 x 12.7 = -9.3 mm, off the paper, to 41.5 mm: 50.8 mm, 192 pixels.
        {"off the left edge", s_point(-9.0, 0.0), s_point(-5.0, 1.0), wxSize(794, 1123), wxRect(0, 0, 794, 1123),
         96, 1, 4 * 48.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(CleanView(), nullptr);
        view->SetGeometryOrigin(s_point(105.0, 148.5), false);
        const auto a = document->AddPoint(c.from, KRReal(0.0));
        const auto b = document->AddPoint(c.to, KRReal(0.0));
        ASSERT_TRUE(document->AddLineSegment(a, b).lock());
        const wxImage printed = PrintedPage(view, 2, c.page, c.paper, c.printerPpi, c.shrink);
        if (const char* keep = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        {
            if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
                wxInitAllImageHandlers();
            EXPECT_TRUE(printed.SaveFile(
                wxFileName(keep, wxString::Format("print-fitted-%d.png", static_cast<int>(&c - cases))).GetFullPath(),
                wxBITMAP_TYPE_PNG));
        }
        const wxRect ink = Ink(printed);
        ASSERT_FALSE(ink.IsEmpty());
        // The printable area on the device: the paper less 25 mm on every side.
        const double margin = 25 * c.printerPpi / 25.4;
        const double left = (c.paper.x + margin) / c.shrink;
        const double top = (c.paper.y + margin) / c.shrink;
        const double right = (c.paper.x + c.paper.width - margin) / c.shrink;
        const double bottom = (c.paper.y + c.paper.height - margin) / c.shrink;
        EXPECT_GE(ink.GetLeft(), left - 1) << ink.x << " " << ink.y << " " << ink.width << " " << ink.height;
        EXPECT_GE(ink.GetTop(), top - 1);
        EXPECT_LE(ink.GetRight(), right + 1);
        EXPECT_LE(ink.GetBottom(), bottom + 1);
        // Both ends' points are printed: their blue dots stand at the ink's two ends.
        const auto dotsNear = [&printed, &ink](int x) {
            int blue = 0;
            for (int y = ink.GetTop(); y <= ink.GetBottom(); ++y)
                for (int dx = -8; dx <= 8; ++dx)
                    if (x + dx >= 0 && x + dx < printed.GetWidth() && printed.GetBlue(x + dx, y) > 150 &&
                        printed.GetRed(x + dx, y) < 100)
                        ++blue;
            return blue;
        };
        EXPECT_GT(dotsNear(ink.GetLeft()), 2) << "the left end's point";
        EXPECT_GT(dotsNear(ink.GetRight()), 2) << "the right end's point";
        if (c.scaled)
        {
            // Scaled to the area's width, and centred as the figure was.
            EXPECT_GT(ink.width, 0.85 * (right - left));
            EXPECT_NEAR(ink.x + ink.width / 2.0, (left + right) / 2, 0.05 * (right - left));
        }
        else
        {
            // Moved in against the margin, at its own size (the points' dots and labels add a
            // little).
            EXPECT_NEAR(ink.GetLeft(), left, 2);
            EXPECT_GE(ink.width, c.span);
            EXPECT_LE(ink.width, c.span + 40);
        }
    }
}

// A function's graph is drawn over the page's width and climbs off it as it likes: it is cut
// at the page, and the figure beside it prints at its own size, where it stands (the segment's
// ends as the centred figure's test has them).
TEST_F(PrintTest, AFunctionsGraphLeavingThePageLeavesTheFigureAtItsSize)
{
    ASSERT_NE(CleanView(), nullptr);
    DrawCentredFigure(*document, *view);
    const SymScalar x = algebra_building::Var(L"x");
    ASSERT_TRUE(document->AddFunction(x, x * x * x, SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock());
    const wxImage printed = PrintedPage(view, 2, wxSize(794, 1123), wxRect(0, 0, 794, 1123), 96);
    EXPECT_FALSE(IsWhite(printed, 397, 561));
    EXPECT_FALSE(IsWhite(printed, 253, 657));
    EXPECT_FALSE(IsWhite(printed, 541, 465));
}

TEST_F(PrintTest, ThePageIsScaledByTheDeviceToPageWidthsAndThePrinterToScreenResolutions)
{
    ASSERT_NE(CleanView(), nullptr);
    struct Case
    {
        const char* name;
        int deviceWidth;
        int pageWidth;
        int printerPpi;
        int screenPpi;
        float scale;
    };
    // (W / Wp) * (P / S), worked out by hand.
    const Case cases[] = {
        {"printer at 600 dpi", 4960, 4960, 600, 96, 6.25f},
        {"preview a tenth of the page", 496, 4960, 600, 96, 0.625f},
        {"PostScript at 720 dpi", 5953, 5953, 720, 96, 7.5f},
        {"screen unknown: drawn at the printer's", 800, 1600, 300, 0, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxBitmap bitmap(c.deviceWidth, 1, 24);
        wxMemoryDC memory(bitmap);
        ktDrawView::Printout printout(view, "", 2);
        printout.SetDC(&memory);
        printout.SetPageSizePixels(c.pageWidth, 7016);
        printout.SetPPIPrinter(c.printerPpi, c.printerPpi);
        printout.SetPPIScreen(c.screenPpi, c.screenPpi);
        EXPECT_FLOAT_EQ(printout.GetDeviceScale(), c.scale);
    }
    ktDrawView::Printout unset(view, "", 2);
    EXPECT_EQ(unset.GetDeviceScale(), 0.0f) << "no device";
}

// The preview's bitmap of a 600 dpi printer's page at a tenth of its size: A4 is 4961 x 7016
// printer pixels, so the bitmap is 496 x 701 and its centre (248, 351). The figure's ends,
// 3 x 12.7 = 38.1 mm across and 2 x 12.7 = 25.4 mm down and up from the centre, are 900 and
// 600 printer pixels away, 90 and 60 on the bitmap: (158, 411) and (338, 291).
TEST_F(PrintTest, ThePreviewOfAFineResolutionPrinterShowsThePrintersLayoutSmaller)
{
    ASSERT_NE(CleanView(), nullptr);
    DrawCentredFigure(*document, *view);
    const wxSize page(4961, 7016);
    const wxSize shown(496, 701);
    wxBitmap bitmap(shown.x, shown.y, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        ktDrawView::Printout printout(view, "figure.pz", 0);
        printout.SetDC(&memory);
        printout.SetPageSizePixels(page.x, page.y);
        printout.SetPPIPrinter(600, 600);
        printout.SetPPIScreen(96, 96);
        printout.SetPaperRectPixels(wxRect(0, 0, page.x, page.y));
        // (496 / 4961) * (600 / 96).
        EXPECT_FLOAT_EQ(printout.GetDeviceScale(), 496.0f / 4961.0f * 6.25f);
        EXPECT_TRUE(printout.OnPrintPage(1));
    }
    const wxImage preview = bitmap.ConvertToImage();
    EXPECT_FALSE(IsWhite(preview, 248, 351)) << "the origin's point";
    EXPECT_FALSE(IsWhite(preview, 158, 411));
    EXPECT_FALSE(IsWhite(preview, 338, 291));
    EXPECT_FALSE(IsWhite(preview, 203, 381)) << "halfway along the lower half of the segment";
    const wxRect ink = Ink(preview);
    EXPECT_TRUE(wxRect(140, 270, 230, 160).Contains(ink)) << ink.x << " " << ink.y << " " << ink.width << " "
                                                          << ink.height;
}

TEST_F(PrintTest, TheBitmapModeDrawsThePageInBandsOfAtMostSixteenMegabytes)
{
    ASSERT_NE(CleanView(), nullptr);
    ktDrawView::Printout printout(view, "", 1);
    // A4 at 600 dpi is 4960 x 7016 pixels, 139 MB at four bytes a pixel: bands of
    // 16777216 / 19840 = 845 rows, nine of them.
    EXPECT_EQ(printout.BandHeight(4960), 845);
    EXPECT_LE(4LL * 4960 * printout.BandHeight(4960), 16LL * 1024 * 1024);
    EXPECT_EQ(printout.BandHeight(1 << 30), 1) << "a row however wide";

    // Bands of 40 rows print exactly what one band of the whole page prints.
    DrawCentredFigure(*document, *view);
    const std::shared_ptr<ktItem> veiled = Point(1.0, 1.0);
    ASSERT_TRUE(veiled);
    veiled->GetDisplayProperties().SetTransparency(50);
    const wxSize page(794, 1123);
    const auto print = [&](long long bandBytes) {
        wxBitmap bitmap(page.x, page.y, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            ktDrawView::Printout banded(view, "", 1);
            banded.SetBandBytes(bandBytes);
            banded.SetDC(&memory);
            banded.SetPageSizePixels(page.x, page.y);
            banded.SetPPIPrinter(96, 96);
            banded.SetPPIScreen(96, 96);
            banded.SetPaperRectPixels(wxRect(0, 0, page.x, page.y));
            EXPECT_TRUE(banded.OnPrintPage(1));
        }
        return bitmap.ConvertToImage();
    };
    const wxImage whole = print(16LL * 1024 * 1024);
    const wxImage banded = print(4LL * page.x * 40);
    ASSERT_EQ(whole.GetSize(), banded.GetSize());
    EXPECT_EQ(std::memcmp(whole.GetData(), banded.GetData(), std::size_t(page.x) * page.y * 3), 0);
    EXPECT_FALSE(IsWhite(banded, 397, 561)) << "the figure is there";
    // The semi-transparent point at (1, 1): 48 pixels right of and above the centre, across
    // the band seam at row 520.
    EXPECT_FALSE(IsWhite(banded, 445, 513));
}

// The printing framework writes PostScript (no printer is needed) and ghostscript, a reader
// independent of ours, renders it: the figure of 6 x 4 world units (76.2 x 50.8 mm, 216 x 144
// points) sits centred on the A4 page of 595 x 842 points, whose centre is (297.6, 421).
TEST_F(PrintTest, APrintedPageReadByGhostscriptShowsTheFigureCentred)
{
    if (!wxFileName::IsFileExecutable("/usr/bin/gs"))
        GTEST_SKIP() << "ghostscript is not installed";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    ASSERT_NE(CleanView(), nullptr);
    DrawCentredFigure(*document, *view);
    const wxString path = wxFileName::CreateTempFileName("plimsy-print");
    const wxString png = path + ".png";
    printerLog.path = path;
    RunStock(wxID_PRINT);
    ASSERT_EQ(printerLog.lastMode, 2);
    const wxString output = "-sOutputFile=" + png;
    const wxString input = path;
    const char* const argv[] = {"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                                "-r72", "-sPAPERSIZE=a4", nullptr, nullptr, nullptr};
    std::vector<const char*> arguments(std::begin(argv), std::end(argv));
    const std::string outputArgument = output.ToStdString();
    const std::string inputArgument = input.ToStdString();
    arguments[8] = outputArgument.c_str();
    arguments[9] = inputArgument.c_str();
    ASSERT_EQ(wxExecute(const_cast<char**>(arguments.data()), wxEXEC_SYNC | wxEXEC_NOEVENTS), 0);
    wxImage rendered;
    ASSERT_TRUE(rendered.LoadFile(png, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(rendered.GetSize(), wxSize(595, 842));
    const wxRect ink = Ink(rendered);
    // The point marks and their labels reach a little beyond the segment's ends.
    EXPECT_GE(ink.width, 214);
    EXPECT_LE(ink.width, 270);
    EXPECT_GE(ink.height, 142);
    EXPECT_LE(ink.height, 200);
    // The segment's ends, from its lower left (-3, -2) to its upper right (3, 2): 108 points
    // either side of the centre and 72 below and above it.
    EXPECT_FALSE(IsWhite(rendered, 298, 421)) << "the origin's point";
    EXPECT_FALSE(IsWhite(rendered, 298 + 54, 421 - 36)) << "halfway up the segment";
    EXPECT_FALSE(IsWhite(rendered, 298 - 54, 421 + 36)) << "halfway down the segment";
    EXPECT_TRUE(IsWhite(rendered, 297, 300)) << "nothing above the figure";
    wxRemoveFile(path);
    wxRemoveFile(png);
}

TEST_F(PrintTest, PrintingChoosesTheModeAndReportsOnlyRealFailures)
{
    ASSERT_NE(CleanView(), nullptr);
    DrawCentredFigure(*document, *view);
    RecordingNotifier notifier;
    const wxString path = wxFileName::CreateTempFileName("plimsy-print");
    printerLog.path = path;

    // A plain figure prints directly, into the PostScript file.
    RunStock(wxID_PRINT);
    EXPECT_EQ(printerLog.printouts, 1);
    EXPECT_TRUE(printerLog.prompted) << "the printer's own dialog comes first";
    EXPECT_EQ(printerLog.lastMode, 2);
    std::ifstream file(path.ToStdString());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("%!PS-Adobe", 0), 0u);
    EXPECT_NE(text.find("lineto"), std::string::npos) << "the segment is drawn";
    EXPECT_NE(text.find("showpage"), std::string::npos) << "one page ends";
    EXPECT_TRUE(notifier.messages.empty());

    // A semi-transparent item goes through the page bitmap.
    const std::shared_ptr<ktItem> veiled = Point(1.0, 1.0);
    ASSERT_TRUE(veiled);
    veiled->GetDisplayProperties().SetTransparency(50);
    RunStock(wxID_PRINT);
    EXPECT_EQ(printerLog.lastMode, 1);

    printerLog.outcome = PrinterOutcome::Cancel;
    RunStock(wxID_PRINT);
    EXPECT_TRUE(notifier.messages.empty()) << "a cancel says nothing";

    printerLog.outcome = PrinterOutcome::Fail;
    RunStock(wxID_PRINT);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].message, "Printing error");
    EXPECT_EQ(notifier.messages[0].caption, "Printing");
    EXPECT_EQ(notifier.messages[0].style, wxOK);
    wxRemoveFile(path);
}

TEST_F(PrintTest, ThePreviewFrameShowsTheFigureOnItsPage)
{
    ASSERT_NE(CleanView(), nullptr);
    DrawCentredFigure(*document, *view);
    const std::shared_ptr<ktItem> veiled = Point(2.0, -1.0);
    ASSERT_TRUE(veiled);
    veiled->GetDisplayProperties().SetTransparency(50);
    frame->Show();
    RunStock(wxID_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* candidate = dynamic_cast<wxPreviewFrame*>(window))
            preview = candidate;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), "Print Preview");
    EXPECT_EQ(preview->GetName(), "frame");
    wxPrintPreviewBase* shown = preview->*PreviewOf::member;
    ASSERT_NE(shown, nullptr);
    // On screen mode 0; its print button prints as the print command would.
    auto* display = dynamic_cast<ktDrawView::Printout*>(shown->GetPrintout());
    auto* printing = dynamic_cast<ktDrawView::Printout*>(shown->GetPrintoutForPrinting());
    ASSERT_NE(display, nullptr);
    ASSERT_NE(printing, nullptr);
    EXPECT_EQ(display->GetMode(), 0);
    EXPECT_EQ(printing->GetMode(), 1);
    // A new zoom of the preview has the view rebuild its grid at its next paint.
    view->GetMajorGridRecord().SetVisible(true);
    {
        wxBitmap bitmap(view->GetCanvasClientSize().x, view->GetCanvasClientSize().y, 24);
        wxMemoryDC memory(bitmap);
        wxGCDCEx context(memory);
        view->GetCanvas()->Render(&context, true, true);
    }
    ASSERT_FALSE(view->IsGridTileStale());
    shown->SetZoom(50);
    EXPECT_TRUE(view->IsGridTileStale());
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
    // Into the temporary folder: a run from a source tree must not leave files in it.
    EXPECT_TRUE(ScreenshotToFile(*preview, wxFileName(wxFileName::GetTempDir(), "PrintPreview.png").GetFullPath()));
    // Closed as its close box closes it: the frame's handler gives back what made the other
    // windows wait for it (destroying it directly would leave that behind).
    preview->Close(true);
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
}
} // namespace file_ktDrawViewPrintTest
