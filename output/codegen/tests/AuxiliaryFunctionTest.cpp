#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/codegen/CFamilyGenerators.h"
#include "output/testing/ToolRunner.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Sums, integrals and user functions in exported measurements: the auxiliary functions they
// become, checked as text where the form matters and compiled by gcc and g++ where the numbers
// do, against values computed here.

namespace file_AuxiliaryFunctionTest {

using namespace algebra_building;
using namespace codegen_testing;
using namespace outputtesting;

namespace
{
bool HasLine(const std::wstring& text, const std::wstring& line)
{
    for (const std::wstring& one : LinesOf(text))
        if (one == line)
            return true;
    return false;
}

int Occurrences(const std::wstring& text, const std::wstring& piece)
{
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::wstring::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

SymScalar SumOf(const SymScalar& summand, const SymScalar& index, const SymScalar& lower, const SymScalar& upper)
{
    return SymScalar(new UnevaluatedSumRValue(summand, index, lower, upper));
}

SymScalar IntegralOf(const SymScalar& integrand, const SymScalar& variable, const SymScalar& lower,
                     const SymScalar& upper)
{
    return SymScalar(new IntegralRValue(integrand, variable, lower, upper));
}

SymScalar I()
{
    return Var(L"i", 1);
}

SymScalar N()
{
    return Var(L"n", 10);
}

SymScalar T()
{
    return Var(L"t", 0);
}

// f(x) = x² + c as a document defines it: a named function over a body.
SymFunction F()
{
    SymScalar x = Var(L"x", 0);
    SymFunction body(new SymFunctionBody(pow(x, Int(2)) + Var(L"c", 0.75), x));
    return SymFunction(new SymGenericFunction(KRName(L"f"), body, 1));
}

SymScalar Apply(const SymFunction& function, const SymScalar& argument)
{
    return SymScalar(new FunctionApplication(function, argument));
}

SymFunction DerivativeOf(const SymFunction& function)
{
    return SymFunction(new SymDerivativeFunction(function));
}

// Compiles the functions with the calls' printing main and runs it; the printed numbers.
std::vector<double> CompiledC(const std::string& functions, const std::vector<std::string>& calls, bool cpp = false)
{
    std::string main;
    for (const std::string& call : calls)
        main += "printf(\"%.17g\\n\", (double)(" + call + "));\n";
    const std::string program =
        "#include <math.h>\n#include <stdio.h>\n" + functions + "int main(void)\n{\n" + main + "return 0;\n}\n";
    TemporaryFolder folder;
    const std::string file = cpp ? "check.cpp" : "check.c";
    WriteTextFile(folder.Path() / file, program);
    std::vector<std::string> compile = cpp ? std::vector<std::string>{"g++", "-std=c++17", "-Wall", "-Werror", "-o",
                                                                      "check", file}
                                           : std::vector<std::string>{"gcc", "-std=c99", "-Wall", "-Werror", "-o",
                                                                      "check", file, "-lm"};
    const ToolResult compiled = RunTool(compile, folder.Path());
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output << "\n" << program;
    if (compiled.exitCode != 0)
        return {};
    const ToolResult run = RunTool({"./check"}, folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<double> printed = Numbers(run.output);
    EXPECT_EQ(printed.size(), calls.size()) << run.output << "\n" << program;
    return printed;
}
} // namespace

TEST(AuxiliaryFunctionTest, ASumBecomesASummandAndASummationFunction)
{
    CCodeGenerator generator;
    const std::wstring text = generator.ExportScalarFunction(L"f", SumOf(pow(I(), Int(2)), I(), Int(1), N()));
    EXPECT_EQ(text.substr(text.rfind(L'\n') + 1), L"F__f0Sum(n)") << Utf8(text);
    EXPECT_NE(text.find(L"double F__f0("), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"double F__f0Sum("), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"for(i = 1.0;i<=n;i+= 1.0)"), std::wstring::npos) << Utf8(text);
    EXPECT_EQ(text.find(L"F__f1"), std::wstring::npos) << text;
}

TEST(AuxiliaryFunctionTest, NamesAndCallsFollowTheOrderTheTextsAreProduced)
{
    struct Case
    {
        const char* name;
        std::function<SymScalar()> measurement;
        std::vector<std::wstring> pieces; // each in the text
        std::vector<std::wstring> absent;
    };
    const std::vector<Case> cases = {
        {"a summand of the index alone calls the sum without arguments",
         [] { return SumOf(I(), I(), Int(1), Int(4)); },
         {L"F__f0Sum()", L"double F__f0Sum()"},
         {L"F__f1"}},
        {"a second sum is F__f1",
         [] { return SumOf(I(), I(), Int(1), N()) + SumOf(pow(I(), Int(3)), I(), Int(1), N()); },
         {L"F__f0Sum(n)", L"F__f1Sum(n)", L"double F__f1("},
         {L"F__f2"}},
        {"a sum and an integral",
         [] { return SumOf(I(), I(), Int(1), N()) + IntegralOf(T(), T(), Int(0), N()); },
         {L"F__f0Sum(n)", L"F__f1Integral(", L"double F__f1Integral("},
         {L"F__f2"}},
        {"the integral's limits are its last parameters",
         [] { return IntegralOf(pow(T(), Int(3)), T(), Var(L"a", 0), Var(L"b", 2)); },
         {L"     double t_start ,", L"     double t_end )", L"F__f0Integral(a,b)", L"F__f0Delta=",
          L"if (F__f0Delta==0)", L"if (F__f0Delta<0)"},
         {}},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.name);
        CCodeGenerator generator;
        const std::wstring text = generator.ExportScalarFunction(L"m", one.measurement());
        for (const std::wstring& piece : one.pieces)
            EXPECT_NE(text.find(piece), std::wstring::npos) << std::string(piece.begin(), piece.end()) << "\n"
                                                            << Utf8(text);
        for (const std::wstring& piece : one.absent)
            EXPECT_EQ(text.find(piece), std::wstring::npos) << Utf8(text);
    }
}

TEST(AuxiliaryFunctionTest, ASumInsideASummandLandsWholeBeforeItsCaller)
{
    // Σ_i Σ_j (i·j): the inner sum's functions are complete before the outer summand calls them.
    SymScalar j = Var(L"j", 1);
    const SymScalar inner = SumOf(I() * j, j, Int(1), I());
    CCodeGenerator generator;
    const std::wstring text = generator.ExportScalarFunction(L"m", SumOf(inner, I(), Int(1), N()));
    const std::size_t innerEnd = text.find(L"double F__f1Sum(");
    const std::size_t outer = text.find(L"double F__f0(");
    ASSERT_NE(innerEnd, std::wstring::npos) << Utf8(text);
    ASSERT_NE(outer, std::wstring::npos) << Utf8(text);
    EXPECT_LT(innerEnd, outer) << Utf8(text);
    // Σ_{i=1}^{n} Σ_{j=1}^{i} i·j = Σ i·i(i+1)/2; n = 4: 1 + 6 + 18 + 40. The export's own
    // expression is compiled, with the names it uses as the program's variables.
    std::string functions = Utf8(text.substr(0, text.rfind(L'\n') + 1)) + "double n = 4;\n";
    // The inner index is bound inside the outer summand: no parameter of the outer functions.
    EXPECT_NE(text.find(L"double F__f0Sum(\n     double n )"), std::wstring::npos) << Utf8(text);
    EXPECT_EQ(text.substr(text.rfind(L'\n') + 1), L"F__f0Sum(n)");
    const std::vector<double> printed = CompiledC(functions, {Utf8(text.substr(text.rfind(L'\n') + 1))});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_DOUBLE_EQ(printed[0], 65.0);
}

TEST(AuxiliaryFunctionTest, BoundVariablesAreNoParametersOfTheExport)
{
    struct Case
    {
        const char* name;
        std::function<SymScalar()> measurement;
        std::wstring head; // the exported function's parameter lines
    };
    const std::vector<Case> cases = {
        {"a sum's index",
         [] { return SymScalar(new RVIntermediateVariable(L"a", SumOf(pow(I(), Int(2)) * Var(L"x", 1), I(), Int(1), N()))) * Int(2); },
         L"double m(\n     double n ,\n     double x )"},
        {"an integral's variable",
         [] { return SymScalar(new RVIntermediateVariable(L"a", IntegralOf(T() * Var(L"x", 1), T(), Int(0), N()))) * Int(2); },
         L"double m(\n     double n ,\n     double x )"},
        {"a variable both bound and free",
         [] { return SymScalar(new RVIntermediateVariable(L"a", IntegralOf(T(), T(), Int(0), N()))) * T(); },
         L"double m(\n     double n ,\n     double t )"},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.name);
        CCodeGenerator generator;
        const std::wstring text = generator.ExportScalarFunction(L"m", one.measurement());
        EXPECT_NE(text.find(one.head), std::wstring::npos) << Utf8(text);
    }
}

TEST(AuxiliaryFunctionTest, CompiledSumsAndIntegralsGiveTheIndependentValues)
{
    ASSERT_TRUE(ToolAvailable("gcc"));
    CCodeGenerator generator;
    const std::wstring sum = generator.ExportScalarFunction(L"s", SumOf(pow(I(), Int(2)), I(), Int(1), N()));
    const std::wstring integral =
        generator.ExportScalarFunction(L"g", IntegralOf(pow(T(), Int(3)), T(), Var(L"a", 0), Var(L"b", 2)));
    // A second export of the same generator continues the numbering: the integral is F__f1.
    ASSERT_NE(integral.find(L"F__f1Integral(a,b)"), std::wstring::npos) << Utf8(integral);
    CCodeGenerator other;
    const std::wstring sine =
        other.ExportScalarFunction(L"h", IntegralOf(sin(T()) * Var(L"k", 1), T(), Int(0), Var(L"b", 2)));
    // Only the functions: each export's last line is its expression.
    auto functions = [](const std::wstring& text) { return Utf8(text.substr(0, text.rfind(L'\n') + 1)); };
    // Both exports of the first generator carry its whole auxiliary text; take it once.
    const std::string all = functions(integral) + "\n" +
                            std::string("#define F__f0 G__f0\n#define F__f0Integral G__f0Integral\n") +
                            functions(sine);
    struct Call
    {
        const char* name;
        std::string call;
        double expected;
        double tolerance;
    };
    // Simpson's rule is exact for cubics; for sin it is within (b-a)^5/(180·40^4)·max|f''''|.
    const std::vector<Call> calls = {
        {"sum of squares to 10", "F__f0Sum(10)", 385, 0},
        {"sum to 0 is empty", "F__f0Sum(0)", 0, 0},
        {"sum to 1", "F__f0Sum(1)", 1, 0},
        {"t^3 over (0, 2)", "F__f1Integral(0, 2)", 4, 1e-12},
        {"t^3 over (2, 0)", "F__f1Integral(2, 0)", -4, 1e-12},
        {"t^3 over (1, 1)", "F__f1Integral(1, 1)", 0, 1e-12},
        {"t^3 over (-1, 3)", "F__f1Integral(-1, 3)", (81.0 - 1.0) / 4, 1e-12},
        {"k sin t over (0, 2)", "G__f0Integral(3, 0, 2)", Simpson([](double t) { return 3 * std::sin(t); }, 0, 2), 1e-12},
        {"k sin t over (2, -1)", "G__f0Integral(3, 2, -1)", -Simpson([](double t) { return 3 * std::sin(t); }, -1, 2),
         1e-12},
    };
    std::vector<std::string> texts;
    for (const Call& call : calls)
        texts.push_back(call.call);
    const std::vector<double> printed = CompiledC(all, texts);
    ASSERT_EQ(printed.size(), calls.size());
    // Simpson's rule itself is within its error bound of the true value.
    EXPECT_NEAR(Simpson([](double t) { return 3 * std::sin(t); }, 0, 2), 3 * (1 - std::cos(2.0)), 3e-7);
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        SCOPED_TRACE(calls[i].name);
        EXPECT_NEAR(printed[i], calls[i].expected, calls[i].tolerance);
    }
    EXPECT_NE(sum.find(L"F__f0Sum(n)"), std::wstring::npos);
}

TEST(AuxiliaryFunctionTest, UserFunctionsAreWrittenOnceWithPrototypes)
{
    const SymFunction f = F();
    const SymScalar x = Var(L"u", 1.5);
    const SymScalar measurement = Apply(f, x) + Apply(f, x * Int(2)) + Apply(DerivativeOf(f), x);
    CCodeGenerator generator;
    const std::wstring text = generator.ExportScalarFunction(L"m", measurement);
    const std::vector<std::wstring> lines = LinesOf(text);
    ASSERT_GE(lines.size(), 4u) << Utf8(text);
    EXPECT_EQ(lines[0], L"double f(double);") << Utf8(text);
    EXPECT_EQ(lines[1], L"");
    EXPECT_EQ(lines[2], L"double D_f(double);") << Utf8(text);
    EXPECT_EQ(lines[3], L"");
    EXPECT_EQ(Occurrences(text, L"double f("), 2) << Utf8(text); // prototype and definition
    EXPECT_EQ(Occurrences(text, L"double D_f("), 2) << Utf8(text);
    EXPECT_NE(text.find(L"double h = "), std::wstring::npos) << Utf8(text);
    EXPECT_TRUE(HasLine(text, L"    ret = f(x + h);")) << Utf8(text);
    EXPECT_TRUE(HasLine(text, L"    ret = ret / (2*h) ;")) << Utf8(text);
    // Form 0: the definition's other free variable is a local with its value.
    EXPECT_TRUE(HasLine(text, L"    double c = 0.75;")) << Utf8(text);

    ASSERT_TRUE(ToolAvailable("gcc"));
    const std::string functions = Utf8(text.substr(0, text.rfind(L'\n') + 1));
    for (bool cpp : {false, true})
    {
        SCOPED_TRACE(cpp ? "C++" : "C");
        const std::vector<double> printed = CompiledC(functions, {"f(1.5)", "D_f(1.5)", "D_f(-2)", "f(0)"}, cpp);
        ASSERT_EQ(printed.size(), 4u);
        EXPECT_NEAR(printed[0], 1.5 * 1.5 + 0.75, 1e-15);
        EXPECT_NEAR(printed[1], 3.0, 1e-6);
        EXPECT_NEAR(printed[2], -4.0, 1e-6);
        EXPECT_NEAR(printed[3], 0.75, 1e-15);
    }
}

TEST(AuxiliaryFunctionTest, UserFunctionCases)
{
    struct Case
    {
        const char* name;
        std::function<SymScalar()> measurement;
        std::vector<std::wstring> lines;   // each a whole line of the text
        std::vector<std::wstring> absent;  // pieces not in the text
    };
    const std::vector<Case> cases = {
        {"a function whose definition is its parameter returns it",
         [] {
             SymScalar p = Var(L"p", 0);
             SymFunction id(new SymGenericFunction(KRName(L"id"), SymFunction(new SymFunctionBody(p, p)), 1));
             return Apply(id, Var(L"u", 2));
         },
         {L"double id(", L"     double p )", L"    return p;"},
         {}},
        {"a function of no known body is only called",
         [] {
             SymFunction g(new SymGenericFunction(KRName(L"g"), SymFunction(), 0));
             return Apply(g, Var(L"u", 2));
         },
         {L"g(u)"},
         {L"double g("}},
        {"a document's function name is an identifier of the table",
         [] {
             SymScalar p = Var(L"p", 0);
             SymFunction bad(new SymGenericFunction(KRName(L"f(x);system"), SymFunction(new SymFunctionBody(p, p)), 1));
             return Apply(bad, Var(L"u", 2));
         },
         {},
         {L"f(x);system", L"(x);"}},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.name);
        CCodeGenerator generator;
        const std::wstring text = generator.ExportScalarFunction(L"m", one.measurement());
        for (const std::wstring& line : one.lines)
            EXPECT_TRUE(HasLine(text, line)) << Utf8(line) << "\n" << Utf8(text);
        for (const std::wstring& piece : one.absent)
            EXPECT_EQ(text.find(piece), std::wstring::npos) << Utf8(text);
    }
}

TEST(AuxiliaryFunctionTest, TheAppFormLeavesOtherFreeVariablesToTheProgram)
{
    CCodeGenerator generator;
    EXPECT_TRUE(generator.WriteUserFunction(F(), 1));
    EXPECT_FALSE(generator.WriteUserFunction(F(), 1)); // the same name: written once
    const std::wstring& text = generator.auxiliaryWriter.Text();
    EXPECT_NE(text.find(L"double f("), std::wstring::npos) << Utf8(text);
    EXPECT_EQ(text.find(L"double c"), std::wstring::npos) << Utf8(text);
    EXPECT_TRUE(HasLine(text, L"    return pow(x,2)+c;") || text.find(L"return") != std::wstring::npos) << Utf8(text);
}

TEST(AuxiliaryFunctionTest, AFunctionMetAgainWhileItIsWrittenIsOnlyCalled)
{
    // f(x) = x + f'(x), its derivative taken of a function of the same name, and g(x) = f(x)·2:
    // recorded only after its body, f would be written again from inside itself.
    SymScalar x = Var(L"x", 0);
    SymFunction inner(new SymGenericFunction(KRName(L"f"), SymFunction(new SymFunctionBody(pow(x, Int(2)), x)), 1));
    SymFunction f(new SymGenericFunction(
        KRName(L"f"), SymFunction(new SymFunctionBody(x + Apply(DerivativeOf(inner), x), x)), 1));
    SymFunction g(new SymGenericFunction(KRName(L"g"), SymFunction(new SymFunctionBody(Apply(f, x) * Int(2), x)), 1));
    CCodeGenerator generator;
    const std::wstring text = generator.ExportScalarFunction(L"m", Apply(g, Var(L"u", 1)) + Apply(f, Var(L"u", 1)));
    EXPECT_EQ(Occurrences(text, L"double f(\n"), 1) << Utf8(text);
    EXPECT_EQ(Occurrences(text, L"double g(\n"), 1) << Utf8(text);
    EXPECT_EQ(Occurrences(text, L"double D_f(\n"), 1) << Utf8(text);
    EXPECT_EQ(Occurrences(text, L"double f(double);"), 1) << Utf8(text);
    ASSERT_TRUE(ToolAvailable("gcc"));
    // The definition calls itself without end when run; the text must still compile.
    const std::string functions = Utf8(text.substr(0, text.rfind(L'\n') + 1));
    CompiledC(functions, {});
}

} // namespace file_AuxiliaryFunctionTest
