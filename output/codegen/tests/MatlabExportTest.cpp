#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Conditionals.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/KRName.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/codegen/MatlabCodeGenerator.h"
#include "output/testing/ToolRunner.h"

#include <cmath>
#include <string>
#include <vector>

// The Matlab exports: their heads and spellings, and the function files run by GNU Octave
// against values computed here. Only syntax Matlab reads too is allowed in the texts.

namespace file_MatlabExportTest {

using namespace algebra_building;
using namespace codegen_testing;
using namespace outputtesting;

namespace
{
std::wstring Scalar(const SymScalar& scalar, const wchar_t* name = L"f")
{
    MatlabCodeGenerator generator;
    return generator.ExportScalarFunction(name, scalar);
}

std::wstring Vector(const SymVector& vector, const wchar_t* name = L"f")
{
    MatlabCodeGenerator generator;
    return generator.ExportVectorFunction(name, vector);
}

bool Has(const std::wstring& text, const std::wstring& piece)
{
    return text.find(piece) != std::wstring::npos;
}

// What Octave reads and Matlab does not.
void ExpectNoOctaveOnlySyntax(const std::wstring& text)
{
    for (const wchar_t* piece : {L"!", L"#", L"endfunction", L"++", L"+=", L"printf"})
        EXPECT_FALSE(Has(text, piece)) << Utf8(piece) << " in\n" << Utf8(text);
}

SymScalar Piecewise(const std::vector<SymScalar>& pieces)
{
    return SymScalar(new PiecewiseRValue(ListOf(pieces)));
}

SymScalar Piece(const SymScalar& value, const SymScalar& condition)
{
    return SymScalar(new PieceRValue(value, condition));
}

SymScalar Otherwise(const SymScalar& value)
{
    return SymScalar(new OtherwiseRValue(value));
}
} // namespace

TEST(MatlabExportTest, HeadsNameTheResultsAndCloseTheirParameters)
{
    SymScalar a = Intermediate(L"a", X() * Y());
    const std::vector<std::wstring> scalar = LinesOf(Scalar(sqrt(a) + X()));
    ASSERT_EQ(scalar.size(), 3u);
    EXPECT_EQ(scalar[0], L"function [f_out] = f(x ,y )");
    EXPECT_EQ(scalar[1], L"    a=(x*y);");
    EXPECT_EQ(scalar[2].rfind(L"    f_out=", 0), 0u);
    const std::vector<std::wstring> vector = LinesOf(Vector(SymVector(a + X(), a - Y())));
    ASSERT_EQ(vector.size(), 4u);
    EXPECT_EQ(vector[0], L"function [f_x ,f_y] = f(x ,y )");
    EXPECT_EQ(vector[2].rfind(L"    f_x=", 0), 0u);
    EXPECT_EQ(vector[3].rfind(L"    f_y=", 0), 0u);
    // A head without parameters is closed too.
    EXPECT_EQ(LinesOf(Scalar(Intermediate(L"b", Int(2) + Int(3)) * Int(2)))[0], L"function [f_out] = f()");
}

TEST(MatlabExportTest, FunctionsAreMatlabsNames)
{
    const SymScalar a = Intermediate(L"a", X() * Y());
    const std::wstring text = Scalar(fabs(a) + signum(X()) + asinh(Y()) + acosh(X() + Int(2)) + atanh(Y()) +
                                     Pi() * pow(X(), Y()) + atan2(Y(), X()));
    for (const wchar_t* piece : {L"abs(a)", L"sign(x)", L"asinh(", L"acosh(", L"atanh(", L"3.1415926535897932",
                                 L"power(x,y)", L"atan2(y,x)"})
        EXPECT_TRUE(Has(text, piece)) << Utf8(piece) << " in\n" << Utf8(text);
    EXPECT_FALSE(Has(text, L"arcsinh"));
    EXPECT_FALSE(Has(text, L"fabs"));
    ExpectNoOctaveOnlySyntax(text);
}

TEST(MatlabExportTest, ConditionalValuesAreArithmetic)
{
    const SymScalar one = Piecewise({Piece(X(), Less(X(), Int(1))), Otherwise(Y())});
    EXPECT_EQ(Scalar(one), L"((x<1.0)*(x)+(1-(x<1.0))*y)");
    EXPECT_EQ(Scalar(SymScalar(new IfZeroRValue(X(), Y(), Int(3)))),
              L"((abs(x)<1e-7)*(y)+(abs(x)>=1e-7)*(3.0))");
    // A later piece and the otherwise value count only when every condition before them fails.
    const SymScalar chain = Piecewise({Piece(X(), Less(X(), Int(1))), Piece(Y(), Less(X(), Int(2))), Otherwise(Y())});
    EXPECT_EQ(Scalar(chain), L"((x<1.0)*(x)+(1-(x<1.0))*((x<2.0)*(y)+(1-(x<2.0))*y))");
    const SymScalar negated = Piecewise({Piece(X(), SymScalar(new LogicalNotRValue(Less(X(), Int(1))))), Otherwise(Y())});
    EXPECT_TRUE(Has(Scalar(negated), L"~")) << Utf8(Scalar(negated));
    ExpectNoOctaveOnlySyntax(Scalar(negated));
}

TEST(MatlabExportTest, HelperFunctionsFollowTheMainFunctionInMatlabsForms)
{
    SymScalar i = Var(L"i", 1);
    SymScalar t = Var(L"t", 0);
    const SymScalar sum(new UnevaluatedSumRValue(pow(i, Int(2)) * X(), i, Int(1), Var(L"n", 10)));
    const SymScalar integral(new IntegralRValue(sin(t) * X(), t, Int(0), Var(L"b", 2)));
    const std::wstring text = Scalar(Intermediate(L"a", sum + integral) * Int(2));
    const std::vector<std::wstring> lines = LinesOf(text);
    EXPECT_EQ(lines[0].rfind(L"function [f_out] = f(", 0), 0u) << Utf8(text);
    EXPECT_TRUE(Has(text, L"function r = F__f0Sum(")) << Utf8(text);
    EXPECT_TRUE(Has(text, L"for i = 1.0:1.0:n")) << Utf8(text);
    EXPECT_TRUE(Has(text, L"if F__f1Delta==0")) << Utf8(text);
    EXPECT_FALSE(Has(text, L"double ")) << Utf8(text);
    EXPECT_FALSE(Has(text, L"{")) << Utf8(text);
    ExpectNoOctaveOnlySyntax(text);
}

// Matlab's keywords never reach the text as names; i and j, parameters, shadow the imaginary
// unit only inside the function.
TEST(MatlabExportTest, KeywordsAreRenamed)
{
    const SymScalar e = Intermediate(L"a", Var(L"end", 1) + Var(L"function", 2)) + Var(L"i", 3) * Var(L"j", 4);
    const std::wstring head = LinesOf(Scalar(e))[0];
    for (const wchar_t* piece : {L"end_2 ", L"function_2 ", L"i ", L"j "})
        EXPECT_TRUE(Has(head, piece)) << Utf8(piece) << " in " << Utf8(head);
    EXPECT_EQ(head.rfind(L"function [f_out] = f(", 0), 0u);
}

// Each function file run by octave-cli, against values computed here and the engine's own.
TEST(MatlabExportTest, OctaveRunsTheFunctionFilesToTheIndependentValues)
{
    ASSERT_TRUE(ToolAvailable("octave-cli")) << "octave-cli is missing: run scripts/install-deps";
    struct Run
    {
        const char* name;
        std::wstring text;
        std::string call;
        std::vector<double> expected;
    };
    const SymScalar a = Intermediate(L"a", pow(X() - Int(3), Int(2)) + pow(Y() - Int(4), Int(2)));
    const SymScalar b = Intermediate(L"b", X() * Int(2));
    const SymScalar chain =
        Piecewise({Piece(b, Less(X(), Int(0))), Piece(b * Int(10), Less(X(), Int(2))), Otherwise(b + Int(100))});
    SymScalar i = Var(L"i", 1);
    SymScalar t = Var(L"t", 0);
    const SymScalar sum(new UnevaluatedSumRValue(pow(i, Int(2)) * X(), i, Int(1), Var(L"n", 10)));
    const SymScalar integral(new IntegralRValue(sin(t) * X(), t, Int(0), Var(L"c", 2)));
    SymScalar p = Var(L"p", 0);
    SymFunction square(new SymGenericFunction(KRName(L"g"), SymFunction(new SymFunctionBody(p * p + Var(L"k", 2.5), p)), 1));
    const std::vector<Run> runs = {
        {"scalar", Scalar(sqrt(a) + asinh(Y()), L"scalar"), "scalar(1.25, -0.5)",
         {Hypot(1.25 - 3, -0.5 - 4) + std::asinh(-0.5)}},
        {"vector", Vector(SymVector(sqrt(a) * X(), a - Y()), L"vector"), "[u, v] = vector(1.25, -0.5); show(u); show(v)",
         {Hypot(-1.75, -4.5) * 1.25, 1.75 * 1.75 + 4.5 * 4.5 + 0.5}},
        {"chain below", Scalar(chain, L"chain"), "chain(-1)", {-2}},
        {"chain between", L"", "chain(1)", {20}},
        {"chain above", L"", "chain(3)", {106}},
        {"zero test at zero", Scalar(Int(2) * SymScalar(new IfZeroRValue(b, Int(1), Int(3))), L"zerotest"),
         "zerotest(0)", {2}},
        {"zero test elsewhere", L"", "zerotest(0.5)", {6}},
        {"sum and integral", Scalar(Intermediate(L"s", sum + integral), L"helpers"), "helpers(2, 10, 1.25)",
         {385 * 1.25 + Simpson([](double v) { return std::sin(v) * 1.25; }, 0, 2)}},
        {"user function", Scalar(Intermediate(L"u", SymScalar(new FunctionApplication(square, X()))), L"user"),
         "user(1.25)", {1.25 * 1.25 + 2.5}},
    };
    // The engine's own values agree, with x = 1.25 and y = -0.5.
    auto engine = [](SymScalar scalar) {
        scalar.Node()->Refresh();
        return scalar.Node()->NumericValue().value;
    };
    EXPECT_NEAR(engine(sqrt(a) + asinh(Y())), runs[0].expected[0], 1e-12);
    EXPECT_NEAR(engine(sqrt(a) * X()), runs[1].expected[0], 1e-12);
    EXPECT_NEAR(engine(a - Y()), runs[1].expected[1], 1e-12);
    EXPECT_NEAR(engine(Int(2) * SymScalar(new IfZeroRValue(b, Int(1), Int(3)))), 6, 1e-12);
    TemporaryFolder folder;
    std::string script = "function show(v)\n  fprintf('%.17g\\n', v);\nend\n";
    std::vector<double> expected;
    for (const Run& run : runs)
    {
        SCOPED_TRACE(run.name);
        if (!run.text.empty())
        {
            ExpectNoOctaveOnlySyntax(run.text);
            const std::string file = run.call.substr(run.call.find('=') == std::string::npos ? 0 : run.call.find('=') + 2);
            WriteTextFile(folder.Path() / (file.substr(0, file.find('(')) + ".m"), Utf8(run.text));
        }
        script += run.call.find("show") == std::string::npos ? "show(" + run.call + ");\n" : run.call + ";\n";
        expected.insert(expected.end(), run.expected.begin(), run.expected.end());
    }
    // A script file that starts with a function definition would be a function file.
    WriteTextFile(folder.Path() / "check.m", "1;\n" + script);
    const ToolResult result = RunTool({"octave-cli", "--no-gui", "--norc", "--quiet", "check.m"}, folder.Path());
    ASSERT_TRUE(result.started) << result.output;
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<double> printed = OctaveNumbers(result.output);
    ASSERT_EQ(printed.size(), expected.size()) << result.output;
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(printed[k], expected[k], 1e-9 * std::max(1.0, std::fabs(expected[k]))) << k << "\n" << result.output;
}

} // namespace file_MatlabExportTest
