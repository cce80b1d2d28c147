#include "app/shell/ktApp.h"

#include "app/shell/ktFrame.h"
#include "ui/toolkit/PaneNames.h"
#include "ui/view/ktDrawView.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxXmlResourceEx.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace file_LayoutsAndMenusTest {


namespace fs = std::filesystem;

// A layout file holding one dialog of the name.
std::string DialogLayout(const std::string& name)
{
    return "<?xml version=\"1.0\"?>\n<resource xmlns=\"http://www.wxwidgets.org/wxxrc\" version=\"2.5.3.0\">"
           "<object class=\"wxDialog\" name=\"" + name + "\"><title>" + name + "</title></object></resource>\n";
}

void WriteZip(const fs::path& path, const std::map<std::string, std::string>& members)
{
    wxFFileOutputStream file(wxString::FromUTF8(path.string()));
    wxZipOutputStream zip(file);
    for (const auto& [name, contents] : members)
    {
        zip.PutNextEntry(wxString::FromUTF8(name));
        zip.Write(contents.data(), contents.size());
    }
    zip.Close();
}

// A program folder and a different working folder, each with resources of its own; the
// process-wide choices are put back afterwards.
class LayoutsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        working_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("plimsy-layouts-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "program" / "res");
        fs::create_directories(root_ / "elsewhere");
        SetProgramDir(wxString::FromUTF8((root_ / "program").string()) + "/");
        fs::current_path(root_ / "elsewhere");
    }

    void TearDown() override
    {
        fs::current_path(working_);
        fs::remove_all(root_);
        SetUseResourceArchive(true);
        ResetProgramDir();
    }

    // Whether the resource knows a dialog of the name.
    static bool Knows(wxXmlResource& resource, const char* name)
    {
        wxLogNull quiet;
        wxDialog* dialog = resource.LoadDialog(nullptr, name);
        if (dialog)
            dialog->Destroy();
        return dialog != nullptr;
    }

    fs::path working_;
    fs::path root_;
};


TEST_F(LayoutsTest, TheArchiveBesideTheProgramIsLoadedNotTheOneInTheWorkingDirectory)
{
    WriteZip(root_ / "program" / "res.zip", {{"kt_beside.xrc", DialogLayout("kt_beside")},
                                             {"kt_second.xrc", DialogLayout("kt_second")},
                                             {"picture.txt", "not a layout"}});
    WriteZip(root_ / "elsewhere" / "res.zip", {{"kt_stray.xrc", DialogLayout("kt_stray")}});
    SetUseResourceArchive(true);
    wxXmlResource resource;
    resource.InitAllHandlers();
    LoadProgramLayouts(resource, false);
    EXPECT_TRUE(Knows(resource, "kt_beside"));
    EXPECT_TRUE(Knows(resource, "kt_second"));
    EXPECT_FALSE(Knows(resource, "kt_stray"));
}

TEST_F(LayoutsTest, AMissingOrBrokenArchiveIsLoggedAndNothingLoads)
{
    struct Case
    {
        const char* label;
        const char* contents; // null: no archive
    };
    const Case cases[] = {{"missing", nullptr}, {"not a zip", "this is no archive"}, {"empty", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        fs::remove(root_ / "program" / "res.zip");
        if (c.contents)
            std::ofstream(root_ / "program" / "res.zip") << c.contents;
        wxXmlResource resource;
        resource.InitAllHandlers();
        {
            wxLogNull quiet;
            LoadProgramLayouts(resource, false);
        }
        EXPECT_FALSE(Knows(resource, "kt_about"));
    }
}

TEST_F(LayoutsTest, TheFolderGivesTheNamedLayoutsAndTheTestLayoutsOnlyWhenAsked)
{
    const std::vector<std::string> testLayouts = {"kt_test_save_to_db", "kt_test_load_from_db",
                                                  "kt_test_save_figure_to_db", "kt_test_load_figure_from_db",
                                                  "kt_test_edit_figure_categories", "kt_test_menu"};
    for (const std::string& name : testLayouts)
        std::ofstream(root_ / "program" / "res" / (name + ".xrc")) << DialogLayout(name);
    std::ofstream(root_ / "program" / "res" / "kt_about.xrc") << DialogLayout("kt_about");
    // A layout file the program does not name stays unread.
    std::ofstream(root_ / "program" / "res" / "kt_unnamed.xrc") << DialogLayout("kt_unnamed");
    SetUseResourceArchive(false);
    for (bool withTests : {false, true})
    {
        SCOPED_TRACE(withTests ? "test layouts" : "no test layouts");
        wxXmlResource resource;
        resource.InitAllHandlers();
        {
            // The program's other layout files are missing here.
            wxLogNull quiet;
            LoadProgramLayouts(resource, withTests);
        }
        EXPECT_TRUE(Knows(resource, "kt_about"));
        EXPECT_FALSE(Knows(resource, "kt_unnamed"));
        for (const std::string& name : testLayouts)
        {
            SCOPED_TRACE(name);
            EXPECT_EQ(Knows(resource, name.c_str()), withTests);
        }
    }
}

namespace {

// The labels of the menu's items, separators as "-", submenus' items after their label in
// brackets.
std::string Describe(const wxMenu* menu)
{
    std::string text;
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (!text.empty())
            text += " ";
        if (item->IsSeparator())
            text += "-";
        else
            text += item->GetItemLabelText().utf8_string();
        if (item->GetSubMenu())
            text += "[" + Describe(item->GetSubMenu()) + "]";
    }
    return text;
}

// A menu bar from the layout text, on a frame that owns it.
class MenuFixture
{
public:
    explicit MenuFixture(const std::string& menus)
    {
        const std::string text = "<?xml version=\"1.0\"?>\n<resource xmlns=\"http://www.wxwidgets.org/wxxrc\" "
                                 "version=\"2.5.3.0\"><object class=\"wxMenuBar\" name=\"bar\">" +
                                 menus + "</object></resource>";
        wxMemoryInputStream stream(text.data(), text.size());
        auto document = std::make_unique<wxXmlDocument>(stream);
        resource_.InitAllHandlers();
        resource_.LoadDocument(document.release(), "fixture");
        frame_ = new wxFrame(nullptr, wxID_ANY, "menus");
        bar_ = resource_.LoadMenuBar(frame_, "bar");
        frame_->SetMenuBar(bar_);
    }
    ~MenuFixture() { frame_->Destroy(); }
    wxMenuBar* Bar() const { return bar_; }

private:
    wxXmlResource resource_;
    wxFrame* frame_;
    wxMenuBar* bar_;
};

std::string Item(const char* name, const char* label)
{
    return std::string("<object class=\"wxMenuItem\" name=\"") + name + "\"><label>" + label + "</label></object>";
}
const std::string separator = "<object class=\"separator\"/>";

std::string Menu(const char* name, const char* label, const std::string& items)
{
    return std::string("<object class=\"wxMenu\" name=\"") + name + "\"><label>" + label + "</label>" + items +
           "</object>";
}

} // namespace

TEST(MainMenus, WithdrawnCommandsNeverAppearWhateverTheLayoutsHold)
{
    struct Case
    {
        const char* label;
        std::string menus;
        std::vector<std::string> expected; // per menu
    };
    const std::string exportPdf = Item("FILE_EXPORT_PDF", "PDF");
    const std::string updates = Item("HELP_CHECK_UPDATES", "Updates");
    const Case cases[] = {
        {"as the program's layout has them",
         Menu("F", "File", Item("A", "Open") + exportPdf + separator + Item("B", "Exit")) +
             Menu("H", "Help", Item("C", "Contents") + separator + updates + separator + Item("D", "About")),
         {"Open - Exit", "Contents - About"}},
        {"first in its menu, no separator above",
         Menu("H", "Help", updates + separator + Item("D", "About")),
         {"- About"}},
        {"an item, not a separator, above the update command stays",
         Menu("H", "Help", Item("C", "Contents") + updates),
         {"Contents"}},
        {"in submenus, and twice",
         Menu("F", "File", Menu("S", "Export", Item("A", "PNG") + exportPdf) + exportPdf) +
             Menu("H", "Help", Menu("T", "More", Item("C", "Web") + separator + updates) + separator + updates),
         {"Export[PNG]", "More[Web]"}},
        {"neither present", Menu("F", "File", Item("A", "Open")), {"Open"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        MenuFixture fixture(c.menus);
        ASSERT_NE(fixture.Bar(), nullptr);
        RemoveWithdrawnCommands(fixture.Bar());
        ASSERT_EQ(fixture.Bar()->GetMenuCount(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(Describe(fixture.Bar()->GetMenu(i)), c.expected[i]);
    }
}

TEST(MainMenus, TheLanguageMenuListsTheInstalledLanguagesAndChecksTheChosenOne)
{
    MenuFixture fixture(Menu("V", "View", Menu("LANGUAGE_MENU", "Language", "")));
    const std::map<wxString, int> languages = {
        {"English", wxLANGUAGE_ENGLISH}, {"French", wxLANGUAGE_FRENCH}, {"German", wxLANGUAGE_GERMAN}};
    FillLanguageMenu(fixture.Bar(), languages, wxLANGUAGE_FRENCH);
    wxMenu* menu = fixture.Bar()->FindItem(XRCID("LANGUAGE_MENU"))->GetSubMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    const char* labels[] = {"English", "French", "German"};
    const char* ids[] = {"LANGUAGE_01", "LANGUAGE_02", "LANGUAGE_03"};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(labels[i]);
        const wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->GetItemLabelText(), labels[i]);
        EXPECT_EQ(item->GetId(), wxXmlResource::GetXRCID(ids[i]));
        EXPECT_TRUE(item->IsRadio());
        EXPECT_EQ(item->IsChecked(), i == 1);
    }
}

TEST(MainMenus, ALanguageNotInstalledChecksNothingAndNoLanguageMenuIsNoFault)
{
    {
        MenuFixture fixture(Menu("V", "View", Menu("LANGUAGE_MENU", "Language", "")));
        FillLanguageMenu(fixture.Bar(), {{"English", wxLANGUAGE_ENGLISH}, {"German", wxLANGUAGE_GERMAN}},
                         wxLANGUAGE_JAPANESE);
        wxMenu* menu = fixture.Bar()->FindItem(XRCID("LANGUAGE_MENU"))->GetSubMenu();
        ASSERT_EQ(menu->GetMenuItemCount(), 2u);
        // A radio group always has one checked item in the toolkit; none is the chosen one here.
        int checkedGerman = menu->FindItemByPosition(1)->IsChecked() ? 1 : 0;
        EXPECT_EQ(checkedGerman, 0);
    }
    MenuFixture plain(Menu("V", "View", Item("A", "Zoom")));
    FillLanguageMenu(plain.Bar(), {{"English", wxLANGUAGE_ENGLISH}}, wxLANGUAGE_ENGLISH);
    EXPECT_EQ(Describe(plain.Bar()->GetMenu(0)), "Zoom");
    FillLanguageMenu(nullptr, {{"English", wxLANGUAGE_ENGLISH}}, wxLANGUAGE_ENGLISH);
}

// The program's own archive, as the build packs it beside the program, lays out the frame.
TEST(MainMenus, TheFrameIsLaidOutFromTheBuiltArchive)
{
    SetProgramDir(wxString::FromUTF8(fs::path(PLIMSY_EXECUTABLE).parent_path().string()) + "/");
    SetUseResourceArchive(true);
    wxXmlResourceEx* resource = wxXmlResourceEx::Get();
    resource->InitAllHandlers();
    LoadProgramLayouts(*resource, false);
    ktFrame* frame = new ktFrame("Plimsy", wxSize(500, 400));
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // File, Edit, Draw, Constrain, Construct, Calculate, Mechanics, View and Help.
    EXPECT_EQ(bar->GetMenuCount(), 9u);
    EXPECT_EQ(bar->FindMenu("Draw"), 2);
    EXPECT_NE(bar->FindItem(XRCID("DRAW_CIRCLE_MODE")), nullptr);
    EXPECT_EQ(bar->FindMenu("Mechanics"), 6);
    EXPECT_NE(bar->FindItem(XRCID("MECHANICS_MASS")), nullptr);
    EXPECT_NE(bar->FindItem(XRCID("RECENT_FILES")), nullptr);
    // The constraint commands have a menu of their own, after the Edit and Draw menus.
    EXPECT_EQ(bar->FindMenu("Constrain"), 3);
    EXPECT_NE(bar->FindItem(XRCID("CONSTRAIN_DISTANCE")), nullptr);
    EXPECT_EQ(bar->FindMenu("Construct"), 4);
    EXPECT_NE(bar->FindItem(XRCID("CONSTRUCT_MIDPOINT")), nullptr);
    EXPECT_NE(bar->FindItem(XRCID("CREATE_DISTANCE_ANNOTATION")), nullptr);
    EXPECT_EQ(bar->FindMenu("Calculate"), 5);
    EXPECT_NE(bar->FindItem(XRCID("CALC_DISTANCE_SYMBOLIC")), nullptr);
    EXPECT_NE(bar->FindItem(XRCID("CALC_DISTANCE_REAL")), nullptr);
    EXPECT_NE(bar->FindItem(XRCID("LANGUAGE_MENU")), nullptr);
    EXPECT_NE(bar->FindItem(wxID_UNDO), nullptr);
    RemoveWithdrawnCommands(bar);
    EXPECT_EQ(bar->FindItem(XRCID("FILE_EXPORT_PDF")), nullptr);
    EXPECT_EQ(bar->FindItem(XRCID("HELP_CHECK_UPDATES")), nullptr);
    frame->Destroy();
    delete wxXmlResourceEx::Set(nullptr);
    ResetProgramDir();
}

namespace {

// The frame laid out from the program's own archive, as the build packs it beside the program,
// test layouts included; the process-wide choices put back afterwards.
struct ArchiveFrame
{
    ArchiveFrame()
    {
        SetProgramDir(wxString::FromUTF8(fs::path(PLIMSY_EXECUTABLE).parent_path().string()) + "/");
        SetUseResourceArchive(true);
        resource = wxXmlResourceEx::Get();
        resource->InitAllHandlers();
        LoadProgramLayouts(*resource, true);
        frame = new ktFrame("Plimsy", wxSize(900, 700));
    }
    ~ArchiveFrame()
    {
        frame->Destroy();
        delete wxXmlResourceEx::Set(nullptr);
        ResetProgramDir();
    }
    ArchiveFrame(const ArchiveFrame&) = delete;
    ArchiveFrame& operator=(const ArchiveFrame&) = delete;

    wxXmlResourceEx* resource = nullptr;
    ktFrame* frame = nullptr;
};

// The menus the view and the frame open beside the menu bar: the context menus and the test
// menu.
const char* const kMenuLayouts[] = {"CONTEXT_MENU_SELECTION_DRAW", "CONTEXT_MENU_SELECTION_NONE_DRAW",
                                    "CONTEXT_MENU_CONVERT_DRAW",   "CONTEXT_MENU_NOTEBOOK",
                                    "CONTEXT_MENU_OUTPUT",         "TEST_MENU"};

} // namespace

// Every command a user can give must stand where a user finds it: each command of the view's
// table and of the frame's own table is an entry of a menu, a button of the tool bar or of a
// tool panel, or an entry of a context menu, as the program's archive lays them out. The few
// reached otherwise say how.
namespace {

void CollectMenu(const wxMenu* menu, std::set<int>& ids)
{
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        ids.insert(item->GetId());
        if (item->GetSubMenu())
            CollectMenu(item->GetSubMenu(), ids);
    }
}

void CollectWindows(const wxWindow* window, std::set<int>& ids)
{
    ids.insert(window->GetId());
    for (const wxWindow* child : window->GetChildren())
        CollectWindows(child, ids);
}

// The frame's own commands, as its table names them.
const char* const kFrameCommands[] = {
    "HELP_ABOUT", "HELP_CHECK_UPDATES", "HELP_INDEX", "HELP_SEARCH", "TEST_RUN_SUITE", "TEST_CREATE_CPP",
    "TEST_EVALUATE_EXPRESSION", "FILE_NEW_GRAPH", "FILE_OPEN_WORKSPACE", "FILE_SAVE_WORKSPACE",
    "FILE_SAVE_WORKSPACE_AS", "FILE_CLOSE_WORKSPACE", "FILE_LOAD_FIGURE_FROM_ORBEX", "VIEW_TOOL_PANEL_MAIN",
    "VIEW_TOOL_PANEL_DRAWING", "VIEW_TOOL_PANEL_CONSTRAINTS", "VIEW_TOOL_PANEL_ANNOTATIONS",
    "VIEW_TOOL_PANEL_CONSTRUCTIONS", "VIEW_TOOL_PANEL_CALCULATIONS", "VIEW_TOOL_PANEL_MECHANICS_INPUT",
    "VIEW_TOOL_PANEL_MECHANICS_OUTPUT", "VIEW_TOOL_PANEL_OUTPUT", "VIEW_TOOL_PANEL_SYMBOLS",
    "VIEW_TOOL_PANEL_ANNOTATION_SYMBOLS", "VIEW_TOOL_PANEL_VARIABLES", "VIEW_TOOL_CONFIG_ADD",
    "VIEW_TOOL_CONFIG_DELETE", "VIEW_TOOL_CONFIG_DEFAULT", "VIEW_TOOL_CONFIG_SET", "ANGLE_MODE_CHANGE",
};

// The commands no layout holds, each with the way it is reached instead.
struct ReachedOtherwise
{
    const char* prefix;
    const char* how;
};
const ReachedOtherwise kReachedOtherwise[] = {
    {"CURSOR_", "the arrow keys while a formula is typed in place"},
    {"LANGUAGE_", "the Language menu, filled at start-up with the installed languages"},
    {"VIEW_TOOL_PANEL_MECHANICS_", "nothing: the frame has no mechanics panels to show"},
    {"VIEW_TOOL_PANEL_OUTPUT", "nothing: the frame has no output panel to show"},
};

const ReachedOtherwise* HowReached(const std::string& command)
{
    for (const ReachedOtherwise& row : kReachedOtherwise)
        if (command.rfind(row.prefix, 0) == 0)
            return &row;
    return nullptr;
}

} // namespace

TEST(MainMenus, EveryCommandOfTheViewAndTheFrameStandsInAMenuAToolbarAPanelOrAContextMenu)
{
    const ArchiveFrame built;
    wxXmlResourceEx* resource = built.resource;
    ktFrame* frame = built.frame;
    ASSERT_NE(frame->GetMenuBar(), nullptr);

    std::set<int> shown;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t index = 0; index < bar->GetMenuCount(); ++index)
        CollectMenu(bar->GetMenu(index), shown);
    // The tool bar, the tool panels and the status line's angle choice.
    CollectWindows(frame, shown);
    if (auto* toolbar =
            dynamic_cast<wxAuiToolBar*>(frame->GetAuiManager().GetPane(PaneNames::MainToolbar).window))
        for (size_t index = 0; index < toolbar->GetToolCount(); ++index)
            shown.insert(toolbar->FindToolByIndex(static_cast<int>(index))->GetId());
    for (const char* layout : kMenuLayouts)
    {
        std::unique_ptr<wxMenu> menu(resource->LoadMenu(layout));
        ASSERT_NE(menu, nullptr) << layout;
        CollectMenu(menu.get(), shown);
    }

    std::vector<std::pair<std::string, int>> commands;
    for (const ktDrawView::CommandEntry& entry : ktDrawView::GetCommandTable())
        commands.emplace_back(entry.command ? entry.command : "stock " + std::to_string(entry.stockId),
                              ktDrawView::GetCommandId(entry));
    for (const char* command : kFrameCommands)
        commands.emplace_back(command, XRCID(command));
    commands.emplace_back("stock help", wxID_HELP);

    for (const auto& [command, id] : commands)
    {
        SCOPED_TRACE(command);
        if (HowReached(command))
            continue;
        EXPECT_EQ(shown.count(id), 1u) << command << " stands in no menu, tool bar, panel or context menu";
    }
    // The formula editor's arrows are its key bindings.
    std::set<int> bound;
    for (const wxAcceleratorEntry& binding : frame->GetKeyBindingSet(1))
        bound.insert(binding.GetCommand());
    for (const auto& [command, id] : commands)
    {
        if (command.rfind("CURSOR_", 0) == 0)
        {
            EXPECT_EQ(bound.count(id), 1u) << command;
        }
    }

}

namespace {

// The mnemonic of a label (lower case), or 0 without one; "&&" is a plain ampersand.
wxChar Mnemonic(const wxString& label)
{
    for (size_t i = 0; i + 1 < label.length(); ++i)
    {
        if (label[i] != '&')
            continue;
        if (label[i + 1] == '&')
        {
            ++i;
            continue;
        }
        return static_cast<wxChar>(wxTolower(label[i + 1]));
    }
    return 0;
}

void ExpectDistinctMnemonics(const wxMenu* menu, const std::string& path)
{
    std::map<wxChar, wxString> seen;
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        const wxString label = item->GetItemLabel().BeforeFirst('\t');
        if (const wxChar key = Mnemonic(label))
        {
            const auto [at, fresh] = seen.emplace(key, label);
            EXPECT_TRUE(fresh) << path << ": \"" << at->second << "\" and \"" << label << "\" share a mnemonic";
        }
        if (item->GetSubMenu())
            ExpectDistinctMnemonics(item->GetSubMenu(), path + " > " + item->GetItemLabelText().utf8_string());
    }
}

} // namespace

// Within a menu no two entries share a mnemonic: the toolkit then moves between them at that
// key instead of picking one, and a user reaching for one entry by the keyboard gets another.
TEST(MainMenus, NoTwoEntriesOfAMenuShareAMnemonic)
{
    const ArchiveFrame built;
    wxXmlResourceEx* resource = built.resource;
    ktFrame* frame = built.frame;
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::map<wxChar, wxString> titles;
    for (size_t index = 0; index < bar->GetMenuCount(); ++index)
    {
        const wxString title = bar->GetMenuLabel(index);
        if (const wxChar key = Mnemonic(title))
        {
            const auto [at, fresh] = titles.emplace(key, title);
            EXPECT_TRUE(fresh) << "menu bar: \"" << at->second << "\" and \"" << title << "\"";
        }
        ExpectDistinctMnemonics(bar->GetMenu(index), bar->GetMenuLabelText(index).utf8_string());
    }
    for (const char* layout : kMenuLayouts)
    {
        std::unique_ptr<wxMenu> menu(resource->LoadMenu(layout));
        ASSERT_NE(menu, nullptr) << layout;
        ExpectDistinctMnemonics(menu.get(), layout);
    }
}

} // namespace file_LayoutsAndMenusTest
