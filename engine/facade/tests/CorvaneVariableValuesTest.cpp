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

} // namespace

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

} // namespace file_CorvaneVariableValuesTest
