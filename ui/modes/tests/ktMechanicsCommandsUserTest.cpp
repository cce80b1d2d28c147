// A user adds forces from the mechanics menu, with the program's own value editor: on a point
// the force's arrow is drawn and its editor opens over the fresh names, kept by Esc as the
// command's step; along a vector the typed magnitude is the editor's own step. In a shown
// window, photographed with the editor open.
//
// The figure: P (0, 0) and Q (3, 0) with the vector from P to Q; 48 pixels to a world unit.

#include "EditModeFixture.h"

#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktAppliedForce.h"
#include "ui/modes/ktEditValueModes.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>

namespace file_ktMechanicsCommandsUserTest
{
using edit_mode_testing::AnsweringNotifier;

class MechanicsUserTest : public modes_testing::ModesTest
{
public:
    MechanicsUserTest()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
    ~MechanicsUserTest() override
    {
        if (view)
            view->PopAllModes();
    }

    bool MakeFigure(wxSize client)
    {
        if (!NewView(client))
            return false;
        p = AddPoint(0, 0);
        q = AddPoint(3, 0);
        pq = document->AddVector(p, q).lock();
        document->ResolveConstraints();
        Record();
        return p && q && pq;
    }

    void SelectOnly(const std::shared_ptr<ktItem>& item)
    {
        document->ClearSelection();
        item->SetSelected(true);
        document->ItemsChanged();
    }

    std::shared_ptr<ktAppliedForce> Force() const
    {
        for (const auto& item : document->GetItemSet()->GetItems())
            if (auto force = std::dynamic_pointer_cast<ktAppliedForce>(item))
                return force;
        return nullptr;
    }

    void Type(const std::string& text)
    {
        for (const char c : text)
            Char(c, static_cast<wxChar>(c));
    }

    // The editor's Esc restores its own opening state, which must hold the new force.
    modes_testing::RealSnapshots realSnapshots;
    AnsweringNotifier notifier;
    std::shared_ptr<ktItem> p, q, pq;
};

TEST_F(MechanicsUserTest, AForceOnAPointOpensItsEditorOverTheArrowAndEscKeepsIt)
{
    frame->SetSize(wxSize(640, 480));
    frame->Show();
    ASSERT_TRUE(MakeFigure(wxSize(500, 360)));
    ktCanvas* canvas = view->GetCanvas();
    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);
    view->CentreWorldOrigin();
    Record();
    const std::size_t steps = History();

    SelectOnly(p);
    Menu("MECHANICS_APPLIED_FORCE");
    const auto force = Force();
    ASSERT_NE(force, nullptr);
    auto* editor = dynamic_cast<ktDrawView::EditSymbolicMode*>(view->GetMode().get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Applied Force");

    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);
    const wxSize client = canvas->GetClientSize();
    wxBitmap shot(client.x, client.y, 24);
    {
        wxMemoryDC memory(shot);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx context(memory);
        canvas->Render(&context, true, true);
    }
    // The editor's box stands in the window, a black border around white.
    const wxImage pixels = shot.ConvertToImage();
    const wxRect box = editor->GetBoxRect();
    ASSERT_TRUE(wxRect(wxPoint(0, 0), client).Contains(box));
    EXPECT_LT(pixels.GetRed(box.x, box.y + box.height / 2), 80);
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        EXPECT_TRUE(shot.SaveFile(wxFileName(folder, "applied-force-editor.png").GetFullPath(), wxBITMAP_TYPE_PNG));
    }

    // Esc leaves the editor; the force stays with its fresh names, the command's one step.
    Key(wxEVT_KEY_DOWN, WXK_ESCAPE);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps + 1);
    ASSERT_NE(Force(), nullptr);
    EXPECT_EQ(Force()->GetValueExpression().Object()->Kind(), SymKind::Vector);
    frame->Hide();
}

TEST_F(MechanicsUserTest, TheMagnitudeTypedAlongAVectorIsTheEditorsOwnStep)
{
    ASSERT_TRUE(MakeFigure(wxSize(400, 300)));
    const std::size_t steps = History();
    SelectOnly(pq);
    Menu("MECHANICS_APPLIED_FORCE");
    ASSERT_NE(dynamic_cast<ktDrawView::EditSymbolicMode*>(view->GetMode().get()), nullptr);
    EXPECT_EQ(History(), steps + 1);
    const auto force = Force();
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(force->GetValueExpression().AsString(15), L"f");
    Paint();
    Type("5");
    Paint();
    EXPECT_TRUE(Char(WXK_RETURN, WXK_RETURN));
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps + 2);
    EXPECT_EQ(force->GetValueExpression().AsString(15), L"5");
    EXPECT_TRUE(notifier.messages.empty());
}
} // namespace file_ktMechanicsCommandsUserTest
