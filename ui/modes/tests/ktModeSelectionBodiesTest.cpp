// The measurement, annotation and construction commands as a user gives them from the
// window's menu: the selection read in its order, the item made through the document's edit,
// one undo step named after it and an empty selection afterwards; selections a command does
// not take make nothing, record nothing and keep the selection. The symbolic variants are
// run here directly, as the menus keep them disabled.

#include "ModesFixture.h"

#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPolygon.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/testing/ModelTesting.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/KRList.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"

#include <cmath>
#include <cwctype>
#include <functional>
#include <numbers>
#include <set>
#include <string>

namespace file_ktModeSelectionBodiesTest
{
using Items = std::vector<std::shared_ptr<ktItem>>;

class SelectionBodiesTest : public modes_testing::ModesTest
{
public:
    SelectionBodiesTest() { NewView(); }
    ~SelectionBodiesTest() override
    {
        if (view)
            view->PopAllModes();
    }

    std::shared_ptr<ktItem> Segment(double x0, double y0, double x1, double y1)
    {
        return document->AddLineSegment(AddPoint(x0, y0), AddPoint(x1, y1)).lock();
    }

    std::shared_ptr<ktItem> Circle(double x, double y, double radius)
    {
        return document->AddCircle(AddPoint(x, y), AddPoint(x + radius, y)).lock();
    }

    // The quarter arc of the circle about the origin of the radius, from angle 0 to pi/2.
    std::shared_ptr<ktItem> QuarterArc(double radius)
    {
        std::weak_ptr<ktItem> start;
        std::weak_ptr<ktItem> end;
        return document->AddArc(Circle(0, 0, radius), KRReal(0.0), KRReal(std::numbers::pi / 2), false, start, end)
            .lock();
    }

    // The distance between two new points held at 5.
    std::shared_ptr<ktItem> DistanceOf(double x0, double y0, double x1, double y1)
    {
        return document->AddDistanceConstraint(AddPoint(x0, y0), AddPoint(x1, y1), ktValue(std::wstring(L"5"), 0))
            .lock();
    }

    void Select(const Items& items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
        document->ItemsChanged();
    }

    std::set<ktItem*> Present() const
    {
        std::set<ktItem*> items;
        for (const auto& item : document->GetItemSet()->GetItems())
            items.insert(item.get());
        return items;
    }

    // The items the last command added, in storage order.
    Items NewItems(const std::set<ktItem*>& before) const
    {
        Items made;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (!before.count(item.get()))
                made.push_back(item);
        return made;
    }

    template <class Item>
    Items NewOf(const std::set<ktItem*>& before) const
    {
        Items made;
        for (const auto& item : NewItems(before))
            if (dynamic_cast<Item*>(item.get()))
                made.push_back(item);
        return made;
    }

    // The annotation's label read back as an expression's text; empty when it reads as none.
    static std::wstring LabelText(const ktItem& item)
    {
        const auto* annotation = dynamic_cast<const ktAnnotation*>(&item);
        SymExpression expression;
        if (!annotation || !annotation->GetText().ParseExpression(expression, false, false) || expression.IsEmpty())
            return {};
        return expression.AsString(15);
    }

    // Runs the command on what select builds; the step's name when one was recorded, and
    // what it made of the class.
    template <class Item>
    Items Run(const char* command, const Items& selection, const char* step)
    {
        Select(selection);
        const std::set<ktItem*> before = Present();
        const std::size_t steps = History();
        EXPECT_TRUE(Menu(command));
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), step);
        EXPECT_TRUE(Selected().empty());
        view->PopAllModes();
        return NewOf<Item>(before);
    }
};

// The expression's number with its variables at their current values.
double NumberOf(const SymExpression& expression)
{
    if (!expression.Object())
        return std::nan("");
    SymScalar scalar = expression.Object()->AsScalar();
    scalar.ReevaluateReals();
    return scalar.CachedValue().value;
}

// The selections of the tables.
Items OnePoint(SelectionBodiesTest& t)
{
    return {t.AddPoint(1, 2)};
}
Items TwoPoints(SelectionBodiesTest& t)
{
    return {t.AddPoint(0, 0), t.AddPoint(3, 4)};
}
Items OneSegment(SelectionBodiesTest& t)
{
    return {t.Segment(0, 0, 2, 1)};
}
Items TwoLines(SelectionBodiesTest& t)
{
    return {t.Segment(0, 0, 2, 0), t.Segment(0, 0, 1, 1)};
}
Items OneCircle(SelectionBodiesTest& t)
{
    return {t.Circle(0, 0, 2)};
}
Items OneArc(SelectionBodiesTest& t)
{
    return {t.QuarterArc(2)};
}
Items OneVector(SelectionBodiesTest& t)
{
    return {t.document->AddVector(t.AddPoint(0, 0), t.AddPoint(2, 1)).lock()};
}
Items OneDistance(SelectionBodiesTest& t)
{
    return {t.DistanceOf(0, 0, 3, 4)};
}

template <class Item>
bool IsA(const std::shared_ptr<ktItem>& item)
{
    return dynamic_cast<Item*>(item.get()) != nullptr;
}

// Every measurement command on a selection it takes: one item of its class in the requested
// value mode, in one step named after it.
TEST_F(SelectionBodiesTest, EachMeasurementCommandMeasuresItsSelection)
{
    struct Case
    {
        const char* command;
        std::function<Items(SelectionBodiesTest&)> select;
        const char* step;
        std::function<bool(const std::shared_ptr<ktItem>&)> isMade;
        ktValueMode mode;
    };
    const Case cases[] = {
        {"CALC_ANGLE_REAL", TwoLines, "Add Angle Measure", IsA<ktAngleMeasure>, ktValueMode::Real},
        {"CALC_ANGLE_SYMBOLIC", TwoLines, "Add Angle Measure", IsA<ktAngleMeasure>, ktValueMode::Symbolic},
        {"CALC_CIRCLE_RADIUS_REAL", OneCircle,
         "Add Circle Radius Measure", IsA<ktCircleRadiusMeasure>, ktValueMode::Real},
        {"CALC_COORDINATE_SYMBOLIC", OnePoint,
         "Add Coordinate Measure", IsA<ktCoordinateMeasure>, ktValueMode::Symbolic},
        {"CALC_SLOPE_REAL", OneSegment, "Add Slope Measure", IsA<ktDirectionMeasure>, ktValueMode::Real},
        {"CALC_DIRECTION_SYMBOLIC", OneSegment,
         "Add Direction Measure", IsA<ktDirectionMeasure>, ktValueMode::Symbolic},
        {"CALC_AREA_REAL", OneCircle, "Add Area Measure", IsA<ktAreaMeasure>, ktValueMode::Real},
        {"CALC_PERIMETER_SYMBOLIC", OneCircle, "Add Perimeter Measure", IsA<ktPerimeterMeasure>, ktValueMode::Symbolic},
        {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", OneVector,
         "Add Coefficient Measure", IsA<ktVectorCoefficientMeasure>, ktValueMode::Real},
        {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", OneCircle,
         "Add Equation Measure", IsA<ktEquationMeasure>, ktValueMode::Symbolic},
        {"CALC_DISTANCE_REAL", OneArc, "Add Distance Measure", IsA<ktArcDistanceMeasure>, ktValueMode::Real},
        {"MECHANICS_VELOCITY_ACCELERATION_REAL", OnePoint,
         "Add Velocity Acceleration Measure", IsA<ktVelocityAccelerationMeasure>, ktValueMode::Real},
        {"MECHANICS_VELOCITY_ACCELERATION_SYMBOLIC", OnePoint,
         "Add Velocity Acceleration Measure", IsA<ktVelocityAccelerationMeasure>, ktValueMode::Symbolic},
        {"MECHANICS_REACTION_FORCE_REAL", OneDistance,
         "Add Reaction Force Measure", IsA<ktReactionForceMeasure>, ktValueMode::Real},
        {"MECHANICS_RESULTANT_ACCELERATION_REAL", OneDistance,
         "Add Resultant Acceleration", IsA<ktResultantAcceleration>, ktValueMode::Real},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(NewView(), nullptr);
        Select(c.select(*this));
        const std::set<ktItem*> before = Present();
        const std::size_t steps = History();
        EXPECT_TRUE(Menu(c.command));
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), c.step);
        EXPECT_TRUE(Selected().empty());
        std::shared_ptr<ktItem> made;
        for (const auto& item : NewItems(before))
            if (!made && c.isMade(item))
                made = item;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetValueMode(), c.mode);
        view->PopAllModes();
    }
}

// One segment stands for its ends; one arc for its length, whose exact result is asked for
// even from the real command.
TEST_F(SelectionBodiesTest, TheDistanceOfOneSegmentIsBetweenItsEndsAndAnArcsIsItsLength)
{
    const auto a = AddPoint(-2, 0);
    const auto b = AddPoint(1, 4);
    const Items distances =
        Run<ktDistanceMeasure>("CALC_DISTANCE_REAL", {document->AddLineSegment(a, b).lock()}, "Add Distance Measure");
    ASSERT_EQ(distances.size(), 1u);
    const auto* distance = dynamic_cast<ktDistanceMeasure*>(distances[0].get());
    EXPECT_EQ(distance->LockParent(0), a);
    EXPECT_EQ(distance->LockParent(1), b);

    const Items arcs = Run<ktArcDistanceMeasure>("CALC_DISTANCE_REAL", {QuarterArc(2)}, "Add Distance Measure");
    ASSERT_EQ(arcs.size(), 1u);
    // The quarter of a circle of radius 2: pi.
    ASSERT_TRUE(PumpUntil([&] {
        ktResult result;
        arcs[0]->GetResult(result, 0);
        return result.status == ktResultStatus::Complete;
    }));
    ktResult result;
    arcs[0]->GetResult(result, 0);
    EXPECT_NEAR(NumberOf(result.GetValue().GetExpression(0)), std::numbers::pi, 1e-9);
}

// The pin reaction takes the point first, whichever was selected first: the second order
// finds the first one's measure and makes nothing new.
TEST_F(SelectionBodiesTest, ThePinReactionTakesThePointFirstInEitherOrder)
{
    const auto point = AddPoint(0, 1);
    const auto line = Segment(-2, 0, 2, 0);
    const Items first =
        Run<ktPinReactionMeasure>("MECHANICS_PIN_REACTION_REAL", {line, point}, "Add Pin Reaction Measure");
    ASSERT_EQ(first.size(), 1u);
    const auto* reaction = dynamic_cast<ktPinReactionMeasure*>(first[0].get());
    EXPECT_EQ(reaction->LockParent(0), point);
    EXPECT_EQ(reaction->LockParent(1), line);

    Select({point, line});
    const std::size_t items = document->GetItemSet()->GetItems().size();
    Menu("MECHANICS_PIN_REACTION_REAL");
    EXPECT_EQ(document->GetItemSet()->GetItems().size(), items);
}

// A real implicit equation shows its numbers at once: the circle about (1, 2) of radius 3
// fills in an equation that holds at (4, 2) and (1, 5) and not at the centre.
TEST_F(SelectionBodiesTest, ARealImplicitEquationIsFilledInRightAfterTheEdit)
{
    const Items made =
        Run<ktEquationMeasure>("CALC_EQUATION_IMPLICIT_REAL", {Circle(1, 2, 3)}, "Add Equation Measure");
    ASSERT_EQ(made.size(), 1u);
    ktResult result;
    made[0]->GetResult(result, 0);
    const SymExpression equation = result.GetValue().GetExpression(0);
    ASSERT_FALSE(equation.IsEmpty());
    const std::wstring text = equation.AsString(15);
    // (X - 1)^2 + (Y - 2)^2 - 9 up to a factor, read at three places.
    SymScalar left = equation.Object()->AsScalar();
    SymScalarList variables;
    left.DeepVarList(variables, false);
    SymScalar xy[2];
    bool found[2] = {false, false};
    for (SymScalar& variable : variables)
    {
        const std::wstring name = variable.AsString(15);
        const int which = name == L"X" ? 0 : name == L"Y" ? 1 : -1;
        if (which >= 0)
        {
            xy[which] = variable;
            found[which] = true;
        }
    }
    ASSERT_TRUE(found[0] && found[1]) << text;
    const auto at = [&](double x, double y) {
        const KRReal values[2] = {KRReal(x), KRReal(y)};
        return left.ValueAtMany(xy, values, 2).value;
    };
    EXPECT_NEAR(at(4, 2), 0.0, 1e-9) << text;
    EXPECT_NEAR(at(1, 5), 0.0, 1e-9) << text;
    const double centre = at(1, 2);
    EXPECT_GT(std::abs(centre), 1e-6) << text;
    // The same factor everywhere: at (1 + 3 * sqrt(2), 2) the circle's expression is 9.
    EXPECT_NEAR(at(1 + 3 * std::sqrt(2.0), 2) / centre, -1.0, 1e-9) << text;
}

// Every annotation command: its item in one step; the labelled ones carry a fresh name of
// their quantity's kind, the angle congruence a blank one.
TEST_F(SelectionBodiesTest, EachAnnotationCommandMarksItsSelection)
{
    struct Case
    {
        const char* command;
        std::function<Items(SelectionBodiesTest&)> select;
        const char* step;
        std::function<bool(const std::shared_ptr<ktItem>&)> isMade;
        // The label's first letters; empty for a mark without a symbol.
        std::wstring labelStartsWith;
    };
    const Case cases[] = {
        {"CREATE_DISTANCE_ANNOTATION", TwoPoints, "Add Distance Annotation", IsA<ktDistanceAnnotation>, L"a"},
        {"CREATE_DISTANCE_ANNOTATION", OneArc, "Add Distance Annotation", IsA<ktArcDistanceAnnotation>, L"a"},
        {"CREATE_ANGLE_ANNOTATION", TwoLines, "Add Angle Annotation", IsA<ktAngleAnnotation>, L"\u03B8"},
        {"CREATE_CIRCLE_RADIUS_ANNOTATION", OneCircle,
         "Add Circle Radius Annotation", IsA<ktCircleRadiusAnnotation>, L"r"},
        {"CREATE_COORDINATE_ANNOTATION", OnePoint, "Add Coordinate Annotation", IsA<ktCoordinateAnnotation>, L"(x"},
        {"CREATE_DIRECTION_ANNOTATION", OneSegment, "Add Direction Annotation", IsA<ktDirectionAnnotation>, L"\u03B8"},
        {"CREATE_SLOPE_ANNOTATION", OneSegment, "Add Slope Annotation", IsA<ktDirectionAnnotation>, L"m"},
        {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", OneVector,
         "Add Coefficient Annotation", IsA<ktVectorCoefficientAnnotation>, L"(u"},
        {"CREATE_ANGLE_CONGRUENCE_ANNOTATION", TwoLines,
         "Add Angle Congruence Annotation", IsA<ktAngleAnnotation>, L""},
        {"CREATE_PERPENDICULAR_ANNOTATION",
         [](SelectionBodiesTest& t) -> Items { return {t.Segment(0, 0, 2, 0), t.Segment(0, 0, 0, 2)}; },
         "Add Perpendicular Annotation", IsA<ktPerpendicularAnnotation>, L""},
        {"CREATE_PARALLEL_ANNOTATION", [](SelectionBodiesTest& t) -> Items { return {t.Segment(0, 0, 2, 0)}; },
         "Add Parallel Annotation", IsA<ktParallelAnnotation>, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(NewView(), nullptr);
        Select(c.select(*this));
        const std::set<ktItem*> before = Present();
        const std::size_t steps = History();
        EXPECT_TRUE(Menu(c.command));
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), c.step);
        EXPECT_TRUE(Selected().empty());
        std::shared_ptr<ktItem> made;
        for (const auto& item : NewItems(before))
            if (!made && c.isMade(item))
                made = item;
        ASSERT_NE(made, nullptr);
        const std::wstring label = LabelText(*made);
        if (!c.labelStartsWith.empty())
        {
            EXPECT_EQ(label.substr(0, c.labelStartsWith.size()), c.labelStartsWith) << label;
        }
        view->PopAllModes();
    }
}

// The equal-angle arcs are laid out from one blank: a label that reads as no symbol at all.
TEST_F(SelectionBodiesTest, TheAngleCongruenceMarkShowsNoSymbol)
{
    const Items made = Run<ktAngleAnnotation>("CREATE_ANGLE_CONGRUENCE_ANNOTATION",
                                              {Segment(0, 0, 2, 0), Segment(0, 0, 1, 1)},
                                              "Add Angle Congruence Annotation");
    ASSERT_EQ(made.size(), 1u);
    const auto* annotation = dynamic_cast<const ktAnnotation*>(made[0].get());
    ASSERT_NE(annotation, nullptr);
    EXPECT_TRUE(annotation->GetText());
    std::wstring letters;
    for (const wchar_t c : LabelText(*made[0]))
        if (!std::iswspace(c))
            letters += c;
    EXPECT_EQ(letters, L"");
}

// Three segments give three tic marks in one step; one line one parallel mark; a single
// segment is marked as itself, not through its ends.
TEST_F(SelectionBodiesTest, CongruenceAndParallelMarksGoOnEverySelectedItemInOneStep)
{
    const Items three = {Segment(0, 0, 2, 0), Segment(0, 1, 2, 1), Segment(0, 2, 2, 2)};
    const Items ticks = Run<ktCongruenceAnnotation>("CREATE_CONGRUENCE_ANNOTATION", three, "Add Congruence Annotation");
    EXPECT_EQ(ticks.size(), 3u);
    // One undo takes all three away.
    document->GetCommandProcessor()->Undo();
    std::size_t left = 0;
    for (const auto& item : document->GetItemSet()->GetItems())
        left += IsA<ktCongruenceAnnotation>(item) ? 1 : 0;
    EXPECT_EQ(left, 0u);

    ASSERT_NE(NewView(), nullptr);
    const Items arrows =
        Run<ktParallelAnnotation>("CREATE_PARALLEL_ANNOTATION", {Segment(0, 0, 2, 1)}, "Add Parallel Annotation");
    EXPECT_EQ(arrows.size(), 1u);
    ASSERT_NE(NewView(), nullptr);
    const Items one =
        Run<ktCongruenceAnnotation>("CREATE_CONGRUENCE_ANNOTATION", {Segment(0, 0, 2, 1)}, "Add Congruence Annotation");
    EXPECT_EQ(one.size(), 1u);
}

// The constructions, checked against positions worked out by hand.
TEST_F(SelectionBodiesTest, EachConstructionCommandBuildsFromItsSelection)
{
    // The midpoint of the segment from (-2, 0) to (4, 2) is (1, 1).
    {
        const Items made =
            Run<ktPoint>("CONSTRUCT_MIDPOINT", {Segment(-2, 0, 4, 2)}, "Add Midpoint");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_NEAR(Place(made[0]).x.value, 1.0, 1e-9);
        EXPECT_NEAR(Place(made[0]).y.value, 1.0, 1e-9);
    }
    // The segments from (0, 0) to (4, 4) and from (0, 4) to (4, 0) cross at (2, 2).
    {
        ASSERT_NE(NewView(), nullptr);
        const Items made =
            Run<ktPoint>("CONSTRUCT_INTERSECTION", {Segment(0, 0, 4, 4), Segment(0, 4, 4, 0)}, "Add Intersection");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_NEAR(Place(made[0]).x.value, 2.0, 1e-9);
        EXPECT_NEAR(Place(made[0]).y.value, 2.0, 1e-9);
    }
    // The perpendicular bisector of (0, 0) and (4, 0) is the line x = 2.
    {
        ASSERT_NE(NewView(), nullptr);
        const Items made = Run<ktLine>("CONSTRUCT_PERP_BISECTOR", {AddPoint(0, 0), AddPoint(4, 0)},
                                       "Add Perpendicular Bisector");
        ASSERT_EQ(made.size(), 1u);
        const s_line line = dynamic_cast<ktLine&>(*made[0]).GetLineValue();
        EXPECT_NEAR(line.normal.y.value, 0.0, 1e-9);
        EXPECT_NEAR(-line.c.value / line.normal.x.value, 2.0, 1e-9);
    }
    // The bisector of the angle between the x axis direction and the diagonal through the
    // origin has slope tan(pi/8) or, for the other pair of angles, -1/tan(pi/8).
    {
        ASSERT_NE(NewView(), nullptr);
        const Items made = Run<ktLine>("CONSTRUCT_ANGLE_BISECTOR", {Segment(0, 0, 3, 0), Segment(0, 0, 2, 2)},
                                       "Add Angle Bisector");
        ASSERT_EQ(made.size(), 1u);
        const s_line line = dynamic_cast<ktLine&>(*made[0]).GetLineValue();
        const double slope = -line.normal.x.value / line.normal.y.value;
        const double t = std::tan(std::numbers::pi / 8);
        EXPECT_TRUE(std::abs(slope - t) < 1e-9 || std::abs(slope + 1 / t) < 1e-9) << slope;
    }
    // Three segments closing a triangle give one polygon.
    {
        ASSERT_NE(NewView(), nullptr);
        const auto a = AddPoint(0, 0);
        const auto b = AddPoint(4, 0);
        const auto c = AddPoint(0, 3);
        const Items sides = {document->AddLineSegment(a, b).lock(), document->AddLineSegment(b, c).lock(),
                             document->AddLineSegment(c, a).lock()};
        EXPECT_EQ(Run<ktPolygon>("CONSTRUCT_POLYGON", sides, "Add Polygon").size(), 1u);
    }
}

// The parallel and perpendicular lines pass through the point in either selection order:
// through (1, 3), parallel to y = x / 2 (normal (1, -2) up to scale) and perpendicular to it.
TEST_F(SelectionBodiesTest, ParallelAndPerpendicularLinesGoThroughThePointInEitherOrder)
{
    for (const bool pointFirst : {true, false})
        for (const char* command : {"CONSTRUCT_PARALLEL", "CONSTRUCT_PERPENDICULAR"})
        {
            SCOPED_TRACE(command);
            SCOPED_TRACE(pointFirst);
            ASSERT_NE(NewView(), nullptr);
            const auto point = AddPoint(1, 3);
            const auto line = Segment(-2, -1, 2, 1);
            const bool parallel = std::string(command) == "CONSTRUCT_PARALLEL";
            const Items selection = pointFirst ? Items{point, line} : Items{line, point};
            const std::set<ktItem*> before = Present();
            Select(selection);
            const std::size_t steps = History();
            Menu(command);
            EXPECT_EQ(History(), steps + 1);
            EXPECT_EQ(LastStepName(), parallel ? "Add Parallel Line" : "Add Perpendicular Line");
            const Items lines = NewOf<ktLine>(before);
            ASSERT_EQ(lines.size(), 1u);
            const s_line made = dynamic_cast<ktLine&>(*lines[0]).GetLineValue();
            // Through the point.
            EXPECT_NEAR(made.normal.x.value * 1 + made.normal.y.value * 3 + made.c.value, 0.0, 1e-9);
            // Direction (2, 1) along the new line for the parallel, across it for the other.
            const double along = made.normal.x.value * 2 + made.normal.y.value * 1;
            const double across = made.normal.x.value * 1 - made.normal.y.value * 2;
            EXPECT_NEAR(parallel ? along : across, 0.0, 1e-9);
            view->PopAllModes();
        }
}

// The tangent to one circle gets a new point on it; with a point on the circle, selected
// before or after it, it touches there: on the circle of radius 2 about the origin at (0, 2),
// the line y = 2.
TEST_F(SelectionBodiesTest, TheTangentTouchesTheCurveAtTheSelectedPointOrANewOne)
{
    {
        const auto circle = Circle(0, 0, 2);
        // Where the user clicked the circle to select it: the new point goes there, and the
        // tangent is the line x = 2.
        circle->storedPosition = s_point(2, 0);
        const std::size_t points = Points().size();
        const Items made = Run<ktLine>("CONSTRUCT_TANGENT_TO_CURVE", {circle}, "Add Tangent to Curve");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(Points().size(), points + 1);
        const s_line line = dynamic_cast<ktLine&>(*made[0]).GetLineValue();
        EXPECT_NEAR(line.normal.y.value, 0.0, 1e-9);
        EXPECT_NEAR(-line.c.value / line.normal.x.value, 2.0, 1e-9);
    }
    for (const bool pointFirst : {true, false})
    {
        SCOPED_TRACE(pointFirst);
        ASSERT_NE(NewView(), nullptr);
        const auto circle = Circle(0, 0, 2);
        const auto point = AddPoint(0, 2);
        const Items selection = pointFirst ? Items{point, circle} : Items{circle, point};
        const Items made = Run<ktLine>("CONSTRUCT_TANGENT_TO_CURVE", selection, "Add Tangent to Curve");
        ASSERT_EQ(made.size(), 1u);
        const s_line line = dynamic_cast<ktLine&>(*made[0]).GetLineValue();
        EXPECT_NEAR(line.normal.x.value, 0.0, 1e-9);
        EXPECT_NEAR(-line.c.value / line.normal.y.value, 2.0, 1e-9);
    }
}

// Selections the commands do not take: nothing made, no step, the selection as it was.
TEST_F(SelectionBodiesTest, ASelectionTheCommandDoesNotTakeMakesNothingSilently)
{
    const struct
    {
        const char* command;
        std::function<Items(SelectionBodiesTest&)> select;
    } cases[] = {
        {"CALC_COORDINATE_REAL", TwoPoints},
        {"CALC_COORDINATE_SYMBOLIC", TwoPoints},
        {"CALC_ANGLE_REAL", TwoPoints},
        {"CALC_AREA_REAL", OneSegment},
        {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", TwoPoints},
        {"MECHANICS_PIN_REACTION_REAL", TwoPoints},
        {"MECHANICS_REACTION_FORCE_REAL", OnePoint},
        {"CREATE_CIRCLE_RADIUS_ANNOTATION", OnePoint},
        {"CREATE_CONGRUENCE_ANNOTATION", OnePoint},
        {"CREATE_PERPENDICULAR_ANNOTATION", OneSegment},
        {"CONSTRUCT_MIDPOINT", OnePoint},
        {"CONSTRUCT_PARALLEL", TwoPoints},
        {"CONSTRUCT_INTERSECTION", TwoPoints},
        {"CONSTRUCT_TANGENT_TO_CURVE", OneSegment},
        {"CONSTRUCT_POLYGON", OneSegment},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(NewView(), nullptr);
        const Items selection = c.select(*this);
        Select(selection);
        const std::size_t items = document->GetItemSet()->GetItems().size();
        const std::size_t steps = History();
        Menu(c.command);
        EXPECT_EQ(History(), steps) << LastStepName();
        EXPECT_EQ(document->GetItemSet()->GetItems().size(), items);
        EXPECT_EQ(Selected().size(), selection.size());
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    }
}

// A selected item taken away before the command runs (undone in another view) makes the
// read fail: nothing is made.
TEST_F(SelectionBodiesTest, AnItemGoneBeforeTheCommandMakesNothing)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 4);
    Select({a, b});
    document->GetItemSet()->Remove(b);
    const std::size_t items = document->GetItemSet()->GetItems().size();
    const std::size_t steps = History();
    for (const char* command : {"CONSTRUCT_MIDPOINT", "CREATE_DISTANCE_ANNOTATION", "CALC_DISTANCE_REAL"})
    {
        SCOPED_TRACE(command);
        Menu(command);
        EXPECT_EQ(History(), steps);
        EXPECT_EQ(document->GetItemSet()->GetItems().size(), items);
    }
}

// What a new user does: two points selected, "Calculate > Distance", then "Edit > Convert to
// Symbolic": the exact distance between (0, 0) and (3, 4) arrives in the figure's variables
// and evaluates to 5.
TEST_F(SelectionBodiesTest, ARealDistanceConvertedToSymbolicShowsTheExactDistance)
{
    Select({AddPoint(0, 0), AddPoint(3, 4)});
    const std::set<ktItem*> before = Present();
    const std::size_t steps = History();
    Menu("CALC_DISTANCE_REAL");
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Distance Measure");
    const Items real = NewOf<ktDistanceMeasure>(before);
    ASSERT_EQ(real.size(), 1u);
    EXPECT_EQ(real[0]->GetValueMode(), ktValueMode::Real);

    Select({real[0]});
    const std::set<ktItem*> beforeConversion = Present();
    Menu("EDIT_CONVERT_REAL_TO_SYMBOLIC");
    const Items symbolic = NewOf<ktDistanceMeasure>(beforeConversion);
    ASSERT_EQ(symbolic.size(), 1u);
    EXPECT_EQ(symbolic[0]->GetValueMode(), ktValueMode::Symbolic);
    ASSERT_TRUE(PumpUntil([&] {
        ktResult result;
        symbolic[0]->GetResult(result, 0);
        return result.status == ktResultStatus::Complete;
    }));
    ktResult result;
    symbolic[0]->GetResult(result, 0);
    const SymExpression exact = result.GetValue().GetExpression(0);
    ASSERT_NE(exact.Object(), nullptr);
    ExpressionOutputOptions options;
    options.withDefinitions = 1;
    const std::wstring text = exact.Object()->AsLinearText(options);
    // In the figure's free variables, not a number, and 5 at their present values.
    SymScalarList variables;
    exact.Object()->AsScalar().DeepVarList(variables, false);
    EXPECT_GE(variables.Count(), 1) << text;
    EXPECT_NEAR(NumberOf(exact), 5.0, 1e-9) << text;
}
} // namespace file_ktModeSelectionBodiesTest
