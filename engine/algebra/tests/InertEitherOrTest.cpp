// The inert wrapper and the either-or node: text, markup, numeric value and derivative.

#include "engine/algebra/EitherOr.h"
#include "engine/algebra/Inert.h"
#include "engine/algebra/Product.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace file_InertEitherOrTest {

using namespace algebra_building;

TEST(InertEitherOrTest, TheInertWrapperIsAFunctionWithTheOperandsValueAndNoDerivative)
{
    SymScalar x = Var(L"x", 3.0);
    SymScalar wrapper(new InertRValue(x * x, 4));
    EXPECT_EQ(Text(wrapper), L"inert((x*x))");
    EXPECT_EQ(wrapper.CachedValue(), KRReal(9.0));
    EXPECT_EQ(wrapper.Node()->Precedence(), 10);
    EXPECT_TRUE(wrapper.Derivative(x).IsZero());
}

TEST(InertEitherOrTest, EitherOrShowsThePickedFormAndDifferentiatesBoth)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 5.0);
    SymScalar longer = x * y * SymScalar(2);
    SymScalar shorter = y;
    SymScalar choice(new EitherOrRValue(longer, shorter));
    EXPECT_EQ(Text(choice), L"y");
    EXPECT_EQ(choice.Node()->AsMathMLContent(nullptr), y.AsMathMLContent(nullptr));
    EXPECT_EQ(choice.Node()->AsMaxima(1), L"y");
    EXPECT_EQ(choice.CachedValue(), KRReal(20.0));

    SymScalar derivative = choice.Node()->Derivative(x);
    EitherOrRValue* both = EitherOrRValue::From(derivative.Node());
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(both->Second().IsZero());
    EXPECT_NE(both->First().Node(), nullptr);
}

TEST(InertEitherOrTest, EitherOrPrintsThePickedFormInTheTargetSyntax)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar picked = sin(x) + SymScalar(new RVRational(1, 3));
    SymScalar choice(new EitherOrRValue(picked * x * x + picked, picked));
    EXPECT_NE(choice.Node()->AsMathematica(1).find(L"Sin[x]"), std::wstring::npos);
    const std::function<std::wstring(RValue&)> syntaxes[] = {
        [](RValue& n) { return n.AsMathematica(1); }, [](RValue& n) { return n.AsMaple(1); },
        [](RValue& n) { return n.AsMuPAD(1); },       [](RValue& n) { return n.AsDerive(1); },
        [](RValue& n) { return n.AsMaxima(1); },      [](RValue& n) { return n.AsNSpire(1); },
        [](RValue& n) { return n.AsJava(0); },        [](RValue& n) { return n.AsC(); },
        [](RValue& n) { return n.AsCSharp(); },       [](RValue& n) { return n.AsVB(1); },
    };
    for (const auto& print : syntaxes)
    {
        std::wstring expected = print(*picked.Node());
        SCOPED_TRACE(std::string(expected.begin(), expected.end()));
        EXPECT_EQ(print(*choice.Node()), expected);
    }
}

}  // namespace file_InertEitherOrTest
