// Typed values reaching the mechanics inputs on a real document: one named step per set, even
// of the number there was; values of the wrong shape refused; the spring-damper-actuator's
// parts picked by number, a disabled part enabled by its edit, a new variable starting at the
// old number, and a rotational element taking the actuator's force alone; the prescribed
// velocity and acceleration.

#include "EditingTesting.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuator.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace file_ktDocSetMechanicsValuesTest {

using algebra_building::Real;
using algebra_building::Var;

ktValue Scalar(double value)
{
    return ktValue(SymExpression(Real(value)), 0);
}
ktValue Typed(const wchar_t* text)
{
    return ktValue(std::wstring(text), 0);
}
ktValue VectorValue(double x, double y)
{
    return ktValue(SymExpression(SymVector(Real(x), Real(y))), 0);
}
double Number(SymScalar value)
{
    value.ReevaluateReals();
    return value.CachedValue().value;
}

// Points P (1, 5) and Q (4, 9) with the segment PQ and the vector from P to Q, the segments XE
// and XN crossing at X (2, 2), and a distance constraint of 5 on P and Q.
struct Figure
{
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> p, q, x, e, n, pq, vector, xe, xn, distance;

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
        document->ResolveConstraints();
    }
};

// The law of the element's force or torque object.
const SpringDamperActuator* LawOf(const std::shared_ptr<ktItem>& item)
{
    const auto* element = dynamic_cast<const ktSpringDamperActuator*>(item.get());
    if (!element)
        return nullptr;
    if (const auto* force = element->GetForceObject())
        return &force->Law();
    if (const auto* torque = element->GetRotationalForceObject())
        return &torque->Law();
    return nullptr;
}

class MechanicsValueEdits : public EditingFramework
{
};

TEST_F(MechanicsValueEdits, EachSetIsOneNamedStepEvenOfTheSameNumber)
{
    struct Case
    {
        const char* what;
        const char* undoName;
        std::function<std::shared_ptr<ktItem>(Figure&)> add;
        ktValue value;
        // The value the mechanics object holds, as text.
        std::function<std::wstring(const std::shared_ptr<ktItem>&)> held;
        std::wstring expected;
    };
    const Case cases[] = {
        {"force at a point", "Set Applied Force Value",
         [](Figure& f) { return f.document->AddAppliedForce(f.p, VectorValue(0, -9.8)).lock(); }, VectorValue(1, 2),
         [](const std::shared_ptr<ktItem>& item) {
             const AppliedForce* force = dynamic_cast<const ktAppliedForce*>(item.get())->GetForceObject();
             return SymScalar(force->Force().GetX()).AsString(15) + L";" + SymScalar(force->Force().GetY()).AsString(15);
         },
         L"1;2"},
        {"force along a vector", "Set Applied Force Value",
         [](Figure& f) { return f.document->AddAppliedForce(f.vector, Scalar(3)).lock(); }, Scalar(5),
         [](const std::shared_ptr<ktItem>& item) {
             return dynamic_cast<const ktAppliedForce*>(item.get())->GetForceAlongVectorObject()->GetValue().AsString(15);
         },
         L"5"},
        {"torque", "Set Applied Torque Value",
         [](Figure& f) { return f.document->AddAppliedTorque(f.pq, Scalar(2)).lock(); }, Scalar(8),
         [](const std::shared_ptr<ktItem>& item) {
             return dynamic_cast<const ktAppliedTorque*>(item.get())->GetTorqueObject()->GetValue().AsString(15);
         },
         L"8"},
        {"mass", "Set Mass Value", [](Figure& f) { return f.document->AddMass(f.p, Scalar(2)).lock(); }, Typed(L"m"),
         [](const std::shared_ptr<ktItem>& item) {
             return dynamic_cast<const ktMass*>(item.get())->GetMassObject()->GetValue().AsString(15);
         },
         L"m"},
        {"moment", "Set Moment Value", [](Figure& f) { return f.document->AddMoment(f.pq, Scalar(4)).lock(); },
         Scalar(6),
         [](const std::shared_ptr<ktItem>& item) {
             return dynamic_cast<const ktMoment*>(item.get())->GetMomentObject()->GetValue().AsString(15);
         },
         L"6"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::shared_ptr<ktItem> item = c.add(figure);
        ASSERT_NE(item, nullptr);
        const std::size_t steps = StepCount(document);
        EXPECT_TRUE(document->SetItemValue(item, c.value, -1, false));
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(LastStepName(document), c.undoName);
        EXPECT_EQ(c.held(item), c.expected);
        // The same value again is a step of its own.
        EXPECT_TRUE(document->SetItemValue(item, c.value, -1, false));
        EXPECT_EQ(StepCount(document), steps + 2);
        EXPECT_EQ(c.held(item), c.expected);
        document->Modify(false);
    }
}

TEST_F(MechanicsValueEdits, AValueOfTheWrongShapeIsRefused)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto force = document->AddAppliedForce(figure.p, VectorValue(0, -9.8)).lock();
    const auto along = document->AddAppliedForce(figure.vector, Scalar(3)).lock();
    const auto mass = document->AddMass(figure.q, Scalar(2)).lock();
    const auto moment = document->AddMoment(figure.pq, Scalar(4)).lock();
    const auto torque = document->AddAppliedTorque(figure.xe, Scalar(1)).lock();
    const std::size_t steps = StepCount(document);
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        ktValue value;
    };
    const Case cases[] = {
        {"a scalar force at a point", force, Scalar(5)},
        {"a vector magnitude", along, VectorValue(1, 2)},
        {"a vector mass", mass, VectorValue(1, 2)},
        {"a vector moment", moment, VectorValue(1, 2)},
        {"a vector torque", torque, VectorValue(1, 2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        document->SetItemValue(c.item, c.value, -1, false);
        EXPECT_EQ(StepCount(document), steps);
    }
    const AppliedForce* object = dynamic_cast<const ktAppliedForce*>(force.get())->GetForceObject();
    EXPECT_NEAR(Number(object->Force().GetY()), -9.8, 1e-12);
    EXPECT_EQ(dynamic_cast<const ktMass*>(mass.get())->GetMassObject()->GetValue().AsString(15), L"2");
    document->Modify(false);
}

TEST_F(MechanicsValueEdits, EditingADisabledDamperEnablesIt)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    ktSpringDamperActuatorValues values;
    values.SetSpring(Real(2), Real(3), true);
    values.SetDamper(Real(0.5), false);
    const auto element = document->AddSpringDamperActuator(figure.p, figure.q, values).lock();
    ASSERT_NE(LawOf(element), nullptr);
    ASSERT_FALSE(LawOf(element)->HasDamper());
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->SetItemValue(element, Scalar(4), 2, false));
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Set Spring-Damper-Actuator Values");
    const SpringDamperActuator* law = LawOf(element);
    EXPECT_TRUE(law->HasDamper());
    EXPECT_TRUE(law->HasSpring());
    EXPECT_EQ(law->GetDamper()->GetValue().AsString(15), L"4");
    // The spring is as it was.
    EXPECT_EQ(SymScalar(law->GetSpring()->NaturalLength().value).AsString(15), L"3");
    document->Modify(false);
}

TEST_F(MechanicsValueEdits, TheSpringsValueIsItsConstantAsItsLabelShows)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    ktSpringDamperActuatorValues values;
    values.SetSpring(Real(2), Real(3), true);
    const auto element = document->AddSpringDamperActuator(figure.p, figure.q, values).lock();
    ASSERT_NE(LawOf(element), nullptr);
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->SetItemValue(element, Scalar(5), 3, false));
    EXPECT_EQ(StepCount(document), steps + 1);
    const SpringDamperActuator* law = LawOf(element);
    ASSERT_TRUE(law->HasSpring());
    EXPECT_EQ(SymScalar(law->GetSpring()->Stiffness().value).AsString(15), L"5");
    EXPECT_EQ(SymScalar(law->GetSpring()->NaturalLength().value).AsString(15), L"3");
    document->Modify(false);
}

TEST_F(MechanicsValueEdits, AnActuatorForceReplacedByANewVariableStartsAtTheOldForce)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    ktSpringDamperActuatorValues values;
    values.SetActuator(Real(7), Var(L"s", 0), Var(L"v", 0), true);
    const auto element = document->AddSpringDamperActuator(figure.p, figure.q, values).lock();
    ASSERT_NE(LawOf(element), nullptr);
    EXPECT_TRUE(document->SetItemValue(element, Typed(L"F"), 1, false));
    const Actuator* actuator = LawOf(element)->GetActuator();
    ASSERT_NE(actuator, nullptr);
    EXPECT_EQ(SymScalar(actuator->Force().value).AsString(15), L"F");
    EXPECT_DOUBLE_EQ(actuator->Force().value.CachedValue().value, 7);
    document->Modify(false);
}

TEST_F(MechanicsValueEdits, ARotationalElementTakesTheActuatorForceAlone)
{
    struct Case
    {
        const char* what;
        bool rotational;
    };
    const Case cases[] = {{"between points", false}, {"between lines", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        ktSpringDamperActuatorValues values;
        values.SetActuator(Real(7), Var(L"s", 0), Var(L"v", 0), true);
        const auto element = c.rotational ? document->AddSpringDamperActuator(figure.xe, figure.xn, values).lock()
                                          : document->AddSpringDamperActuator(figure.p, figure.q, values).lock();
        ASSERT_NE(LawOf(element), nullptr);
        ktSpringDamperActuatorValues changed;
        changed.SetActuator(Real(9), Var(L"s2", 0), Var(L"v2", 0), true);
        document->SetSpringDamperActuatorValues(element, changed, false);
        const Actuator* actuator = LawOf(element)->GetActuator();
        EXPECT_EQ(SymScalar(actuator->Force().value).AsString(15), L"9");
        EXPECT_EQ(SymScalar(actuator->DistanceVariable()).AsString(15), c.rotational ? L"s" : L"s2");
        EXPECT_EQ(SymScalar(actuator->VelocityVariable()).AsString(15), c.rotational ? L"v" : L"v2");
        document->Modify(false);
    }
}

TEST_F(MechanicsValueEdits, ATypedTextLeavesTheActuatorForceAlone)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    ktSpringDamperActuatorValues values;
    values.SetSpring(Real(2), Real(3), true);
    values.SetActuator(Real(7), Var(L"s", 0), Var(L"v", 0), true);
    const auto element = document->AddSpringDamperActuator(figure.p, figure.q, values).lock();
    document->SetItemText(element, L"11", false);
    const SpringDamperActuator* law = LawOf(element);
    EXPECT_EQ(SymScalar(law->GetActuator()->Force().value).AsString(15), L"7");
    EXPECT_EQ(SymScalar(law->GetSpring()->NaturalLength().value).AsString(15), L"3");
    document->Modify(false);
}

TEST_F(MechanicsValueEdits, AMotionTakesItsVelocityOrItsAcceleration)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto motion = document->AddVelocityAcceleration(figure.distance, Scalar(1), Scalar(0)).lock();
    ASSERT_NE(motion, nullptr);
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->SetItemValue(motion, Scalar(2), 1, false));
    EXPECT_TRUE(document->SetItemValue(motion, Scalar(3), 2, false));
    EXPECT_EQ(StepCount(document), steps + 2);
    EXPECT_EQ(LastStepName(document), "Set Veclocity/Acceleration Values");
    SymExpression velocity, acceleration;
    ASSERT_TRUE(dynamic_cast<const ktVelocityAcceleration*>(motion.get())->GetValues(velocity, acceleration));
    EXPECT_EQ(velocity.AsString(15), L"2");
    EXPECT_EQ(acceleration.AsString(15), L"3");
    document->Modify(false);
}

} // namespace file_ktDocSetMechanicsValuesTest
