#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Conditionals.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Lists.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/algebra/Power.h"
#include "engine/core/Builders.h"
#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/codegen/AlgebraGenerators.h"
#include "output/codegen/CFamilyGenerators.h"
#include "output/codegen/LuaCodeGenerator.h"
#include "output/codegen/MatlabCodeGenerator.h"
#include "output/codegen/VBCodeGenerator.h"
#include "output/testing/ToolRunner.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An expression whose subexpressions are shared (as the engine's derived expressions are) is
// exported as the same text as a copy of it in which nothing is shared: the printers copy the
// text of a subexpression printed before, and that copy must be what printing it again writes,
// renamed identifiers, helper functions and the nodes made while printing included.

namespace file_SharedSubexpressionTest {

using namespace algebra_building;
using namespace codegen_testing;

namespace
{
struct Target
{
    const char* name;
    std::function<std::unique_ptr<CodeGenerator>()> make;
};

template <class Generator>
Target Make(const char* name)
{
    return {name, [] { return std::make_unique<Generator>(); }};
}

const Target kTargets[] = {
    Make<CCodeGenerator>("C"),
    Make<CppCodeGenerator>("C++"),
    Make<CSharpCodeGenerator>("C#"),
    Make<JavaCodeGenerator>("Java"),
    Make<JavaScriptCodeGenerator>("JavaScript"),
    Make<VBCodeGenerator>("VB"),
    Make<VBACodeGenerator>("VBA"),
    Make<LuaCodeGenerator>("Lua"),
    Make<MatlabCodeGenerator>("Matlab"),
    Make<MapleCodeGenerator>("Maple"),
};

// A copy in which every occurrence is a node of its own.
SymScalar Unshared(const SymScalar& expression)
{
    return SymScalar(expression.Node()->DeepClone());
}

std::wstring Exported(const Target& target, const SymScalar& expression)
{
    return target.make()->ExportScalarFunction(L"f", expression);
}

// ((x+y)*(x+y)) squared again and again: 2^depth occurrences of one sum.
SymScalar Doubled(int depth)
{
    SymScalar e = Sum({X(), Y()});
    for (int k = 0; k < depth; ++k)
        e = Product({e, e});
    return e;
}
} // namespace

TEST(SharedSubexpressionTest, ASharedGraphIsWrittenAsTheTreeItStandsFor)
{
    // The C text by hand: T0 = "(x+y)", T(k+1) = "(" T(k) "*" T(k) ")".
    std::wstring expected = L"(x+y)";
    for (int k = 0; k < 12; ++k)
        expected = L"(" + expected + L"*" + expected + L")";
    CCodeGenerator c;
    const std::wstring text = c.ExportScalarFunction(L"f", Doubled(12));
    EXPECT_EQ(text.size(), expected.size());
    EXPECT_EQ(text, expected);
}

TEST(SharedSubexpressionTest, EveryTargetWritesASharedGraphAsItsUnsharedCopy)
{
    // Names that must be renamed, one of them onto a name the expression also uses.
    const SymScalar names = Sum({Var(L"a'", 1), Var(L"a_prime", 2), Var(L"b", 3)});
    const SymScalar power = Pow(names, names);
    const SymScalar angle = atan2(Y(), X());
    const SymScalar root = sqrt(Sum({X(), Int(2)}));
    const SymScalar degrees = sin(Product({X(), Y()}), true);
    const SymScalar a = Intermediate(L"a", Product({X(), Y()}));
    const SymScalar t = Var(L"t", 0);
    const SymScalar integral(new IntegralRValue(Product({sin(t), X()}), t, Int(0), Var(L"u", 2)));
    const SymScalar i = Var(L"i", 1);
    const SymScalar series(new UnevaluatedSumRValue(Product({i, X()}), i, Int(1), Var(L"n", 10)));
    const SymScalar piecewise(
        new PiecewiseRValue(ListOf({SymScalar(new PieceRValue(X(), Less(X(), Int(1)))),
                                    SymScalar(new OtherwiseRValue(Y()))})));
    struct Case
    {
        const char* name;
        SymScalar expression;
    };
    const Case cases[] = {
        {"a doubled sum", Doubled(6)},
        {"renamed names in powers", Product({power, power, Pow(power, names), names})},
        {"a two-argument arctangent (a helper function in VBA)",
         Sum({Product({angle, angle}), Pow(angle, Sum({angle, X()}))})},
        {"a square root (its exponent made while printing)", Product({root, root, Pow(root, root)})},
        {"a sine in degrees (its radians made while printing)", Sum({degrees, Pow(degrees, degrees)})},
        {"an integral and a series (helper functions)",
         Sum({Pow(integral, series), integral, Product({series, series}), Pow(series, integral)})},
        {"a piecewise value", Product({piecewise, Pow(piecewise, piecewise), piecewise})},
        {"an intermediate value", Sum({Pow(a, a), a, Product({a, Pow(a, a)})})},
        // Written again after the power, the sum's "a'" makes the product's printer claim its
        // names, "double_2" and "Next_2" among them, before the keywords are renamed.
        {"a keyword renamed beside the name it would become",
         Product({Pow(names, names), names, Var(L"Next", 4), Var(L"Next_2", 5), Var(L"double", 6),
                  Var(L"double_2", 7)})},
    };
    for (const Target& target : kTargets)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(target.name) + ": " + c.name);
            const std::wstring shared = Exported(target, c.expression);
            const std::wstring unshared = Exported(target, Unshared(c.expression));
            EXPECT_FALSE(shared.empty());
            EXPECT_EQ(outputtesting::Utf8(shared), outputtesting::Utf8(unshared));
        }
}

TEST(SharedSubexpressionTest, AHelperFunctionIsWrittenOnceForASharedCall)
{
    const SymScalar angle = atan2(Y(), X());
    VBACodeGenerator generator;
    const std::wstring text = generator.ExportScalarFunction(L"f", Product({angle, Pow(angle, angle), angle}));
    ASSERT_NE(text.find(L"Function Atan2("), std::wstring::npos) << outputtesting::Utf8(text);
    EXPECT_EQ(text.find(L"Function Atan2("), text.rfind(L"Function Atan2(")) << outputtesting::Utf8(text);
    // Four calls: two factors and the power's base and exponent.
    std::size_t calls = 0;
    for (std::size_t at = text.find(L"Atan2(y,x)"); at != std::wstring::npos; at = text.find(L"Atan2(y,x)", at + 1))
        ++calls;
    EXPECT_EQ(calls, 4u) << outputtesting::Utf8(text);
}

// The right sides of a differential-equation function are written one after another into the
// function's text, and a later one copies what an earlier one wrote of a subexpression both
// share: the function is the one its unshared copy gives, in every target that writes one.
TEST(SharedSubexpressionTest, ADifferentialEquationFunctionIsWrittenAsItsUnsharedCopy)
{
    const SymScalar t = Var(L"t", 0);
    const SymFunction y0(new SymGenericFunction(KRName(L"y0"), KRReal(1.0)));
    const SymFunction y1(new SymGenericFunction(KRName(L"y1"), KRReal(0.0)));
    const SymScalar state0(new FunctionApplication(y0, t));
    const SymScalar state1(new FunctionApplication(y1, t));
    // Both right sides hold the shared sum, a name to rename, a keyword and an integral.
    const SymScalar shared = Sum({state0, Var(L"k'", 2), Pow(state1, Var(L"k'", 2)), Var(L"double", 3)});
    const SymScalar u = Var(L"u", 0);
    const SymScalar integral(new IntegralRValue(Product({sin(u), X()}), u, Int(0), Var(L"w", 2)));
    auto equation = [](const SymScalar& left, const SymScalar& right) {
        return SymScalar(new EqualRValue(left, right, false, false));
    };
    const SymScalar list(new ODEListRValue(
        ListOf({equation(SymScalar(new FunctionApplication(y0->Derivative(), t)), Product({shared, shared, integral})),
                equation(SymScalar(new FunctionApplication(y1->Derivative(), t)),
                         Sum({Pow(shared, shared), integral, Product({state0, shared})}))})));
    const SymScalar copy = Unshared(list);
    for (const Target& target : kTargets)
    {
        SCOPED_TRACE(target.name);
        auto write = [&target](const SymScalar& equations) {
            return target.make()->WriteODEFunction(*static_cast<ODEListRValue*>(equations.Node()),
                                                   ODEListRValue::kFunctionName, ODEListRValue::kDerivativeArrayName,
                                                   ODEListRValue::kStateArrayName);
        };
        const std::wstring text = write(list);
        if (std::string(target.name) != "Maple")
            EXPECT_NE(text.find(L"ODEX"), std::wstring::npos) << outputtesting::Utf8(text);
        EXPECT_EQ(outputtesting::Utf8(text), outputtesting::Utf8(write(copy)));
    }
}

} // namespace file_SharedSubexpressionTest
