#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/codegen/AppGenerators.h"
#include "output/testing/ToolRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The recompute functions of the apps ("recalcGeometry", "GeometryRecalc"): their lines, and
// each run by its real consumer (node with the HTML app's runtime, Lua 5.1 and 5.4 with the
// Lua app's, javac and java with the applet's) to values computed here.

namespace file_AppGeneratorTest {

using namespace algebra_building;
using namespace codegen_testing;
using namespace outputtesting;

namespace
{
// An app's measured outputs: a = (x - 3)² + (y - 4)² shared by O1 = √a·x and O2 = a - y, and
// O3 a cube root of a negative number, which only the runtime's safePow has.
struct Outputs
{
    SymScalar a = Intermediate(L"a", pow(X() - Int(3), Int(2)) + pow(Y() - Int(4), Int(2)));
    SymScalarList list;
    Outputs()
    {
        list.Append(Intermediate(L"O1", sqrt(a) * X()));
        list.Append(Intermediate(L"O2", a - Y()));
        list.Append(Intermediate(L"O3", pow(Y(), Rational(1, 3)) + X()));
    }
};

const double kA = 1.75 * 1.75 + 4.5 * 4.5;
const std::vector<double> kExpected = {std::sqrt(kA) * 1.25, kA + 0.5, -std::cbrt(0.5) + 1.25};

void ExpectValues(const std::vector<double>& printed, const std::vector<double>& expected, const std::string& program)
{
    ASSERT_EQ(printed.size(), expected.size()) << program;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(printed[i], expected[i], 1e-12 * std::max(1.0, std::fabs(expected[i]))) << "value " << i;
}

// The recompute procedure a fresh generator of the app writes for the outputs.
template <class Generator>
std::wstring OutputsProcedure(const wchar_t* name, const SymScalarList& outputs)
{
    Generator generator;
    IndentWriter w;
    generator.WriteOutputsProcedure(name, outputs, w);
    return w.Text();
}

ToolResult RunChecked(const std::vector<std::string>& command, const std::filesystem::path& folder)
{
    EXPECT_TRUE(ToolAvailable(command[0])) << command[0] << " is missing: run scripts/install-deps";
    return RunTool(command, folder);
}
} // namespace

TEST(AppGeneratorTest, TheHtmlAppsRecomputeFunction)
{
    Outputs outputs;
    const std::wstring text = OutputsProcedure<JavaScriptAppletCodeGenerator>(L"recalcGeometry", outputs.list);
    const std::vector<std::wstring> lines = LinesOf(text);
    ASSERT_EQ(lines.size(), 8u) << Utf8(text);
    EXPECT_EQ(lines[0], L"function recalcGeometry(");
    EXPECT_EQ(lines[1], L"){");
    EXPECT_EQ(lines[2], L"    var a = 0;");
    EXPECT_EQ(lines[3].rfind(L"    a=", 0), 0u);
    EXPECT_EQ(lines[4].rfind(L"    O1=", 0), 0u);
    EXPECT_EQ(lines[5].rfind(L"    O2=", 0), 0u);
    EXPECT_NE(lines[6].find(L"safePow("), std::wstring::npos) << Utf8(lines[6]);
    EXPECT_EQ(lines[7], L"}");

    TemporaryFolder folder;
    const std::string program = ReadTextFile(ResourceFolder() / "common.js") +
                                "\nvar x = 1.25, y = -0.5, O1, O2, O3;\n" + Utf8(text) +
                                "recalcGeometry();\nconsole.log(O1);\nconsole.log(O2);\nconsole.log(O3);\n";
    WriteTextFile(folder.Path() / "app.js", program);
    const ToolResult result = RunChecked({"node", "app.js"}, folder.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << program;
    ExpectValues(Numbers(result.output), kExpected, program);
}

TEST(AppGeneratorTest, TheLuaAppsRecomputeFunction)
{
    Outputs outputs;
    const std::wstring text = OutputsProcedure<LuaAppletCodeGenerator>(L"recalcGeometry", outputs.list);
    const std::vector<std::wstring> lines = LinesOf(text);
    ASSERT_EQ(lines.size(), 6u) << Utf8(text);
    EXPECT_EQ(lines[0], L"function recalcGeometry()    local a");
    EXPECT_EQ(lines[1].rfind(L"    a=", 0), 0u);
    EXPECT_EQ(lines[2].rfind(L"    O1=", 0), 0u);
    EXPECT_EQ(lines[5], L"end");
    EXPECT_EQ(text.find(L';'), std::wstring::npos);
    // Without intermediate values the first assignment continues the head's line.
    SymScalarList plain;
    plain.Append(Intermediate(L"O1", X() * Int(2)));
    const std::wstring plainText = OutputsProcedure<LuaAppletCodeGenerator>(L"recalcGeometry", plain);
    EXPECT_EQ(LinesOf(plainText)[0].rfind(L"function recalcGeometry()    O1=", 0), 0u) << Utf8(plainText);

    // Nothing to recompute (a figure of fixed objects and formulas): an empty function that
    // parses.
    const std::wstring empty = OutputsProcedure<LuaAppletCodeGenerator>(L"recalcGeometry", SymScalarList());
    EXPECT_EQ(empty, L"function recalcGeometry()end\n");

    // The Lua app's safePow is its runtime's; math.pow of a negative base has no real root.
    TemporaryFolder folder;
    const std::string program =
        ReadTextFile(ResourceFolder() / "common.lua") + "\nx, y = 1.25, -0.5\n" + Utf8(text) +
        "\nrecalcGeometry()\nfor _, v in ipairs({O1, O2}) do print(string.format('%.17g', v)) end\n" +
        Utf8(L"local function emptyRecompute()\n" + empty + L"end\n");
    WriteTextFile(folder.Path() / "app.lua", program);
    for (const char* interpreter : {"lua5.1", "lua5.4"})
    {
        SCOPED_TRACE(interpreter);
        const ToolResult result = RunChecked({interpreter, "app.lua"}, folder.Path());
        ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << program;
        ExpectValues(Numbers(result.output), {kExpected[0], kExpected[1]}, program);
    }
}

TEST(AppGeneratorTest, TheJavaAppletsRecomputeFunction)
{
    Outputs outputs;
    const std::wstring text = OutputsProcedure<JavaAppletCodeGenerator>(L"GeometryRecalc", outputs.list);
    const std::vector<std::wstring> lines = LinesOf(text);
    ASSERT_GE(lines.size(), 4u) << Utf8(text);
    EXPECT_EQ(lines[0], L"void GeometryRecalc(");
    EXPECT_EQ(lines[1], L"){");
    EXPECT_EQ(lines[2], L"    double a = 0;");
    EXPECT_EQ(lines.back(), L"}");

    TemporaryFolder folder;
    const std::string program =
        "public class Applet\n{\ndouble x = 1.25, y = -0.5, O1, O2, O3;\n"
        "static double safePow(double b, double e) { return Utility.safePow(b, e); }\n" +
        Utf8(text) +
        "public static void main(String[] args)\n{\nApplet p = new Applet();\np.GeometryRecalc();\n"
        "System.out.println(p.O1);\nSystem.out.println(p.O2);\nSystem.out.println(p.O3);\n}\n}\n" +
        ReadTextFile(ResourceFolder() / "Utility.j");
    WriteTextFile(folder.Path() / "Applet.java", program);
    const ToolResult compiled = RunChecked({"javac", "Applet.java"}, folder.Path());
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output << "\n" << program;
    const ToolResult result = RunChecked({"java", "-cp", ".", "Applet"}, folder.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ExpectValues(Numbers(result.output), kExpected, program);
}

TEST(AppGeneratorTest, AuxiliaryFunctionsOfTheAppsKeepTheirParameters)
{
    SymScalar i = Var(L"i", 1);
    SymScalarList outputs;
    outputs.Append(Intermediate(L"O1", SymScalar(new UnevaluatedSumRValue(i * X(), i, Int(1), Int(4)))));
    struct Target
    {
        const char* name;
        std::function<std::unique_ptr<CodeGenerator>()> make;
        std::wstring summandHead;
    };
    const std::vector<Target> targets = {
        {"HTML", [] { return std::make_unique<JavaScriptAppletCodeGenerator>(); }, L"function F__f0("},
        {"Java applet", [] { return std::make_unique<JavaAppletCodeGenerator>(); }, L"double F__f0("},
        {"Lua app", [] { return std::make_unique<LuaAppletCodeGenerator>(); }, L"function F__f0(i, x )"},
    };
    for (const Target& target : targets)
    {
        SCOPED_TRACE(target.name);
        IndentWriter w;
        target.make()->WriteOutputsProcedure(L"recalc", outputs, w);
        const std::wstring& text = w.Text();
        EXPECT_NE(text.find(target.summandHead), std::wstring::npos) << Utf8(text);
        EXPECT_NE(text.find(L"F__f0Sum(x)"), std::wstring::npos) << Utf8(text);
    }
}

TEST(AppGeneratorTest, TheNoMathFormsOfAUserFunctionsText)
{
    SymScalar e = sin(X()) + asinh(Y()) + atan2(Y(), X()) + pow(X(), Y()) + fabs(Y()) + Pi() * X() + sinh(X()) +
                  asin(Y() / Int(2));
    JavaScriptNoMathCodeGenerator generator;
    const std::wstring text = generator.ExportScalarFunction(L"f", e);
    for (const wchar_t* piece : {L"sin(", L"arcsinh(", L"atan2(", L"pow(", L"abs(", L"Math.PI", L"sinh(", L"arcsin("})
        EXPECT_NE(text.find(piece), std::wstring::npos) << Utf8(piece) << "\n" << Utf8(text);
    EXPECT_EQ(text.find(L"Math.sin"), std::wstring::npos) << Utf8(text);
    EXPECT_EQ(text.find(L"Math.pow"), std::wstring::npos) << Utf8(text);
    EXPECT_EQ(text.find(L"safePow"), std::wstring::npos) << Utf8(text);
}

TEST(AppGeneratorTest, AValueExportedAsAFunctionOfItsParameter)
{
    // A point on a curve: its coordinates as generated functions of the curve's parameter t.
    SymScalar t = Var(L"t", 0.25);
    SymScalar k = Var(L"k", 3);
    SymScalar r = Intermediate(L"r", k * t + Int(1));
    SymScalarList outputs;
    outputs.Append(SymScalar(new RVIntermediateVariableForFunctionExport(Var(L"JGOB3X", 0), r * cos(t), t)));
    outputs.Append(SymScalar(new RVIntermediateVariableForFunctionExport(Var(L"JGOB3Y", 0), r * sin(t), t)));
    outputs.Append(SymScalar(new RVIntermediateVariableForFunctionExport(Var(L"JGOB3T", 0), t, t)));
    const std::wstring text = OutputsProcedure<JavaScriptAppletCodeGenerator>(L"recalcGeometry", outputs);
    EXPECT_NE(text.find(L"JGOB3X=function ("), std::wstring::npos) << Utf8(text);
    EXPECT_NE(text.find(L"JGOB3Y=function ("), std::wstring::npos) << Utf8(text);

    TemporaryFolder folder;
    const std::string program = ReadTextFile(ResourceFolder() / "common.js") +
                                "\nvar k = 3, JGOB3X, JGOB3Y, JGOB3T;\n" + Utf8(text) +
                                "recalcGeometry();\n"
                                "for (const v of [JGOB3X(0.5), JGOB3Y(0.5), JGOB3X(-2), JGOB3T(0.75)]) console.log(v);\n";
    WriteTextFile(folder.Path() / "app.js", program);
    const ToolResult result = RunChecked({"node", "app.js"}, folder.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << program;
    ExpectValues(Numbers(result.output),
                 {2.5 * std::cos(0.5), 2.5 * std::sin(0.5), -5 * std::cos(-2.0), 0.75}, program);
}

} // namespace file_AppGeneratorTest
