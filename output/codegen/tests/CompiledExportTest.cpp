#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Relations.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/FacadeFigure.h"
#include "output/codegen/CFamilyGenerators.h"
#include "output/testing/ToolRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

// Every exported function is checked by its real consumer: the generated text of each target
// is compiled (or run) by the target's own tool, called with the test's arguments, and the
// numbers it prints are compared with values computed here with plain double arithmetic. Each
// language gets one batched program holding every case.

namespace file_CompiledExportTest {

using namespace algebra_building;
using namespace codegen_testing;
using namespace outputtesting;

namespace
{
constexpr double kRelative = 1e-12;

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back({"distance with an intermediate value",
                     [] {
                         SymScalar a = Intermediate(L"a", pow(X() - Int(3), Int(2)) + pow(Y() - Int(4), Int(2)));
                         return sqrt(a);
                     },
                     {},
                     {{{1.25, -0.5}, {Hypot(1.25 - 3, -0.5 - 4)}},
                      {{3, 4}, {0}},
                      {{-2, 7.5}, {Hypot(-5, 3.5)}}}});
    cases.push_back({"an intermediate used by another",
                     [] {
                         SymScalar b = Intermediate(L"b", X() * Y());
                         SymScalar a = Intermediate(L"a", b + sin(X()));
                         return a * b + atan2(Y(), X());
                     },
                     {},
                     {{{1.25, -0.5}, {(1.25 * -0.5 + std::sin(1.25)) * (1.25 * -0.5) + std::atan2(-0.5, 1.25)}},
                      {{0.3, 2}, {(0.6 + std::sin(0.3)) * 0.6 + std::atan2(2, 0.3)}}}});
    cases.push_back({"functions",
                     [] {
                         SymScalar c = Intermediate(L"c", X() + Int(2));
                         return ceil(c) + fabs(Y()) * cosh(X()) + exp(Y()) * log(c) + atan(X()) + sinh(Y()) +
                                tanh(X()) + Pi() * Y() + floor(Y());
                     },
                     {},
                     {{{1.25, -0.5},
                       {std::ceil(3.25) + 0.5 * std::cosh(1.25) + std::exp(-0.5) * std::log(3.25) + std::atan(1.25) +
                        std::sinh(-0.5) + std::tanh(1.25) + M_PI * -0.5 + std::floor(-0.5)}}}});
    cases.push_back({"powers",
                     [] {
                         SymScalar a = Intermediate(L"a", X() + Int(1));
                         return pow(a, Rational(1, 3)) + pow(Y(), Int(2)) + pow(X(), Y());
                     },
                     {},
                     {{{1.25, -0.5}, {std::cbrt(2.25) + 0.25 + std::pow(1.25, -0.5)}}}});
    cases.push_back({"piecewise on both sides of its condition",
                     [] {
                         SymScalar a = Intermediate(L"a", X() * Int(2));
                         return SymScalar(new PiecewiseRValue(ListOf({SymScalar(new PieceRValue(a + Int(1), Less(X(), Int(1)))),
                                                                      SymScalar(new OtherwiseRValue(a * Int(10)))})));
                     },
                     {},
                     {{{1.25}, {25}}, {{0.5}, {2}}, {{1}, {20}}, {{0.999}, {2.998}}}});
    cases.push_back({"piecewise whose pieces all have conditions",
                     [] {
                         SymScalar a = Intermediate(L"a", X() * Int(2));
                         return SymScalar(new PiecewiseRValue(ListOf({SymScalar(new PieceRValue(a + Int(1), Less(X(), Int(1))))})));
                     },
                     {},
                     {{{1.25}, {0}}, {{0.5}, {2}}}});
    cases.push_back({"a zero test inside a product",
                     [] {
                         SymScalar a = Intermediate(L"a", X() * Int(2));
                         return Int(2) * SymScalar(new IfZeroRValue(a, Int(1), Int(3)));
                     },
                     {},
                     {{{0.5}, {6}}, {{0}, {2}}, {{1e-9}, {2}}}});
    cases.push_back({"the measurement itself an intermediate value",
                     [] {
                         SymScalar b = Intermediate(L"b", X() * Int(3));
                         return Intermediate(L"a", b + Y());
                     },
                     {},
                     {{{1.25, -0.5}, {3.25}}, {{2, 1}, {7}}}});
    cases.push_back({"no free variable",
                     [] {
                         SymScalar a = Intermediate(L"a", Int(2) + Int(3));
                         return a * Int(2);
                     },
                     {},
                     {{{}, {10}}}});
    cases.push_back({"names no target accepts as they are",
                     [] {
                         SymScalar a = Intermediate(L"a", Var(L"double", 1.25) * Int(2) + Var(L"x'", 1.25));
                         return a + Var(L"Math", 1.25) + Var(L"\u03b1", 1.25);
                     },
                     {},
                     {{{1.25, 1.25, 1.25, 1.25}, {6.25}}}});
    cases.push_back({"a point",
                     {},
                     [] {
                         SymScalar a = Intermediate(L"a", pow(X() - Int(3), Int(2)) + pow(Y() - Int(4), Int(2)));
                         return SymVector(sqrt(a) * X(), a - Y());
                     },
                     {{{1.25, -0.5}, {Hypot(-1.75, -4.5) * 1.25, 1.75 * 1.75 + 4.5 * 4.5 + 0.5}},
                      {{2, 1}, {Hypot(-1, -3) * 2, 10 - 1}}}});
    return cases;
}

// What one target needs around the generated functions.
struct Target
{
    const char* name;
    std::function<std::unique_ptr<CCodeGenerator>()> make;
    // The statements printing one call's value(s): function name, arguments, is a point.
    std::function<std::string(const std::string&, const std::string&, bool)> call;
    // The whole program from the functions and the calls.
    std::function<std::string(const std::string&, const std::string&)> program;
    std::string file;
    std::vector<std::vector<std::string>> commands;
    // Rewrites the generated text before it is compiled (ActionScript's annotations).
    std::function<std::string(const std::string&)> rewrite;
};

std::string Comma(const std::string& arguments)
{
    return arguments.empty() ? "" : arguments + ", ";
}

std::vector<Target> Targets()
{
    std::vector<Target> targets;
    targets.push_back(
        {"C", [] { return std::make_unique<CCodeGenerator>(); },
         [](const std::string& f, const std::string& a, bool point) {
             if (point)
                 return "{ double vx, vy; " + f + "(" + Comma(a) + "&vx, &vy); printf(\"%.17g\\n%.17g\\n\", vx, vy); }\n";
             return "printf(\"%.17g\\n\", " + f + "(" + a + "));\n";
         },
         [](const std::string& functions, const std::string& calls) {
             return "#include <math.h>\n#include <stdio.h>\n" + functions + "int main(void)\n{\n" + calls + "return 0;\n}\n";
         },
         "check.c", {{"gcc", "-std=c99", "-Wall", "-o", "check", "check.c", "-lm"}, {"./check"}}, {}});
    targets.push_back(
        {"C++", [] { return std::make_unique<CppCodeGenerator>(); },
         [](const std::string& f, const std::string& a, bool point) {
             if (point)
                 return "{ double vx, vy; " + f + "(" + Comma(a) + "vx, vy); std::printf(\"%.17g\\n%.17g\\n\", vx, vy); }\n";
             return "std::printf(\"%.17g\\n\", " + f + "(" + a + "));\n";
         },
         [](const std::string& functions, const std::string& calls) {
             return "#include <cmath>\n#include <cstdio>\n#include <math.h>\n" + functions + "int main()\n{\n" + calls +
                    "return 0;\n}\n";
         },
         "check.cpp", {{"g++", "-std=c++17", "-Wall", "-o", "check", "check.cpp"}, {"./check"}}, {}});
    targets.push_back(
        {"C#", [] { return std::make_unique<CSharpCodeGenerator>(); },
         [](const std::string& f, const std::string& a, bool point) {
             const std::string print = "Console.WriteLine(({0}).ToString(\"R\", CultureInfo.InvariantCulture));";
             auto printing = [&](const std::string& value) { return std::regex_replace(print, std::regex("\\{0\\}"), value); };
             if (point)
                 return "{ double vx, vy; c." + f + "(" + Comma(a) + "out vx, out vy); " + printing("vx") + " " +
                        printing("vy") + " }\n";
             return printing("c." + f + "(" + a + ")") + "\n";
         },
         [](const std::string& functions, const std::string& calls) {
             return "using System;\nusing System.Globalization;\npublic class Check\n{\n" + functions +
                    "public static void Main()\n{\nvar c = new Check();\n" + calls + "}\n}\n";
         },
         "check.cs", {{"mcs", "-out:check.exe", "check.cs"}, {"mono", "check.exe"}}, {}});
    targets.push_back(
        {"Java", [] { return std::make_unique<JavaCodeGenerator>(); },
         [](const std::string& f, const std::string& a, bool point) {
             if (point)
                 return "{ double[] v = new double[2]; c." + f + "(" + Comma(a) +
                        "v); System.out.println(v[0]); System.out.println(v[1]); }\n";
             return "System.out.println(c." + f + "(" + a + "));\n";
         },
         [](const std::string& functions, const std::string& calls) {
             return "public class Check\n{\n" + functions + "public static void main(String[] args)\n{\nCheck c = new Check();\n" +
                    calls + "}\n}\n";
         },
         "Check.java", {{"javac", "Check.java"}, {"java", "-cp", ".", "Check"}}, {}});
    auto scriptCall = [](const std::string& f, const std::string& a, bool point) {
        if (point)
            return "(function () { var v = [0, 0]; " + f + "(" + Comma(a) + "v); console.log(v[0]); console.log(v[1]); })();\n";
        return "console.log(" + f + "(" + a + "));\n";
    };
    auto script = [](const std::string& functions, const std::string& calls) { return functions + calls; };
    targets.push_back({"JavaScript", [] { return std::make_unique<JavaScriptCodeGenerator>(); }, scriptCall, script,
                       "check.js", {{"node", "check.js"}}, {}});
    // No ActionScript compiler exists on the system: the text runs as JavaScript once its type
    // annotations and its access word are taken out.
    targets.push_back({"ActionScript", [] { return std::make_unique<ActionScriptCodeGenerator>(); }, scriptCall, script,
                       "check.js", {{"node", "check.js"}},
                       [](const std::string& text) {
                           std::string plain = std::regex_replace(text, std::regex(":(Number|Array|void)"), "");
                           return std::regex_replace(plain, std::regex("public function"), "function");
                       }});
    return targets;
}

void ExpectClose(double actual, double expected, const std::string& what)
{
    const double tolerance = kRelative * std::max(1.0, std::fabs(expected));
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

double EngineValue(const SymScalar& scalar)
{
    scalar.Node()->Refresh();
    return scalar.Node()->NumericValue().value;
}
} // namespace

TEST(CompiledExportTest, TheEnginesValueIsTheIndependentOne)
{
    for (const Case& one : Cases())
    {
        SCOPED_TRACE(one.name);
        if (one.scalar)
            ExpectClose(EngineValue(one.scalar()), one.calls.front().expected[0], "engine");
        else
        {
            SymVector point = one.point();
            ExpectClose(EngineValue(point.GetX()), one.calls.front().expected[0], "engine x");
            ExpectClose(EngineValue(point.GetY()), one.calls.front().expected[1], "engine y");
        }
    }
}

TEST(CompiledExportTest, EachTargetsToolRunsTheExportsToTheIndependentValues)
{
    const std::vector<Case> cases = Cases();
    for (const Target& target : Targets())
    {
        SCOPED_TRACE(target.name);
        for (const auto& command : target.commands)
        {
            if (command[0].rfind("./", 0) != 0)
            {
                ASSERT_TRUE(ToolAvailable(command[0])) << command[0] << " is missing: run scripts/install-deps";
            }
        }
        std::string functions;
        std::string calls;
        std::vector<std::pair<std::string, double>> expected;
        for (std::size_t i = 0; i < cases.size(); ++i)
        {
            const Case& one = cases[i];
            const std::string name = "case" + std::to_string(i);
            std::wstring text;
            if (one.scalar)
                text = target.make()->ExportScalarFunction(std::wstring(name.begin(), name.end()), one.scalar());
            else
                text = target.make()->ExportVectorFunction(std::wstring(name.begin(), name.end()), one.point());
            functions += Utf8(text) + "\n";
            for (const Call& call : one.calls)
            {
                calls += target.call(name, Arguments(call.arguments), !one.scalar);
                for (double value : call.expected)
                    expected.emplace_back(std::string(one.name) + " at (" + Arguments(call.arguments) + ")", value);
            }
        }
        if (target.rewrite)
            functions = target.rewrite(functions);
        TemporaryFolder folder;
        const std::string program = target.program(functions, calls);
        WriteTextFile(folder.Path() / target.file, program);
        ToolResult result;
        for (const auto& command : target.commands)
        {
            result = RunTool(command, folder.Path());
            ASSERT_TRUE(result.started) << result.output;
            ASSERT_FALSE(result.timedOut) << command[0];
            ASSERT_EQ(result.exitCode, 0) << command[0] << ":\n" << result.output << "\n" << program;
        }
        const std::vector<double> printed = Numbers(result.output);
        ASSERT_EQ(printed.size(), expected.size()) << result.output;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectClose(printed[i], expected[i].second, expected[i].first);
    }
}

TEST(CompiledExportTest, TheJavaScriptAppFormRunsWithTheRuntimeLibrary)
{
    ASSERT_TRUE(ToolAvailable("node"));
    // A cube root of a negative number: Math.pow gives NaN, the runtime's safePow the real root.
    SymScalar b = Intermediate(L"b", pow(Y(), Rational(1, 3)));
    SymScalar e = b * X() + pow(X(), Int(2));
    JavaScriptCodeGenerator scalar;
    scalar.SetSafePower(true);
    const std::wstring function = scalar.ExportScalarFunction(L"measure", e);
    EXPECT_NE(function.find(L"safePow("), std::wstring::npos);

    SymScalarList outputs;
    outputs.Append(Intermediate(L"JGOB1X", b + Y()));
    JavaScriptCodeGenerator app;
    app.SetSafePower(true);
    IndentWriter procedure;
    app.WriteOutputsProcedure(L"recalcGeometry", outputs, procedure);

    TemporaryFolder folder;
    const std::string program = ReadTextFile(ResourceFolder() / "common.js") + "\nvar x = 1.25;\nvar y = -0.5;\n" +
                                Utf8(function) + Utf8(procedure.Text()) +
                                "recalcGeometry();\nconsole.log(measure());\n";
    WriteTextFile(folder.Path() / "app.js", program);
    const ToolResult result = RunTool({"node", "app.js"}, folder.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << program;
    const std::vector<double> printed = Numbers(result.output);
    ASSERT_EQ(printed.size(), 1u) << result.output;
    ExpectClose(printed[0], -std::cbrt(0.5) * 1.25 + 1.5625, "app measure");
}

TEST(CompiledExportTest, AFiguresMeasuredDistanceCompilesToTheFiguresValue)
{
    ASSERT_TRUE(ToolAvailable("gcc"));
    // A user's figure: a triangle given by its three sides p, q, r (the third corner placed on
    // two circles, which the engine writes with intermediate values) and a free point D; the
    // distance from the third corner to D is copied as C.
    FacadeFigure figure;
    const KRGObject d = figure.Point(0, -3);
    const KRGObject c = figure.Point(4, 3), b = figure.Point(4, 0), a = figure.Point(0, 0);
    ASSERT_TRUE(figure.facade.AddDistance(a, b, SymScalar(std::wstring(L"p"), KRReal(4.0), false)));
    ASSERT_TRUE(figure.facade.AddDistance(b, c, SymScalar(std::wstring(L"q"), KRReal(3.0), false)));
    ASSERT_TRUE(figure.facade.AddDistance(c, a, SymScalar(std::wstring(L"r"), KRReal(5.0), false)));
    ASSERT_EQ(figure.facade.ResolveConstraints(), 0);
    const SymScalar distance = figure.facade.MeasureDistance(c, d);
    const double truth = figure.facade.MeasureDistanceReal(c, d).value;
    ASSERT_NEAR(figure.facade.MeasureDistanceReal(a, c).value, 5.0, 1e-9);
    ASSERT_NEAR(truth, std::sqrt(4.0 * 4.0 + 6.0 * 6.0), 1e-9);
    EXPECT_TRUE(distance.ContainsType(RVType::IntermediateVariable)) << Utf8(distance.Node()->AsString(15));

    CCodeGenerator generator;
    const std::wstring text = generator.ExportScalarFunction(L"measure", distance);
    // The function's parameters are the figure's free variables, at their current values.
    CCodeGenerator analysis;
    SymScalarList results;
    results.Append(distance);
    SymScalarList parameters;
    SymScalarList intermediates;
    analysis.CollectVariables(results, parameters, intermediates);
    std::vector<double> arguments;
    for (const SymScalar& parameter : parameters)
        arguments.push_back(parameter.Node()->NumericValue().value);

    const std::string functions = Utf8(text);
    TemporaryFolder folder;
    const std::string program = "#include <math.h>\n#include <stdio.h>\n" + functions +
                                "int main(void)\n{\nprintf(\"%.17g\\n\", measure(" + Arguments(arguments) +
                                "));\nreturn 0;\n}\n";
    WriteTextFile(folder.Path() / "figure.c", program);
    const ToolResult compiled = RunTool({"gcc", "-std=c99", "-o", "figure", "figure.c", "-lm"}, folder.Path());
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output << "\n" << program;
    const ToolResult result = RunTool({"./figure"}, folder.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<double> printed = Numbers(result.output);
    ASSERT_EQ(printed.size(), 1u) << result.output;
    EXPECT_NEAR(printed[0], truth, 1e-9) << program;
}

} // namespace file_CompiledExportTest
