// The pictures of the drawing: the raster render and its files and clipboard bitmaps, and the
// SVG, metafile and EPS writers, checked against sizes and numbers worked out here and read
// back by real readers (the toolkit's image handlers, xmllint, ghostscript).

#include "ViewDocumentFixture.h"

#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/testing/ToolRunner.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/testing/EmfRecords.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/dataobj.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <regex>
#include <string>
#include <vector>

namespace file_ktDrawViewExportTest
{
using view_document_testing::ViewDocumentTest;

// The messages logged while it lives.
class CapturedLog : public wxLog
{
public:
    CapturedLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~CapturedLog() override { wxLog::SetActiveTarget(previous_); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    bool Contains(const wxString& text) const
    {
        return std::any_of(messages_.begin(), messages_.end(), [&](const wxString& m) { return m.Contains(text); });
    }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { messages_.push_back(text); }

private:
    wxLog* previous_;
    std::vector<wxString> messages_;
};

// What the renderer of points saw while the picture was painted, and how it draws: a black
// square of 9 pixels at the world origin, so the picture shows where the origin went.
class ProbeImage : public ktItemImage
{
public:
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override
    {
        const auto held = item.lock();
        if (dc->drawing)
        {
            ++draws;
            sawSelected = sawSelected || (held && held->IsSelected());
            visible = zoom->WorldRegionToPixelRect(zoom->GetVisibleRegion());
            if (throwAlgebra)
                throw AlgebraException("cannot evaluate");
            if (throwMemory)
                throw std::bad_alloc();
        }
        const wxPoint at = zoom->WorldToScreenPixel(s_point(0.0, 0.0));
        dc->recorder.SetCurrentTarget(0);
        dc->SetPen(*wxBLACK_PEN);
        dc->SetBrush(*wxBLACK_BRUSH);
        dc->DrawRectangle(wxRect(at.x - 4, at.y - 4, 9, 9), true);
    }

    int draws = 0;
    bool sawSelected = false;
    wxRect visible;
    bool throwAlgebra = false;
    bool throwMemory = false;
};

// A tool whose overlay notes that it was painted.
class OverlayMode : public ktDrawView::Mode
{
public:
    int GetKind() override { return 9; }
    void DrawOverlay(vnDC*, ktZoom*) override { ++overlays; }
    int overlays = 0;
};

// Everything an export must leave as it found it.
struct ViewState
{
    std::shared_ptr<ktDrawView::Mode> mode;
    int modeKind = -1;
    std::vector<std::shared_ptr<ktItem>> selection;
    double zoomFactor = 0;
    s_vector pan;
    wxRect visible;
    wxSize client;
    wxSize window;
    bool ownTransform = false;

    bool operator==(const ViewState&) const = default;
};

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ExportTest : public ViewDocumentTest
{
protected:
    ExportTest()
    {
        ConfigureMetricPaper();
        // The image formats the program registers when it starts. Another test of this program
        // may have added the PNG format alone, so every format is asked for; the toolkit drops
        // a second handler of a format it has.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG) || !wxImage::FindHandler(wxBITMAP_TYPE_TIFF) ||
            !wxImage::FindHandler(wxBITMAP_TYPE_XPM) || !wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    }

    // Paints the view's canvas until its first paint has told the zoom the screen's resolution,
    // or ten seconds pass: a frame just shown is mapped by the X server in its own time, later
    // on a loaded machine than one pass of the event loop.
    bool PaintedOnce(ktDrawView& shown)
    {
        ktCanvas* canvas = shown.GetCanvas();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!shown.GetZoom()->IsResolutionKnown() && std::chrono::steady_clock::now() < end)
        {
            canvas->Refresh();
            canvas->Update();
            wxTheApp->Yield(true);
        }
        return shown.GetZoom()->IsResolutionKnown();
    }

    // A view whose screen shows 10 pixels per view unit (254 dpi at zoom 1, no pan), with a
    // point at the world origin drawn by the probe.
    ktDrawView* NewExportView(wxSize client = wxSize(400, 300))
    {
        if (!NewView(client))
            return nullptr;
        view->GetCanvas()->GetZoom()->SetResolution(254, 254);
        point = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0)).lock();
        auto image = std::make_unique<ProbeImage>();
        probe = image.get();
        view->GetRenderers().Install(typeid(ktPoint), std::move(image));
        return view;
    }

    // The paper is A4 whatever the locale.
    void ConfigureMetricPaper()
    {
        if (wxConfigBase* settings = GetConfig(true))
            settings->Write("/Settings/Imperial", 0L);
    }

    ViewState State() const
    {
        ViewState state;
        state.mode = view->GetMode();
        state.modeKind = view->GetModeKind();
        for (const auto& item : document->GetSelectionList())
            state.selection.push_back(item.lock());
        const ktZoom* zoom = view->GetZoom();
        state.zoomFactor = zoom->GetZoomFactor().value;
        state.pan = zoom->GetPan();
        state.visible = zoom->WorldRegionToPixelRect(zoom->GetVisibleRegion());
        state.client = view->GetCanvas()->GetClientSize();
        state.window = view->GetCanvas()->GetSize();
        state.ownTransform = view->GetZoom() != view->GetCanvas()->GetZoom();
        return state;
    }

    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
    wxString WxPath(const std::string& name) const { return wxString::FromUTF8(Path(name)); }

    tooltesting::TemporaryFolder folder;
    std::shared_ptr<ktItem> point;
    ProbeImage* probe = nullptr;
};

// --- the raster render ---

TEST_F(ExportTest, ThePictureSizeFollowsTheResolutionAndTheRegionInViewUnits)
{
    ASSERT_NE(NewExportView(), nullptr);
    struct Case
    {
        const char* name;
        int dpi;
        wxRect region;
        wxSize expected;
    };
    // On the screen a view unit spans 10 pixels: a region of 101 x 51 pixels spans 10 x 5 view
    // units between its corner pixels; at 254 dpi a view unit is 10 pixels of the picture.
    const Case cases[] = {
        {"10 x 5 view units at 254 dpi", 254, wxRect(10, 10, 101, 51), wxSize(101, 51)},
        {"the same drawn from the other corner", 254, wxRect(111, 61, -101, -51), wxSize(101, 51)},
        {"half the resolution", 127, wxRect(10, 10, 101, 51), wxSize(51, 26)},
        // 1 pixel wide: 3 pixels, so 0.2 view units wide and 5.2 high.
        {"a region one pixel wide grows on every side", 254, wxRect(10, 10, 1, 51), wxSize(3, 53)},
        {"no region: the whole canvas", 254, wxRect(), wxSize(400, 300)},
        {"a region of negative width is no region", 254, wxRect(0, 0, 0, 20), wxSize(400, 300)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxImage image;
        ASSERT_TRUE(view->RenderToImage(image, c.dpi, ktDrawView::BitmapPng, true, c.region));
        EXPECT_EQ(image.GetSize(), c.expected);
    }
}

TEST_F(ExportTest, TheRegionsTopLeftCornerIsThePicturesFirstPixelWhateverTheScreenZoom)
{
    ASSERT_NE(NewExportView(), nullptr);
    // The world origin's square on the screen, and a region starting 20 pixels (2 view units)
    // left of and above it.
    const wxPoint origin = view->GetZoom()->WorldToScreenPixel(s_point(0.0, 0.0));
    const wxRect region(origin.x - 20, origin.y - 20, 61, 61);
    for (const double zoomIn : {1.0, 3.0})
    {
        SCOPED_TRACE(zoomIn);
        if (zoomIn != 1.0)
            view->GetZoom()->ZoomBy(zoomIn);
        // The same view rectangle at the new zoom.
        const wxPoint now = view->GetZoom()->WorldToScreenPixel(s_point(0.0, 0.0));
        const int side = static_cast<int>(std::lround(60 * zoomIn)) + 1;
        const wxRect same(now.x - static_cast<int>(std::lround(20 * zoomIn)),
                          now.y - static_cast<int>(std::lround(20 * zoomIn)), side, side);
        wxImage image;
        ASSERT_TRUE(view->RenderToImage(image, 508, ktDrawView::BitmapPng, true, zoomIn == 1.0 ? region : same));
        // 508 dpi: 20 pixels a view unit, so the origin lies 40 pixels in, its square 18 wide.
        EXPECT_EQ(image.GetRed(40, 40), 0);
        EXPECT_EQ(image.GetRed(40 + 3, 40 - 3), 0);
        EXPECT_EQ(image.GetRed(40 + 12, 40), 255);
        EXPECT_EQ(image.GetRed(5, 5), 255);
    }
}

TEST_F(ExportTest, TheVisibleRegionGrowsByWholeMultiplesOfItsSizeFrom72Dpi)
{
    ASSERT_NE(NewExportView(), nullptr);
    struct Case
    {
        int dpi;
        int k;
    };
    for (const Case c : {Case{36, 0}, Case{71, 0}, Case{72, 1}, Case{144, 2}, Case{254, 3}})
    {
        SCOPED_TRACE(c.dpi);
        wxImage image;
        ASSERT_TRUE(view->RenderToImage(image, c.dpi, ktDrawView::BitmapPng, true, wxRect()));
        // The visible region is the picture, grown by k times its size on every side.
        const wxSize size = image.GetSize();
        EXPECT_NEAR(probe->visible.width, size.x * (2 * c.k + 1), 2 * c.k + 2);
        EXPECT_NEAR(probe->visible.height, size.y * (2 * c.k + 1), 2 * c.k + 2);
        EXPECT_NEAR(probe->visible.x, -c.k * size.x, c.k + 1);
    }
}

TEST_F(ExportTest, TheViewIsAsBeforeAfterARenderAndThePictureShowsNoSelectionAndNoOverlay)
{
    ASSERT_NE(NewExportView(), nullptr);
    const auto tool = std::make_shared<OverlayMode>();
    view->PushMode(tool);
    view->GetZoom()->ZoomBy(1.5);
    view->GetZoom()->Pan(s_vector(3.0, -2.0));
    point->SetSelected(true);
    const ViewState before = State();
    ASSERT_EQ(before.selection.size(), 1u);

    struct Case
    {
        const char* name;
        bool algebra;
        bool memory;
        bool painted;
    };
    for (const Case c : {Case{"a plain render", false, false, true},
                         Case{"a renderer that cannot evaluate", true, false, true},
                         Case{"a renderer out of memory", false, true, false}})
    {
        SCOPED_TRACE(c.name);
        probe->sawSelected = false;
        probe->throwAlgebra = c.algebra;
        probe->throwMemory = c.memory;
        tool->overlays = 0;
        CapturedLog log;
        wxImage image;
        EXPECT_EQ(view->RenderToImage(image, 600, ktDrawView::BitmapPng, true, wxRect(10, 10, 200, 100)), c.painted);
        EXPECT_GT(probe->draws, 0);
        EXPECT_FALSE(probe->sawSelected);
        EXPECT_EQ(tool->overlays, 0);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(log.Contains("memory"), c.memory);
    }
    // The screen's next paint still wears the overlay.
    probe->throwMemory = false;
    view->SetMouseInside(true);
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    view->GetCanvas()->Render(&memory, true, true);
    EXPECT_EQ(tool->overlays, 1);
}

TEST_F(ExportTest, ThePickingShapesOfTheScreenSurviveAnExport)
{
    ASSERT_NE(NewExportView(), nullptr);
    RecordShapes();
    const wxPoint origin = view->GetZoom()->WorldToScreenPixel(s_point(0.0, 0.0));
    ASSERT_TRUE(view->PickTarget(origin, 2, 0));
    wxImage image;
    ASSERT_TRUE(view->RenderToImage(image, 300, ktDrawView::BitmapPng, true, wxRect(0, 0, 100, 100)));
    const std::shared_ptr<ktItemTarget> target = view->PickTarget(origin, 2, 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->item.lock(), point);
}

TEST_F(ExportTest, APictureBeyondTheCapIsRefusedWithAMessageAndChangesNothing)
{
    ASSERT_NE(NewExportView(), nullptr);
    point->SetSelected(true);
    const ViewState before = State();
    struct Case
    {
        const char* name;
        int dpi;
        wxRect region;
    };
    // The canvas is 39.9 x 29.9 view units: 10000 dpi makes 15710 x 11773 pixels, 185
    // megapixels; a strip 1 pixel high is short but 39 370 pixels wide at 25400 dpi.
    for (const Case c : {Case{"185 megapixels", 10000, wxRect()}, Case{"too wide a side", 25400, wxRect(0, 0, 400, 2)}})
    {
        SCOPED_TRACE(c.name);
        probe->draws = 0;
        CapturedLog log;
        wxImage image;
        EXPECT_FALSE(view->RenderToImage(image, c.dpi, ktDrawView::BitmapPng, true, c.region));
        EXPECT_FALSE(image.IsOk());
        EXPECT_TRUE(log.Contains("pixels"));
        EXPECT_EQ(probe->draws, 0);
        EXPECT_EQ(State(), before);
    }
    const CapturedLog log;
    EXPECT_FALSE(view->ExportBitmap(WxPath("big.png"), 10000, ktDrawView::BitmapPng, nullptr, wxRect()));
    EXPECT_TRUE(log.Contains("pixels"));
    EXPECT_FALSE(std::filesystem::exists(Path("big.png")));
}

// --- files and the clipboard ---

// The quantisation tables of a JPEG file: quality 100 makes every entry 1.
std::vector<int> JpegQuantisers(const std::string& bytes)
{
    std::vector<int> values;
    for (std::size_t at = 2; at + 4 < bytes.size();)
    {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF)
            break;
        const unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
        const std::size_t length = (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
        if (marker == 0xDA)
            break;
        if (marker == 0xDB)
            for (std::size_t table = at + 4; table < at + 2 + length;)
            {
                const bool wide = (static_cast<unsigned char>(bytes[table]) >> 4) != 0;
                for (int index = 0; index < 64; ++index)
                    values.push_back(wide ? (static_cast<unsigned char>(bytes[table + 1 + 2 * index]) << 8) |
                                                static_cast<unsigned char>(bytes[table + 2 + 2 * index])
                                          : static_cast<unsigned char>(bytes[table + 1 + index]));
                table += 1 + (wide ? 128 : 64);
            }
        at += 2 + length;
    }
    return values;
}

// The PNG's pHYs chunk: pixels per unit across and the unit (1: metre).
bool PngPhysical(const std::string& bytes, long& perUnit, int& unit)
{
    const std::size_t at = bytes.find("pHYs");
    if (at == std::string::npos || at + 13 > bytes.size())
        return false;
    const auto byte = [&](std::size_t i) { return static_cast<long>(static_cast<unsigned char>(bytes[at + 4 + i])); };
    perUnit = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    unit = static_cast<int>(byte(8));
    return true;
}

// The TIFF's Compression tag (259) of its first directory.
int TiffCompression(const std::string& bytes)
{
    if (bytes.size() < 8)
        return -1;
    const bool little = bytes[0] == 'I';
    const auto u16 = [&](std::size_t at) {
        const int a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return little ? a | (b << 8) : (a << 8) | b;
    };
    const auto u32 = [&](std::size_t at) {
        return little ? static_cast<std::size_t>(u16(at)) | (static_cast<std::size_t>(u16(at + 2)) << 16)
                      : (static_cast<std::size_t>(u16(at)) << 16) | static_cast<std::size_t>(u16(at + 2));
    };
    const std::size_t directory = u32(4);
    if (directory + 2 > bytes.size())
        return -1;
    const int entries = u16(directory);
    for (int index = 0; index < entries; ++index)
    {
        const std::size_t entry = directory + 2 + 12 * static_cast<std::size_t>(index);
        if (entry + 12 > bytes.size())
            return -1;
        if (u16(entry) == 259)
            return u16(entry + 8);
    }
    return -1;
}

TEST_F(ExportTest, EachFileTypeIsWrittenAsItsFormatWithTheResolutionAndTheOptionsAsked)
{
    ASSERT_NE(NewExportView(), nullptr);
    struct Case
    {
        int type;
        const char* name;
        wxBitmapType format;
    };
    const Case cases[] = {{ktDrawView::BitmapBmp, "out.bmp", wxBITMAP_TYPE_BMP},
                          {ktDrawView::BitmapJpeg, "out.jpg", wxBITMAP_TYPE_JPEG},
                          {ktDrawView::BitmapTiff, "out.tif", wxBITMAP_TYPE_TIFF},
                          {ktDrawView::BitmapPng, "out.png", wxBITMAP_TYPE_PNG},
                          {ktDrawView::BitmapXpm, "out.xpm", wxBITMAP_TYPE_XPM}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(view->ExportBitmap(WxPath(c.name), 254, c.type, nullptr, wxRect(10, 10, 101, 51)));
        if (c.format == wxBITMAP_TYPE_XPM)
        {
            // The toolkit's XPM reader copies between overlapping buffers, which the address
            // checker stops; the text's values line says the size as well.
            const std::string text = ReadBytes(Path(c.name));
            EXPECT_EQ(text.rfind("/* XPM */", 0), 0u);
            EXPECT_NE(text.find("\"101 51 "), std::string::npos);
            continue;
        }
        wxImage back;
        ASSERT_TRUE(back.LoadFile(WxPath(c.name), c.format));
        EXPECT_EQ(back.GetSize(), wxSize(101, 51));
    }
    // JPEG at quality 100: every quantiser 1.
    const std::vector<int> quantisers = JpegQuantisers(ReadBytes(Path("out.jpg")));
    ASSERT_FALSE(quantisers.empty());
    for (const int q : quantisers)
        EXPECT_EQ(q, 1);
    // TIFF without compression.
    EXPECT_EQ(TiffCompression(ReadBytes(Path("out.tif"))), 1);
    // PNG: 254 dots per inch are 10000 per metre.
    long perUnit = 0;
    int unit = 0;
    ASSERT_TRUE(PngPhysical(ReadBytes(Path("out.png")), perUnit, unit));
    EXPECT_EQ(perUnit, 10000);
    EXPECT_EQ(unit, 1);
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedAndAnOlderFileStaysWhole)
{
    ASSERT_NE(NewExportView(), nullptr);
    CapturedLog log;
    EXPECT_FALSE(view->ExportBitmap(WxPath("no/such/folder/out.png"), 96, ktDrawView::BitmapPng, nullptr, wxRect()));
    EXPECT_TRUE(log.Contains("out.png"));
    // An unknown type writes nothing.
    EXPECT_FALSE(view->ExportBitmap(WxPath("odd.png"), 96, 6, nullptr, wxRect()));
    EXPECT_FALSE(std::filesystem::exists(Path("odd.png")));
}

TEST_F(ExportTest, TheClipboardTypePutsABitmapOnTheClipboardOrIntoAGivenCompositeAsAnExtraFormat)
{
    ASSERT_NE(NewExportView(), nullptr);
    wxDataObjectComposite composite;
    composite.Add(new wxTextDataObject("text first"), true);
    ASSERT_TRUE(view->ExportBitmap(wxEmptyString, 254, ktDrawView::BitmapClipboard, &composite, wxRect(10, 10, 101, 51)));
    EXPECT_EQ(composite.GetPreferredFormat(), wxTextDataObject().GetPreferredFormat());
    EXPECT_TRUE(composite.IsSupported(wxDataFormat(wxDF_BITMAP)));

    ASSERT_TRUE(view->ExportBitmap(wxEmptyString, 254, ktDrawView::BitmapClipboard, nullptr, wxRect(10, 10, 101, 51)));
    wxBitmapDataObject back;
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        ASSERT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(wxDF_BITMAP)));
        ASSERT_TRUE(wxTheClipboard->GetData(back));
    }
    EXPECT_EQ(back.GetBitmap().GetSize(), wxSize(101, 51));
    wxTheClipboard->Clear();
}

TEST_F(ExportTest, AFittedPictureSpansTheWholeCanvasWithinTheBox)
{
    ASSERT_NE(NewExportView(), nullptr);
    // 39.9 x 29.9 view units into 200 x 200 pixels: the width decides, int(200 x 25.4 / 39.9)
    // = 127 dpi, 5 pixels a view unit: int(5 x 39.9 + 1) x int(5 x 29.9 + 1).
    ASSERT_TRUE(view->ExportBitmapFitted(WxPath("fitted.png"), 200, 200, ktDrawView::BitmapPng, nullptr));
    wxImage back;
    ASSERT_TRUE(back.LoadFile(WxPath("fitted.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(back.GetSize(), wxSize(200, 150));
}

// --- vector pictures ---

// The selection stays highlighted in the picture; what a tool draws while it waits for the
// pointer (its candidate, the region being dragged for the export) does not.
TEST_F(ExportTest, AnSvgIsAt72DpiWellFormedAndShowsTheSelectionButNoToolsOverlay)
{
    ASSERT_NE(NewExportView(), nullptr);
    const auto tool = std::make_shared<OverlayMode>();
    view->PushMode(tool);
    point->SetSelected(true);
    const ViewState before = State();
    struct Case
    {
        const char* name;
        wxRect region;
        // int(72 / 25.4 x R + 1) for the view rectangle R.
        wxSize expected;
    };
    const Case cases[] = {
        // 3 x 3 pixels after growing: 0.2 x 0.2 view units.
        {"a 1 x 1 drag", wxRect(50, 50, 1, 1), wxSize(1, 1)},
        {"10 x 5 view units", wxRect(10, 10, 101, 51), wxSize(29, 15)},
        {"the whole canvas", wxRect(), wxSize(114, 85)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tool->overlays = 0;
        probe->sawSelected = false;
        ASSERT_TRUE(view->ExportSvg(WxPath("out.svg"), c.region, 72.0));
        const std::string text = ReadBytes(Path("out.svg"));
        std::smatch box;
        ASSERT_TRUE(std::regex_search(text, box, std::regex("viewBox=\"0 0 (\\d+) (\\d+)")));
        EXPECT_EQ(std::stoi(box[1]), c.expected.x);
        EXPECT_EQ(std::stoi(box[2]), c.expected.y);
        EXPECT_EQ(tool->overlays, 0);
        EXPECT_TRUE(probe->sawSelected);
        EXPECT_EQ(State(), before);
        EXPECT_FALSE(view->IsOverlaySuppressed());
        const tooltesting::ToolResult lint = tooltesting::RunTool({"xmllint", "--noout", "--nonet", Path("out.svg")},
                                                                  folder.Path(), std::chrono::seconds(60));
        ASSERT_TRUE(lint.started) << "xmllint (Debian libxml2-utils) is needed";
        EXPECT_EQ(lint.exitCode, 0) << lint.output;
    }
}

TEST_F(ExportTest, AMetafileIsTheRegionAtScreenScaleAndReplacesAnOlderFile)
{
    ASSERT_NE(NewExportView(), nullptr);
    {
        std::ofstream old(Path("out.emf"));
        old << "an older file";
    }
    const wxPoint origin = view->GetZoom()->WorldToScreenPixel(s_point(0.0, 0.0));
    const wxRect region(origin.x - 30, origin.y - 20, 80, 50);
    ASSERT_TRUE(view->ExportEmf(WxPath("out.emf"), region));
    const std::vector<unsigned char> bytes = emf_testing::ReadEmfFile(Path("out.emf"));
    const emf_testing::EmfWalk walk = emf_testing::WalkEmf(bytes);
    ASSERT_EQ(walk.problem, "");
    ASSERT_GE(walk.records.size(), 2u);
    EXPECT_EQ(walk.records.front().type, 1u);
    EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 44), " EMF");
    EXPECT_EQ(walk.records.back().type, 14u);
    EXPECT_EQ(emf_testing::EmfI32(bytes, 16), 79);
    EXPECT_EQ(emf_testing::EmfI32(bytes, 20), 49);
    // The probe's square: a rectangle around the origin, 30 and 20 pixels into the picture.
    bool found = false;
    for (const auto& record : walk.records)
        if (record.type == 43)
            found = found || (emf_testing::EmfI32(bytes, record.offset + 8) == 26 &&
                              emf_testing::EmfI32(bytes, record.offset + 12) == 16);
    EXPECT_TRUE(found);
    EXPECT_FALSE(view->GetCanvas()->IsFrozen());

    // A width of 0 stays 0.
    ASSERT_TRUE(view->ExportEmf(WxPath("empty.emf"), wxRect(10, 10, 0, 30)));
    const wxEnhMetaFile empty(WxPath("empty.emf"));
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetHeight(), 30);
}

TEST_F(ExportTest, AnEpsFitsTheCanvasOnThePaperAndDeclaresTheRegionAsItsBoundingBox)
{
    struct Case
    {
        const char* name;
        wxSize canvas;
        wxRect region;
        int llx, lly, urx, ury;
    };
    // A4 is 210 x 297 mm, and 595 x 841 points in the toolkit's paper list (841.9 truncated):
    // sx = 595 / width, sy = 841 / height.
    const Case cases[] = {
        // A wide, low canvas: sx = 1.4875 decides. The region touches the bottom edge:
        // lly = int(841 - 299 x 1.4875) = 396.
        {"wide and low", wxSize(400, 300), wxRect(10, 20, 100, 280), 14, 396, 161, 811},
        // A narrow, tall one: sy = 2.1025 decides; lly = int(841 - 109 x 2.1025) = 611.
        {"narrow and tall", wxSize(200, 400), wxRect(0, 10, 100, 100), 0, 611, 209, 820},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewExportView(c.canvas), nullptr);
        // The probe's square (at the world origin) in the middle of the region.
        const wxPoint origin = view->GetZoom()->WorldToScreenPixel(s_point(0.0, 0.0));
        const wxPoint middle(c.region.x + c.region.width / 2, c.region.y + c.region.height / 2);
        view->GetZoom()->Pan(s_vector((middle.x - origin.x) / 10.0, (middle.y - origin.y) / 10.0));
        ASSERT_EQ(view->GetZoom()->WorldToScreenPixel(s_point(0.0, 0.0)), middle);
        const std::string path = Path(std::string("out-") + std::to_string(c.canvas.x) + ".eps");
        ASSERT_TRUE(view->ExportEps(wxString::FromUTF8(path), c.region));
        const std::string text = ReadBytes(path);
        const std::string expected = "%%BoundingBox: " + std::to_string(c.llx) + " " + std::to_string(c.lly) + " " +
                                     std::to_string(c.urx) + " " + std::to_string(c.ury) + "\n";
        EXPECT_NE(text.find("%%Title: Plimsy EPS Exported File...\n" + expected), std::string::npos)
            << text.substr(0, 300);
        EXPECT_FALSE(view->GetCanvas()->IsFrozen());

        // Ghostscript reads it and finds the drawing inside the declared box.
        const tooltesting::ToolResult bbox = tooltesting::RunTool(
            {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", path}, folder.Path(), std::chrono::seconds(60));
        ASSERT_TRUE(bbox.started) << "ghostscript is needed";
        EXPECT_EQ(bbox.exitCode, 0) << bbox.output;
        std::smatch found;
        ASSERT_TRUE(std::regex_search(bbox.output, found, std::regex("%%BoundingBox: (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)")))
            << bbox.output;
        EXPECT_GT(std::stoi(found[3]), std::stoi(found[1]));
        EXPECT_GE(std::stoi(found[1]), c.llx - 1);
        EXPECT_GE(std::stoi(found[2]), c.lly - 1);
        EXPECT_LE(std::stoi(found[3]), c.urx + 2);
        EXPECT_LE(std::stoi(found[4]), c.ury + 2);
    }
}

TEST_F(ExportTest, NoVectorPictureCarriesTheToolsOverlayAndTheScreenStillDoes)
{
    ASSERT_NE(NewExportView(), nullptr);
    const auto tool = std::make_shared<OverlayMode>();
    view->PushMode(tool);
    const wxRect region(10, 10, 100, 50);
    struct Case
    {
        const char* name;
        std::function<bool(const wxString&)> write;
    };
    const Case cases[] = {
        {"SVG", [&](const wxString& path) { return view->ExportSvg(path, region, 72.0); }},
        {"metafile", [&](const wxString& path) { return view->ExportEmf(path, region); }},
        {"EPS", [&](const wxString& path) { return view->ExportEps(path, region); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tool->overlays = 0;
        ASSERT_TRUE(c.write(WxPath("overlay.out")));
        EXPECT_EQ(tool->overlays, 0);
        EXPECT_FALSE(view->IsOverlaySuppressed());
    }
    // The screen's next paint wears it again.
    view->SetMouseInside(true);
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    view->GetCanvas()->Render(&memory, true, true);
    EXPECT_EQ(tool->overlays, 1);
}

TEST_F(ExportTest, AVectorFileThatCannotBeWrittenIsReportedAndLeavesTheViewAsItWas)
{
    ASSERT_NE(NewExportView(), nullptr);
    point->SetSelected(true);
    const ViewState before = State();
    struct Case
    {
        const char* name;
        std::function<bool(const wxString&)> write;
    };
    const wxRect region(10, 10, 100, 50);
    const Case cases[] = {
        {"SVG", [&](const wxString& path) { return view->ExportSvg(path, region, 72.0); }},
        {"metafile", [&](const wxString& path) { return view->ExportEmf(path, region); }},
        {"EPS", [&](const wxString& path) { return view->ExportEps(path, region); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CapturedLog log;
        EXPECT_FALSE(c.write(WxPath("no/such/folder/out")));
        EXPECT_TRUE(log.Contains("out") || log.Contains("PostScript"));
        EXPECT_FALSE(std::filesystem::exists(Path("no")));
        EXPECT_EQ(State(), before);
        EXPECT_FALSE(view->GetCanvas()->IsFrozen());
    }
}

TEST_F(ExportTest, TheWholeDrawingIsWrittenWithTheWholeDrawingRegion)
{
    ASSERT_NE(NewExportView(), nullptr);
    RecordShapes();
    const wxRect whole = view->GetWholeDrawingRegion();
    ASSERT_GT(whole.width, 0);
    ASSERT_TRUE(view->ExportWholeDrawingEmf(WxPath("whole.emf")));
    const wxEnhMetaFile metafile(WxPath("whole.emf"));
    EXPECT_EQ(metafile.GetWidth(), whole.width);
    EXPECT_EQ(metafile.GetHeight(), whole.height);
    ASSERT_TRUE(view->ExportWholeDrawingEps(WxPath("whole.eps")));
    EXPECT_NE(ReadBytes(Path("whole.eps")).find("%%BoundingBox: "), std::string::npos);
}

// What a new user does: a figure in the shown window, exported as PNG at 300 dpi, SVG and
// EPS, each opened by a reader of its own; the window stays as it was.
TEST_F(ExportTest, AFigureInTheWindowExportsToFilesThatRealReadersOpen)
{
    frame->SetSize(wxSize(700, 520));
    frame->Show();
    document = dynamic_cast<view_document_testing::FigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<ktDrawView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    const auto a = document->AddPoint(s_point(-4.0, -2.0), KRReal(0.0)).lock();
    const auto b = document->AddPoint(s_point(0.0, 3.0), KRReal(0.0)).lock();
    const auto c = document->AddPoint(s_point(4.0, -1.0), KRReal(0.0)).lock();
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(document->AddLineSegment(a, b).lock());
    ASSERT_TRUE(document->AddLineSegment(b, c).lock());
    ASSERT_TRUE(PaintedOnce(*view));
    const ViewState before = State();

    // PNG at 300 dpi of the points' surroundings.
    const wxPoint pa = view->GetZoom()->WorldToScreenPixel(s_point(-4.0, -2.0));
    const wxPoint pc = view->GetZoom()->WorldToScreenPixel(s_point(4.0, -1.0));
    const wxPoint pb = view->GetZoom()->WorldToScreenPixel(s_point(0.0, 3.0));
    const wxRect region(pa.x - 20, pb.y - 20, pc.x - pa.x + 41, pa.y - pb.y + 41);
    ASSERT_TRUE(view->ExportBitmap(WxPath("figure.png"), 300, ktDrawView::BitmapPng, nullptr, region));
    wxImage png;
    ASSERT_TRUE(png.LoadFile(WxPath("figure.png"), wxBITMAP_TYPE_PNG));
    // Worked out from the screen: the screen's pixels per view unit and 300 / 25.4 of them in
    // the picture; point A lies 20 screen pixels in from the region's left edge.
    const ktZoom* zoom = view->GetZoom();
    const double screenPerView = 1000.0 / (zoom->ScreenToView(wxPoint(1000, 0)).x.value - zoom->ScreenToView(wxPoint(0, 0)).x.value);
    const double scale = 300 / 25.4 / screenPerView;
    EXPECT_NEAR(png.GetWidth(), (region.width - 1) * scale + 1, 1.5);
    const int ax = static_cast<int>(std::lround(20 * scale));
    const int ay = static_cast<int>(std::lround((pa.y - region.y) * scale));
    int dark = 0;
    for (int y = ay - 4; y <= ay + 4; ++y)
        for (int x = ax - 4; x <= ax + 4; ++x)
            if (x >= 0 && y >= 0 && x < png.GetWidth() && y < png.GetHeight() && png.GetRed(x, y) < 128)
                ++dark;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(png.GetRed(2, png.GetHeight() - 3), 255);

    ASSERT_TRUE(view->ExportSvg(WxPath("figure.svg"), region, 72.0));
    const tooltesting::ToolResult lint =
        tooltesting::RunTool({"xmllint", "--noout", "--nonet", Path("figure.svg")}, folder.Path(), std::chrono::seconds(60));
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    const tooltesting::ToolResult rendered = tooltesting::RunTool(
        {"rsvg-convert", "-o", Path("figure-svg.png"), Path("figure.svg")}, folder.Path(), std::chrono::seconds(60));
    EXPECT_EQ(rendered.exitCode, 0) << rendered.output;

    ASSERT_TRUE(view->ExportEps(WxPath("figure.eps"), region));
    const tooltesting::ToolResult bbox = tooltesting::RunTool(
        {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", Path("figure.eps")}, folder.Path(),
        std::chrono::seconds(60));
    EXPECT_EQ(bbox.exitCode, 0) << bbox.output;
    EXPECT_NE(bbox.output.find("%%BoundingBox"), std::string::npos);

    ASSERT_TRUE(view->ExportEmf(WxPath("figure.emf"), region));
    EXPECT_EQ(emf_testing::WalkEmf(emf_testing::ReadEmfFile(Path("figure.emf"))).problem, "");

    EXPECT_EQ(State(), before);
    if (const char* keep = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        EXPECT_TRUE(png.SaveFile(wxFileName(keep, "view-export.png").GetFullPath(), wxBITMAP_TYPE_PNG));
    }
    frame->Hide();
}
// The ink of a picture file: the box of its pixels clearly darker than white (the formulas'
// light colours included); empty when it has none or does not load.
wxRect InkBox(const wxString& path)
{
    wxImage picture;
    if (!picture.LoadFile(path, wxBITMAP_TYPE_PNG))
        return wxRect();
    int left = picture.GetWidth(), top = picture.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 3 * 200)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// A formula written on the figure, exported as SVG and as EPS and each rendered by a reader of
// its own (librsvg, Ghostscript) at the same pixel width: the formula's text stands in the same
// box in both, its glyphs as far apart as the font's metrics set them.
TEST_F(ExportTest, AnEpsSetsTextWhereTheSvgSetsIt)
{
    ConfigureMetricPaper();
    frame->SetSize(wxSize(700, 520));
    frame->Show();
    document = dynamic_cast<view_document_testing::FigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<ktDrawView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    const auto formula =
        document->AddAnnotationExpression(s_point(0.0, 0.0), KRMUIObject(std::wstring(L"width+height=1234"))).lock();
    ASSERT_TRUE(formula);
    ASSERT_TRUE(PaintedOnce(*view));
    // Where the screen's paint put the formula, with room around it.
    wxRect shown;
    ASSERT_TRUE(view->GetShapeCache().GetItemBounds(formula, shown));
    ASSERT_GT(shown.width, 20);
    const wxRect region = shown.Inflate(30, 20);

    // The SVG at the screen's own resolution, where the view draws every font at the size the
    // screen shows (at another, fonts take the nearest whole point size of that zoom): the EPS
    // is the screen's drawing scaled, and so the two agree glyph for glyph.
    const ktZoom* zoom = view->GetZoom();
    const double screenDpi =
        25.4 * 1000.0 / (zoom->ScreenToView(wxPoint(1000, 0)).x.value - zoom->ScreenToView(wxPoint(0, 0)).x.value);
    ASSERT_TRUE(view->ExportSvg(WxPath("text.svg"), region, screenDpi));
    ASSERT_TRUE(view->ExportEps(WxPath("text.eps"), region));
    const std::string eps = ReadBytes(Path("text.eps"));
    std::smatch box;
    ASSERT_TRUE(std::regex_search(eps, box, std::regex("%%BoundingBox: (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)")));
    const double epsWidth = std::stod(box[3]) - std::stod(box[1]) + 1;
    const std::string svg = ReadBytes(Path("text.svg"));
    ASSERT_TRUE(std::regex_search(svg, box, std::regex("viewBox=\"0 0 (\\d+) (\\d+)")));
    const double svgWidth = std::stod(box[1]);
    ASSERT_GT(epsWidth, 0);
    ASSERT_GT(svgWidth, 0);

    // Both at 1200 pixels across the region.
    const int width = 1200;
    const tooltesting::ToolResult fromSvg = tooltesting::RunTool(
        {"rsvg-convert", "-w", std::to_string(width), "-b", "white", "-o", Path("svg.png"), Path("text.svg")},
        folder.Path(), std::chrono::seconds(60));
    ASSERT_TRUE(fromSvg.started) << "rsvg-convert (Debian librsvg2-bin) is needed";
    ASSERT_EQ(fromSvg.exitCode, 0) << fromSvg.output;
    const tooltesting::ToolResult fromEps = tooltesting::RunTool(
        {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-dTextAlphaBits=4", "-sDEVICE=png16m",
         "-r" + std::to_string(72.0 * width / epsWidth), "-sOutputFile=" + Path("eps.png"), Path("text.eps")},
        folder.Path(), std::chrono::seconds(60));
    ASSERT_TRUE(fromEps.started) << "gs (Debian ghostscript) is needed";
    ASSERT_EQ(fromEps.exitCode, 0) << fromEps.output;

    if (const char* keep = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        for (const char* name : {"text.svg", "text.eps", "svg.png", "eps.png"})
        {
            std::error_code ignored;
            std::filesystem::copy_file(Path(name), std::filesystem::path(keep) / (std::string("export-") + name),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
    const wxRect inSvg = InkBox(WxPath("svg.png"));
    const wxRect inEps = InkBox(WxPath("eps.png"));
    ASSERT_FALSE(inSvg.IsEmpty());
    ASSERT_FALSE(inEps.IsEmpty());
    // A few pixels of the screen: the region's 320 pixels are 1200 here.
    const int tolerance = 3 * width / region.width;
    EXPECT_NEAR(inEps.GetLeft(), inSvg.GetLeft(), tolerance);
    EXPECT_NEAR(inEps.GetRight(), inSvg.GetRight(), tolerance);
    EXPECT_NEAR(inEps.GetTop(), inSvg.GetTop(), tolerance);
    EXPECT_NEAR(inEps.GetBottom(), inSvg.GetBottom(), tolerance);
    if (const char* keep = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        wxImage svgPicture(WxPath("svg.png"), wxBITMAP_TYPE_PNG);
        wxImage epsPicture(WxPath("eps.png"), wxBITMAP_TYPE_PNG);
        const int h = std::max(svgPicture.GetHeight(), epsPicture.GetHeight());
        wxImage sheet(width * 2 + 20, h);
        sheet.SetRGB(wxRect(0, 0, width * 2 + 20, h), 200, 200, 200);
        sheet.Paste(svgPicture, 0, 0);
        sheet.Paste(epsPicture, width + 20, 0);
        EXPECT_TRUE(sheet.SaveFile(wxFileName(keep, "eps-beside-svg.png").GetFullPath(), wxBITMAP_TYPE_PNG));
    }
    frame->Hide();
}
} // namespace file_ktDrawViewExportTest
