// The view's command catalogue, written out entry by entry from the command table's own
// description rather than from the code: for every identifier, the events it is bound for and
// the rule that enables it. The view's one table must bind each of them exactly once, with
// that rule.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/evaluation/ktValue.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/RecordingHandler.h"
#include "engine/core/RefineFlags.h"
#include "document/model/ktCommandAvailability.h"
#include "document/model/ktDocGuards.h"
#include "ui/testing/view/RecordingConflictDialogRunner.h"
#include "ui/view/ktClipboardServices.h"

#include <wx/xrc/xmlres.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace file_ktDrawViewCommandCatalogueTest
{
using view_document_testing::ViewDocumentTest;

// The rule a catalogue row names. Own: a rule of the command's own, none of the shared ones.
enum class Rule
{
    None,
    Enabled,
    Tool,
    Selection,
    CopyFormat,
    CopyMarquee,
    Own,
};

// Events: M menu, B button, C check box, U update.
struct Row
{
    std::string command; // empty for a stock identifier
    int stockId;
    const char* events;
    Rule rule;
};

std::vector<Row> Catalogue()
{
    std::vector<Row> rows;
    const auto add = [&rows](std::initializer_list<const char*> commands, const char* events, Rule rule) {
        for (const char* command : commands)
            rows.push_back(Row{command, 0, events, rule});
    };
    const auto stock = [&rows](int id, const char* events, Rule rule) { rows.push_back(Row{"", id, events, rule}); };

    // Stock commands. Saving gets no rule of the view: the document manager decides it.
    stock(5011, "MU", Rule::Enabled); // print set-up
    stock(5013, "MU", Rule::Enabled); // preview
    stock(5010, "MU", Rule::Enabled); // print
    stock(5007, "BM", Rule::None);    // undo
    stock(5003, "M", Rule::None);     // save
    stock(5004, "M", Rule::None);     // save as
    stock(5001, "M", Rule::None);     // close
    stock(5021, "M", Rule::None);     // close all
    stock(5032, "MU", Rule::Enabled); // copy
    stock(5031, "MU", Rule::Own);     // cut: only with something to cut
    stock(5033, "MU", Rule::Enabled); // paste

    // Selection and arrangement.
    add({"EDIT_SELECT_MODE"}, "BMU", Rule::Tool);
    add({"EDIT_SELECT_ALL", "EDIT_SELECT_ALL_LABELS", "EDIT_SELECT_ALL_POINTS", "EDIT_SELECT_ALL_CONSTRAINTS",
         "EDIT_SELECT_ALL_MEASUREMENTS", "EDIT_SELECT_ALL_ANNOTATIONS", "EDIT_CLEAR_SELECTION"},
        "MU", Rule::Enabled);
    add({"BRING_TO_FRONT", "BRING_FORWARD", "SEND_TO_BACK", "SEND_BACKWARD"}, "M", Rule::None);

    // Drawing tools, and the three drawing commands that are not modes.
    add({"DRAW_POINT_MODE", "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE", "DRAW_LINE_INFINITE_MODE",
         "DRAW_CIRCLE_MODE", "DRAW_NGON_MODE", "DRAW_POLYGON_MODE", "DRAW_ELLIPSE_MODE", "DRAW_HYPERBOLA_MODE",
         "DRAW_PARABOLA_MODE", "DRAW_TEXT_MODE", "DRAW_PICTURE_MODE", "DRAW_PLOT_MODE", "DRAW_TABLE_MODE",
         "DRAW_EXPRESSION_MODE", "DRAW_EXPRESSION_ANNOTATION_MODE", "DRAW_CURVE_APPROXIMATION", "DRAW_ARC"},
        "BMU", Rule::Tool);
    add({"DRAW_LOCUS", "DRAW_ENVELOPE"}, "BMU", Rule::Selection);
    // The drawing panel's envelope tool: the envelope command, by the same rule.
    add({"DRAW_ENVELOPE_MODE"}, "BMU", Rule::Selection);
    add({"DRAW_FUNCTION"}, "BMU", Rule::Tool);

    // Constructions.
    add({"CONSTRUCT_ANGLE_BISECTOR", "CONSTRUCT_INTERSECTION", "CONSTRUCT_MIDPOINT", "CONSTRUCT_PARALLEL",
         "CONSTRUCT_PERP_BISECTOR", "CONSTRUCT_POLYGON", "CONSTRUCT_PERPENDICULAR", "CONSTRUCT_TANGENT_TO_CURVE",
         "CONSTRUCT_DILATION", "CONSTRUCT_REFLECTION", "CONSTRUCT_ROTATION", "CONSTRUCT_TRANSLATION"},
        "BMU", Rule::Selection);
    add({"CONSTRUCT_AREA_UNDER_ARC"}, "BMU", Rule::Own);

    // Constraints.
    add({"CONSTRAIN_TANGENCY", "CONSTRAIN_SLOPE", "CONSTRAIN_DIRECTION", "CONSTRAIN_PERPENDICULAR",
         "CONSTRAIN_INCIDENCE", "CONSTRAIN_DISTANCE", "CONSTRAIN_ANGLE", "CONSTRAIN_CONGRUENCE",
         "CONSTRAIN_COORDINATE", "CONSTRAIN_CIRCLE_RADIUS", "CONSTRAIN_EQUATION_IMPLICIT", "CONSTRAIN_PARALLEL",
         "CONSTRAIN_POINT_PROPORTIONAL", "CONSTRAIN_VECTOR_COEFFICIENT"},
        "BMU", Rule::Selection);

    // Measurements.
    add({"CALC_ANGLE_SYMBOLIC", "CALC_ANGLE_REAL", "CALC_AREA_SYMBOLIC", "CALC_AREA_REAL",
         "CALC_CIRCLE_RADIUS_SYMBOLIC", "CALC_CIRCLE_RADIUS_REAL", "CALC_COORDINATE_SYMBOLIC",
         "CALC_COORDINATE_REAL", "CALC_DIRECTION_SYMBOLIC", "CALC_DIRECTION_REAL", "CALC_SLOPE_SYMBOLIC",
         "CALC_SLOPE_REAL", "CALC_DISTANCE_SYMBOLIC", "CALC_DISTANCE_REAL", "CALC_EQUATION_IMPLICIT_SYMBOLIC",
         "CALC_EQUATION_IMPLICIT_REAL", "CALC_EQUATION_PARAMETRIC_SYMBOLIC", "CALC_EQUATION_PARAMETRIC_REAL",
         "CALC_PERIMETER_SYMBOLIC", "CALC_PERIMETER_REAL", "CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC",
         "CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL"},
        "BMU", Rule::Selection);

    // Evaluation and output settings.
    add({"CALC_STOP", "CALC_GO"}, "MU", Rule::Own);
    add({"CALC_USE_ASSUMPTIONS", "CALC_USE_IV", "CALC_SHOW_NAME", "CALC_SHOW_IV", "CALC_SHOW_IN_OUTPUT_WINDOW",
         "CALC_SHOW_ON_DIAGRAM"},
        "MCU", Rule::Own);
    add({"CALC_CLOSE_OUTPUT_TAB"}, "MU", Rule::Own);
    add({"CALC_TOO_BIG_FOR_DIAGRAM"}, "CU", Rule::Own);

    // Annotations.
    add({"CREATE_ANGLE_ANNOTATION", "CREATE_ANGLE_CONGRUENCE_ANNOTATION", "CREATE_CIRCLE_RADIUS_ANNOTATION",
         "CREATE_CONGRUENCE_ANNOTATION", "CREATE_COORDINATE_ANNOTATION", "CREATE_DIRECTION_ANNOTATION",
         "CREATE_SLOPE_ANNOTATION", "CREATE_DISTANCE_ANNOTATION", "CREATE_VECTOR_COEFFICIENT_ANNOTATION",
         "CREATE_PERPENDICULAR_ANNOTATION", "CREATE_PARALLEL_ANNOTATION"},
        "BMU", Rule::Selection);

    // Mechanics.
    add({"MECHANICS_APPLIED_FORCE", "MECHANICS_FRICTION", "MECHANICS_APPLIED_TORQUE", "MECHANICS_MASS",
         "MECHANICS_MOMENT", "MECHANICS_SPRING_DAMPER_ACTUATOR", "MECHANICS_SPRING", "MECHANICS_DAMPER",
         "MECHANICS_ACTUATOR", "MECHANICS_VELOCITY_ACCELERATION", "MECHANICS_VELOCITY_ACCELERATION_SYMBOLIC",
         "MECHANICS_VELOCITY_ACCELERATION_REAL", "MECHANICS_REACTION_FORCE_SYMBOLIC",
         "MECHANICS_REACTION_FORCE_REAL", "MECHANICS_PIN_REACTION_SYMBOLIC", "MECHANICS_PIN_REACTION_REAL",
         "MECHANICS_RESULTANT_ACCELERATION_SYMBOLIC", "MECHANICS_RESULTANT_ACCELERATION_REAL"},
        "BMU", Rule::Own);
    add({"MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC"}, "MU", Rule::Own);

    // Editing.
    add({"EDIT_DELETE", "EDIT_SETTINGS"}, "MU", Rule::Enabled);
    add({"EDIT_DETAILS", "EDIT_PROPERTIES", "EDIT_CURVE_DOMAIN", "EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT",
         "EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT", "EDIT_CONVERT_SYMBOLIC_TO_REAL", "EDIT_CONVERT_REAL_TO_SYMBOLIC",
         "EDIT_FREE_CONSTRAINT", "EDIT_UNFREE_CONSTRAINT"},
        "MU", Rule::Own);

    // Copy formats.
    add({"EDIT_COPY_MARQUEE"}, "MU", Rule::CopyMarquee);
    add({"EDIT_COPY_DRAWING"}, "MU", Rule::Enabled);
    add({"COPY_CONTENT_MATHML", "COPY_PRESENTATION_MATHML", "COPY_TEX_WIKIPEDIA", "COPY_TEX_INLINE",
         "COPY_TEX_STANDALONE", "COPY_MATHEMATICA_INPUT", "COPY_MAPLE_INPUT", "COPY_DERIVE_INPUT",
         "COPY_MUPAD_INPUT", "COPY_MAXIMA_INPUT", "COPY_NSPIRE_INPUT", "COPY_STRING_INPUT", "COPY_C", "COPY_CPP",
         "COPY_JAVA", "COPY_JAVASCRIPT", "COPY_ACTIONSCRIPT", "COPY_CSHARP", "COPY_LUA", "COPY_VBA",
         "COPY_VB_DOTNET", "COPY_MATLAB", "COPY_MATHEMATICA_APPLET"},
        "MU", Rule::CopyFormat);

    // View.
    add({"EDIT_DRAG_GRID_MODE", "VIEW_PAN_MODE"}, "MU", Rule::Tool);
    add({"MOVE_OR_PAN_MODE", "VIEW_HIDE", "VIEW_SHOW", "VIEW_TOGGLE_SHOW", "VIEW_AXES", "VIEW_GRID",
         "VIEW_PAGE_BOUNDARIES", "VIEW_OUTPUT"},
        "MU", Rule::Own);
    add({"VIEW_TOGGLE_GRID", "VIEW_TOGGLE_MARKUP"}, "MU", Rule::Enabled);

    // Export.
    add({"FILE_EXPORT_EMF", "FILE_EXPORT_SVG", "FILE_EXPORT_EPS"}, "MU", Rule::Enabled);
    // The bitmap export is offered while its dialog is registered: the enabled rule would lead
    // to no dialog.
    add({"FILE_EXPORT_BITMAP"}, "MU", Rule::Own);
    // The app exports are offered only once their program writers are registered: until then
    // their own rule keeps them disabled, where the enabled rule would lead to no writer.
    add({"FILE_EXPORT_JAVA_APPLET", "FILE_EXPORT_JAVASCRIPT", "FILE_EXPORT_LUA", "FILE_EXPORT_WIDGET",
         "FILE_EXPORT_HTML"},
        "MU", Rule::Own);
    add({"FILE_EXPORT_ANIM"}, "MU", Rule::Own);

    // Zoom and scale.
    add({"VIEW_ZOOM_IN", "VIEW_ZOOM_OUT", "VIEW_ZOOM_FIT", "VIEW_ZOOM_PAGE", "VIEW_ZOOM_SELECTION",
         "GEOMETRY_SCALE_UP", "GEOMETRY_SCALE_DOWN", "GEOMETRY_SCALE_FIT", "GEOMETRY_SCALE_PAGE",
         "GEOMETRY_SCALE_SELECTION"},
        "MU", Rule::Enabled);
    add({"VIEW_BUTTON_ZOOM_IN", "VIEW_BUTTON_ZOOM_OUT", "VIEW_BUTTON_ZOOM_FIT", "VIEW_BUTTON_ZOOM_PAGE",
         "VIEW_BUTTON_ZOOM_SELECTION"},
        "MU", Rule::Own);

    // Figure library.
    add({"TEST_SAVE_TO_DB", "TEST_LOAD_FROM_DB", "TEST_EDIT_FIGURE_CATEGORIES"}, "M", Rule::None);
    // Offered while the library is registered.
    add({"TEST_SAVE_FIGURE_TO_DB", "FILE_SAVE_FIGURE_TO_DB", "TEST_LOAD_FIGURE_FROM_DB", "TEST_LOAD_FIGURE_FROM_ORBEX"},
        "MU", Rule::Own);
    add({"FILE_LOAD_FIGURE_FROM_DB"}, "MU", Rule::Own);

    // Formula editing.
    add({"CURSOR_DOWN", "CURSOR_DOWN_SHIFT", "CURSOR_LEFT", "CURSOR_LEFT_SHIFT", "CURSOR_RIGHT",
         "CURSOR_RIGHT_SHIFT", "CURSOR_UP", "CURSOR_UP_SHIFT", "OPERATION_ABS", "OPERATION_DIVIDE",
         "OPERATION_MULTIPLY", "OPERATION_PARENTHESES", "OPERATION_PIECEWISE", "OPERATION_SQRT",
         "OPERATION_SUBSCRIPT", "OPERATION_SUPERSCRIPT"},
        "M", Rule::None);
    for (const char* letter : {"ALPHA", "BETA", "CHI", "DELTA", "EPSILON", "PHI", "GAMMA", "ETA", "IOTA", "KAPPA",
                               "LAMDA", "MU", "NU", "OMICRON", "PI", "THETA", "RHO", "SIGMA", "TAU", "UPSILON",
                               "OMEGA", "XI", "PSI", "ZETA"})
        for (const char* letterCase : {"SYMBOL_LC_", "SYMBOL_UC_"})
            rows.push_back(Row{std::string(letterCase) + letter, 0, "M", Rule::None});
    add({"SYMBOL_ANGLE", "SYMBOL_APPROX_EQUAL", "SYMBOL_CONGRUENT", "SYMBOL_DEGREES", "SYMBOL_GT",
         "SYMBOL_GT_EQUAL", "SYMBOL_LT", "SYMBOL_LT_EQUAL", "SYMBOL_MEASURED_ANGLE", "SYMBOL_NOT_EQUAL",
         "SYMBOL_NOT_PARALLEL", "SYMBOL_PARALLEL", "SYMBOL_PLUS_MINUS", "SYMBOL_RIGHT_ANGLE", "SYMBOL_SIMILAR",
         "SYMBOL_TRIANGLE"},
        "M", Rule::None);

    // Language.
    for (int n = 1; n <= 20; ++n)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "LANGUAGE_%02d", n);
        rows.push_back(Row{name, 0, "MU", Rule::Enabled});
    }
    return rows;
}

// Event kinds the view's own command descriptions bind beyond the catalogue, kept: the
// selection commands, the zoom and scale commands, the symbol and operation commands and the
// recompute and curve-domain commands are also routed from panel buttons, and the too-big box
// also from its menu item. Letters as in Row.
const std::map<std::string, std::string>& KeptExtras()
{
    static const std::map<std::string, std::string> extras = [] {
        std::map<std::string, std::string> made;
        for (const char* command :
             {"EDIT_SELECT_ALL", "EDIT_SELECT_ALL_LABELS", "EDIT_SELECT_ALL_POINTS", "EDIT_SELECT_ALL_CONSTRAINTS",
              "EDIT_SELECT_ALL_MEASUREMENTS", "EDIT_SELECT_ALL_ANNOTATIONS", "VIEW_ZOOM_IN", "VIEW_ZOOM_OUT",
              "VIEW_ZOOM_FIT", "VIEW_ZOOM_PAGE", "VIEW_ZOOM_SELECTION", "GEOMETRY_SCALE_UP", "GEOMETRY_SCALE_DOWN",
              "GEOMETRY_SCALE_FIT", "GEOMETRY_SCALE_PAGE", "GEOMETRY_SCALE_SELECTION", "VIEW_BUTTON_ZOOM_IN",
              "VIEW_BUTTON_ZOOM_OUT", "VIEW_BUTTON_ZOOM_FIT", "VIEW_BUTTON_ZOOM_PAGE", "VIEW_BUTTON_ZOOM_SELECTION",
              "OPERATION_ABS", "OPERATION_DIVIDE", "OPERATION_MULTIPLY", "OPERATION_PARENTHESES",
              "OPERATION_PIECEWISE", "OPERATION_SQRT", "OPERATION_SUBSCRIPT", "OPERATION_SUPERSCRIPT", "CALC_GO",
              "EDIT_CURVE_DOMAIN"})
            made[command] = "B";
        for (const Row& row : Catalogue())
            if (row.command.rfind("SYMBOL_", 0) == 0)
                made[row.command] = "B";
        made["CALC_TOO_BIG_FOR_DIAGRAM"] = "M";
        return made;
    }();
    return extras;
}

std::string NameOf(const Row& row)
{
    return row.command.empty() ? std::to_string(row.stockId) : row.command;
}

int IdOf(const Row& row)
{
    return row.command.empty() ? row.stockId : wxXmlResource::GetXRCID(row.command);
}

bool Has(const char* events, char kind)
{
    return std::string(events).find(kind) != std::string::npos;
}

// What the view's table holds for one identifier, all its entries together.
struct Bound
{
    int entries = 0;
    int menu = 0, button = 0, checkBox = 0, update = 0;
    ktDrawView::UpdateRule rule = nullptr;
};

std::map<int, Bound> BoundById()
{
    std::map<int, Bound> bound;
    for (const ktDrawView::CommandEntry& entry : ktDrawView::GetCommandTable())
    {
        Bound& b = bound[ktDrawView::GetCommandId(entry)];
        ++b.entries;
        if (entry.handler)
        {
            b.menu += (entry.events & ktDrawView::MenuCommand) != 0;
            b.button += (entry.events & ktDrawView::ButtonCommand) != 0;
            b.checkBox += (entry.events & ktDrawView::CheckBoxCommand) != 0;
        }
        if (entry.update)
        {
            ++b.update;
            b.rule = entry.update;
        }
    }
    return bound;
}

// The differences of one row from the table, as text; empty when it agrees.
std::string Differences(const Row& row, const std::map<int, Bound>& bound)
{
    const auto found = bound.find(IdOf(row));
    if (found == bound.end())
        return "not in the table";
    const Bound& b = found->second;
    const auto kept = KeptExtras().find(NameOf(row));
    const std::string extra = kept == KeptExtras().end() ? "" : kept->second;
    std::string out;
    const auto once = [&out, &row, &extra](const char* what, char kind, int count) {
        const bool expected = Has(row.events, kind) || extra.find(kind) != std::string::npos;
        if (count != (expected ? 1 : 0))
            out += std::string(what) + " bound " + std::to_string(count) + " times, expected " +
                   (expected ? "1" : "0") + "; ";
    };
    once("menu", 'M', b.menu);
    once("button", 'B', b.button);
    once("check box", 'C', b.checkBox);
    once("update", 'U', b.update);
    if (b.entries != 1)
        out += std::to_string(b.entries) + " entries; ";
    const ktDrawView::UpdateRule shared[] = {&ktDrawView::OnUpdateEnabled, &ktDrawView::OnUpdateModeCommand,
                                             &ktDrawView::OnUpdateGeneratorCommand, &ktDrawView::OnUpdateCopyFormat,
                                             &ktDrawView::OnUpdateCopyMarquee};
    ktDrawView::UpdateRule expected = nullptr;
    switch (row.rule)
    {
    case Rule::Enabled: expected = shared[0]; break;
    case Rule::Tool: expected = shared[1]; break;
    case Rule::Selection: expected = shared[2]; break;
    case Rule::CopyFormat: expected = shared[3]; break;
    case Rule::CopyMarquee: expected = shared[4]; break;
    case Rule::None:
    case Rule::Own: break;
    }
    if (expected && b.rule != expected)
        out += "another rule than the shared one named; ";
    if (row.rule == Rule::Own && b.rule)
        for (const ktDrawView::UpdateRule rule : shared)
            if (b.rule == rule)
                out += "a shared rule where its own is named; ";
    return out;
}

class CommandCatalogueTest : public ViewDocumentTest
{
};

TEST(CommandCatalogue, TheCatalogueCountsTheTablesEventsAsTheDescriptionDoes)
{
    // The transcription is checked against the description's own totals: 313 menu, 219 update,
    // 101 button and 7 check-box entries, of which the view gives saving (two menu entries
    // with an update each) no update, and the output tab's close entry one of its own (it
    // is offered only while a selected result shows in the output window), so 218 here. The
    // view adds the drawing panel's envelope tool (menu, button and update) and an update to
    // the bitmap export and the four figure library entries, shown disabled while nothing
    // stands behind them: 314, 223 and 102.
    int menu = 0, update = 0, button = 0, checkBox = 0;
    std::set<std::string> names;
    for (const Row& row : Catalogue())
    {
        EXPECT_TRUE(names.insert(NameOf(row)).second) << NameOf(row) << " twice";
        menu += Has(row.events, 'M');
        update += Has(row.events, 'U');
        button += Has(row.events, 'B');
        checkBox += Has(row.events, 'C');
    }
    EXPECT_EQ(menu, 314);
    EXPECT_EQ(update, 223);
    EXPECT_EQ(button, 102);
    EXPECT_EQ(checkBox, 7);
}

TEST_F(CommandCatalogueTest, EveryEntryIsBoundOnceForItsEventsWithItsRule)
{
    ASSERT_NE(NewView(), nullptr);
    const std::map<int, Bound> bound = BoundById();
    for (const Row& row : Catalogue())
        EXPECT_EQ(Differences(row, bound), "") << NameOf(row);
}

TEST_F(CommandCatalogueTest, TheTableHoldsNothingTheCatalogueLacks)
{
    ASSERT_NE(NewView(), nullptr);
    std::set<int> catalogued;
    for (const Row& row : Catalogue())
        catalogued.insert(IdOf(row));
    for (const ktDrawView::CommandEntry& entry : ktDrawView::GetCommandTable())
        EXPECT_EQ(catalogued.count(ktDrawView::GetCommandId(entry)), 1u)
            << (entry.command ? entry.command : std::to_string(entry.stockId));
}
// The update rules read through the real table: a mode of a chosen kind, a selection, the
// document's kind and the tools-disabled flag.
class KindMode : public ktDrawView::Mode
{
public:
    explicit KindMode(int kind) : kind_(kind) {}
    int GetKind() override { return kind_; }

private:
    int kind_;
};

class CommandRulesTest : public ViewDocumentTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(NewView(), nullptr);
        a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(4, 0), KRReal(0.0)).lock();
        c = document->AddPoint(s_point(0, 3), KRReal(0.0)).lock();
        ASSERT_TRUE(a && b && c);
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        ASSERT_TRUE(ab && ac);
    }
    void TearDown() override
    {
        if (view)
            view->SetToolsDisabled(false);
        if (document)
            document->documentKind = 0;
    }

    void Install(int kind)
    {
        view->PopAllModes();
        if (kind >= 0)
            view->PushMode(std::make_shared<KindMode>(kind));
    }
    void Select(std::vector<std::weak_ptr<ktItem>> items) { document->SetSelection(items, true, true); }

    // The enabled state the table's rule gives the identifier; unset shows as -1.
    int Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        view->ProcessEvent(event);
        return event.GetSetEnabled() ? event.GetEnabled() : -1;
    }
    int Enabled(const std::string& command) { return Enabled(wxXmlResource::GetXRCID(command)); }

    std::vector<Row> RowsWith(Rule rule)
    {
        std::vector<Row> rows;
        for (const Row& row : Catalogue())
            if (row.rule == rule)
                rows.push_back(row);
        return rows;
    }

    std::shared_ptr<ktItem> a, b, c, ab, ac;
};

TEST_F(CommandRulesTest, TheToolsDisabledFlagSwitchesOffTheEnabledRuleOnly)
{
    Install(0);
    // One distance measurement selected: the copy formats' own rule offers them.
    const auto distance = document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    Select({distance});
    const std::vector<Row> enabledRule = RowsWith(Rule::Enabled);
    ASSERT_GE(enabledRule.size(), 40u);
    for (const bool disabled : {false, true})
    {
        SCOPED_TRACE(disabled);
        view->SetToolsDisabled(disabled);
        for (const Row& row : enabledRule)
            EXPECT_EQ(Enabled(IdOf(row)), disabled ? 0 : 1) << NameOf(row);
        for (const Row& row : RowsWith(Rule::CopyFormat))
            EXPECT_EQ(Enabled(IdOf(row)), 1) << NameOf(row);
        // The tools keep the rule of their own, which does not read the flag.
        EXPECT_EQ(Enabled("DRAW_CIRCLE_MODE"), 1);
    }
}

// Cut needs something to cut; the output tab's close entry a selected result that shows in the
// output window.
TEST_F(CommandRulesTest, CutAndClosingAnOutputTabAreOfferedOnlyWithSomethingToActOn)
{
    Install(0);
    const auto distance = document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    document->ClearSelection();
    EXPECT_EQ(Enabled(wxID_CUT), 0);
    EXPECT_EQ(Enabled("CALC_CLOSE_OUTPUT_TAB"), 0);

    Select({a});
    EXPECT_EQ(Enabled(wxID_CUT), 1);
    EXPECT_EQ(Enabled("CALC_CLOSE_OUTPUT_TAB"), 0);

    Select({distance});
    ktResultSettings settings;
    ASSERT_TRUE(document->GetSelectedResultSettings(settings));
    for (const bool shown : {false, true})
    {
        SCOPED_TRACE(shown ? "shown in the output window" : "not shown there");
        settings.SetShowInOutput(shown);
        ASSERT_TRUE(document->SetSelectedResultSettings(settings) || !shown);
        EXPECT_EQ(Enabled("CALC_CLOSE_OUTPUT_TAB"), shown ? 1 : 0);
        EXPECT_EQ(Enabled(wxID_CUT), 1);
    }
    view->SetToolsDisabled(true);
    EXPECT_EQ(Enabled(wxID_CUT), 0);
}

TEST_F(CommandRulesTest, AConstraintConflictDisablesTheToolsWhileItIsShown)
{
    struct Watching : RecordingConflictDialogRunner
    {
        ktDrawView* view = nullptr;
        bool disabledWhileShown = false;
        void ShowConflict(wxWindow* parent, ktDoc& document,
                          const std::shared_ptr<ktDocConstraintAddedReport>& conflict) override
        {
            disabledWhileShown = view->AreToolsDisabled();
            RecordingConflictDialogRunner::ShowConflict(parent, document, conflict);
        }
    } runner;
    runner.view = view;
    view->ShowConstraintConflict(std::make_shared<ktDocConstraintAddedReport>(std::weak_ptr<ktItem>(), nullptr));
    EXPECT_EQ(runner.shown, 1);
    EXPECT_TRUE(runner.disabledWhileShown);
    EXPECT_FALSE(view->AreToolsDisabled());
    EXPECT_EQ(Enabled("EDIT_SELECT_ALL"), 1);
}

TEST_F(CommandRulesTest, AnyModeButSelectionDisablesEverySelectionCommand)
{
    const std::vector<Row> selection = [] {
        std::vector<Row> rows;
        for (const Row& row : Catalogue())
            if (row.rule == Rule::Selection)
                rows.push_back(row);
        return rows;
    }();
    // The constructions, constraints, measurements and annotations, the locus and envelope,
    // and the drawing panel's envelope tool.
    ASSERT_EQ(selection.size(), 62u);
    const std::vector<Row> bound = RowsWith(Rule::Selection);
    // Two points, then two segments through a common point, offer a good part of them in
    // the selection mode.
    for (const std::vector<std::weak_ptr<ktItem>>& chosen :
         {std::vector<std::weak_ptr<ktItem>>{a, b}, std::vector<std::weak_ptr<ktItem>>{ab, ac}})
    {
        Select(chosen);
        Install(0);
        int offered = 0;
        for (const Row& row : bound)
            offered += Enabled(IdOf(row)) == 1;
        EXPECT_GE(offered, 3);
        // Dragging, points, circles, hide/show, text, and an empty mode stack.
        for (const int kind : {1, 4, 9, 22, 23, -1})
        {
            SCOPED_TRACE(kind);
            Install(kind);
            for (const Row& row : bound)
                EXPECT_EQ(Enabled(IdOf(row)), 0) << NameOf(row);
        }
    }
}

TEST_F(CommandRulesTest, CommandsThatShareACapabilitySwitchTogether)
{
    Install(0);
    struct Pair
    {
        const char* first;
        const char* second;
    };
    // Index 18 (direction and slope of a line), index 0 (an angle between two lines).
    const Pair pairs[] = {{"CALC_DIRECTION_REAL", "CALC_SLOPE_REAL"},
                          {"CREATE_ANGLE_ANNOTATION", "CREATE_PERPENDICULAR_ANNOTATION"}};
    const std::vector<std::vector<std::weak_ptr<ktItem>>> selections = {{ab}, {ab, ac}, {a}, {a, b}, {}};
    for (const Pair& pair : pairs)
    {
        int offered = 0;
        for (const auto& chosen : selections)
        {
            Select(chosen);
            const int first = Enabled(pair.first);
            EXPECT_EQ(first, Enabled(pair.second)) << pair.first << " with " << chosen.size() << " selected";
            offered += first == 1;
        }
        // One segment offers its direction, two segments their angle.
        EXPECT_EQ(offered, 1) << pair.first;
    }
    // The symbolic calculations stay off where the real ones are offered.
    Select({a, b});
    EXPECT_EQ(Enabled("CALC_DISTANCE_REAL"), 1);
    EXPECT_EQ(Enabled("CALC_DISTANCE_SYMBOLIC"), 0);
}

TEST_F(CommandRulesTest, TheCapabilityRowsAndTheGraphExclusionsAreTheTablesOwn)
{
    // The 68 command-to-capability rows of the table's description.
    const std::map<std::string, int> rows = {
        {"CREATE_ANGLE_ANNOTATION", 0}, {"CREATE_ANGLE_CONGRUENCE_ANNOTATION", 0},
        {"CREATE_PERPENDICULAR_ANNOTATION", 0}, {"CONSTRUCT_ANGLE_BISECTOR", 1}, {"CONSTRAIN_ANGLE", 3},
        {"CALC_ANGLE_SYMBOLIC", 4}, {"CALC_ANGLE_REAL", 4}, {"CALC_AREA_SYMBOLIC", 5}, {"CALC_AREA_REAL", 5},
        {"CREATE_CIRCLE_RADIUS_ANNOTATION", 7}, {"CONSTRAIN_CIRCLE_RADIUS", 8}, {"CALC_CIRCLE_RADIUS_SYMBOLIC", 9},
        {"CALC_CIRCLE_RADIUS_REAL", 9}, {"CREATE_CONGRUENCE_ANNOTATION", 10}, {"CONSTRAIN_CONGRUENCE", 11},
        {"CREATE_COORDINATE_ANNOTATION", 12}, {"CONSTRAIN_COORDINATE", 13}, {"CALC_COORDINATE_SYMBOLIC", 14},
        {"CALC_COORDINATE_REAL", 14}, {"CONSTRUCT_DILATION", 15}, {"CREATE_DIRECTION_ANNOTATION", 16},
        {"CREATE_SLOPE_ANNOTATION", 16}, {"CONSTRAIN_SLOPE", 17}, {"CONSTRAIN_DIRECTION", 17},
        {"CALC_DIRECTION_SYMBOLIC", 18}, {"CALC_DIRECTION_REAL", 18}, {"CALC_SLOPE_SYMBOLIC", 18},
        {"CALC_SLOPE_REAL", 18}, {"CREATE_DISTANCE_ANNOTATION", 19}, {"CONSTRAIN_DISTANCE", 20},
        {"CALC_DISTANCE_SYMBOLIC", 21}, {"CALC_DISTANCE_REAL", 21}, {"DRAW_ENVELOPE", 22},
        {"CONSTRAIN_EQUATION_IMPLICIT", 23}, {"CALC_EQUATION_IMPLICIT_SYMBOLIC", 24},
        {"CALC_EQUATION_IMPLICIT_REAL", 24}, {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", 24},
        {"CALC_EQUATION_PARAMETRIC_REAL", 24}, {"DRAW_EXPRESSION_ANNOTATION_MODE", 26}, {"CONSTRAIN_INCIDENCE", 27},
        {"CONSTRUCT_INTERSECTION", 28}, {"DRAW_LOCUS", 32}, {"MECHANICS_APPLIED_FORCE", 34},
        {"MECHANICS_APPLIED_TORQUE", 35}, {"MECHANICS_MASS", 36}, {"MECHANICS_MOMENT", 37},
        {"MECHANICS_SPRING_DAMPER_ACTUATOR", 38}, {"MECHANICS_VELOCITY_ACCELERATION", 39},
        {"CONSTRUCT_MIDPOINT", 41}, {"CONSTRUCT_PARALLEL", 43}, {"CREATE_PARALLEL_ANNOTATION", 44},
        {"CONSTRAIN_PARALLEL", 45}, {"CALC_PERIMETER_SYMBOLIC", 46}, {"CALC_PERIMETER_REAL", 46},
        {"CONSTRAIN_PERPENDICULAR", 47}, {"CONSTRUCT_PERP_BISECTOR", 48}, {"CONSTRUCT_PERPENDICULAR", 50},
        {"CONSTRAIN_POINT_PROPORTIONAL", 53}, {"CONSTRUCT_POLYGON", 54}, {"CONSTRUCT_REFLECTION", 57},
        {"CONSTRUCT_ROTATION", 58}, {"CONSTRAIN_TANGENCY", 59}, {"CONSTRUCT_TANGENT_TO_CURVE", 60},
        {"CONSTRUCT_TRANSLATION", 62}, {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", 64},
        {"CONSTRAIN_VECTOR_COEFFICIENT", 65}, {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", 66},
        {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", 66}};
    ASSERT_EQ(rows.size(), 68u);
    EXPECT_EQ(view->m_commandTests.size(), 68u);
    for (const auto& [command, index] : rows)
        EXPECT_EQ(view->GetCommandTest(wxString(command)), index) << command;

    // The 60 graph-document exclusions: among every catalogued command exactly these.
    std::set<std::string> excluded = {"DRAW_LOCUS", "DRAW_ENVELOPE", "DRAW_LINE_SEGMENT_MODE",
                                      "DRAW_LINE_VECTOR_MODE", "DRAW_LINE_INFINITE_MODE", "DRAW_CIRCLE_MODE",
                                      "DRAW_NGON_MODE", "DRAW_POLYGON_MODE", "DRAW_ELLIPSE_MODE",
                                      "DRAW_PARABOLA_MODE", "DRAW_HYPERBOLA_MODE", "DRAW_PLOT_MODE",
                                      "DRAW_TABLE_MODE", "CALC_ANGLE_SYMBOLIC", "CALC_ANGLE_REAL",
                                      "CALC_CIRCLE_RADIUS_SYMBOLIC", "CALC_CIRCLE_RADIUS_REAL",
                                      "CALC_DIRECTION_SYMBOLIC", "CALC_DIRECTION_REAL", "CALC_DISTANCE_SYMBOLIC",
                                      "CALC_DISTANCE_REAL", "CALC_SLOPE_SYMBOLIC", "CALC_SLOPE_REAL"};
    for (const Row& row : Catalogue())
        if (row.command.rfind("CONSTRAIN_", 0) == 0 ||
            (row.command.rfind("CONSTRUCT_", 0) == 0 && row.command != "CONSTRUCT_AREA_UNDER_ARC") ||
            row.command.rfind("CREATE_", 0) == 0)
            excluded.insert(row.command);
    ASSERT_EQ(excluded.size(), 60u);
    for (const Row& row : Catalogue())
        EXPECT_EQ(ktDrawView::IsAllowedInGraphDocument(IdOf(row)), excluded.count(NameOf(row)) == 0) << NameOf(row);
}

TEST_F(CommandRulesTest, AGraphDocumentBarsItsListAndNothingElse)
{
    Install(0);
    Select({a, b});
    // In a figure two points offer a distance constraint and the segment tool works.
    EXPECT_EQ(Enabled("CONSTRAIN_DISTANCE"), 1);
    document->documentKind = 1;
    EXPECT_EQ(Enabled("DRAW_LINE_SEGMENT_MODE"), 0);
    EXPECT_EQ(Enabled("DRAW_POINT_MODE"), 1);
    int constrain = 0;
    for (const Row& row : Catalogue())
        if (row.command.rfind("CONSTRAIN_", 0) == 0)
        {
            ++constrain;
            EXPECT_EQ(Enabled(IdOf(row)), 0) << NameOf(row);
        }
    EXPECT_EQ(constrain, 14);
    // The graph list leaves the mechanics measurements and the area under an arc to their
    // own rules.
    for (const char* command : {"CONSTRUCT_AREA_UNDER_ARC", "MECHANICS_REACTION_FORCE_SYMBOLIC",
                                "MECHANICS_REACTION_FORCE_REAL", "MECHANICS_PIN_REACTION_SYMBOLIC",
                                "MECHANICS_PIN_REACTION_REAL", "MECHANICS_RESULTANT_ACCELERATION_SYMBOLIC",
                                "MECHANICS_RESULTANT_ACCELERATION_REAL"})
        EXPECT_TRUE(ktDrawView::IsAllowedInGraphDocument(command)) << command;
}
TEST_F(CommandRulesTest, TheAxesAndGridCommandsStepAndShowTheirState)
{
    const auto press = [this](const char* command) {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
    };
    const auto checked = [this](const char* command) {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
        EXPECT_TRUE(event.GetSetChecked()) << command;
        return event.GetChecked();
    };
    view->SetAxesVisible(true);
    if (view->GetGridVisible())
        press("VIEW_GRID");
    ASSERT_TRUE(view->GetAxesVisible());
    ASSERT_FALSE(view->GetGridVisible());
    // From axes alone, four presses: both, neither, axes alone, both; each one step.
    struct Shown
    {
        bool axes, grid;
    };
    const Shown expected[] = {{true, true}, {false, false}, {true, false}, {true, true}};
    for (const Shown& state : expected)
    {
        const std::size_t steps = History();
        press("VIEW_TOGGLE_GRID");
        EXPECT_EQ(view->GetAxesVisible(), state.axes);
        EXPECT_EQ(view->GetGridVisible(), state.grid);
        EXPECT_EQ(checked("VIEW_AXES"), state.axes);
        EXPECT_EQ(checked("VIEW_GRID"), state.grid);
        EXPECT_EQ(History(), steps + 1);
    }
    press("VIEW_AXES");
    EXPECT_FALSE(view->GetAxesVisible());
    EXPECT_TRUE(view->GetGridVisible());
    press("VIEW_GRID");
    EXPECT_FALSE(view->GetGridVisible());
    EXPECT_EQ(Enabled("VIEW_AXES"), 1);
    view->SetToolsDisabled(true);
    EXPECT_EQ(Enabled("VIEW_GRID"), 0);
}

TEST_F(CommandRulesTest, UnfreeingIsOfferedForUnlockedValuedConstraintsOnly)
{
    const auto distance = document->AddDistanceConstraint(a, c, ktValue(std::wstring(L"3"), 0)).lock();
    ASSERT_TRUE(distance);
    struct Case
    {
        const char* name;
        bool unlocked;
        std::vector<std::weak_ptr<ktItem>> selection;
        int enabled;
    };
    const Case cases[] = {
        {"an unlocked constraint", true, {distance}, 1},
        {"a locked constraint", false, {distance}, 0},
        {"the unlocked constraint and a point", true, {distance, b}, 0},
        {"a point", true, {b}, 0},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        distance->SetConstraintFlag(t.unlocked);
        Select(t.selection);
        EXPECT_EQ(Enabled("EDIT_UNFREE_CONSTRAINT"), t.enabled);
    }
}

TEST_F(CommandRulesTest, EntriesWithoutARuleAreLeftAsTheyAre)
{
    // The test menu's library entries have no rule: the view does not touch them.
    for (const char* command : {"TEST_SAVE_TO_DB", "TEST_LOAD_FROM_DB",
                                "TEST_EDIT_FIGURE_CATEGORIES", "BRING_TO_FRONT"})
        EXPECT_EQ(Enabled(command), -1) << command;
    // Pressed, the library entries do nothing: no step, no selection change.
    Select({a});
    const std::size_t steps = History();
    for (const char* command : {"TEST_SAVE_TO_DB", "TEST_LOAD_FROM_DB", "TEST_EDIT_FIGURE_CATEGORIES"})
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        EXPECT_TRUE(view->ProcessEvent(event)) << command;
    }
    EXPECT_EQ(History(), steps);
    EXPECT_EQ(document->GetSelectionCount(), 1u);
}
TEST_F(CommandRulesTest, StopCancelsTheRunningEvaluationsAndIsOfferedOnlyWhileOneRuns)
{
    ktBackgroundEvaluate::SetStopTimeout(std::chrono::seconds(20));
    {
        // A worker held in its third refinement pass, polling its cancel flag.
        ControllableRefinement refine;
        refine.BlockAt(2);
        const auto handler = std::make_shared<RecordingHandler>();
        ktBackgroundEvaluate job;
        job.SetHandler(handler);
        ktEvaluationParameters parameters;
        parameters.complexity = 75;
        parameters.complexityLimit = 525;
        parameters.flags = RefineFlag::SubstituteAll;
        job.Start(ktValue(SymExpression(SymScalar(std::wstring(L"x"), KRReal(0.5), false)), 0), parameters);
        ASSERT_TRUE(refine.WaitUntilBlocked());
        EXPECT_EQ(Enabled("CALC_STOP"), 1);

        wxCommandEvent stop(wxEVT_MENU, wxXmlResource::GetXRCID("CALC_STOP"));
        view->ProcessEvent(stop);
        // Cancelled inside the pass, it answers with what the first two passes made.
        ASSERT_TRUE(handler->WaitForAnswers(1));
        EXPECT_EQ(handler->Answers()[0].status, ktResultStatus::Partial);
        job.Stop();
    }
    ktBackgroundEvaluate::SetStopTimeout(ktBackgroundEvaluate::kDefaultStopTimeout);
    ASSERT_EQ(ktBackgroundEvaluate::GetRunningCount(), 0);
    EXPECT_EQ(Enabled("CALC_STOP"), 0);
}

// A figure library that records which of its dialogs the view asked for and ran.
class RecordingLibrary : public ktFigureLibraryFactory
{
public:
    struct Dialog : ktFigureLibraryDialog
    {
        Dialog(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
        bool Run() override
        {
            log_.push_back(name_);
            return true;
        }
        void ResetNewPointLabels() override {}
        wxString GetFileName() const override { return "Kite"; }
        std::vector<std::string>& log_;
        std::string name_;
    };
    RecordingLibrary() { RegisterFigureLibraryFactory(this); }
    ~RecordingLibrary() override { RegisterFigureLibraryFactory(nullptr); }
    std::unique_ptr<ktFigureLibraryDialog> Create(ktDrawView&) override
    {
        return std::make_unique<Dialog>(log, "import");
    }
    std::unique_ptr<ktFigureLibraryDialog> CreateSave(ktDrawView&) override
    {
        return std::make_unique<Dialog>(log, "save");
    }
    bool OffersSave() const override { return true; }
    std::unique_ptr<ktFigureLibraryDialog> CreateBrowser(ktDrawView&, bool remote) override
    {
        return std::make_unique<Dialog>(log, remote ? "gallery" : "library");
    }
    std::vector<std::string> log;
};

TEST_F(CommandRulesTest, TheLibraryEntriesShowTheirDialogsAndImportNothing)
{
    RecordingLibrary library;
    struct Case
    {
        const char* command;
        const char* dialog;
    };
    const Case cases[] = {{"FILE_SAVE_FIGURE_TO_DB", "save"},
                          {"TEST_SAVE_FIGURE_TO_DB", "save"},
                          {"TEST_LOAD_FIGURE_FROM_DB", "library"},
                          {"TEST_LOAD_FIGURE_FROM_ORBEX", "gallery"}};
    const std::size_t steps = History();
    const std::size_t items = Items().size();
    for (const Case& t : cases)
    {
        library.log.clear();
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(t.command));
        view->ProcessEvent(event);
        EXPECT_EQ(library.log, std::vector<std::string>{t.dialog}) << t.command;
    }
    EXPECT_EQ(History(), steps);
    EXPECT_EQ(Items().size(), items);
    // The save entries are offered only by a library that offers its save dialog.
    EXPECT_EQ(Enabled("FILE_SAVE_FIGURE_TO_DB"), 1);
    {
        struct BrowsingOnly : ktFigureLibraryFactory
        {
            std::unique_ptr<ktFigureLibraryDialog> Create(ktDrawView&) override { return nullptr; }
        } browsingOnly;
        RegisterFigureLibraryFactory(&browsingOnly);
        EXPECT_EQ(Enabled("FILE_SAVE_FIGURE_TO_DB"), 0);
        EXPECT_EQ(Enabled("TEST_SAVE_FIGURE_TO_DB"), 0);
        EXPECT_EQ(Enabled("TEST_LOAD_FIGURE_FROM_DB"), 1);
        RegisterFigureLibraryFactory(&library);
    }
    // Without a library nothing is shown and nothing breaks.
    RegisterFigureLibraryFactory(nullptr);
    wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID("FILE_SAVE_FIGURE_TO_DB"));
    view->ProcessEvent(event);
    EXPECT_TRUE(library.log.size() == 1u);
}
} // namespace file_ktDrawViewCommandCatalogueTest
