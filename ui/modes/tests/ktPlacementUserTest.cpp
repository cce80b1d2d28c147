// A new user's first figure with the placement tools, in a shown window: a photo dragged in
// with the picture tool shows its two halves where the box was dragged, a text box and a table
// are dragged beside it, an expression is clicked in and typed, and a point is hidden and
// shown again with the hide/show tool; each is one step, and undo takes them back in turn. The
// canvas is photographed at the end.
//
// The photo is 40 x 30 pixels, its left half blue (30, 30, 200) and its right half red
// (200, 30, 30); dragged over 120 x 90 pixels it is drawn three times its size.

#include "PlacementFixture.h"

#include "document/items/ktExpression.h"
#include "document/items/ktResizeableBox.h"
#include "ui/modes/ktExpressionModes.h"
#include "ui/rendering/ktBoxEditors.h"
#include "ui/testing/Screenshots.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <cstdlib>

namespace file_ktPlacementUserTest
{
using placement_testing::PlacementTest;

class PlacementUserTest : public PlacementTest
{
public:
    void Type(const std::string& text)
    {
        for (const char c : text)
            Char(c, static_cast<wxChar>(c));
    }

    static bool Near(const wxImage& picture, wxPoint at, int r, int g, int b)
    {
        return std::abs(picture.GetRed(at.x, at.y) - r) < 40 && std::abs(picture.GetGreen(at.x, at.y) - g) < 40 &&
               std::abs(picture.GetBlue(at.x, at.y) - b) < 40;
    }
};

TEST_F(PlacementUserTest, APhotoATextATableAnExpressionAndAHiddenPointEachOneStep)
{
    frame->SetSize(wxSize(700, 560));
    frame->Show();
    ASSERT_NE(NewView(wxSize(500, 400)), nullptr);
    const auto p = AddPoint(3, -2);
    document->ResolveConstraints();
    Record();
    const std::size_t start = Steps();

    // The photo, written as a camera would leave it on disk.
    wxImage photo(40, 30);
    photo.SetRGB(wxRect(0, 0, 40, 30), 200, 30, 30);
    photo.SetRGB(wxRect(0, 0, 20, 30), 30, 30, 200);
    const wxString path =
        wxFileName(wxFileName::GetTempDir(), wxString::Format("plimsy-user-photo-%lu.png", wxGetProcessId()))
            .GetFullPath();
    ASSERT_TRUE(photo.SaveFile(path, wxBITMAP_TYPE_PNG));
    dialogs.answer = [&](wxDialog& dialog) -> int {
        if (auto* file = dynamic_cast<wxFileDialog*>(&dialog))
        {
            file->SetPath(path);
            for (int k = 0; k < 100000 && file->GetPath() != path; ++k)
                wxTheApp->Yield(true);
            return wxID_OK;
        }
        if (auto* editor = dynamic_cast<ktTextEditor*>(&dialog))
        {
            editor->GetBuffer().AddParagraph("Notes");
            return wxID_OK;
        }
        if (auto* table = dynamic_cast<ktTableEditDialog*>(&dialog))
        {
            table->GetData()->rows = 4;
            return wxID_OK;
        }
        return wxID_CANCEL;
    };

    ASSERT_TRUE(Menu("DRAW_PICTURE_MODE"));
    Drag(wxPoint(30, 30), wxPoint(150, 120));
    ASSERT_EQ(All<ktPicture>().size(), 1u);
    ASSERT_TRUE(Menu("DRAW_TEXT_MODE"));
    Drag(wxPoint(200, 30), wxPoint(320, 90));
    ASSERT_EQ(All<ktText>().size(), 1u);
    ASSERT_TRUE(Menu("DRAW_TABLE_MODE"));
    Drag(wxPoint(30, 250), wxPoint(230, 370));
    ASSERT_EQ(All<ktTableBox>().size(), 1u);
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"Select Image File", "Edit Text", "Create Table"}));

    ASSERT_TRUE(Menu("DRAW_EXPRESSION_MODE"));
    Click(wxPoint(380, 200));
    ASSERT_EQ(view->GetModeKind(), ktDrawView::ExpressionEditKind);
    // The editor holds "0", selected: typing replaces it.
    Type("12+30");
    Paint();
    EXPECT_FALSE(view->FinishInPlaceEdit());
    const auto expressions = All<ktExpression>();
    ASSERT_EQ(expressions.size(), 1u);
    EXPECT_EQ(expressions[0]->GetLinearText(), L"12+30");
    EXPECT_EQ(view->GetModeKind(), 0);
    // The expression placed, then what was typed for it: a step each.
    EXPECT_EQ(Steps(), start + 5);

    // Hidden and shown again: two more steps.
    view->PushMode(GetModeFactory().CreateToolMode(*view, ktDrawView::HideShowMode::Kind));
    Record();
    Click(Pixel(3, -2));
    EXPECT_FALSE(p->GetDisplayProperties().GetVisible(p->GetDisplayKind()));
    // The tool shows the hidden point faded, so that it can be clicked back.
    KeepScreenshot(Paint(), "hide-show-tool.png");
    Record();
    Click(Pixel(3, -2));
    EXPECT_TRUE(p->GetDisplayProperties().GetVisible(p->GetDisplayKind()));
    view->PopMode();
    EXPECT_EQ(Steps(), start + 7);

    // The photo where it was dragged: 120 x 90 pixels from (30, 30), blue then red.
    const wxImage shown = Paint();
    EXPECT_TRUE(Near(shown, wxPoint(60, 75), 30, 30, 200)) << "the left half is blue";
    EXPECT_TRUE(Near(shown, wxPoint(120, 75), 200, 30, 30)) << "the right half is red";
    EXPECT_TRUE(Near(shown, wxPoint(170, 75), 255, 255, 255)) << "nothing right of the box";
    KeepScreenshot(shown, "placement-tools.png");

    // Undo, step by step: the hide/show pair, the typed expression, the expression, the table,
    // the text, the photo.
    for (int i = 0; i < 3; ++i)
        Undo();
    ASSERT_EQ(All<ktExpression>().size(), 1u);
    EXPECT_EQ(All<ktExpression>()[0]->GetLinearText(), L"0");
    Undo();
    EXPECT_TRUE(All<ktExpression>().empty());
    Undo();
    EXPECT_TRUE(All<ktTableBox>().empty());
    Undo();
    EXPECT_TRUE(All<ktText>().empty());
    EXPECT_EQ(All<ktPicture>().size(), 1u);
    Undo();
    EXPECT_TRUE(All<ktPicture>().empty());
    wxRemoveFile(path);
}
} // namespace file_ktPlacementUserTest
