#include "engine/core/RVScalarPlusCount.h"

#include "engine/core/NumericLeaves.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/OrderingTestNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_RVScalarPlusCountTest {

using orderingtest::Var;

namespace
{
SymScalar Counted(const SymScalar& scalar, std::int32_t count)
{
    return SymScalar(new RVScalarPlusCount(scalar, count));
}

RVScalarPlusCount& CountedOf(const SymScalar& scalar)
{
    RVScalarPlusCount* counted = RVScalarPlusCount::From(scalar.Node());
    EXPECT_NE(counted, nullptr);
    return *counted;
}

std::vector<std::uint8_t> Bytes(const SymScalar& scalar)
{
    RefCountHandle<KRBufObject> buffer = SymExpression(scalar).WriteToBuffer();
    return {buffer->GetData(), buffer->GetData() + buffer->GetLength()};
}

TEST(RVScalarPlusCountTest, StandsForItsScalarInValueAndEngineText)
{
    SymScalar x = Var(L"x", 2.5);
    SymScalar counted = Counted(x, 4);
    RVScalarPlusCount& node = CountedOf(counted);
    EXPECT_EQ(node.TypeCode(), RVType::ScalarPlusCount);
    EXPECT_EQ(node.Count(), 4);
    EXPECT_EQ(node.Operand().Node(), x.Node());
    EXPECT_EQ(node.NumericValue(), KRReal(2.5));
    EXPECT_EQ(counted.CachedValue(), KRReal(2.5));
    EXPECT_EQ(node.ApplyNumeric(KRReal(-7.0)), KRReal(-7.0));

    const SymScalar scalars[] = {x, SymScalar(-3), SymScalar(KRReal(0.125))};
    for (const SymScalar& scalar : scalars)
    {
        SymScalar copy = scalar;
        SCOPED_TRACE(copy.AsString(15));
        for (int format : {15, 18})
            EXPECT_EQ(Counted(scalar, 9).AsString(format), copy.AsString(format));
    }
    // Elsewhere the unary family's form, a function without a name.
    EXPECT_EQ(node.AsMaple(0), L"(x)");
}

TEST(RVScalarPlusCountTest, NegationAndDerivativeDropTheCount)
{
    SymScalar three = Counted(SymScalar(3), 2);
    SymScalar negated = CountedOf(three).Negated();
    ASSERT_NE(RVInteger::From(negated.Node()), nullptr);
    EXPECT_EQ(negated.AsString(15), L"(-3)");
    EXPECT_EQ(negated.CachedValue(), KRReal(-3.0));

    SymScalar x = Var(L"x"), y = Var(L"y");
    const struct
    {
        const char* what;
        SymScalar variable;
        const wchar_t* derivative;
    } cases[] = {{"by its variable", x, L"1"}, {"by another variable", y, L"0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SymScalar counted = Counted(x, 5);
        SymScalar derivative = CountedOf(counted).Derivative(c.variable);
        EXPECT_EQ(RVScalarPlusCount::From(derivative.Node()), nullptr);
        EXPECT_EQ(derivative.AsString(15), c.derivative);
    }
}

TEST(RVScalarPlusCountTest, RebuildAndCopiesKeepTheCount)
{
    SymScalar x = Var(L"x");
    SymScalar counted = Counted(x, 6);
    RVScalarPlusCount& node = CountedOf(counted);
    node.AddUse();
    SymScalar y = Var(L"y");
    SymScalar rebuilt(node.Rebuild(y));
    EXPECT_EQ(CountedOf(rebuilt).Count(), 7);
    EXPECT_EQ(CountedOf(rebuilt).Operand().Node(), y.Node());
    EXPECT_EQ(CountedOf(SymScalar(node.Clone())).Count(), 7);
    EXPECT_EQ(CountedOf(SymScalar(node.DeepClone())).Count(), 7);
}

TEST(RVScalarPlusCountTest, WritesTheScalarAloneAndIsNeverReadBack)
{
    SymScalar x = Var(L"x", 1.0);
    std::vector<std::uint8_t> once = Bytes(Counted(x, 1));
    EXPECT_EQ(once, Bytes(Counted(x, 1000))) << "the count is not written";
    EXPECT_GT(once.size(), Bytes(x).size()) << "the scalar is";

    SymExpression holder;
    std::wstring error;
    EXPECT_FALSE(holder.ReadFromBuffer(once.data(), once.size(), &error));
    EXPECT_NE(error.find(L"unknown type code 53"), std::wstring::npos) << std::string(error.begin(), error.end());
}
} // namespace

}  // namespace file_RVScalarPlusCountTest
