// The conversions between constraint, measurement and annotation, relaxing and freeing, and
// the switch of a measurement between symbolic and real, on figures built with the edits:
// each conversion one named step that undo takes back, the twin on the same items with the
// old item's name, style and label place, the values it reads worked out by hand from the
// points; and the conversions that cannot apply, which record nothing and change nothing.

#include "EditingTesting.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAngle.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktLabel.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/DisplayDoubles.h"
#include "engine/algebra/Relations.h"
#include "engine/core/Builders.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace file_ktDocConvertEditsTest {

using algebra_building::Int;
using algebra_building::Var;

constexpr double kPi = std::numbers::pi;

ktValue Scalar(const SymScalar& value)
{
    return ktValue(SymExpression(value), 0);
}

vnAngleQuadrant Quadrant(bool first, bool second)
{
    vnAngleQuadrant quadrant;
    quadrant.firstForward = first;
    quadrant.secondForward = second;
    return quadrant;
}

s_point At(const std::shared_ptr<ktItem>& item)
{
    return item->GetEngineObject().GetPoint();
}

double Length(const s_point& p, const s_point& q)
{
    return std::hypot(p.x.value - q.x.value, p.y.value - q.y.value);
}

std::string Utf8(const std::wstring& text)
{
    return std::string(wxString(text).utf8_str());
}

// Points A (0, 0), B (4, 0), C (0, 3); segments AB and AC; the circle about A through B; the
// vector from T (1, 2) to H (4, 6); solved.
struct Figure
{
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c, ab, ac, circle, tail, head, vector;

    std::shared_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); }

    explicit Figure(ktDoc* on) : document(on)
    {
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(0, 3);
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        circle = document->AddCircle(a, b).lock();
        tail = Point(1, 2);
        head = Point(4, 6);
        vector = document->AddVector(tail, head).lock();
        document->ResolveConstraints();
    }
};

bool Holds(ktDoc* document, const std::shared_ptr<ktItem>& item)
{
    return item && document->GetItemSet()->GetSharedHandle(item.get()) != nullptr;
}

// The items of the class, in storage order.
template <class Item>
std::vector<std::shared_ptr<Item>> All(ktDoc* document)
{
    std::vector<std::shared_ptr<Item>> found;
    for (const auto& item : document->GetItemSet()->GetItems())
        if (auto typed = std::dynamic_pointer_cast<Item>(item))
            found.push_back(typed);
    return found;
}

// A style that no default gives, and a label place of its own.
void Decorate(ktAttachedItem& item)
{
    ktDisplayProperties properties = item.GetDisplayProperties();
    properties.SetLineColour(wxColour(200, 10, 20));
    properties.SetTextColour(wxColour(5, 120, 7));
    item.SetDisplayProperties(properties);
    item.DragAttachment(s_point(3.0, -7.0), 0);
}

wxColour LineColour(ktItem& item)
{
    return item.GetDisplayProperties().GetLineColour(item.GetDisplayKind());
}

std::string ValueText(const ktResult& result)
{
    const SymExpression expression = result.currentValue.GetExpression(0);
    return expression.IsEmpty() ? "(empty)" : Utf8(expression.AsString(15));
}

// Each snapshot is the list of the item classes in storage order; reading one back keeps the
// list it held, which is what undo would restore.
class DescribingSnapshots : public RegisteredSnapshots
{
public:
    static wxString Describe(ktDoc& document)
    {
        wxString text = "items;";
        for (const auto& item : document.GetItemSet()->GetItems())
            text << DynamicType(item).name() << ';';
        return text;
    }
    bool WriteSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        return command.SetText(Describe(document));
    }
    bool ParseSnapshot(ktDoc&, ktDocXmlCommand& command) override { return command.GetText(restored); }

    wxString restored;
};

class ConvertEdits : public EditingFramework
{
protected:
    ~ConvertEdits() override { CloseAll(); }

    // The conversion recorded exactly one step under the name, and undoing it gives back the
    // document as it was before.
    void ExpectOneStepUndoneTo(ktDoc* document, std::size_t stepsBefore, const wxString& before,
                               const wxString& name)
    {
        EXPECT_EQ(StepCount(document), stepsBefore + 1);
        EXPECT_EQ(LastStepName(document), name);
        EXPECT_EQ(document->GetEditDepth(), 0);
        ASSERT_TRUE(document->GetCommandProcessor()->Undo());
        EXPECT_EQ(describing.restored, before);
    }

    DescribingSnapshots describing;
};

// ---------------------------------------------------------------------------------------
// Constraint to measurement, and relaxing

struct ToMeasurementCase
{
    const char* what;
    std::function<std::shared_ptr<ktItem>(Figure&)> constrain;
    // The measurement made, on the constraint's items.
    std::function<bool(const ktItem&, Figure&)> isTwin;
    const wchar_t* name;
    // Its number, from the solved points.
    std::function<double(Figure&)> expected;
};

std::vector<ToMeasurementCase> ToMeasurementCases()
{
    return {
        {"distance d",
         [](Figure& f) { return f.document->AddDistanceConstraint(f.a, f.b, Scalar(Var(L"d", 5.0))).lock(); },
         [](const ktItem& item, Figure& f) {
             const auto* m = dynamic_cast<const ktDistanceMeasure*>(&item);
             return m && m->LockParent(0) == f.a && m->LockParent(1) == f.b;
         },
         L"d", [](Figure& f) { return Length(At(f.a), At(f.b)); }},
        {"radius r",
         [](Figure& f) { return f.document->AddCircleRadiusConstraint(f.circle, Scalar(Var(L"r", 2.0))).lock(); },
         [](const ktItem& item, Figure& f) {
             const auto* m = dynamic_cast<const ktCircleRadiusMeasure*>(&item);
             return m && m->LockParent(0) == f.circle;
         },
         L"r", [](Figure& f) { return Length(At(f.a), At(f.b)); }},
        {"angle theta",
         [](Figure& f) {
             return f.document->AddAngleConstraint(Quadrant(true, true), f.ab, f.ac, Scalar(Var(L"θ", kPi / 3)))
                 .lock();
         },
         [](const ktItem& item, Figure& f) {
             const auto* m = dynamic_cast<const ktAngleMeasure*>(&item);
             bool first = false;
             bool second = false;
             if (m)
                 m->GetAngleSides(first, second);
             return m && m->LockParent(0) == f.ab && m->LockParent(1) == f.ac && first && second;
         },
         L"θ",
         [](Figure& f) {
             const s_point a = At(f.a), b = At(f.b), c = At(f.c);
             return std::acos(((b.x.value - a.x.value) * (c.x.value - a.x.value) +
                               (b.y.value - a.y.value) * (c.y.value - a.y.value)) /
                              (Length(a, b) * Length(a, c)));
         }},
        {"slope m",
         [](Figure& f) {
             return f.document->AddDirectionConstraint(f.ab, ktDirectionKind::Slope, Scalar(Var(L"k", 0.5))).lock();
         },
         [](const ktItem& item, Figure& f) {
             const auto* m = dynamic_cast<const ktDirectionMeasure*>(&item);
             return m && m->LockParent(0) == f.ab && m->kind == ktDirectionKind::Slope;
         },
         L"k",
         [](Figure& f) {
             const s_point a = At(f.a), b = At(f.b);
             return (b.y.value - a.y.value) / (b.x.value - a.x.value);
         }},
    };
}

TEST_F(ConvertEdits, AValuedConstraintBecomesTheRealMeasurementOfItsQuantityNamedAfterItsVariable)
{
    for (const ToMeasurementCase& c : ToMeasurementCases())
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::shared_ptr<ktItem> constraint = c.constrain(figure);
        ASSERT_TRUE(constraint);
        Decorate(dynamic_cast<ktAttachedItem&>(*constraint));
        document->ResolveConstraints();
        const double held = c.expected(figure);
        const std::size_t steps = StepCount(document);
        const wxString before = DescribingSnapshots::Describe(*document);
        const std::size_t count = document->GetItemSet()->GetCount();

        EXPECT_TRUE(document->ConvertConstraintToMeasurement(constraint));

        EXPECT_FALSE(Holds(document, constraint));
        EXPECT_EQ(document->GetItemSet()->GetCount(), count);
        const std::shared_ptr<ktItem> made = document->GetItemSet()->GetItems().back();
        ASSERT_TRUE(c.isTwin(*made, figure));
        EXPECT_EQ(made->GetValueMode(), ktValueMode::Real);
        auto* result = dynamic_cast<ktItemSymbolicResult*>(made.get());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetName().AsString(), c.name);
        ktResultSettings settings;
        ASSERT_TRUE(made->GetResultSettings(settings));
        EXPECT_TRUE(settings.ShowInDiagram());
        EXPECT_TRUE(settings.showName);
        EXPECT_FALSE(settings.ShowInOutput());
        EXPECT_EQ(LineColour(*made), wxColour(200, 10, 20));
        // Nothing moved: the measure reads what the constraint held.
        EXPECT_NEAR(result->GetNumericValue().value, held, 1e-9);
        EXPECT_NEAR(result->GetNumericValue().value, c.expected(figure), 1e-9);

        ExpectOneStepUndoneTo(document, steps, before, "Convert Constraint to Measurement");
        document->Modify(false);
    }
}

TEST_F(ConvertEdits, RelaxingDeletesAGeometricConstraintAndKeepsAValuedOnesQuantityAsAMeasure)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto parallel = document->AddParallelConstraint(figure.ab, figure.vector, false).lock();
    ASSERT_TRUE(parallel);
    const auto angle =
        document->AddAngleConstraint(Quadrant(true, false), figure.ab, figure.ac, Scalar(kPi / 2)).lock();
    ASSERT_TRUE(angle);
    document->ResolveConstraints();

    // The parallel constraint goes and nothing takes its place.
    std::size_t steps = StepCount(document);
    wxString before = DescribingSnapshots::Describe(*document);
    std::size_t count = document->GetItemSet()->GetCount();
    document->RelaxItem(parallel);
    EXPECT_FALSE(Holds(document, parallel));
    EXPECT_EQ(document->GetItemSet()->GetCount(), count - 1);
    EXPECT_TRUE(All<ktAngleMeasure>(document).empty());
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Relax item");

    // The angle leaves a real angle measure on the same lines and quadrant: a right angle.
    steps = StepCount(document);
    before = DescribingSnapshots::Describe(*document);
    count = document->GetItemSet()->GetCount();
    document->RelaxItem(angle);
    EXPECT_FALSE(Holds(document, angle));
    EXPECT_EQ(document->GetItemSet()->GetCount(), count);
    const auto measures = All<ktAngleMeasure>(document);
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(measures[0]->GetValueMode(), ktValueMode::Real);
    EXPECT_EQ(measures[0]->LockParent(0), figure.ab);
    EXPECT_EQ(measures[0]->LockParent(1), figure.ac);
    bool first = false;
    bool second = true;
    measures[0]->GetAngleSides(first, second);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_NEAR(measures[0]->GetNumericValue().value, kPi / 2, 1e-9);
    ExpectOneStepUndoneTo(document, steps, before, "Relax item");

    // A gone item: nothing.
    steps = StepCount(document);
    document->RelaxItem(std::weak_ptr<ktItem>());
    EXPECT_EQ(StepCount(document), steps);
    document->Modify(false);
}

TEST_F(ConvertEdits, RelaxingAListIsOneStepOfItsOwn)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto distance = document->AddDistanceConstraint(figure.a, figure.c, Scalar(Var(L"e", 3.0))).lock();
    const auto perpendicular = document->AddPerpendicularConstraint(figure.ab, figure.ac).lock();
    ASSERT_TRUE(distance && perpendicular);
    const std::size_t steps = StepCount(document);
    const wxString before = DescribingSnapshots::Describe(*document);

    std::weak_ptr<ktItem> gone = std::make_shared<ktDistanceConstraint>();
    document->RelaxItems({distance, gone, perpendicular});

    EXPECT_FALSE(Holds(document, distance));
    EXPECT_FALSE(Holds(document, perpendicular));
    const auto measures = All<ktDistanceMeasure>(document);
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(measures[0]->GetName().AsString(), L"e");
    EXPECT_NEAR(measures[0]->GetNumericValue().value, 3.0, 1e-9);
    ExpectOneStepUndoneTo(document, steps, before, "Relax item");

    // Nothing to relax records nothing.
    const std::size_t after = StepCount(document);
    document->RelaxItems({gone});
    document->RelaxItems({});
    EXPECT_EQ(StepCount(document), after);
    document->Modify(false);
}

// ---------------------------------------------------------------------------------------
// Constraint to annotation

TEST_F(ConvertEdits, AValuedConstraintBecomesTheAnnotationShowingItsValueInTheAngleUnitShown)
{
    FixedDisplayDepth depth(24);
    InitDefaultDisplayProperties();
    struct Case
    {
        const char* what;
        int angleMode;
        bool angle;
        // The label read back, evaluated.
        const char* label;
    };
    const Case cases[] = {
        {"a distance in radians", 0, false, "d"},
        {"a distance in degrees: no angle, no conversion", 1, false, "d"},
        {"an angle of pi/3 shown in degrees", 1, true, "60"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetDefaultAngleMode(c.angleMode);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::shared_ptr<ktItem> constraint =
            c.angle ? document->AddAngleConstraint(Quadrant(true, true), figure.ab, figure.ac, Scalar(Pi() / Int(3)))
                          .lock()
                    : document->AddDistanceConstraint(figure.a, figure.b, Scalar(Var(L"d", 5.0))).lock();
        ASSERT_TRUE(constraint);
        Decorate(dynamic_cast<ktAttachedItem&>(*constraint));
        const s_point labelPlace = dynamic_cast<ktAttachedItem&>(*constraint).GetAttachmentPoint(0);
        const std::size_t steps = StepCount(document);
        const wxString before = DescribingSnapshots::Describe(*document);

        EXPECT_TRUE(document->ConvertConstraintToAnnotation(constraint));

        EXPECT_FALSE(Holds(document, constraint));
        const std::shared_ptr<ktItem> made = document->GetItemSet()->GetItems().back();
        const auto* annotation = dynamic_cast<const ktAnnotation*>(made.get());
        ASSERT_NE(annotation, nullptr);
        const auto& attached = dynamic_cast<ktAttachedItem&>(*made);
        if (c.angle)
            EXPECT_NE(dynamic_cast<const ktAngleAnnotation*>(made.get()), nullptr);
        else
            EXPECT_NE(dynamic_cast<const ktDistanceAnnotation*>(made.get()), nullptr);
        EXPECT_EQ(attached.LockParent(0), c.angle ? figure.ab : figure.a);
        SymExpression shown;
        ASSERT_TRUE(annotation->GetText().ParseExpression(shown, true, false));
        EXPECT_EQ(Utf8(shown.AsString(15)), c.label);
        // The label's place, not the style: an annotation keeps its own colours.
        EXPECT_NEAR(attached.GetAttachmentPoint(0).x.value, labelPlace.x.value, 1e-9);
        EXPECT_NEAR(attached.GetAttachmentPoint(0).y.value, labelPlace.y.value, 1e-9);
        EXPECT_NE(LineColour(*made), wxColour(200, 10, 20));

        ExpectOneStepUndoneTo(document, steps, before, "Convert Constraint to Annotation");
        document->Modify(false);
    }
    SetDefaultAngleMode(0);
    FreeDefaultDisplayProperties();
}

// ---------------------------------------------------------------------------------------
// Measurement to constraint

struct ToConstraintCase
{
    const char* what;
    std::function<std::shared_ptr<ktItem>(Figure&)> measure;
    std::function<bool(const ktItem&, Figure&)> isTwin;
    // The constraint's value.
    const char* value;
    // The quantity in the solved figure, worked out from the points: the new parameter starts
    // at what was measured, so the figure keeps its shape.
    std::function<double(Figure&)> quantity;
};

template <class Constraint>
ktResult ConstraintValue(const ktItem& item)
{
    ktResult result;
    if (const auto* constraint = dynamic_cast<const Constraint*>(&item))
        constraint->GetValue(result);
    return result;
}

std::vector<ToConstraintCase> ToConstraintCases()
{
    const auto symbolic = ktValueMode::Symbolic;
    return {
        {"an angle takes the first angle name",
         [](Figure& f) {
             return f.document->AddAngleMeasure(Quadrant(true, true), f.ab, f.ac, symbolic, nullptr, nullptr, false)
                 .lock();
         },
         [](const ktItem& item, Figure& f) {
             const auto* c = dynamic_cast<const ktAngleConstraint*>(&item);
             return c && c->LockParent(0) == f.ab && c->LockParent(1) == f.ac;
         },
         "θ",
         [](Figure& f) {
             const s_point a = At(f.a), b = At(f.b), c = At(f.c);
             return std::atan2(c.y.value - a.y.value, c.x.value - a.x.value) -
                    std::atan2(b.y.value - a.y.value, b.x.value - a.x.value);
         }},
        {"a distance takes the first length name",
         [](Figure& f) {
             return f.document->AddDistanceMeasure(f.a, f.c, symbolic, nullptr, nullptr, false).lock();
         },
         [](const ktItem& item, Figure& f) {
             const auto* c = dynamic_cast<const ktDistanceConstraint*>(&item);
             return c && c->LockParent(0) == f.a && c->LockParent(1) == f.c;
         },
         "a", [](Figure& f) { return Length(At(f.a), At(f.c)); }},
        {"a radius takes the first radius name",
         [](Figure& f) {
             return f.document->AddCircleRadiusMeasure(f.circle, symbolic, nullptr, nullptr, false).lock();
         },
         [](const ktItem& item, Figure& f) {
             const auto* c = dynamic_cast<const ktCircleRadiusConstraint*>(&item);
             return c && c->LockParent(0) == f.circle;
         },
         "r", [](Figure& f) { return Length(At(f.a), At(f.b)); }},
        {"a direction takes an angle name",
         [](Figure& f) {
             return f.document->AddDirectionMeasure(f.ac, ktDirectionKind::Direction, symbolic, nullptr, nullptr, false)
                 .lock();
         },
         [](const ktItem& item, Figure& f) {
             const auto* c = dynamic_cast<const ktDirectionConstraint*>(&item);
             return c && c->LockParent(0) == f.ac && c->kind == ktDirectionKind::Direction;
         },
         "θ",
         [](Figure& f) {
             const s_point a = At(f.a), c = At(f.c);
             return std::atan2(c.y.value - a.y.value, c.x.value - a.x.value);
         }},
        {"coordinates take a pair of names",
         [](Figure& f) { return f.document->AddCoordinateMeasure(f.c, symbolic, nullptr, nullptr, false).lock(); },
         [](const ktItem& item, Figure& f) {
             const auto* c = dynamic_cast<const ktCoordinateConstraint*>(&item);
             return c && c->LockParent(0) == f.c;
         },
         "(x[0],y[0])", [](Figure& f) { return At(f.c).y.value; }},
        {"coefficients take a pair of names",
         [](Figure& f) {
             return f.document->AddCoefficientMeasure(f.vector, symbolic, nullptr, nullptr, false).lock();
         },
         [](const ktItem& item, Figure& f) {
             const auto* c = dynamic_cast<const ktVectorCoefficientConstraint*>(&item);
             return c && c->LockParent(0) == f.vector;
         },
         "(u[0],v[0])", [](Figure& f) { return At(f.head).x.value - At(f.tail).x.value; }},
        {"a circle's equation takes the general circle",
         [](Figure& f) {
             return f.document
                 ->AddEquationMeasure(f.circle, ktEquationForm::Implicit, symbolic, nullptr, nullptr, 0, false)
                 .lock();
         },
         [](const ktItem& item, Figure& f) {
             const auto* c = dynamic_cast<const ktEquationConstraint*>(&item);
             return c && c->LockParent(0) == f.circle;
         },
         // As the engine's equation edge gives it back.
         "((X)^(2)+(Y)^(2)+(d[0]*X)+(e[0]*Y)+f[0])=0", [](Figure& f) { return Length(At(f.a), At(f.b)); }},
    };
}

TEST_F(ConvertEdits, ASymbolicMeasurementBecomesTheConstraintOfItsQuantityWithAFreshVariable)
{
    for (const ToConstraintCase& c : ToConstraintCases())
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::shared_ptr<ktItem> measure = c.measure(figure);
        ASSERT_TRUE(measure);
        Decorate(dynamic_cast<ktAttachedItem&>(*measure));
        const std::size_t steps = StepCount(document);
        const wxString before = DescribingSnapshots::Describe(*document);
        const double measured = c.quantity(figure);

        EXPECT_TRUE(document->ConvertMeasurementToConstraint(measure));
        document->ResolveConstraints();
        EXPECT_NEAR(c.quantity(figure), measured, 1e-9);

        EXPECT_FALSE(Holds(document, measure));
        EXPECT_EQ(document->GetConflictReport(), nullptr);
        const std::shared_ptr<ktItem> made = document->GetItemSet()->GetItems().back();
        ASSERT_TRUE(c.isTwin(*made, figure));
        EXPECT_EQ(LineColour(*made), wxColour(200, 10, 20));
        ktResult value;
        for (const ktResult& result :
             {ConstraintValue<ktAngle>(*made), ConstraintValue<ktDistance>(*made), ConstraintValue<ktCircleRadius>(*made),
              ConstraintValue<ktDirection>(*made), ConstraintValue<ktCoordinate>(*made),
              ConstraintValue<ktVectorCoefficient>(*made), ConstraintValue<ktEquationConstraint>(*made)})
            if (result.currentValue.HasExpression())
                value = result;
        EXPECT_EQ(ValueText(value), c.value);

        ExpectOneStepUndoneTo(document, steps, before, "Convert Measurement to Constraint");
        document->Modify(false);
    }
}

TEST_F(ConvertEdits, ASlopeMeasurementTakesASlopeName)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto slope =
        document->AddDirectionMeasure(figure.ab, ktDirectionKind::Slope, ktValueMode::Symbolic, nullptr, nullptr, false)
            .lock();
    ASSERT_TRUE(slope);
    ASSERT_TRUE(document->ConvertMeasurementToConstraint(slope));
    const auto constraints = All<ktDirectionConstraint>(document);
    ASSERT_EQ(constraints.size(), 1u);
    EXPECT_EQ(constraints[0]->kind, ktDirectionKind::Slope);
    // The slope names are m with a subscript; the engine gives the first one free.
    const KRName expected = document->GetEngine()->NewVariableName(3, true);
    EXPECT_NE(expected.AsString(), L"");
    ktResult value;
    constraints[0]->GetValue(value);
    const std::string text = ValueText(value);
    EXPECT_EQ(text.rfind("m", 0), 0u) << text;
    document->Modify(false);
}

TEST_F(ConvertEdits, AMeasurementWithoutAConstraintTwinIsRefusedAndLeftAsItWas)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto symbolic = ktValueMode::Symbolic;
    const auto triangle = document->AddPolygon(std::vector<std::weak_ptr<ktItem>>{figure.a, figure.b, figure.c}).lock();
    ASSERT_TRUE(triangle);
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
    };
    const Case cases[] = {
        {"an area", document->AddAreaMeasure(triangle, symbolic, nullptr, nullptr, false).lock()},
        {"a perimeter", document->AddPerimeterMeasure(triangle, symbolic, nullptr, nullptr, false).lock()},
        {"a real distance", document->AddDistanceMeasure(figure.b, figure.c, ktValueMode::Real, nullptr, nullptr, false).lock()},
        {"a parametric equation",
         document->AddEquationMeasure(figure.circle, ktEquationForm::Parametric, symbolic, nullptr, nullptr, 0, false)
             .lock()},
        {"a point", figure.a},
        {"a constraint", document->AddDistanceConstraint(figure.a, figure.b, Scalar(Int(4))).lock()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.item);
        const std::size_t steps = StepCount(document);
        const std::size_t count = document->GetItemSet()->GetCount();
        EXPECT_FALSE(document->ConvertMeasurementToConstraint(c.item));
        EXPECT_TRUE(Holds(document, c.item));
        EXPECT_EQ(document->GetItemSet()->GetCount(), count);
        EXPECT_EQ(StepCount(document), steps);
        EXPECT_EQ(document->GetEditDepth(), 0);
    }
    EXPECT_FALSE(document->ConvertMeasurementToConstraint(std::weak_ptr<ktItem>()));

    // A graph document refuses even a measurement that has a twin.
    const auto distance = document->AddDistanceMeasure(figure.a, figure.c, symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    document->documentKind = 1;
    const std::size_t steps = StepCount(document);
    EXPECT_FALSE(document->ConvertMeasurementToConstraint(distance));
    EXPECT_TRUE(Holds(document, distance));
    EXPECT_EQ(StepCount(document), steps);
    document->Modify(false);
}

TEST_F(ConvertEdits, AConstraintWithoutATwinIsRefusedAndLeftAsItWas)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto d = figure.Point(2, 0);
    const auto proportional = document->AddPointProportionality(figure.ab, d, Scalar(Int(1) / Int(2))).lock();
    const auto perpendicular = document->AddPerpendicularConstraint(figure.ab, figure.ac).lock();
    ASSERT_TRUE(proportional && perpendicular);
    struct Case
    {
        const char* what;
        std::function<bool(const std::weak_ptr<ktItem>&)> convert;
        std::shared_ptr<ktItem> item;
    };
    auto toMeasurement = [document](const std::weak_ptr<ktItem>& i) { return document->ConvertConstraintToMeasurement(i); };
    auto toAnnotation = [document](const std::weak_ptr<ktItem>& i) { return document->ConvertConstraintToAnnotation(i); };
    const Case cases[] = {
        {"a proportional point to a measurement", toMeasurement, proportional},
        {"a perpendicular constraint to a measurement", toMeasurement, perpendicular},
        {"a perpendicular constraint to an annotation", toAnnotation, perpendicular},
        {"a point to a measurement", toMeasurement, figure.a},
        {"a proportional point to an annotation", toAnnotation, proportional},
        {"nothing to a measurement", toMeasurement, nullptr},
        {"nothing to an annotation", toAnnotation, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::size_t steps = StepCount(document);
        const std::size_t count = document->GetItemSet()->GetCount();
        EXPECT_FALSE(c.convert(c.item));
        if (c.item)
        {
            EXPECT_TRUE(Holds(document, c.item));
        }
        EXPECT_EQ(document->GetItemSet()->GetCount(), count);
        EXPECT_EQ(StepCount(document), steps);
    }
    document->Modify(false);
}

TEST_F(ConvertEdits, AConstraintThatOverDeterminesTheFigureKeepsTheConversionOpenForTheConflictDialog)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    // The triangle ABC held rigid by its three sides, 4, 3 and 5.
    ASSERT_TRUE(document->AddLineSegment(figure.b, figure.c).lock());
    ASSERT_FALSE(document->AddDistanceConstraint(figure.a, figure.b, Scalar(Int(4))).expired());
    ASSERT_FALSE(document->AddDistanceConstraint(figure.a, figure.c, Scalar(Int(3))).expired());
    ASSERT_FALSE(document->AddDistanceConstraint(figure.b, figure.c, Scalar(Int(5))).expired());
    ASSERT_EQ(document->GetConflictReport(), nullptr);
    const auto angle = document
                           ->AddAngleMeasure(Quadrant(true, true), figure.ab, figure.ac, ktValueMode::Symbolic, nullptr,
                                             nullptr, false)
                           .lock();
    ASSERT_TRUE(angle);
    const std::size_t steps = StepCount(document);

    EXPECT_TRUE(document->ConvertMeasurementToConstraint(angle));

    const auto& report = document->GetConflictReport();
    ASSERT_NE(report, nullptr);
    const auto constraint = report->constraintItem.lock();
    EXPECT_NE(std::dynamic_pointer_cast<ktAngleConstraint>(constraint), nullptr);
    EXPECT_EQ(StepCount(document), steps);
    EXPECT_EQ(document->GetEditDepth(), 1);
    EXPECT_EQ(document->GetPendingEditName(), "Convert Measurement to Constraint");
    // Kept by the dialog, the whole conversion is one step.
    document->TakeConflictReport().reset();
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Convert Measurement to Constraint");
    document->Modify(false);
}

TEST_F(ConvertEdits, AMechanicsOutputIsRefusedAsAParameterAndSwitchesToARealNumberAtOnce)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto distance = document->AddDistanceConstraint(figure.a, figure.c, Scalar(Int(3))).lock();
    ASSERT_TRUE(distance);
    const auto reaction =
        document->AddReactionForceMeasure(distance, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(reaction);
    const std::size_t steps = StepCount(document);
    EXPECT_FALSE(document->ConvertMeasurementToConstraint(reaction));
    EXPECT_TRUE(Holds(document, reaction));
    EXPECT_EQ(StepCount(document), steps);

    // Its real number comes from the system a refresh hands it: the conversion hands it over.
    document->ConvertMeasurementKeepingAttachments(reaction);
    const auto reactions = All<ktReactionForceMeasure>(document);
    ASSERT_EQ(reactions.size(), 1u);
    EXPECT_NE(reactions[0], reaction);
    EXPECT_EQ(reactions[0]->GetValueMode(), ktValueMode::Real);
    EXPECT_EQ(reactions[0]->LockParent(0), distance);
    EXPECT_NE(reactions[0]->GetKeptSystem(), nullptr);
    EXPECT_EQ(LastStepName(document), "Convert to Real");
    document->Modify(false);
}

// ---------------------------------------------------------------------------------------
// Freeing constraints

TEST_F(ConvertEdits, FreeingReleasesEachSelectedConstraintAndRecordsNothingWithoutOne)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto distance = document->AddDistanceConstraint(figure.a, figure.c, Scalar(Int(3))).lock();
    const auto radius = document->AddCircleRadiusConstraint(figure.circle, Scalar(Int(4))).lock();
    ASSERT_EQ(document->GetConflictReport(), nullptr);
    ASSERT_TRUE(distance && radius);

    struct Case
    {
        const char* what;
        std::vector<std::weak_ptr<ktItem>> selection;
    };
    const Case nothingToFree[] = {{"an empty selection", {}}, {"a point", {figure.a}}};
    for (const Case& c : nothingToFree)
    {
        SCOPED_TRACE(c.what);
        document->SetSelection(c.selection, true, true);
        const std::size_t steps = StepCount(document);
        const std::size_t count = document->GetItemSet()->GetCount();
        document->FreeConstraints();
        EXPECT_EQ(StepCount(document), steps);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count);
        EXPECT_EQ(document->GetSelectionCount(), 0u);
    }

    document->SetSelection({distance, figure.a, radius}, true, true);
    const std::size_t steps = StepCount(document);
    const wxString before = DescribingSnapshots::Describe(*document);
    document->FreeConstraints();
    const auto accelerations = All<ktResultantAcceleration>(document);
    ASSERT_EQ(accelerations.size(), 2u);
    EXPECT_EQ(accelerations[0]->LockParent(0), distance);
    EXPECT_EQ(accelerations[1]->LockParent(0), radius);
    for (const auto& acceleration : accelerations)
    {
        EXPECT_EQ(acceleration->GetValueMode(), ktValueMode::Real);
        // Only released, not shown as a result.
        EXPECT_FALSE(acceleration->resultFlag);
    }
    EXPECT_EQ(document->GetSelectionCount(), 0u);
    ExpectOneStepUndoneTo(document, steps, before, "Free Constraints");
    document->Modify(false);
}

// ---------------------------------------------------------------------------------------
// Symbolic and real

std::size_t DrawIndex(ktDoc* document, const std::shared_ptr<ktItem>& item)
{
    const auto order = document->GetItemSet()->GetDrawOrder().GetItems();
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), item) - order.begin());
}

TEST_F(ConvertEdits, AMeasurementSwitchesModeKeepingItsNameStylePlaceAndAttachedItems)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    ktResultSettings named;
    named.name = KRName(std::wstring(L"d"));
    named.output = true;
    const auto original =
        document->AddDistanceMeasure(figure.a, figure.b, ktValueMode::Symbolic, nullptr, &named, false).lock();
    ASSERT_TRUE(original);
    Decorate(dynamic_cast<ktAttachedItem&>(*original));
    const s_point labelPlace = dynamic_cast<ktAttachedItem&>(*original).GetAttachmentPoint(0);
    auto label = std::make_shared<ktLabel>();
    label->SetParent(original, 0);
    document->GetItemSet()->Add(label);

    struct Step
    {
        const char* name;
        ktValueMode mode;
    };
    const Step steps[] = {{"Convert to Real", ktValueMode::Real}, {"Convert to Symbolic", ktValueMode::Symbolic}};
    std::shared_ptr<ktItem> current = original;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const std::size_t stepCount = StepCount(document);
        const std::size_t count = document->GetItemSet()->GetCount();
        document->ConvertMeasurementKeepingAttachments(current);

        EXPECT_FALSE(Holds(document, current));
        EXPECT_EQ(document->GetItemSet()->GetCount(), count);
        const auto measures = All<ktDistanceMeasure>(document);
        ASSERT_EQ(measures.size(), 1u);
        const auto& made = measures[0];
        EXPECT_EQ(made->GetValueMode(), step.mode);
        EXPECT_EQ(made->LockParent(0), figure.a);
        EXPECT_EQ(made->LockParent(1), figure.b);
        EXPECT_EQ(made->GetName().AsString(), L"d");
        ktResultSettings settings;
        ASSERT_TRUE(made->GetResultSettings(settings));
        EXPECT_TRUE(settings.output);
        EXPECT_EQ(LineColour(*made), wxColour(200, 10, 20));
        EXPECT_NEAR(made->GetAttachmentPoint(0).x.value, labelPlace.x.value, 1e-9);
        EXPECT_NEAR(made->GetAttachmentPoint(0).y.value, labelPlace.y.value, 1e-9);
        // The label follows, drawn once and after its new parent.
        EXPECT_EQ(label->LockParent(0), made);
        const auto order = document->GetItemSet()->GetDrawOrder().GetItems();
        EXPECT_EQ(std::count(order.begin(), order.end(), label), 1);
        EXPECT_GT(DrawIndex(document, label), DrawIndex(document, made));
        EXPECT_EQ(StepCount(document), stepCount + 1);
        EXPECT_EQ(LastStepName(document), step.name);
        EXPECT_EQ(document->GetEditDepth(), 0);
        current = made;
    }
    // Measured by hand: A (0, 0) to B (4, 0).
    EXPECT_NEAR(dynamic_cast<ktDistanceMeasure&>(*original).GetNumericValue().value, 4.0, 1e-9);

    const std::size_t stepCount = StepCount(document);
    document->ConvertMeasurementKeepingAttachments(std::weak_ptr<ktItem>());
    document->ConvertMeasurementKeepingAttachments(figure.a);
    EXPECT_EQ(StepCount(document), stepCount);
    EXPECT_TRUE(Holds(document, figure.a));
    document->Modify(false);
}

TEST_F(ConvertEdits, AVelocityAndAccelerationMeasureKeepsBothNames)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto measure = document
                             ->AddVelocityAccelerationMeasure(figure.c, ktValueMode::Real, nullptr, nullptr, nullptr,
                                                              nullptr, false)
                             .lock();
    ASSERT_TRUE(measure);
    auto* before = dynamic_cast<ktVelocityAccelerationMeasure*>(measure.get());
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->SetName(true, "acc"));
    const std::wstring velocity = before->GetName(false).AsString();
    document->ConvertMeasurementKeepingAttachments(measure);
    const auto measures = All<ktVelocityAccelerationMeasure>(document);
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_NE(measures[0], measure);
    EXPECT_EQ(measures[0]->GetValueMode(), ktValueMode::Symbolic);
    EXPECT_EQ(measures[0]->GetName(false).AsString(), velocity);
    EXPECT_EQ(measures[0]->GetName(true).AsString(), L"acc");
    EXPECT_EQ(LastStepName(document), "Convert to Symbolic");
    document->Modify(false);
}

// ---------------------------------------------------------------------------------------
// The general equations

// The variable nodes of an expression by name, so that it can be evaluated at given values of
// its unknowns.
struct VariablesByName : RecurseFirstSymScalarFunctional
{
    void Visit(SymScalar& handle) override
    {
        if (auto* variable = dynamic_cast<RVVariable*>(handle.Node()))
            found.emplace(variable->Name().AsString(), handle);
    }
    std::map<std::wstring, SymScalar> found;
};

TEST_F(ConvertEdits, TheGeneralEquationsTakeFreshCoefficients)
{
    FixedDisplayDepth depth(24);
    InitDefaultDisplayProperties();
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    struct Case
    {
        const char* what;
        ktEquationTargetKind kind;
        int lineStyle;
        // As the engine prints it: the sums in its own order, the names with their subscript.
        const char* equation;
        // Left side less right side at (1, 2) and at (2, 3), with the coefficients' values: 0,
        // or the unit circle's for the conic.
        double at12;
        double at23;
    };
    const Case cases[] = {
        {"a circle", ktEquationTargetKind::Circle, 0, "(f[0]+(e[0]*Y)+(d[0]*X)+(X)^(2)+(Y)^(2))=0", 5, 13},
        {"a line, homogeneous", ktEquationTargetKind::Line, 0, "(C[0]+(A[0]*X)+(B[0]*Y))=0", 0, 0},
        {"a line, slope and intercept", ktEquationTargetKind::Line, 1, "Y=((m[0]*X)+b[0])", 2, 3},
        {"a central conic", ktEquationTargetKind::CentralConic, 0,
         "(f[0]+(Y*2*e[0])+(X*2*d[0])+(c[0]*(Y)^(2))+(a[0]*(X)^(2))+(Y*X*2*b[0]))=0", 4, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetDefaultDisplayProperties(DisplayKind::Calculation)->SetLineEquationStyle(c.lineStyle);
        SymScalar equation = document->MakeGenericEquation(c.kind);
        EXPECT_EQ(Utf8(equation.AsString(15)), c.equation);
        auto* sides = dynamic_cast<EqualRValue*>(equation.Node());
        ASSERT_NE(sides, nullptr);
        SymScalar left = sides->First();
        SymScalar right = sides->Second();
        VariablesByName variables;
        // A lone variable is a side of its own, not reached by the walk below it.
        for (SymScalar* side : {&left, &right})
        {
            variables.Visit(*side);
            side->Traverse(variables);
        }
        ASSERT_EQ(variables.found.count(L"X"), 1u);
        ASSERT_EQ(variables.found.count(L"Y"), 1u);
        const SymScalar unknowns[] = {variables.found.at(L"X"), variables.found.at(L"Y")};
        for (const auto& [point, expected] : {std::pair{std::pair{1.0, 2.0}, c.at12}, std::pair{std::pair{2.0, 3.0}, c.at23}})
        {
            const KRReal values[] = {KRReal(point.first), KRReal(point.second)};
            EXPECT_NEAR((left.ValueAtMany(unknowns, values, 2) - right.ValueAtMany(unknowns, values, 2)).value,
                        expected, 1e-12);
        }
    }
    // A curve, and anything else, has no general equation.
    for (const ktEquationTargetKind kind : {ktEquationTargetKind::Curve, ktEquationTargetKind::None})
    {
        SymScalar none = document->MakeGenericEquation(kind);
        EXPECT_EQ(Utf8(none.AsString(15)), "0");
    }
    FreeDefaultDisplayProperties();
}
} // namespace file_ktDocConvertEditsTest
