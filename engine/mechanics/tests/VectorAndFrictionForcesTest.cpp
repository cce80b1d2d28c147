#include "engine/core/Builders.h"
#include "engine/mechanics/ForceObject.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/mechanics/tests/MechanicsTestFigure.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymPointsAndLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_VectorAndFrictionForcesTest {

using namespace algebra_building;

namespace {

constexpr double kPi = std::numbers::pi;

struct VectorAndFrictionForcesTest : MechanicsFigure
{
    // A segment from (x0, y0) to (x1, y1); its stored line carries the direction.
    KRGObject Vector(const KRGObject& start, const KRGObject& end)
    {
        return KRGObject(new SymGSegment(&algorithms, start.Get(), end.Get()));
    }
    static void ExpectVector(const s_vector& v, double x, double y)
    {
        EXPECT_NEAR(v.x.value, x, 1e-12);
        EXPECT_NEAR(v.y.value, y, 1e-12);
        EXPECT_EQ(v.x.kind, KRReal::Finite);
        EXPECT_EQ(v.y.kind, KRReal::Finite);
    }
    static void ExpectVector(const SymVector& v, double x, double y)
    {
        EXPECT_NEAR(Number(v.GetX()), x, 1e-12) << Text(v.GetX());
        EXPECT_NEAR(Number(v.GetY()), y, 1e-12) << Text(v.GetY());
    }
};

TEST_F(VectorAndFrictionForcesTest, AForceAlongAVectorTakesItsDirectionAndActsAtItsEnd)
{
    struct Case
    {
        const char* name;
        double dx, dy, magnitude;
        double fx, fy;
    };
    const Case cases[] = {{"(-6, 8), 10", -6, 8, 10, -6, 8},
                          {"(3, 4), 5", 3, 4, 5, 3, 4},
                          {"(0, -2), 3", 0, -2, 3, 0, -3},
                          {"zero length, 10", 0, 0, 10, 10, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject start = Point(1, 1), end = Point(1 + c.dx, 1 + c.dy);
        KRGObject vector = Vector(start, end);
        AppliedForceAlongVector force(vector.Get(), Real(c.magnitude));
        EXPECT_EQ(force.Point().Get(), end.Get());
        EXPECT_EQ(force.GetNumericValue().value, c.magnitude);
        force.StoreNumericGeometry();
        ExpectVector(force.GetNumericForce(Settings()), c.fx, c.fy);
        s_vector at(KRReal(0.0), KRReal(0.0));
        ASSERT_TRUE(force.GetNumericForceAtPoint(Settings(), end.Get(), nullptr, at));
        ExpectVector(at, c.fx, c.fy);
        EXPECT_FALSE(force.GetNumericForceAtPoint(Settings(), start.Get(), nullptr, at));
        const s_point anchor = force.GetPictureAnchor();
        EXPECT_NEAR(anchor.x.value, 1 + c.dx / 2, 1e-12);
        EXPECT_NEAR(anchor.y.value, 1 + c.dy / 2, 1e-12);
        // The vector's own numbers, from start to end, whatever the magnitude.
        ExpectVector(force.GetVectorValue(), c.dx, c.dy);
        if (c.dx != 0 || c.dy != 0)
        {
            force.StoreSymbolicGeometry();
            ExpectVector(force.GetForce(Settings()), c.fx, c.fy);
        }
    }
}

TEST_F(VectorAndFrictionForcesTest, TheDirectionFollowsSubstitutionAndTheMagnitudeItsSetter)
{
    const SymScalar q = Var(L"q", 0.0);
    KRGObject start = Point(0, 0), end = Point(Int(3), q);
    KRGObject vector = Vector(start, end);
    AppliedForceAlongVector force(vector.Get(), Var(L"F", 2.0));
    force.StoreSymbolicGeometry();
    // At q = 4 the vector is (3, 4).
    force.SubstituteInGeometry(q, Int(4));
    ExpectVector(force.GetForce(Settings()), 1.2, 1.6);
    force.SetValue(Int(5));
    EXPECT_EQ(force.GetNumericValue().value, 5.0);
    force.SetValue(Var(L"a", 7.0));
    EXPECT_EQ(force.GetNumericValue().value, 5.0);
    EXPECT_EQ(Text(force.GetValue()), L"a");
    // Removing the vector removes the force.
    EXPECT_FALSE(force.spread_deletion());
    vector->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(force.spread_deletion());
}

TEST_F(VectorAndFrictionForcesTest, FrictionActsAgainstTheVelocityWithTheLawAtTheSpeed)
{
    const SymScalar k = Var(L"k", 3.0);
    const SymScalar s = Var(L"s", 0.0);
    struct Case
    {
        double vx, vy;
    };
    for (const Case& c : {Case{0, -2}, Case{3, 4}})
    {
        SCOPED_TRACE(testing::Message() << "(" << c.vx << ", " << c.vy << ")");
        const double speed = std::hypot(c.vx, c.vy);
        // k s / s times the negated velocity, unevaluated: (0, 6) and (-9, -12) at k = 3.
        KRGObject p = Point(1, 2);
        FrictionForce friction(p.Get(), k * s, s);
        const SymVector raw = friction.ForceAtVelocity(SymVector(Real(c.vx), Real(c.vy)));
        ExpectVector(raw, -3 * c.vx, -3 * c.vy);
        const s_vector numeric = friction.NumericForceAtVelocity(s_vector(KRReal(c.vx), KRReal(c.vy)));
        ExpectVector(numeric, -3 * c.vx, -3 * c.vy);

        // The same from a kept position that moves with that velocity in time.
        const MechanicsSettings settings = Settings();
        const SymScalar t = settings.GetTimeSymbol();
        KRGObject moving = Point(Real(1) + Real(c.vx) * t, Real(2) + Real(c.vy) * t);
        FrictionForce onMoving(moving.Get(), k * s, s);
        onMoving.StoreSymbolicGeometry();
        const SymVector evaluated = onMoving.GetForce(settings);
        ExpectVector(evaluated, -3 * c.vx, -3 * c.vy);
        EXPECT_NEAR(3 * speed, std::hypot(Number(evaluated.GetX()), Number(evaluated.GetY())), 1e-12);
    }
}

TEST_F(VectorAndFrictionForcesTest, FrictionAtRestIsZeroNotIndeterminate)
{
    const SymScalar s = Var(L"s", 0.0);
    for (const SymScalar& law : {Var(L"k", 3.0) * s, Real(2), Var(L"k", 3.0) / s})
    {
        SCOPED_TRACE(Text(law));
        KRGObject p = Point(1, 2);
        FrictionForce friction(p.Get(), law, s);
        friction.StoreNumericGeometry();
        ExpectVector(friction.GetNumericForce(Settings()), 0, 0);
        s_vector at(KRReal(5.0), KRReal(5.0));
        ASSERT_TRUE(friction.GetNumericForceAtPoint(Settings(), p.Get(), nullptr, at));
        ExpectVector(at, 0, 0);
        EXPECT_EQ(friction.GetNumericWork(Settings()).kind, KRReal::Finite);
    }
}

TEST_F(VectorAndFrictionForcesTest, FrictionKeepsItsLawAndNumber)
{
    const SymScalar s = Var(L"s", 0.0);
    KRGObject p = Point(1, 2);
    FrictionForce friction(p.Get(), Real(0.5) * s, s);
    EXPECT_EQ(friction.type_code(), 106);
    friction.SetNumericValue(KRReal(4.0));
    EXPECT_EQ(friction.GetNumericValue().value, 4.0);
    EXPECT_EQ(friction.Law().CachedValue().value, 4.0);
    EXPECT_EQ(Text(friction.GetValue()), Text(friction.Law()));
}

TEST_F(VectorAndFrictionForcesTest, SettingAnAppliedForceKeepsTheNumbersOfComponentsWithVariables)
{
    struct Case
    {
        const char* name;
        SymVector value;
        double x, y;
    };
    const Case cases[] = {{"(a, -3)", SymVector(Var(L"a", 9.0), Real(-3)), 1, -3},
                          {"(2, a)", SymVector(Real(2), Var(L"a", 9.0)), 2, 4},
                          {"(5, 6)", SymVector(Real(5), Real(6)), 5, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject p = Point(0, 0);
        AppliedForce force(p.Get(), SymVector(Real(1), Real(4)));
        force.SetValue(c.value);
        ExpectVector(force.GetNumericVector(), c.x, c.y);
        EXPECT_EQ(Text(force.GetForce(Settings()).GetX()), Text(c.value.GetX()));
    }
}

TEST_F(VectorAndFrictionForcesTest, ASpringAtOneEndPullsTowardsTheOtherWhenStretched)
{
    // k = 6, L0 = 2, stretched to 5: the law is -18 and pulls the ends together.
    KRGObject a = Point(0, 0), b = Point(3, 4), c = Point(7, 7);
    SpringDamperActuatorForceObject spring(
        a.Get(), b.Get(),
        new SpringDamperActuator(new Spring(Real(2), KRReal(2.0), Real(6), KRReal(6.0)), nullptr, nullptr));
    const MechanicsSettings settings = Settings();
    spring.StoreNumericGeometry();
    spring.StoreSymbolicGeometry();
    s_vector numeric(KRReal(0.0), KRReal(0.0));
    ASSERT_TRUE(spring.GetNumericForceAtPoint(settings, a.Get(), nullptr, numeric));
    ExpectVector(numeric, 10.8, 14.4);
    // The symbolic force at the point agrees.
    SymVector symbolic(Int(0), Int(0));
    ASSERT_TRUE(spring.GetForceAtPoint(settings, a.Get(), nullptr, symbolic));
    ExpectVector(symbolic, 10.8, 14.4);
    ASSERT_TRUE(spring.GetNumericForceAtPoint(settings, b.Get(), nullptr, numeric));
    ExpectVector(numeric, -10.8, -14.4);

    numeric = s_vector(KRReal(1.0), KRReal(1.0));
    EXPECT_FALSE(spring.GetNumericForceAtPoint(settings, c.Get(), nullptr, numeric));
    ExpectVector(numeric, 1, 1);
    // Internal to a body that holds B: the body itself, a segment ending at B, a line through B.
    gsegment segment(b.Get(), c.Get());
    EXPECT_FALSE(spring.GetNumericForceAtPoint(settings, a.Get(), b.Get(), numeric));
    EXPECT_FALSE(spring.GetNumericForceAtPoint(settings, a.Get(), &segment, numeric));
    KRGObject line = Line(SymVector(Int(4), Int(-3)));
    EXPECT_TRUE(spring.GetNumericForceAtPoint(settings, a.Get(), line.Get(), numeric));
    KRGObject incidence(new gincidence(b.Get(), line.Get()));
    static_cast<edge*>(incidence.Get())->attach_to_ends();
    EXPECT_FALSE(spring.GetNumericForceAtPoint(settings, a.Get(), line.Get(), numeric));
    EXPECT_FALSE(spring.GetForceAtPoint(settings, a.Get(), line.Get(), symbolic));
    b->detach_edge(static_cast<edge*>(incidence.Get()));
    line->detach_edge(static_cast<edge*>(incidence.Get()));
}

TEST_F(VectorAndFrictionForcesTest, AnglesStepByTheShorterTurn)
{
    struct Case
    {
        double from, to, step;
    };
    const Case cases[] = {{0.1, 2 * kPi - 0.1, -0.2}, {2 * kPi - 0.1, 0.1, 0.2}, {1, 2, 1}, {3, 1, -2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_NEAR(AngleStep(KRReal(c.from), KRReal(c.to)).value, c.step, 1e-12);
    }
    KRReal infinite;
    infinite.SetKind(KRReal::PlusInfinity);
    EXPECT_TRUE(AngleStep(KRReal(1.0), infinite).IsInfinite());
}

} // namespace

}  // namespace file_VectorAndFrictionForcesTest
