// Sums and products: canonical form, collection, derivatives, sign, multiples of pi, text,
// content markup and layout; and the arithmetic builders that make them.

#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/TrigExpander.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace file_SumProductTest {

using namespace algebra_building;
using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

// ---------------------------------------------------------------------------------------
// Canonical form

TEST(SumProductTest, EvaluationFoldsSortsAndCollects)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    struct Case
    {
        const char* what;
        SymScalar expression;
        std::wstring text;
    };
    const Case cases[] = {
        {"1*x", Product({Int(1), x}), L"x"},
        {"x*0", Product({x, Int(0)}), L"0"},
        {"0+x", Sum({Int(0), x}), L"x"},
        {"numbers only", Sum({Int(2), Rational(1, 2), Int(3)}), L"11/2"},
        {"x+x", Sum({x, x}), L"(x*2)"},
        {"x+(-1)x", Sum({x, Product({Int(-1), x})}), L"0"},
        {"sorted, number first", Sum({y, Int(2), x}), L"(2+x+y)"},
        {"product sorted in reverse, number last", Product({x, Int(2), y}), L"(y*x*2)"},
        {"nested sums spliced", Sum({x, Sum({y, Int(1)}), Int(1)}), L"(2+x+y)"},
        {"nested products spliced", Product({Int(3), Product({x, Int(2)})}), L"(x*6)"},
        {"like terms with coefficients", Sum({Product({x, Int(2)}), y, Product({x, Int(3)})}), L"((x*5)+y)"},
        {"empty sum", Sum({}), L"0"},
        {"empty product", Product({}), L"1"},
        {"one term", Sum({x}), L"x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvaluatedText(c.expression), c.text) << c.what;
}

TEST(SumProductTest, CollectedZeroIsTheIntegerZero)
{
    SymScalar result = Evaluated(Sum({Var(L"x"), Product({Int(-1), Var(L"x")})}));
    ASSERT_NE(RVInteger::From(result.Node()), nullptr);
    EXPECT_TRUE(result.IsZero());
    SymScalar zero = Evaluated(Product({Var(L"x"), Int(0), Var(L"y")}));
    ASSERT_NE(RVInteger::From(zero.Node()), nullptr);
}

TEST(SumProductTest, AnInfiniteFoldedNumberAbsorbsTheSum)
{
    SymScalar infinity(new RVInfiniteNumber(1));
    SymScalar result = Evaluated(Sum({Var(L"x"), infinity, Int(2)}));
    ASSERT_NE(result.Node(), nullptr);
    EXPECT_TRUE(result.Node()->IsInfinite());
    EXPECT_EQ(result.Node()->TypeCode(), RVType::PlusInfinity);
}

TEST(SumProductTest, EvaluatedFormIsSortedAndFlat)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar sum = Evaluated(Sum({y, Sum({x, Int(4)}), Product({y, Int(2)})}));
    ASSERT_NE(SumRValue::From(sum.Node()), nullptr);
    EXPECT_TRUE(sum.Node()->IsSorted());
    for (int k = 1; k <= sum.Node()->OperandCount(); ++k)
        EXPECT_EQ(SumRValue::From((k == 1 ? sum.Node()->GetOperand1() : sum.Node()->GetOperand2()).Node()), nullptr);
    EXPECT_EQ(Text(sum), L"(4+x+(y*3))");
}

// ---------------------------------------------------------------------------------------
// Numeric value

TEST(SumProductTest, ValuesFoldTheOperandsAndRefreshFollowsTheVariables)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    SymScalar sum = Sum({x, y, Int(1)});
    SymScalar product = Product({x, y, Int(4)});
    EXPECT_EQ(sum.Node()->NumericValue(), KRReal(6.0));
    EXPECT_EQ(product.Node()->NumericValue(), KRReal(24.0));
    EXPECT_EQ(Sum({}).Node()->NumericValue(), KRReal(0.0));
    EXPECT_EQ(Product({}).Node()->NumericValue(), KRReal(1.0));

    x.Node()->SetValue(KRReal(5.0));
    AdvanceEvaluationCounter();
    product.Node()->RefreshIfStale();
    EXPECT_EQ(product.Node()->CachedValue(), KRReal(60.0));
}

// ---------------------------------------------------------------------------------------
// Derivatives

TEST(SumProductTest, ProductRuleMovesEachDifferentiatedFactorToTheEnd)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar z = Var(L"z");
    SymScalar product = Product({x, y, z});
    product.Node()->MarkDependence(x);
    SymScalar derivative = product.Node()->Derivative(x);
    ASSERT_NE(SumRValue::From(derivative.Node()), nullptr);
    EXPECT_EQ(derivative.Node()->OperandCount(), 3);
    EXPECT_EQ(Text(derivative), L"((y*z*1)+(x*z*0)+(x*y*0))");
    EXPECT_EQ(EvaluatedText(derivative), L"(z*y)");
}

TEST(SumProductTest, DerivativesOfIndependentAndShortProducts)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar independent = Product({y, Int(2)});
    independent.Node()->MarkDependence(x);
    EXPECT_EQ(Text(independent.Node()->Derivative(x)), L"0");

    SymScalar single = Product({x});
    single.Node()->MarkDependence(x);
    EXPECT_EQ(Text(single.Node()->Derivative(x)), L"1");

    SymScalar sum = Sum({x, Product({x, y})});
    EXPECT_EQ(Text(sum.Derivative(x)), L"(1+((x*0)+(y*1)))");
}

TEST(SumProductTest, FormalDerivativeReplacesEachFactorInPlace)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar derivative = Product({x, y}).Node()->FormalDerivative(x);
    EXPECT_EQ(Text(derivative), L"((1*y)+(x*0))");
    EXPECT_EQ(Product({x, x, y}).Node()->DegreeIn(x), 2);
    EXPECT_EQ(Sum({x, Product({x, x}), y}).Node()->DegreeIn(x), 2);
}

TEST(SumProductTest, TwoOperandFormsDifferentiateWithTheBuilders)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar sum(new BinarySumRValue(x, y));
    sum.Node()->MarkDependence(x);
    EXPECT_EQ(Text(sum.Node()->Derivative(x)), L"1");

    SymScalar product(new BinaryProductRValue(x, y));
    product.Node()->MarkDependence(x);
    EXPECT_EQ(Text(product.Node()->Derivative(x)), L"y");
}

// ---------------------------------------------------------------------------------------
// Sign, coefficients, multiples of pi

TEST(SumProductTest, SignHints)
{
    EXPECT_EQ(Sum({Int(2), Int(-3)}).Node()->SignHint(), KnownSign::Unknown);
    EXPECT_EQ(Sum({Int(2), Int(3)}).Node()->SignHint(), KnownSign::NonNegative);
    EXPECT_EQ(Sum({Int(-2), Int(-3)}).Node()->SignHint(), KnownSign::Negative);
    EXPECT_EQ(Sum({}).Node()->SignHint(), KnownSign::NonNegative);
    EXPECT_EQ(Product({Int(-2), Int(-3)}).Node()->SignHint(), KnownSign::NonNegative);
    EXPECT_EQ(Product({Int(-2), Int(3)}).Node()->SignHint(), KnownSign::Negative);
    EXPECT_EQ(Product({Int(-2), Var(L"x")}).Node()->SignHint(), KnownSign::Unknown);
}

TEST(SumProductTest, SplitSignTakesANegativeCoefficientOut)
{
    SymScalar x = Var(L"x");
    SymScalar magnitude;
    EXPECT_TRUE(Product({x, Int(-1)}).Node()->SplitSign(magnitude));
    EXPECT_EQ(Text(magnitude), L"x");
    EXPECT_TRUE(Product({x, Int(-3)}).Node()->SplitSign(magnitude));
    EXPECT_EQ(Text(magnitude), L"(x*3)");
    EXPECT_FALSE(Product({x, Int(3)}).Node()->SplitSign(magnitude));
    EXPECT_FALSE(Sum({x, Int(-3)}).Node()->SplitSign(magnitude));

    SymScalar positive;
    SymScalar negative;
    SymScalar evaluated = Evaluated(Sum({x, Product({Var(L"y"), Int(-2)}), Int(-1)}));
    auto* sum = SumRValue::From(evaluated.Node());
    ASSERT_NE(sum, nullptr);
    sum->SplitBySign(positive, negative);
    EXPECT_EQ(Text(positive), L"x");
    EXPECT_EQ(Text(negative), L"(1+(y*2))");
}

TEST(SumProductTest, NumericCoefficientIsTheLastNumber)
{
    SymScalar x = Var(L"x");
    SymScalar rest;
    EXPECT_EQ(Text(Product({x, Var(L"y"), Int(5)}).Node()->SplitNumericCoefficient(rest)), L"5");
    EXPECT_EQ(Text(rest), L"(x*y)");
    EXPECT_EQ(Text(Product({x, Var(L"y")}).Node()->SplitNumericCoefficient(rest)), L"1");
    EXPECT_EQ(Text(rest), L"(x*y)");
    EXPECT_EQ(Text(Product({x, Int(5)}).Node()->NumericCoefficient()), L"5");
}

TEST(SumProductTest, MultiplesOfPi)
{
    struct Case
    {
        const char* what;
        SymScalar multiple;
        bool is;
        short numerator;
        short denominator;
    };
    const Case cases[] = {
        {"pi*5/2", Rational(5, 2), true, 1, 2},
        {"pi*(-1)", Int(-1), true, 1, 1},
        {"pi*4", Int(4), true, 0, 1},
        {"pi*(-3/2)", Rational(-3, 2), true, 1, 2},
        {"pi*x", Var(L"x"), false, 0, 0},
        {"pi*100000", SymScalar(new RVInteger(BigInteger(std::int32_t{100000}))), false, 0, 0},
    };
    for (const Case& c : cases)
    {
        short numerator = 0;
        short denominator = 0;
        bool is = Product({Pi(), c.multiple}).Node()->AsMultipleOfPi(numerator, denominator);
        EXPECT_EQ(is, c.is) << c.what;
        if (is)
        {
            EXPECT_EQ(numerator, c.numerator) << c.what;
            EXPECT_EQ(denominator, c.denominator) << c.what;
        }
    }
    short n = 0;
    short d = 0;
    EXPECT_FALSE(Product({Pi(), Int(2), Var(L"x")}).Node()->AsMultipleOfPi(n, d));
}

TEST(SumProductTest, RemovePiMultiplesReportsTheShift)
{
    SymScalar x = Var(L"x");
    struct Case
    {
        const char* what;
        SymScalar sum;
        std::wstring text;
        int code;
    };
    const Case cases[] = {
        {"x + 3/2 pi", Sum({x, Product({Pi(), Rational(3, 2)})}), L"x", 4},
        {"x + pi", Sum({x, Pi()}), L"x", 2},
        {"x + 2pi", Sum({x, Product({Pi(), Int(2)})}), L"x", 1},
        {"x + pi/2 + y", Sum({x, Product({Pi(), Rational(1, 2)}), Var(L"y")}), L"(x+y)", 3},
        {"x + y", Sum({x, Var(L"y")}), L"(x+y)", 0},
        {"x + pi/3", Sum({x, Product({Pi(), Rational(1, 3)})}), L"(x+(\u03C0*1/3))", 0},
    };
    for (const Case& c : cases)
    {
        int code = -1;
        SymScalar result = c.sum.Node()->RemovePiMultiples(code, 0);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(Text(result), c.text) << c.what;
    }
    int code = -1;
    SymScalar alone = Var(L"x").Node()->RemovePiMultiples(code, 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Text(alone), L"x");
}

// ---------------------------------------------------------------------------------------
// Trigonometric argument expansion

namespace
{
class RecordingExpander : public TrigExpander
{
public:
    SymScalar Sum(const SymScalar& rest, const SymScalar& last) override
    {
        seen = L"sum " + Text(rest) + L" | " + Text(last);
        return rest;
    }
    SymScalar Multiple(const SymScalar& x, short n) override
    {
        seen = L"multiple " + Text(x) + L" | " + std::to_wstring(n);
        return x;
    }
    SymScalar Plain(const SymScalar& argument) override
    {
        seen = L"plain " + Text(argument);
        return argument;
    }
    std::wstring seen;
};
} // namespace

TEST(SumProductTest, TrigArgumentsHandTheirStructureToTheExpander)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    struct Case
    {
        const char* what;
        SymScalar argument;
        std::wstring seen;
    };
    const Case cases[] = {
        {"sum", Sum({x, y, Int(1)}), L"sum (x+y) | 1"},
        {"two terms", Sum({x, y}), L"sum x | y"},
        {"multiple", Product({x, Int(3)}), L"multiple x | 3"},
        {"negative multiple", Product({x, y, Int(-2)}), L"multiple ((-1)*(x*y)) | 2"},
        {"rational multiple", Product({x, Rational(1, 2)}), L"plain (x*1/2)"},
        {"leaf", x, L"plain x"},
    };
    for (const Case& c : cases)
    {
        RecordingExpander expander;
        c.argument.Node()->ExpandTrigArgument(expander);
        EXPECT_EQ(expander.seen, c.seen) << c.what;
    }
}

// ---------------------------------------------------------------------------------------
// Text, markup and layout

TEST(SumProductTest, TextKeepsEveryParenthesisInEverySyntax)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar expression = Sum({y, Product({x, Int(2)})});
    EXPECT_EQ(Text(expression), L"(y+(x*2))");
    EXPECT_EQ(expression.Node()->AsC(), L"(y+(x*2.0))");
    EXPECT_EQ(expression.Node()->AsMathematica(1), L"(y+(x*2))");
    EXPECT_EQ(expression.Node()->AsMaple(1), L"(y+(x*2))");

    SymScalar binarySum(new BinarySumRValue(x, y));
    SymScalar binaryProduct(new BinaryProductRValue(x, Sum({x, y})));
    EXPECT_EQ(Text(binarySum), L"x+y");
    EXPECT_EQ(Text(binaryProduct), L"(x)*((x+y))");
    EXPECT_EQ(binaryProduct.Node()->AsC(), L"(x)*((x+y))");
    // The operands are printed in the target syntax, not as engine text.
    SymScalar withPi(new BinaryProductRValue(x, Pi()));
    EXPECT_EQ(withPi.Node()->AsC(), L"(x)*(3.1415926535897932)");
    EXPECT_EQ(SymScalar(new BinarySumRValue(x, Int(2))).Node()->AsC(), L"x+2.0");
    EXPECT_EQ(SymScalar(new BinarySumRValue(x, Pi())).Node()->AsMathematica(1), L"x+Pi");
}

TEST(SumProductTest, ContentMarkupOfSumsAndProducts)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    std::wstring plus = SymScalar(new BinarySumRValue(x, y)).Node()->AsMathMLContent(nullptr);
    EXPECT_EQ(plus, Sum({x, y}).Node()->AsMathMLContent(nullptr));
    EXPECT_EQ(plus, L"<apply><plus/>" + x.AsMathMLContent(nullptr) + y.AsMathMLContent(nullptr) + L"</apply>");
    EXPECT_EQ(Product({x, y}).Node()->AsMathMLContent(nullptr),
              L"<apply><times/>" + x.AsMathMLContent(nullptr) + y.AsMathMLContent(nullptr) + L"</apply>");
    EXPECT_EQ(SymScalar(new BinaryProductRValue(x, y)).Node()->AsMathMLContent(nullptr),
              Product({x, y}).Node()->AsMathMLContent(nullptr));
}

TEST(SumProductTest, LayoutPutsTheNumberFirstAndMinusSignsBetweenTerms)
{
    ScopedRecordingFactory layout;
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    ExpressionOutputOptions options;
    struct Case
    {
        const char* what;
        SymScalar expression;
        std::wstring layout;
    };
    const Case cases[] = {
        {"2x", Evaluated(Sum({x, x})), L"str(2\u00B7x)"},
        {"x-2y", Sum({x, Product({y, Int(-2)})}), L"str(x-2\u00B7y)"},
        {"x-(x+y)", Sum({x, Product({Sum({x, y}), Int(-1)})}), L"str(x-(x+y))"},
        {"-x", Product({x, Int(-1)}), L"str(-x)"},
        {"(x+1)y", Product({Sum({x, Int(1)}), y}), L"str(y\u00B7(x+1))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(c.expression.Node()->ToMUI(options)), c.layout) << c.what;
}

// Evaluation keeps roots of whole numbers as roots of their primes; a product shows the roots
// of one exponent as one root of their product, with its q-th powers taken out.
TEST(SumProductTest, LayoutGathersTheRootsOfWholeNumbers)
{
    ScopedRecordingFactory layout;
    SymScalar x = Var(L"x");
    ExpressionOutputOptions options;
    auto root = [](int n, int p, int q) {
        return SymScalar(RequiredArithmeticNodeMaker().MakePower(Int(n), Rational(p, q)));
    };
    auto shown = [&](const SymScalar& e) { return Describe(e.Node()->ToMUI(options)); };
    struct Case
    {
        const char* what;
        SymScalar expression;
        // Laid out as this expression, built by hand without evaluation.
        SymScalar as;
    };
    const Case cases[] = {
        {"sqrt(39) = sqrt(3)·sqrt(13) evaluated", Evaluated(sqrt(Int(39))), root(39, 1, 2)},
        {"sqrt(3)·sqrt(13) unevaluated", Product({root(3, 1, 2), root(13, 1, 2)}), root(39, 1, 2)},
        {"cube roots of 2 and 3", Product({root(2, 1, 3), root(3, 1, 3)}), root(6, 1, 3)},
        {"sqrt(2)·sqrt(6): the square 4 is taken out", Product({root(2, 1, 2), root(6, 1, 2)}),
         Product({root(3, 1, 2), Int(2)})},
        {"sqrt(2)·sqrt(8): a whole number", Product({root(2, 1, 2), root(8, 1, 2)}), Int(4)},
        {"5·sqrt(39) evaluated", Evaluated(Int(5) * sqrt(Int(39))), Product({root(39, 1, 2), Int(5)})},
        {"sqrt(39)·x evaluated", Evaluated(sqrt(Int(39)) * x), Product({x, root(39, 1, 2)})},
        {"different exponents stay apart", Product({root(3, 1, 2), root(2, 1, 3)}),
         Product({root(3, 1, 2), root(2, 1, 3)})},
        {"sqrt(12) evaluated is 2·sqrt(3)", Evaluated(sqrt(Int(12))), Product({root(3, 1, 2), Int(2)})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(c.expression), shown(c.as));
        // The gathering shows the value, it does not change the expression.
        EXPECT_NEAR(c.expression.Node()->NumericValue().value, c.as.Node()->NumericValue().value, 1e-12);
    }
}

// ---------------------------------------------------------------------------------------
// Collection around an expression

TEST(SumProductTest, CollectGroupsTermsByTheirPowerOfX)
{
    SymScalar x = Var(L"x");
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar c = Var(L"c");
    SymScalar sum = Sum({Product({x, a}), c, Product({b, x})});
    SymScalar collected = sum.Node()->Collect(x);
    EXPECT_EQ(Text(collected), L"(c+((a+b)*x))");
    EXPECT_EQ(collected.Node()->CachedValue(), sum.Node()->NumericValue());

    SymScalar product = Product({x, a});
    EXPECT_EQ(product.Node()->Collect(x).Node(), product.Node());
    EXPECT_EQ(Text(product), L"(a*x)");
}

// ---------------------------------------------------------------------------------------
// Expansion

TEST(SumProductTest, ProductsOfSumsMultiplyOut)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar c = Var(L"c");
    SymScalar d = Var(L"d");
    SymScalar product = Product({Sum({a, b}), Sum({c, d})});
    EXPECT_TRUE(product.Node()->CanExpand());
    EXPECT_FALSE(product.Node()->IsExpanded());
    SymScalar expanded = product.Node()->Expand();
    EXPECT_EQ(Text(expanded), L"((c*a)+(c*b)+(d*a)+(d*b))");
    EXPECT_TRUE(expanded.Node()->IsExpanded());
    EXPECT_EQ(Text(Product({Sum({a, b}), Int(2)}).Node()->Expand()), L"((a*2)+(b*2))");
}

namespace
{
SymScalar SumOfVariables(const wchar_t* stem, int count)
{
    SymScalarList terms;
    for (int k = 0; k < count; ++k)
        terms.Append(Var((std::wstring(stem) + std::to_wstring(k)).c_str()));
    return SymScalar(new SumRValue(terms));
}
} // namespace

// The size check comes before any product is made: two sums of 15,000 terms would need
// 225 million products.
TEST(SumProductTest, AnExpansionTooLargeToHoldFailsBeforeDistributing)
{
    SymScalar first = SumOfVariables(L"a", 15000);
    SymScalar second = SumOfVariables(L"b", 15000);
    EXPECT_THROW(first.Node()->MultiplyExpanded(second), AlgebraException);
    SymScalar product = Product({first, second});
    EXPECT_THROW(product.Node()->Expand(), AlgebraException);

    SymScalar small = SumOfVariables(L"c", 3);
    EXPECT_THROW(SumOfVariables(L"d", 6667).Node()->MultiplyExpanded(small), AlgebraException);
    EXPECT_EQ(SumOfVariables(L"e", 6666).Node()->MultiplyExpanded(small).Node()->OperandCount(), 19998);
}

// ---------------------------------------------------------------------------------------
// The builders

TEST(SumProductTest, BuildersTakeShortCutsAndCarryValues)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    EXPECT_EQ((x + Int(0)).Node(), x.Node());
    EXPECT_EQ((Int(0) + x).Node(), x.Node());
    EXPECT_EQ((x * Int(1)).Node(), x.Node());
    EXPECT_EQ((Int(1) * x).Node(), x.Node());
    EXPECT_EQ((x - Int(0)).Node(), x.Node());
    SymScalar zero = x * Int(0);
    ASSERT_NE(RVInteger::From(zero.Node()), nullptr);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(Text(Int(0) - x), L"((-1)*x)");
    EXPECT_EQ((Int(0) - x).CachedValue(), KRReal(-2.0));

    SymScalar z = Var(L"z", 5.0);
    SymScalar flat = (x + y) + z;
    ASSERT_NE(SumRValue::From(flat.Node()), nullptr);
    EXPECT_EQ(flat.Node()->OperandCount(), 3);
    EXPECT_EQ(flat.CachedValue(), KRReal(10.0));
    SymScalar difference = (x + y) - z;
    EXPECT_EQ(difference.Node()->OperandCount(), 2);
    EXPECT_EQ(difference.CachedValue(), KRReal(0.0));
    SymScalar product = (x * y) * z;
    EXPECT_EQ(product.Node()->OperandCount(), 3);
    EXPECT_EQ(product.CachedValue(), KRReal(30.0));

    SymScalar accumulated = x;
    EXPECT_TRUE(accumulated += y);
    EXPECT_TRUE(accumulated *= Int(2));
    EXPECT_TRUE(accumulated -= z);
    EXPECT_EQ(accumulated.CachedValue(), KRReal(5.0));
}

// ---------------------------------------------------------------------------------------
// Stored graphs

TEST(SumProductTest, SumsAndProductsSurviveTheObjectGraphForm)
{
    SymScalar x = Var(L"x", 2.0);
    std::vector<SymScalar> expressions = {
        Sum({x, Product({x, Int(3)}), Rational(1, 2)}),
        SymScalar(new BinarySumRValue(x, Int(1))),
        SymScalar(new BinaryProductRValue(x, Int(4))),
    };
    for (SymScalar& expression : expressions)
    {
        SymScalar copy = expression;
        ASSERT_TRUE(copy.DeepCopy());
        EXPECT_NE(copy.Node(), expression.Node());
        EXPECT_EQ(copy.Node()->TypeCode(), expression.Node()->TypeCode());
        EXPECT_EQ(Text(copy), Text(expression));
        EXPECT_EQ(copy.Node()->NumericValue(), expression.Node()->NumericValue());
    }
}

TEST(SumProductTest, ADeepChainOfSumsIsRefusedByTheWriterAndFreedWithoutOverflow)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar chain = x;
    for (int k = 0; k < 100000; ++k)
        chain = SymScalar(new SumRValue(x, chain));
    SymScalar copy = chain;
    EXPECT_FALSE(copy.DeepCopy());
    EXPECT_THROW(chain.Node()->AsString(kNumberFormatDefault), AlgebraException);
    chain = SymScalar(0);
}

// ---------------------------------------------------------------------------------------
// Whole-tree walks over sums and products

TEST(SumProductTest, WalksCountSharedLeavesAtEachOccurrenceAndStayOutOfDefinitions)
{
    SymScalar half = Rational(1, 2);
    EXPECT_EQ(Sum({half, half}).NodeCount(), 3);
    SymScalar x = Var(L"x");

    SymScalar y = Var(L"y");
    SymScalar inner = Product({y, Int(2)});
    SymScalar intermediate(new RVIntermediateVariable(std::wstring(L"u"), inner));
    SymScalar expression = Sum({x, intermediate});
    EXPECT_FALSE(expression.ContainsType(RVType::Product));
    EXPECT_TRUE(expression.ContainsType(RVType::Sum));
    EXPECT_FALSE(expression.Contains(y, false));
    EXPECT_TRUE(expression.Contains(y, true));
}

TEST(SumProductTest, ExpandingAWholeExpressionLeavesTheSourceAlone)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar c = Var(L"c");
    SymScalar d = Var(L"d");
    SymScalar inner = Product({Sum({a, b}), Sum({c, d})});
    SymScalar expression = Sum({inner, Product({c, Int(2)})});
    SymScalar expanded = expression.Expand();
    EXPECT_EQ(Text(expanded), L"((c*2)+(c*a)+(c*b)+(d*a)+(d*b))");
    EXPECT_EQ(Text(expression), L"(((a+b)*(c+d))+(c*2))");
    EXPECT_EQ(expression.Node()->GetOperand1().Node(), inner.Node());
}

// 100 x 200 terms is exactly the limit; 3 x 6667 is one past it.
TEST(SumProductTest, ExpansionAllowsExactlyTheLimit)
{
    SymScalar limit = Product({SumOfVariables(L"a", 100), SumOfVariables(L"b", 200)}).Expand();
    EXPECT_EQ(limit.Node()->OperandCount(), 20000);
    SymScalar past = Product({SumOfVariables(L"c", 3), SumOfVariables(L"d", 6667)});
    EXPECT_THROW(past.Expand(), AlgebraException);
}

// ---------------------------------------------------------------------------------------
// Cancelling common factors

TEST(SumProductTest, ProductsCancelFactorByFactor)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    struct Case
    {
        const char* what;
        SymScalar product;
        SymScalar other;
        std::wstring reduced;
        std::wstring otherReduced;
        std::wstring common;
    };
    const Case cases[] = {
        {"x*y*2 against x*3", Evaluated(Product({x, y, Int(2)})), Evaluated(Product({x, Int(3)})), L"(y*2)", L"3", L"x"},
        {"x*4 against 6", Evaluated(Product({x, Int(4)})), Int(6), L"(x*2)", L"3", L"2"},
        {"(x+1)*y against x+1", Evaluated(Product({Sum({x, Int(1)}), y})), Evaluated(Sum({x, Int(1)})), L"y", L"1",
         L"(1+x)"},
        {"x*y against x+1", Evaluated(Product({x, y})), Evaluated(Sum({x, Int(1)})), L"(y*x)", L"(1+x)", L"1"},
    };
    for (const Case& c : cases)
    {
        SymScalar other = c.other;
        SymScalar common;
        SymScalar reduced = c.product.Node()->CancelCommonFactor(other, common, 0);
        EXPECT_EQ(Text(reduced), c.reduced) << c.what;
        EXPECT_EQ(Text(other), c.otherReduced) << c.what;
        EXPECT_EQ(Text(common), c.common) << c.what;
    }
}

// Without the polynomial greatest common divisor two different sums share nothing; they
// must not hand the work to each other without end.
TEST(SumProductTest, TwoSumsCancelOnlyWhenEqual)
{
    SymScalar x = Var(L"x");
    SymScalar first = Evaluated(Sum({x, Int(1)}));
    SymScalar other = Evaluated(Sum({x, Int(2)}));
    SymScalar common;
    SymScalar reduced = first.Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(Text(reduced), L"(1+x)");
    EXPECT_EQ(Text(other), L"(2+x)");
    EXPECT_TRUE(common.IsOne());

    SymScalar same = Evaluated(Sum({x, Int(1)}));
    reduced = first.Node()->CancelCommonFactor(same, common, 0);
    EXPECT_TRUE(reduced.IsOne());
    EXPECT_TRUE(same.IsOne());
    EXPECT_EQ(Text(common), L"(1+x)");
}

TEST(SumProductTest, CanonicalOrderPlacesAPowerJustAfterItsBase)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    EXPECT_EQ(EvaluatedText(Sum({y, pow(x, Int(2)), x, Int(2)})), L"(2+x+(x)^(2)+y)");
    EXPECT_EQ(EvaluatedText(Product({x, y, x})), L"(y*(x)^(2))");
    EXPECT_EQ(EvaluatedText(Product({x, x})), L"(x)^(2)");
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    EXPECT_EQ(Text(Product({Sum({a, b}), Sum({a, b})}).Expand()), L"((a)^(2)+(b*a*2)+(b)^(2))");
}

namespace
{
// The canonical order under another class name, so that a list sorts by the full comparison
// of every pair (the keyed sort serves only the canonical comparison itself).
class FullCanonicalComparison : public CanonicalComparison
{
};

// Terms of every shape the keyed sort tells apart, and shapes it leaves to the full
// comparison: variables (two nodes share each name), c*x with integer, big, real and NaN
// coefficients, monomials, powers, numbers, products led by a number, sums and empty products.
SymScalar RandomTerm(std::mt19937& random, const std::vector<SymScalar>& variables)
{
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const SymScalar& v = variables[pick(0, static_cast<int>(variables.size()) - 1)];
    const SymScalar& w = variables[pick(0, static_cast<int>(variables.size()) - 1)];
    switch (pick(0, 13))
    {
    case 0: return v;
    case 1:
    case 2: return Product({v, Int(pick(-3, 4))});
    case 3:
    {
        // Big integers, and integers at the edge of one limb, of both signs.
        const wchar_t* texts[] = {L"123456789012345678901234567890", L"-123456789012345678901234567890",
                                  L"32767", L"32768", L"-32767", L"-32768", L"65535", L"65536"};
        return Product({v, SymScalar(new RVInteger(BigInteger(texts[pick(0, 7)])))});
    }
    case 4: return Product({v, Real(pick(-2, 2) * 0.5)});
    case 5: return Product({v, Real(std::nan(""))});
    case 6: return Product({v, w, Int(pick(1, 3))});
    case 7: return Product({Pow(v, Int(pick(2, 3))), Int(pick(1, 3))});
    case 8: return Pow(v, Int(pick(2, 3)));
    case 9: return Pow(Product({v, w}), Int(2));
    case 10: return pick(0, 1) ? Int(pick(-2, 2)) : Rational(1, pick(2, 3));
    case 11: return Product({Int(2), v});
    case 12: return Sum({v, Int(pick(0, 1))});
    default: return Product({});
    }
}

std::vector<RValue*> NodesOf(const SymScalarList& list)
{
    std::vector<RValue*> nodes;
    for (SymScalar& element : list)
        nodes.push_back(element.Node());
    return nodes;
}

// The terms sorted with the keys, node for node as a copy of them sorts with the full comparison.
void ExpectKeyedSortIsTheFullSort(SymScalarList& keyed)
{
    SymScalarList plain(keyed);
    CanonicalComparison canonical;
    keyed.Sort(canonical);
    FullCanonicalComparison full;
    plain.Sort(full);
    EXPECT_EQ(NodesOf(keyed), NodesOf(plain));
}
} // namespace

TEST(SumProductTest, KeyedCanonicalSortGivesTheFullComparisonsOrder)
{
    std::vector<SymScalar> variables;
    for (const wchar_t* name : {L"a", L"b", L"x", L"x1", L"x10", L"y"})
    {
        variables.push_back(Var(name));
        variables.push_back(Var(name));
    }
    for (int size : {16, 40, 149, 150, 151, 400, 1000})
        for (std::uint32_t seed = 1; seed <= 6; ++seed)
        {
            SCOPED_TRACE(testing::Message() << size << " terms, seed " << seed);
            std::mt19937 random(seed * 7919u + static_cast<std::uint32_t>(size));
            SymScalarList keyed;
            for (int k = 0; k < size; ++k)
                keyed.Append(RandomTerm(random, variables));
            // Some runs start nearly sorted, some sorted, as a sum evaluated again does.
            if (seed % 3 != 1)
            {
                FullCanonicalComparison full;
                keyed.Sort(full);
                if (seed % 3 == 0)
                    keyed.Append(RandomTerm(random, variables));
            }
            ExpectKeyedSortIsTheFullSort(keyed);
        }
}

// Products of variables, powers of variables and integers, in any order and of up to five
// factors, sort on their factors' keys: node for node as the full comparison sorts them.
// Factors the keys leave alone (a big integer, a real, a rational exponent, a power of a
// sum) mix in.
TEST(SumProductTest, MonomialsSortOnTheirFactorsAsTheFullComparisonDoes)
{
    std::vector<SymScalar> variables;
    for (const wchar_t* name : {L"a", L"x", L"x1", L"y"})
    {
        variables.push_back(Var(name));
        variables.push_back(Var(name));
    }
    const SymScalar big(new RVInteger(BigInteger(L"123456789012345678901234567890")));
    for (int size : {16, 149, 150, 151, 400, 1200})
        for (std::uint32_t seed = 1; seed <= 4; ++seed)
        {
            SCOPED_TRACE(testing::Message() << size << " terms, seed " << seed);
            std::mt19937 random(seed * 15485863u + static_cast<std::uint32_t>(size));
            auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
            auto factor = [&]() -> SymScalar {
                const SymScalar& v = variables[static_cast<std::size_t>(pick(0, 7))];
                switch (pick(0, 11))
                {
                case 0:
                case 1:
                case 2: return v;
                case 3:
                case 4:
                case 5: return Pow(v, Int(pick(-2, 4)));
                case 6:
                case 7: return Int(pick(-3, 3));
                case 8: return pick(0, 1) ? big : Real(1.5);
                case 9: return Pow(v, Rational(1, 2));
                case 10: return Pow(Sum({v, Int(1)}), Int(2));
                default: return Pow(v, Int(pick(0, 1) ? 32767 : -32768));
                }
            };
            SymScalarList keyed;
            for (int k = 0; k < size; ++k)
            {
                const int count = pick(1, 5);
                if (count == 1)
                {
                    keyed.Append(factor());
                    continue;
                }
                SymScalarList factors;
                for (int f = 0; f < count; ++f)
                    factors.Append(factor());
                keyed.Append(SymScalar(new ProductRValue(factors)));
            }
            if (seed % 2 == 0)
            {
                FullCanonicalComparison full;
                keyed.Sort(full);
                keyed.Append(factor());
            }
            ExpectKeyedSortIsTheFullSort(keyed);
        }
}

// Sums of variables and integer multiples of them alone, one node per name, are sorted on
// their keys without the comparison: the same order as the full comparison's, node for node
// where no two terms are alike, and term for term where some are (the full sort leaves equal
// terms in an order of its own).
TEST(SumProductTest, SumsOfIntegerMultiplesSortByTheirKeysAsTheFullComparisonDoes)
{
    std::vector<SymScalar> variables;
    for (int k = 0; k < 60; ++k)
        variables.push_back(Var((L"v" + std::to_wstring(k)).c_str()));
    const SymScalar big(new RVInteger(BigInteger(L"-123456789012345678901234567890")));
    for (int size : {16, 149, 150, 1000})
        for (bool repeats : {false, true})
            for (std::uint32_t seed = 1; seed <= 3; ++seed)
            {
                SCOPED_TRACE(testing::Message() << size << " terms, repeats " << repeats << ", seed " << seed);
                std::mt19937 random(seed * 104729u + static_cast<std::uint32_t>(size));
                auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
                SymScalarList keyed;
                std::set<std::pair<int, int>> made;
                while (keyed.Count() < size)
                {
                    const int v = pick(0, 59);
                    // Coefficient 0 stands for the variable alone, 99 for a big integer.
                    const int c = seed == 3 && pick(0, 20) == 0 ? 99 : pick(-40, 40);
                    if (!repeats && !made.insert({v, c}).second)
                        continue;
                    const SymScalar& x = variables[static_cast<std::size_t>(v)];
                    keyed.Append(c == 0 ? x : Product({x, c == 99 ? big : Int(c)}));
                }
                SymScalarList plain(keyed);
                CanonicalComparison canonical;
                keyed.Sort(canonical);
                FullCanonicalComparison full;
                plain.Sort(full);
                if (!repeats)
                {
                    EXPECT_EQ(NodesOf(keyed), NodesOf(plain));
                    continue;
                }
                std::vector<std::wstring> keyedTexts;
                std::vector<std::wstring> plainTexts;
                for (SymScalar& element : keyed)
                    keyedTexts.push_back(Text(element));
                for (SymScalar& element : plain)
                    plainTexts.push_back(Text(element));
                EXPECT_EQ(keyedTexts, plainTexts);
            }
}

TEST(SumProductTest, VariableTimesIntegerTakesTheShortRoadToTheFullRoadsForm)
{
    const SymScalar x = Var(L"x");
    const SymScalar big(new RVInteger(BigInteger(L"-123456789012345678901234567890")));
    struct Case
    {
        const char* what;
        SymScalar integer;
        bool integerFirst;
    };
    const Case cases[] = {
        {"x*2", Int(2), false}, {"2*x", Int(2), true},   {"x*(-1)", Int(-1), false},
        {"-1*x", Int(-1), true}, {"big*x", big, true},    {"x*big", big, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SymScalar product = c.integerFirst ? Product({c.integer, x}) : Product({x, c.integer});
        SymScalar shortRoad = product.Node()->EvaluateNode();
        // Three factors go the full road; the 1 folds away.
        SymScalar fullRoad = Product({x, c.integer, Int(1)}).Node()->EvaluateNode();
        EXPECT_EQ(shortRoad.Node(), product.Node());
        ASSERT_EQ(shortRoad.Node()->OperandCount(), 2);
        ASSERT_EQ(fullRoad.Node()->OperandCount(), 2);
        EXPECT_EQ(shortRoad.Node()->GetOperand1().Node(), x.Node());
        EXPECT_EQ(fullRoad.Node()->GetOperand1().Node(), x.Node());
        EXPECT_EQ(Text(shortRoad), Text(fullRoad));
        EXPECT_TRUE(shortRoad.CachedValue() == fullRoad.CachedValue());
    }
    // Integers a product does not keep, and products of other shapes, take the full road.
    const SymScalar y = Var(L"y");
    EXPECT_EQ(EvaluatedText(Product({Int(0), x})), L"0");
    EXPECT_EQ(EvaluatedText(Product({x, Int(1)})), L"x");
    EXPECT_EQ(EvaluatedText(Product({y, x})), L"(y*x)");
    EXPECT_EQ(EvaluatedText(Product({Rational(1, 2), x})), L"(x*1/2)");
}

TEST(SumProductTest, CollectedVariableTimesIntegerTermsMatchTheirCoefficientSums)
{
    const wchar_t* names[] = {L"a", L"b", L"x", L"x1", L"x10", L"y"};
    std::vector<SymScalar> variables;
    for (const wchar_t* name : names)
    {
        variables.push_back(Var(name));
        variables.push_back(Var(name));
    }
    for (int size : {5, 20, 200, 1000})
        for (std::uint32_t seed = 1; seed <= 5; ++seed)
        {
            SCOPED_TRACE(testing::Message() << size << " terms, seed " << seed);
            std::mt19937 random(seed * 104729u + static_cast<std::uint32_t>(size));
            auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
            std::map<std::wstring, long> totals;
            std::vector<SymScalar> terms;
            for (int k = 0; k < size; ++k)
            {
                const int which = pick(0, static_cast<int>(variables.size()) - 1);
                const SymScalar& v = variables[which];
                const int c = pick(-3, 4);
                totals[names[which / 2]] += c;
                if (c == 1 && pick(0, 1))
                    terms.push_back(v);
                else
                    terms.push_back(pick(0, 1) ? Product({Int(c), v}) : Product({v, Int(c)}));
            }
            // The collected form written out: names in order, each with its total, zeros dropped.
            std::vector<SymScalar> expected;
            for (const auto& [name, total] : totals)
            {
                SymScalar v = Var(name.c_str());
                if (total == 1)
                    expected.push_back(v);
                else if (total != 0)
                    expected.push_back(Product({v, Int(static_cast<int>(total))}));
            }
            std::wstring want = expected.empty()        ? L"0"
                                : expected.size() == 1 ? Text(expected.front())
                                                       : Text(Sum(expected));
            EXPECT_EQ(EvaluatedText(Sum(terms)), want);
        }
}

TEST(SumProductTest, AngleConversionsGoThroughTheBuilders)
{
    SymScalar x = Var(L"x", 90.0);
    SymScalar radians = DegreesToRadians(x);
    EXPECT_EQ(Text(radians), L"(x*\u03C0*1/180)");
    EXPECT_NEAR(radians.CachedValue().value, 1.5707963267948966, 1e-15);
    SymScalar degrees = RadiansToDegrees(Var(L"t", 3.141592653589793));
    EXPECT_EQ(Text(degrees), L"(t*(\u03C0)^((-1))*180)");
    EXPECT_NEAR(degrees.CachedValue().value, 180.0, 1e-12);
    EXPECT_EQ(EvaluatedText(radians), L"(x*\u03C0*1/180)");
}

// A conversion between degrees and radians is one product with the operand's factors among its
// own, in canonical form: nested products are spliced, numbers folded and a factor meets its
// inverse, so an angle converted and converted back is the angle itself. What stands inside a
// function stays there. Each text and value worked out by hand (t = 0.6, a = 1.3).
TEST(SumProductTest, AConversionCancelsAgainstTheFactorsOfItsOperand)
{
    const double pi = 3.141592653589793;
    SymScalar t = Var(L"t", 0.6);
    SymScalar a = Var(L"a", 1.3);
    SymScalar piInverse = Pow(Pi(), Int(-1));
    struct Case
    {
        const char* what;
        SymScalar converted;
        std::wstring text;
        double value;
    };
    const Case cases[] = {
        {"degrees of an angle back in radians", DegreesToRadians(RadiansToDegrees(t)), L"t", 0.6},
        {"radians of an angle back in degrees", RadiansToDegrees(DegreesToRadians(t)), L"t", 0.6},
        {"an angle in degrees evaluated first, as a display shows it",
         DegreesToRadians(Evaluated(RadiansToDegrees(t))), L"t", 0.6},
        {"products nested three deep", DegreesToRadians(Product({Product({Product({t, a}), piInverse}), Int(180)})),
         L"(t*a)", 0.78},
        {"a negative power of pi cancels in part", DegreesToRadians(Product({t, Pow(Pi(), Int(-2)), Int(180)})),
         L"(t*(\u03C0)^((-1)))", 0.6 / pi},
        {"a symbol against its inverse", RadiansToDegrees(Product({Pi(), Pow(t, Int(-1)), t})), L"180", 180.0},
        {"numeric coefficients fold", DegreesToRadians(Product({Int(90), t, piInverse})), L"(t*1/2)", 0.3},
        {"a rational coefficient folds", RadiansToDegrees(Product({Rational(1, 360), Pi(), t})), L"(t*1/2)", 0.3},
        {"pi inside a function stays", DegreesToRadians(Product({sin(piInverse), Int(180)})),
         L"(sin((\u03C0)^((-1)))*\u03C0)", pi * std::sin(1 / pi)},
        {"the angle inside a function is not the angle outside",
         DegreesToRadians(Product({cos(Evaluated(Pi() * t)), piInverse, Pow(t, Int(-1)), Int(180)})),
         L"(cos((t*\u03C0))*(t)^((-1)))", std::cos(pi * 0.6) / 0.6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(c.converted), c.text);
        EXPECT_NEAR(c.converted.CachedValue().value, c.value, 1e-12);
        // Already the canonical form: evaluation has nothing left to do.
        EXPECT_EQ(EvaluatedText(c.converted), c.text);
    }
}

}  // namespace file_SumProductTest
