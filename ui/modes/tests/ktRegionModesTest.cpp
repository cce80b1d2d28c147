// The copy and export region modes as the user meets them: "Copy Region" or an export pushes
// the mode over whatever tool was current, a drag or two clicks pick the rectangle, the copy
// or the writer gets exactly that part of the drawing, and the interrupted tool comes back.
// The canvas is 400 x 300 pixels at 96 dpi, the world origin at its centre pixel (199, 149),
// 48 pixels a world unit, y up.

#include "ModesFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "ui/modes/ktRegionModes.h"
#include "ui/modes/ktSelectMode.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/view/ktAppExportServices.h"
#include "ui/view/ktModeFactory.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace file_ktRegionModesTest
{
using namespace modes_testing;

template <class Exact>
bool IsA(ktDrawView::Mode* mode)
{
    return dynamic_cast<Exact*>(mode) != nullptr;
}

// A copy mode whose action only notes what it was given, and whether its overlay was shown
// while it ran.
class NotingRegionMode : public ktDrawView::CopyMarqueeMode
{
public:
    using CopyMarqueeMode::CopyMarqueeMode;
    void RunRegionAction(const wxRect& region) override
    {
        regions.push_back(region);
        overlayShownDuringAction = IsOverlayShown();
    }
    std::vector<wxRect> regions;
    bool overlayShownDuringAction = true;
};

std::string ReadFile(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RegionModesTest : public ModesTest
{
public:
    RegionModesTest()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    }

    // A figure across the canvas: two points and the segment between them, away from the
    // rows and columns the tests pick their corners on.
    void AddFigure()
    {
        const auto a = AddPoint(-2.5, 1.5);
        const auto b = AddPoint(2.0, -1.0);
        ASSERT_TRUE(a && b);
        document->AddLineSegment(a, b);
        Record();
    }

    // The pointer comes over the canvas, so that the crosshair would be painted.
    void Enter(wxPoint at)
    {
        Mouse(wxEVT_ENTER_WINDOW, at);
        Mouse(wxEVT_MOTION, at);
    }

    wxString TempPath(const wxString& name) const
    {
        return wxFileName(wxFileName::GetTempDir(), wxString::Format("plimsy-region-%lu-", wxGetProcessId()) + name)
            .GetFullPath();
    }
};

TEST_F(RegionModesTest, TheGesturesHandTheSpannedRectangleAndReturnToTheInterruptedTool)
{
    struct Step
    {
        wxEventType type;
        wxPoint at;
        bool left;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::optional<wxRect> region;
        // The step that completes the rectangle (or ends the mode); the mode waits until then.
        std::size_t last;
    };
    const wxPoint a(40, 60);
    const wxPoint b(240, 110);
    // Both corner pixels belong to the rectangle: 240 - 40 + 1 = 201 by 110 - 60 + 1 = 51.
    const wxRect spanned(40, 60, 201, 51);
    const Case cases[] = {
        {"drag",
         {{wxEVT_LEFT_DOWN, a, true},
          {wxEVT_MOTION, {140, 90}, true},
          {wxEVT_MOTION, b, true},
          {wxEVT_LEFT_UP, b, false}},
         spanned, 3},
        {"reverse drag",
         {{wxEVT_LEFT_DOWN, b, true}, {wxEVT_MOTION, a, true}, {wxEVT_LEFT_UP, a, false}},
         spanned, 2},
        {"two clicks",
         {{wxEVT_LEFT_DOWN, a, true},
          {wxEVT_LEFT_UP, a, false},
          {wxEVT_MOTION, b, false},
          {wxEVT_LEFT_DOWN, b, true},
          {wxEVT_LEFT_UP, b, false}},
         spanned, 3},
        {"one row",
         {{wxEVT_LEFT_DOWN, a, true}, {wxEVT_MOTION, {240, 60}, true}, {wxEVT_LEFT_UP, {240, 60}, false}},
         wxRect(40, 60, 201, 1), 2},
        {"dragged out of the canvas: cut to it",
         {{wxEVT_LEFT_DOWN, {300, 200}, true},
          {wxEVT_MOTION, {-5000, 9000}, true},
          {wxEVT_LEFT_UP, {-5000, 9000}, false}},
         wxRect(0, 200, 301, 100), 2},
        {"wholly outside the canvas",
         {{wxEVT_LEFT_DOWN, {500, 10}, true}, {wxEVT_MOTION, {700, 40}, true}, {wxEVT_LEFT_UP, {700, 40}, false}},
         std::nullopt, 2},
        {"pressed and released apart with no motion between, as a busy program is handed them",
         {{wxEVT_LEFT_DOWN, a, true}, {wxEVT_LEFT_UP, b, false}},
         spanned, 1},
        {"two clicks on one pixel",
         {{wxEVT_LEFT_DOWN, a, true}, {wxEVT_LEFT_UP, a, false}, {wxEVT_LEFT_DOWN, a, true}},
         std::nullopt, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        // The user was placing points when the region command came.
        const std::shared_ptr<ktDrawView::Mode> tool = GetModeFactory().CreateToolMode(*view, 4);
        ASSERT_NE(tool, nullptr);
        view->SetMode(tool);
        auto region = std::make_shared<NotingRegionMode>(view);
        view->PushMode(region);
        ASSERT_EQ(view->GetModeKind(), 35);
        for (std::size_t k = 0; k < c.steps.size(); ++k)
        {
            // Until its last step the rectangle is not complete: the mode waits.
            if (k <= c.last)
            {
                EXPECT_EQ(view->GetMode(), region) << "before step " << k;
            }
            Mouse(c.steps[k].type, c.steps[k].at, c.steps[k].left);
        }
        if (c.region)
        {
            ASSERT_EQ(region->regions.size(), 1u);
            EXPECT_EQ(region->regions[0], *c.region);
            EXPECT_FALSE(region->overlayShownDuringAction) << "pictures made in the action show no overlay";
        }
        else
            EXPECT_TRUE(region->regions.empty());
        EXPECT_TRUE(region->IsOverlayShown());
        EXPECT_FALSE(region->IsFirstCornerSet());
        EXPECT_FALSE(region->IsDragging());
        EXPECT_EQ(view->GetMode(), tool) << "the very tool the user had";
        EXPECT_FALSE(view->HasMouseCapture());
    }
}

TEST_F(RegionModesTest, TheCommandsPushTheirModeWithItsStatusAndCursor)
{
    ASSERT_NE(NewView(), nullptr);
    AddFigure();
    Points()[0]->SetSelected(true);
    ASSERT_TRUE(Menu("EDIT_COPY_MARQUEE"));
    auto* copy = dynamic_cast<ktDrawView::CopyMarqueeMode*>(view->GetMode().get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<FileExportMode*>(copy), nullptr);
    EXPECT_EQ(copy->GetKind(), 35);
    EXPECT_EQ(copy->GetStatusText(), "Create Region to Copy");
    EXPECT_NE(copy->GetCursor(), nullptr);
    EXPECT_TRUE(Selected().empty()) << "the copy starts from a cleared selection";

    // Each export kind gets its own mode class from the factory, all of kind 35.
    struct Case
    {
        ktFileExportSettings::Kind kind;
        bool (*is)(ktDrawView::Mode*);
    };
    const Case cases[] = {
        {ktFileExportSettings::BitmapExport, &IsA<ktDrawView::ImageExportMode>},
        {ktFileExportSettings::AnimationExport, &IsA<ktDrawView::AnimationExportMode>},
        {ktFileExportSettings::EpsExport, &IsA<ktDrawView::EPSExportMode>},
        {ktFileExportSettings::EmfExport, &IsA<ktDrawView::EMFExportMode>},
        {ktFileExportSettings::SvgExport, &IsA<ktDrawView::SVGExportMode>},
        {ktFileExportSettings::HtmlPageExport, &IsA<ktDrawView::HTMLExportMode>},
        {ktFileExportSettings::JavaScriptAppExport, &IsA<ktDrawView::AppletExportMode>},
        {ktFileExportSettings::LuaAppExport, &IsA<ktDrawView::LuaAppletExportMode>},
        {ktFileExportSettings::WidgetExport, &IsA<ktDrawView::WidgetExportMode>},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ktFileExportSettings settings;
        settings.kind = c.kind;
        settings.path = "picked.out";
        const std::shared_ptr<ktDrawView::Mode> mode = GetModeFactory().CreateFileExportMode(*view, settings);
        ASSERT_NE(mode, nullptr);
        EXPECT_TRUE(c.is(mode.get()));
        EXPECT_EQ(mode->GetKind(), 35);
        EXPECT_EQ(mode->GetStatusText(), "Create Export Region");
        auto* exporting = dynamic_cast<FileExportMode*>(mode.get());
        ASSERT_NE(exporting, nullptr);
        EXPECT_EQ(exporting->GetFileName(), "picked.out");
    }
}

// The crosshair runs through the pointer and the dashed lines from the first corner; the
// export adds its help text in a shaded box at the top left. None of it reaches the picture.
TEST_F(RegionModesTest, TheOverlayIsOnScreenButNotInTheExportedPicture)
{
    ASSERT_NE(NewView(), nullptr);
    AddFigure();
    const wxRect region(40, 60, 201, 51);
    const wxString exported = TempPath("export.png");
    const wxString svg = TempPath("export.svg");
    const wxString plainSvg = TempPath("plain.svg");

    ktFileExportSettings settings;
    settings.kind = ktFileExportSettings::BitmapExport;
    settings.type = ktDrawView::BitmapPng;
    settings.dpi = 96;
    settings.path = exported;
    view->PushMode(GetModeFactory().CreateFileExportMode(*view, settings));
    Enter(wxPoint(40, 60));
    Mouse(wxEVT_LEFT_DOWN, wxPoint(40, 60), true);
    Mouse(wxEVT_MOTION, wxPoint(240, 110), true);
    // On screen while dragging: the crosshair's column at x = 240 above the figure's ink, and
    // the help text's box at the top left, differ from the selection mode's paint.
    const wxImage dragging = Paint();
    Mouse(wxEVT_LEFT_UP, wxPoint(240, 110));
    EXPECT_EQ(view->GetModeKind(), 0);
    const wxImage plain = Paint();
    int differing = 0;
    for (int y = 0; y < 300; ++y)
        differing += dragging.GetRed(240, y) != plain.GetRed(240, y);
    EXPECT_GT(differing, 100) << "a dashed line, half its pixels drawn";
    EXPECT_NE(dragging.GetRed(3, 3), plain.GetRed(3, 3)) << "the help box's outline";

    // The written picture is the region's render with nothing over it.
    wxImage file;
    ASSERT_TRUE(file.LoadFile(exported, wxBITMAP_TYPE_PNG));
    wxImage expected;
    ASSERT_TRUE(view->RenderToImage(expected, 96, ktDrawView::BitmapPng, false, region));
    ASSERT_EQ(file.GetSize(), wxSize(201, 51));
    ASSERT_EQ(expected.GetSize(), file.GetSize());
    int unequal = 0;
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 201; ++x)
            unequal += file.GetRed(x, y) != expected.GetRed(x, y) || file.GetGreen(x, y) != expected.GetGreen(x, y) ||
                       file.GetBlue(x, y) != expected.GetBlue(x, y);
    EXPECT_EQ(unequal, 0);

    // The SVG writer paints the current mode's overlay: the mode hides it for its picture,
    // which equals the one written with the selection mode current.
    settings.kind = ktFileExportSettings::SvgExport;
    settings.path = svg;
    view->PushMode(GetModeFactory().CreateFileExportMode(*view, settings));
    Enter(wxPoint(40, 60));
    Mouse(wxEVT_LEFT_DOWN, wxPoint(40, 60), true);
    Mouse(wxEVT_MOTION, wxPoint(240, 110), true);
    Mouse(wxEVT_LEFT_UP, wxPoint(240, 110));
    ASSERT_TRUE(view->ExportSvg(plainSvg, region, 72.0));
    const std::string written = ReadFile(svg);
    EXPECT_EQ(written.rfind("<?xml", 0), 0u);
    EXPECT_EQ(written.find("rectangular region"), std::string::npos);
    // The title names the file; the rest must be the same.
    const auto withoutTitle = [](std::string text) {
        const std::size_t start = text.find("<title>");
        const std::size_t end = text.find("</title>");
        if (start != std::string::npos && end != std::string::npos)
            text.erase(start, end - start);
        return text;
    };
    EXPECT_EQ(withoutTitle(written), withoutTitle(ReadFile(plainSvg)));
    for (const wxString& path : {exported, svg, plainSvg})
        wxRemoveFile(path);
}

TEST_F(RegionModesTest, CopyRegionPutsTheRegionsPictureOnTheClipboard)
{
    ASSERT_NE(NewView(), nullptr);
    AddFigure();
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        wxTheClipboard->Clear();
    }
    ASSERT_TRUE(Menu("EDIT_COPY_MARQUEE"));
    Enter(wxPoint(40, 60));
    LeftDrag(wxPoint(40, 60), {wxPoint(240, 110)});
    EXPECT_EQ(view->GetModeKind(), 0);
    wxClipboardLocker locker;
    ASSERT_TRUE(!!locker);
    ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    wxBitmapDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    const wxImage copied = data.GetBitmap().ConvertToImage();
    // At the screen's resolution: 201 by 51 pixels at 96 dpi, in proportion otherwise.
    ASSERT_GT(copied.GetWidth(), 0);
    EXPECT_NEAR(double(copied.GetHeight()) / copied.GetWidth(), 51.0 / 201.0, 0.02);
    // The crosshair stood on the last column and the line from the first corner on the first:
    // the figure does not reach either (the segment from pixel (79, 77) to (295, 197) is at
    // row 166 by column 240), so they are white.
    const int right = copied.GetWidth() - 1;
    for (int y = 0; y < copied.GetHeight(); ++y)
    {
        EXPECT_GT(copied.GetRed(right, y), 200) << "row " << y;
        EXPECT_GT(copied.GetRed(0, y), 200) << "row " << y;
    }
}

TEST_F(RegionModesTest, AnUnwritablePathIsTheWritersFailureAndTheModeStillEnds)
{
    ASSERT_NE(NewView(), nullptr);
    AddFigure();
    const std::shared_ptr<ktDrawView::Mode> before = view->GetMode();
    ktFileExportSettings settings;
    settings.kind = ktFileExportSettings::SvgExport;
    // A folder that cannot be made: its parent is a file.
    const wxString blocker = TempPath("blocker");
    std::ofstream(blocker.ToStdString()) << "a file";
    settings.path = blocker + wxString::FromUTF8("/\u00e9t\u00e9/drawing.svg");
    auto mode = std::dynamic_pointer_cast<FileExportMode>(GetModeFactory().CreateFileExportMode(*view, settings));
    ASSERT_NE(mode, nullptr);
    view->PushMode(mode);
    LeftDrag(wxPoint(10, 10), {wxPoint(100, 100)});
    EXPECT_FALSE(mode->HasWritten());
    EXPECT_FALSE(wxFileName::FileExists(settings.path));
    EXPECT_EQ(view->GetMode(), before);
    wxRemoveFile(blocker);

    // A rectangle far beyond the canvas is cut to it: the picture is the canvas's 400 x 300
    // from the rectangle's corner inside it.
    settings.kind = ktFileExportSettings::BitmapExport;
    settings.type = ktDrawView::BitmapPng;
    settings.dpi = 96;
    settings.path = TempPath("large.png");
    mode = std::dynamic_pointer_cast<FileExportMode>(GetModeFactory().CreateFileExportMode(*view, settings));
    view->PushMode(mode);
    LeftDrag(wxPoint(100, 50), {wxPoint(5000, 4000)});
    EXPECT_TRUE(mode->HasWritten());
    wxImage file;
    ASSERT_TRUE(file.LoadFile(settings.path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(file.GetSize(), wxSize(300, 250));
    wxRemoveFile(settings.path);
}

// The app settings' automatic scaling writes the app at once; without it the user drags.
class AppDialogsDouble : public ktAppExportDialogs
{
public:
    AppDialogsDouble() { RegisterAppExportDialogs(this); }
    ~AppDialogsDouble() override { RegisterAppExportDialogs(nullptr); }
    bool AskAppletSettings(wxWindow*, ktDrawView&, ktAppExportKind, ktAppletSettings&) override { return true; }
    bool AskHtmlSettings(wxWindow*, ktDrawView&, ktHtmlSettings&) override { return true; }
    bool WriteHtmlPage(ktDrawView&, const ktHtmlSettings&, const wxRect&) override { return true; }
};

class AppGeneratorsDouble : public ktAppGenerators
{
public:
    AppGeneratorsDouble() { RegisterAppGenerators(this); }
    ~AppGeneratorsDouble() override { RegisterAppGenerators(nullptr); }
    wxString GenerateJavaApplet(ktDoc&) override { return wxString(); }
    wxString GenerateMathematicaApp(ktDoc&) override { return wxString(); }
    void GenerateHtmlApp(ktDoc& document, bool, const wxString&, bool, wxString& program, wxString& head,
                         wxString& tail) override
    {
        bounds.push_back(document.appletSettings.canvasRegion);
        program = "/* program */\n";
        head = "<html>\n";
        tail = "</html>\n";
    }
    wxString GenerateLuaApp(ktDoc& document) override
    {
        bounds.push_back(document.appletSettings.canvasRegion);
        return "-- program\n";
    }
    std::vector<s_region> bounds;
};

TEST_F(RegionModesTest, AutomaticScalingWritesTheAppAtOnceOtherwiseTheUserDrags)
{
    AppDialogsDouble dialogs;
    AppGeneratorsDouble generators;
    // The app is written only with its runtime files: the repository's resources stand in for
    // the program's.
    struct RepositoryResources
    {
        RepositoryResources()
        {
            SetUseResourceArchive(false);
            SetProgramDir(PLIMSY_RESOURCE_DIR "/../");
        }
        ~RepositoryResources()
        {
            ResetProgramDir();
            SetUseResourceArchive(true);
        }
    } resources;
    for (const bool autoScale : {true, false})
    {
        SCOPED_TRACE(autoScale);
        ASSERT_NE(NewView(), nullptr);
        AddFigure();
        document->appletSettings.name = "region";
        document->appletSettings.outputFile = wxFileName(wxFileName::GetTempDir(), "");
        document->appletSettings.autoScale = autoScale;
        generators.bounds.clear();
        const std::shared_ptr<ktDrawView::Mode> before = view->GetMode();
        ASSERT_TRUE(Menu("FILE_EXPORT_JAVASCRIPT"));
        if (autoScale)
        {
            EXPECT_EQ(view->GetMode(), before) << "no mode pushed";
            EXPECT_EQ(generators.bounds.size(), 1u);
            continue;
        }
        EXPECT_TRUE(generators.bounds.empty());
        ASSERT_NE(dynamic_cast<ktDrawView::AppletExportMode*>(view->GetMode().get()), nullptr);
        LeftDrag(wxPoint(40, 60), {wxPoint(240, 110)});
        EXPECT_EQ(view->GetMode(), before);
        ASSERT_EQ(generators.bounds.size(), 1u);
        // The canvas region is the picked rectangle's corner pixels, y from its bottom row.
        EXPECT_EQ(generators.bounds[0].left.value, 40.0);
        EXPECT_EQ(generators.bounds[0].right.value, 240.0);
    }
}
} // namespace file_ktRegionModesTest
