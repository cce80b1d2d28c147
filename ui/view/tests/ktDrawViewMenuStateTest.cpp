// The view's small document commands and the states of their menu entries: the drawing order
// of the selection, hidden items, markup, the file and calculation entries that follow the
// document, the result-display entries that follow the selected result, the too-big switch,
// and the view's answer to changed variables.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktResultSettings.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/ModelTesting.h"
#include "document/model/ktVariableContainer.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/view/ktClipboardServices.h"
#include "ui/rendering/ktRendererServices.h"

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace file_ktDrawViewMenuStateTest
{
using view_document_testing::ViewDocumentTest;

struct UpdateState
{
    bool enabledSet = false;
    bool enabled = false;
    bool checkedSet = false;
    bool checked = false;
};

ktValue Scalar(const SymScalar& value)
{
    return ktValue(SymExpression(value), 0);
}

class MenuStateTest : public ViewDocumentTest
{
protected:
    UpdateState Update(const char* command)
    {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
        return UpdateState{event.GetSetEnabled(), event.GetEnabled(), event.GetSetChecked(), event.GetChecked()};
    }

    // As the menu or the tool bar's check box sends it.
    void Send(const char* command, wxEventType type = wxEVT_MENU, int checked = 0)
    {
        wxCommandEvent event(type, wxXmlResource::GetXRCID(command));
        event.SetInt(checked);
        view->ProcessEvent(event);
    }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    void SelectOnly(const std::vector<std::shared_ptr<ktItem>>& items)
    {
        std::vector<std::weak_ptr<ktItem>> handles(items.begin(), items.end());
        document->SetSelection(handles, true, true);
    }

    std::string LastStepName() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName().ToStdString() : std::string();
    }

    // Every item in the drawing order, back to front.
    std::vector<std::shared_ptr<ktItem>> Current()
    {
        std::vector<std::shared_ptr<ktItem>> order;
        for (const std::weak_ptr<ktItem>& item : Items())
            order.push_back(item.lock());
        return order;
    }
};

// The drawing order before and after each command, with one item selected: to the front is
// to the end of the order, one step forward a swap with the next item, one step back a swap
// with the previous, to the back the start. SEND_BACKWARD is the one step (code 3) and
// SEND_TO_BACK all the way (code 2), though the menu lists them the other way round.
TEST_F(MenuStateTest, TheArrangeCommandsMoveTheSelectionInTheDrawingOrder)
{
    using Order = std::vector<std::shared_ptr<ktItem>>;
    struct Case
    {
        const char* command;
        void (*expect)(Order& order, std::size_t at);
    };
    const Case cases[] = {
        {"BRING_TO_FRONT", [](Order& o, std::size_t at) { std::rotate(o.begin() + at, o.begin() + at + 1, o.end()); }},
        {"BRING_FORWARD", [](Order& o, std::size_t at) { std::swap(o[at], o[at + 1]); }},
        {"SEND_BACKWARD", [](Order& o, std::size_t at) { std::swap(o[at], o[at - 1]); }},
        {"SEND_TO_BACK", [](Order& o, std::size_t at) { std::rotate(o.begin(), o.begin() + at, o.begin() + at + 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(NewView(), nullptr);
        for (int n = 0; n < 4; ++n)
            ASSERT_TRUE(AddPoint(n, 2 * n));
        Order order = Current();
        ASSERT_GE(order.size(), 4u);
        // One in the middle, so that every move has room.
        const std::size_t at = order.size() / 2;
        SelectOnly({order[at]});
        const std::size_t steps = History();
        Send(c.command);
        c.expect(order, at);
        EXPECT_EQ(Current(), order);
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), "Arrange");
    }
}

TEST_F(MenuStateTest, ShowHiddenItemsIsOfferedOnlyWhileSomethingIsHidden)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(1, 1);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(Update("VIEW_SHOW").enabled);
    SelectOnly({a});
    ASSERT_TRUE(document->SetSelectedItemsHidden(true));
    EXPECT_TRUE(Update("VIEW_SHOW").enabled);

    const std::size_t steps = History();
    Send("VIEW_SHOW");
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Show Hidden Items");
    EXPECT_EQ(document->CountHiddenItems(), 0);
    EXPECT_FALSE(Update("VIEW_SHOW").enabled);
    // Nothing hidden: nothing to undo.
    Send("VIEW_SHOW");
    EXPECT_EQ(History(), steps + 1);
}

TEST_F(MenuStateTest, TheMarkupCommandInvertsTheProcessWideSwitch)
{
    ASSERT_NE(NewView(), nullptr);
    const bool before = ShowMarkup();
    Send("VIEW_TOGGLE_MARKUP");
    EXPECT_EQ(ShowMarkup(), !before);
    EXPECT_TRUE(Update("VIEW_TOGGLE_MARKUP").enabled);
    Send("VIEW_TOGGLE_MARKUP");
    EXPECT_EQ(ShowMarkup(), before);
}

// The entries that follow the document, not the selection.
TEST_F(MenuStateTest, FileAndCalculationEntriesFollowTheDocument)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 4);
    ASSERT_TRUE(a && b);
    // A symbolic result waiting to be computed: no worker runs, so stopping is not offered.
    ASSERT_FALSE(document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, nullptr, nullptr, false).expired());
    EXPECT_FALSE(Update("CALC_STOP").enabled);
    EXPECT_TRUE(Update("CALC_STOP").enabledSet);
    // Recalculating is not offered while an edit is open, and not once nothing waits.
    document->BeginEdit("Open Edit");
    EXPECT_FALSE(Update("CALC_GO").enabled);
    document->EndEdit(1);
    Send("CALC_GO");
    EXPECT_FALSE(document->CheckSymbolicResults());
    const UpdateState recalculate = Update("CALC_GO");
    EXPECT_TRUE(recalculate.enabledSet);
    EXPECT_FALSE(recalculate.enabled);

    // Animation needs a variable to run over.
    document->GetVariableContainer().Refresh();
    ASSERT_EQ(document->GetVariableContainer().Count(), 0);
    EXPECT_FALSE(Update("FILE_EXPORT_ANIM").enabled);
    ASSERT_FALSE(document->AddDistanceConstraint(a, b, Scalar(algebra_building::Var(L"d", 5.0))).expired());
    document->GetVariableContainer().Refresh();
    ASSERT_GT(document->GetVariableContainer().Count(), 0);
    EXPECT_TRUE(Update("FILE_EXPORT_ANIM").enabled);

    struct Case
    {
        const char* name;
        int documentKind;
        bool loadFigure;
    };
    // The import is offered only while a figure library stands behind it.
    struct Library : ktFigureLibraryFactory
    {
        std::unique_ptr<ktFigureLibraryDialog> Create(ktDrawView&) override { return nullptr; }
    } library;
    for (const Case& c : {Case{"geometry", 0, true}, Case{"graph", 1, false}})
    {
        SCOPED_TRACE(c.name);
        document->documentKind = c.documentKind;
        EXPECT_FALSE(Update("FILE_LOAD_FIGURE_FROM_DB").enabled);
        RegisterFigureLibraryFactory(&library);
        EXPECT_EQ(Update("FILE_LOAD_FIGURE_FROM_DB").enabled, c.loadFigure);
        RegisterFigureLibraryFactory(nullptr);
        // Neither kind has a driver or a free point: no equations of motion to make.
        const UpdateState equations = Update("MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC");
        EXPECT_TRUE(equations.enabledSet);
        EXPECT_FALSE(equations.enabled);
    }
    document->documentKind = 0;
}

// Stopping is offered exactly while a worker refines a result: held in its first pass, then
// let go.
TEST_F(MenuStateTest, StopIsOfferedWhileAnEvaluationRuns)
{
    ControllableRefinement refine;
    refine.BlockAt(0);
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 4);
    ASSERT_TRUE(a && b);
    ASSERT_FALSE(document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, nullptr, nullptr, true).expired());
    document->UpdateSymbolicResults(true);
    ASSERT_TRUE(refine.WaitUntilBlocked());
    // The first call held may come from another thread that simplifies (a solve an earlier
    // step started); the evaluation's own worker is held in its turn.
    ASSERT_TRUE(PumpUntil([] { return ktBackgroundEvaluate::GetRunningCount() > 0; }));
    EXPECT_TRUE(Update("CALC_STOP").enabled);
    refine.Release();
    ASSERT_TRUE(PumpUntil([] { return ktBackgroundEvaluate::GetRunningCount() == 0; }));
    EXPECT_FALSE(Update("CALC_STOP").enabled);
}

// Each result-display entry with the selection that gives it, enabled and checked as the
// selected result's settings say.
TEST_F(MenuStateTest, TheResultEntriesFollowTheSelectedResult)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 4);
    const auto c = AddPoint(6, 0);
    ASSERT_TRUE(a && b && c);
    // On the diagram with its name, not in the output window.
    ktResultSettings realSettings;
    realSettings.diagram = true;
    realSettings.output = false;
    realSettings.showName = true;
    const auto real = document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, &realSettings, false).lock();
    ASSERT_TRUE(real);
    ktResultSettings symbolicSettings;
    symbolicSettings.diagram = true;
    symbolicSettings.output = false;
    symbolicSettings.substitute = false;
    symbolicSettings.intermediate = true;
    symbolicSettings.assumptions = true;
    symbolicSettings.showName = false;
    const auto symbolic =
        document->AddDistanceMeasure(b, c, ktValueMode::Symbolic, nullptr, &symbolicSettings, false).lock();
    ASSERT_TRUE(symbolic);

    const char* const entries[] = {"CALC_USE_IV",  "CALC_USE_ASSUMPTIONS",       "CALC_SHOW_NAME",
                                   "CALC_SHOW_IV", "CALC_SHOW_IN_OUTPUT_WINDOW", "CALC_SHOW_ON_DIAGRAM",
                                   "CALC_TOO_BIG_FOR_DIAGRAM"};
    struct Expected
    {
        bool enabled;
        bool checked;
    };
    struct Case
    {
        const char* name;
        std::vector<std::shared_ptr<ktItem>> selection;
        Expected states[7];
    };
    const Expected off{false, false};
    // The symbolic one: intermediate variables used (no substitution) and shown, assumptions
    // on; on the diagram and not in the output, so its name may be switched, and is off.
    const Case cases[] = {
        {"nothing", {}, {off, off, off, off, off, off, off}},
        {"two points", {a, b}, {off, off, off, off, off, off, off}},
        {"a real measurement", {real}, {off, off, {true, true}, off, {true, false}, {true, true}, off}},
        {"a symbolic measurement",
         {symbolic},
         {{true, true}, {true, true}, {true, false}, {true, true}, {true, false}, {true, true}, {true, false}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SelectOnly(c.selection);
        for (int n = 0; n < 7; ++n)
        {
            SCOPED_TRACE(entries[n]);
            const UpdateState state = Update(entries[n]);
            EXPECT_TRUE(state.enabledSet);
            EXPECT_TRUE(state.checkedSet);
            EXPECT_EQ(state.enabled, c.states[n].enabled);
            EXPECT_EQ(state.checked, c.states[n].checked);
        }
    }
}

// The check box moves the process-wide level so that the selected result is, or is no longer,
// too big for the diagram. The levels' thresholds are 0, 16, 32, 64, 128, 256 and the largest
// int: ticked, the level becomes the highest whose threshold lies below the result's size;
// unticked, the lowest whose threshold reaches it.
TEST_F(MenuStateTest, TheTooBigBoxMovesTheResultSizeLevel)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 4);
    ASSERT_TRUE(a && b);
    const auto symbolic = document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, nullptr, nullptr, true).lock();
    ASSERT_TRUE(symbolic);
    document->UpdateSymbolicResults(true);
    // The exact result arrives from its worker.
    ASSERT_TRUE(PumpUntil([&] {
        ktResult result;
        symbolic->GetResult(result, 0);
        return result.GetValue().GetWeight() > 0;
    }));
    SelectOnly({symbolic});
    bool found = false;
    const int size = document->GetSelectedResultWeight(found);
    ASSERT_TRUE(found);
    const int thresholds[] = {0, 16, 32, 64, 128, 256, INT_MAX};
    int below = -1;
    for (int level = 6; level >= 0 && below < 0; --level)
        if (thresholds[level] < size)
            below = level;
    int reaching = 6;
    for (int level = 0; level <= 6; ++level)
        if (thresholds[level] >= size)
        {
            reaching = level;
            break;
        }
    ASSERT_GE(below, 0) << "a result of size " << size;

    document->SetMaxDiagramResultWeight(6);
    Send("CALC_TOO_BIG_FOR_DIAGRAM", wxEVT_CHECKBOX, 1);
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), below);
    Send("CALC_TOO_BIG_FOR_DIAGRAM", wxEVT_CHECKBOX, 0);
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), reaching);
    document->SetMaxDiagramResultWeight(6);
}

TEST_F(MenuStateTest, ChangedVariablesReachTheFramesPanelAndRepaint)
{
    ASSERT_NE(NewView(), nullptr);
    frame->log.clear();
    view->NotifyVariablesChanged();
    // Queued, not handled at once.
    EXPECT_TRUE(frame->log.empty());
    wxTheApp->Yield(true);
    EXPECT_EQ(std::count(frame->log.begin(), frame->log.end(), "panel wxID_PANEL_VARIABLES_AUI 2 0"), 1);
}

// A point driven at a velocity gives the figure equations of motion to make, except in a graph
// document.
TEST_F(MenuStateTest, TheEquationsOfMotionAreOfferedForADrivenFigure)
{
    using algebra_building::Real;
    ASSERT_NE(NewView(), nullptr);
    const auto p = AddPoint(1, 0);
    ASSERT_TRUE(p);
    const auto hold = document->AddCoordinateConstraint(p, ktValue(SymExpression(SymPoint(Real(1), Real(0))), 0)).lock();
    ASSERT_TRUE(hold);
    EXPECT_FALSE(Update("MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC").enabled) << "nothing moves yet";
    ASSERT_FALSE(document
                     ->AddVelocityAcceleration(hold, ktValue(SymExpression(SymVector(Real(0), Real(1))), 0),
                                               ktValue(SymExpression(SymVector(Real(0), Real(0))), 0))
                     .expired());
    EXPECT_TRUE(Update("MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC").enabled);
    document->documentKind = 1;
    EXPECT_FALSE(Update("MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC").enabled);
    document->documentKind = 0;
}
} // namespace file_ktDrawViewMenuStateTest
