// The box tools as a user drives them: a drag of a rectangle with the picture, plot, text or
// table tool asks for the content and makes the box there, in view units, as one step that
// one undo takes back; Shift squares the box; a click, a cancelled dialog, a picture that does
// not load, an empty text or a text box larger than a letter page makes nothing and records
// nothing. The picture files are written by the tests in four formats.
//
// Scales worked by hand: at 96 dpi and zoom factor 1 a view unit (a millimetre on the page) is
// 96 / 25.4 = 3.7795 pixels, so n pixels are n * 25.4 / 96 view units.

#include "PlacementFixture.h"

#include "document/items/ktImageManager.h"
#include "document/items/ktResizeableBox.h"
#include "document/items/ktVisualOutputData.h"
#include "ui/modes/ktBoxModes.h"
#include "ui/rendering/ktBoxEditors.h"
#include "ui/view/CursorTable.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/palette.h>
#include <wx/richtext/richtextbuffer.h>

#include <algorithm>
#include <cstdint>

namespace file_ktBoxModesTest
{
using placement_testing::PlacementTest;

constexpr double kPixel = 25.4 / 96.0;

// The base's drag alone: the corners each commit saw.
class RecordingBoxMode : public ktDrawView::ResizeableBoxMode
{
public:
    explicit RecordingBoxMode(ktDrawView* view) : ResizeableBoxMode(view, CursorTable::Picture) {}
    int GetKind() override { return 99; }
    void Commit() override { commits.push_back({GetFirstCorner(), GetSecondCorner()}); }

    std::vector<std::pair<wxPoint, wxPoint>> commits;
};

class BoxModesTest : public PlacementTest
{
protected:
    void SetUp() override
    {
        frame->Show();
        ASSERT_NE(NewView(), nullptr);
    }

    void Tool(const char* command, int kind)
    {
        ASSERT_TRUE(Menu(command));
        ASSERT_EQ(view->GetModeKind(), kind);
    }

    static void ExpectBox(const ktResizeableBox& box, const wxRealRect& expected, double tolerance)
    {
        EXPECT_NEAR(box.x, expected.x, tolerance);
        EXPECT_NEAR(box.y, expected.y, tolerance);
        EXPECT_NEAR(box.width, expected.width, tolerance);
        EXPECT_NEAR(box.height, expected.height, tolerance);
    }

    // The file dialog's answer: the path, once the chooser has taken it in.
    static int ChooseFile(wxDialog& dialog, const wxString& path)
    {
        auto* file = dynamic_cast<wxFileDialog*>(&dialog);
        if (!file)
            return wxID_CANCEL;
        file->SetPath(path);
        // The chooser reads its folder in the background: its path is there once the events
        // of that reading are handled.
        for (int k = 0; k < 100000 && file->GetPath() != path; ++k)
            wxTheApp->Yield(true);
        return wxID_OK;
    }

    wxString TempPath(const wxString& name) const
    {
        return wxFileName(wxFileName::GetTempDir(), wxString::Format("plimsy-boxes-%lu-%s",
                                                                     wxGetProcessId(), name))
            .GetFullPath();
    }

    // A 40 x 30 picture of two colours, with an alpha channel when asked.
    static wxImage TwoColours(bool alpha)
    {
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 200, 30, 30);
        image.SetRGB(wxRect(0, 0, 20, 30), 30, 30, 200);
        if (alpha)
        {
            image.InitAlpha();
            image.SetAlpha(3, 3, 0);
        }
        return image;
    }
};

TEST_F(BoxModesTest, EachToolIsItsOwnModeAndChoosingItAgainReturnsToSelection)
{
    const struct
    {
        const char* command;
        int kind;
        const char* status;
    } cases[] = {
        {"DRAW_PICTURE_MODE", 32, "Inserting Picture"},
        {"DRAW_PLOT_MODE", 33, "Inserting Plot"},
        {"DRAW_TEXT_MODE", 23, "Inserting Text"},
        {"DRAW_TABLE_MODE", 34, "Inserting Table"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        Tool(c.command, c.kind);
        EXPECT_EQ(view->GetMode()->GetStatusText(), c.status);
        EXPECT_TRUE(view->GetMode()->GetCursor()->IsOk());
        Tool(c.command, 0);
    }
}

TEST_F(BoxModesTest, ShiftSquaresTheBoxOnItsLongerSideAndOnlyADragCommits)
{
    const struct
    {
        const char* name;
        wxPoint from;
        wxPoint to;
        bool shift;
        bool commits;
        wxPoint corner;
    } cases[] = {
        {"right and down, Shift", {50, 50}, {80, 60}, true, true, {80, 80}},
        {"left and down, Shift", {50, 50}, {20, 65}, true, true, {20, 80}},
        {"purely vertical, Shift: not squared", {50, 50}, {50, 90}, true, true, {50, 90}},
        {"purely horizontal, Shift: not squared", {50, 50}, {10, 50}, true, true, {10, 50}},
        {"without Shift", {50, 50}, {80, 60}, false, true, {80, 60}},
        {"a click", {50, 50}, {50, 50}, false, false, {0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto mode = std::make_shared<RecordingBoxMode>(view);
        view->SetMode(mode);
        if (c.from == c.to)
            LeftDrag(c.from, {}, false, c.shift);
        else
            Drag(c.from, c.to, c.shift);
        ASSERT_EQ(mode->commits.size(), c.commits ? 1u : 0u);
        if (c.commits)
        {
            EXPECT_EQ(mode->commits[0].first, c.from);
            EXPECT_EQ(mode->commits[0].second, c.corner);
        }
        // Whatever happened, the tool is done.
        EXPECT_EQ(view->GetModeKind(), 0);
        EXPECT_EQ(mode->GetFirstCorner(), wxPoint(0, 0));
    }
}

TEST_F(BoxModesTest, AReleaseWithoutItsPressCommitsNothing)
{
    auto mode = std::make_shared<RecordingBoxMode>(view);
    view->SetMode(mode);
    Mouse(wxEVT_LEFT_UP, wxPoint(120, 90));
    EXPECT_TRUE(mode->commits.empty());
}

TEST_F(BoxModesTest, TheBandIsDrawnDashedBetweenTheCornersWhileDragging)
{
    Tool("DRAW_TABLE_MODE", 34);
    Mouse(wxEVT_LEFT_DOWN, wxPoint(50, 40), true);
    Mouse(wxEVT_MOTION, wxPoint(150, 120), true);
    const wxImage picture = Paint();
    const auto dark = [&picture](int x, int y) {
        return picture.GetRed(x, y) < 128 && picture.GetGreen(x, y) < 128 && picture.GetBlue(x, y) < 128;
    };
    int onTop = 0, onRight = 0, inside = 0;
    for (int x = 50; x <= 150; ++x)
        onTop += dark(x, 40);
    for (int y = 40; y <= 120; ++y)
        onRight += dark(150, y);
    for (int x = 60; x <= 140; ++x)
        inside += dark(x, 80);
    // Dashed: some of each edge's pixels, not all of them.
    EXPECT_GT(onTop, 20);
    EXPECT_LT(onTop, 101);
    EXPECT_GT(onRight, 15);
    EXPECT_EQ(inside, 0) << "the brush is transparent";
    Mouse(wxEVT_LEFT_UP, wxPoint(150, 120));
}

TEST_F(BoxModesTest, AConfirmedTableDialogMakesTheTableBoxAsOneStepThatUndoTakesBack)
{
    const std::size_t steps = Steps();
    Tool("DRAW_TABLE_MODE", 34);
    dialogs.answer = [](wxDialog& dialog) {
        auto* table = dynamic_cast<ktTableEditDialog*>(&dialog);
        if (!table)
            return wxID_CANCEL;
        table->GetData()->rows = 12;
        table->GetData()->max = 5;
        return wxID_OK;
    };
    const wxPoint from(100, 80);
    const wxPoint to(220, 160);
    Drag(from, to);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const auto tables = All<ktTableBox>();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->GetVisualOutputData()->rows, 12);
    EXPECT_EQ(tables[0]->GetVisualOutputData()->max, 5);
    // 120 by 80 pixels at zoom factor 1, from the corner's view point.
    const s_point corner = view->GetZoom()->ScreenToView(from);
    ExpectBox(*tables[0], wxRealRect(corner.x.value, corner.y.value, 120 * kPixel, 80 * kPixel), 1e-9);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Table");
    EXPECT_EQ(view->GetModeKind(), 0);

    Undo();
    EXPECT_TRUE(All<ktTableBox>().empty());
}

TEST_F(BoxModesTest, ACancelledDialogMakesNoBoxAndRecordsNoStep)
{
    const struct
    {
        const char* command;
        int kind;
        const char* title;
    } cases[] = {
        {"DRAW_PICTURE_MODE", 32, "Select Image File"},
        {"DRAW_PLOT_MODE", 33, "Create Plot"},
        {"DRAW_TEXT_MODE", 23, "Edit Text"},
        {"DRAW_TABLE_MODE", 34, "Create Table"},
    };
    document->Modify(false);
    const std::size_t steps = Steps();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        dialogs.shown.clear();
        Tool(c.command, c.kind);
        Drag(wxPoint(60, 60), wxPoint(160, 140));
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{c.title});
        EXPECT_EQ(view->GetModeKind(), 0);
    }
    EXPECT_EQ(document->GetItemSet()->GetItems().size(), 0u);
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(BoxModesTest, AConfirmedPlotDialogMakesAPlotBoxHoldingItsData)
{
    Tool("DRAW_PLOT_MODE", 33);
    std::shared_ptr<ktPlotData> asked;
    dialogs.answer = [&asked](wxDialog& dialog) {
        auto* plot = dynamic_cast<ktPlotEditDialog*>(&dialog);
        if (!plot)
            return wxID_CANCEL;
        asked = plot->GetPlot();
        asked->max = 25;
        return wxID_OK;
    };
    // Dragged up and to the left: the box still starts at its smaller corner.
    Drag(wxPoint(300, 200), wxPoint(200, 120));
    const auto plots = All<ktPlotBox>();
    ASSERT_EQ(plots.size(), 1u);
    ASSERT_TRUE(asked);
    EXPECT_EQ(plots[0]->GetPlot(), asked);
    EXPECT_EQ(plots[0]->GetPlot()->max, 25);
    const s_point corner = view->GetZoom()->ScreenToView(wxPoint(200, 120));
    ExpectBox(*plots[0], wxRealRect(corner.x.value, corner.y.value, 100 * kPixel, 80 * kPixel), 1e-9);
    EXPECT_EQ(LastStepName(), "Add Plot");
}

TEST_F(BoxModesTest, TheTextEditorIsAtLeastEightyPixelsWideAndSmallBoxesOneLineHigh)
{
    // Pixels dragged at zoom factor 1, the editor's size, and the box's size in pixels: a box
    // that was enlarged ends at the editor's last pixel, one short of its size each way.
    // Negative sizes are dragged up and to the left: the box grows from its top left corner all
    // the same.
    const struct
    {
        int width, height;
        int editorWidth, editorHeight;
        int boxWidth, boxHeight;
    } cases[] = {
        {30, 20, 80, 24, 79, 23},
        {150, 60, 150, 24, 149, 23},
        {120, 100, 120, 100, 120, 100},
        {-30, -20, 80, 24, 79, 23},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        wxRect editorPixels;
        dialogs.answer = [&editorPixels](wxDialog& dialog) {
            auto* editor = dynamic_cast<ktTextEditor*>(&dialog);
            if (!editor)
                return wxID_CANCEL;
            editorPixels = editor->GetPixelRect();
            editor->GetBuffer().AddParagraph("Hello");
            return wxID_OK;
        };
        const std::size_t before = All<ktText>().size();
        Tool("DRAW_TEXT_MODE", 23);
        const wxPoint from(100, 100);
        const wxPoint to = from + wxPoint(c.width, c.height);
        Drag(from, to);
        EXPECT_EQ(editorPixels.GetSize(), wxSize(c.editorWidth, c.editorHeight));
        const auto texts = All<ktText>();
        ASSERT_EQ(texts.size(), before + 1);
        const s_point corner = view->GetZoom()->ScreenToView(wxPoint(std::min(from.x, to.x), std::min(from.y, to.y)));
        ExpectBox(*texts.back(), wxRealRect(corner.x.value, corner.y.value, c.boxWidth * kPixel, c.boxHeight * kPixel),
                  1e-6);
        EXPECT_NE(texts.back()->text.Find("Hello"), wxNOT_FOUND);
        EXPECT_EQ(LastStepName(), "Add Text");
    }
}

TEST_F(BoxModesTest, ZoomedInASmallTextBoxIsEnlargedInProportion)
{
    view->ZoomBy(2);
    ASSERT_NEAR(view->GetZoomFactor(), 2, 1e-9);
    wxRect editorPixels;
    dialogs.answer = [&editorPixels](wxDialog& dialog) {
        auto* editor = dynamic_cast<ktTextEditor*>(&dialog);
        editorPixels = editor ? editor->GetPixelRect() : wxRect();
        if (editor)
            editor->GetBuffer().AddParagraph("x");
        return editor ? wxID_OK : wxID_CANCEL;
    };
    Tool("DRAW_TEXT_MODE", 23);
    const wxPoint from(100, 100);
    // 60 by 40 pixels at zoom 2 are 30 by 20 at zoom 1.
    Drag(from, from + wxPoint(60, 40));
    EXPECT_EQ(editorPixels.GetSize(), wxSize(80, 24));
    const auto texts = All<ktText>();
    ASSERT_EQ(texts.size(), 1u);
    // 79 by 23 pixels at zoom 1, whatever the zoom.
    EXPECT_NEAR(texts[0]->width, 79 * kPixel, 1e-6);
    EXPECT_NEAR(texts[0]->height, 23 * kPixel, 1e-6);
}

TEST_F(BoxModesTest, ATextBoxLargerThanALetterPageOrWithNothingTypedMakesNothing)
{
    document->Modify(false);
    const std::size_t steps = Steps();
    // Zoomed out to a quarter, 300 pixels are 300 / 0.25 * 25.4 / 96 = 317.5 view units wide.
    view->ZoomBy(0.25);
    ASSERT_NEAR(view->GetZoomFactor(), 0.25, 1e-9);
    dialogs.answer = [](wxDialog&) { return wxID_OK; };
    Tool("DRAW_TEXT_MODE", 23);
    Drag(wxPoint(20, 20), wxPoint(320, 120));
    EXPECT_TRUE(dialogs.shown.empty()) << "no editor for a box that is too large";
    EXPECT_EQ(view->GetModeKind(), 0);

    // The editor confirmed with nothing typed.
    Tool("DRAW_TEXT_MODE", 23);
    Drag(wxPoint(20, 20), wxPoint(60, 40));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(All<ktText>().empty());
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(document->IsModified());
}

TEST(TextBoxBodyTest, TheBodyIsWhatLiesBetweenTheBodyTagsWithoutItsLineBreaks)
{
    const struct
    {
        const char* html;
        const char* body;
    } cases[] = {
        {"<html><body>\r\n\r\n</body></html>", ""},
        {"<html><body></body></html>", ""},
        {"<html><head>t</head><body><p>Hi</p>\r\n</body></html>", "<p>Hi</p>"},
        // Without a body element the whole text is judged: never empty.
        {"<p>\r\n</p>", "<p></p>"},
        {"<html><body>only an opening", "<html><body>only an opening"},
        {"\r\n", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(TextBoxBody(c.html), c.body);
    }
}

TEST_F(BoxModesTest, APictureFileOfEachFormatBecomesAPictureBoxAsOneStep)
{
    const struct
    {
        const char* extension;
        wxBitmapType type;
    } cases[] = {
        {"png", wxBITMAP_TYPE_PNG},
        {"jpg", wxBITMAP_TYPE_JPEG},
        {"gif", wxBITMAP_TYPE_GIF},
        {"bmp", wxBITMAP_TYPE_BMP},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.extension);
        const wxString path = TempPath(wxString("picture.") + c.extension);
        // The toolkit writes a GIF only from a picture with a palette: its two colours.
        wxImage picture = TwoColours(false);
        if (c.type == wxBITMAP_TYPE_GIF)
        {
            unsigned char red[2] = {200, 30}, green[2] = {30, 30}, blue[2] = {30, 200};
            picture.SetPalette(wxPalette(2, red, green, blue));
        }
        ASSERT_TRUE(picture.SaveFile(path, c.type));
        std::vector<std::string> wildcards;
        std::vector<int> filters;
        dialogs.answer = [&](wxDialog& dialog) {
            if (auto* file = dynamic_cast<wxFileDialog*>(&dialog))
            {
                wildcards.push_back(file->GetWildcard().ToStdString());
                filters.push_back(file->GetFilterIndex());
            }
            return ChooseFile(dialog, path);
        };
        const std::size_t before = All<ktPicture>().size();
        const std::size_t steps = Steps();
        Tool("DRAW_PICTURE_MODE", 32);
        Drag(wxPoint(40, 40), wxPoint(120, 100));
        const auto pictures = All<ktPicture>();
        ASSERT_EQ(pictures.size(), before + 1);
        const std::shared_ptr<wxImageEx> image = pictures.back()->GetImage();
        ASSERT_TRUE(image && image->IsOk());
        EXPECT_EQ(image->GetWidth(), 40);
        EXPECT_EQ(image->GetHeight(), 30);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStepName(), "Add Picture");
        ASSERT_EQ(wildcards.size(), 1u);
        EXPECT_EQ(wildcards[0], "BMP files (*.bmp)|*.bmp|GIF files (*.gif)|*.gif|JPEG files (*.jpg)|*.jpg|"
                                "PCX files (*.pcx)|*.pcx|PNG files (*.png)|*.png|TIFF files (*.tif)|*.tif|"
                                "All files (*.*)|*.*");
        EXPECT_EQ(filters[0], 6) << "All files";
        wxRemoveFile(path);
    }
    Undo();
    EXPECT_EQ(All<ktPicture>().size(), 3u);
}

// A PNG whose header claims the size, with its checksum right, and nothing else of worth.
std::vector<unsigned char> PngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
    for (const unsigned char b : {8, 2, 0, 0, 0})
        bytes.push_back(b);
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 12; i < bytes.size(); ++i)
    {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(crc >> shift));
    return bytes;
}

TEST_F(BoxModesTest, APictureThatDoesNotLoadIsRefusedWithAMessageAndChangesNothing)
{
    const struct
    {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"not a picture", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
        {"a PNG claiming 60000 x 60000 pixels", PngClaiming(60000, 60000)},
        {"an empty file", {}},
    };
    document->Modify(false);
    const std::size_t steps = Steps();
    const std::size_t stored = ktImageManager::GetInstance()->GetCount();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = TempPath("broken.png");
        {
            wxFFile file(path, "wb");
            ASSERT_TRUE(file.IsOpened());
            if (!c.bytes.empty())
            {
                ASSERT_EQ(file.Write(c.bytes.data(), c.bytes.size()), c.bytes.size());
            }
        }
        notifier.messages.clear();
        dialogs.answer = [&path](wxDialog& dialog) { return ChooseFile(dialog, path); };
        Tool("DRAW_PICTURE_MODE", 32);
        Drag(wxPoint(40, 40), wxPoint(120, 100));
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_NE(notifier.messages[0].message.Find(path), wxNOT_FOUND);
        EXPECT_EQ(view->GetModeKind(), 0);
        wxRemoveFile(path);
    }
    EXPECT_TRUE(document->GetItemSet()->GetItems().empty());
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(ktImageManager::GetInstance()->GetCount(), stored) << "the picture store keeps nothing of them";
}

TEST_F(BoxModesTest, APicturePlacedWithTransparentPixelsMakesTheFigureSemiTransparent)
{
    const struct
    {
        const char* name;
        bool alpha;
        int expected;
    } cases[] = {
        {"opaque", false, 2},
        {"with an alpha channel, at transparency 0", true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        const wxString path = TempPath("alpha.png");
        ASSERT_TRUE(TwoColours(c.alpha).SaveFile(path, wxBITMAP_TYPE_PNG));
        dialogs.answer = [&path](wxDialog& dialog) { return ChooseFile(dialog, path); };
        Tool("DRAW_PICTURE_MODE", 32);
        Drag(wxPoint(40, 40), wxPoint(120, 100));
        ASSERT_EQ(All<ktPicture>().size(), 1u);
        EXPECT_EQ(All<ktPicture>()[0]->GetDisplayProperties().GetTransparency(All<ktPicture>()[0]->GetDisplayKind()), 0);
        EXPECT_EQ(view->HasSemiTransparentItems(), c.expected);
        wxRemoveFile(path);
    }
}
} // namespace file_ktBoxModesTest
