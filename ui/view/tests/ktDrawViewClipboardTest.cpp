// The view's clipboard commands as the user runs them from the menu: copying a result as
// text, pasting a figure fragment (left selected, shifted away from what it copies at each
// repeat), pasting a picture, refusing data that cannot be read, and importing a figure from
// the library.
//
// Pixel values are worked out by hand from the fixture: at 96 dpi one world unit is
// 12.7 view units * 96 / 25.4 = 48 pixels, so a shift of 20 pixels is 20 / 48 world units;
// screen y grows downwards and world y upwards, so "up" on the screen is +y in the world.

#include "ViewDocumentFixture.h"

#include "document/fileformat/ktDocIO.h"
#include "document/items/ktLabel.h"
#include "document/items/ktPoint.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/DisplayDoubles.h"
#include "ui/view/ktClipboardServices.h"

#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace file_ktDrawViewClipboardTest
{
using view_document_testing::ViewDocumentTest;

constexpr double kPixelsPerWorldUnit = 48.0;

// The copy-as texts: the format number, tagged, when something is selected.
class FormatEchoSource : public ktCopyTextSource
{
public:
    FormatEchoSource() { RegisterCopyTextSource(this); }
    ~FormatEchoSource() override { RegisterCopyTextSource(nullptr); }
    wxString MakeText(ktDoc& document, int format) override
    {
        return document.GetSelectionCount() > 0 ? wxString::Format("text in format %d", format) : wxString();
    }
};

// The figure library as a user answers it: confirmed with the figure's bytes put on the
// clipboard, or cancelled.
class LibraryDouble : public ktFigureLibraryDialog
{
public:
    LibraryDouble(const std::string& bytes, bool confirm, int& resets) : bytes_(bytes), confirm_(confirm), resets_(resets) {}
    bool Run() override
    {
        if (!confirm_)
            return false;
        wxClipboardLocker locker;
        auto* data = new wxCustomDataObject(GetDocumentClipboardFormat());
        data->SetData(bytes_.size(), bytes_.data());
        return wxTheClipboard->SetData(data);
    }
    void ResetNewPointLabels() override { ++resets_; }
    wxString GetFileName() const override { return "Kite"; }

private:
    std::string bytes_;
    bool confirm_;
    int& resets_;
};

class LibraryFactory : public ktFigureLibraryFactory
{
public:
    LibraryFactory() { RegisterFigureLibraryFactory(this); }
    ~LibraryFactory() override { RegisterFigureLibraryFactory(nullptr); }
    std::unique_ptr<ktFigureLibraryDialog> Create(ktDrawView&) override
    {
        return std::make_unique<LibraryDouble>(bytes, confirm, resets);
    }
    std::string bytes;
    bool confirm = true;
    int resets = 0;
};

// A mode that takes the copy and the paste offers.
class TakingMode : public ktDrawView::Mode
{
public:
    int GetKind() override { return 15; }
    bool OnCopy(wxCommandEvent&) override { return ++copies, true; }
    bool OnPaste(wxCommandEvent&) override { return ++pastes, true; }
    int copies = 0;
    int pastes = 0;
};

class ClipboardTest : public ViewDocumentTest
{
protected:
    ClipboardTest()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        // The real snapshots: undo and roll-back give the figure back.
        RegisterSnapshotIO(&io);
    }
    ~ClipboardTest() override
    {
        wxTheClipboard->Clear();
        RegisterSnapshotIO(&snapshots);
    }

    // A new view whose document's history holds its opening state, so that each edit from
    // here adds exactly its own step; base is the history's length then.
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

    // The selection's document text, as the copy command writes it.
    std::string CopySelection()
    {
        wxCustomDataObject data(GetDocumentClipboardFormat());
        EXPECT_TRUE(io.WriteClipboard(*document, data));
        return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
    }

    void OfferXml(const std::string& bytes)
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        auto* data = new wxCustomDataObject(GetDocumentClipboardFormat());
        data->SetData(bytes.size(), bytes.data());
        ASSERT_TRUE(wxTheClipboard->SetData(data));
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    void Command(const char* name) { Command(wxXmlResource::GetXRCID(name)); }
    void Paste() { Command(wxID_PASTE); }

    std::size_t Count() { return document->GetItemSet()->GetCount(); }

    wxString LastStepName()
    {
        const wxList& commands = document->GetCommandProcessor()->GetCommands();
        if (commands.IsEmpty())
            return wxString();
        return static_cast<wxCommand*>(commands.GetLast()->GetData())->GetName();
    }

    wxString ClipboardText()
    {
        wxClipboardLocker locker;
        if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT))
            return wxString();
        wxTextDataObject text;
        wxTheClipboard->GetData(text);
        return text.GetText();
    }

    // Every point's position, by item.
    std::map<const ktItem*, s_point> Points()
    {
        std::map<const ktItem*, s_point> points;
        for (const auto& handle : Items(ktDoc::VisitOrder::Storage))
            if (const auto item = handle.lock())
                if (const auto* point = dynamic_cast<const ktPoint*>(item.get()))
                {
                    s_point at;
                    if (point->GetLocation(at))
                        points[item.get()] = at;
                }
        return points;
    }

    ktDocIO io;
    std::size_t base = 0;
};

TEST(PictureFit, ThePictureKeepsItsSizeOrShrinksToNineTenthsOfTheWindowCentred)
{
    struct Case
    {
        wxSize image;
        wxRect expected;
    };
    // By hand in an 800 x 600 window: 1600 x 400 takes the width (800 x 200) and 90 % of it;
    // 400 x 1200 takes the height (200 x 600) and 90 %; 800 x 600 takes both; 720 wide is
    // not more than 90 % and keeps its size; 300 x 560 is more than 90 % high only: the
    // height (600 x 300 / 560 = 321 wide) and 90 % of that, 288 x 540.
    const Case cases[] = {
        {{100, 50}, {350, 275, 100, 50}},  {{1600, 400}, {40, 210, 720, 180}}, {{400, 1200}, {310, 30, 180, 540}},
        {{800, 600}, {40, 30, 720, 540}}, {{720, 100}, {40, 250, 720, 100}},  {{300, 560}, {256, 30, 288, 540}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.image.x << " x " << c.image.y);
        EXPECT_EQ(ktDrawView::FitPictureToWindow(c.image, wxSize(800, 600)), c.expected);
    }
}

TEST_F(ClipboardTest, APastedPictureIsOneStepFittedIntoTheWindow)
{
    ASSERT_NE(CleanView(wxSize(800, 600)), nullptr);
    struct Case
    {
        wxSize image;
        wxRect expected;
    };
    const Case cases[] = {{{100, 50}, {350, 275, 100, 50}}, {{400, 1200}, {310, 30, 180, 540}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.image.x << " x " << c.image.y);
        const std::size_t before = Count();
        const std::size_t steps = History();
        wxImage image(c.image.x, c.image.y);
        image.SetRGB(wxRect(0, 0, c.image.x, c.image.y), 200, 40, 40);
        ASSERT_TRUE(view->PasteImage(image));
        ASSERT_EQ(Count(), before + 1);
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), "Paste Image");
        const auto items = Items(ktDoc::VisitOrder::Storage);
        const auto picture = std::dynamic_pointer_cast<ktPicture>(items.back().lock());
        ASSERT_NE(picture, nullptr);
        wxRect placed;
        picture->GetScreenRect(*view->GetZoom(), placed);
        // The box spans its corner pixels: a pixel either way is the mapping's rounding.
        EXPECT_NEAR(placed.x, c.expected.x, 1);
        EXPECT_NEAR(placed.y, c.expected.y, 1);
        EXPECT_NEAR(placed.width, c.expected.width, 1);
        EXPECT_NEAR(placed.height, c.expected.height, 1);
    }
    // Nothing to place: no item, no step.
    const std::size_t steps = History();
    EXPECT_FALSE(view->PasteImage(wxImage()));
    EXPECT_EQ(History(), steps);
}

// What a user sees after pasting a bitmap: the picture's own pixels where it was placed.
TEST_F(ClipboardTest, APastedPictureIsShownWhereItWasPlaced)
{
    ASSERT_NE(CleanView(wxSize(800, 600)), nullptr);
    wxImage image(100, 50);
    image.SetRGB(wxRect(0, 0, 100, 50), 200, 40, 40);
    ASSERT_TRUE(view->PasteImage(image));
    const auto items = Items(ktDoc::VisitOrder::Storage);
    const auto picture = std::dynamic_pointer_cast<ktPicture>(items.back().lock());
    ASSERT_NE(picture, nullptr);
    wxRect placed;
    picture->GetScreenRect(*view->GetZoom(), placed);
    const wxSize client = view->GetCanvasClientSize();
    wxBitmap bitmap(client.x, client.y, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        view->GetCanvas()->Render(&memory, false, false);
    }
    const wxImage shown = bitmap.ConvertToImage();
    // The paint recorded the picture's box where it drew it.
    wxRect drawn;
    ASSERT_TRUE(view->GetShapeCache().GetItemBounds(picture, drawn)) << "the picture was not painted";
    EXPECT_NEAR(drawn.x, placed.x, 2);
    EXPECT_NEAR(drawn.y, placed.y, 2);
    const wxPoint centre(placed.x + placed.width / 2, placed.y + placed.height / 2);
    EXPECT_NEAR(shown.GetRed(centre.x, centre.y), 200, 30);
    EXPECT_NEAR(shown.GetGreen(centre.x, centre.y), 40, 30);
    EXPECT_NEAR(shown.GetBlue(centre.x, centre.y), 40, 30);
}

TEST_F(ClipboardTest, ABitmapOnTheClipboardPastesAsOnePictureStepAndTextPastesNothing)
{
    ASSERT_NE(CleanView(wxSize(800, 600)), nullptr);
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        ASSERT_TRUE(wxTheClipboard->SetData(new wxTextDataObject("x = 2")));
    }
    Paste();
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(History(), base);

    wxImage image(60, 40);
    image.SetRGB(wxRect(0, 0, 60, 40), 10, 120, 200);
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        ASSERT_TRUE(wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image))));
    }
    Paste();
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(History(), base + 1);
    EXPECT_EQ(LastStepName(), "Paste");
    EXPECT_NE(std::dynamic_pointer_cast<ktPicture>(Items().front().lock()), nullptr);
}

TEST_F(ClipboardTest, RepeatedPastesOfOneFragmentStepAwayTwentyPixelsRightAndUpEachTime)
{
    ASSERT_NE(CleanView(wxSize(800, 600)), nullptr);
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(2, 1);
    ASSERT_FALSE(document->AddLineSegment(a, b).expired());
    document->SelectItems();
    const std::string fragment = CopySelection();
    document->ClearSelection();
    OfferXml(fragment);
    const std::map<const ktItem*, s_point> originals = Points();
    ASSERT_EQ(originals.size(), 2u);

    // zlib's checksum of exactly the bytes offered.
    const auto expectedChecksum = static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(fragment.data()), uInt(fragment.size())));

    std::set<const ktItem*> seen;
    for (const auto& [item, at] : originals)
        seen.insert(item);
    for (int repeat = 1; repeat <= 3; ++repeat)
    {
        SCOPED_TRACE(repeat);
        const std::size_t before = Count();
        const std::size_t steps = History();
        Paste();
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), "Paste");
        EXPECT_EQ(view->GetLastPasteChecksum(), expectedChecksum);
        EXPECT_EQ(view->GetPasteRepeatCount(), repeat - 1);
        ASSERT_GT(Count(), before);
        // The new points lie 20 * repeat pixels right of and above the originals.
        const double shift = 20.0 * repeat / kPixelsPerWorldUnit;
        std::vector<s_point> fresh;
        for (const auto& [item, at] : Points())
            if (seen.insert(item).second)
                fresh.push_back(at);
        ASSERT_EQ(fresh.size(), 2u);
        std::sort(fresh.begin(), fresh.end(), [](const s_point& p, const s_point& q) { return p.x.value < q.x.value; });
        EXPECT_NEAR(fresh[0].x.value, 0 + shift, 1e-6);
        EXPECT_NEAR(fresh[0].y.value, 0 + shift, 1e-6);
        EXPECT_NEAR(fresh[1].x.value, 2 + shift, 1e-6);
        EXPECT_NEAR(fresh[1].y.value, 1 + shift, 1e-6);
        // The line stays selected; its points and every label do not.
        for (const auto& handle : document->GetSelectionList())
        {
            const auto item = handle.lock();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(dynamic_cast<ktPoint*>(item.get()), nullptr);
            EXPECT_EQ(dynamic_cast<ktLabel*>(item.get()), nullptr);
        }
        EXPECT_EQ(document->GetSelectionCount(), 1u);
    }
    // The originals never moved.
    for (const auto& [item, at] : originals)
    {
        EXPECT_NEAR(Points()[item].x.value, at.x.value, 1e-9);
        EXPECT_NEAR(Points()[item].y.value, at.y.value, 1e-9);
    }
}

TEST_F(ClipboardTest, AFragmentPastedIntoAnEmptyDocumentLandsInPlaceAndPointsAloneStaySelected)
{
    ASSERT_NE(CleanView(wxSize(800, 600)), nullptr);
    AddPoint(1, 2);
    AddPoint(-3, 0.5);
    document->SelectItems();
    const std::string fragment = CopySelection();
    ktDoc* source = document;

    ASSERT_NE(CleanView(wxSize(800, 600)), nullptr);
    ASSERT_NE(document, source);
    OfferXml(fragment);
    Paste();
    std::vector<s_point> points;
    for (const auto& [item, at] : Points())
        points.push_back(at);
    ASSERT_EQ(points.size(), 2u);
    std::sort(points.begin(), points.end(), [](const s_point& p, const s_point& q) { return p.x.value < q.x.value; });
    EXPECT_NEAR(points[0].x.value, -3, 1e-9);
    EXPECT_NEAR(points[0].y.value, 0.5, 1e-9);
    EXPECT_NEAR(points[1].x.value, 1, 1e-9);
    EXPECT_NEAR(points[1].y.value, 2, 1e-9);
    // Only points were pasted: they stay selected, their labels do not.
    EXPECT_EQ(document->GetSelectionCount(), 2u);
    for (const auto& handle : document->GetSelectionList())
        EXPECT_NE(dynamic_cast<ktPoint*>(handle.lock().get()), nullptr);
}

TEST_F(ClipboardTest, UnreadableDataShowsTheReadersTextAndLeavesDocumentAndHistoryAsTheyWere)
{
    ASSERT_NE(CleanView(wxSize(800, 600)), nullptr);
    AddPoint(1, 1);
    document->SelectItems();
    const std::string whole = CopySelection();
    std::string graph = whole;
    const std::string geometryType("t\0y\0p\0e\0=\0\"\0g\0e\0o\0m\0e\0t\0r\0y\0", 28);
    const std::string graphType("t\0y\0p\0e\0=\0\"\0g\0r\0a\0p\0h\0", 22);
    const std::size_t at = graph.find(geometryType);
    ASSERT_NE(at, std::string::npos);
    graph.replace(at, geometryType.size(), graphType);
    // A lead surrogate followed by a plain "<".
    std::string loneSurrogate = whole;
    loneSurrogate.insert(2, std::string("\x00\xD8", 2));

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"cut halfway", whole.substr(0, whole.size() / 2 & ~std::size_t{1}), "Parse error"},
        {"odd byte count", whole.substr(0, 101), "Parse error"},
        {"lone surrogate", loneSurrogate, "Parse error"},
        {"graph into geometry", graph, "Copy and paste between geometry and graph documents is not supported"},
    };
    document->ClearSelection();
    const std::map<const ktItem*, s_point> before = Points();
    const std::size_t count = Count();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingNotifier notifier;
        const std::size_t steps = History();
        OfferXml(c.bytes);
        Paste();
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].message, c.message);
        EXPECT_EQ(notifier.messages[0].caption, "Paste Error");
        EXPECT_TRUE(notifier.messages[0].style & wxICON_ERROR);
        EXPECT_EQ(History(), steps);
        EXPECT_EQ(Count(), count);
        std::vector<s_point> now;
        for (const auto& [item, point] : Points())
            now.push_back(point);
        ASSERT_EQ(now.size(), 1u);
        EXPECT_NEAR(now[0].x.value, 1, 1e-9);
        EXPECT_NEAR(now[0].y.value, 1, 1e-9);
    }
}

TEST_F(ClipboardTest, EachCopyAsCommandPassesItsFormatAndNothingSelectedEmptiesTheClipboard)
{
    ASSERT_NE(CleanView(), nullptr);
    FormatEchoSource source;
    const auto point = AddPoint(1, 1);
    point->SetSelected(true);
    const std::pair<const char*, int> rows[] = {
        {"COPY_CONTENT_MATHML", 1},   {"COPY_PRESENTATION_MATHML", 2}, {"COPY_TEX_WIKIPEDIA", 3},
        {"COPY_TEX_INLINE", 4},       {"COPY_TEX_STANDALONE", 5},      {"COPY_MATHEMATICA_INPUT", 6},
        {"COPY_MAPLE_INPUT", 7},      {"COPY_DERIVE_INPUT", 8},        {"COPY_MUPAD_INPUT", 9},
        {"COPY_MAXIMA_INPUT", 10},    {"COPY_NSPIRE_INPUT", 11},       {"COPY_STRING_INPUT", 12},
        {"COPY_C", 13},               {"COPY_CPP", 14},                {"COPY_JAVA", 15},
        {"COPY_JAVASCRIPT", 16},      {"COPY_ACTIONSCRIPT", 17},       {"COPY_CSHARP", 18},
        {"COPY_LUA", 19},             {"COPY_VBA", 20},                {"COPY_VB_DOTNET", 21},
        {"COPY_MATLAB", 22},
    };
    for (const auto& [command, format] : rows)
    {
        SCOPED_TRACE(command);
        Command(command);
        EXPECT_EQ(ClipboardText(), wxString::Format("text in format %d", format));
    }
    // Nothing suitable selected: the earlier text is gone too.
    document->ClearSelection();
    Command("COPY_C");
    EXPECT_EQ(ClipboardText(), "");
    {
        wxClipboardLocker locker;
        EXPECT_FALSE(wxTheClipboard->IsSupported(GetDocumentClipboardFormat()));
    }
}

TEST_F(ClipboardTest, TheModesOffersComeFirst)
{
    ASSERT_NE(CleanView(), nullptr);
    FormatEchoSource source;
    AddPoint(1, 1)->SetSelected(true);
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(wxTheClipboard->SetData(new wxTextDataObject("kept")));
    }
    const std::size_t steps = History();
    const auto mode = std::make_shared<TakingMode>();
    view->PushMode(mode);
    Command("COPY_MATLAB");
    Paste();
    EXPECT_EQ(mode->copies, 1);
    EXPECT_EQ(mode->pastes, 1);
    EXPECT_EQ(ClipboardText(), "kept");
    EXPECT_EQ(History(), steps);
}

class ImportTest : public ClipboardTest
{
protected:
    // A kite drawn in a document of its own: its four points and four sides, as the library
    // keeps it.
    std::string Kite()
    {
        EXPECT_NE(CleanView(wxSize(800, 600)), nullptr);
        const auto p = AddPoint(-3, 0);
        const auto q = AddPoint(0, 2);
        const auto r = AddPoint(5, 0);
        const auto s = AddPoint(0, -2);
        document->AddLineSegment(p, q);
        document->AddLineSegment(q, r);
        document->AddLineSegment(r, s);
        document->AddLineSegment(s, p);
        document->SelectItems();
        return CopySelection();
    }

    static double Distance(const s_point& a, const s_point& b)
    {
        return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value);
    }

    LibraryFactory library;
};

TEST_F(ImportTest, AnImportedFigureFillsNineTenthsOfTheWindowCentredInOneStep)
{
    library.bytes = Kite();
    // The kite pasted plainly lands where it was drawn: its extent there is what the import
    // scales from.
    ASSERT_NE(CleanView(wxSize(800, 600)), nullptr);
    OfferXml(library.bytes);
    Paste();
    document->SelectItems();
    const wxRect drawn = view->GetSelectionExtent();
    ASSERT_GT(drawn.width, 0);
    ASSERT_GT(drawn.height, 0);
    const double factor = std::min(720.0 / drawn.width, 540.0 / drawn.height);

    ASSERT_NE(CleanView(wxSize(800, 600)), nullptr);
    EXPECT_FALSE(document->GetDocumentSaved());
    Command("FILE_LOAD_FIGURE_FROM_DB");
    EXPECT_EQ(History(), base + 1);
    EXPECT_EQ(LastStepName(), "Import Figure");
    EXPECT_EQ(library.resets, 1);
    EXPECT_EQ(wxFileName(document->GetFilename()).GetName(), "Kite");
    std::vector<s_point> points;
    for (const auto& [item, at] : Points())
        points.push_back(at);
    ASSERT_EQ(points.size(), 4u);
    std::sort(points.begin(), points.end(), [](const s_point& p, const s_point& q) { return p.x.value < q.x.value; });
    // The kite's long diagonal, 8 world units, grew by the factor.
    EXPECT_NEAR(Distance(points.front(), points.back()), 8 * factor, 1e-6);
    // The extent of what was imported is centred on the window's centre pixel (399, 299).
    document->SelectItems();
    const wxRect placed = view->GetSelectionExtent();
    EXPECT_NEAR(placed.x + (placed.width - 1) / 2.0, 399, 1.5);
    EXPECT_NEAR(placed.y + (placed.height - 1) / 2.0, 299, 1.5);
    EXPECT_LE(placed.width, 722);
    EXPECT_LE(placed.height, 542);
    EXPECT_TRUE(std::abs(placed.width - 720) <= 2 || std::abs(placed.height - 540) <= 2);

    // One undo takes the whole figure back.
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_EQ(Count(), 0u);
}

TEST_F(ImportTest, ASavedDocumentKeepsItsNameAndCancelChangesNothing)
{
    library.bytes = Kite();
    ASSERT_NE(CleanView(wxSize(800, 600)), nullptr);
    AddPoint(0, 0);
    document->SetFilename("/tmp/own-figure.pz", false);
    document->SetDocumentSaved(true);
    library.confirm = false;
    const std::size_t count = Count();
    const std::size_t steps = History();
    Command("FILE_LOAD_FIGURE_FROM_DB");
    EXPECT_EQ(Count(), count);
    EXPECT_EQ(History(), steps);
    EXPECT_EQ(library.resets, 0);

    library.confirm = true;
    Command("FILE_LOAD_FIGURE_FROM_DB");
    EXPECT_EQ(Points().size(), 5u);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(document->GetFilename(), "/tmp/own-figure.pz");
}
} // namespace file_ktDrawViewClipboardTest

namespace file_ktDrawViewClipboardTest
{
// A triangle with two of its sides copied and pasted twice, as the user sees it: each copy's
// corner is drawn 20 and 40 pixels right of and above the triangle's corner (by hand: the
// world origin's pixel plus (20, -20) and (40, -40)).
TEST_F(ClipboardTest, TwoSidesOfATrianglePastedTwiceAreDrawnStaggeredBesideIt)
{
    ASSERT_NE(CleanView(wxSize(400, 300)), nullptr);
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(2, 0);
    const auto c = AddPoint(1, 1.5);
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto bc = document->AddLineSegment(b, c).lock();
    document->AddLineSegment(c, a);
    document->ClearSelection();
    for (const auto& item : {a, b, c, ab, bc})
        item->SetSelected(true);
    OfferXml(CopySelection());
    document->ClearSelection();
    Paste();
    Paste();
    document->ClearSelection();

    wxImage picture;
    ASSERT_TRUE(view->RenderToImage(picture, 96, ktDrawView::BitmapPng, false, wxRect()));
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        picture.SaveFile(wxFileName(folder, "plimsy-paste-twice.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    const wxPoint corner = view->GetZoom()->WorldToScreenPixel(s_point(0, 0));
    const auto inkNear = [&](wxPoint at) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const int x = at.x + dx, y = at.y + dy;
                if (x >= 0 && y >= 0 && x < picture.GetWidth() && y < picture.GetHeight() &&
                    picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 600)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(inkNear(corner));
    EXPECT_TRUE(inkNear(corner + wxPoint(20, -20)));
    EXPECT_TRUE(inkNear(corner + wxPoint(40, -40)));
}
} // namespace file_ktDrawViewClipboardTest
