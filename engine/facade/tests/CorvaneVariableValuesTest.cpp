// Values held by user variables, end to end through the facade: a new constraint's variable
// takes the value the figure has as drawn, on the side drawn, and a value the user sets
// afterwards is the one the figure is solved with.

#include "engine/facade/Corvane.h"

#include "engine/core/Variables.h"
#include "engine/solver/VariableArray.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace file_CorvaneVariableValuesTest {

using namespace algebra_building;

namespace
{
constexpr double Pi = std::numbers::pi;

// A facade with the short ways to draw, pin and set variables.
struct Figure
{
    Corvane facade;

    KRGObject Point(double x, double y) { return facade.AddPoint(Real(x), Real(y), true); }
    KRGObject Pinned(double x, double y)
    {
        const KRGObject p = Point(x, y);
        EXPECT_TRUE(facade.AddCoordinates(p, Real(x), Real(y)));
        return p;
    }
    // The engine's value of the variable; NaN when it has none of that name.
    double Variable(const std::wstring& name)
    {
        VariableArray variables;
        facade.GetVariables(variables);
        for (int i = 0; i < variables.Count(); ++i)
            if (variables.GetName(i).AsString() == name)
            {
                KRReal value;
                variables.GetValue(i, value);
                return value.value;
            }
        return std::nan("");
    }
    // The user types a new value for the variable.
    void Set(const std::wstring& name, double value)
    {
        VariableArray variables;
        facade.GetVariables(variables);
        for (int i = 0; i < variables.Count(); ++i)
            if (variables.GetName(i).AsString() == name)
                variables.SetValue(i, KRReal(value));
        facade.SetVariables(variables);
    }
    double X(const KRGObject& p) const { return p->point().x.value; }
    double Y(const KRGObject& p) const { return p->point().y.value; }
};

// The direction angle of a line-like object as the facade measures it, modulo pi.
double DirectionModuloPi(Corvane& facade, const KRGObject& line)
{
    return std::fmod(facade.MeasureDirectionReal(line, false).value, Pi);
}
} // namespace

TEST(VariableValues, AnAngleVariableTakesTheDrawnAngleAndKeepsTheDrawnSide)
{
    // A and B pinned, C drawn above AB at |CA| about 5; the angle between AB and the second
    // segment on the sides (1, 1) is the angle at A, or its supplement when the second segment
    // runs from A.
    const double drawn = std::atan2(4.4, 2.3);
    struct Case
    {
        const char* name;
        bool fromA;
        double alpha;
    };
    const Case cases[] = {
        {"second segment from C to A", false, drawn},
        {"second segment from A to C", true, Pi - drawn},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure f;
        const KRGObject A = f.Pinned(0, 0), B = f.Pinned(7, 0), C = f.Point(2.3, 4.4);
        const KRGObject ab = f.facade.AddSegment(A, B, true);
        const KRGObject second = c.fromA ? f.facade.AddSegment(A, C, true) : f.facade.AddSegment(C, A, true);
        ASSERT_TRUE(f.facade.AddDistance(C, A, Int(5)));
        ASSERT_TRUE(f.facade.AddAngle(ab, second, SymScalar(L"alpha", 1.1, false), 1, 1, false));
        EXPECT_NEAR(f.Variable(L"alpha"), c.alpha, 1e-9);
        ASSERT_EQ(f.facade.ResolveConstraints(), 0);
        EXPECT_NEAR(f.Variable(L"alpha"), c.alpha, 1e-9);
        // C at distance 5 from A along the drawn direction: above AB, not its mirror image.
        EXPECT_NEAR(f.X(C), 5 * std::cos(drawn), 1e-9);
        EXPECT_NEAR(f.Y(C), 5 * std::sin(drawn), 1e-9);
        EXPECT_NEAR(f.facade.MeasureAngleReal(ab, second, 1, 1).value, c.alpha, 1e-9);

        // A value the user sets turns the segment to it, on the same side.
        f.Set(L"alpha", c.fromA ? Pi - 0.7 : 0.7);
        ASSERT_EQ(f.facade.ResolveConstraints(), 0);
        EXPECT_NEAR(f.Variable(L"alpha"), c.fromA ? Pi - 0.7 : 0.7, 1e-9);
        EXPECT_NEAR(f.X(C), 5 * std::cos(0.7), 1e-9);
        EXPECT_NEAR(f.Y(C), 5 * std::sin(0.7), 1e-9);
    }
}

TEST(VariableValues, ANewVariableValueIsTheOneTheFigureIsSolvedWith)
{
    Figure f;
    // A distance (one value) and a point's coordinates (a vector of values) tied to variables.
    const KRGObject A = f.Pinned(0, 0), B = f.Point(3.7, 0.4);
    ASSERT_TRUE(f.facade.AddDistance(A, B, SymScalar(L"d", 4, false)));
    const KRGObject P = f.Point(1, 2);
    ASSERT_TRUE(f.facade.AddCoordinates(P, SymScalar(L"u", 1, false), SymScalar(L"w", 2, false)));
    ASSERT_EQ(f.facade.ResolveConstraints(), 0);
    // The distance's variable took the drawn distance.
    EXPECT_NEAR(f.Variable(L"d"), std::hypot(3.7, 0.4), 1e-9);

    f.Set(L"d", 6);
    f.Set(L"u", -2);
    ASSERT_EQ(f.facade.ResolveConstraints(), 0);
    EXPECT_NEAR(f.Variable(L"d"), 6, 1e-12);
    EXPECT_NEAR(f.facade.MeasureDistanceReal(A, B).value, 6, 1e-9);
    // B keeps its direction from A.
    EXPECT_NEAR(std::atan2(f.Y(B), f.X(B)), std::atan2(0.4, 3.7), 1e-9);
    EXPECT_NEAR(f.Variable(L"u"), -2, 1e-12);
    EXPECT_NEAR(f.X(P), -2, 1e-12);
    EXPECT_NEAR(f.Y(P), 2, 1e-12);

    // And again: the value set last counts, and a resolve with nothing changed keeps it.
    f.Set(L"d", 2.5);
    ASSERT_EQ(f.facade.ResolveConstraints(), 0);
    ASSERT_EQ(f.facade.ResolveConstraints(), 0);
    EXPECT_NEAR(f.Variable(L"d"), 2.5, 1e-12);
    EXPECT_NEAR(f.facade.MeasureDistanceReal(A, B).value, 2.5, 1e-9);
}

TEST(VariableValues, ADirectionVariableTakesTheLinesDirectionNotItsNormals)
{
    // The angle form; the line x - 3y = 0 runs along (-3, -1), as the segment from B to A does.
    const double drawn = Pi + std::atan(1.0 / 3.0);
    struct Case
    {
        const char* name;
        bool segment;
        double theta;
    };
    const Case cases[] = {
        {"line", false, drawn},
        {"segment", true, std::atan(1.0 / 3.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Figure f;
        KRGObject line;
        if (c.segment)
        {
            const KRGObject A = f.Pinned(0, 0), B = f.Point(3, 1);
            line = f.facade.AddSegment(A, B, true);
        }
        else
            line = f.facade.AddLine(Real(1), Real(-3), Real(0), true);
        ASSERT_TRUE(f.facade.AddDirection(line, SymScalar(L"theta", 0.4, false), false));
        EXPECT_NEAR(f.Variable(L"theta"), c.theta, 1e-9);
        ASSERT_EQ(f.facade.ResolveConstraints(), 0);
        EXPECT_NEAR(f.Variable(L"theta"), c.theta, 1e-9);
        // The line did not turn.
        EXPECT_NEAR(DirectionModuloPi(f.facade, line), std::atan(1.0 / 3.0), 1e-9);

        f.Set(L"theta", 1.0);
        ASSERT_EQ(f.facade.ResolveConstraints(), 0);
        EXPECT_NEAR(DirectionModuloPi(f.facade, line), 1.0, 1e-9);
    }
}

} // namespace file_CorvaneVariableValuesTest
