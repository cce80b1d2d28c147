// Numeric approximations of results, variable values from the document's array, the tangent
// form of a sine over a cosine, angle values and snapping to quarter turns.

#include "engine/core/Builders.h"
#include "engine/core/KRName.h"
#include "engine/core/SymAngleValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/VariableValues.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace file_SymScalarApproximationTest {

using namespace algebra_building;

namespace
{
constexpr double kPi = 3.141592653589793;

double At(SymScalar expression, const std::vector<std::pair<SymScalar, double>>& point)
{
    std::vector<SymScalar> variables;
    std::vector<KRReal> values;
    for (const auto& [v, x] : point)
    {
        variables.push_back(v);
        values.push_back(KRReal(x));
    }
    return expression.ValueAtMany(variables.data(), values.data(), static_cast<int>(variables.size())).value;
}

// The document's variables as the engine hands them over.
class TestVariableValues : public VariableValues
{
public:
    void Add(const std::wstring& name, double value) { entries_.emplace_back(name, value); }
    int Count() const override { return static_cast<int>(entries_.size()); }
    KRName GetName(int i) const override { return KRName(entries_[i].first); }
    void GetValue(int i, KRReal& value) const override { value = KRReal(entries_[i].second); }

private:
    std::vector<std::pair<std::wstring, double>> entries_;
};
} // namespace

TEST(SymScalarApproximationTest, OrdersZeroToTwo)
{
    SymScalar x = Var(L"x", 3.0);
    SymScalar square = Evaluated(Pow(x, Int(2)));
    EXPECT_DOUBLE_EQ(At(square.Approximate(1), {{x, 4.0}}), 15.0);
    EXPECT_DOUBLE_EQ(At(square.Approximate(2), {{x, 4.0}}), 16.0);

    SymScalar a = Var(L"a", 2.0);
    SymScalar b = Var(L"b", 3.0);
    SymScalar product = Evaluated(Product({a, b}));
    SymScalar zero = product.Approximate(0);
    EXPECT_EQ(zero.Node()->TypeCode(), RVType::Real);
    EXPECT_DOUBLE_EQ(zero.CachedValue().value, 6.0);
    EXPECT_EQ(product.Approximate(5).Node(), product.Node());
}

TEST(SymScalarApproximationTest, SecondOrderReproducesAProductOfTwoVariables)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 2.0);
    SymScalar product = Evaluated(Product({x, y}));
    SymScalar q = product.QuadraticApproximation();
    EXPECT_NEAR(At(q, {{x, 2.0}, {y, 3.0}}), 6.0, 1e-12);
    // Every approximation equals the expression at the current point.
    SymScalar f = Evaluated(Sum({Pow(x, Int(3)), Product({x, Pow(y, Int(2))})}));
    for (int order : {0, 1, 2})
        EXPECT_NEAR(At(f.Approximate(order), {{x, 1.0}, {y, 2.0}}), 5.0, 1e-12) << order;
}

TEST(SymScalarApproximationTest, ExcludedVariablesContributeNoTerm)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 2.0);
    RVVariable::From(y.Node())->SetExcluded(true);
    SymScalar product = Evaluated(Product({x, y}));
    // Only x moves: 2 + 2(x - 1), with no cross term and no term in y.
    SymScalar q = product.QuadraticApproximation();
    EXPECT_NEAR(At(q, {{x, 2.0}, {y, 5.0}}), 4.0, 1e-12);
    EXPECT_NEAR(At(product.LinearApproximation(), {{x, 1.0}, {y, 5.0}}), 2.0, 1e-12);
}

TEST(SymScalarApproximationTest, SetVariableValuesTakesTheArraysValuesByName)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 2.0);
    SymScalar sum = Evaluated(Sum({x, y}));
    TestVariableValues values;
    values.Add(L"x", 10.0);
    values.Add(L"z", 99.0);
    SymScalar updated = sum.SetVariableValues(values);
    EXPECT_DOUBLE_EQ(updated.CachedValue().value, 12.0);
    EXPECT_DOUBLE_EQ(RVVariable::From(x.Node())->Value().value, 10.0);
    EXPECT_DOUBLE_EQ(RVVariable::From(y.Node())->Value().value, 2.0);
}

TEST(SymScalarApproximationTest, SineOverCosineAsATangent)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar y = Var(L"y", 0.4);
    SymScalar minusSinOverCos = Evaluated(Product({Int(-1), sin(x), Pow(cos(x), Int(-1))}));
    EXPECT_EQ(EvaluatedText(minusSinOverCos.SinOverCosToTan()), EvaluatedText(tan(-x)));
    SymScalar cosOverSin = Evaluated(Product({cos(x), Pow(sin(x), Int(-1))}));
    EXPECT_EQ(EvaluatedText(cosOverSin.SinOverCosToTan()), EvaluatedText(tan(Pi() / SymScalar(2) - x)));
    SymScalar mixed = Evaluated(Product({sin(x), Pow(cos(y), Int(-1))}));
    EXPECT_EQ(mixed.SinOverCosToTan().Node(), mixed.Node());
}

TEST(SymScalarApproximationTest, AngleValues)
{
    SymScalar ninety(90);
    SymAngleValue degrees(ninety, SymAngleValue::kDegrees);
    EXPECT_NEAR(degrees.Radians().value, kPi / 2, 1e-15);
    SymAngleValue both(ninety, SymAngleValue::kDegrees | SymAngleValue::kSupplementary);
    EXPECT_NEAR(both.Radians().value, kPi / 2, 1e-15);
    // 90 degrees is pi/2 already in the conversion's product.
    EXPECT_EQ(Text(both.RadiansExpression()), L"(\u03C0+((-1)*(\u03C0*1/2)))");
    SymAngleValue plain(ninety, 0);
    EXPECT_EQ(plain.RadiansExpression().Node(), ninety.Node());
    SymAngleValue copy = both;
    EXPECT_EQ(copy.Flags(), both.Flags());
    EXPECT_EQ(copy.Value().Node(), ninety.Node());
}

TEST(SymScalarApproximationTest, NearestQuarterTurn)
{
    const double huge = 1.0e300;
    struct Case
    {
        const char* what;
        KRReal value;
        SymScalar expected;
    };
    const Case cases[] = {
        {"-pi/2", KRReal(-kPi / 2), (SymScalar(3) * Pi()) / SymScalar(2)},
        {"0.9", KRReal(0.9), Pi() / SymScalar(2)},
        {"7.0 is 0.717 after a turn", KRReal(7.0), SymScalar(0)},
        {"2pi", KRReal(2 * kPi), SymScalar(0)},
        {"3.0", KRReal(3.0), Pi()},
        {"a quarter of pi goes down", KRReal(0.7853981633974483), SymScalar(0)},
        {"ten turns and pi", KRReal(21 * kPi), Pi()},
        {"plus infinity", KRReal().SetKind(KRReal::PlusInfinity), SymScalar(0)},
        {"minus infinity", KRReal().SetKind(KRReal::MinusInfinity), SymScalar(0)},
        {"indeterminate", KRReal().SetKind(KRReal::Indeterminate), SymScalar(0)},
        {"a double infinity", KRReal(-std::numeric_limits<double>::infinity()), SymScalar(0)},
        {"huge", KRReal(-huge), SymScalar(new RVInteger())},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SymScalar v = Var(L"t", 0.0);
        v.SetCachedValue(c.value);
        v.AssignNearestQuarterTurn();
        RVVariable* variable = RVVariable::From(v.Node());
        ASSERT_TRUE(variable->IsAssigned());
        if (std::string(c.what) == "huge")
        {
            // Some exact multiple of pi/2: which one depends on the double's last bits.
            double assigned = variable->AssignedExpression().Node()->Evaluate().CachedValue().value;
            EXPECT_NEAR(std::fmod(assigned, kPi / 2), 0.0, 1e-12);
            continue;
        }
        EXPECT_EQ(Text(variable->AssignedExpression()), EvaluatedText(c.expected));
    }
}

}  // namespace file_SymScalarApproximationTest
