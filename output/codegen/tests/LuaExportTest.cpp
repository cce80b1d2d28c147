#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Relations.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/codegen/CodeGeneratorFactory.h"
#include "output/codegen/LuaCodeGenerator.h"
#include "output/testing/ToolRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The Lua exports, run by the Lua interpreters the apps meet (5.1 and 5.4), against values
// computed here; and the app runtime library they run with.

namespace file_LuaExportTest {

using namespace algebra_building;
using namespace codegen_testing;
using namespace outputtesting;

namespace
{
const char* const kInterpreters[] = {"lua5.1", "lua5.4"};

// Runs the program under each interpreter; the printed numbers of each.
std::vector<std::vector<double>> RunLua(const std::string& program)
{
    std::vector<std::vector<double>> results;
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "check.lua", program);
    for (const char* interpreter : kInterpreters)
    {
        SCOPED_TRACE(interpreter);
        EXPECT_TRUE(ToolAvailable(interpreter)) << interpreter << " is missing: run scripts/install-deps";
        const ToolResult result = RunTool({interpreter, "check.lua"}, folder.Path());
        EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << program;
        results.push_back(Numbers(result.output));
    }
    return results;
}

// Prints with 17 digits in both interpreters (5.1's print gives 14).
const char* const kPrinter = "local function show(v) print(string.format('%.17g', v)) end\n";

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back({"distance with an intermediate value",
                     [] { return sqrt(Intermediate(L"a", pow(X() - Int(3), Int(2)) + pow(Y() - Int(4), Int(2)))); },
                     {},
                     {{{1.25, -0.5}, {Hypot(1.25 - 3, -0.5 - 4)}}, {{-2, 7.5}, {Hypot(-5, 3.5)}}}});
    cases.push_back({"functions and pi",
                     [] {
                         SymScalar c = Intermediate(L"c", X() + Int(2));
                         return ceil(c) + fabs(Y()) * cosh(X()) + exp(Y()) * log(c) + atan(X()) + sinh(Y()) +
                                tanh(X()) + Pi() * Y() + floor(Y()) + atan2(Y(), X());
                     },
                     {},
                     {{{1.25, -0.5},
                       {std::ceil(3.25) + 0.5 * std::cosh(1.25) + std::exp(-0.5) * std::log(3.25) + std::atan(1.25) +
                        std::sinh(-0.5) + std::tanh(1.25) + M_PI * -0.5 + std::floor(-0.5) +
                        std::atan2(-0.5, 1.25)}}}});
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
                     {{{1.25}, {25}}, {{0.5}, {2}}}});
    // Bare, "2*abs(a)<1.0e-7 and 1 or 3" would compare the product, and x = 0 would give 2.
    cases.push_back({"a zero test inside a product",
                     [] {
                         SymScalar a = Intermediate(L"a", X() * Int(2));
                         return Int(2) * SymScalar(new IfZeroRValue(a, Int(1), Int(3))) + Int(0) * X();
                     },
                     {},
                     {{{1.25}, {6}}, {{0}, {2}}}});
    cases.push_back({"a sum",
                     [] {
                         SymScalar i = Var(L"i", 1);
                         return SymScalar(new UnevaluatedSumRValue(pow(i, Int(2)) * X(), i, Int(1), Var(L"n", 10)));
                     },
                     {},
                     {{{10, 1.25}, {385 * 1.25}}, {{0, 1.25}, {0}}}});
    cases.push_back({"an integral",
                     [] {
                         SymScalar t = Var(L"t", 0);
                         return SymScalar(new IntegralRValue(sin(t) * X(), t, Int(0), Var(L"b", 2)));
                     },
                     {},
                     {{{2, 1.25}, {Simpson([](double t) { return std::sin(t) * 1.25; }, 0, 2)}},
                      {{-1, 3}, {-Simpson([](double t) { return std::sin(t) * 3; }, -1, 0)}}}});
    cases.push_back({"a point",
                     {},
                     [] {
                         SymScalar a = Intermediate(L"a", pow(X() - Int(3), Int(2)) + pow(Y() - Int(4), Int(2)));
                         return SymVector(sqrt(a) * X(), a - Y());
                     },
                     {{{1.25, -0.5}, {Hypot(-1.75, -4.5) * 1.25, 1.75 * 1.75 + 4.5 * 4.5 + 0.5}}}});
    cases.push_back({"a point without free variables",
                     {},
                     [] {
                         SymScalar a = Intermediate(L"a", Int(2) + Int(3));
                         return SymVector(a * Int(2), a + Int(1));
                     },
                     {{{}, {10, 6}}}});
    return cases;
}
} // namespace

TEST(LuaExportTest, AScalarFunctionIsOneHeadLineLocalsAssignmentsAndAReturn)
{
    SymScalar a = Intermediate(L"a", X() * Y() + X() * Y());
    SymScalar e = sqrt(a) + X();
    LuaCodeGenerator generator;
    const std::vector<std::wstring> lines = LinesOf(generator.ExportScalarFunction(L"f", e));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], L"function f(x, y )");
    EXPECT_EQ(lines[1], L"    local a");
    EXPECT_EQ(lines[2].rfind(L"    a=", 0), 0u) << lines[2];
    EXPECT_EQ(lines[2].find(L';'), std::wstring::npos);
    EXPECT_EQ(lines[3].rfind(L"    return ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], L"end");
    // Without parameters the head closes at once.
    SymScalar b = Intermediate(L"b", Int(2) + Int(3));
    LuaCodeGenerator none;
    EXPECT_EQ(LinesOf(none.ExportScalarFunction(L"g", b * Int(2)))[0], L"function g()");
}

TEST(LuaExportTest, TextsOfTheLuaForms)
{
    struct Case
    {
        const char* name;
        std::function<std::wstring()> text;
        std::vector<std::wstring> lines;
        std::vector<std::wstring> pieces;
        std::vector<std::wstring> absent;
    };
    auto exported = [](bool app, const SymScalar& scalar) {
        LuaCodeGenerator generator;
        generator.SetMathLibraryPrefix(app);
        return generator.ExportScalarFunction(L"f", scalar);
    };
    const std::vector<Case> cases = {
        {"a vector procedure returns both outputs",
         [] {
             SymScalar a = Intermediate(L"a", X() * Y());
             LuaCodeGenerator generator;
             return generator.ExportVectorFunction(L"p", SymVector(a, a + X()));
         },
         {L"function p(x, y )", L"    local p_x", L"    local p_y", L"    local a", L"    return p_x , p_y", L"end"},
         {},
         {L";"}},
        {"a vector procedure without parameters closes its head",
         [] {
             SymScalar a = Intermediate(L"a", Int(2) + Int(3));
             LuaCodeGenerator generator;
             return generator.ExportVectorFunction(L"p", SymVector(a, a + Int(1)));
         },
         {L"function p()"},
         {},
         {}},
        {"loops close with a trailing blank, conditionals without",
         [&] {
             SymScalar t = Var(L"t", 0);
             return exported(true, SymScalar(new IntegralRValue(t * X(), t, Int(0), Int(1))));
         },
         {L"end"},
         {L"end \n", L"    if F__f0Delta==0 then\n", L"for tIter = t_start+F__f0Delta , t_end , F__f0Delta2 do\n"},
         {L"double", L"{", L";", L"if (", L"end \n    return"}},
        {"the app flag set writes the math library names",
         [&] { return exported(true, Intermediate(L"a", X()) * atan2(Y(), X()) + pow(X(), Y()) + sin(X()) + fabs(Y())); },
         {},
         {L"math.atan2(", L"math.pow(", L"math.sin(", L"math.abs(", L"function f("},
         {}},
        {"the app flag clear writes the bare names",
         [&] { return exported(false, Intermediate(L"a", X()) * atan2(Y(), X()) + pow(X(), Y()) + sin(X())); },
         {},
         {L"atan2(", L"pow(", L"sin("},
         {L"math."}},
        {"a zero test is in parentheses",
         [&] { return exported(true, Intermediate(L"a", X()) * SymScalar(new IfZeroRValue(Y(), Int(1), Int(3)))); },
         {},
         {L"(math.abs(y)<1.0e-7 and 1"},
         {}},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.name);
        const std::wstring text = one.text();
        const std::vector<std::wstring> lines = LinesOf(text);
        for (const std::wstring& line : one.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << Utf8(line) << "\n" << Utf8(text);
        for (const std::wstring& piece : one.pieces)
            EXPECT_NE(text.find(piece), std::wstring::npos) << Utf8(piece) << "\n" << Utf8(text);
        for (const std::wstring& piece : one.absent)
            EXPECT_EQ(text.find(piece), std::wstring::npos) << Utf8(piece) << "\n" << Utf8(text);
    }
}

TEST(LuaExportTest, BothInterpretersRunTheExportsToTheIndependentValues)
{
    const std::vector<Case> cases = Cases();
    std::string program = kPrinter;
    std::vector<std::pair<std::string, double>> expected;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& one = cases[i];
        const std::string name = "case" + std::to_string(i);
        LuaCodeGenerator generator;
        const std::wstring wide(name.begin(), name.end());
        if (one.scalar)
        {
            SymScalar scalar = one.scalar();
            // The engine's value at the first call agrees with the independent one.
            scalar.Node()->Refresh();
            EXPECT_NEAR(scalar.Node()->NumericValue().value, one.calls.front().expected[0], 1e-9) << one.name;
            std::wstring text = generator.ExportScalarFunction(wide, scalar);
            // An export without intermediate values is the bare expression: wrap it as the
            // function a program would.
            if (!scalar.ContainsType(RVType::IntermediateVariable))
            {
                SymScalarList results;
                results.Append(scalar);
                SymScalarList parameters;
                SymScalarList intermediates;
                generator.CollectVariables(results, parameters, intermediates);
                std::wstring names;
                for (const SymScalar& parameter : parameters)
                    names += (names.empty() ? L"" : L", ") + generator.CodeText(parameter);
                const std::size_t last = text.rfind(L'\n');
                const std::wstring expression = last == std::wstring::npos ? text : text.substr(last + 1);
                const std::wstring functions = last == std::wstring::npos ? L"" : text.substr(0, last + 1);
                text = functions + L"function " + wide + L"(" + names + L") return " + expression + L" end";
            }
            program += Utf8(text) + "\n";
        }
        else
            program += Utf8(generator.ExportVectorFunction(wide, one.point())) + "\n";
        for (const Call& call : one.calls)
        {
            if (one.scalar)
                program += "show(" + name + "(" + Arguments(call.arguments) + "))\n";
            else
                program += "do local vx, vy = " + name + "(" + Arguments(call.arguments) + ") show(vx) show(vy) end\n";
            for (double value : call.expected)
                expected.emplace_back(std::string(one.name) + " at (" + Arguments(call.arguments) + ")", value);
        }
    }
    for (const std::vector<double>& printed : RunLua(program))
    {
        ASSERT_EQ(printed.size(), expected.size()) << program;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(printed[i], expected[i].second, 1e-12 * std::max(1.0, std::fabs(expected[i].second)))
                << expected[i].first;
    }
}

TEST(LuaExportTest, TheAppFlagClearRunsWhereTheProgramSuppliesTheBareNames)
{
    SymScalar e = Intermediate(L"a", X() * Int(2)) * atan2(Y(), X()) + pow(X(), Y()) + sin(X()) + fabs(Y());
    LuaCodeGenerator generator;
    generator.SetMathLibraryPrefix(false);
    const std::string program = std::string(kPrinter) +
                                "for k, v in pairs(math) do _G[k] = v end\nfabs = math.abs\n" +
                                Utf8(generator.ExportScalarFunction(L"f", e)) + "\nshow(f(1.25, -0.5))\n";
    const double truth = 2.5 * std::atan2(-0.5, 1.25) + std::pow(1.25, -0.5) + std::sin(1.25) + 0.5;
    for (const std::vector<double>& printed : RunLua(program))
    {
        ASSERT_EQ(printed.size(), 1u) << program;
        EXPECT_NEAR(printed[0], truth, 1e-12);
    }
}

TEST(LuaExportTest, ExportingLeavesTheMeasurementAsItWas)
{
    // A definition the evaluation rewrites (x·y + x·y becomes 2·x·y): the Lua text writes the
    // rewritten form, and the intermediate value shared with the document keeps its own.
    SymScalar a = Intermediate(L"a", X() * Y() + X() * Y());
    SymScalar e = sqrt(a) + X();
    auto* node = static_cast<RVIntermediateVariable*>(a.Node());
    RValue* before = node->Definition().Node();
    CCodeGenerator c1;
    const std::wstring cBefore = c1.ExportScalarFunction(L"f", e);
    LuaCodeGenerator lua1;
    const std::wstring first = lua1.ExportScalarFunction(L"f", e);
    LuaCodeGenerator lua2;
    const std::wstring second = lua2.ExportScalarFunction(L"f", e);
    CCodeGenerator c2;
    EXPECT_EQ(second, first);
    EXPECT_EQ(c2.ExportScalarFunction(L"f", e), cBefore);
    EXPECT_EQ(node->Definition().Node(), before);
    // The Lua text did write the evaluated form, which the C text does not.
    auto assignment = [](const std::wstring& text) {
        for (const std::wstring& line : LinesOf(text))
            if (line.rfind(L"    a=", 0) == 0)
                return line.substr(0, line.find(L';'));
        return std::wstring();
    };
    EXPECT_NE(assignment(first), assignment(cBefore)) << Utf8(first) << "\n" << Utf8(cBefore);
}

TEST(LuaExportTest, TheFactoryMakesTheLuaTargetWithTheMathPrefix)
{
    SymScalar e = sqrt(Intermediate(L"a", X() * X())) + sin(Y());
    const std::wstring text = e.AsLua(L"f");
    EXPECT_EQ(LinesOf(text)[0], L"function f(x, y )") << Utf8(text);
    EXPECT_NE(text.find(L"math.sin("), std::wstring::npos) << Utf8(text);
}

TEST(LuaExportTest, TheRuntimeLibraryRunsUnderBothInterpreters)
{
    const std::string program = ReadTextFile(ResourceFolder() / "common.lua") + "\n" + kPrinter +
                                "show(safePow(-8, 1/3))\n"
                                "show(safePow(2, 0.5))\n"
                                "show(safePow(-2, 2))\n"
                                "local nan = safePow(-2, 0.5) show(nan ~= nan and 1 or 0)\n"
                                "show(lerp(1, 3, 0.25))\n"
                                "local p = lerp(Point(0, 0), Point(2, 4), 0.5) show(p.x) show(p.y)\n"
                                "local m = TransformMatrix(0, 1, -1, 0, 5, 6) local q = m:apply(1, 2) show(q.x) show(q.y)\n"
                                "local box = WorldBox() show(box:isEmpty() and 1 or 0)\n"
                                "box:extend(1, 2) box:extend(infinity, 0) box:extend(indeterminate, 1) box:extend(-3, 4)\n"
                                "show(box.minX) show(box.maxX) show(box.minY) show(box.maxY) show(box:isEmpty() and 1 or 0)\n";
    // (1, 2) turned a quarter and moved by (5, 6): (-2 + 5, 1 + 6).
    const std::vector<double> truth = {-2, std::sqrt(2.0), 4, 1, 1.5, 1, 2, 3, 7, 1, -3, 1, 2, 4, 0};
    for (const std::vector<double>& printed : RunLua(program))
    {
        ASSERT_EQ(printed.size(), truth.size()) << program;
        for (std::size_t i = 0; i < truth.size(); ++i)
            EXPECT_NEAR(printed[i], truth[i], 1e-12) << "value " << i;
    }
}

} // namespace file_LuaExportTest
