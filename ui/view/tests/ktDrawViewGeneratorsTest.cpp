// The item commands and the in-place edit launch: every command's record (undo name, refresh
// and editor flags); a command as one undo step with the selection cleared, or nothing at all
// when nothing was made; the distance constraint's value editor opening over a fresh selection
// mode while its step is already recorded; the distance measurement made from the selection by
// the real generator; the three commands that do more than run a record; the launch from an
// edit request of each kind and its refusals.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItemCodes.h"
#include "document/items/ktTwoPointAttachment.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "document/testing/ControllableRefinement.h"
#include "engine/core/SymExpression.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/toolkit/awxButton.h"
#include "ui/view/ktDrawViewGenerators.h"
#include "ui/view/ktGeneratorBodies.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>

namespace file_ktDrawViewGeneratorsTest
{
using view_document_testing::ViewDocumentTest;

// The generator bodies the modes will register: each record's Generate answers what the test
// set for its command's class, made with the document's real edits.
class BodiesDouble : public ktGeneratorBodies
{
public:
    using Body = std::function<std::weak_ptr<ktItem>(ktDrawView::ItemGenerator&, ktDoc&)>;

    BodiesDouble() { RegisterGeneratorBodies(this); }
    ~BodiesDouble() override { RegisterGeneratorBodies(nullptr); }

    std::weak_ptr<ktItem> Generate(ktDrawView::ItemGenerator& generator, ktDoc& document) override
    {
        generated.push_back(typeid(generator).name());
        const auto found = bodies.find(typeid(generator).name());
        if (found != bodies.end())
            return found->second(generator, document);
        return fallback ? fallback(generator, document) : std::weak_ptr<ktItem>();
    }
    template <class Record>
    void Set(Body body)
    {
        bodies[typeid(Record).name()] = std::move(body);
    }

    std::map<std::string, Body> bodies;
    Body fallback;
    std::vector<std::string> generated;
};

ktValue Scalar(double value)
{
    return ktValue(SymExpression(algebra_building::Real(value)), 0);
}

// A request of a kind no editor takes.
class StrayRequest : public ktEditRequest
{
public:
    int GetKind() const override { return 7; }
};

class GeneratorsTest : public ViewDocumentTest
{
protected:
    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    void Select(std::initializer_list<std::shared_ptr<ktItem>> items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
    }

    void Command(const char* command, wxEventType type = wxEVT_MENU)
    {
        wxCommandEvent event(type, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
    }

    std::string LastStepName() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName().ToStdString() : std::string();
    }

    // The distance constraint of value 5 between the two selected items, as the modes' body
    // will make it.
    static std::weak_ptr<ktItem> ConstrainSelectedDistance(ktDrawView::ItemGenerator&, ktDoc& document)
    {
        std::weak_ptr<ktItem> first;
        std::weak_ptr<ktItem> second;
        if (!document.GetEngine() || !document.GetSelectedItems(first, second))
            return {};
        return document.AddDistanceConstraint(first, second, Scalar(5));
    }

    std::vector<std::string>& log = frame->log;
    BodiesDouble bodies;
};

// A symbolic measurement whose result counts its computations.
class CountedMeasure : public ktDistanceMeasure
{
public:
    using ktDistanceMeasure::ktDistanceMeasure;
    void ComputeExpression(ktValue& value, Corvane*, bool& success) override
    {
        ++computed;
        success = true;
        value = ktValue(SymExpression(algebra_building::Var(L"a") + algebra_building::Var(L"b")), 0);
    }
    int computed = 0;
};

// Every command's record: its undo name and whether it refreshes the new result at once and
// opens the value editor.
TEST_F(GeneratorsTest, EachCommandBuildsItsRecordWithNameRefreshAndEditorFlags)
{
    struct Case
    {
        const char* command;
        const char* undoName;
        bool refresh;
        bool edit;
    };
    const Case cases[] = {
        {"CALC_ANGLE_SYMBOLIC", "Add Angle Measure", true, false},
        {"CALC_ANGLE_REAL", "Add Angle Measure", true, false},
        {"CALC_AREA_SYMBOLIC", "Add Area Measure", true, false},
        {"CALC_AREA_REAL", "Add Area Measure", true, false},
        {"CALC_CIRCLE_RADIUS_SYMBOLIC", "Add Circle Radius Measure", true, false},
        {"CALC_CIRCLE_RADIUS_REAL", "Add Circle Radius Measure", false, false},
        {"CALC_COORDINATE_SYMBOLIC", "Add Coordinate Measure", true, false},
        {"CALC_COORDINATE_REAL", "Add Coordinate Measure", false, false},
        {"CALC_DIRECTION_SYMBOLIC", "Add Direction Measure", true, false},
        {"CALC_DIRECTION_REAL", "Add Direction Measure", false, false},
        {"CALC_SLOPE_SYMBOLIC", "Add Slope Measure", true, false},
        {"CALC_SLOPE_REAL", "Add Slope Measure", false, false},
        {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", "Add Coefficient Measure", true, false},
        {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", "Add Coefficient Measure", false, false},
        {"CALC_DISTANCE_SYMBOLIC", "Add Distance Measure", true, false},
        {"CALC_DISTANCE_REAL", "Add Distance Measure", false, false},
        {"CALC_EQUATION_IMPLICIT_SYMBOLIC", "Add Equation Measure", true, false},
        {"CALC_EQUATION_IMPLICIT_REAL", "Add Equation Measure", true, false},
        {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", "Add Equation Measure", true, false},
        {"CALC_EQUATION_PARAMETRIC_REAL", "Add Equation Measure", true, false},
        {"CALC_PERIMETER_SYMBOLIC", "Add Perimeter Measure", true, false},
        {"CALC_PERIMETER_REAL", "Add Perimeter Measure", true, false},
        {"CREATE_ANGLE_ANNOTATION", "Add Angle Annotation", false, true},
        {"CREATE_ANGLE_CONGRUENCE_ANNOTATION", "Add Angle Congruence Annotation", false, false},
        {"CREATE_CONGRUENCE_ANNOTATION", "Add Congruence Annotation", false, false},
        {"CREATE_COORDINATE_ANNOTATION", "Add Coordinate Annotation", false, true},
        {"CREATE_CIRCLE_RADIUS_ANNOTATION", "Add Circle Radius Annotation", false, true},
        {"CREATE_DIRECTION_ANNOTATION", "Add Direction Annotation", false, true},
        {"CREATE_SLOPE_ANNOTATION", "Add Slope Annotation", false, true},
        {"CREATE_DISTANCE_ANNOTATION", "Add Distance Annotation", false, true},
        {"CREATE_PARALLEL_ANNOTATION", "Add Parallel Annotation", false, false},
        {"CREATE_PERPENDICULAR_ANNOTATION", "Add Perpendicular Annotation", false, false},
        {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", "Add Coefficient Annotation", false, true},
        {"CONSTRAIN_ANGLE", "Add Angle Constraint", false, true},
        {"CONSTRAIN_CIRCLE_RADIUS", "Add Circle Radius Constraint", false, true},
        {"CONSTRAIN_CONGRUENCE", "Add Congruence Constraint", false, false},
        {"CONSTRAIN_COORDINATE", "Add Coordinate Constraint", false, true},
        {"CONSTRAIN_DIRECTION", "Add Direction Constraint", false, true},
        {"CONSTRAIN_SLOPE", "Add Slope Constraint", false, true},
        {"CONSTRAIN_DISTANCE", "Add Distance Constraint", false, true},
        {"CONSTRAIN_EQUATION_IMPLICIT", "Add Equation Constraint", false, true},
        {"CONSTRAIN_INCIDENCE", "Add Incidence", false, false},
        {"CONSTRAIN_PARALLEL", "Add Parallel Constraint", false, false},
        {"CONSTRAIN_PERPENDICULAR", "Add Perpendicular Constraint", false, false},
        {"CONSTRAIN_POINT_PROPORTIONAL", "Add Point Proportionality", false, true},
        {"CONSTRAIN_TANGENCY", "Add Tangency", false, false},
        {"CONSTRAIN_VECTOR_COEFFICIENT", "Add Coefficient Constraint", false, true},
        {"CONSTRUCT_ANGLE_BISECTOR", "Add Angle Bisector", false, false},
        {"CONSTRUCT_INTERSECTION", "Add Intersection", false, false},
        {"CONSTRUCT_MIDPOINT", "Add Midpoint", false, false},
        {"CONSTRUCT_PARALLEL", "Add Parallel Line", false, false},
        {"CONSTRUCT_PERPENDICULAR", "Add Perpendicular Line", false, false},
        {"CONSTRUCT_PERP_BISECTOR", "Add Perpendicular Bisector", false, false},
        {"CONSTRUCT_POLYGON", "Add Polygon", false, false},
        {"CONSTRUCT_TANGENT_TO_CURVE", "Add Tangent to Curve", false, false},
        {"DRAW_LOCUS", "Add Locus", false, false},
        {"DRAW_ENVELOPE", "Add Trace", false, false},
        {"DRAW_FUNCTION", "Add Function", false, false},
        {"MECHANICS_PIN_REACTION_SYMBOLIC", "Add Pin Reaction Measure", true, false},
        {"MECHANICS_PIN_REACTION_REAL", "Add Pin Reaction Measure", true, false},
        {"MECHANICS_REACTION_FORCE_SYMBOLIC", "Add Reaction Force Measure", true, false},
        {"MECHANICS_REACTION_FORCE_REAL", "Add Reaction Force Measure", true, false},
        {"MECHANICS_RESULTANT_ACCELERATION_SYMBOLIC", "Add Resultant Acceleration", true, false},
        {"MECHANICS_RESULTANT_ACCELERATION_REAL", "Add Resultant Acceleration", true, false},
        {"MECHANICS_VELOCITY_ACCELERATION_SYMBOLIC", "Add Velocity Acceleration Measure", true, false},
        {"MECHANICS_VELOCITY_ACCELERATION_REAL", "Add Velocity Acceleration Measure", true, false},
        {"MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC", "Add Equations of Motion", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        const std::unique_ptr<ktDrawView::ItemGenerator> record = ktDrawView::MakeCommandGenerator(c.command);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->GetUndoName().ToStdString(), c.undoName);
        EXPECT_EQ(record->RefreshResultNow(), c.refresh);
        EXPECT_EQ(record->EditNewItem(), c.edit);
    }
    EXPECT_FALSE(ktDrawView::MakeCommandGenerator("EDIT_SELECT_MODE"));

    // The fields the commands set, where the flags do not show them.
    const auto resultant = ktDrawView::MakeCommandGenerator("MECHANICS_RESULTANT_ACCELERATION_REAL");
    const auto* acceleration = dynamic_cast<ktDrawView::ResultantAccelerationGenerator*>(resultant.get());
    ASSERT_NE(acceleration, nullptr);
    EXPECT_EQ(acceleration->real, 1);
    EXPECT_EQ(acceleration->flag, 1);
    const auto equation = ktDrawView::MakeCommandGenerator("CALC_EQUATION_PARAMETRIC_REAL");
    const auto* parametric = dynamic_cast<ktDrawView::EquationMeasureGenerator*>(equation.get());
    ASSERT_NE(parametric, nullptr);
    EXPECT_EQ(parametric->implicit, 0);
    EXPECT_EQ(parametric->real, 1);
    const auto implicit = ktDrawView::MakeCommandGenerator("CONSTRAIN_EQUATION_IMPLICIT");
    ASSERT_NE(dynamic_cast<ktDrawView::EquationConstraintGenerator*>(implicit.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ktDrawView::EquationConstraintGenerator*>(implicit.get())->implicit, 1);

    // An arc length is refreshed at once from the real command as well.
    ktDrawView::DistanceMeasureGenerator arc;
    arc.real = 1;
    arc.alwaysRefresh = 1;
    EXPECT_TRUE(arc.RefreshResultNow());
}

// A tool panel's button stays offered whatever the selection; picked when the rule says no, it
// makes nothing and the status line says why. The same command from a menu follows the rule.
TEST_F(GeneratorsTest, APanelButtonTheSelectionRefusesSaysWhyInTheStatusLine)
{
    ASSERT_NE(NewView(), nullptr);
    for (const char* command : {"CONSTRAIN_DISTANCE", "DRAW_ENVELOPE_MODE"})
    {
        SCOPED_TRACE(command);
        const int id = wxXmlResource::GetXRCID(command);
        auto* button = new awxButton(frame, id, wxDefaultPosition, wxDefaultSize, wxBitmap(16, 16));
        document->ClearSelection();
        wxUpdateUIEvent fromButton(id);
        fromButton.SetEventObject(button);
        view->ProcessEvent(fromButton);
        EXPECT_TRUE(fromButton.GetEnabled());
        wxUpdateUIEvent fromMenu(id);
        view->ProcessEvent(fromMenu);
        EXPECT_FALSE(fromMenu.GetEnabled());

        frame->modeStatus.clear();
        bodies.generated.clear();
        wxCommandEvent click(wxEVT_MENU, id);
        click.SetEventObject(button);
        view->ProcessEvent(click);
        EXPECT_TRUE(bodies.generated.empty());
        EXPECT_TRUE(frame->modeStatus.Contains("Nothing is selected")) << frame->modeStatus;
        button->Destroy();
    }
    // With a selection the rule takes, the button's command runs.
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 4);
    Select({a, b});
    const int id = wxXmlResource::GetXRCID("CONSTRAIN_DISTANCE");
    auto* button = new awxButton(frame, id, wxDefaultPosition, wxDefaultSize, wxBitmap(16, 16));
    bodies.generated.clear();
    wxCommandEvent click(wxEVT_MENU, id);
    click.SetEventObject(button);
    view->ProcessEvent(click);
    EXPECT_EQ(bodies.generated.size(), 1u);
    button->Destroy();
}

TEST_F(GeneratorsTest, TheResultantAccelerationNeedsOneValuedConstraintAndNoEquation)
{
    struct Case
    {
        std::vector<int> codes;
        bool allowed;
    };
    const Case cases[] = {
        {{42}, true}, {{43}, true}, {{44}, true}, {{42, 47}, false}, {{47}, false}, {{45}, false}, {{1}, false},
    };
    for (const Case& c : cases)
    {
        ktSelectionType type;
        for (const int code : c.codes)
            type.Add(code);
        EXPECT_EQ(SelectionAllowsResultantAcceleration(type), c.allowed) << c.codes.front();
    }
}

// A dozen commands from menu and panel: one step named by the literal and an empty selection;
// made from a selection that does not suit, no step, the selection kept and nothing reset.
TEST_F(GeneratorsTest, ACommandIsOneNamedStepOrNothingAtAll)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-2, 0);
    const auto b = AddPoint(2, 1);
    ASSERT_TRUE(a && b);
    struct Case
    {
        const char* command;
        const char* undoName;
        wxEventType type;
    };
    const Case cases[] = {
        {"CREATE_SLOPE_ANNOTATION", "Add Slope Annotation", wxEVT_MENU},
        {"CREATE_DIRECTION_ANNOTATION", "Add Direction Annotation", wxEVT_BUTTON},
        {"CALC_SLOPE_REAL", "Add Slope Measure", wxEVT_MENU},
        {"CALC_AREA_REAL", "Add Area Measure", wxEVT_BUTTON},
        {"CONSTRAIN_PARALLEL", "Add Parallel Constraint", wxEVT_MENU},
        {"CONSTRAIN_TANGENCY", "Add Tangency", wxEVT_MENU},
        {"CONSTRAIN_INCIDENCE", "Add Incidence", wxEVT_BUTTON},
        {"CONSTRUCT_MIDPOINT", "Add Midpoint", wxEVT_MENU},
        {"CONSTRUCT_PERP_BISECTOR", "Add Perpendicular Bisector", wxEVT_MENU},
        {"CONSTRUCT_TANGENT_TO_CURVE", "Add Tangent to Curve", wxEVT_BUTTON},
        {"DRAW_ENVELOPE", "Add Trace", wxEVT_MENU},
        {"MECHANICS_PIN_REACTION_REAL", "Add Pin Reaction Measure", wxEVT_MENU},
        {"MECHANICS_RESULTANT_ACCELERATION_SYMBOLIC", "Add Resultant Acceleration", wxEVT_BUTTON},
    };
    double x = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        // Nothing suits: nothing changes and nobody is told.
        bodies.fallback = nullptr;
        Select({a, b});
        log.clear();
        std::size_t steps = History();
        const std::size_t items = document->GetItemSet()->GetCount();
        Command(c.command, c.type);
        EXPECT_EQ(History(), steps);
        EXPECT_EQ(document->GetItemSet()->GetCount(), items);
        EXPECT_EQ(document->GetSelectionCount(), 2u);
        EXPECT_EQ(std::count(log.begin(), log.end(), "reset 0"), 0);

        // The body makes a point with the real edit: one step of the command's name.
        x += 0.5;
        bodies.fallback = [x](ktDrawView::ItemGenerator&, ktDoc& doc) {
            return doc.AddPoint(s_point(x, -3.0), KRReal(0.0));
        };
        steps = History();
        Command(c.command, c.type);
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), c.undoName);
        EXPECT_GT(document->GetItemSet()->GetCount(), items);
        EXPECT_EQ(document->GetSelectionCount(), 0u);
        EXPECT_EQ(std::count(log.begin(), log.end(), "reset 0"), 1);
    }
}

TEST_F(GeneratorsTest, ACommandWithoutDocumentDoesNothing)
{
    ktDrawView bare;
    bool called = false;
    bodies.fallback = [&called](ktDrawView::ItemGenerator&, ktDoc&) {
        called = true;
        return std::weak_ptr<ktItem>();
    };
    ktDrawView::AngleAnnotationGenerator record;
    bare.RunGenerator(record);
    EXPECT_FALSE(called);
}

// The bracket a record opens for its dispatch: named after the record, and a step only once
// its owner says the document changed.
TEST_F(GeneratorsTest, TheRecordsBracketIsNamedAfterItAndRecordsOnlyAChange)
{
    ASSERT_NE(NewView(), nullptr);
    const std::unique_ptr<ktDrawView::ItemGenerator> record = ktDrawView::MakeCommandGenerator("CONSTRUCT_MIDPOINT");
    ASSERT_TRUE(record);
    // The document's first bracket records its starting state; the count starts after it.
    ASSERT_TRUE(AddPoint(0, 0));
    const std::size_t steps = History();
    {
        const std::shared_ptr<ktDocEditGuard> edit = record->OpenEdit(*document);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->GetDocument(), document);
        EXPECT_EQ(edit->unchanged, 1);
    }
    EXPECT_EQ(History(), steps);
    {
        const std::shared_ptr<ktDocEditGuard> edit = record->OpenEdit(*document);
        ASSERT_TRUE(AddPoint(2, 3));
        edit->unchanged = 0;
    }
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Midpoint");
}

// What a new user does: two points selected, "Constrain distance": one step, the value editor
// open over the label at once, above a fresh selection mode that the command reset, never the
// editor.
TEST_F(GeneratorsTest, ConstrainDistanceRecordsItsStepAndOpensTheValueEditorOverTheLabel)
{
    ASSERT_NE(NewView(), nullptr);
    view->PaintNow();
    const auto a = AddPoint(-3, 0);
    const auto b = AddPoint(1, 3);
    ASSERT_TRUE(a && b);
    bodies.Set<ktDrawView::DistanceConstraintGenerator>(ConstrainSelectedDistance);
    Select({a, b});
    const std::size_t steps = History();
    const int selectModes = modes.selectModesMade;
    log.clear();

    Command("CONSTRAIN_DISTANCE");

    // The step is recorded; the editor is still open.
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Distance Constraint");
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SymbolicEditKind);
    EXPECT_EQ(document->GetSelectionCount(), 0u);
    EXPECT_GT(modes.selectModesMade, selectModes);
    const std::shared_ptr<RecordingEditMode> editor = modes.lastEditMode.lock();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor, view->GetMode());
    EXPECT_TRUE(editor->returnToSelect);
    ASSERT_TRUE(editor->request);
    EXPECT_EQ(editor->request->GetKind(), ktEditKind::Symbolic);
    const std::shared_ptr<ktItem> constraint = editor->request->item.lock();
    ASSERT_TRUE(constraint);
    EXPECT_NE(dynamic_cast<ktDistanceConstraint*>(constraint.get()), nullptr);
    // Over the label the record pass found for the new constraint.
    EXPECT_FALSE(editor->request->rect.IsEmpty());
    const std::shared_ptr<ktItemTarget> under =
        view->PickTarget(editor->request->rect.GetPosition() + editor->request->rect.GetSize() / 2, 1, 0);
    ASSERT_TRUE(under);
    EXPECT_EQ(under->item.lock(), constraint);
    // The command reset the mode it found, before the editor came.
    const auto reset = std::find(log.begin(), log.end(), "reset 0");
    const auto edit = std::find(log.begin(), log.end(), "edit 18");
    ASSERT_NE(reset, log.end());
    ASSERT_NE(edit, log.end());
    EXPECT_LT(reset, edit);
    EXPECT_EQ(std::count(log.begin(), log.end(), "reset 18"), 0);
    // Placed as every new distance is: with no sides around, on the side of the line from
    // (-3, 0) to (1, 3) away from the window's centre, the world origin; that is its left.
    const auto* placement = dynamic_cast<const ktTwoPointAttachment*>(
        std::static_pointer_cast<ktAttachedItem>(constraint)->GetBehavior().get());
    ASSERT_NE(placement, nullptr);
    EXPECT_TRUE(placement->leftSide);
    // Below the editor, the fresh selection mode.
    view->PopMode();
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
}

// The distance measurement's own generator, from the selection: between two points, between
// a segment's ends, and nothing for one point.
TEST_F(GeneratorsTest, MeasuringADistanceFromTheSelection)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(1, 1);
    const auto b = AddPoint(4, 5);
    const auto c = AddPoint(-2, 3);
    ASSERT_TRUE(a && b && c);
    const auto segment = document->AddLineSegment(a, c).lock();
    ASSERT_TRUE(segment);
    struct Case
    {
        const char* command;
        std::vector<std::shared_ptr<ktItem>> selection;
        bool made;
        ktValueMode mode;
        double distance;
    };
    const Case cases[] = {
        {"CALC_DISTANCE_REAL", {a, b}, true, ktValueMode::Real, 5.0},
        {"CALC_DISTANCE_SYMBOLIC", {b, c}, true, ktValueMode::Symbolic, std::hypot(6.0, 2.0)},
        {"CALC_DISTANCE_REAL", {segment}, true, ktValueMode::Real, std::hypot(3.0, 2.0)},
        {"CALC_DISTANCE_REAL", {a}, false, ktValueMode::Real, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command + std::string(" ") + std::to_string(c.selection.size()));
        document->ClearSelection();
        for (const auto& item : c.selection)
            item->SetSelected(true);
        const std::size_t steps = History();
        const std::size_t items = document->GetItemSet()->GetCount();
        Command(c.command);
        if (!c.made)
        {
            EXPECT_EQ(History(), steps);
            EXPECT_EQ(document->GetItemSet()->GetCount(), items);
            EXPECT_EQ(document->GetSelectionCount(), c.selection.size());
            continue;
        }
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), "Add Distance Measure");
        EXPECT_EQ(document->GetSelectionCount(), 0u);
        std::shared_ptr<ktDistanceMeasure> measure;
        for (const std::weak_ptr<ktItem>& item : Items())
            if (auto found = std::dynamic_pointer_cast<ktDistanceMeasure>(item.lock()))
                measure = found;
        ASSERT_TRUE(measure);
        EXPECT_EQ(measure->GetValueMode(), c.mode);
        EXPECT_NEAR(measure->GetNumericValue().value, c.distance, 1e-9);
        // No measurement opens an editor.
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
        view->PopAllModes();
        view->ReturnToSelectMode();
        document->RemoveItem(measure);
    }
}

// The dispatcher computes the new result at once where the record asks for it (the symbolic
// variants, and the measures that always do), and not for the real variants or a constraint.
TEST_F(GeneratorsTest, TheNewResultIsComputedAtOnceOnlyWhereTheRecordAsksForIt)
{
    // The background refinement runs through a stand-in that the test waits for at its end.
    ControllableRefinement refine;
    ASSERT_NE(NewView(), nullptr);
    ASSERT_TRUE(AddPoint(0, 0));
    struct Case
    {
        const char* command;
        int computed;
    };
    const Case cases[] = {
        {"CALC_CIRCLE_RADIUS_SYMBOLIC", 1}, {"CALC_CIRCLE_RADIUS_REAL", 0}, {"CALC_COORDINATE_REAL", 0},
        {"CALC_AREA_REAL", 1},             {"CONSTRAIN_PARALLEL", 0},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        std::shared_ptr<CountedMeasure> made;
        bodies.fallback = [&made, &n](ktDrawView::ItemGenerator&, ktDoc& doc) {
            ktResultSettings settings;
            settings.name = KRName(L"m" + std::to_wstring(++n));
            made = std::make_shared<CountedMeasure>(
                ktMeasurementArguments{doc.GetResultManager(), doc.GetBackgroundHandler(), settings},
                std::initializer_list<std::weak_ptr<ktItem>>{}, ktValueMode::Symbolic);
            doc.GetItemSet()->Add(made);
            return std::weak_ptr<ktItem>(made);
        };
        Command(c.command);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->computed, c.computed);
    }
}

// The symbolic velocities need the resultant accelerations: its command computes them first,
// the real command does not.
TEST_F(GeneratorsTest, OnlyTheSymbolicVelocityCommandComputesTheAccelerationsFirst)
{
    for (const bool symbolic : {false, true})
    {
        SCOPED_TRACE(symbolic);
        ASSERT_NE(NewView(), nullptr);
        ASSERT_TRUE(AddPoint(0, 0));
        ASSERT_NE(document->GetMechanicsSystem(), nullptr);
        bool computedFirst = false;
        bodies.Set<ktDrawView::VelocityAccelerationMeasureGenerator>(
            [&computedFirst, symbolic](ktDrawView::ItemGenerator& generator, ktDoc& doc) {
                computedFirst = doc.GetMechanicsSystem()->accelerationsComputed;
                EXPECT_EQ(dynamic_cast<ktDrawView::VelocityAccelerationMeasureGenerator&>(generator).real,
                          symbolic ? 0 : 1);
                return std::weak_ptr<ktItem>();
            });
        Command(symbolic ? "MECHANICS_VELOCITY_ACCELERATION_SYMBOLIC" : "MECHANICS_VELOCITY_ACCELERATION_REAL");
        EXPECT_EQ(computedFirst, symbolic);
    }
}

TEST_F(GeneratorsTest, DrawFunctionIsOneStepAndAlwaysReturnsToSelection)
{
    ASSERT_NE(NewView(), nullptr);
    // The document's first step also keeps the state before it.
    ASSERT_TRUE(AddPoint(-1, -1));
    // The function step makes nothing: no step, and still back to selection.
    bodies.Set<ktDrawView::FunctionGenerator>(
        [](ktDrawView::ItemGenerator&, ktDoc&) { return std::weak_ptr<ktItem>(); });
    bool constrained = false;
    bodies.Set<ktDrawView::FunctionEquationConstraintGenerator>(
        [&constrained](ktDrawView::ItemGenerator& generator, ktDoc& doc) {
            constrained = true;
            EXPECT_FALSE(dynamic_cast<ktDrawView::FunctionEquationConstraintGenerator&>(generator).function.expired());
            return doc.AddPoint(s_point(2.0, 2.0), KRReal(0.0));
        });
    view->PushMode(modes.Make(4));
    std::size_t steps = History();
    int selectModes = modes.selectModesMade;
    Command("DRAW_FUNCTION");
    EXPECT_EQ(History(), steps);
    EXPECT_FALSE(constrained);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(modes.selectModesMade, selectModes + 1);

    // Both steps made something: one step "Add Function" holding both.
    bodies.Set<ktDrawView::FunctionGenerator>([](ktDrawView::ItemGenerator& generator, ktDoc& doc) {
        auto& function = dynamic_cast<ktDrawView::FunctionGenerator&>(generator);
        function.created = doc.AddPoint(s_point(1.0, 1.0), KRReal(0.0));
        return function.created;
    });
    view->PushMode(modes.Make(4));
    steps = History();
    selectModes = modes.selectModesMade;
    const std::size_t items = document->GetItemSet()->GetCount();
    Command("DRAW_FUNCTION");
    EXPECT_TRUE(constrained);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Function");
    EXPECT_GE(document->GetItemSet()->GetCount(), items + 2);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_GT(modes.selectModesMade, selectModes);
}

TEST_F(GeneratorsTest, TheEquationsOfMotionArePlacedAFifthIntoTheCanvas)
{
    ASSERT_NE(NewView(wxSize(500, 400)), nullptr);
    ASSERT_EQ(view->GetCanvas()->GetClientRect(), wxRect(0, 0, 500, 400));
    double x = 0;
    double y = 0;
    bodies.Set<ktDrawView::DifferentialEquationGenerator>([&](ktDrawView::ItemGenerator& generator, ktDoc&) {
        const auto& record = dynamic_cast<ktDrawView::DifferentialEquationGenerator&>(generator);
        x = record.x;
        y = record.y;
        return std::weak_ptr<ktItem>();
    });
    Command("MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC");
    // (499 × 0.2, 399 × 0.2) truncated: pixel (99, 79), not the rounded (100, 80).
    const s_point expected = view->GetZoom()->ScreenToView(wxPoint(99, 79));
    EXPECT_DOUBLE_EQ(x, expected.x.value);
    EXPECT_DOUBLE_EQ(y, expected.y.value);
    EXPECT_EQ(view->GetZoom()->ViewToScreenPixel(s_point(x, y)), wxPoint(99, 79));
    const s_point rounded = view->GetZoom()->ScreenToView(wxPoint(100, 80));
    EXPECT_NE(x, rounded.x.value);
    // Menu only: the panel button is not routed.
    x = -1;
    Command("MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC", wxEVT_BUTTON);
    EXPECT_EQ(x, -1);
}

// Each request kind opens its editor, over a fresh selection mode when asked, the starting key
// its first input; without request, transform or document, or of another kind, nothing opens.
TEST_F(GeneratorsTest, TheLaunchOpensTheEditorOfTheRequestsKind)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(0, 0);
    ASSERT_TRUE(a);
    struct Case
    {
        std::shared_ptr<ktEditRequest> request;
        int modeKind;
    };
    const Case cases[] = {
        {MakeEditRequest<ktEditRequestSymbolic>(a, wxRect(1, 2, 30, 12)), ktDrawView::SymbolicEditKind},
        {MakeEditRequest<ktEditRequestLabel>(a, wxRect(1, 2, 30, 12)), ktDrawView::LabelEditKind},
        {MakeEditRequest<ktEditRequestExpression>(a, wxRect(1, 2, 30, 12)), ktDrawView::ExpressionEditKind},
        {MakeEditRequest<ktEditRequestAnnotation>(a, wxRect(1, 2, 30, 12)), ktDrawView::AnnotationEditKind},
        {MakeEditRequest<ktEditRequestOutputName>(a, wxRect(1, 2, 30, 12)), ktDrawView::OutputNameEditKind},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.modeKind);
        for (const bool returnToSelect : {false, true})
        {
            view->PopAllModes();
            view->PushMode(modes.Make(9));
            const int selectModes = modes.selectModesMade;
            wxKeyEvent key(wxEVT_CHAR);
            key.m_keyCode = 'x';
            EXPECT_TRUE(view->BeginInPlaceEdit({c.request, &key, returnToSelect}));
            const auto editor = modes.lastEditMode.lock();
            ASSERT_TRUE(editor);
            EXPECT_EQ(view->GetMode(), editor);
            EXPECT_EQ(editor->GetKind(), c.modeKind);
            EXPECT_EQ(editor->request, c.request);
            EXPECT_EQ(editor->returnToSelect, returnToSelect);
            EXPECT_EQ(editor->chars, std::vector<int>{'x'});
            // Below the editor: the tool, or a fresh selection mode.
            view->PopMode();
            EXPECT_EQ(view->GetModeKind(), returnToSelect ? ktDrawView::SelectModeKind : 9);
            EXPECT_EQ(modes.selectModesMade, selectModes + (returnToSelect ? 1 : 0));
        }
    }
    // No key: the editor starts empty.
    EXPECT_TRUE(view->BeginInPlaceEdit({cases[1].request, nullptr, false}));
    EXPECT_TRUE(modes.lastEditMode.lock()->chars.empty());

    // The refusals leave the stack alone.
    view->PopAllModes();
    view->ReturnToSelectMode();
    modes.lastEditMode.reset();
    EXPECT_FALSE(view->BeginInPlaceEdit({nullptr, nullptr, true}));
    EXPECT_FALSE(view->BeginInPlaceEdit({std::make_shared<StrayRequest>(), nullptr, true}));
    ktDrawView bare;
    EXPECT_FALSE(bare.BeginInPlaceEdit({cases[0].request, nullptr, true}));
    EXPECT_FALSE(modes.lastEditMode.lock());
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
}

// A new item's editor needs its shapes from the record pass: an item that is not drawn, or
// has no value to edit, or is gone, opens nothing.
TEST_F(GeneratorsTest, TheNewItemsEditorNeedsItsRecordedShapes)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-3, 0);
    const auto b = AddPoint(1, 3);
    ASSERT_TRUE(a && b);
    const auto constraint = document->AddDistanceConstraint(a, b, Scalar(5)).lock();
    ASSERT_TRUE(constraint);

    // Hidden: the record pass leaves it out.
    ktDisplayProperties record = constraint->GetDisplayProperties();
    record.SetVisible(false);
    constraint->SetDisplayProperties(record);
    EXPECT_FALSE(view->StartEditOnNewItem(constraint, nullptr, true));
    EXPECT_FALSE(modes.lastEditMode.lock());

    // A point has no value of its own to edit.
    EXPECT_FALSE(view->StartEditOnNewItem(a, nullptr, true));
    EXPECT_FALSE(view->StartEditOnNewItem(std::weak_ptr<ktItem>(), nullptr, true));

    // Shown, it opens, with the starting key; the view's transform keeps its listeners and
    // nothing told them (the launch worked on a listener-free copy).
    record.SetVisible(true);
    constraint->SetDisplayProperties(record);
    const std::size_t listeners = view->GetZoom()->GetHandlerCount();
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = '7';
    EXPECT_TRUE(view->StartEditOnNewItem(constraint, &key, false));
    const auto editor = modes.lastEditMode.lock();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->request->item.lock(), constraint);
    EXPECT_EQ(editor->chars, std::vector<int>{'7'});
    EXPECT_EQ(view->GetZoom()->GetHandlerCount(), listeners);
    ktZoom copy;
    copy = *view->GetZoom();
    EXPECT_EQ(copy.GetHandlerCount(), 0u);
}

// The picture of the road's end: the editor open over the new constraint's label.
class LabelBoxEditor : public RecordingEditMode
{
public:
    using RecordingEditMode::RecordingEditMode;
    void DrawOverlay(vnDC* dc, ktZoom*) override
    {
        wxDC* target = dc ? dc->GetDC() : nullptr;
        if (!target || !request)
            return;
        target->SetPen(wxPen(wxColour(0, 0, 255), 3));
        target->SetBrush(*wxWHITE_BRUSH);
        target->DrawRectangle(wxRect(request->rect).Inflate(3));
        target->SetTextForeground(*wxBLACK);
        target->DrawText("5|", request->rect.GetPosition());
    }
};

class BoxEditorModes : public RecordingModeFactory
{
public:
    using RecordingModeFactory::RecordingModeFactory;
    std::shared_ptr<ktDrawView::Mode> CreateEditMode(ktDrawView&, int kind, std::shared_ptr<ktEditRequest> request,
                                                     bool returnToSelect) override
    {
        auto mode = std::make_shared<LabelBoxEditor>(kind, std::move(request), returnToSelect, editLog);
        lastBox = mode;
        return mode;
    }
    std::vector<std::string> editLog;
    std::weak_ptr<LabelBoxEditor> lastBox;
};

TEST_F(GeneratorsTest, TheNewConstraintsValueEditorShowsOverItsLabelInTheWindow)
{
    BoxEditorModes boxes(frame->log);
    frame->SetSize(wxSize(640, 480));
    frame->Show();
    document = dynamic_cast<view_document_testing::FigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<ktDrawView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    const auto a = AddPoint(-4, -1);
    const auto b = AddPoint(3, 2);
    ASSERT_TRUE(a && b);
    ktCanvas* canvas = view->GetCanvas();
    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);
    ASSERT_TRUE(view->GetZoom()->IsResolutionKnown());

    bodies.Set<ktDrawView::DistanceConstraintGenerator>(ConstrainSelectedDistance);
    Select({a, b});
    Command("CONSTRAIN_DISTANCE");
    const auto editor = boxes.lastBox.lock();
    ASSERT_TRUE(editor);
    ASSERT_EQ(view->GetMode(), editor);
    EXPECT_EQ(LastStepName(), "Add Distance Constraint");
    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);

    const wxSize client = canvas->GetClientSize();
    wxBitmap shot(client.x, client.y, 24);
    {
        wxMemoryDC memory(shot);
        wxClientDC window(canvas);
        ASSERT_TRUE(memory.Blit(0, 0, client.x, client.y, &window, 0, 0));
    }
    // The box's blue frame stands where the label was recorded.
    const wxImage pixels = shot.ConvertToImage();
    const wxRect frameRect = wxRect(editor->request->rect).Inflate(3);
    ASSERT_TRUE(wxRect(wxPoint(0, 0), client).Contains(frameRect.GetTopLeft()));
    const int x = frameRect.x;
    const int y = frameRect.y + frameRect.height / 2;
    EXPECT_GT(pixels.GetBlue(x, y), 150);
    EXPECT_LT(pixels.GetRed(x, y), 100);
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        EXPECT_TRUE(shot.SaveFile(wxFileName(folder, "view-constraint-editor.png").GetFullPath(), wxBITMAP_TYPE_PNG));
    }
    frame->Hide();
    // The fixture's factory serves again once this one goes.
    view->PopAllModes();
    view->ReturnToSelectMode();
}
} // namespace file_ktDrawViewGeneratorsTest
