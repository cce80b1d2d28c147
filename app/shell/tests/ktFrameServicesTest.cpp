// The main frame's small services as a user meets them: saving, choosing and deleting panel
// arrangements and finding the last one back at the next start, the help book, the About box,
// the pictures the toolkit's windows take from the program, and the formula key bindings.
#include "app/shell/tests/FrameFixture.h"

#include "app/shell/ktArtProvider.h"
#include "app/shell/ktToolPanel.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/WorkspaceLayouts.h"
#include "ui/toolkit/wxDialogEx.h"
#include "ui/toolkit/wxHyperLink.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/xml/xml.h>
#include <wx/sstream.h>

namespace file_ktFrameServicesTest {

using namespace frame_fixture;

// Answers the frame's dialogs as the user would, without a modal loop, and remembers what
// each dialog offered.
class AnsweringRunner : public ktModalRunner
{
public:
    explicit AnsweringRunner(std::function<int(wxDialog&)> answer) : answer_(std::move(answer))
    {
        previous_ = SetModalRunner(this);
    }
    ~AnsweringRunner() override { SetModalRunner(previous_); }

    int Run(wxDialog& dialog) override
    {
        ++runs;
        return answer_(dialog);
    }

    int runs = 0;

private:
    std::function<int(wxDialog&)> answer_;
    ktModalRunner* previous_ = nullptr;
};

// The items a choice dialog offers.
std::vector<wxString> Offered(wxDialog& dialog)
{
    std::vector<wxString> items;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* list = dynamic_cast<wxListBoxBase*>(child))
            for (unsigned i = 0; i < list->GetCount(); ++i)
                items.push_back(list->GetString(i));
    return items;
}

class FrameServicesTest : public FrameTest
{
protected:
    void Command(const char* name)
    {
        wxCommandEvent choice(wxEVT_MENU, XRCID(name));
        choice.SetEventObject(frame);
        frame->ProcessWindowEvent(choice);
    }

    void Command(int id)
    {
        wxCommandEvent choice(wxEVT_MENU, id);
        choice.SetEventObject(frame);
        frame->ProcessWindowEvent(choice);
    }

    bool Enabled(const char* name)
    {
        wxUpdateUIEvent update(XRCID(name));
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return update.GetEnabled();
    }

    // Saves the frame's arrangement under the name as the user types it.
    void SaveArrangementAs(const wxString& typed)
    {
        AnsweringRunner answer([&](wxDialog& dialog) {
            auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog);
            EXPECT_NE(entry, nullptr);
            if (entry)
                entry->SetValue(typed);
            return wxID_OK;
        });
        Command("VIEW_TOOL_CONFIG_ADD");
        EXPECT_EQ(answer.runs, 1);
    }

    // The names the set dialog offers, choosing the one given (none: Cancel).
    std::vector<wxString> ChooseArrangement(const wxString& name)
    {
        std::vector<wxString> offered;
        AnsweringRunner answer([&](wxDialog& dialog) {
            offered = Offered(dialog);
            EXPECT_EQ(dialog.GetName(), "ToolConfigurationSetDialog");
            auto* choice = dynamic_cast<wxSingleChoiceDialog*>(&dialog);
            if (!choice || name.empty())
                return int(wxID_CANCEL);
            const auto at = std::find(offered.begin(), offered.end(), name);
            EXPECT_NE(at, offered.end()) << name;
            choice->SetSelection(static_cast<int>(at - offered.begin()));
            return int(wxID_OK);
        });
        Command("VIEW_TOOL_CONFIG_SET");
        return offered;
    }

    // The names the delete dialog offers, ticking those given.
    std::vector<wxString> DeleteArrangements(const std::vector<wxString>& names)
    {
        std::vector<wxString> offered;
        AnsweringRunner answer([&](wxDialog& dialog) {
            offered = Offered(dialog);
            EXPECT_EQ(dialog.GetName(), "ToolConfigurationDeleteDialog");
            auto* choice = dynamic_cast<wxMultiChoiceDialog*>(&dialog);
            wxArrayInt ticked;
            for (const wxString& name : names)
                for (size_t i = 0; i < offered.size(); ++i)
                    if (offered[i] == name)
                        ticked.push_back(static_cast<int>(i));
            if (choice)
            {
                choice->SetSelections(ticked);
                // What the OK button does before the dialog ends.
                choice->TransferDataFromWindow();
            }
            return int(wxID_OK);
        });
        Command("VIEW_TOOL_CONFIG_DELETE");
        return offered;
    }

    bool VariablesShown() { return frame->GetAuiManager().GetPane(PaneNames::Variables).IsShown(); }

    void ShowVariables(bool show)
    {
        frame->GetAuiManager().GetPane(PaneNames::Variables).Show(show);
        frame->GetAuiManager().Update();
    }

    // A help book of one page under the program folder's path given.
    void WriteHelpBook(const fs::path& relative, const std::string& title)
    {
        const fs::path book = ProgramDir() / relative;
        fs::create_directories(book.parent_path());
        WriteZip(wxString::FromUTF8(book.string()),
                 {{"book.hhp", "[OPTIONS]\nContents file=book.hhc\nIndex file=book.hhk\nTitle=" + title +
                                   "\nDefault topic=page.html\n\n[FILES]\npage.html\n"},
                  {"book.hhc", "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Page\">"
                               "<param name=\"Local\" value=\"page.html\"></object></ul>"},
                  {"book.hhk", "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"page\">"
                               "<param name=\"Local\" value=\"page.html\"></object></ul>"},
                  {"page.html", "<html><body>" + title + "</body></html>"}});
    }

    static wxString SelectedHelpPage(wxHtmlHelpController& help)
    {
        wxHtmlHelpWindow* window = help.GetHelpWindow();
        wxNotebook* notebook = nullptr;
        std::function<void(wxWindow&)> find = [&](wxWindow& parent) {
            for (wxWindow* child : parent.GetChildren())
                if (!notebook && !(notebook = dynamic_cast<wxNotebook*>(child)))
                    find(*child);
        };
        if (window)
            find(*window);
        return notebook && notebook->GetSelection() != wxNOT_FOUND
                   ? notebook->GetPageText(static_cast<size_t>(notebook->GetSelection()))
                   : wxString();
    }
};

// --- panel arrangements ---

TEST_F(FrameServicesTest, WithNothingSavedTheDialogsListTheTwoBuiltInArrangementsAndAreEnabled)
{
    Build();
    const std::vector<wxString> builtIn = {"Dynamic Geometry", "Geometry Publishing"};
    EXPECT_EQ(ChooseArrangement(wxString()), builtIn);
    EXPECT_EQ(DeleteArrangements({}), builtIn);
    EXPECT_TRUE(Enabled("VIEW_TOOL_CONFIG_SET"));
    EXPECT_TRUE(Enabled("VIEW_TOOL_CONFIG_DELETE"));
}

TEST_F(FrameServicesTest, AnArrangementSavedUnderANameComesBackWhenChosenAndGoesWhenDeleted)
{
    Build();
    ShowVariables(true);
    SaveArrangementAs("  Lesson ");
    EXPECT_EQ(PerspectiveStore().Load("Lesson"), frame->GetAuiManager().SavePerspective());

    ShowVariables(false);
    const std::vector<wxString> offered = ChooseArrangement("Lesson");
    EXPECT_EQ(offered, (std::vector<wxString>{"Dynamic Geometry", "Geometry Publishing", "Lesson"}));
    EXPECT_TRUE(VariablesShown());

    // The built-in names have no stored key: deleting them removes nothing and they stay.
    DeleteArrangements({"Dynamic Geometry", "Geometry Publishing", "Lesson"});
    EXPECT_EQ(PerspectiveStore().GetCount(), 2);
    EXPECT_EQ(ChooseArrangement(wxString()), (std::vector<wxString>{"Dynamic Geometry", "Geometry Publishing"}));
}

TEST_F(FrameServicesTest, ABlankOrCancelledNameSavesNothing)
{
    Build();
    SaveArrangementAs("   ");
    SaveArrangementAs("");
    {
        AnsweringRunner cancel([](wxDialog& dialog) {
            if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog))
                entry->SetValue("Kept back");
            return int(wxID_CANCEL);
        });
        Command("VIEW_TOOL_CONFIG_ADD");
    }
    EXPECT_EQ(PerspectiveStore().GetCount(), 2);
}

TEST_F(FrameServicesTest, SavingUnderABuiltInNameMakesThatNameLoadTheUsersArrangement)
{
    Build();
    ShowVariables(false);
    SaveArrangementAs("Dynamic Geometry");
    ShowVariables(true);
    const std::vector<wxString> offered = ChooseArrangement("Dynamic Geometry");
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Dynamic Geometry"), 2);
    // The built-in one shows the variables; the user's, loaded instead, does not.
    EXPECT_FALSE(VariablesShown());
}

// Where the user left a choice dialog is where it opens next time; a place no screen has, as a
// hand-edited settings file may hold, is not taken.
TEST_F(FrameServicesTest, AChoiceDialogOpensWhereTheUserLeftItAndRefusesAnImpossibleSize)
{
    Build();
    const wxRect moved(40, 50, 420, 330);
    {
        AnsweringRunner answer([&](wxDialog& dialog) {
            dialog.SetSize(moved);
            return int(wxID_CANCEL);
        });
        Command("VIEW_TOOL_CONFIG_SET");
        ASSERT_EQ(answer.runs, 1);
    }
    wxConfigBase* config = GetConfig(false);
    ASSERT_NE(config, nullptr);
    long stored = 0;
    EXPECT_TRUE(config->Read("/Persistent_Options/Window/ToolConfigurationSetDialog/w", &stored));
    EXPECT_EQ(stored, moved.width);

    wxRect opened;
    auto openAgain = [&] {
        AnsweringRunner answer([&](wxDialog& dialog) {
            opened = dialog.GetRect();
            return int(wxID_CANCEL);
        });
        Command("VIEW_TOOL_CONFIG_SET");
    };
    openAgain();
    EXPECT_EQ(opened, moved);

    config->Write("/Persistent_Options/Window/ToolConfigurationSetDialog/w", 20000L);
    openAgain();
    EXPECT_NE(opened.width, 20000);
    EXPECT_GT(opened.width, 0);
}

TEST_F(FrameServicesTest, TheDefaultArrangementIsTheOneTheFrameWasBuiltWith)
{
    Build();
    wxAuiManager& manager = frame->GetAuiManager();
    auto arrangement = [&] {
        std::map<wxString, std::tuple<bool, int, int, int>> panes;
        for (const char* pane : PaneNames::All)
        {
            const wxAuiPaneInfo& info = manager.GetPane(pane);
            if (info.IsOk())
                panes[pane] = {info.IsShown(), info.dock_direction, info.dock_row, info.dock_pos};
        }
        return panes;
    };
    const auto built = arrangement();
    ChooseArrangement("Geometry Publishing");
    ASSERT_NE(arrangement(), built);
    Command("VIEW_TOOL_CONFIG_DEFAULT");
    EXPECT_EQ(arrangement(), built);
}

// Whichever arrangement is chosen, every shown tool panel is as tall as its buttons need or
// scrolls to them, and the symbol panels hold a button for each symbol of their kind.
TEST_F(FrameServicesTest, AChosenArrangementShowsEachPanelWithAllItsButtons)
{
    Build();
    wxAuiManager& manager = frame->GetAuiManager();
    const auto buttonsOf = [&](const char* pane) {
        int count = 0;
        if (wxWindow* window = manager.GetPane(pane).window)
            for (const wxWindow* child : window->GetChildren())
                if (dynamic_cast<const wxButton*>(child))
                    ++count;
        return count;
    };
    EXPECT_EQ(buttonsOf(PaneNames::Symbols), 48);
    EXPECT_EQ(buttonsOf(PaneNames::AnnotationSymbols), 16);
    const auto eachPanelFits = [&](const char* arrangement) {
        SCOPED_TRACE(arrangement);
        int shown = 0;
        for (const char* name : PaneNames::All)
        {
            const wxAuiPaneInfo& pane = manager.GetPane(name);
            if (!pane.IsOk() || !pane.IsShown() || !dynamic_cast<ktToolPanel*>(pane.window))
                continue;
            ++shown;
            // A panel the column squeezes scrolls to the buttons it cannot show at once.
            const bool scrolls = pane.window->HasFlag(wxVSCROLL);
            EXPECT_TRUE(scrolls || pane.best_size.y >= pane.window->GetBestSize().y) << name;
        }
        EXPECT_GT(shown, 3);
    };
    ChooseArrangement("Geometry Publishing");
    eachPanelFits("Geometry Publishing");
    ASSERT_TRUE(manager.GetPane(PaneNames::Symbols).IsShown());
    Command("VIEW_TOOL_CONFIG_DEFAULT");
    eachPanelFits("the default");
}

TEST_F(FrameServicesTest, AtStartTheStoredArrangementComesBackWithTheToolbarAndPanelWidthsOfThisFrame)
{
    Build();
    // The arrangement a previous run stored: the toolbar with a gripper and 500 wide, every
    // panel 40 wide, the variables shown.
    wxAuiManager& manager = frame->GetAuiManager();
    manager.GetPane(PaneNames::MainToolbar).Gripper(true).BestSize(500, 34);
    for (const auto& [pane, width] : frame->GetPaneWidths())
        manager.GetPane(pane).BestSize(40, manager.GetPane(pane).best_size.y);
    manager.GetPane(PaneNames::Variables).Show(true);
    ASSERT_TRUE(PerspectiveStore().SaveCurrent(manager.SavePerspective()));
    ASSERT_TRUE(manager.LoadPerspective(frame->GetDefaultLayout()));
    ShowVariables(false);

    frame->RestoreToolPanelLayout();
    const wxAuiPaneInfo& toolbar = manager.GetPane(PaneNames::MainToolbar);
    EXPECT_FALSE(toolbar.HasGripper());
    EXPECT_EQ(toolbar.best_size, wxSize(782, 34));
    ASSERT_FALSE(frame->GetPaneWidths().empty());
    for (const auto& [pane, width] : frame->GetPaneWidths())
        EXPECT_EQ(manager.GetPane(pane).best_size.x, width) << pane;
    EXPECT_TRUE(VariablesShown());
}

TEST_F(FrameServicesTest, WithNoStoredArrangementTheFrameKeepsTheOneItWasBuiltWith)
{
    Build();
    ASSERT_TRUE(PerspectiveStore().LoadCurrent().empty());
    frame->RestoreToolPanelLayout();
    EXPECT_EQ(frame->GetAuiManager().SavePerspective(), frame->GetDefaultLayout());
    // A stored arrangement that is no arrangement is refused whole.
    ASSERT_TRUE(PerspectiveStore().SaveCurrent("layout2|name=Draw;state=x|dock_size(9"));
    frame->RestoreToolPanelLayout();
    EXPECT_EQ(frame->GetAuiManager().SavePerspective(), frame->GetDefaultLayout());
}

// --- help ---

TEST_F(FrameServicesTest, TheHelpBookIsTheStoredLanguagesWhenItExistsElseTheProgramsOwn)
{
    Build();
    WriteHelpBook("help.zip", "Own");
    WriteHelpBook(fs::path("locale") / "pt" / "help.zip", "Portuguese");
    WriteHelpBook(fs::path("locale") / "fr" / "help.zip", "French");
    fs::create_directories(ProgramDir() / "locale" / "es" / "help.zip");  // a folder, not a book
    const fs::path own = ProgramDir() / "help.zip";
    struct Case
    {
        const char* stored;  // nullptr: no "Locale" key
        fs::path book;
    };
    const Case cases[] = {
        {nullptr, own},
        {"pt_BR", ProgramDir() / "locale" / "pt" / "help.zip"},
        {"fr", ProgramDir() / "locale" / "fr" / "help.zip"},
        {"de", own},
        {"es", own},
        // A settings file is the user's: only a language the toolkit knows names a folder.
        {"../../fr", own},
        {"", own},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stored ? test.stored : "(none)");
        wxConfigBase* config = wxConfigBase::Get();
        config->SetPath("/");
        config->DeleteEntry("Locale");
        if (test.stored)
            config->Write("Locale", wxString::FromUTF8(test.stored));
        EXPECT_EQ(ktFrame::GetHelpBookPath(), wxString::FromUTF8(test.book.string()));
    }
}

TEST_F(FrameServicesTest, TheHelpCommandsOpenTheBookOnItsContentsIndexAndSearchPages)
{
    Build();
    WriteHelpBook("help.zip", "Plimsy test book");
    wxHtmlHelpController* help = frame->GetHelpController();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(frame->GetHelpController(), help);
    ASSERT_EQ(help->GetHelpData()->GetBookRecArray().size(), 1u);
    EXPECT_EQ(help->GetHelpData()->GetBookRecArray()[0].GetTitle(), "Plimsy test book");

    Command("HELP_INDEX");
    Pump();
    ASSERT_NE(help->GetFrame(), nullptr);
    EXPECT_TRUE(help->GetFrame()->IsShown());
    EXPECT_EQ(SelectedHelpPage(*help), wxGetTranslation("Index"));
    Command("HELP_SEARCH");
    Pump();
    EXPECT_EQ(SelectedHelpPage(*help), wxGetTranslation("Search"));
    for (int id : {int(wxID_HELP), int(wxID_HELP_CONTENTS), int(wxID_HELP_CONTEXT)})
    {
        Command("HELP_INDEX");
        Command(id);
        Pump();
        EXPECT_EQ(SelectedHelpPage(*help), wxGetTranslation("Contents")) << id;
    }
    // The help window's settings go into the program's settings under "/Help".
    CloseFrame();
    EXPECT_TRUE(wxConfigBase::Get()->HasGroup("/Help"));
}

// --- About ---

TEST_F(FrameServicesTest, AboutShowsBothVersionsAndTheSiteLinkAndIsMadeOnce)
{
    Build();
    int shown = 0;
    wxDialog* seen = nullptr;
    AnsweringRunner answer([&](wxDialog& dialog) {
        ++shown;
        seen = &dialog;
        return int(wxID_OK);
    });
    Command("HELP_ABOUT");
    Command("HELP_ABOUT");
    EXPECT_EQ(shown, 2);
    wxDialogEx* about = frame->GetAboutDialog();
    EXPECT_EQ(seen, about);
    auto label = [&](const char* name) {
        auto* text = dynamic_cast<wxStaticText*>(about->FindWindow(XRCID(name)));
        return text ? text->GetLabel() : wxString("(missing)");
    };
    // Filled once: a second fill would find no "%s" left, so the texts show it was not redone.
    EXPECT_EQ(label("DA_BUILD"), "Version 3.0.44");
    EXPECT_EQ(label("DA_ENGINE"), "Algebra engine version 2.5.36");
    auto* link = dynamic_cast<wxHyperLink*>(about->FindWindow("wxHyperLink"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetContainingSizer(), about->FindWindow(XRCID("DA_BUILD"))->GetContainingSizer());
    EXPECT_TRUE(link->GetURL().StartsWith("http://"));
    EXPECT_EQ(link->GetLabel() + "/", link->GetURL().Mid(7));
}

TEST_F(FrameServicesTest, AboutLabelsAreNeverUsedAsFormats)
{
    Build({"kt_about.xrc"});
    // A replaced archive's layout with conversions a format would read arguments for.
    auto* layout = new wxXmlDocument;
    wxStringInputStream text(
        "<?xml version=\"1.0\"?><resource xmlns=\"http://www.wxwidgets.org/wxxrc\" version=\"2.5.3.0\">"
        "<object class=\"wxDialog\" name=\"DIALOG_ABOUT_DRAW_DEMO\"><object class=\"wxBoxSizer\">"
        "<object class=\"sizeritem\"><object class=\"wxStaticText\" name=\"DA_BUILD\"><label>%n %d %s %s</label>"
        "</object></object><object class=\"sizeritem\"><object class=\"wxStaticText\" name=\"DA_ENGINE\">"
        "<label>100%</label></object></object></object></object></resource>");
    ASSERT_TRUE(layout->Load(text));
    ASSERT_TRUE(wxXmlResource::Get()->LoadDocument(layout, "hostile_about"));
    wxDialogEx* about = frame->GetAboutDialog();
    EXPECT_EQ(dynamic_cast<wxStaticText*>(about->FindWindow(XRCID("DA_BUILD")))->GetLabel(), "%n %d 3.0.44 %s");
    EXPECT_EQ(dynamic_cast<wxStaticText*>(about->FindWindow(XRCID("DA_ENGINE")))->GetLabel(), "100%");
}

TEST_F(FrameServicesTest, WithoutItsLayoutAboutStillShowsAnEmptyDialog)
{
    Build({"kt_about.xrc"});
    int shown = 0;
    AnsweringRunner answer([&](wxDialog&) {
        ++shown;
        return int(wxID_OK);
    });
    Command("HELP_ABOUT");
    EXPECT_EQ(shown, 1);
    ASSERT_NE(frame->GetAboutDialog(), nullptr);
    EXPECT_EQ(frame->GetAboutDialog()->FindWindow(XRCID("DA_BUILD")), nullptr);
}

// --- pictures for the toolkit's windows ---

TEST_F(FrameServicesTest, TheToolkitsWindowsGetTheProgramsPicturesAndTheirOwnForTheRest)
{
    Build({"art_print.png"});
    wxArtProvider::Push(new ktArtProvider);
    const wxBitmap up = wxArtProvider::GetBitmap(wxART_GO_UP, wxART_TOOLBAR);
    wxBitmap expected;
    ASSERT_TRUE(expected.LoadFile(wxString::FromUTF8((fs::path(PLIMSY_SOURCE_DIR) / "res" / "art_go_up.png").string()),
                                  wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(SameImage(up, expected));

    struct Probe : ktArtProvider
    {
        wxBitmap Ask(const wxArtID& id) { return CreateBitmap(id, wxART_OTHER, wxDefaultSize); }
    } probe;
    EXPECT_TRUE(probe.Ask(wxART_GO_UP).IsOk());
    EXPECT_FALSE(probe.Ask(wxART_QUESTION).IsOk());  // not in the table
    EXPECT_FALSE(probe.Ask(wxART_PRINT).IsOk());     // its picture is missing
    wxArtProvider::Pop();
}

TEST_F(FrameServicesTest, EveryArtPictureOfTheTableIsInTheResources)
{
    for (const char* id : {"wxART_ADD_BOOKMARK", "wxART_DEL_BOOKMARK", "wxART_GO_BACK", "wxART_GO_DOWN",
                           "wxART_GO_FORWARD", "wxART_GO_TO_PARENT", "wxART_GO_UP", "wxART_HELP_SETTINGS",
                           "wxART_HELP_SIDE_PANEL", "wxART_PRINT"})
    {
        const wxString picture = ktArtProvider::PictureFor(id);
        ASSERT_FALSE(picture.empty()) << id;
        wxBitmap loaded;
        EXPECT_TRUE(loaded.LoadFile(
            wxString::FromUTF8((fs::path(PLIMSY_SOURCE_DIR) / "res" / picture.ToStdString()).string()),
            wxBITMAP_TYPE_PNG))
            << id;
    }
}

// --- key bindings of formula editing ---

TEST_F(FrameServicesTest, SetOneBindsTheArrowsWithAndWithoutShiftAndTheOthersAreEmpty)
{
    Build();
    EXPECT_TRUE(frame->GetKeyBindingSet(0).empty());
    EXPECT_TRUE(frame->GetKeyBindingSet(2).empty());
    EXPECT_TRUE(frame->GetKeyBindingSet(3).empty());
    std::map<std::pair<int, int>, int> bound;
    for (const wxAcceleratorEntry& entry : frame->GetKeyBindingSet(1))
        bound[{entry.GetFlags(), entry.GetKeyCode()}] = entry.GetCommand();
    const std::map<std::pair<int, int>, int> expected = {
        {{wxACCEL_NORMAL, WXK_DOWN}, XRCID("CURSOR_DOWN")},   {{wxACCEL_SHIFT, WXK_DOWN}, XRCID("CURSOR_DOWN_SHIFT")},
        {{wxACCEL_NORMAL, WXK_LEFT}, XRCID("CURSOR_LEFT")},   {{wxACCEL_SHIFT, WXK_LEFT}, XRCID("CURSOR_LEFT_SHIFT")},
        {{wxACCEL_NORMAL, WXK_RIGHT}, XRCID("CURSOR_RIGHT")}, {{wxACCEL_SHIFT, WXK_RIGHT}, XRCID("CURSOR_RIGHT_SHIFT")},
        {{wxACCEL_NORMAL, WXK_UP}, XRCID("CURSOR_UP")},       {{wxACCEL_SHIFT, WXK_UP}, XRCID("CURSOR_UP_SHIFT")},
    };
    EXPECT_EQ(bound, expected);
    EXPECT_EQ(frame->GetActiveKeyBindingSet(), 0);
    frame->SetActiveKeyBindingSet(1);
    frame->SetActiveKeyBindingSet(7);
    EXPECT_EQ(frame->GetActiveKeyBindingSet(), 1);
}

} // namespace file_ktFrameServicesTest
