// The view's copy, cut and picture copies as the user runs them from the menu, read back from
// the real X clipboard: the formats each offers and their order, the fragment that Paste reads
// back, the pictures of the whole canvas, of a dragged region and of the selection, and what
// is left behind (no undo step, the selection, the boxes' handles, the mode stack and the
// modified flag as they were).
//
// Pixel values are worked out by hand from the fixture: a 96-dpi transform with the world
// origin in the middle of the canvas, one world unit is 12.7 view units * 96 / 25.4 = 48
// pixels, screen y grows downwards and world y upwards. The clipboard bitmaps are rendered at
// the screen's resolution: at d dots per inch a canvas pixel p lands on p * d / 96.

#include "ViewDocumentFixture.h"

#include "document/fileformat/ktDocIO.h"
#include "document/items/ktLabel.h"
#include "document/items/ktPoint.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/BoxWindowDoubles.h"
#include "document/testing/DisplayDoubles.h"
#include "ui/testing/EmfRecords.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"
#include "ui/view/ktClipboardServices.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace file_ktDrawViewCopyTest
{
using view_document_testing::ViewDocumentTest;

constexpr double kPixelsPerWorldUnit = 48.0;

// The texts and formula pictures a single selected measurement has; nothing for any other
// selection. The factory that typesets them stands above the view.
class MeasurementDoubles : public ktCopyTextSource, public ktFormulaPictureSource
{
public:
    MeasurementDoubles()
    {
        RegisterCopyTextSource(this);
        RegisterFormulaPictureSource(this);
    }
    ~MeasurementDoubles() override
    {
        RegisterCopyTextSource(nullptr);
        RegisterFormulaPictureSource(nullptr);
    }
    wxString MakeText(ktDoc& document, int format) override
    {
        formats.push_back(format);
        return Measured(document) ? wxString("<math><mn>4</mn></math>") : wxString();
    }
    std::unique_ptr<wxDataObjectSimple> MakeBitmap(ktDoc& document) override
    {
        if (!Measured(document))
            return nullptr;
        return std::make_unique<wxBitmapDataObject>(wxBitmap(30, 20, 24));
    }
    std::unique_ptr<wxDataObjectSimple> MakeMetafile(ktDoc& document) override
    {
        if (!Measured(document))
            return nullptr;
        wxEnhMetaFileDC dc;
        dc.DrawLine(0, 0, 20, 10);
        std::unique_ptr<wxEnhMetaFile> metafile(dc.Close());
        return std::make_unique<wxEnhMetaFileSimpleDataObject>(*metafile);
    }

    std::weak_ptr<ktItem> measurement;
    std::vector<int> formats;

private:
    bool Measured(ktDoc& document)
    {
        const auto single = document.GetSingleSelectedItem().lock();
        return single && single == measurement.lock();
    }
};

// A table grid that answers its cells as text.
class TextTable : public QuietTableWindow
{
public:
    wxString GetText() const override { return "x\ty\n1\t2\n"; }
};

// A tool whose overlay is a large black block, counting its paints.
class OverlayMode : public ktDrawView::Mode
{
public:
    explicit OverlayMode(std::vector<std::string>& log) : log_(log) {}
    int GetKind() override { return 9; }
    void DrawOverlay(vnDC* dc, ktZoom*) override
    {
        ++overlays;
        if (wxDC* target = dc ? dc->GetDC() : nullptr)
        {
            target->SetBrush(*wxBLACK_BRUSH);
            target->DrawRectangle(0, 0, 4000, 4000);
        }
    }
    void OnEnter() override { log_.push_back("enter 9"); }
    void OnLeave() override { log_.push_back("leave 9"); }
    int overlays = 0;

private:
    std::vector<std::string>& log_;
};

// A mode that takes the copy and the cut offers.
class TakingMode : public ktDrawView::Mode
{
public:
    int GetKind() override { return 15; }
    bool OnCopy(wxCommandEvent&) override { return ++offers, true; }
    bool OnCut(wxCommandEvent&) override { return ++offers, true; }
    int offers = 0;
};

bool RefuseClipboard()
{
    return false;
}

class CopyTest : public ViewDocumentTest
{
protected:
    CopyTest()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        RegisterSnapshotIO(&io);
        RegisterUserNotifier(&notifier);
    }
    ~CopyTest() override
    {
        SetClipboardOpener(nullptr);
        wxTheClipboard->Clear();
        RegisterUserNotifier(nullptr);
        RegisterSnapshotIO(&snapshots);
    }

    // A view whose history holds its opening state, so that each edit from here adds exactly
    // its own step; base is the history's length then.
    ktDrawView* CleanView(wxSize client = wxSize(400, 300))
    {
        if (!NewView(client))
            return nullptr;
        {
            ktDocEditGuard opening(document, "Opening");
        }
        base = History();
        return view;
    }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    // A small figure: a triangle A (-2, 0), B (2, 0), C (0, 2) with its three sides; base is
    // the history's length once it stands.
    void AddTriangle()
    {
        a = AddPoint(-2, 0);
        b = AddPoint(2, 0);
        c = AddPoint(0, 2);
        document->AddLineSegment(a, b);
        document->AddLineSegment(b, c);
        document->AddLineSegment(c, a);
        base = History();
    }

    // The canvas pixel of a world point.
    wxPoint Pixel(double x, double y) const { return view->GetZoom()->WorldToScreenPixel(s_point(x, y)); }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    void Command(const char* name) { Command(wxXmlResource::GetXRCID(name)); }

    std::size_t Count() { return document->GetItemSet()->GetCount(); }

    wxString LastStepName()
    {
        const wxList& commands = document->GetCommandProcessor()->GetCommands();
        if (commands.IsEmpty())
            return wxString();
        return static_cast<wxCommand*>(commands.GetLast()->GetData())->GetName();
    }

    void SelectOnly(const std::vector<std::shared_ptr<ktItem>>& items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
    }

    // What the clipboard offers, by name.
    bool Offers(const wxDataFormat& format)
    {
        wxClipboardLocker locker;
        return wxTheClipboard->IsSupported(format);
    }
    bool OffersXml() { return Offers(GetDocumentClipboardFormat()); }
    bool OffersMetafile() { return Offers(wxEnhMetaFileSimpleDataObject::Format()); }
    bool OffersBitmap() { return Offers(wxDF_BITMAP); }
    bool OffersText() { return Offers(wxDF_UNICODETEXT) || Offers(wxDF_TEXT); }

    std::string ClipboardXml()
    {
        wxClipboardLocker locker;
        wxCustomDataObject data(GetDocumentClipboardFormat());
        if (!wxTheClipboard->GetData(data))
            return std::string();
        return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
    }

    std::vector<unsigned char> ClipboardMetafile()
    {
        wxClipboardLocker locker;
        wxEnhMetaFileSimpleDataObject data;
        if (!wxTheClipboard->GetData(data))
            return {};
        return data.GetMetafile().GetData();
    }

    wxImage ClipboardImage()
    {
        wxClipboardLocker locker;
        wxBitmapDataObject data;
        if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk())
            return wxImage();
        return data.GetBitmap().ConvertToImage();
    }

    void OfferText(const wxString& text)
    {
        wxClipboardLocker locker;
        wxTheClipboard->SetData(new wxTextDataObject(text));
    }

    // How many items the fragment brings into a new, empty document.
    std::size_t ItemsPastedFrom(const std::string& bytes)
    {
        ktDoc* target = dynamic_cast<ktDoc*>(manager.CreateDocument("", wxDOC_NEW));
        if (!target)
            return 0;
        wxCustomDataObject data(GetDocumentClipboardFormat());
        data.SetData(bytes.size(), bytes.data());
        wxString message;
        const bool read = ktDocIO().PasteXml(*target, data, message, true);
        EXPECT_TRUE(read) << message;
        const std::size_t count = target->GetItemSet()->GetCount();
        target->Modify(false);
        return count;
    }

    static int ScreenDpi()
    {
        const int dpi = wxScreenDC().GetPPI().x;
        return dpi > 0 ? dpi : 96;
    }

    // Whether some pixel within two of the point is dark (ink, not the white background).
    static bool InkNear(const wxImage& image, wxPoint at)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const int x = at.x + dx, y = at.y + dy;
                if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
                    image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 160)
                    return true;
            }
        return false;
    }

    // The canvas pixel scaled to the clipboard bitmap's resolution.
    static wxPoint AtScreenDpi(wxPoint pixel)
    {
        const double k = ScreenDpi() / 96.0;
        return wxPoint(static_cast<int>(std::lround(pixel.x * k)), static_cast<int>(std::lround(pixel.y * k)));
    }

    ktDocIO io;
    RecordingNotifier notifier;
    std::size_t base = 0;
    std::shared_ptr<ktItem> a, b, c;
};

// The formats of a composite, in its order, by what they are; a format a data object offers
// under two names (text) is named once.
std::vector<std::string> Kinds(const wxDataObjectComposite& composite)
{
    std::vector<wxDataFormat> formats(composite.GetFormatCount());
    composite.GetAllFormats(formats.data());
    std::vector<std::string> kinds;
    for (const wxDataFormat& format : formats)
    {
        std::string kind = "other";
        if (format == GetDocumentClipboardFormat())
            kind = "XML";
        else if (format == wxDF_UNICODETEXT || format == wxDF_TEXT)
            kind = "text";
        else if (format == wxDF_BITMAP)
            kind = "bitmap";
        else if (format == wxEnhMetaFileSimpleDataObject::Format())
            kind = "metafile";
        if (kinds.empty() || kinds.back() != kind)
            kinds.push_back(kind);
    }
    return kinds;
}

std::string KindOf(const wxDataFormat& format)
{
    if (format == GetDocumentClipboardFormat())
        return "XML";
    if (format == wxEnhMetaFileSimpleDataObject::Format())
        return "metafile";
    if (format == wxDF_BITMAP)
        return "bitmap";
    return "other";
}

TEST_F(CopyTest, CopyWithNothingSelectedOffersTheWholeFigureAndItsPicturesAndLeavesNothingBehind)
{
    ASSERT_NE(CleanView(), nullptr);
    AddTriangle();
    const std::size_t items = Count();
    // A tool whose overlay must not reach the pictures, and whose place on the stack stays.
    auto tool = std::make_shared<OverlayMode>(frame->log);
    view->PushMode(tool);
    for (const bool modified : {false, true})
    {
        SCOPED_TRACE(modified ? "modified" : "saved");
        document->ClearSelection();
        document->Modify(modified);
        const std::size_t steps = History();
        frame->log.clear();
        Command(wxID_COPY);
        for (const std::string& entry : frame->log)
            EXPECT_TRUE(entry.rfind("enter", 0) != 0 && entry.rfind("leave", 0) != 0) << entry;
        EXPECT_EQ(tool->overlays, 0);
        EXPECT_EQ(view->GetMode(), tool);
        EXPECT_EQ(document->GetSelectionCount(), 0u);
        EXPECT_EQ(document->IsModified(), modified);
        EXPECT_EQ(History(), steps);
        EXPECT_TRUE(OffersXml());
        EXPECT_TRUE(OffersMetafile());
        EXPECT_TRUE(OffersBitmap());
        EXPECT_FALSE(OffersText());
        // Every item of the figure comes back from the fragment, pasted into a new document.
        EXPECT_EQ(ItemsPastedFrom(ClipboardXml()), items);
    }
}

TEST_F(CopyTest, TheBitmapOfTheWholeCanvasShowsTheFigure)
{
    ASSERT_NE(CleanView(), nullptr);
    AddTriangle();
    Command(wxID_COPY);
    const wxImage image = ClipboardImage();
    ASSERT_TRUE(image.IsOk());
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        image.SaveFile(wxFileName(folder, "plimsy-copy-whole-canvas.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    // The canvas, 400 x 300, at the screen's resolution.
    const double k = ScreenDpi() / 96.0;
    EXPECT_NEAR(image.GetWidth(), 400 * k, 1.5);
    EXPECT_NEAR(image.GetHeight(), 300 * k, 1.5);
    // One world unit is 48 pixels; the corners and the middle of side AB are drawn.
    ASSERT_EQ(Pixel(1, 0) - Pixel(0, 0), wxPoint(48, 0));
    for (const wxPoint canvas : {Pixel(-2, 0), Pixel(2, 0), Pixel(0, 2), Pixel(0, 0)})
        EXPECT_TRUE(InkNear(image, AtScreenDpi(canvas))) << canvas.x << ", " << canvas.y;
    // Inside the triangle and far outside it: background.
    for (const wxPoint canvas : {Pixel(0, 0.6), wxPoint(30, 30), wxPoint(370, 270)})
        EXPECT_FALSE(InkNear(image, AtScreenDpi(canvas))) << canvas.x << ", " << canvas.y;
}

TEST_F(CopyTest, TheFormatsFollowTheSelection)
{
    ASSERT_NE(CleanView(), nullptr);
    SetTableWindowMaker([](wxWindow*, int, const std::shared_ptr<ktTableData>&) {
        return std::make_shared<TextTable>();
    });
    MeasurementDoubles doubles;
    AddTriangle();
    doubles.measurement = document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false);
    ASSERT_FALSE(doubles.measurement.expired());
    std::weak_ptr<ktItem> table;
    document->AddTableBox(table, wxRealRect(2.5, -1, 2, 1), std::make_shared<ktTableData>());
    ASSERT_FALSE(table.expired());
    std::shared_ptr<ktItem> label;
    for (const auto& handle : Items(ktDoc::VisitOrder::Storage))
        if (const auto item = handle.lock(); item && dynamic_cast<ktLabel*>(item.get()) && !label)
            label = item;
    ASSERT_NE(label, nullptr);
    const wxString labelText = static_cast<ktLabel*>(label.get())->GetLabelText();
    ASSERT_FALSE(labelText.empty());

    struct Case
    {
        const char* name;
        std::vector<std::shared_ptr<ktItem>> selection;
        std::vector<std::string> kinds;
        std::string preferred;
        wxString text;
    };
    const Case cases[] = {
        // The formula's own pictures stand in for the drawing's.
        {"measurement", {doubles.measurement.lock()}, {"XML", "text", "bitmap", "metafile"}, "XML",
         "<math><mn>4</mn></math>"},
        {"label", {label}, {"XML", "text", "metafile", "bitmap"}, "metafile", labelText},
        {"table", {table.lock()}, {"XML", "text", "metafile", "bitmap"}, "metafile", "x\ty\n1\t2\n"},
        {"point", {a}, {"XML", "metafile", "bitmap"}, "metafile", ""},
        {"two points", {a, b}, {"XML", "metafile", "bitmap"}, "metafile", ""},
        {"nothing", {}, {"XML", "metafile", "bitmap"}, "metafile", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SelectOnly(c.selection);
        const std::unique_ptr<wxDataObjectComposite> composite = view->MakeCopyComposite();
        ASSERT_NE(composite, nullptr);
        EXPECT_EQ(Kinds(*composite), c.kinds);
        EXPECT_EQ(KindOf(composite->GetPreferredFormat()), c.preferred);
        // Through the menu: the text a user pastes elsewhere.
        Command(wxID_COPY);
        wxClipboardLocker locker;
        wxTextDataObject text;
        const bool hasText = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(text);
        EXPECT_EQ(hasText ? text.GetText() : wxString(), c.text);
    }
    // The MathML that carries both markups is the one asked for.
    EXPECT_TRUE(std::all_of(doubles.formats.begin(), doubles.formats.end(), [](int f) { return f == 0; }));
    EXPECT_FALSE(doubles.formats.empty());
    SetTableWindowMaker(nullptr);
}

TEST_F(CopyTest, ThePictureOfTheSelectionShowsOnlyItsItemsAndLeavesTheViewAsItWas)
{
    ASSERT_NE(CleanView(), nullptr);
    AddTriangle();
    // A text box, selected with its handles shown, and a tool with an overlay on top of the
    // selection mode.
    std::weak_ptr<ktItem> text;
    // Boxes are placed in view units: 48 x 24 pixels from the pixel of (-0.5, 1).
    const s_point corner = view->GetZoom()->ScreenToView(Pixel(-0.5, 1));
    const s_vector size = view->GetZoom()->PixelVectorToView(wxPoint(48, 24));
    document->AddText(text, wxRealRect(corner.x.value, corner.y.value, size.x.value, size.y.value), "Hi");
    const auto box = std::dynamic_pointer_cast<ktResizeableBox>(text.lock());
    ASSERT_NE(box, nullptr);
    box->showHandles = true;
    // The box's anchor is placed once the figure is resolved; until then it is not drawn.
    document->ResolveConstraints();
    ASSERT_TRUE(box->IsVisible(*view->GetItemLookup(), false));
    view->ReturnToSelectMode();
    auto tool = std::make_shared<OverlayMode>(frame->log);
    view->PushMode(tool);
    // The corners and the box inside the triangle; the sides are not selected.
    SelectOnly({a, b, c, box});
    document->Modify(false);
    const std::vector<std::weak_ptr<ktItem>> selection = document->GetSelectionList();
    const wxRect extent = view->GetSelectionExtent();
    ASSERT_GT(extent.width, 0);
    ASSERT_GT(extent.height, 0);
    frame->log.clear();
    const std::size_t steps = History();

    auto composite = std::make_unique<wxDataObjectComposite>();
    view->CopyPictureToComposite(composite.get());

    // Grown by a tenth about the centre, as whole pixels toward zero.
    const int width = static_cast<int>(1.1 * extent.width);
    const int height = static_cast<int>(1.1 * extent.height);
    const int left = static_cast<int>(extent.x + (extent.width - 1.1 * extent.width) / 2);
    const int top = static_cast<int>(extent.y + (extent.height - 1.1 * extent.height) / 2);
    wxEnhMetaFileSimpleDataObject metafile;
    ASSERT_TRUE(composite->IsSupported(wxEnhMetaFileSimpleDataObject::Format()));
    std::vector<unsigned char> bytes(composite->GetDataSize(wxEnhMetaFileSimpleDataObject::Format()));
    ASSERT_TRUE(composite->GetDataHere(wxEnhMetaFileSimpleDataObject::Format(), bytes.data()));
    ASSERT_EQ(emf_testing::WalkEmf(bytes).problem, "");
    // The header's bounds: the last pixel of the picture.
    EXPECT_EQ(emf_testing::EmfI32(bytes, 16), width - 1);
    EXPECT_EQ(emf_testing::EmfI32(bytes, 20), height - 1);

    std::vector<unsigned char> png(composite->GetDataSize(wxDF_BITMAP));
    ASSERT_TRUE(composite->GetDataHere(wxDF_BITMAP, png.data()));
    wxBitmapDataObject bitmapData;
    ASSERT_TRUE(bitmapData.SetData(wxDF_BITMAP, png.size(), png.data()));
    const wxImage image = bitmapData.GetBitmap().ConvertToImage();
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        image.SaveFile(wxFileName(folder, "plimsy-copy-selection.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    const double k = ScreenDpi() / 96.0;
    EXPECT_NEAR(image.GetWidth(), width * k, 1.5);
    EXPECT_NEAR(image.GetHeight(), height * k, 1.5);
    const auto inPicture = [&](wxPoint canvas) { return AtScreenDpi(canvas - wxPoint(left, top)); };
    // The corners are drawn; the sides between them are not, nor the tool's black block.
    for (const wxPoint corner : {Pixel(-2, 0), Pixel(2, 0), Pixel(0, 2)})
        EXPECT_TRUE(InkNear(image, inPicture(corner))) << corner.x << ", " << corner.y;
    for (const wxPoint side : {Pixel(0, 0), Pixel(1, 1), Pixel(-1, 1)})
        EXPECT_FALSE(InkNear(image, inPicture(side))) << side.x << ", " << side.y;
    EXPECT_EQ(tool->overlays, 0);
    // The box's text is drawn, its frame and handles are not: its corners and the middle of
    // its top edge stay white.
    wxRect boxPixels;
    box->GetScreenRect(*view->GetZoom(), boxPixels);
    const wxPoint topMiddle(boxPixels.x + boxPixels.width / 2, boxPixels.y);
    for (const wxPoint edge : {boxPixels.GetTopLeft(), boxPixels.GetBottomRight(), topMiddle})
        EXPECT_FALSE(InkNear(image, inPicture(edge))) << edge.x << ", " << edge.y;

    // Everything as before: the selection, the handles, the stack (the tool once, over the
    // selection mode), no leave or enter heard, the modified flag and the history.
    EXPECT_EQ(document->GetSelectionList().size(), selection.size());
    EXPECT_TRUE(a->IsSelected() && b->IsSelected() && c->IsSelected() && box->IsSelected());
    EXPECT_TRUE(box->showHandles);
    EXPECT_EQ(view->GetMode(), tool);
    for (const std::string& entry : frame->log)
        EXPECT_TRUE(entry.rfind("enter", 0) != 0 && entry.rfind("leave", 0) != 0) << entry;
    view->PopMode();
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_FALSE(view->IsOverlaySuppressed());
    EXPECT_FALSE(view->GetSelectedItemsOnly());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(History(), steps);
}

TEST_F(CopyTest, CopyDrawingOffersAPreferredMetafileOfTheCanvasAndItsBitmap)
{
    ASSERT_NE(CleanView(), nullptr);
    AddTriangle();
    const std::size_t steps = History();
    Command("EDIT_COPY_DRAWING");
    EXPECT_FALSE(OffersXml());
    ASSERT_TRUE(OffersMetafile());
    EXPECT_TRUE(OffersBitmap());
    const std::vector<unsigned char> bytes = ClipboardMetafile();
    ASSERT_EQ(emf_testing::WalkEmf(bytes).problem, "");
    // The canvas window's outer size: its client area here, 400 x 300.
    const wxSize outer = view->GetCanvas()->GetSize();
    EXPECT_EQ(emf_testing::EmfI32(bytes, 16), outer.x - 1);
    EXPECT_EQ(emf_testing::EmfI32(bytes, 20), outer.y - 1);
    EXPECT_TRUE(InkNear(ClipboardImage(), AtScreenDpi(wxPoint(104, 150))));
    EXPECT_EQ(History(), steps);
}

TEST_F(CopyTest, AMarqueeCopyPicturesTheDraggedRegionFromItsCornerAndKeepsThePan)
{
    ASSERT_NE(CleanView(), nullptr);
    // A point 30 pixels right of and 20 below pixel (100, 50), 48 pixels a world unit from
    // the origin's pixel.
    const wxPoint origin = Pixel(0, 0);
    const double x = (130 - origin.x) / kPixelsPerWorldUnit;
    const double y = (origin.y - 70) / kPixelsPerWorldUnit;
    const auto point = AddPoint(x, y);
    ASSERT_EQ(Pixel(x, y), wxPoint(130, 70));
    point->SetSelected(true);
    view->ReturnToSelectMode();
    const s_vector pan = view->GetZoom()->GetPan();
    Command("EDIT_COPY_MARQUEE");
    EXPECT_NE(std::find(frame->log.begin(), frame->log.end(), "enter 35"), frame->log.end());
    const auto mode = modes.lastCopyMarqueeMode.lock();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(view->GetMode(), mode);
    EXPECT_EQ(document->GetSelectionCount(), 0u);

    mode->Pick(wxRect(100, 50, 120, 80));
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(view->GetZoom()->GetPan().x.value, pan.x.value);
    EXPECT_EQ(view->GetZoom()->GetPan().y.value, pan.y.value);
    const std::vector<unsigned char> bytes = ClipboardMetafile();
    const emf_testing::EmfWalk walk = emf_testing::WalkEmf(bytes);
    ASSERT_EQ(walk.problem, "");
    EXPECT_EQ(emf_testing::EmfI32(bytes, 16), 119);
    EXPECT_EQ(emf_testing::EmfI32(bytes, 20), 79);
    // The point's round mark (an ellipse record, its box at bytes 8 to 24) is centred on
    // (30, 20) of the picture.
    bool found = false;
    for (const auto& record : walk.records)
        if (record.type == 42)
        {
            const auto at = [&](std::size_t field) { return emf_testing::EmfI32(bytes, record.offset + field); };
            const int cx = (at(8) + at(16)) / 2;
            const int cy = (at(12) + at(20)) / 2;
            found = found || (std::abs(cx - 30) <= 1 && std::abs(cy - 20) <= 1);
        }
    EXPECT_TRUE(found);
    const wxImage image = ClipboardImage();
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(InkNear(image, AtScreenDpi(wxPoint(30, 20))));
}

TEST_F(CopyTest, CutPutsTheFragmentAloneOnTheClipboardAndRemovesTheSelectionAsOneStep)
{
    ASSERT_NE(CleanView(), nullptr);
    AddTriangle();
    const std::size_t items = Count();
    // Side AB: the fragment holds it with its two ends; the removal takes the side alone.
    std::shared_ptr<ktItem> side;
    for (const auto& handle : Items(ktDoc::VisitOrder::Storage))
        if (const auto item = handle.lock(); item && item != a && item != b && item != c &&
                                             !dynamic_cast<ktLabel*>(item.get()) && !side)
            side = item;
    ASSERT_NE(side, nullptr);
    SelectOnly({side});
    Command(wxID_CUT);
    EXPECT_EQ(History(), base + 1);
    EXPECT_EQ(LastStepName(), "Cut");
    EXPECT_TRUE(OffersXml());
    EXPECT_FALSE(OffersMetafile());
    EXPECT_FALSE(OffersBitmap());
    EXPECT_FALSE(OffersText());
    EXPECT_EQ(Count(), items - 1);
    const std::size_t pasted = ItemsPastedFrom(ClipboardXml());
    EXPECT_GE(pasted, 1u);
    // One Undo gives everything back.
    document->GetCommandProcessor()->Undo();
    EXPECT_EQ(Count(), items);
}

// What Cut copies is what Copy would: the selected items. What it removes is what Delete
// removes: the selection and whatever cannot stand without it. Undo gives all of it back.
TEST_F(CopyTest, CuttingAPointCopiesThePointAndRemovesWhatDependsOnIt)
{
    struct Case
    {
        const char* name;
        bool triangle;
        std::size_t removed;
        std::size_t fragment;
    };
    const Case cases[] = {
        // A goes with its label and the sides AB and CA; B and C stay for side BC.
        {"a corner of a triangle", true, 4, 2},
        // P goes with its label and the segment PQ; Q, used by nothing else then, goes too with
        // its label, though the fragment holds P and its label only.
        {"an end of a lone segment", false, 5, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(CleanView(), nullptr);
        std::shared_ptr<ktItem> cut;
        if (c.triangle)
        {
            AddTriangle();
            cut = a;
        }
        else
        {
            cut = AddPoint(-1, -1);
            document->AddLineSegment(cut, AddPoint(1, -1));
            base = History();
        }
        const std::size_t items = Count();
        SelectOnly({cut});
        Command(wxID_CUT);
        EXPECT_EQ(History(), base + 1);
        EXPECT_EQ(LastStepName(), "Cut");
        EXPECT_EQ(items - Count(), c.removed);
        EXPECT_EQ(ItemsPastedFrom(ClipboardXml()), c.fragment);
        document->GetCommandProcessor()->Undo();
        EXPECT_EQ(Count(), items);
    }
}

TEST_F(CopyTest, CutWithoutAClipboardRemovesNothingAndSaysSo)
{
    ASSERT_NE(CleanView(), nullptr);
    AddTriangle();
    const std::size_t items = Count();
    OfferText("kept");
    SetClipboardOpener(&RefuseClipboard);
    SelectOnly({a});
    Command(wxID_CUT);
    Command(wxID_COPY);
    Command("EDIT_COPY_DRAWING");
    SetClipboardOpener(nullptr);
    EXPECT_EQ(Count(), items);
    EXPECT_EQ(History(), base);
    EXPECT_TRUE(a->IsSelected());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].caption, "Cut");
    EXPECT_TRUE(notifier.messages[0].style & wxICON_ERROR);
    // The clipboard still holds what another program put there.
    EXPECT_FALSE(OffersXml());
    wxClipboardLocker locker;
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    EXPECT_EQ(text.GetText(), "kept");
}

TEST_F(CopyTest, AModeThatTakesTheCopyOrTheCutLeavesTheClipboardAndTheFigureAlone)
{
    ASSERT_NE(CleanView(), nullptr);
    AddTriangle();
    const std::size_t items = Count();
    OfferText("kept");
    auto taking = std::make_shared<TakingMode>();
    view->PushMode(taking);
    SelectOnly({a});
    Command(wxID_COPY);
    Command(wxID_CUT);
    EXPECT_EQ(taking->offers, 2);
    EXPECT_EQ(Count(), items);
    EXPECT_EQ(History(), base);
    EXPECT_FALSE(OffersXml());
    EXPECT_TRUE(OffersText());
}
} // namespace file_ktDrawViewCopyTest
