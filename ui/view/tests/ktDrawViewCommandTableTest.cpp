// The view's command table and the rules that enable and check its entries: every entry bound
// once for each of its events, the tools following the current mode and the document's kind,
// the copy-as entries offered for one selected result, hiding for a selection without axes.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktItemCodes.h"

#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace file_ktDrawViewCommandTableTest
{
using view_document_testing::ViewDocumentTest;

// A mode of a kind that takes the undo and the delete, so that the handlers' reach shows.
class KindMode : public ktDrawView::Mode
{
public:
    KindMode(int kind, std::vector<std::string>& log) : kind_(kind), log_(log) {}
    int GetKind() override { return kind_; }
    void OnUndo(wxCommandEvent&) override { log_.push_back("undo"); }
    bool OnDelete(wxCommandEvent&) override
    {
        log_.push_back("delete");
        return true;
    }
    void OnChar(wxKeyEvent& event) override { log_.push_back("char " + std::to_string(event.GetKeyCode())); }

private:
    int kind_;
    std::vector<std::string>& log_;
};

struct UpdateState
{
    bool enabledSet = false;
    bool enabled = false;
    bool checkedSet = false;
    bool checked = false;
};

class CommandTableTest : public ViewDocumentTest
{
protected:
    void Install(int kind)
    {
        view->PopAllModes();
        view->PushMode(std::make_shared<KindMode>(kind, log));
        log.clear();
    }

    UpdateState Update(int id)
    {
        wxUpdateUIEvent event(id);
        view->ProcessEvent(event);
        return UpdateState{event.GetSetEnabled(), event.GetEnabled(), event.GetSetChecked(), event.GetChecked()};
    }
    UpdateState Update(const char* command) { return Update(wxXmlResource::GetXRCID(command)); }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    void SelectOnly(const std::shared_ptr<ktItem>& item)
    {
        document->ClearSelection();
        if (item)
            item->SetSelected(true);
    }

    std::vector<std::string>& log = frame->log;
};

TEST_F(CommandTableTest, EachEntryIsBoundOnceForEachOfItsEvents)
{
    ASSERT_NE(NewView(), nullptr);
    std::set<std::pair<int, int>> bound;
    std::set<int> updated;
    for (const ktDrawView::CommandEntry& entry : ktDrawView::GetCommandTable())
    {
        const int id = ktDrawView::GetCommandId(entry);
        SCOPED_TRACE(entry.command ? entry.command : std::to_string(id).c_str());
        EXPECT_NE(id, wxID_NONE);
        if (entry.handler)
        {
            for (const int kind : {ktDrawView::MenuCommand, ktDrawView::ButtonCommand, ktDrawView::CheckBoxCommand})
            {
                if (entry.events & kind)
                {
                    EXPECT_TRUE(bound.insert({id, kind}).second);
                }
            }
        }
        if (entry.update)
        {
            EXPECT_TRUE(updated.insert(id).second);
            // The rule answers for the entry.
            EXPECT_TRUE(Update(id).enabledSet);
        }
    }
    // Saving is the document manager's to decide.
    EXPECT_EQ(updated.count(wxID_SAVE), 0u);
    EXPECT_EQ(updated.count(wxID_SAVEAS), 0u);
    // The twenty language entries, each offered.
    for (int n = 1; n <= 20; ++n)
    {
        const std::string name = wxString::Format("LANGUAGE_%02d", n).ToStdString();
        SCOPED_TRACE(name);
        EXPECT_EQ(updated.count(wxXmlResource::GetXRCID(name)), 1u);
        EXPECT_TRUE(Update(name.c_str()).enabled);
    }
    // The stock entries of printing and the clipboard; Cut only with something to cut.
    for (const int id : {5010, 5011, 5013, 5032, 5033})
        EXPECT_TRUE(Update(id).enabled) << id;
    EXPECT_FALSE(Update(5031).enabled);
}

TEST_F(CommandTableTest, TheBoundCommandsReachTheirHandlers)
{
    ASSERT_NE(NewView(), nullptr);
    Install(16);
    struct Case
    {
        wxEventType type;
        int id;
        std::string expected;
    };
    const Case cases[] = {
        {wxEVT_MENU, wxID_UNDO, "undo"},
        {wxEVT_BUTTON, wxID_UNDO, "undo"},
        {wxEVT_MENU, wxXmlResource::GetXRCID("EDIT_DELETE"), "delete"},
        {wxEVT_MENU, wxXmlResource::GetXRCID("CURSOR_UP_SHIFT"), "char 315"},
    };
    for (const Case& c : cases)
    {
        log.clear();
        wxCommandEvent event(c.type, c.id);
        view->ProcessEvent(event);
        ASSERT_FALSE(log.empty()) << c.expected;
        EXPECT_EQ(log.front(), c.expected);
    }
    // "VIEW_HIDE" hides the selection as one step.
    const auto a = AddPoint(1, 2);
    ASSERT_TRUE(a);
    SelectOnly(a);
    const std::size_t steps = History();
    wxCommandEvent hide(wxEVT_MENU, wxXmlResource::GetXRCID("VIEW_HIDE"));
    view->ProcessEvent(hide);
    EXPECT_FALSE(a->GetDisplayProperties().GetVisible(a->GetDisplayKind()));
    EXPECT_EQ(History(), steps + 1);
}

TEST_F(CommandTableTest, ToolsFollowTheCurrentModeAndTheDocumentsKind)
{
    ASSERT_NE(NewView(), nullptr);
    struct Case
    {
        const char* name;
        bool graph;
        int kind;
        const char* command;
        bool enabled, checked;
    };
    const Case cases[] = {
        {"the circle tool while circles are drawn", false, 9, "DRAW_CIRCLE_MODE", true, true},
        {"the circle tool in a graph", true, 9, "DRAW_CIRCLE_MODE", false, false},
        {"the point tool in a graph", true, 4, "DRAW_POINT_MODE", true, true},
        {"the point tool while circles are drawn", false, 9, "DRAW_POINT_MODE", true, false},
        {"selection while dragging", false, 1, "EDIT_SELECT_MODE", true, true},
        {"panning", false, 30, "VIEW_PAN_MODE", true, true},
        {"moving the geometry is not panning", false, 30, "EDIT_DRAG_GRID_MODE", true, false},
        {"the n-gon tool", false, 39, "DRAW_NGON_MODE", true, true},
        {"a kind without a tool", false, 15, "EDIT_SELECT_MODE", true, false},
        {"the segment tool in a graph", true, 0, "DRAW_LINE_SEGMENT_MODE", false, false},
        {"the text tool in a graph", true, 23, "DRAW_TEXT_MODE", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        document->documentKind = c.graph ? 1 : 0;
        Install(c.kind);
        const UpdateState state = Update(c.command);
        EXPECT_TRUE(state.enabledSet);
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_TRUE(state.checkedSet);
        EXPECT_EQ(state.checked, c.checked);
    }
    document->documentKind = 0;
    // No mode kind checks the function tool.
    for (int kind = -1; kind <= 40; ++kind)
    {
        Install(kind);
        EXPECT_FALSE(Update("DRAW_FUNCTION").checked) << kind;
    }
}

TEST_F(CommandTableTest, TheCopyMarqueeTakesOnlyTheToolRulesEnabledState)
{
    ASSERT_NE(NewView(), nullptr);
    for (const bool graph : {false, true})
    {
        document->documentKind = graph ? 1 : 0;
        Install(9);
        const UpdateState state = Update("EDIT_COPY_MARQUEE");
        EXPECT_TRUE(state.enabledSet && state.enabled) << graph;
        EXPECT_FALSE(state.checkedSet) << graph;
    }
}

TEST_F(CommandTableTest, HidingIsOfferedForASelectionWithoutAxes)
{
    ASSERT_NE(NewView(), nullptr);
    Install(0);
    const auto a = AddPoint(1, 1);
    ASSERT_TRUE(a);
    document->AddAxes();
    std::weak_ptr<ktItem> xAxis, yAxis;
    document->GetAxes(xAxis, yAxis);
    ASSERT_TRUE(xAxis.lock());

    SelectOnly(nullptr);
    EXPECT_FALSE(Update("VIEW_HIDE").enabled);
    SelectOnly(a);
    EXPECT_TRUE(Update("VIEW_HIDE").enabled);
    SelectOnly(xAxis.lock());
    EXPECT_FALSE(Update("VIEW_HIDE").enabled);
    a->SetSelected(true);
    EXPECT_FALSE(Update("VIEW_HIDE").enabled);
}

TEST_F(CommandTableTest, CopyAsIsOfferedForOneSelectedResultInTheSelectionMode)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 4);
    const auto c = AddPoint(6, 0);
    ASSERT_TRUE(a && b && c);
    const auto ac = document->AddLineSegment(a, c).lock();
    ASSERT_TRUE(ac);
    const auto distance = document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    const auto b2 = AddPoint(2, 0);
    const auto incidence = document->AddIncidence(b2, ac).lock();
    ASSERT_TRUE(incidence);
    // A valued constraint keeps a value but offers no result to copy: a copy would be empty.
    const auto constraint = document->AddDistanceConstraint(a, c, ktValue(std::wstring(L"6"), 0)).lock();
    ASSERT_TRUE(constraint);

    // The app copy writes the whole figure, so the selected item's own result does not matter
    // to it; the selection rule does.
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> selected;
        int kind;
        bool enabled;
        bool appEnabled;
    };
    const Case cases[] = {
        {"one distance measurement", distance, 0, true, true},
        {"the measurement while circles are drawn", distance, 9, false, false},
        {"one point", a, 0, false, false},
        {"one incidence", incidence, 0, false, false},
        {"one distance constraint", constraint, 0, false, true},
        {"nothing", nullptr, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Install(c.kind);
        SelectOnly(c.selected);
        for (const char* command : {"COPY_C", "COPY_MATHEMATICA_APPLET", "COPY_CONTENT_MATHML"})
        {
            const UpdateState state = Update(command);
            EXPECT_TRUE(state.enabledSet) << command;
            const bool app = std::string(command) == "COPY_MATHEMATICA_APPLET";
            EXPECT_EQ(state.enabled, app ? c.appEnabled : c.enabled) << command;
        }
    }
}

// The generators of the calculation, annotation, constraint and construction commands follow
// the document's availability set, in the selection mode only.
class GeneratorCommandTest : public CommandTableTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(NewView(), nullptr);
        a = AddPoint(0, 0);
        b = AddPoint(4, 0);
        c = AddPoint(0, 3);
        ASSERT_TRUE(a && b && c);
        ab = document->AddLineSegment(a, b).lock();
        ASSERT_TRUE(ab);
    }
    void Select(std::vector<std::weak_ptr<ktItem>> items) { document->SetSelection(items, true, true); }

    std::shared_ptr<ktItem> a, b, c, ab;
};

TEST_F(GeneratorCommandTest, TheSelectionEnablesTheGeneratorsOfItsItems)
{
    struct Case
    {
        const char* name;
        int kind;
        bool graph;
        std::vector<std::weak_ptr<ktItem>> selection;
        const char* command;
        bool enabled;
    };
    const Case cases[] = {
        {"a distance of two points", 0, false, {a, b}, "CALC_DISTANCE_REAL", true},
        {"but never its symbolic form", 0, false, {a, b}, "CALC_DISTANCE_SYMBOLIC", false},
        {"a midpoint of two points", 0, false, {a, b}, "CONSTRUCT_MIDPOINT", true},
        {"a distance annotation", 0, false, {a, b}, "CREATE_DISTANCE_ANNOTATION", true},
        {"no angle of two points", 0, false, {a, b}, "CALC_ANGLE_REAL", false},
        {"while circles are drawn", 9, false, {a, b}, "CALC_DISTANCE_REAL", false},
        {"while circles are drawn, a midpoint", 9, false, {a, b}, "CONSTRUCT_MIDPOINT", false},
        {"while dragging", 1, false, {a, b}, "CALC_DISTANCE_REAL", false},
        {"a graph has no constraints", 0, true, {a, b}, "CONSTRAIN_DISTANCE", false},
        {"nor distances", 0, true, {a, b}, "CALC_DISTANCE_REAL", false},
        {"but coordinates", 0, true, {a}, "CALC_COORDINATE_REAL", true},
        {"a locus of one point", 0, false, {a}, "DRAW_LOCUS", true},
        {"a locus in a graph", 0, true, {a}, "DRAW_LOCUS", false},
        {"a coordinate of one point", 0, false, {a}, "CALC_COORDINATE_REAL", true},
        {"nothing selected", 0, false, {}, "CALC_DISTANCE_REAL", false},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        document->documentKind = t.graph ? 1 : 0;
        Install(t.kind);
        Select(t.selection);
        const UpdateState state = Update(t.command);
        EXPECT_TRUE(state.enabledSet);
        EXPECT_EQ(state.enabled, t.enabled);
        EXPECT_FALSE(state.checkedSet);
    }
    document->documentKind = 0;
}

TEST_F(GeneratorCommandTest, CommandsThatShareATestSwitchTogether)
{
    Install(0);
    for (const bool selected : {true, false})
    {
        SCOPED_TRACE(selected);
        Select(selected ? std::vector<std::weak_ptr<ktItem>>{ab} : std::vector<std::weak_ptr<ktItem>>{a});
        EXPECT_EQ(Update("CREATE_DIRECTION_ANNOTATION").enabled, selected);
        EXPECT_EQ(Update("CREATE_SLOPE_ANNOTATION").enabled, selected);
        EXPECT_EQ(Update("CONSTRAIN_SLOPE").enabled, selected);
        EXPECT_EQ(Update("CONSTRAIN_DIRECTION").enabled, selected);
    }
}

TEST_F(GeneratorCommandTest, ACommandWithoutATestIsDisabled)
{
    Install(0);
    Select({a, b});
    wxUpdateUIEvent event(wxXmlResource::GetXRCID("NO_SUCH_GENERATOR_COMMAND"));
    event.Enable(true);
    view->OnUpdateGeneratorCommand(event);
    EXPECT_TRUE(event.GetSetEnabled());
    EXPECT_FALSE(event.GetEnabled());
}

TEST_F(GeneratorCommandTest, WithoutADocumentTheGeneratorsKeepTheirState)
{
    Install(0);
    view->SetDocument(nullptr);
    wxUpdateUIEvent generator(wxXmlResource::GetXRCID("CALC_DISTANCE_REAL"));
    view->OnUpdateGeneratorCommand(generator);
    EXPECT_FALSE(generator.GetSetEnabled());
    // The tools still follow the mode.
    const UpdateState tool = Update("EDIT_SELECT_MODE");
    EXPECT_TRUE(tool.enabledSet && tool.enabled);
    EXPECT_TRUE(tool.checked);
    view->SetDocument(document);
}

TEST_F(GeneratorCommandTest, ASubmenuIsOfferedWhenOneOfItsEntriesIsEnabled)
{
    Install(0);
    wxMenu menu;
    auto* construct = new wxMenu;
    construct->Append(wxXmlResource::GetXRCID("CONSTRUCT_ANGLE_BISECTOR"), "Bisector");
    construct->Append(wxXmlResource::GetXRCID("CONSTRUCT_MIDPOINT"), "Midpoint");
    const int constructId = wxXmlResource::GetXRCID("CONSTRUCT_MENU");
    menu.Append(constructId, "Construct", construct);
    const int plainId = wxXmlResource::GetXRCID("CALC_DISTANCE_REAL");
    menu.Append(plainId, "Distance");

    Select({a, b});
    EXPECT_TRUE(view->IsAnySubmenuCommandEnabled(&menu, constructId));
    Select({a});
    EXPECT_FALSE(view->IsAnySubmenuCommandEnabled(&menu, constructId));
    // An entry without a submenu, or none at all, offers nothing.
    Select({a, b});
    EXPECT_FALSE(view->IsAnySubmenuCommandEnabled(&menu, plainId));
    EXPECT_FALSE(view->IsAnySubmenuCommandEnabled(&menu, wxXmlResource::GetXRCID("CONSTRAIN_MENU")));
    EXPECT_FALSE(view->IsAnySubmenuCommandEnabled(nullptr, constructId));
}
} // namespace file_ktDrawViewCommandTableTest
