// The six valued-constraint edits on a real document: one named step each that holds its
// quantity at the value once the figure is solved, reuse of an equivalent constraint with its
// own value, values of the wrong shape refused before a bracket opens, the draw order, the
// degree variable's range, and a constraint that over-determines a rigid triangle; then a
// figure built with the edits, solved and measured, against values worked out here.

#include "EditingTesting.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAngle.h"
#include "document/items/ktCircle.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/model/ktVariableContainer.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/RegisteredSnapshots.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace file_ktDocAddValuedConstraintsTest {

using algebra_building::Int;
using algebra_building::Var;

constexpr double kPi = std::numbers::pi;

ktValue Scalar(const SymScalar& value)
{
    return ktValue(SymExpression(value), 0);
}
ktValue Scalar(double value)
{
    return Scalar(algebra_building::Real(value));
}
ktValue PointValue(double x, double y)
{
    return ktValue(SymExpression(SymPoint(algebra_building::Real(x), algebra_building::Real(y))), 0);
}
ktValue VectorValue(double x, double y)
{
    return ktValue(SymExpression(SymVector(algebra_building::Real(x), algebra_building::Real(y))), 0);
}

vnAngleQuadrant Quadrant(int index)
{
    vnAngleQuadrant quadrant;
    quadrant.firstForward = (index & 1) != 0;
    quadrant.secondForward = (index & 2) != 0;
    return quadrant;
}

s_point At(const std::shared_ptr<ktItem>& item)
{
    return item->GetEngineObject().GetPoint();
}

double Distance(const s_point& p, const s_point& q)
{
    return std::hypot(p.x.value - q.x.value, p.y.value - q.y.value);
}

// Whether the facade resolved since the graph was marked changed: a resolve plans, which
// clears the mark; so a refused edit that opened no bracket leaves the mark set.
struct ResolveProbe
{
    explicit ResolveProbe(ktDoc* document) : solver(document->GetEngine()->Solver()) { solver.changed = true; }
    bool Resolved() const { return !solver.changed; }
    constraint_engine& solver;
};

// Points A (0, 0), B (4, 0), C (0, 3), segments AB and AC, the vector from (1, 2) to (4, 6),
// the segment DE and the circle about A through (1, 0), all made by the edits or on the
// document's facade, and solved.
struct Figure
{
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c, ab, ac, tail, head, vector, rim, circle;

    std::shared_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); }

    explicit Figure(ktDoc* on) : document(on)
    {
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(0, 3);
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        tail = Point(1, 2);
        head = Point(4, 6);
        vector = document->AddVector(tail, head).lock();
        rim = Point(1, 0);
        std::weak_ptr<ktItem> added;
        document->AddItem(added, std::make_shared<ktCircle>(document->GetEngine()->AddCircle(
                                     a->GetEngineObject(), rim->GetEngineObject(), true)));
        circle = added.lock();
        document->ResolveConstraints();
    }
};

template <class Family>
bool ReadValue(const ktItem* item, ktResult& result)
{
    const auto* valued = dynamic_cast<const Family*>(item);
    if (valued)
        valued->GetValue(result);
    return valued != nullptr;
}

// The item's value as it shows it.
std::string ValueText(const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktItem> held = item.lock();
    ktResult result;
    if (!(ReadValue<ktDistance>(held.get(), result) || ReadValue<ktAngle>(held.get(), result) ||
          ReadValue<ktCircleRadius>(held.get(), result) || ReadValue<ktCoordinate>(held.get(), result) ||
          ReadValue<ktDirection>(held.get(), result) || ReadValue<ktVectorCoefficient>(held.get(), result)))
        return "(none)";
    const SymExpression expression = result.currentValue.GetExpression(0);
    return expression.IsEmpty() ? "(empty)" : std::string(wxString(expression.AsString(15)).utf8_str());
}

using Edit = std::function<std::weak_ptr<ktItem>(Figure&)>;

struct EditCase
{
    const char* what;
    const char* undoName;
    Edit add;
    // The same quantity asked for again, with another value.
    Edit again;
    std::function<bool(const ktItem*)> isOwnClass;
    // The quantity holds its value in the solved figure, worked out from the points.
    std::function<void(Figure&)> holds;
    Edit withoutInput;
};

template <class Item>
std::function<bool(const ktItem*)> IsA()
{
    return [](const ktItem* item) { return dynamic_cast<const Item*>(item) != nullptr; };
}

std::vector<EditCase> EditCases()
{
    const std::weak_ptr<ktItem> none;
    return {
        {"distance", "Add Distance Constraint",
         [](Figure& f) { return f.document->AddDistanceConstraint(f.a, f.b, Scalar(5)); },
         [](Figure& f) { return f.document->AddDistanceConstraint(f.b, f.a, Scalar(9)); },
         IsA<ktDistanceConstraint>(),
         [](Figure& f) { EXPECT_NEAR(Distance(At(f.a), At(f.b)), 5, 1e-9); },
         [none](Figure& f) { return f.document->AddDistanceConstraint(f.a, none, Scalar(5)); }},
        {"angle", "Add Angle Constraint",
         [](Figure& f) { return f.document->AddAngleConstraint(Quadrant(3), f.ab, f.ac, Scalar(kPi / 3)); },
         [](Figure& f) { return f.document->AddAngleConstraint(Quadrant(3), f.ab, f.ac, Scalar(1)); },
         IsA<ktAngleConstraint>(),
         [](Figure& f) {
             // 60 degrees or its supplement, whichever side the quadrant names.
             const s_point a = At(f.a), b = At(f.b), c = At(f.c);
             const double cosine = ((b.x.value - a.x.value) * (c.x.value - a.x.value) +
                                    (b.y.value - a.y.value) * (c.y.value - a.y.value)) /
                                   (Distance(a, b) * Distance(a, c));
             EXPECT_NEAR(std::abs(cosine), 0.5, 1e-9);
         },
         [none](Figure& f) { return f.document->AddAngleConstraint(Quadrant(3), none, f.ac, Scalar(1)); }},
        {"circle radius", "Add Circle Radius Constraint",
         [](Figure& f) { return f.document->AddCircleRadiusConstraint(f.circle, Scalar(2)); },
         [](Figure& f) { return f.document->AddCircleRadiusConstraint(f.circle, Scalar(7)); },
         IsA<ktCircleRadiusConstraint>(),
         [](Figure& f) {
             EXPECT_NEAR(f.circle->GetEngineObject()->circle().radius.value, 2, 1e-9);
             EXPECT_NEAR(Distance(At(f.a), At(f.rim)), 2, 1e-9);
         },
         [none](Figure& f) { return f.document->AddCircleRadiusConstraint(none, Scalar(2)); }},
        {"coordinates", "Add Coordinate Constraint",
         [](Figure& f) { return f.document->AddCoordinateConstraint(f.c, PointValue(1, 3)); },
         [](Figure& f) { return f.document->AddCoordinateConstraint(f.c, PointValue(7, 7)); },
         IsA<ktCoordinateConstraint>(),
         [](Figure& f) {
             // x first, then y.
             EXPECT_NEAR(At(f.c).x.value, 1, 1e-9);
             EXPECT_NEAR(At(f.c).y.value, 3, 1e-9);
         },
         [none](Figure& f) { return f.document->AddCoordinateConstraint(none, PointValue(1, 3)); }},
        {"coefficients", "Add Coefficient Constraint",
         [](Figure& f) { return f.document->AddCoefficientConstraint(f.vector, VectorValue(2, -1)); },
         [](Figure& f) { return f.document->AddCoefficientConstraint(f.vector, VectorValue(5, 5)); },
         IsA<ktVectorCoefficientConstraint>(),
         [](Figure& f) {
             EXPECT_NEAR(At(f.head).x.value - At(f.tail).x.value, 2, 1e-9);
             EXPECT_NEAR(At(f.head).y.value - At(f.tail).y.value, -1, 1e-9);
         },
         [none](Figure& f) { return f.document->AddCoefficientConstraint(none, VectorValue(2, -1)); }},
        {"slope", "Add Slope Constraint",
         [](Figure& f) { return f.document->AddDirectionConstraint(f.ab, ktDirectionKind::Slope, Scalar(1)); },
         // The kind takes no part in the lookup.
         [](Figure& f) { return f.document->AddDirectionConstraint(f.ab, ktDirectionKind::Direction, Scalar(2)); },
         IsA<ktDirectionConstraint>(),
         [](Figure& f) {
             const s_point a = At(f.a), b = At(f.b);
             EXPECT_NEAR(b.y.value - a.y.value, b.x.value - a.x.value, 1e-9);
         },
         [none](Figure& f) { return f.document->AddDirectionConstraint(none, ktDirectionKind::Slope, Scalar(1)); }},
        {"direction", "Add Direction Constraint",
         [](Figure& f) {
             return f.document->AddDirectionConstraint(f.ac, ktDirectionKind::Direction, Scalar(kPi / 6));
         },
         [](Figure& f) { return f.document->AddDirectionConstraint(f.ac, ktDirectionKind::Slope, Scalar(3)); },
         IsA<ktDirectionConstraint>(),
         [](Figure& f) {
             // The line from A to C runs at 30 degrees, either way along it.
             const s_point a = At(f.a), c = At(f.c);
             const double angle = std::atan2(c.y.value - a.y.value, c.x.value - a.x.value);
             EXPECT_NEAR(std::sin(2 * (angle - kPi / 6)), 0, 1e-9);
             EXPECT_NEAR(std::cos(2 * (angle - kPi / 6)), 1, 1e-9);
         },
         [none](Figure& f) { return f.document->AddDirectionConstraint(none, ktDirectionKind::Direction, Scalar(1)); }},
    };
}

class ValuedConstraintEdits : public EditingFramework
{
};

TEST_F(ValuedConstraintEdits, EachAddsOneNamedStepThatHoldsItsQuantity)
{
    for (const EditCase& c : EditCases())
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::size_t steps = StepCount(document);
        const std::size_t count = document->GetItemSet()->GetCount();

        const std::weak_ptr<ktItem> added = c.add(figure);
        ASSERT_FALSE(added.expired());
        EXPECT_TRUE(c.isOwnClass(added.lock().get()));
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(LastStepName(document), c.undoName);
        EXPECT_EQ(document->GetConflictReport(), nullptr);
        EXPECT_EQ(document->GetEditDepth(), 0);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count + 1);
        EXPECT_TRUE(added.lock()->GetEngineObject());
        c.holds(figure);

        // Asked again, the constraint is returned with its own value.
        const std::string value = ValueText(added);
        const std::weak_ptr<ktItem> again = c.again(figure);
        EXPECT_EQ(again.lock(), added.lock());
        EXPECT_EQ(ValueText(again), value);
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count + 1);

        // Without an input nothing is made and nothing resolves.
        ResolveProbe probe(document);
        EXPECT_TRUE(c.withoutInput(figure).expired());
        EXPECT_FALSE(probe.Resolved());
        EXPECT_EQ(StepCount(document), steps + 1);
        document->Modify(false);
    }
}

TEST_F(ValuedConstraintEdits, AValueOfTheWrongShapeIsRefusedBeforeAnyBracketOpens)
{
    struct Case
    {
        const char* what;
        Edit add;
    };
    const Case cases[] = {
        {"distance with a vector", [](Figure& f) { return f.document->AddDistanceConstraint(f.a, f.b, VectorValue(1, 2)); }},
        {"distance without a value", [](Figure& f) { return f.document->AddDistanceConstraint(f.a, f.b, ktValue()); }},
        {"angle with a point",
         [](Figure& f) { return f.document->AddAngleConstraint(Quadrant(0), f.ab, f.ac, PointValue(1, 2)); }},
        {"radius with a point", [](Figure& f) { return f.document->AddCircleRadiusConstraint(f.circle, PointValue(1, 2)); }},
        {"coordinates with a scalar", [](Figure& f) { return f.document->AddCoordinateConstraint(f.c, Scalar(1)); }},
        {"coefficients with a scalar", [](Figure& f) { return f.document->AddCoefficientConstraint(f.vector, Scalar(1)); }},
        {"coefficients of a segment that is no vector",
         [](Figure& f) { return f.document->AddCoefficientConstraint(f.ab, VectorValue(1, 2)); }},
        {"direction with a vector",
         [](Figure& f) { return f.document->AddDirectionConstraint(f.ab, ktDirectionKind::Direction, VectorValue(1, 2)); }},
        {"distance of a point and a circle", [](Figure& f) { return f.document->AddDistanceConstraint(f.b, f.circle, Scalar(1)); }},
        {"radius of a segment", [](Figure& f) { return f.document->AddCircleRadiusConstraint(f.ab, Scalar(1)); }},
    };
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const std::size_t steps = StepCount(document);
    const std::size_t count = document->GetItemSet()->GetCount();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResolveProbe probe(document);
        EXPECT_TRUE(c.add(figure).expired());
        EXPECT_FALSE(probe.Resolved());
        EXPECT_EQ(StepCount(document), steps);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count);
        EXPECT_EQ(document->GetEditDepth(), 0);
    }
    document->Modify(false);
}

TEST_F(ValuedConstraintEdits, ADirectionOfAnotherKindOpensItsBracketAndRecordsNothing)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const std::size_t steps = StepCount(document);
    const std::size_t count = document->GetItemSet()->GetCount();
    ResolveProbe probe(document);
    EXPECT_TRUE(document->AddDirectionConstraint(figure.ab, static_cast<ktDirectionKind>(2), Scalar(1)).expired());
    EXPECT_TRUE(probe.Resolved());
    EXPECT_EQ(document->GetPendingEditName(), "Add Direction Constraint");
    EXPECT_EQ(StepCount(document), steps);
    EXPECT_EQ(document->GetItemSet()->GetCount(), count);
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    document->Modify(false);
}

TEST_F(ValuedConstraintEdits, TheAngleLandsBeneathItsFirstLineAndTheOthersInFront)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    auto drawIndex = [&](const std::shared_ptr<ktItem>& item) {
        const auto order = document->GetItemSet()->GetDrawOrder().GetItems();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == item)
                return static_cast<long>(i);
        return -1L;
    };
    const auto angle = document->AddAngleConstraint(Quadrant(3), figure.ac, figure.ab, Scalar(kPi / 2)).lock();
    ASSERT_NE(angle, nullptr);
    // AB was drawn before AC: the first of the two in the draw order.
    EXPECT_EQ(drawIndex(angle) + 1, drawIndex(figure.ab));
    const auto distance = document->AddDistanceConstraint(figure.a, figure.b, Scalar(4)).lock();
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(drawIndex(distance) + 1, static_cast<long>(document->GetItemSet()->GetDrawOrder().GetItems().size()));
    document->Modify(false);
}

TEST_F(ValuedConstraintEdits, InDegreesAnAngleVariableTakesAFullTurn)
{
    FixedDisplayDepth depth(24);
    InitDefaultDisplayProperties();
    struct Case
    {
        const char* what;
        int angleMode;
        bool fullTurn;
    };
    const Case cases[] = {{"degrees", 1, true}, {"radians", 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDisplayProperties::SetDefaultAngleMode(c.angleMode, DisplayKind::Math);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const SymScalar theta = Var(L"θ", 90.0);
        const ktValue value = Scalar(Pi() * theta / Int(180));
        ASSERT_FALSE(document->AddAngleConstraint(Quadrant(3), figure.ab, figure.ac, value).expired());
        ktVariable variable;
        ASSERT_TRUE(document->GetVariableContainer().GetVariable(L"θ", variable));
        EXPECT_EQ(variable.minimum == KRReal(0.0) && variable.maximum == KRReal(360.0), c.fullTurn);
        document->Modify(false);
    }
    ktDisplayProperties::SetDefaultAngleMode(0, DisplayKind::Math);
    FreeDefaultDisplayProperties();
}

// ---------------------------------------------------------------------------------------
// Over-determination

// Snapshots that keep the items themselves, so that rolling a step back restores them.
class KeepingSnapshots : public RegisteredSnapshots
{
public:
    bool WriteSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        kept.push_back(document.GetItemSet() ? document.GetItemSet()->GetItems()
                                             : std::vector<std::shared_ptr<ktItem>>());
        return command.SetText(wxString::Format("%zu", kept.size() - 1));
    }
    bool ParseSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        ktDocReadGuard reading(&document);
        wxString text;
        unsigned long index = 0;
        if (!command.GetText(text) || !text.ToULong(&index) || index >= kept.size() || !document.GetItemSet())
            return false;
        for (const auto& item : kept[index])
            document.GetItemSet()->Add(item);
        return true;
    }

    std::vector<std::vector<std::shared_ptr<ktItem>>> kept;
};

// The triangle A (0, 0), B (4, 0), C (0, 3) held rigid by its three sides.
struct RigidTriangle : Figure
{
    std::shared_ptr<ktItem> bc;
    explicit RigidTriangle(ktDoc* on) : Figure(on)
    {
        bc = document->AddLineSegment(b, c).lock();
        EXPECT_FALSE(document->AddDistanceConstraint(a, b, Scalar(4)).expired());
        EXPECT_FALSE(document->AddDistanceConstraint(a, c, Scalar(3)).expired());
        EXPECT_FALSE(document->AddDistanceConstraint(b, c, Scalar(5)).expired());
        EXPECT_EQ(document->GetConflictReport(), nullptr);
    }
};

TEST_F(ValuedConstraintEdits, AnOverDeterminingConstraintWaitsInTheConflictSlotWithItsStepOpen)
{
    KeepingSnapshots keeping;
    for (const bool keep : {true, false})
    {
        SCOPED_TRACE(keep ? "released" : "rolled back");
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        RigidTriangle triangle(document);
        const std::size_t steps = StepCount(document);
        const std::vector<std::shared_ptr<ktItem>> before = document->GetItemSet()->GetItems();

        const auto angle =
            document->AddAngleConstraint(Quadrant(3), triangle.ab, triangle.ac, Scalar(kPi / 3)).lock();
        ASSERT_NE(angle, nullptr);
        const auto& report = document->GetConflictReport();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->constraintItem.lock(), angle);
        EXPECT_EQ(StepCount(document), steps);
        EXPECT_EQ(document->GetEditDepth(), 1);

        auto taken = document->TakeConflictReport();
        ASSERT_NE(taken, nullptr);
        if (!keep)
            taken->bracket->MarkRollback();
        taken.reset();
        EXPECT_EQ(document->GetEditDepth(), 0);
        if (keep)
        {
            EXPECT_EQ(StepCount(document), steps + 1);
            EXPECT_EQ(LastStepName(document), "Add Angle Constraint");
            EXPECT_EQ(document->GetItemSet()->GetCount(), before.size() + 1);
        }
        else
        {
            EXPECT_EQ(StepCount(document), steps);
            EXPECT_EQ(document->GetItemSet()->GetItems(), before);
        }
        document->Modify(false);
    }
}

// ---------------------------------------------------------------------------------------
// A figure built with the edits

// A right triangle fixed by its corner A at the origin, AB horizontal and 4 long, a right
// angle at A and AC 3 long; a circle about D through E with radius 2; and a segment FG whose
// direction is the variable phi, then set to 30 degrees. The measured side BC is the hypotenuse 5.
TEST_F(ValuedConstraintEdits, AFigureBuiltWithTheEditsSolvesToTheValuesItWasGiven)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    auto point = [&](double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); };
    const auto a = point(0.2, -0.1), b = point(3.5, 0.4), c = point(0.3, 2.6);
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto ac = document->AddLineSegment(a, c).lock();
    const auto d = point(6, 1), e = point(7, 1);
    std::weak_ptr<ktItem> circleItem;
    document->AddItem(circleItem, std::make_shared<ktCircle>(document->GetEngine()->AddCircle(
                                      d->GetEngineObject(), e->GetEngineObject(), true)));
    const auto f = point(10, 0), g = point(12, 1);
    const auto fg = document->AddLineSegment(f, g).lock();

    ASSERT_FALSE(document->AddCoordinateConstraint(a, PointValue(0, 0)).expired());
    ASSERT_FALSE(document->AddDirectionConstraint(ab, ktDirectionKind::Slope, Scalar(0)).expired());
    ASSERT_FALSE(document->AddDistanceConstraint(a, b, Scalar(4)).expired());
    ASSERT_FALSE(document->AddAngleConstraint(Quadrant(3), ab, ac, Scalar(kPi / 2)).expired());
    ASSERT_FALSE(document->AddDistanceConstraint(a, c, Scalar(3)).expired());
    ASSERT_FALSE(document->AddCircleRadiusConstraint(circleItem, Scalar(2)).expired());
    const SymScalar phi = Var(L"phi", kPi / 6);
    ASSERT_FALSE(document->AddDirectionConstraint(fg, ktDirectionKind::Direction, Scalar(phi)).expired());
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    document->ResolveConstraints();

    // Nearest the points as drawn: B on the positive x axis, C above A.
    EXPECT_NEAR(At(a).x.value, 0, 1e-9);
    EXPECT_NEAR(At(a).y.value, 0, 1e-9);
    EXPECT_NEAR(At(b).x.value, 4, 1e-9);
    EXPECT_NEAR(At(b).y.value, 0, 1e-9);
    EXPECT_NEAR(At(c).x.value, 0, 1e-9);
    EXPECT_NEAR(At(c).y.value, 3, 1e-9);
    const auto measure = document->AddDistanceMeasure(b, c, ktValueMode::Real, nullptr, nullptr, false).lock();
    const auto* distance = dynamic_cast<const ktDistanceMeasure*>(measure.get());
    ASSERT_NE(distance, nullptr);
    EXPECT_NEAR(distance->GetNumericValue().value, std::hypot(4.0, 3.0), 1e-9);

    EXPECT_NEAR(Distance(At(d), At(e)), 2, 1e-9);
    // The variable takes the direction as drawn; given 30 degrees, the line turns to it.
    ktVariable& variable = document->GetVariableContainer().FindVariable(L"phi");
    const double drawn = std::atan2(At(g).y.value - At(f).y.value, At(g).x.value - At(f).x.value);
    EXPECT_NEAR(std::sin(2 * (drawn - variable.value.CachedValue().value)), 0, 1e-9);
    variable.value = algebra_building::Real(kPi / 6);
    ASSERT_TRUE(document->GetVariableContainer().Apply(L"phi"));
    document->ResolveConstraints();
    const double along = std::atan2(At(g).y.value - At(f).y.value, At(g).x.value - At(f).x.value);
    EXPECT_NEAR(std::sin(2 * (along - kPi / 6)), 0, 1e-9);
    EXPECT_NEAR(std::cos(2 * (along - kPi / 6)), 1, 1e-9);
    document->Modify(false);
}

}  // namespace file_ktDocAddValuedConstraintsTest
