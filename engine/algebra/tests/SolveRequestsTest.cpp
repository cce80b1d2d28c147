#include "engine/algebra/Derivatives.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/core/Registration.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace file_SolveRequestsTest {

using namespace algebra_building;
using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

namespace
{
// The handle is made without a value: taking the node's value would already search.
SymScalar Solve(const SymScalar& what, const SymScalar& x, double start = SolveRValue::kDefaultStart)
{
    return SymScalar(new SolveRValue(what, x, KRReal(start)), KRReal(0.0));
}

SymScalar Implicitize(const SymScalar& a, const SymScalar& b, const SymScalar& t)
{
    return SymScalar(new ImplicitizeRValue(a, b, t));
}

SymScalar Equation(const SymScalar& left, const SymScalar& right)
{
    return SymScalar(new EqualRValue(left, right, false, true));
}

// x^2 - c, as nodes.
SymScalar SquareMinus(const SymScalar& x, int c)
{
    return Sum({Pow(x, Int(2)), Int(-c)});
}

SolveRValue& Request(const SymScalar& s)
{
    return *SolveRValue::From(s.Node());
}

// Records what each search is asked, answers with a fixed verdict and root, and puts back
// the registered search when it goes.
class RecordingSearch : public NumericRootSearch
{
public:
    RecordingSearch(int verdict, double root)
        : verdict_(verdict), root_(root), previous_(Registration<NumericRootSearch>::Get())
    {
        RegisterNumericRootSearch(this);
    }
    ~RecordingSearch() override { RegisterNumericRootSearch(previous_); }

    int FindRoot(const SymScalar& expression, const SymScalar&, const KRRealRange& range, const KRReal& xTolerance,
                 const KRReal& valueTolerance, int attempts, const KRReal& growth, int domain,
                 KRReal& root) override
    {
        expressions.push_back(Text(expression));
        ranges.push_back(range);
        xTolerances.push_back(xTolerance.value);
        valueTolerances.push_back(valueTolerance.value);
        this->attempts.push_back(attempts);
        growths.push_back(growth.value);
        domains.push_back(domain);
        if (verdict_ == 2)
            root = KRReal(root_);
        return verdict_;
    }

    std::vector<std::wstring> expressions;
    std::vector<KRRealRange> ranges;
    std::vector<double> xTolerances, valueTolerances, growths;
    std::vector<int> attempts, domains;

private:
    int verdict_;
    double root_;
    NumericRootSearch* previous_;
};
} // namespace

TEST(SolveRequestTest, PrintsAsEachSystemsSolveCommand)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar solve = Solve(Sum({x, y}), x);
    RValue* node = solve.Node();
    const std::wstring engine = L"solve(" + Text(Sum({x, y})) + L",x)";
    EXPECT_EQ(Text(solve), engine);
    const std::wstring w = Sum({x, y}).AsMathematica();
    EXPECT_EQ(node->AsMathematica(1), L"Solve[" + w + L",x]");
    EXPECT_EQ(node->AsMaple(1), L"solve(" + Sum({x, y}).AsMaple() + L",x)");
    EXPECT_EQ(node->AsMuPAD(1), L"solve(" + Sum({x, y}).AsMuPAD() + L",x)");
    EXPECT_EQ(node->AsMaxima(1), L"solve(" + Sum({x, y}).AsMaxima() + L",x)");
    // A quoted string in Derive.
    EXPECT_EQ(node->AsDerive(1), L"\"solve(" + Sum({x, y}).AsDerive() + L",x)\"");
    // NSpire and the programs show the engine text.
    EXPECT_EQ(node->AsNSpire(1), engine);
    EXPECT_EQ(node->AsJava(0), engine);
    EXPECT_EQ(node->MathMLName(), L"Solve");
    EXPECT_EQ(node->AsMathMLContent(nullptr).rfind(L"<apply><Solve/>", 0), 0u);
    EXPECT_EQ(node->Precedence(), 10);
}

TEST(SolveRequestTest, TheDeriveTextOfAnEquationIsOneQuotedString)
{
    SymScalar x = Var(L"x");
    std::wstring text = Solve(Equation(Pow(x, Int(2)), Int(2)), x).Node()->AsDerive(1);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.front(), L'"');
    EXPECT_EQ(text.back(), L'"');
    EXPECT_EQ(text.find(L'"', 1), text.size() - 1);
}

TEST(SolveRequestTest, ItsValueIsTheRootNearItsStartValue)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar solve = Solve(SquareMinus(x, 2), x);
    KRReal value = solve.Node()->NumericValue();
    ASSERT_EQ(value.kind, KRReal::Finite);
    EXPECT_NEAR(value.value, std::sqrt(2.0), 1e-4);
    EXPECT_EQ(Request(solve).StartValue(), value);
    // The probes leave the variable as it was.
    EXPECT_DOUBLE_EQ(x.Node()->NumericValue().value, 0.3);

    // Of two roots, the one the search meets from its start.
    SymScalar negative = Solve(SquareMinus(x, 4), x, -1.5);
    EXPECT_NEAR(negative.Node()->NumericValue().value, -2.0, 1e-4);
    SymScalar positive = Solve(SquareMinus(x, 4), x, 1.5);
    EXPECT_NEAR(positive.Node()->NumericValue().value, 2.0, 1e-4);
}

TEST(SolveRequestTest, AnEquationIsSolvedAsLeftMinusRight)
{
    SymScalar x = Var(L"x");
    SymScalar equation = Equation(Pow(x, Int(2)), Int(2));
    SymScalar solve = Solve(equation, x);
    SymScalar difference = Request(solve).ExpressionToSolve();
    EXPECT_DOUBLE_EQ(difference.ValueAt(x, KRReal(3.0)).value, 7.0);
    EXPECT_NEAR(solve.Node()->NumericValue().value, std::sqrt(2.0), 1e-4);

    // Anything else is solved as it is.
    SymScalar expression = SquareMinus(x, 2);
    EXPECT_EQ(Request(Solve(expression, x)).ExpressionToSolve().Node(), expression.Node());
}

TEST(SolveRequestTest, TheSearchStartsAroundTheStartValueAndMovesToTheLastRoot)
{
    SymScalar x = Var(L"x");
    RecordingSearch search(2, 1.75);
    SymScalar solve = Solve(SquareMinus(x, 3), x);
    EXPECT_EQ(solve.Node()->NumericValue(), KRReal(1.75));
    EXPECT_EQ(solve.Node()->NumericValue(), KRReal(1.75));
    ASSERT_EQ(search.ranges.size(), 2u);
    EXPECT_EQ(search.ranges[0].lower, KRReal(0.0));
    EXPECT_EQ(search.ranges[0].upper, KRReal(2.0));
    EXPECT_EQ(search.ranges[1].lower, KRReal(0.75));
    EXPECT_EQ(search.ranges[1].upper, KRReal(2.75));
    EXPECT_EQ(search.xTolerances[0], 1e-4);
    EXPECT_EQ(search.valueTolerances[0], 1e-4);
    EXPECT_EQ(search.attempts[0], 5);
    EXPECT_EQ(search.growths[0], 10.0);
    EXPECT_EQ(search.domains[0], 0);
    EXPECT_EQ(search.expressions[0], Text(SquareMinus(x, 3)));
}

TEST(SolveRequestTest, TheSignHintChoosesTheSearchDomain)
{
    SymScalar x = Var(L"x");
    RecordingSearch search(1, 0.0);
    for (KnownSign hint : {KnownSign::Unknown, KnownSign::NonNegative, KnownSign::Negative, KnownSign::UnsignedAngle})
    {
        SymScalar solve = Solve(x, x);
        solve.Node()->SetSignHint(hint);
        solve.Node()->NumericValue();
        EXPECT_EQ(search.domains.back(), static_cast<int>(hint));
    }
}

TEST(SolveRequestTest, ARequestReadBackOrMadeByTheFactoryStartsAtZero)
{
    SymScalar x = Var(L"x");
    SymScalar solve = Solve(SquareMinus(x, 3), x, 4.0);
    SymScalar copy = solve;
    ASSERT_TRUE(copy.DeepCopy());
    ASSERT_NE(copy.Node(), solve.Node());
    ASSERT_TRUE(SolveRValue::From(copy.Node()));
    EXPECT_EQ(Request(copy).StartValue(), KRReal(0.0));
    EXPECT_EQ(Text(copy), Text(solve));

    RecordingSearch search(1, 0.0);
    copy.Node()->NumericValue();
    ASSERT_EQ(search.ranges.size(), 1u);
    EXPECT_EQ(search.ranges[0].lower, KRReal(-1.0));
    EXPECT_EQ(search.ranges[0].upper, KRReal(1.0));
}

TEST(SolveRequestTest, NoRootLeavesTheStartValueAndIsIndeterminate)
{
    SymScalar x = Var(L"x");
    SymScalar solve = Solve(Sum({Pow(x, Int(2)), Int(1)}), x, 0.5);
    EXPECT_TRUE(solve.Node()->NumericValue().IsIndeterminate());
    EXPECT_EQ(Request(solve).StartValue(), KRReal(0.5));
}

TEST(SolveRequestTest, ASecondOperandThatIsNoVariableIsNeverSearched)
{
    // Probing a number in place of a variable would find a "root" anywhere.
    SymScalar x = Var(L"x");
    RecordingSearch search(2, 1.0);
    SymScalar solve = Solve(SquareMinus(x, 2), Int(3));
    EXPECT_TRUE(solve.Node()->NumericValue().IsIndeterminate());
    EXPECT_TRUE(search.ranges.empty());
    EXPECT_EQ(Request(solve).StartValue(), KRReal(1.0));
}

TEST(SolveRequestTest, WithoutARegisteredSearchTheValueIsIndeterminate)
{
    NumericRootSearch* previous = Registration<NumericRootSearch>::Get();
    RegisterNumericRootSearch(nullptr);
    SymScalar x = Var(L"x");
    KRReal value = Solve(SquareMinus(x, 2), x).Node()->NumericValue();
    RegisterNumericRootSearch(previous);
    EXPECT_TRUE(value.IsIndeterminate());
}

TEST(SolveRequestTest, ACancelStopsTheSearch)
{
    SymScalar x = Var(L"x");
    SymScalar solve = Solve(Sum({Pow(x, Int(2)), Int(1)}), x);
    testnodes::ScopedCancel cancel;
    EXPECT_THROW(solve.Node()->NumericValue(), AlgebraCancel::Exception);
    EXPECT_EQ(Request(solve).StartValue(), KRReal(1.0));
}

TEST(SolveRequestTest, SetValueRebuildAndEvaluate)
{
    SymScalar x = Var(L"x");
    SymScalar solve = Solve(SquareMinus(x, 2), x, 3.0);
    solve.Node()->SetValue(KRReal(-4.0));
    EXPECT_EQ(Request(solve).StartValue(), KRReal(-4.0));

    SymScalar rebuilt(Request(solve).Rebuild(SquareMinus(x, 2), x), KRReal(0.0));
    EXPECT_EQ(Request(rebuilt).StartValue(), KRReal(1.0));

    // Evaluating leaves the request in place, over its evaluated operands.
    SymScalar evaluated = Evaluated(solve);
    ASSERT_TRUE(SolveRValue::From(evaluated.Node()));
    EXPECT_EQ(Text(evaluated), L"solve(" + EvaluatedText(SquareMinus(x, 2)) + L",x)");
}

TEST(SolveRequestTest, TheDerivativeOfARequestIsAnUnevaluatedDerivative)
{
    SymScalar x = Var(L"x"), t = Var(L"t");
    const SymScalar requests[] = {Solve(SquareMinus(x, 2), x), Implicitize(t, Pow(t, Int(2)), t)};
    for (const SymScalar& request : requests)
    {
        SCOPED_TRACE(Text(request));
        SymScalar derivative = request.Node()->Derivative(t);
        DerivativeRValue* node = DerivativeRValue::From(derivative.Node());
        ASSERT_TRUE(node);
        EXPECT_EQ(node->Expression().Node(), request.Node());
        EXPECT_EQ(node->Variable().Node(), t.Node());
    }
}

TEST(SolveRequestTest, RequestsLayOutAsCalls)
{
    ScopedRecordingFactory recording;
    SymScalar x = Var(L"x"), y = Var(L"y"), t = Var(L"t");
    EXPECT_EQ(Describe(Solve(x, y).Node()->ToMUI(ExpressionOutputOptions())),
              L"row(str(solve),paren(row(str(x),str(,),str(y))))");
    EXPECT_EQ(Describe(Implicitize(x, y, t).Node()->ToMUI(ExpressionOutputOptions())),
              L"row(str(implicitize),paren(row(str(x),str(,),str(y),str(,),str(t))))");
}

TEST(ImplicitizeRequestTest, PrintsAsEachSystemsImplicitizeCommand)
{
    SymScalar t = Var(L"t");
    SymScalar a = Pow(t, Int(2)), b = Pow(t, Int(3));
    SymScalar request = Implicitize(a, b, t);
    RValue* node = request.Node();
    const std::wstring engine = L"implicitize(" + Text(a) + L"," + Text(b) + L",t)";
    EXPECT_EQ(Text(request), engine);
    EXPECT_EQ(node->AsMathematica(1), L"Implicitize[" + a.AsMathematica() + L"," + b.AsMathematica() + L",t]");
    EXPECT_EQ(node->AsMaple(1), L"implicitize(" + a.AsMaple() + L"," + b.AsMaple() + L",t)");
    EXPECT_EQ(node->AsMuPAD(1), L"implicitize(" + a.AsMuPAD() + L"," + b.AsMuPAD() + L",t)");
    EXPECT_EQ(node->AsMaxima(1), L"implicitize(" + a.AsMaxima() + L"," + b.AsMaxima() + L",t)");
    EXPECT_EQ(node->AsNSpire(1), L"implicitize(" + a.AsNSpire() + L"," + b.AsNSpire() + L",t)");
    EXPECT_EQ(node->AsDerive(1), L"\"implicitize(" + a.AsDerive() + L"," + b.AsDerive() + L",t)\"");
    EXPECT_EQ(node->AsJava(0), engine);
    EXPECT_EQ(node->MathMLName(), L"Implicitize");
    EXPECT_EQ(node->Precedence(), 0);
}

TEST(ImplicitizeRequestTest, ItsValueIsTheFirstCoordinatesAndEvaluatingKeepsIt)
{
    SymScalar t = Var(L"t", 3.0);
    SymScalar request = Implicitize(Pow(t, Int(2)), Pow(t, Int(3)), t);
    EXPECT_DOUBLE_EQ(request.Node()->NumericValue().value, 9.0);
    SymScalar evaluated = Evaluated(request);
    EXPECT_TRUE(ImplicitizeRValue::From(evaluated.Node()));
    SymScalar copy = request;
    ASSERT_TRUE(copy.DeepCopy());
    EXPECT_EQ(Text(copy), Text(request));
}

// The symbolic solver takes the start value as its hint among the roots: a unique copy and
// an evaluation are the same request and keep it (a rebuild is a new request).
TEST(SolveRequestTest, CopiesAndEvaluationsKeepTheStartValue)
{
    SymScalar x = Var(L"x");
    SymScalar solve = Solve(SquareMinus(x, 4), x, -3.0);
    SymScalar copy = solve;
    copy.MakeUnique();
    ASSERT_NE(copy.Node(), solve.Node());
    EXPECT_EQ(Request(copy).StartValue(), KRReal(-3.0));
    SymScalar evaluated = Evaluated(solve);
    ASSERT_TRUE(SolveRValue::From(evaluated.Node()));
    // Its value is then searched from there, and the root found (-2) becomes the start.
    EXPECT_NEAR(Request(evaluated).StartValue().value, -2.0, 1e-3);
}

}  // namespace file_SolveRequestsTest
