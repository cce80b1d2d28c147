#include "engine/core/Builders.h"
#include "engine/core/NameGenerator.h"
#include "engine/core/Variables.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/mechanics/tests/MechanicsTestFigure.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/VariableEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace file_ForceObjectsTest {

using namespace algebra_building;

namespace {

constexpr double kPi = std::numbers::pi;

// A spring k = 6, L0 = 2 and nothing else.
SpringDamperActuator* SpringLaw()
{
    return new SpringDamperActuator(new Spring(Real(2), KRReal(2.0), Real(6), KRReal(6.0)), nullptr, nullptr);
}

using ForceObjectsTest = MechanicsFigure;

TEST_F(ForceObjectsTest, AngleBetweenPolarLinesIsBroughtIntoOneTurn)
{
    struct Case
    {
        double first;
        double second;
        double expected;
    };
    const Case cases[] = {{0.5, 7.0, 6.5 - 2 * kPi}, {1.0, 0.25, 2 * kPi - 0.75}, {0.2, 0.1, 2 * kPi - 0.1},
                          {0.1, 7.0, 6.9 - 2 * kPi}, {0.25, 1.0, 0.75}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << " to " << c.second);
        KRGObject first = PolarLine(c.first), second = PolarLine(c.second);
        KRGObject law(SpringLaw());
        RotationalSpringDamperActuatorForceObject torque(first.Get(), second.Get(),
                                                         static_cast<SpringDamperActuator*>(law.Get()));
        torque.StoreSymbolicGeometry();
        EXPECT_NEAR(Number(torque.StoredGeometry()), c.expected, 1e-12);
    }
}

TEST_F(ForceObjectsTest, LineAngleIsKeptInOneTurn)
{
    KRGObject down = Line(SymVector(Int(0), Int(-1)));
    AppliedTorque torque(down.Get(), Real(1), KRReal(1.0));
    torque.StoreSymbolicGeometry();
    EXPECT_NEAR(Number(torque.StoredAngle()), 1.5 * kPi, 1e-12);
    torque.StoreNumericGeometry();
    EXPECT_NEAR(torque.StoredNumericAngle().value, 1.5 * kPi, 1e-12);
}

TEST_F(ForceObjectsTest, MassWeighsByTheSettings)
{
    struct Case
    {
        const char* name;
        double g;
        bool weights;
        double expectedY;
        double expectedEffectiveMass;
    };
    // m = 3 at pi/6 to the horizontal.
    const Case cases[] = {{"SI", 9.81, false, -3 * 9.81 / 2, 3.0}, {"weights", 32.174, true, -1.5, 3.0 / 32.174}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SymScalar q = Var(L"q", 0.5);
        KRGObject p = Point(q, Real(1));
        MassObject mass(p.Get(), Var(L"m", 3.0), KRReal(3.0));
        const MechanicsSettings settings = Settings(c.g, Pi() / Int(6), c.weights);
        mass.StoreSymbolicGeometry();
        const SymVector weight = mass.GetForce(settings);
        EXPECT_NEAR(Number(weight.GetX()), 0.0, 1e-12);
        EXPECT_NEAR(Number(weight.GetY()), c.expectedY, 1e-9);
        EXPECT_NEAR(mass.GetNumericForce(settings).y.value, c.expectedY, 1e-9);
        // dr/dq = (1, 0): the mass-matrix term is the negated effective mass.
        EXPECT_NEAR(Number(mass.GetInertiaTerm(settings, q, q)), -c.expectedEffectiveMass, 1e-12);
    }
}

TEST_F(ForceObjectsTest, MassOnAHorizontalPlaneHasNoWeight)
{
    KRGObject p = Point(1, 2);
    MassObject mass(p.Get(), Var(L"m", 3.0), KRReal(3.0));
    mass.StoreSymbolicGeometry();
    const SymVector weight = mass.GetForce(Settings(9.81, Int(0)));
    EXPECT_TRUE(weight.GetX().IsZero());
    EXPECT_TRUE(weight.GetY().IsZero());
}

TEST_F(ForceObjectsTest, MassResistsTheAccelerationOfItsKeptPosition)
{
    // The point (q, 0) kept, then q := t^2 in the kept copy: the inertial force is -m * 2 in x.
    const MechanicsSettings settings = Settings(9.81, Int(0));
    const SymScalar q = Var(L"q", 1.0);
    KRGObject p = Point(q, Real(0));
    MassObject mass(p.Get(), Real(3), KRReal(3.0));
    mass.StoreSymbolicGeometry();
    EXPECT_NEAR(Number(mass.GetForce(settings).GetX()), 0.0, 1e-12);
    mass.SubstituteInGeometry(q, Pow(settings.time.symbolic_value, Int(2)));
    EXPECT_NEAR(Number(mass.GetForce(settings).GetX()), -6.0, 1e-12);
    // The rates for the coordinates still read the figure, not the kept copy.
    EXPECT_NEAR(Number(mass.GetInertiaTerm(settings, q, q)), -3.0, 1e-12);
}

TEST_F(ForceObjectsTest, RatesAreTheDerivativesOfTheEvaluatedExpressions)
{
    // Expressions free of the variable have rate zero without being evaluated; the others,
    // and those that may bring the variable in on evaluation (an assignment), are
    // differentiated. Either way the rate is the derivative's.
    const SymScalar t = Var(L"t");
    const SymScalar a = Var(L"a", 0.4);
    const SymScalar b = Var(L"b", 1.5);
    const SymScalar c(new RVIntermediateVariable(L"c", cos(a, false)));
    const SymScalar ct(new RVIntermediateVariable(L"ct", cos(t, false)));
    SymScalar assigned = Var(L"v");
    assigned.Node()->AssignExpression(Int(2) * t);
    SymScalar assignedTime = Var(L"t");
    assignedTime.Node()->AssignExpression(Int(3));
    struct Case
    {
        const char* what;
        SymScalar g;
        SymScalar q;
        bool zero;
    };
    const Case cases[] = {
        {"a number", Real(2.5), t, true},
        {"other variables", Int(2) * a + b, t, true},
        {"an intermediate variable free of t", Int(3) * c + sqrt(Pow(a - b, Int(2)) + Int(1)), t, true},
        {"an elementary function", sin(a, false) / (b - Int(1)) - exp(b), t, true},
        {"the variable itself", Int(2) * t + a, t, false},
        {"an intermediate variable of t", Int(3) * ct, t, false},
        {"an assignment that brings t in", assigned + a, t, false},
        {"a differentiated variable with a value", Int(2) * a + b, assignedTime, true},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        SymScalar rate = RateOf(item.g, item.q);
        EXPECT_EQ(Text(rate), Text(item.g.Derivative(item.q)));
        EXPECT_EQ(rate.IsZero(), item.zero);
    }
}

namespace {

// Names n0, n1, ... in the order drawn.
class NumberedNames : public AbstractNameGenerator
{
public:
    KRName Next() override { return KRName(L"n" + std::to_wstring(count++)); }
    int count = 0;
};

} // namespace

TEST_F(ForceObjectsTest, ARateMemoRepeatsOnlyAnswersThatDrewNoNames)
{
    const SymScalar t = Var(L"t", 0.2);
    const SymScalar a = Var(L"a", 0.4);
    const SymScalar c(new RVIntermediateVariable(L"c", cos(a, false)));
    const SymScalar ct(new RVIntermediateVariable(L"ct", cos(t, false)));
    struct Case
    {
        const char* what;
        SymScalar g;
        bool kept;
    };
    const Case cases[] = {
        {"no intermediate variable", Int(2) * sin(t, false) + a, true},
        {"free of the variable", Int(3) * c + a, true},
        {"an intermediate variable of t, whose derivative is named afresh", Int(3) * ct + t, false},
    };
    AbstractNameGenerator* const before = CurrentNameGenerator();
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        NumberedNames plain;
        SetCurrentNameGenerator(&plain);
        const std::wstring first = Text(RateOf(item.g, t));
        const std::wstring second = Text(RateOf(item.g, t));
        const std::wstring third = Text(RateOf(item.g, t));

        NumberedNames remembered;
        SetCurrentNameGenerator(&remembered);
        SymScalar one, two, three;
        {
            RateMemo memo;
            one = RateOf(item.g, t);
            two = RateOf(item.g, t);
            {
                // Memos do not nest: the inner one leaves the outer one's answers in place.
                RateMemo inner;
            }
            three = RateOf(item.g, t);
        }
        // The same texts, names drawn in the same order, whether answered from memory or not.
        EXPECT_EQ(Text(one), first);
        EXPECT_EQ(Text(two), second);
        EXPECT_EQ(Text(three), third);
        EXPECT_EQ(remembered.count, plain.count);
        EXPECT_EQ(one.Node() == two.Node(), item.kept);
        EXPECT_EQ(one.Node() == three.Node(), item.kept);
        // Closed, the memo answers nothing.
        EXPECT_NE(RateOf(item.g, t).Node(), one.Node());
        SetCurrentNameGenerator(before);
    }
}

TEST_F(ForceObjectsTest, GeneralizedForcesAndInertiaOnARotatingArm)
{
    // A point at (L cos theta, L sin theta), L = 2, theta = 0.3.
    const SymScalar theta = Var(L"theta", 0.3);
    KRGObject p = Point(Real(2) * cos(theta, false), Real(2) * sin(theta, false));
    const MechanicsSettings settings = Settings();
    AppliedForce push(p.Get(), SymVector(Int(0), Int(-5)));
    // F . dr/dtheta = -5 * 2 cos theta.
    EXPECT_NEAR(Number(push.GetGeneralizedForce(theta, settings)), -10 * std::cos(0.3), 1e-12);
    EXPECT_TRUE(push.GetInertiaTerm(settings, theta, theta).IsZero());
    MassObject mass(p.Get(), Real(3), KRReal(3.0));
    EXPECT_NEAR(Number(mass.GetInertiaTerm(settings, theta, theta)), -3 * 4.0, 1e-12);

    // A line turning with theta: the torque's generalized force is T, the moment's term -I.
    KRGObject line = Line(SymVector(new SymPolarVector(Int(1), theta)));
    AppliedTorque torque(line.Get(), Real(7), KRReal(7.0));
    EXPECT_NEAR(Number(torque.GetGeneralizedForce(theta, settings)), 7.0, 1e-12);
    EXPECT_TRUE(torque.GetInertiaTerm(settings, theta, theta).IsZero());
    MomentObject moment(line.Get(), Real(4), KRReal(4.0));
    EXPECT_NEAR(Number(moment.GetInertiaTerm(settings, theta, theta)), -4.0, 1e-12);
    moment.StoreSymbolicGeometry();
    EXPECT_NEAR(Number(moment.GetForce(settings)), 0.0, 1e-12);
    EXPECT_EQ(moment.GetNumericForce(settings).value, 0.0);
}

TEST_F(ForceObjectsTest, SpringBetweenPointsGivesItsLawAlongTheirDistance)
{
    const SymScalar q = Var(L"q", 5.0);
    KRGObject a = Point(0, 0), b = Point(q, Real(0));
    SpringDamperActuatorForceObject spring(a.Get(), b.Get(), SpringLaw());
    const MechanicsSettings settings = Settings();
    spring.StoreSymbolicGeometry();
    spring.StoreNumericGeometry();
    EXPECT_NEAR(Number(spring.StoredGeometry()), 5.0, 1e-12);
    EXPECT_NEAR(Number(spring.GetForce(settings)), -18.0, 1e-12);
    EXPECT_NEAR(spring.GetNumericForce(settings).value, -18.0, 1e-12);
    // dd/dq = 1.
    EXPECT_NEAR(Number(spring.GetGeneralizedForce(q, settings)), -18.0, 1e-12);
    EXPECT_TRUE(spring.GetInertiaTerm(settings, q, q).IsZero());
}

TEST_F(ForceObjectsTest, SpringForceAtAPointPullsTowardsTheOtherEnd)
{
    KRGObject a = Point(0, 0), b = Point(3, 4), c = Point(7, 7);
    SpringDamperActuatorForceObject spring(a.Get(), b.Get(), SpringLaw());
    const MechanicsSettings settings = Settings();
    spring.StoreSymbolicGeometry();
    ASSERT_NEAR(Number(spring.GetForce(settings)), -18.0, 1e-12);

    SymVector force(Int(0), Int(0));
    ASSERT_TRUE(spring.GetForceAtPoint(settings, a.Get(), nullptr, force));
    EXPECT_NEAR(Number(force.GetX()), 10.8, 1e-12);
    EXPECT_NEAR(Number(force.GetY()), 14.4, 1e-12);
    ASSERT_TRUE(spring.GetForceAtPoint(settings, b.Get(), nullptr, force));
    EXPECT_NEAR(Number(force.GetX()), -10.8, 1e-12);

    EXPECT_FALSE(spring.GetForceAtPoint(settings, c.Get(), nullptr, force));
    gsegment body(b.Get(), c.Get());
    EXPECT_FALSE(spring.GetForceAtPoint(settings, a.Get(), &body, force));
    EXPECT_FALSE(spring.GetForceAtPoint(settings, a.Get(), b.Get(), force));
    // The body holds B itself, not A: the force at B stays.
    EXPECT_TRUE(spring.GetForceAtPoint(settings, b.Get(), &body, force));
}

TEST_F(ForceObjectsTest, PointForceActsOnlyAtItsPoint)
{
    KRGObject a = Point(0, 0), b = Point(1, 1);
    AppliedForce push(a.Get(), SymVector(Int(2), Int(3)));
    SymVector force(Int(0), Int(0));
    EXPECT_FALSE(push.GetForceAtPoint(Settings(), b.Get(), nullptr, force));
    ASSERT_TRUE(push.GetForceAtPoint(Settings(), a.Get(), nullptr, force));
    EXPECT_NEAR(Number(force.GetY()), 3.0, 1e-12);
    KRGObject line = PolarLine(0.3);
    AppliedTorque torque(line.Get(), Real(1), KRReal(1.0));
    EXPECT_FALSE(torque.GetForceAtPoint(Settings(), a.Get(), nullptr, force));
}

TEST_F(ForceObjectsTest, ObjectsThatAreNoSymbolicTwinsContributeNothing)
{
    const SymScalar q = Var(L"q", 1.0);
    const MechanicsSettings settings = Settings();
    KRGObject plainPoint(new gpoint(s_point(KRReal(1.0), KRReal(2.0))));
    KRGObject plainLine(new gline(s_line(KRReal(0.0), KRReal(1.0), KRReal(0.0))));
    KRGObject twin = Point(q, Real(0));

    AppliedForce push(plainPoint.Get(), SymVector(Int(2), Int(3)));
    push.StoreSymbolicGeometry();
    EXPECT_TRUE(push.GetGeneralizedForce(q, settings).IsZero());
    EXPECT_TRUE(push.StoredPosition().GetX().IsZero());
    MassObject mass(plainPoint.Get(), Real(3), KRReal(3.0));
    EXPECT_TRUE(mass.GetInertiaTerm(settings, q, q).IsZero());
    AppliedTorque torque(plainLine.Get(), Real(1), KRReal(1.0));
    torque.StoreSymbolicGeometry();
    EXPECT_TRUE(torque.StoredAngle().IsZero());
    EXPECT_TRUE(torque.GetGeneralizedForce(q, settings).IsZero());
    SpringDamperActuatorForceObject spring(plainPoint.Get(), twin.Get(), SpringLaw());
    spring.StoreSymbolicGeometry();
    EXPECT_TRUE(spring.StoredGeometry().IsZero());
    EXPECT_TRUE(spring.GetGeneralizedForce(q, settings).IsZero());
    // A point is no line.
    RotationalSpringDamperActuatorForceObject turn(twin.Get(), twin.Get(), SpringLaw());
    turn.StoreSymbolicGeometry();
    EXPECT_TRUE(turn.StoredGeometry().IsZero());
}

TEST_F(ForceObjectsTest, ForceObjectsTakeTheDeletionMarkOfWhatTheyReference)
{
    KRGObject a = Point(0, 0), b = Point(3, 4);
    AppliedForce push(a.Get(), SymVector(Int(1), Int(0)));
    SpringDamperActuatorForceObject spring(a.Get(), b.Get(), SpringLaw());
    EXPECT_FALSE(push.spread_deletion());
    EXPECT_FALSE(spring.spread_deletion());
    b->set_plan_flag(plan_flag::Marked, true);
    EXPECT_FALSE(push.spread_deletion());
    EXPECT_TRUE(spring.spread_deletion());
    EXPECT_TRUE(spring.is_marked());
    // Marked already: still true.
    EXPECT_TRUE(spring.spread_deletion());
    a->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(push.spread_deletion());
}

TEST_F(ForceObjectsTest, EveryClassAnswersItsCodeAndIsMechanics)
{
    KRGObject a = Point(0, 0), b = Point(3, 4), l = PolarLine(0.1), m = PolarLine(0.2);
    struct Case
    {
        KRGObject object;
        int code;
    };
    const Case cases[] = {
        {KRGObject(new AppliedForce(a.Get(), SymVector(Int(1), Int(0)))), 110},
        {KRGObject(new MassObject(a.Get(), Real(1), KRReal(1.0))), 123},
        {KRGObject(new AppliedTorque(l.Get(), Real(1), KRReal(1.0))), 112},
        {KRGObject(new MomentObject(l.Get(), Real(1), KRReal(1.0))), 124},
        {KRGObject(new SpringDamperActuatorForceObject(a.Get(), b.Get(), SpringLaw())), 118},
        {KRGObject(new RotationalSpringDamperActuatorForceObject(l.Get(), m.Get(), SpringLaw())), 122},
        {KRGObject(SpringLaw()), 105},
        {KRGObject(new Spring(Real(1), KRReal(1.0), Real(1), KRReal(1.0))), 102},
        {KRGObject(new Damper(Real(1), KRReal(1.0))), 103},
        {KRGObject(new Actuator(Real(1), KRReal(1.0), Var(L"x"), Var(L"v"))), 104},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.object->type_code(), c.code);
        EXPECT_TRUE(c.object->is_mechanics());
        EXPECT_FALSE(c.object->spread_deletion());
    }
    EXPECT_FALSE(a->is_mechanics());
}

} // namespace

}  // namespace file_ForceObjectsTest
