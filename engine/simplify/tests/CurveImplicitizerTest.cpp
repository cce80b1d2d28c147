// Implicit equations of parametric curves: the resultant route over one parameter atom, the
// linear fallback, and what stops them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/algebra/Relations.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymParametricCurve.h"
#include "engine/simplify/CurveImplicitizer.h"
#include "engine/simplify/Polynomial.h"
#include "engine/simplify/StagedSimplification.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/TestNodes.h"

namespace file_CurveImplicitizerTest {

using namespace algebra_building;

namespace
{
struct Plane
{
    SymScalar X;
    SymScalar Y;
};

// The plane variables of a result, found by name.
Plane PlaneOf(const SymScalar& result)
{
    Plane plane;
    OrderedSymScalarList variables;
    SymScalar copy = result;
    copy.VarList(variables);
    for (const SymScalar& v : variables)
    {
        std::wstring name = Text(v);
        if (name == L"X")
            plane.X = v;
        else if (name == L"Y")
            plane.Y = v;
    }
    return plane;
}

// The value of F at (x, y).
double ValueAt(const SymScalar& F, double x, double y)
{
    Plane plane = PlaneOf(F);
    SymScalar copy = F;
    std::vector<SymScalar> variables;
    std::vector<KRReal> values;
    if (plane.X.Node())
        variables.push_back(plane.X), values.push_back(KRReal(x));
    if (plane.Y.Node())
        variables.push_back(plane.Y), values.push_back(KRReal(y));
    return copy.ValueAtMany(variables.data(), values.data(), static_cast<int>(variables.size())).value;
}

bool Implicitize(const SymScalar& x, const SymScalar& y, const SymScalar& t, SymScalar& result)
{
    return SymParametricCurve(x, y, t).Implicitize(result);
}

int TypeOf(const SymScalar& s)
{
    return s.Node() ? s.Node()->TypeCode() : -1;
}
} // namespace

TEST(CurveImplicitizerTest, TheUnitCircleThroughTheTangentOfHalfTheAngle)
{
    SymScalar t = Var(L"t", 0.3);
    SymScalar F;
    ASSERT_TRUE(Implicitize(cos(t), sin(t), t, F));
    EXPECT_NE(TypeOf(F), RVType::Equal) << Text(F).c_str();
    for (double angle : {0.0, 0.7, 2.0, 3.5, 5.9})
        EXPECT_NEAR(ValueAt(F, std::cos(angle), std::sin(angle)), 0.0, 1e-12) << angle;
    // Off the circle it does not vanish, and it is a multiple of X^2 + Y^2 - 1 without a
    // constant content: X^2 + Y^2 - 1 or its negation.
    for (double r : {0.5, 1.5, 3.0})
    {
        double value = ValueAt(F, r * std::cos(1.0), r * std::sin(1.0));
        EXPECT_NEAR(std::fabs(value), std::fabs(r * r - 1.0), 1e-12) << r;
    }
    Polynomial inX(F, PlaneOf(F).X);
    inX.TakeFactor();
    SymScalar content = inX.Content();
    EXPECT_TRUE(content.IsOne() || Text(content) == Text(Int(-1))) << Text(content).c_str();
}

TEST(CurveImplicitizerTest, PolynomialCurvesEndAsPolynomialsWithoutContentOrMultiplicities)
{
    SymScalar t = Var(L"t", 0.3);
    struct Case
    {
        const char* name;
        SymScalar x;
        SymScalar y;
        // The expected polynomial's value at (X, Y); the result is a constant multiple of it.
        double (*expected)(double, double);
    };
    const Case cases[] = {
        {"line (2t + 1, 3t)", Int(2) * t + Int(1), Int(3) * t, [](double X, double Y) { return 3 * X - 2 * Y - 3; }},
        {"parabola (t, t^2)", t, t * t, [](double X, double Y) { return Y - X * X; }},
        {"root (t, sqrt t)", t, sqrt(t), [](double X, double Y) { return Y * Y - X; }},
        {"cusp (t^2, t^3)", t * t, t * t * t, [](double X, double Y) { return Y * Y - X * X * X; }},
        {"constant x (1, t)", Int(1), t, [](double X, double) { return X - 1; }},
    };
    const double points[][2] = {{0.5, 2.0}, {-1.0, 3.0}, {2.5, -0.75}, {4.0, 1.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar F;
        ASSERT_TRUE(Implicitize(c.x, c.y, t, F));
        EXPECT_NE(TypeOf(F), RVType::Equal) << Text(F).c_str();
        double ratio = 0.0;
        for (const auto& p : points)
        {
            double expected = c.expected(p[0], p[1]);
            double value = ValueAt(F, p[0], p[1]);
            if (ratio == 0.0)
                ratio = value / expected;
            EXPECT_NEAR(value, ratio * expected, 1e-9 * (1 + std::fabs(value))) << Text(F).c_str();
        }
        EXPECT_NE(ratio, 0.0);
        // No multiplicity is left: the result is not a power.
        EXPECT_NE(TypeOf(F), RVType::Power) << Text(F).c_str();
    }
}

TEST(CurveImplicitizerTest, DifferentAtomsFallBackOnACoordinateLinearInT)
{
    SymScalar t = Var(L"t", 0.3);
    struct Case
    {
        const char* name;
        SymScalar x;
        SymScalar y;
        const wchar_t* solvedFor;
        double (*rightSide)(double);
    };
    const Case cases[] = {
        // y is linear and tried first: X in terms of Y.
        {"(exp t, 2t)", exp(t), Int(2) * t, L"X", [](double v) { return std::exp(v / 2); }},
        // y is not linear; x is: Y in terms of X.
        {"(t, exp t)", t, exp(t), L"Y", [](double v) { return std::exp(v); }},
        {"(t - 1, t + sin t)", t - Int(1), t + sin(t), L"Y", [](double v) { return v + 1 + std::sin(v + 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar equation;
        ASSERT_TRUE(Implicitize(c.x, c.y, t, equation));
        EqualRValue* equal = EqualRValue::From(equation.Node());
        ASSERT_NE(equal, nullptr) << Text(equation).c_str();
        EXPECT_EQ(Text(equal->First()), c.solvedFor);
        SymScalar right = equal->Second();
        SymScalar other = Var(std::wstring(c.solvedFor) == L"X" ? L"Y" : L"X", 1.0);
        OrderedSymScalarList variables;
        right.VarList(variables);
        ASSERT_EQ(variables.Count(), 1) << Text(right).c_str();
        SymScalar v = variables.CopyAt(0);
        EXPECT_EQ(Text(v), Text(other));
        EXPECT_NEAR(right.ValueAt(v, KRReal(0.8)).value, c.rightSide(0.8), 1e-12) << Text(right).c_str();
    }
}

TEST(CurveImplicitizerTest, TwoAtomsInOneCoordinateFailTheResultantRoute)
{
    SymScalar t = Var(L"t", 0.3);
    SymScalar p = t + sin(t);
    SymScalar u = t;
    EXPECT_FALSE(ParametricImplicitizer::CoordinatePolynomial(p, Var(L"X", 1.0), u));
    // And with no coordinate linear in t nothing applies.
    SymScalar result;
    EXPECT_FALSE(Implicitize(t + sin(t), t * t, t, result));
}

TEST(CurveImplicitizerTest, CoordinatePolynomialsNameTheirAtom)
{
    SymScalar t = Var(L"t", 0.3);
    SymScalar X = Var(L"X", 1.0);
    struct Case
    {
        const char* name;
        SymScalar p;
        int atomType;
    };
    const Case cases[] = {
        {"polynomial in t", t * t + Int(1), RVType::Variable},
        {"exponential", exp(t) + Int(2), RVType::Exp},
        {"cosine becomes a tangent of half the angle", cos(t), RVType::Tan},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar p = c.p;
        SymScalar u = t;
        ASSERT_TRUE(ParametricImplicitizer::CoordinatePolynomial(p, X, u));
        EXPECT_EQ(TypeOf(u), c.atomType) << Text(u).c_str();
        EXPECT_TRUE(p.Contains(X, false)) << Text(p).c_str();
    }
    OrderedSymScalarList atoms;
    atoms.Insert(fabs(t));
    EXPECT_TRUE(ParametricImplicitizer::HasRootOrAbsAtom(atoms));
    OrderedSymScalarList plain;
    plain.Insert(t);
    plain.Insert(exp(t));
    EXPECT_FALSE(ParametricImplicitizer::HasRootOrAbsAtom(plain));
}

TEST(CurveImplicitizerTest, ImplicitizeRequestsAreAnsweredThroughTheCurve)
{
    SymScalar t = Var(L"t", 0.3);
    SymScalar request(new ImplicitizeRValue(t, Int(2) * t + Int(1), t));
    PerformImplicitizationMorpher morpher(false);
    SymScalar out;
    morpher.Morph(out, request);
    EXPECT_FALSE(out.ContainsType(RVType::Implicitize)) << Text(out).c_str();
    EXPECT_NEAR(ValueAt(out, 1.0, 3.0), 0.0, 1e-12) << Text(out).c_str();
    EXPECT_GT(std::fabs(ValueAt(out, 1.0, 2.0)), 0.5) << Text(out).c_str();
}

TEST(CurveImplicitizerTest, OversizedCurvesAndCancellationStopTheWork)
{
    SymScalar t = Var(L"t", 0.3);
    // A power beyond what a polynomial can hold: the algebra gives up, and the request stays.
    SymScalar huge = Pow(t, Int(70000));
    SymScalar result;
    EXPECT_THROW(Implicitize(huge, t * t, t, result), AlgebraException);
    // The morpher's try-step discards the attempt and keeps the request.
    SymScalar request(new ImplicitizeRValue(huge, t * t, t));
    SymScalar tried = request;
    PerformImplicitizationMorpher morpher(false);
    EXPECT_FALSE(morpher.TryMorph(tried));
    EXPECT_EQ(tried.Node(), request.Node());

    testnodes::ScopedCancel cancel;
    EXPECT_THROW(Implicitize(cos(t), sin(t), t, result), AlgebraCancel::Exception);
}

}  // namespace file_CurveImplicitizerTest
