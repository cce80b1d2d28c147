#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Lists.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/FacadeFigure.h"
#include "engine/testing/FallingMass.h"
#include "output/codegen/CFamilyGenerators.h"
#include "output/codegen/LuaCodeGenerator.h"
#include "output/codegen/MatlabCodeGenerator.h"
#include "output/codegen/VBCodeGenerator.h"
#include "output/testing/ToolRunner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The differential-equation function: the texts of each target, and the functions run by a
// numerical integrator in each target's own compiler or interpreter (RK4 in C, Java, C#,
// JavaScript and Lua; ode45 in GNU Octave for the Matlab file) against the exact solution.

namespace file_ODEFunctionTest {

using namespace algebra_building;
using namespace codegen_testing;
using namespace outputtesting;

namespace
{
SymScalar Apply(const SymFunction& function, const SymScalar& argument)
{
    return SymScalar(new FunctionApplication(function, argument));
}

SymScalar Equation(const SymScalar& left, const SymScalar& right)
{
    return SymScalar(new EqualRValue(left, right, false, false));
}

// y0' = y1, y1' = -k*y0 (k = 1 unless given) with y0(0) = 1, y1(0) = 0, as the mechanics part
// writes equations of motion: derivatives of time functions on the left, then the initial
// conditions, which are no equations of state.
struct Oscillator
{
    SymScalar t = Var(L"t", 0.0);
    SymFunction y0{new SymGenericFunction(KRName(L"y0"), KRReal(1.0))};
    SymFunction y1{new SymGenericFunction(KRName(L"y1"), KRReal(0.0))};

    SymScalar List(const SymScalar* k = nullptr) const
    {
        const SymScalar restoring = k ? -(*k * Apply(y0, t)) : -Apply(y0, t);
        SymScalarList equations;
        equations.Append(Equation(Apply(y0->Derivative(), t), Apply(y1, t)));
        equations.Append(Equation(Apply(y1->Derivative(), t), restoring));
        equations.Append(Equation(Apply(y0, Int(0)), Int(1)));
        equations.Append(Equation(Apply(y1, Int(0)), Int(0)));
        return SymScalar(new ODEListRValue(equations));
    }
};

std::wstring ODEText(CodeGenerator& generator, const SymScalar& list)
{
    return generator.WriteODEFunction(*static_cast<ODEListRValue*>(list.Node()), ODEListRValue::kFunctionName,
                                      ODEListRValue::kDerivativeArrayName, ODEListRValue::kStateArrayName);
}

bool HasLine(const std::vector<std::wstring>& lines, const std::wstring& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// 1,000 classical Runge-Kutta steps from t = 0 to pi, in a C-like syntax: the declarations of
// the state and stage arrays are the target's, the loop is common to all.
std::string RungeKutta(const std::string& arrays, const std::string& call)
{
    std::string steps = arrays;
    steps += "int n = 1000; double h = 3.141592653589793 / n; double t = 0;\n"
             "for (int s = 0; s < n; s++) {\n"
             "  " + call + "(t, x, k1);\n"
             "  for (int i = 0; i < 2; i++) w[i] = x[i] + h / 2 * k1[i];\n"
             "  " + call + "(t + h / 2, w, k2);\n"
             "  for (int i = 0; i < 2; i++) w[i] = x[i] + h / 2 * k2[i];\n"
             "  " + call + "(t + h / 2, w, k3);\n"
             "  for (int i = 0; i < 2; i++) w[i] = x[i] + h * k3[i];\n"
             "  " + call + "(t + h, w, k4);\n"
             "  for (int i = 0; i < 2; i++) x[i] += h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);\n"
             "  t += h;\n"
             "}\n";
    return steps;
}

struct Harness
{
    const char* name;
    std::function<std::unique_ptr<CodeGenerator>()> make;
    std::function<std::string(const std::string&)> program;
    std::string file;
    std::vector<std::vector<std::string>> commands;
};

std::vector<Harness> Harnesses()
{
    std::vector<Harness> harnesses;
    harnesses.push_back(
        {"C", [] { return std::make_unique<CCodeGenerator>(); },
         [](const std::string& function) {
             return "#include <math.h>\n#include <stdio.h>\n" + function + "int main(void)\n{\n" +
                    RungeKutta("double x[2] = {1, 0}, w[2], k1[2], k2[2], k3[2], k4[2];\n", "ODEFunction") +
                    "printf(\"%.17g\\n%.17g\\n\", x[0], x[1]);\nreturn 0;\n}\n";
         },
         "check.c", {{"gcc", "-std=c99", "-Wall", "-Werror", "-o", "check", "check.c", "-lm"}, {"./check"}}});
    harnesses.push_back(
        {"Java", [] { return std::make_unique<JavaCodeGenerator>(); },
         [](const std::string& function) {
             return "public class Check\n{\n" + function +
                    "public static void main(String[] args)\n{\nCheck c = new Check();\n" +
                    RungeKutta("double[] x = {1, 0}, w = new double[2], k1 = new double[2], k2 = new double[2], "
                               "k3 = new double[2], k4 = new double[2];\n",
                               "c.ODEFunction") +
                    "System.out.println(x[0]);\nSystem.out.println(x[1]);\n}\n}\n";
         },
         "Check.java", {{"javac", "Check.java"}, {"java", "-cp", ".", "Check"}}});
    harnesses.push_back(
        {"C#", [] { return std::make_unique<CSharpCodeGenerator>(); },
         [](const std::string& function) {
             return "using System;\nusing System.Globalization;\npublic class Check\n{\n" + function +
                    "public static void Main()\n{\nvar c = new Check();\n" +
                    RungeKutta("double[] x = {1, 0}, w = new double[2], k1 = new double[2], k2 = new double[2], "
                               "k3 = new double[2], k4 = new double[2];\n",
                               "c.ODEFunction") +
                    "Console.WriteLine(x[0].ToString(\"R\", CultureInfo.InvariantCulture));\n"
                    "Console.WriteLine(x[1].ToString(\"R\", CultureInfo.InvariantCulture));\n}\n}\n";
         },
         "check.cs", {{"mcs", "-warnaserror", "-out:check.exe", "check.cs"}, {"mono", "check.exe"}}});
    harnesses.push_back(
        {"JavaScript", [] { return std::make_unique<JavaScriptCodeGenerator>(); },
         [](const std::string& function) {
             std::string steps = RungeKutta("var x = [1, 0], w = [0, 0], k1 = [0, 0], k2 = [0, 0], k3 = [0, 0], "
                                            "k4 = [0, 0];\n",
                                            "ODEFunction");
             for (const char* typed : {"int ", "double "})
                 for (std::size_t at; (at = steps.find(typed)) != std::string::npos;)
                     steps.replace(at, std::string(typed).size(), "var ");
             return function + steps + "console.log(x[0]);\nconsole.log(x[1]);\n";
         },
         "check.js", {{"node", "check.js"}}});
    harnesses.push_back(
        {"Lua", [] { return std::make_unique<LuaCodeGenerator>(); },
         [](const std::string& function) {
             return function +
                    "local x, w, k1, k2, k3, k4 = {1, 0}, {}, {}, {}, {}, {}\n"
                    "local n = 1000; local h = math.pi / n; local t = 0\n"
                    "for s = 1, n do\n"
                    "  ODEFunction(t, x, k1)\n"
                    "  for i = 1, 2 do w[i] = x[i] + h / 2 * k1[i] end\n"
                    "  ODEFunction(t + h / 2, w, k2)\n"
                    "  for i = 1, 2 do w[i] = x[i] + h / 2 * k2[i] end\n"
                    "  ODEFunction(t + h / 2, w, k3)\n"
                    "  for i = 1, 2 do w[i] = x[i] + h * k3[i] end\n"
                    "  ODEFunction(t + h, w, k4)\n"
                    "  for i = 1, 2 do x[i] = x[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]) end\n"
                    "  t = t + h\n"
                    "end\n"
                    "print(string.format('%.17g', x[1]))\nprint(string.format('%.17g', x[2]))\n";
         },
         "check.lua", {{"lua5.4", "check.lua"}}});
    return harnesses;
}
} // namespace

TEST(ODEFunctionTest, TheCFunctionDeclaresItsValuesReadsTheStateArrayAndCopiesByListPosition)
{
    Oscillator oscillator;
    CCodeGenerator generator;
    const std::vector<std::wstring> lines = LinesOf(ODEText(generator, oscillator.List()));
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], L"void ODEFunction (double t,double* ODEX,double* ODEY)");
    EXPECT_EQ(lines[1], L"{");
    EXPECT_TRUE(HasLine(lines, L"    double ODEY0;"));
    EXPECT_TRUE(HasLine(lines, L"    double ODEY1;"));
    EXPECT_TRUE(HasLine(lines, L"    ODEY0=ODEX[1];"));
    EXPECT_TRUE(HasLine(lines, L"    ODEY[0] = ODEY0;"));
    EXPECT_TRUE(HasLine(lines, L"    ODEY[1] = ODEY1;"));
    EXPECT_EQ(lines.back(), L"}");
    // The time is the function's parameter, never a local; no state function is called.
    for (const std::wstring& line : lines)
    {
        EXPECT_EQ(line.find(L"double t "), std::wstring::npos) << line;
        EXPECT_EQ(line.find(L"y0("), std::wstring::npos) << line;
    }
}

TEST(ODEFunctionTest, TheCallersEquationsKeepTheirStateFunctions)
{
    Oscillator oscillator;
    const SymScalar list = oscillator.List();
    const std::wstring before = list.Node()->AsString(15);
    CCodeGenerator generator;
    ODEText(generator, list);
    EXPECT_EQ(list.Node()->AsString(15), before);
    // Exporting twice gives one text.
    CCodeGenerator again;
    CCodeGenerator third;
    EXPECT_EQ(ODEText(again, list), ODEText(third, list));
}

TEST(ODEFunctionTest, FreeVariablesBecomeLocalsWithTheirValues)
{
    Oscillator oscillator;
    const SymScalar k = Var(L"k", 2.5);
    const SymScalar list = oscillator.List(&k);
    CCodeGenerator c;
    EXPECT_TRUE(HasLine(LinesOf(ODEText(c, list)), L"    double k = 2.5;"));
    MatlabCodeGenerator matlab;
    EXPECT_TRUE(HasLine(LinesOf(ODEText(matlab, list)), L"    k = 2.5;"));
    VBCodeGenerator vb;
    const std::vector<std::wstring> vbLines = LinesOf(ODEText(vb, list));
    EXPECT_TRUE(HasLine(vbLines, L"    Dim k As Double"));
    EXPECT_TRUE(HasLine(vbLines, L"    k = 2.5"));
}

// Each target's own head: a C head is no function in JavaScript, ActionScript or Lua.
TEST(ODEFunctionTest, EachTargetWritesItsOwnHeadAndClosing)
{
    struct Row
    {
        const char* name;
        std::function<std::unique_ptr<CodeGenerator>()> make;
        std::wstring head;
        std::wstring copy;
        std::wstring last;
    };
    const std::vector<Row> rows = {
        {"C#", [] { return std::make_unique<CSharpCodeGenerator>(); },
         L"void ODEFunction (double t,double[] ODEX,double[] ODEY)", L"    ODEY[1] = ODEY1;", L"}"},
        {"Java", [] { return std::make_unique<JavaCodeGenerator>(); },
         L"void ODEFunction (double t,double[] ODEX,double[] ODEY)", L"    ODEY[1] = ODEY1;", L"}"},
        {"JavaScript", [] { return std::make_unique<JavaScriptCodeGenerator>(); },
         L"function ODEFunction(t,ODEX,ODEY)", L"    ODEY[1] = ODEY1;", L"}"},
        {"ActionScript", [] { return std::make_unique<ActionScriptCodeGenerator>(); },
         L"function ODEFunction(t,ODEX,ODEY)", L"    ODEY[1] = ODEY1;", L"}"},
        {"Lua", [] { return std::make_unique<LuaCodeGenerator>(); }, L"function ODEFunction(t, ODEX, ODEY)",
         L"    ODEY[2] = ODEY2", L"end"},
        {"VB", [] { return std::make_unique<VBCodeGenerator>(); },
         L"Sub ODEFunction (ByVal t As Double, ByRef ODEX() As Double, ByRef ODEY() As Double)",
         L"    ODEY(1) = ODEY1", L"End Sub"},
        {"VBA", [] { return std::make_unique<VBACodeGenerator>(); },
         L"Sub ODEFunction (ByVal t As Double, ByRef ODEX() As Double, ByRef ODEY() As Double)",
         L"    ODEY(1) = ODEY1", L"End Sub"},
        {"Matlab", [] { return std::make_unique<MatlabCodeGenerator>(); }, L"function ODEY = ODEFunction(t,ODEX)",
         L"    ODEY=[ODEY1;ODEY2];", L"    ODEY=[ODEY1;ODEY2];"},
    };
    Oscillator oscillator;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto generator = row.make();
        const std::vector<std::wstring> lines = LinesOf(ODEText(*generator, oscillator.List()));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), row.head);
        EXPECT_TRUE(HasLine(lines, row.copy));
        EXPECT_EQ(lines.back(), row.last);
        if (std::string(row.name).rfind("VB", 0) == 0)
        {
            EXPECT_EQ(VBStructuralFault(ODEText(*row.make(), oscillator.List())), "");
        }
    }
}

TEST(ODEFunctionTest, MatlabIndexesFromOneAndReturnsOneRow)
{
    Oscillator oscillator;
    MatlabCodeGenerator generator;
    const std::vector<std::wstring> lines = LinesOf(ODEText(generator, oscillator.List()));
    const std::vector<std::wstring> expected = {L"function ODEY = ODEFunction(t,ODEX)", L"    ODEY1=ODEX(2);",
                                                L"    ODEY2=((-1.0)*ODEX(1));", L"    ODEY=[ODEY1;ODEY2];"};
    EXPECT_EQ(lines, expected);
}

TEST(ODEFunctionTest, AListWithoutStateEquationsGivesNoFunction)
{
    Oscillator oscillator;
    SymScalarList conditions;
    conditions.Append(Equation(Apply(oscillator.y0, Int(0)), Int(1)));
    const SymScalar list(new ODEListRValue(conditions));
    CCodeGenerator c;
    EXPECT_EQ(ODEText(c, list), L"");
    MatlabCodeGenerator matlab;
    EXPECT_EQ(ODEText(matlab, list), L"");
}

// A right side that needs a helper function brings it along: the C text compiles and the
// Matlab file holds it after the main function.
TEST(ODEFunctionTest, HelperFunctionsComeWithTheFunction)
{
    Oscillator oscillator;
    const SymScalar s = Var(L"s", 0.0);
    const SymScalar integral(new IntegralRValue(s * Apply(oscillator.y0, oscillator.t), s, Int(0), Int(1)));
    SymScalarList equations;
    equations.Append(Equation(Apply(oscillator.y0->Derivative(), oscillator.t), integral));
    const SymScalar list(new ODEListRValue(equations));
    CCodeGenerator c;
    const std::wstring cText = ODEText(c, list);
    EXPECT_LT(cText.find(L"double F__f0Integral("), cText.find(L"void ODEFunction ("));
    // y0' = the integral of s*y0 over [0, 1] = y0/2, which Simpson's rule gives exactly.
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "check.c",
                  "#include <math.h>\n#include <stdio.h>\n" + Utf8(cText) +
                      "int main(void) { double x[1] = {4}, y[1]; ODEFunction(0, x, y); printf(\"%.17g\\n\", y[0]); "
                      "return 0; }\n");
    ToolResult result = RunTool({"gcc", "-std=c99", "-Wall", "-Werror", "-o", "check", "check.c", "-lm"}, folder.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << Utf8(cText);
    result = RunTool({"./check"}, folder.Path());
    ASSERT_EQ(Numbers(result.output).size(), 1u) << result.output;
    EXPECT_NEAR(Numbers(result.output)[0], 2.0, 1e-12);

    MatlabCodeGenerator matlab;
    const std::wstring matlabText = ODEText(matlab, list);
    EXPECT_EQ(matlabText.rfind(L"function ODEY = ODEFunction(t,ODEX)", 0), 0u);
    ASSERT_TRUE(ToolAvailable("octave-cli")) << "octave-cli is missing: run scripts/install-deps";
    WriteTextFile(folder.Path() / "ODEFunction.m", Utf8(matlabText));
    WriteTextFile(folder.Path() / "run.m", "fprintf('%.17g\\n', ODEFunction(0, 4));\n");
    result = RunTool({"octave-cli", "--no-gui", "--norc", "--quiet", "run.m"}, folder.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << Utf8(matlabText);
    ASSERT_EQ(OctaveNumbers(result.output).size(), 1u) << result.output;
    EXPECT_NEAR(OctaveNumbers(result.output)[0], 2.0, 1e-12);
}

// A document's variable named like the arrays does not become them.
TEST(ODEFunctionTest, AVariableNamedLikeAnArrayIsRenamed)
{
    Oscillator oscillator;
    const SymScalar named = Var(L"ODEX", 1.0);
    const SymScalar list = oscillator.List(&named);
    CCodeGenerator generator;
    const std::vector<std::wstring> lines = LinesOf(ODEText(generator, list));
    EXPECT_TRUE(HasLine(lines, L"    double ODEX_2 = 1;"));
    const std::wstring text = ODEText(generator, list);
    EXPECT_NE(text.find(L"ODEX_2*ODEX[0]"), std::wstring::npos) << Utf8(text);
}

TEST(ODEFunctionTest, TheListsTextsBuildTheirGenerators)
{
    Oscillator oscillator;
    const SymScalar list = oscillator.List();
    CCodeGenerator c;
    EXPECT_EQ(PrintIn(list, Syntax::C, 0), ODEText(c, list));
    VBACodeGenerator vba;
    EXPECT_EQ(PrintIn(list, Syntax::VB, 1), ODEText(vba, list));
}

TEST(ODEFunctionTest, AnIntegratorInEachTargetFollowsTheExactSolution)
{
    Oscillator oscillator;
    for (const Harness& harness : Harnesses())
    {
        SCOPED_TRACE(harness.name);
        for (const auto& command : harness.commands)
            if (command[0].rfind("./", 0) != 0)
            {
                ASSERT_TRUE(ToolAvailable(command[0])) << command[0] << " is missing: run scripts/install-deps";
            }
        auto generator = harness.make();
        const std::string program = harness.program(Utf8(ODEText(*generator, oscillator.List())));
        TemporaryFolder folder;
        WriteTextFile(folder.Path() / harness.file, program);
        ToolResult result;
        for (const auto& command : harness.commands)
        {
            result = RunTool(command, folder.Path());
            ASSERT_TRUE(result.started) << result.output;
            ASSERT_FALSE(result.timedOut) << command[0];
            ASSERT_EQ(result.exitCode, 0) << command[0] << ":\n" << result.output << "\n" << program;
        }
        const std::vector<double> printed = Numbers(result.output);
        ASSERT_EQ(printed.size(), 2u) << result.output;
        // y0 = cos t, y1 = -sin t.
        EXPECT_NEAR(printed[0], -1.0, 1e-6);
        EXPECT_NEAR(printed[1], 0.0, 1e-6);
    }
}

TEST(ODEFunctionTest, OctavesOde45IntegratesTheMatlabFunction)
{
    ASSERT_TRUE(ToolAvailable("octave-cli")) << "octave-cli is missing: run scripts/install-deps";
    Oscillator oscillator;
    MatlabCodeGenerator generator;
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "ODEFunction.m", Utf8(ODEText(generator, oscillator.List())));
    WriteTextFile(folder.Path() / "check.m",
                  "options = odeset('RelTol', 1e-10, 'AbsTol', 1e-12);\n"
                  "[t, y] = ode45(@ODEFunction, [0 pi], [1; 0], options);\n"
                  "printf('%.17g\\n%.17g\\n', y(end, 1), y(end, 2));\n");
    const ToolResult result = RunTool({"octave-cli", "--no-gui", "--norc", "--quiet", "check.m"}, folder.Path());
    ASSERT_TRUE(result.started) << result.output;
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<double> printed = OctaveNumbers(result.output);
    ASSERT_EQ(printed.size(), 2u) << result.output;
    EXPECT_NEAR(printed[0], -1.0, 1e-4);
    EXPECT_NEAR(printed[1], 0.0, 1e-4);
}

// The equations of motion a figure's mechanics system builds (a point mass under gravity, free
// in both coordinates): the C and Matlab functions, called at one state, give each state's
// derivative: the velocities, and the acceleration of gravity on the vertical velocity.
TEST(ODEFunctionTest, AFiguresEquationsOfMotionRunInCAndOctave)
{
    ASSERT_TRUE(ToolAvailable("gcc"));
    ASSERT_TRUE(ToolAvailable("octave-cli")) << "octave-cli is missing: run scripts/install-deps";
    FacadeFigure figure;
    MechanicsSystem system{figure.facade};
    const FallingMass mass(figure.facade, system, 1, 2, 2);
    const SymScalar equations = system.GetEquations();
    ASSERT_EQ(equations.Node()->TypeCode(), RVType::ODEList);
    CCodeGenerator c;
    const std::wstring cText = ODEText(c, equations);
    MatlabCodeGenerator matlab;
    const std::wstring matlabText = ODEText(matlab, equations);
    ASSERT_FALSE(cText.empty());

    TemporaryFolder folder;
    // The states in the list's order: x, its velocity, y, its velocity.
    WriteTextFile(folder.Path() / "check.c",
                  "#include <math.h>\n#include <stdio.h>\n" + Utf8(cText) +
                      "int main(void)\n{\ndouble x[4] = {1, 0.5, 2, -3}, y[4];\nODEFunction(0.25, x, y);\n"
                      "for (int i = 0; i < 4; i++) printf(\"%.17g\\n\", y[i]);\nreturn 0;\n}\n");
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"gcc", "-std=c99", "-Wall", "-Werror", "-o", "check", "check.c", "-lm"},
          std::vector<std::string>{"./check"}})
    {
        const ToolResult result = RunTool(command, folder.Path());
        ASSERT_EQ(result.exitCode, 0) << result.output << "\n" << Utf8(cText);
    }
    const std::vector<double> fromC = Numbers(RunTool({"./check"}, folder.Path()).output);
    WriteTextFile(folder.Path() / "ODEFunction.m", Utf8(matlabText));
    WriteTextFile(folder.Path() / "run.m", "fprintf('%.17g\\n', ODEFunction(0.25, [1; 0.5; 2; -3]));\n");
    const ToolResult octave = RunTool({"octave-cli", "--no-gui", "--norc", "--quiet", "run.m"}, folder.Path());
    ASSERT_EQ(octave.exitCode, 0) << octave.output << "\n" << Utf8(matlabText);
    const std::vector<double> fromOctave = OctaveNumbers(octave.output);
    const std::vector<double> expected = {0.5, 0, -3, -9.80665};
    ASSERT_EQ(fromC.size(), 4u);
    ASSERT_EQ(fromOctave.size(), 4u) << octave.output;
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(fromC[i], expected[i], 1e-12) << i << "\n" << Utf8(cText);
        EXPECT_NEAR(fromOctave[i], expected[i], 1e-12) << i << "\n" << Utf8(matlabText);
    }
}

} // namespace file_ODEFunctionTest
