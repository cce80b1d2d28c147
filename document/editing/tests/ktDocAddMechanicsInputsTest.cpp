// The mechanics input edits on a real document: one named step each that registers its
// engine object with the document's mechanics system and makes its item; values of the wrong
// shape and inputs of the wrong kind refused before a bracket opens; the selection cleared; the
// rotational element's angle chosen near the reference point; then a figure with a mass and a
// spring-damper-actuator whose values are read back and act as worked out here.

#include "EditingTesting.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktPoint.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/MechanicsTypeCodes.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace file_ktDocAddMechanicsInputsTest {

using algebra_building::Real;
using algebra_building::Var;

ktValue Scalar(const SymScalar& value)
{
    return ktValue(SymExpression(value), 0);
}
ktValue Scalar(double value)
{
    return Scalar(Real(value));
}
ktValue VectorValue(double x, double y)
{
    return ktValue(SymExpression(SymVector(Real(x), Real(y))), 0);
}

// Points P (1, 5) and Q (4, 9), five apart, with the segment PQ and the vector from P to Q;
// the segments XE and XN crossing at right angles at X (2, 2), away from the reference point
// (0, 0); a distance constraint on P and Q and a coordinate constraint on X.
struct Figure
{
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> p, q, x, e, n, pq, vector, xe, xn, distance, coordinates;

    std::shared_ptr<ktItem> Point(double px, double py)
    {
        return document->AddPoint(s_point(px, py), KRReal(0.0)).lock();
    }

    explicit Figure(ktDoc* on) : document(on)
    {
        p = Point(1, 5);
        q = Point(4, 9);
        x = Point(2, 2);
        e = Point(6, 2);
        n = Point(2, 6);
        pq = document->AddLineSegment(p, q).lock();
        vector = document->AddVector(p, q).lock();
        xe = document->AddLineSegment(x, e).lock();
        xn = document->AddLineSegment(x, n).lock();
        distance = document->AddDistanceConstraint(p, q, Scalar(5)).lock();
        coordinates = document->AddCoordinateConstraint(x, ktValue(SymExpression(SymPoint(Real(2), Real(2))), 0)).lock();
        document->ResolveConstraints();
    }

    MechanicsSystem& Mechanics() const { return *document->GetMechanicsSystem(); }
    int Registered() const { return Mechanics().Forces().Count() + Mechanics().Drivers().Count(); }
};

ktSpringDamperActuatorValues SpringOnly(double k, double length)
{
    ktSpringDamperActuatorValues values;
    values.SetSpring(Real(k), Real(length), true);
    return values;
}

// The engine object's type code, or 0 for none.
int ObjectCode(const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktItem> held = item.lock();
    const KRGObject object = held ? held->GetEngineObject() : KRGObject();
    return object ? object->type_code() : 0;
}

using Edit = std::function<std::weak_ptr<ktItem>(Figure&)>;

class MechanicsInputEdits : public EditingFramework
{
};

TEST_F(MechanicsInputEdits, EachAddsOneNamedStepRegisteringItsObject)
{
    struct Case
    {
        const char* what;
        const char* undoName;
        Edit add;
        int objectCode;
        bool driver;
    };
    const Case cases[] = {
        {"force at a point", "Add Applied Force",
         [](Figure& f) { return f.document->AddAppliedForce(f.p, VectorValue(0, -9.8)); },
         mechanics_type::AppliedForce, false},
        {"force along a vector", "Add Applied Force",
         [](Figure& f) { return f.document->AddAppliedForce(f.vector, Scalar(3)); },
         mechanics_type::AppliedForceAlongVector, false},
        {"friction", "Add Applied Force",
         [](Figure& f) { return f.document->AddFrictionForce(f.p, Scalar(Var(L"mu"))); },
         mechanics_type::FrictionForce, false},
        {"torque", "Add Applied Torque", [](Figure& f) { return f.document->AddAppliedTorque(f.pq, Scalar(2)); },
         mechanics_type::AppliedTorque, false},
        {"mass", "Add Mass", [](Figure& f) { return f.document->AddMass(f.p, Scalar(Var(L"m", 2.0))); },
         mechanics_type::MassObject, false},
        {"moment", "Add Moment", [](Figure& f) { return f.document->AddMoment(f.pq, Scalar(4)); },
         mechanics_type::MomentObject, false},
        {"spring between points", "Add Spring-Damper-Actuator",
         [](Figure& f) { return f.document->AddSpringDamperActuator(f.p, f.q, SpringOnly(2, 3)); },
         mechanics_type::SpringDamperActuatorForceObject, false},
        {"spring between lines", "Add Spring-Damper-Actuator",
         [](Figure& f) { return f.document->AddSpringDamperActuator(f.xe, f.xn, SpringOnly(2, 1)); },
         mechanics_type::RotationalSpringDamperActuatorForceObject, false},
        {"motor on a distance", "Add Velocity/Acceleration",
         [](Figure& f) { return f.document->AddVelocityAcceleration(f.distance, Scalar(1), Scalar(0)); },
         mechanics_type::Motor, true},
        {"applied velocity on coordinates", "Add Velocity/Acceleration",
         [](Figure& f) {
             return f.document->AddVelocityAcceleration(f.coordinates, VectorValue(1, 0), VectorValue(0, 0));
         },
         mechanics_type::AppliedVelocity, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::size_t steps = StepCount(document);
        const std::size_t count = document->GetItemSet()->GetCount();
        const int forces = figure.Mechanics().Forces().Count();
        const int drivers = figure.Mechanics().Drivers().Count();
        figure.p->SetSelected(true);
        document->MarkSelectionStale();

        const std::weak_ptr<ktItem> added = c.add(figure);
        ASSERT_FALSE(added.expired());
        EXPECT_EQ(ObjectCode(added), c.objectCode);
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(LastStepName(document), c.undoName);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count + 1);
        EXPECT_EQ(figure.Mechanics().Forces().Count(), forces + (c.driver ? 0 : 1));
        EXPECT_EQ(figure.Mechanics().Drivers().Count(), drivers + (c.driver ? 1 : 0));
        const gob_list& list = c.driver ? figure.Mechanics().Drivers() : figure.Mechanics().Forces();
        EXPECT_GE(list.index_of(added.lock()->GetEngineObject().Get()), 0);
        EXPECT_FALSE(figure.p->IsSelected());
    }
}

TEST_F(MechanicsInputEdits, WrongShapesAndKindsAreRefusedBeforeABracketOpens)
{
    const ktValue empty;
    const std::weak_ptr<ktItem> none;
    struct Case
    {
        const char* what;
        Edit add;
    };
    const Case cases[] = {
        // A scalar force at a point would be the zero force.
        {"scalar force at a point", [](Figure& f) { return f.document->AddAppliedForce(f.p, Scalar(5)); }},
        {"vector force along a vector",
         [](Figure& f) { return f.document->AddAppliedForce(f.vector, VectorValue(1, 2)); }},
        {"force on a segment", [](Figure& f) { return f.document->AddAppliedForce(f.pq, VectorValue(1, 2)); }},
        {"vector friction", [](Figure& f) { return f.document->AddFrictionForce(f.p, VectorValue(1, 2)); }},
        {"vector torque", [](Figure& f) { return f.document->AddAppliedTorque(f.pq, VectorValue(1, 2)); }},
        {"torque on a point", [](Figure& f) { return f.document->AddAppliedTorque(f.p, Scalar(1)); }},
        {"vector mass", [](Figure& f) { return f.document->AddMass(f.p, VectorValue(1, 2)); }},
        {"empty mass", [empty](Figure& f) { return f.document->AddMass(f.p, empty); }},
        {"mass on a segment", [](Figure& f) { return f.document->AddMass(f.pq, Scalar(1)); }},
        {"mass on nothing", [none](Figure& f) { return f.document->AddMass(none, Scalar(1)); }},
        {"vector moment", [](Figure& f) { return f.document->AddMoment(f.pq, VectorValue(1, 2)); }},
        {"spring from a point to a line",
         [](Figure& f) { return f.document->AddSpringDamperActuator(f.p, f.xe, SpringOnly(1, 1)); }},
        {"spring to nothing",
         [none](Figure& f) { return f.document->AddSpringDamperActuator(f.p, none, SpringOnly(1, 1)); }},
        {"motor given vectors",
         [](Figure& f) { return f.document->AddVelocityAcceleration(f.distance, VectorValue(1, 0), Scalar(0)); }},
        {"applied velocity given scalars",
         [](Figure& f) { return f.document->AddVelocityAcceleration(f.coordinates, Scalar(1), Scalar(0)); }},
        {"motion without acceleration",
         [empty](Figure& f) { return f.document->AddVelocityAcceleration(f.distance, Scalar(1), empty); }},
        {"motion on a parallel constraint",
         [](Figure& f) {
             const std::weak_ptr<ktItem> parallel = f.document->AddParallelConstraint(f.xe, f.pq, false);
             EXPECT_FALSE(parallel.expired());
             return f.document->AddVelocityAcceleration(parallel, Scalar(1), Scalar(0));
         }},
        {"motion on a point", [](Figure& f) { return f.document->AddVelocityAcceleration(f.p, Scalar(1), Scalar(0)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const int registered = figure.Registered();

        // The parallel case records its own constraint first.
        const std::weak_ptr<ktItem> added = c.add(figure);
        const std::size_t steps = StepCount(document);
        const wxString last = LastStepName(document);
        const std::size_t count = document->GetItemSet()->GetCount();
        EXPECT_TRUE(added.expired());
        EXPECT_EQ(figure.Registered(), registered);
        EXPECT_NE(last, "Add Velocity/Acceleration");
        EXPECT_NE(last, "Add Mass");
        EXPECT_EQ(StepCount(document), steps);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count);
    }
}

TEST_F(MechanicsInputEdits, ASecondMassIsASecondItem)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const std::weak_ptr<ktItem> first = document->AddMass(figure.p, Scalar(1));
    const std::weak_ptr<ktItem> second = document->AddMass(figure.p, Scalar(2));
    ASSERT_FALSE(first.expired());
    ASSERT_FALSE(second.expired());
    EXPECT_NE(first.lock(), second.lock());
    EXPECT_NE(first.lock()->GetEngineObject().Get(), second.lock()->GetEngineObject().Get());
    const gob_list& forces = figure.Mechanics().Forces();
    EXPECT_GE(forces.index_of(first.lock()->GetEngineObject().Get()), 0);
    EXPECT_GE(forces.index_of(second.lock()->GetEngineObject().Get()), 0);
    EXPECT_NE(dynamic_cast<const ktMass*>(second.lock().get()), nullptr);
}

TEST_F(MechanicsInputEdits, NonFiniteValuesFollowTheNumberRules)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    KRReal infinity;
    infinity.SetKind(KRReal::PlusInfinity);
    struct Case
    {
        const char* what;
        SymScalar value;
        std::function<bool(const KRReal&)> holds;
    };
    const Case cases[] = {
        {"plus infinity", SymScalar(infinity), [](const KRReal& r) { return r.IsInfinite(); }},
        {"not a number", Real(std::numeric_limits<double>::quiet_NaN()), [](const KRReal& r) { return !r.IsFinite(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::weak_ptr<ktItem> added = document->AddMass(figure.p, Scalar(c.value));
        ASSERT_FALSE(added.expired());
        const auto* mass = dynamic_cast<const ktMass*>(added.lock().get());
        ASSERT_NE(mass, nullptr);
        ASSERT_NE(mass->GetMassObject(), nullptr);
        EXPECT_TRUE(c.holds(mass->GetMassObject()->GetNumericValue()));
    }
}

TEST_F(MechanicsInputEdits, TheRotationalElementSpansTheAngleNearestTheReferencePointEvenATakenOne)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    // (0, 0) lies against both segments' directions from their crossing at (2, 2); an angle
    // constraint already takes that angle.
    vnAngleQuadrant taken;
    taken.firstForward = false;
    taken.secondForward = false;
    ASSERT_FALSE(document->AddAngleConstraint(taken, figure.xe, figure.xn, Scalar(std::acos(0.0))).expired());

    const std::weak_ptr<ktItem> added = document->AddSpringDamperActuator(figure.xe, figure.xn, SpringOnly(1, 1));
    const auto* element = dynamic_cast<const ktSpringDamperActuatorRotational*>(added.lock().get());
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->angleSides.firstForward);
    EXPECT_FALSE(element->angleSides.secondForward);
    EXPECT_EQ(element->GetParent(0).lock(), figure.xe);
    EXPECT_EQ(element->GetParent(1).lock(), figure.xn);
}

// What a user does: a mass on a point and a spring-damper-actuator between two points, both
// in the document's mechanics system; their values read back from the items and the spring's
// pull at the figure's own distance, worked out from the points' places.
TEST_F(MechanicsInputEdits, AFigureWithAMassAndASpringCarriesTheirValues)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);

    const std::weak_ptr<ktItem> massItem = document->AddMass(figure.q, Scalar(Var(L"m", 2.5)));
    ktSpringDamperActuatorValues values;
    values.SetDefaults(document->GetEngine());
    values.SetSpring(Real(40.0), Real(3.0), true);
    values.SetDamper(Real(0.5), true);
    const std::weak_ptr<ktItem> springItem = document->AddSpringDamperActuator(figure.p, figure.q, values);
    ASSERT_FALSE(massItem.expired());
    ASSERT_FALSE(springItem.expired());

    const auto* mass = dynamic_cast<const ktMass*>(massItem.lock().get());
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(std::wstring(mass->GetValueText().ToStdWstring()), L"m");
    EXPECT_TRUE(mass->IsAttachedTo(figure.q->GetEngineObject()));
    EXPECT_DOUBLE_EQ(mass->GetMassObject()->GetNumericValue().value, 2.5);

    const auto* spring = dynamic_cast<const ktSpringDamperActuatorLinear*>(springItem.lock().get());
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->IsBetween(figure.q->GetEngineObject(), figure.p->GetEngineObject()));
    ktSpringDamperActuatorValues read;
    spring->ReadValues(read);
    EXPECT_TRUE(read.springEnabled);
    EXPECT_TRUE(read.damperEnabled);
    EXPECT_FALSE(read.actuatorEnabled);
    EXPECT_EQ(SymExpression(read.springConstant).AsString(15), L"40");
    EXPECT_EQ(SymExpression(read.springLength).AsString(15), L"3");
    EXPECT_EQ(SymExpression(read.damperCoefficient).AsString(15), L"0.5");

    // Both objects are the system's.
    MechanicsSystem& mechanics = figure.Mechanics();
    EXPECT_GE(mechanics.Forces().index_of(mass->GetEngineObject().Get()), 0);
    EXPECT_GE(mechanics.Forces().index_of(spring->GetEngineObject().Get()), 0);

    // The points are 5 apart (3, 4); a spring of 40 and rest length 3 at rest pulls with
    // 40 (5 - 3) = 80.
    const s_point p = figure.p->GetEngineObject().GetPoint();
    const s_point q = figure.q->GetEngineObject().GetPoint();
    const double length = std::hypot(q.x.value - p.x.value, q.y.value - p.y.value);
    EXPECT_NEAR(length, 5.0, 1e-9);
    SpringDamperActuatorForceObject* force = spring->GetForceObject();
    ASSERT_NE(force, nullptr);
    EXPECT_NEAR(force->Law().GetNumericForce(KRReal(length), KRReal(0.0)).value, -80.0, 1e-9);
}

// The document's finders, which the view's command availability asks, see the new inputs on
// their own objects only.
TEST_F(MechanicsInputEdits, TheFindersSeeEachInputOnItsOwnObjects)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const std::weak_ptr<ktItem> mass = document->AddMass(figure.p, Scalar(1));
    const std::weak_ptr<ktItem> spring = document->AddSpringDamperActuator(figure.p, figure.q, SpringOnly(1, 1));
    const std::weak_ptr<ktItem> motion = document->AddVelocityAcceleration(figure.distance, Scalar(1), Scalar(0));
    ASSERT_FALSE(mass.expired() || spring.expired() || motion.expired());
    const KRGObject p = figure.p->GetEngineObject();
    const KRGObject q = figure.q->GetEngineObject();

    ktDoc::FindEquivalentMassVisitor massFinder(document, p);
    document->VisitItems(massFinder, ktDoc::VisitOrder::Storage);
    EXPECT_EQ(massFinder.GetResult().lock(), mass.lock());
    ktDoc::FindEquivalentMassVisitor elsewhere(document, q);
    document->VisitItems(elsewhere, ktDoc::VisitOrder::Storage);
    EXPECT_TRUE(elsewhere.GetResult().expired());

    ktDoc::FindEquivalentSpringDamperActuatorVisitor springFinder(document, q, p);
    document->VisitItems(springFinder, ktDoc::VisitOrder::Storage);
    EXPECT_EQ(springFinder.GetResult().lock(), spring.lock());

    ktDoc::FindEquivalentVelocityAccelerationVisitor motionFinder(document, figure.distance->GetEngineObject());
    document->VisitItems(motionFinder, ktDoc::VisitOrder::Storage);
    EXPECT_EQ(motionFinder.GetResult().lock(), motion.lock());
}

} // namespace file_ktDocAddMechanicsInputsTest
