// Text boxes: the rich text laid out inside the box at any zoom, the pick pass, damaged texts,
// the one XML reader in the toolkit's list, the editor's OK and Cancel; and the rendered check
// of a faded picture beside a selected text box.

#include "BoxTesting.h"

#include "document/display/ktDisplayProperties.h"
#include "ui/rendering/ktBoxEditors.h"
#include "ui/rendering/ktPictureImage.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktTextImage.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/toolkit/wxRichTextXMLHandlerEx.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace file_ktTextImageTest
{
using box_testing::AnsweringRunner;
using box_testing::BoxDocument;

const wxString kLongText =
    "<html><p>The ladder slides down the wall while its foot moves away at a steady speed; "
    "how fast does the top fall when the foot is three metres out?</p></html>";

// Each line's range of characters, paragraph by paragraph.
std::vector<std::pair<long, long>> LineRanges(const wxRichTextBuffer& buffer)
{
    std::vector<std::pair<long, long>> ranges;
    for (wxRichTextObject* child : buffer.GetChildren())
        if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child))
            for (wxRichTextLine* line : paragraph->GetLines())
                ranges.emplace_back(line->GetAbsoluteRange().GetStart(), line->GetAbsoluteRange().GetEnd());
    return ranges;
}

// What a user typing over the whole text leaves.
void Replace(wxRichTextBuffer& buffer, const wxString& text)
{
    buffer.Clear();
    buffer.AddParagraph(text);
}

int XMLReaderCount()
{
    int count = 0;
    for (wxObject* handler : wxRichTextBuffer::GetHandlers())
        if (dynamic_cast<wxRichTextXMLHandlerEx*>(handler))
            ++count;
    return count;
}

struct TextBoxes : BoxDocument
{
    std::shared_ptr<ktText> Text(const wxRealRect& rect, const wxString& html)
    {
        const auto box = AddText(rect, wxString());
        box->SetHTML(html);
        return box;
    }
    // Paints on a white 400 x 300 picture through the anti-aliased context over its plain one.
    wxImage Paint(ktItemImage& image, const std::vector<std::shared_ptr<ktItem>>& items)
    {
        wxBitmap bitmap(400, 300, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx smooth(memory);
            smooth.SetUnderlyingDC(&memory);
            vnDC painter(&smooth);
            for (const auto& item : items)
                image.Draw(&painter, &zoom, item);
        }
        return bitmap.ConvertToImage();
    }
    static int DarkPixels(const wxImage& picture, const wxRect& area)
    {
        int dark = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                if (picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 384)
                    ++dark;
        return dark;
    }
};

TEST_F(TextBoxes, AtZoomTwoTheLinesBreakWhereTheyBreakAtZoomOne)
{
    // 12 x 8 mm: 120 x 80 pixels at zoom 1, 240 x 160 at zoom 2, from (50, 20) or (100, 40).
    const auto box = Text(wxRealRect(5, 2, 12, 8), kLongText);
    ktTextImage image;
    const wxImage atOne = Paint(image, {box});
    const auto linesAtOne = LineRanges(image.GetBuffer());
    ASSERT_GT(linesAtOne.size(), 2u);

    zoom.SetZoomAndPan(KRReal(2.0), s_vector(0, 0));
    const wxImage atTwo = Paint(image, {box});
    EXPECT_EQ(LineRanges(image.GetBuffer()), linesAtOne);
    // The text stays inside its box and grows with it.
    EXPECT_GT(DarkPixels(atOne, wxRect(50, 20, 120, 80)), 50);
    EXPECT_EQ(DarkPixels(atOne, wxRect(0, 0, 50, 300)), 0);
    EXPECT_EQ(DarkPixels(atOne, wxRect(171, 0, 229, 300)), 0);
    EXPECT_GT(DarkPixels(atTwo, wxRect(100, 40, 240, 160)), 2 * DarkPixels(atOne, wxRect(50, 20, 120, 80)));
    EXPECT_EQ(DarkPixels(atTwo, wxRect(0, 0, 100, 300)), 0);
}

TEST_F(TextBoxes, APickPassRecordsExactlyTheBoxAndLaysNothingOut)
{
    const auto box = Text(wxRealRect(10, 5, 20, 10), kLongText);
    ktTextImage image;
    dc.drawing = false;
    dc.BeginRecording(kWholeItemTarget);
    image.Draw(&dc, &zoom, box);
    dc.EndRecording();
    EXPECT_EQ(box_testing::IdsWithShapes(dc.recorder), (std::set<int>{16}));
    EXPECT_EQ(dc.recorder.GetTargetBounds(16), wxRect(100, 50, 201, 101));
    EXPECT_TRUE(LineRanges(image.GetBuffer()).empty());
}

// Alpha 100 alone; alpha 255 at 50 % transparency: 255 x 127 / 255 = 127; both: 100 x 127 / 255 = 49.
TEST_F(TextBoxes, TheTextColoursAlphaAndTheBoxsTransparencyReachColoursStoredInTheText)
{
    const struct
    {
        int colourAlpha;
        int transparency;
        int expected;
    } cases[] = {{100, 0, 100}, {255, 50, 127}, {100, 50, 49}, {255, 0, 255}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.colourAlpha << ", " << c.transparency);
        const auto box =
            Text(wxRealRect(10, 5, 20, 10), "<html><p><span style=\"color:'00C000'\">green</span></p></html>");
        ktDisplayProperties properties = box->GetDisplayProperties();
        properties.SetTextColour(wxColour(0, 0, 0, static_cast<unsigned char>(c.colourAlpha)));
        properties.SetTransparency(c.transparency);
        box->SetDisplayProperties(properties);
        ktTextImage image;
        Paint(image, {box});
        bool found = false;
        for (wxRichTextObject* child : image.GetBuffer().GetChildren())
            if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child))
                for (wxRichTextObject* run : paragraph->GetChildren())
                    if (run->GetAttributes().HasTextColour() && run->GetAttributes().GetTextColour().Green() == 0xC0)
                    {
                        found = true;
                        EXPECT_EQ(run->GetAttributes().GetTextColour().Alpha(), c.expected);
                    }
        EXPECT_TRUE(found);
        EXPECT_EQ(image.GetBuffer().GetBasicStyle().GetTextColour().Alpha(), c.expected);
    }
}

// A log that counts the errors it is told.
class CountingLog : public wxLog
{
public:
    int errors = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            ++errors;
    }
};

TEST_F(TextBoxes, ADamagedTextDrawsEmptyAndIsRefusedOncePerChange)
{
    wxString deep;
    for (int i = 0; i < 300; ++i)
        deep += "<richtext>";
    const struct
    {
        const char* name;
        wxString text;
    } cases[] = {
        {"malformed", "<richtext version=\"1.0.0.0\"><paragraphlayout><paragraph><text>broken"},
        {"nested too deep", deep},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto box = AddText(wxRealRect(10, 5, 20, 10), c.text);
        ktTextImage image;
        auto* log = new CountingLog;
        wxLog* former = wxLog::SetActiveTarget(log);
        const wxImage first = Paint(image, {box});
        const int afterFirst = log->errors;
        Paint(image, {box});
        // Another box between the two paints makes the shared buffer read the text again.
        const auto other = Text(wxRealRect(1, 1, 2, 2), "<html><p>x</p></html>");
        Paint(image, {other, box});
        wxLog::SetActiveTarget(former);
        // Told once, at the first paint, however often the text is drawn.
        EXPECT_EQ(log->errors, afterFirst);
        delete log;
        EXPECT_EQ(DarkPixels(first, wxRect(100, 50, 201, 101)), 0);
        EXPECT_TRUE(LineRanges(image.GetBuffer()).size() <= 1u);
    }
}

TEST_F(TextBoxes, PlainTextNotYetConvertedIsShownAsItIs)
{
    const auto box = AddText(wxRealRect(10, 5, 20, 10), "Plain words");
    ktTextImage image;
    const wxImage painted = Paint(image, {box});
    EXPECT_GT(DarkPixels(painted, wxRect(100, 50, 201, 101)), 20);
    EXPECT_EQ(image.GetBuffer().GetText(), "Plain words");
}

TEST_F(TextBoxes, ThreeViewsLeaveOneXMLReaderInTheToolkitsList)
{
    {
        ktRendererSet first(ktRendererSetup{});
        ktRendererSet second(ktRendererSetup{});
        ktRendererSet third(ktRendererSetup{});
        EXPECT_EQ(XMLReaderCount(), 1);
    }
    ktTextImage another;
    EXPECT_EQ(XMLReaderCount(), 1);
}

TEST_F(TextBoxes, OkIsOneStepEditTextAndCancelChangesNothing)
{
    const auto box = Text(wxRealRect(10, 5, 20, 10), "<html><p>before</p></html>");
    const wxString before = box->text;
    ktTextImage image;
    const auto target = image.GetTarget(box, wxRect(), 16);
    zoom.SetZoomAndPan(KRReal(2.0), s_vector(3, 4));

    wxString shown;
    wxRect unzoomed;
    AnsweringRunner cancel([&](wxDialog& dialog) {
        auto& editor = dynamic_cast<ktTextEditor&>(dialog);
        shown = editor.GetBuffer().GetText();
        unzoomed = editor.GetPixelRect();
        Replace(editor.GetBuffer(), "after");
        return wxID_CANCEL;
    });
    document->Modify(false);
    const std::size_t steps = StepCount();
    EXPECT_FALSE(target->Activate(document, &zoom));
    EXPECT_EQ(shown, "before");
    // Zoom 1 without pan: (10, 5) to (30, 15) mm at 10 pixels a millimetre.
    EXPECT_EQ(unzoomed, wxRect(100, 50, 201, 101));
    EXPECT_EQ(box->text, before);
    EXPECT_EQ(StepCount(), steps);
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_FALSE(document->IsModified());

    AnsweringRunner ok([](wxDialog& dialog) {
        Replace(dynamic_cast<ktTextEditor&>(dialog).GetBuffer(), "after");
        return wxID_OK;
    });
    EXPECT_FALSE(target->Activate(document, &zoom));
    EXPECT_EQ(StepCount(), steps + 1);
    EXPECT_EQ(LastStepName(), "Edit Text");
    EXPECT_TRUE(document->IsModified());
    ktTextEditor reader(nullptr, wxID_ANY, wxRealRect(), wxRect(), "", wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE, "dialogBox");
    ASSERT_TRUE(reader.SetContent(box->text, wxRichTextAttr()));
    EXPECT_EQ(reader.GetBuffer().GetText(), "after");
}

// A face name comes from documents and the system: whatever it holds, the HTML keeps it inside
// its quoted style, and the text stays text.
TEST_F(TextBoxes, AFontFaceCannotBreakOutOfItsStyle)
{
    ktTextEditor editor(nullptr, wxID_ANY, wxRealRect(), wxRect(), "", wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE, "dialogBox");
    wxRichTextAttr style;
    style.SetFontFaceName("Evil';\" onmouseover=\"x()\"><script>a</script>");
    editor.GetBuffer().BeginStyle(style);
    editor.GetBuffer().AddParagraph("hello");
    editor.GetBuffer().EndStyle();
    const wxString html = editor.GetHTML();
    EXPECT_NE(html.Find("font-family:'Evil onmouseover=x()scripta/script';"), wxNOT_FOUND) << html;
    EXPECT_EQ(html.Find("<script"), wxNOT_FOUND) << html;
    EXPECT_EQ(html.Find("\" onmouseover"), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find(">hello</span>"), wxNOT_FOUND) << html;
}

// The rendered check: a picture at 50 % transparency and a selected text box in a 400 x 300
// picture, drawn through the renderer set as the view paints: the faded picture, the wrapped
// text, the frame, the eight black squares and the pin.
TEST_F(TextBoxes, RenderedPictureAndSelectedTextBox)
{
    wxImage photo(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            photo.SetRGB(x, y, 0, static_cast<unsigned char>(60 + 3 * x), 200);
    // The picture at (2, 2) mm, 12 x 8 mm: pixels (20, 20) to (140, 100).
    const auto picture = AddPicture(wxRealRect(2, 2, 12, 8), photo);
    ASSERT_TRUE(picture);
    ktDisplayProperties faded = picture->GetDisplayProperties();
    faded.SetTransparency(50);
    picture->SetDisplayProperties(faded);
    // The text at (18, 10) mm, 17 x 15 mm: pixels (180, 100) to (350, 250).
    const auto text = Text(wxRealRect(18, 10, 17, 15), kLongText);
    text->SetSelected(true);

    ktRendererSet renderers(ktRendererSetup{});
    ktItemImage* pictureImage = renderers.Find(*picture);
    ktItemImage* textImage = renderers.Find(*text);
    ASSERT_TRUE(pictureImage && textImage);
    wxBitmap bitmap(400, 300, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx smooth(memory);
        smooth.SetUnderlyingDC(&memory);
        vnDC painter(&smooth);
        pictureImage->Draw(&painter, &zoom, picture);
        textImage->Draw(&painter, &zoom, text);
    }
    const wxImage shot = bitmap.ConvertToImage();
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        shot.SaveFile(wxFileName(folder, "plimsy-boxes.png").GetFullPath(), wxBITMAP_TYPE_PNG);

    // The picture's blue 200 at alpha 127 over white: 255 - 127 * (255 - 200) / 255 = 228 by hand,
    // and its red 0: 255 - 127 = 128.
    EXPECT_NEAR(shot.GetRed(80, 60), 128, 3);
    EXPECT_NEAR(shot.GetBlue(80, 60), 228, 3);
    // The frame's corner pixels and a handle's middle are black.
    for (const wxPoint& p : {wxPoint(180, 100), wxPoint(350, 250), wxPoint(265, 100), wxPoint(182, 175)})
    {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_LT(shot.GetRed(p.x, p.y) + shot.GetGreen(p.x, p.y) + shot.GetBlue(p.x, p.y), 60);
    }
    // The handles reach 3 pixels out of the frame.
    EXPECT_LT(shot.GetRed(178, 98), 30);
    // The pin stands above and left of the corner: something drawn in (161, 81) to (176, 96).
    EXPECT_GT(DarkPixels(shot, wxRect(161, 81, 16, 16)), 0);
    // The text is inside the frame.
    EXPECT_GT(DarkPixels(shot, wxRect(183, 103, 165, 145)), 100);
}
} // namespace file_ktTextImageTest
