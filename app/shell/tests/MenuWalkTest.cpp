// Every entry a user can reach in the real frame is picked once, as a user would pick it: each
// menu entry (the test menu's too) that its rule shows enabled, each toolbar button and each
// tool-panel button, in an empty document and again with a triangle selected, over the modes,
// output window and clipboard texts the program registers at start-up. A command whose
// machinery is not built must tell the user so and change nothing: if any path stopped the
// program, this test program would not finish.
#include "app/shell/tests/FrameFixture.h"

#include "document/items/ktFunction.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "output/Output.h"
#include "output/export/Export.h"
#include "ui/modes/ktModeRegistry.h"
#include "output/export/Export.h"
#include "ui/output/ktOutputWindow.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/awxButton.h"
#include "ui/view/ktClipboardServices.h"
#include "ui/view/ktGeneratorBodies.h"
#include "ui/view/ktImageExportDialogRunner.h"
#include "ui/view/ktOutputWindowFactory.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/msgdlg.h>

namespace file_MenuWalkTest {

using namespace frame_fixture;

constexpr const char* kUnavailable = "This command is not available yet.";

// Answers every dialog with Cancel and every message box with its first answer, noting the
// messages.
class CancellingDialogs : public ktModalRunner
{
public:
    CancellingDialogs() : previous_(SetModalRunner(this)) {}
    ~CancellingDialogs() override { SetModalRunner(previous_); }
    CancellingDialogs(const CancellingDialogs&) = delete;
    CancellingDialogs& operator=(const CancellingDialogs&) = delete;

    int Run(wxDialog& dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
        {
            messages.push_back(box->GetMessage());
            return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_NO : wxID_OK;
        }
        return wxID_CANCEL;
    }

    std::vector<wxString> messages;

private:
    ktModalRunner* previous_;
};

// The program's own services, as start-up registers them, for the test's life.
struct ProgramServices
{
    ProgramServices()
    {
        StartOutput();
        StartExport();
        StartModes();
        StartOutputWindows();
        StartExport();
    }
    ~ProgramServices()
    {
        RegisterImageExportDialogRunner(nullptr);
        RegisterCopyTextSource(nullptr);
        RegisterGeneratorBodies(nullptr);
        RegisterOutputWindowFactory(nullptr);
        RegisterModeFactory(nullptr);
    }
};

// Entries left out of the walk, each for a reason of the test's, never of the program's: the
// exit ends the test program; the print entries open the system's print dialogs, and Save of
// a figure never saved the toolkit's own file selector, which no seam answers; the update
// check would go to the network.
bool LeftOut(int id)
{
    static const std::set<int> ids = {wxID_EXIT,
                                      wxID_SAVE,
                                      wxID_PRINT,
                                      wxID_PRINT_SETUP,
                                      wxID_PREVIEW,
                                      XRCID("HELP_CHECK_UPDATES"),
                                      XRCID("FILE_EXPORT_PDF")};
    return ids.count(id) != 0;
}

class MenuWalkTest : public FrameTest
{
protected:
    // The figure the walk works on: empty, or a triangle with every item selected. Made again
    // whenever an entry changed it (closed it, added to it, left a tool on).
    void Prepare(bool triangle)
    {
        for (wxDocument* document : manager->GetDocumentsVector())
            document->Modify(false);
        manager->CloseDocuments(true);
        Settle();
        ChooseNew();
        figure_ = dynamic_cast<ktDoc*>(manager->GetCurrentDocument());
        ASSERT_NE(figure_, nullptr);
        if (triangle)
        {
            const auto a = figure_->AddPoint(s_point(0.0, 0.0), KRReal(0.0));
            const auto b = figure_->AddPoint(s_point(4.0, 0.0), KRReal(0.0));
            const auto c = figure_->AddPoint(s_point(1.0, 3.0), KRReal(0.0));
            figure_->AddLineSegment(a, b);
            figure_->AddLineSegment(b, c);
            figure_->AddLineSegment(c, a);
            figure_->SelectItems();
        }
        figure_->Modify(false);
        items_ = figure_->GetItemSet()->GetCount();
        selected_ = figure_->GetSelectionCount();
        Settle();
    }

    bool StillPrepared()
    {
        // An entry may have closed the figure: it is asked about only while the manager holds it.
        const wxDocVector documents = manager->GetDocumentsVector();
        if (documents.size() != 1 || documents[0] != figure_ || manager->GetCurrentDocument() != figure_)
            return false;
        ktDrawView* view = ViewOf(figure_);
        return view &&
               view->GetModeKind() == 0 && figure_->GetItemSet()->GetCount() == items_ &&
               figure_->GetSelectionCount() == selected_ && !figure_->IsModified();
    }

    // Asks the entry's rule as the menu asks it before it opens.
    bool IsEnabled(wxMenu& menu, wxMenuItem& item)
    {
        wxUpdateUIEvent update(item.GetId());
        update.SetEventObject(&menu);
        frame->ProcessWindowEvent(update);
        return !update.GetSetEnabled() || update.GetEnabled();
    }

    void Pick(int id, bool checked, wxObject* source)
    {
        wxCommandEvent pick(wxEVT_MENU, id);
        pick.SetEventObject(source);
        pick.SetInt(checked ? 0 : 1);
        frame->ProcessWindowEvent(pick);
        Settle();
    }

    void WalkMenu(wxMenu& menu, bool triangle, const wxString& path)
    {
        for (wxMenuItem* item : menu.GetMenuItems())
        {
            if (item->IsSeparator())
                continue;
            if (wxMenu* submenu = item->GetSubMenu())
            {
                WalkMenu(*submenu, triangle, path + " > " + item->GetItemLabelText());
                continue;
            }
            if (LeftOut(item->GetId()))
                continue;
            if (!StillPrepared())
                Prepare(triangle);
            if (!IsEnabled(menu, *item))
                continue;
            picked.push_back(path + " > " + item->GetItemLabelText());
            Pick(item->GetId(), item->IsCheckable() && item->IsChecked(), &menu);
        }
    }

    void WalkButtons(wxWindow& window, bool triangle)
    {
        for (wxWindow* child : window.GetChildren())
        {
            if (auto* button = dynamic_cast<awxButton*>(child))
            {
                if (!StillPrepared())
                    Prepare(triangle);
                picked.push_back("panel button " + wxXmlResource::FindXRCIDById(button->GetId()));
                // As the button sends its click: to its parent, from itself.
                wxCommandEvent click(wxEVT_MENU, button->GetId());
                click.SetEventObject(button);
                button->GetParent()->GetEventHandler()->ProcessEvent(click);
                Settle();
            }
            else if (auto* plain = dynamic_cast<wxButton*>(child); plain && plain->IsEnabled())
            {
                if (!StillPrepared())
                    Prepare(triangle);
                picked.push_back("panel button " + wxXmlResource::FindXRCIDById(plain->GetId()));
                wxCommandEvent click(wxEVT_BUTTON, plain->GetId());
                click.SetEventObject(plain);
                plain->ProcessWindowEvent(click);
                Settle();
            }
            WalkButtons(*child, triangle);
        }
    }

    void WalkToolbar(bool triangle)
    {
        auto* toolbar =
            dynamic_cast<wxAuiToolBar*>(frame->GetAuiManager().GetPane(PaneNames::MainToolbar).window);
        ASSERT_NE(toolbar, nullptr);
        for (size_t index = 0; index < toolbar->GetToolCount(); ++index)
        {
            wxAuiToolBarItem* tool = toolbar->FindToolByIndex(static_cast<int>(index));
            if (!tool || tool->GetKind() == wxITEM_SEPARATOR || tool->GetWindow() ||
                LeftOut(tool->GetId()))
                continue;
            if (!StillPrepared())
                Prepare(triangle);
            toolbar->UpdateWindowUI();
            if (!toolbar->GetToolEnabled(tool->GetId()))
                continue;
            picked.push_back("toolbar " + wxXmlResource::FindXRCIDById(tool->GetId()));
            wxCommandEvent click(wxEVT_TOOL, tool->GetId());
            click.SetEventObject(toolbar);
            toolbar->ProcessWindowEvent(click);
            Settle();
        }
    }

    void WalkEverything(bool triangle)
    {
        Prepare(triangle);
        wxMenuBar* bar = frame->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        for (size_t index = 0; index < bar->GetMenuCount(); ++index)
            WalkMenu(*bar->GetMenu(index), triangle, bar->GetMenuLabelText(index));
        WalkToolbar(triangle);
        wxAuiPaneInfoArray& panes = frame->GetAuiManager().GetAllPanes();
        for (size_t index = 0; index < panes.GetCount(); ++index)
            if (panes[index].window && panes[index].name != PaneNames::MainToolbar)
                WalkButtons(*panes[index].window, triangle);
    }

    ProgramServices services;
    CancellingDialogs dialogs;
    std::vector<wxString> picked;

private:
    ktDoc* figure_ = nullptr;
    size_t items_ = 0;
    std::size_t selected_ = 0;
};

TEST_F(MenuWalkTest, NoEntryOfTheMenusToolbarOrPanelsStopsTheProgram)
{
    testMenu = true;
    RegisteredFileFormat format;
    Build();
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    for (const bool triangle : {false, true})
        WalkEverything(triangle);
    // The walk reached the entries a user meets first, with a figure to work on.
    const auto reached = [this](const wxString& text) {
        return std::any_of(picked.begin(), picked.end(), [&](const wxString& p) { return p.Contains(text); });
    };
    EXPECT_TRUE(reached("Construct > Polygon"));
    // Its chooser cancelled, the image export shows nothing more.
    EXPECT_TRUE(reached("File > Export > Image..."));
    EXPECT_TRUE(reached("Edit > Select > All Measurements"));
    EXPECT_TRUE(reached("panel button CONSTRAIN_DISTANCE"));
    EXPECT_TRUE(reached("panel button DRAW_ENVELOPE_MODE"));
    EXPECT_GT(picked.size(), 100u);
}

// The entries whose machinery is not built are shown disabled; given anyway (a shortcut, a
// script) each says so and leaves the figure as it was.
TEST_F(MenuWalkTest, AnUnbuiltCommandIsDisabledAndGivenAnywayOnlySaysSo)
{
    testMenu = true;
    RegisteredFileFormat format;
    Build();
    ChooseNew();
    auto* figure = dynamic_cast<ktDoc*>(manager->GetCurrentDocument());
    ASSERT_NE(figure, nullptr);
    figure->AddPoint(s_point(1.0, 1.0), KRReal(0.0));
    figure->Modify(false);
    const size_t items = figure->GetItemSet()->GetCount();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->FindMenu("Test"), wxNOT_FOUND);
    for (const char* command : {"FILE_EXPORT_JAVA_APPLET", "FILE_LOAD_FIGURE_FROM_DB",
                                "FILE_SAVE_FIGURE_TO_DB", "TEST_RUN_SUITE", "TEST_CREATE_CPP",
                                "TEST_EVALUATE_EXPRESSION", "FILE_LOAD_FIGURE_FROM_ORBEX"})
    {
        SCOPED_TRACE(command);
        wxMenuItem* item = bar->FindItem(XRCID(command));
        ASSERT_NE(item, nullptr);
        wxMenu* menu = item->GetMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(IsEnabled(*menu, *item));
        dialogs.messages.clear();
        Pick(XRCID(command), false, menu);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], kUnavailable);
        EXPECT_EQ(figure->GetItemSet()->GetCount(), items);
        EXPECT_FALSE(figure->IsModified());
    }
}

// The locus from the real frame's "Construct > Locus" entry: a point held at (t, t^2), selected,
// the entry enabled, its question answered as a user types it: one step "Add Locus" with its
// curve.
TEST_F(MenuWalkTest, ALocusIsMadeFromTheConstructMenu)
{
    RegisteredFileFormat format;
    Build();
    ChooseNew();
    auto* figure = dynamic_cast<ktDoc*>(manager->GetCurrentDocument());
    ASSERT_NE(figure, nullptr);
    const SymScalar t(std::wstring(L"t"), KRReal(0.5), false);
    const auto point = figure->AddPoint(s_point(0.5, 0.25), KRReal(0.0));
    ASSERT_FALSE(figure->AddCoordinateConstraint(point, ktValue(SymExpression(SymPoint(t, t * t)), 0)).expired());
    figure->ClearSelection();
    point.lock()->SetSelected(true);
    Pump();
    wxMenuItem* entry = frame->GetMenuBar()->FindItem(XRCID("DRAW_LOCUS"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(IsEnabled(*entry->GetMenu(), *entry));

    struct LocusAnswers : ktModalRunner
    {
        LocusAnswers() : previous(SetModalRunner(this)) {}
        ~LocusAnswers() override { SetModalRunner(previous); }
        int Run(wxDialog& dialog) override
        {
            const std::pair<const char*, const char*> typed[] = {{"EDIT_LOCUS_PARAMETRIC_VARIABLE", "t"},
                                                                 {"EDIT_LOCUS_START_VALUE", "-1"},
                                                                 {"EDIT_LOCUS_END_VALUE", "1"}};
            for (const auto& [name, text] : typed)
                if (auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(XRCID(name))))
                    field->SetValue(text);
            ++shown;
            return wxID_OK;
        }
        ktModalRunner* previous;
        int shown = 0;
    } answers;
    Pick(XRCID("DRAW_LOCUS"), false, entry->GetMenu());
    EXPECT_EQ(answers.shown, 1);
    std::shared_ptr<ktLocus> locus;
    for (const auto& item : figure->GetItemSet()->GetItems())
        if (dynamic_cast<ktLocus*>(item.get()))
            locus = std::static_pointer_cast<ktLocus>(item);
    ASSERT_TRUE(locus);
    EXPECT_EQ(figure->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Add Locus");
    EXPECT_TRUE(locus->HasParametricForm());
}

// Without the test switch the menu bar has no test menu; with it, the test menu is the last.
TEST_F(MenuWalkTest, TheTestMenuFollowsTheTestSwitch)
{
    Build();
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->FindMenu("Test"), wxNOT_FOUND);
    const size_t plain = frame->GetMenuBar()->GetMenuCount();
    CloseFrame();
    testMenu = true;
    Build();
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    ASSERT_EQ(frame->GetMenuBar()->GetMenuCount(), plain + 1);
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabelText(plain), "Test");
    EXPECT_NE(frame->GetMenuBar()->FindItem(XRCID("TEST_RUN_SUITE")), nullptr);
}

} // namespace file_MenuWalkTest
