#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/FacadeFigure.h"
#include "output/codegen/AlgebraGenerators.h"
#include "output/testing/BracketBalance.h"
#include "output/testing/ToolRunner.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The computer-algebra procedures. Maxima is the one system with an interpreter here: its texts
// run in maxima against values computed independently. The other five have none on this
// machine, so their texts are checked line by line against the forms each system reads, and
// every text of every system is checked for balanced brackets and braces.

namespace file_AlgebraExportTest {

using namespace algebra_building;
using namespace codegen_testing;
using namespace outputtesting;

namespace
{
struct System
{
    const char* name;
    std::function<std::unique_ptr<CodeGenerator>()> make;
};

const std::vector<System>& Systems()
{
    static const std::vector<System> systems = {
        {"Maple", [] { return std::make_unique<MapleCodeGenerator>(); }},
        {"MuPAD", [] { return std::make_unique<MupadCodeGenerator>(); }},
        {"Derive", [] { return std::make_unique<DeriveCodeGenerator>(); }},
        {"Maxima", [] { return std::make_unique<MaximaCodeGenerator>(); }},
        {"NSpire", [] { return std::make_unique<NSpireCodeGenerator>(); }},
        {"Mathematica", [] { return std::make_unique<MathematicaCodeGenerator>(); }},
    };
    return systems;
}

std::wstring ScalarProcedure(const System& system, const SymScalar& scalar, const std::wstring& name = L"")
{
    IndentWriter w;
    system.make()->WriteScalarFunction(name, scalar, w);
    return w.Text();
}

std::wstring VectorProcedure(const System& system, const SymVector& vector, const std::wstring& name = L"")
{
    IndentWriter w;
    system.make()->WriteVectorFunction(name, vector, w);
    return w.Text();
}

// The measurement of the line-by-line forms: free x and y, A = x*y, B = A + x, E = B*y.
struct Chain
{
    SymScalar x = Var(L"x", 1.5);
    SymScalar y = Var(L"y", 2);
    SymScalar a = Intermediate(L"A", x * y);
    SymScalar b = Intermediate(L"B", a + x);
    SymScalar e = b * y;
};

// Whether every (, [ and { is closed in order.
void ExpectLines(const std::wstring& text, const std::vector<std::wstring>& lines)
{
    EXPECT_EQ(LinesOf(text), lines) << Utf8(text);
}
} // namespace

TEST(AlgebraExportTest, ScalarProceduresAreWrittenLineByLineInEachSystemsForm)
{
    Chain c;
    struct Row
    {
        const char* system;
        std::wstring text;
        std::vector<std::wstring> lines;
    };
    const std::vector<Row> rows = {
        {"Maple",
         ScalarProcedure(Systems()[0], c.e),
         {L"proc(", L"x, y )    local A,", L"    B", L";    A := (x*y);", L"    B := (A+x);", L"    (B*y);",
          L"end;"}},
        {"MuPAD",
         ScalarProcedure(Systems()[1], c.e),
         {L"proc(", L"x, y )    local A,", L"    B", L";begin ", L"    A := (x*y);", L"    B := (A+x);",
          L"    (B*y);", L"end_proc;"}},
        {"Derive",
         ScalarProcedure(Systems()[2], c.e),
         {L"Func(", L"x, y    , A := 0,", L" B := 0", L") := Prog(        A := (x*y), ", L"    B := (A+x), ",
          L"    RETURN (B*y))"}},
        {"Maxima",
         ScalarProcedure(Systems()[3], c.e),
         {L"proc(", L"x, y ) := (     A : (x*y),", L"    B : (A+x),", L"    (B*y)", L")"}},
        {"NSpire",
         ScalarProcedure(Systems()[4], c.e),
         {L"define function(x, y) = Func", L":Local A,B", L":A := 0\r", L":B := 0", L":A := (x*y) ",
          L":B := (A+x) ", L":RETURN (B*y)", L":EndFunc"}},
        {"Mathematica",
         ScalarProcedure(Systems()[5], c.e),
         {L"    Module[ {", L"A, B},    A = (x*y);", L"    B = (A+x);", L"    (B*y)", L"    ]"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.system);
        ExpectLines(row.text, row.lines);
    }
    // The NSpire entries are parted by a carriage return and a line feed, and its function ends
    // without a line break.
    const std::wstring nspire = rows[4].text;
    EXPECT_NE(nspire.find(L":A := 0\r\n:B := 0\n"), std::wstring::npos);
    EXPECT_EQ(nspire.substr(nspire.size() - 9), L"\n:EndFunc");
}

TEST(AlgebraExportTest, EdgeFormsOfOpeningsAndDeclarations)
{
    Chain c;
    const SymScalar one = Intermediate(L"A", c.x * c.y) + c.x;
    SymScalar third = Intermediate(L"C", c.b * c.x);
    struct Row
    {
        const char* name;
        std::size_t system;
        std::wstring text;
        std::size_t line;
        std::wstring expected;
    };
    const std::vector<Row> rows = {
        {"empty name", 0, ScalarProcedure(Systems()[0], c.e), 0, L"proc("},
        {"empty name", 1, ScalarProcedure(Systems()[1], c.e), 0, L"proc("},
        {"empty name", 2, ScalarProcedure(Systems()[2], c.e), 0, L"Func("},
        {"empty name", 3, ScalarProcedure(Systems()[3], c.e), 0, L"proc("},
        {"empty name", 4, ScalarProcedure(Systems()[4], c.e), 0, L"define function(x, y) = Func"},
        {"empty name", 5, ScalarProcedure(Systems()[5], c.e), 0, L"    Module[ {"},
        {"a name", 0, ScalarProcedure(Systems()[0], c.e, L"g"), 0, L"g := proc("},
        {"a name", 3, ScalarProcedure(Systems()[3], c.e, L"g"), 0, L"g("},
        {"a name", 4, ScalarProcedure(Systems()[4], c.e, L"g"), 0, L"define g(x, y) = Func"},
        {"a name", 5, ScalarProcedure(Systems()[5], c.e, L"g"), 1, L"x_, y_]:=    Module[ {"},
        {"one intermediate", 0, ScalarProcedure(Systems()[0], one), 1, L"x, y )    local A;"},
        {"one intermediate", 1, ScalarProcedure(Systems()[1], one), 1, L"x, y )    local A;"},
        {"one intermediate", 2, ScalarProcedure(Systems()[2], one), 1, L"x, y    , A := 0"},
        {"one intermediate", 4, ScalarProcedure(Systems()[4], one), 1, L":Local A"},
        {"one intermediate", 4, ScalarProcedure(Systems()[4], one), 2, L":A := 0"},
        {"one intermediate", 5, ScalarProcedure(Systems()[5], one), 1, L"A},    A = (x*y);"},
        {"three intermediates", 0, ScalarProcedure(Systems()[0], third + c.y), 1, L"x, y )    local A,"},
        {"three intermediates", 0, ScalarProcedure(Systems()[0], third + c.y), 2, L"    B"},
        {"three intermediates", 0, ScalarProcedure(Systems()[0], third + c.y), 3, L",    C"},
        {"three intermediates", 0, ScalarProcedure(Systems()[0], third + c.y), 4, L";    A := (x*y);"},
        {"three intermediates", 2, ScalarProcedure(Systems()[2], third + c.y), 3, L", C := 0"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.name) + " in " + Systems()[row.system].name);
        const std::vector<std::wstring> lines = LinesOf(row.text);
        ASSERT_LT(row.line, lines.size()) << Utf8(row.text);
        EXPECT_EQ(lines[row.line], row.expected) << Utf8(row.text);
    }
}

TEST(AlgebraExportTest, ScalarsWithoutParametersCloseTheirOpenings)
{
    const SymScalar a = Intermediate(L"A", Int(2) + Int(3));
    const SymScalar e = a * Int(2);
    const std::vector<std::pair<std::size_t, std::vector<std::wstring>>> rows = {
        {0, {L"proc()", L"    local A;", L"    A := (2+3);", L"    (A*2);", L"end;"}},
        {1, {L"proc()", L"    local A;", L"begin ", L"    A := (2+3);", L"    (A*2);", L"end_proc;"}},
        // Derive's first local follows no parameter: no separator in front of it.
        {2, {L"Func(", L"    A := 0", L") := Prog(        A := (2+3), ", L"    RETURN (A*2))"}},
        {3, {L"proc() := (", L"    A : (2+3),", L"    (A*2)", L")"}},
        {4, {L"define function() = Func", L":Local A", L":A := 0", L":A := (2+3) ", L":RETURN (A*2)", L":EndFunc"}},
        {5, {L"    Module[ {", L"A},    A = (2+3);", L"    (A*2)", L"    ]"}},
    };
    for (const auto& [system, lines] : rows)
    {
        SCOPED_TRACE(Systems()[system].name);
        ExpectLines(ScalarProcedure(Systems()[system], e), lines);
    }
    // A named Mathematica function without parameters is defined at once.
    EXPECT_EQ(LinesOf(ScalarProcedure(Systems()[5], e, L"g"))[0], L"g[]:=");
}

TEST(AlgebraExportTest, VectorProceduresAssignAndReturnBothOutputs)
{
    Chain c;
    const SymVector point(c.b * c.x, c.a + c.y);
    struct Row
    {
        std::size_t system;
        std::vector<std::wstring> ending;
    };
    // The outputs of the anonymous procedure are f_x and f_y (Mathematica spells "_" as "$": a
    // bare "_" there makes a pattern).
    const std::vector<Row> rows = {
        {0, {L"    f_x := (B*x);", L"    f_y := (A+y);", L"    [f_x, f_y];", L"end;"}},
        {1, {L"    f_x := (B*x);", L"    f_y := (A+y);", L"    [f_x, f_y];", L"end_proc;"}},
        {2, {L"    f_x := (B*x), ", L"    f_y := (A+y), ", L"    RETURN [f_x, f_y])"}},
        {3, {L"    f_x : (B*x),", L"    f_y : (A+y),", L"    [f_x, f_y]", L")"}},
        {4, {L":f_x := (B*x) ", L":f_y := (A+y) ", L":[f_x, f_y];", L":EndPrgm"}},
        {5, {L"    f$x = (B*x);", L"    f$y = (A+y);", L"    {f$x, f$y}", L"    ]"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(Systems()[row.system].name);
        const std::wstring text = VectorProcedure(Systems()[row.system], point);
        const std::vector<std::wstring> lines = LinesOf(text);
        ASSERT_GE(lines.size(), row.ending.size()) << Utf8(text);
        EXPECT_EQ(std::vector<std::wstring>(lines.end() - static_cast<std::ptrdiff_t>(row.ending.size()), lines.end()),
                  row.ending)
            << Utf8(text);
        // Only the intermediate values are declared.
        EXPECT_EQ(text.find(L"local f_x"), std::wstring::npos);
    }
    const std::wstring nspire = VectorProcedure(Systems()[4], point);
    EXPECT_EQ(LinesOf(nspire)[0], L"define function(x, y) = Prgm");
    EXPECT_EQ(nspire.substr(nspire.size() - 9), L"\n:EndPrgm");
    // A named procedure names its outputs after itself.
    EXPECT_NE(VectorProcedure(Systems()[0], point, L"p").find(L"    [p_x, p_y];"), std::wstring::npos);
}

TEST(AlgebraExportTest, VectorProceduresWithoutParametersCloseTheirParameterLists)
{
    const SymScalar a = Intermediate(L"A", Int(2) + Int(3));
    const SymVector point(a * Int(2), a + Int(1));
    const std::vector<std::pair<std::size_t, std::vector<std::wstring>>> rows = {
        {0, {L"proc(", L")    local A;"}},
        {1, {L"proc(", L")    local A;"}},
        {2, {L"Func(", L"    A := 0"}},
        {3, {L"proc(", L") := (    A : (2+3),"}},
        {4, {L"define function() = Prgm", L":Local A"}},
        {5, {L"    Module[ {", L"A},    A = (2+3);"}},
    };
    for (const auto& [system, head] : rows)
    {
        SCOPED_TRACE(Systems()[system].name);
        const std::wstring text = VectorProcedure(Systems()[system], point);
        const std::vector<std::wstring> lines = LinesOf(text);
        ASSERT_GE(lines.size(), 2u) << Utf8(text);
        EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.begin() + 2), head) << Utf8(text);
        EXPECT_TRUE(Balanced(text)) << Utf8(text);
    }
    EXPECT_EQ(LinesOf(VectorProcedure(Systems()[5], point, L"p"))[0], L"p[");
    EXPECT_EQ(LinesOf(VectorProcedure(Systems()[5], point, L"p"))[1], L"]:=    Module[ {");
}

TEST(AlgebraExportTest, EveryTextOfEverySystemBalancesItsBracketsAndBraces)
{
    Chain c;
    const SymScalar noParameters = Intermediate(L"A", Int(2) + Int(3)) * Int(2);
    const SymScalar functions = Intermediate(L"a", sqrt(c.x * c.x + c.y)) + sin(c.x) * atan2(c.y, c.x) +
                                pow(c.x, Rational(1, 3)) + fabs(c.y) + floor(c.x) + exp(c.y) * log(c.x);
    const std::vector<std::pair<const char*, std::function<std::wstring(const System&)>>> cases = {
        {"scalar", [&](const System& s) { return ScalarProcedure(s, c.e); }},
        {"named scalar", [&](const System& s) { return ScalarProcedure(s, c.e, L"g"); }},
        {"scalar without parameters", [&](const System& s) { return ScalarProcedure(s, noParameters); }},
        {"functions", [&](const System& s) { return ScalarProcedure(s, functions); }},
        {"point", [&](const System& s) { return VectorProcedure(s, SymVector(c.b, c.a * c.y)); }},
        {"named point", [&](const System& s) { return VectorProcedure(s, SymVector(c.b, c.a * c.y), L"p"); }},
        {"point without parameters",
         [&](const System& s) { return VectorProcedure(s, SymVector(noParameters, noParameters + Int(1))); }},
        {"whole expression",
         [&](const System& s) { return s.make()->ExportScalarFunction(L"", c.x * c.y + sin(c.x)); }},
    };
    for (const System& system : Systems())
        for (const auto& [name, text] : cases)
        {
            SCOPED_TRACE(std::string(system.name) + ": " + name);
            const std::wstring written = text(system);
            EXPECT_FALSE(written.empty());
            EXPECT_TRUE(Balanced(written)) << Utf8(written);
        }
}

TEST(AlgebraExportTest, TheExportsBuildTheGeneratorsOnlyForIntermediateValues)
{
    Chain c;
    using Export = std::wstring (SymScalar::*)();
    const std::vector<std::pair<std::size_t, Export>> scalarExports = {
        {0, &SymScalar::AsMaple}, {1, &SymScalar::AsMuPAD}, {2, &SymScalar::AsDerive},
        {3, &SymScalar::AsMaxima}, {4, &SymScalar::AsNSpire}, {5, &SymScalar::AsMathematica}};
    for (const auto& [system, exported] : scalarExports)
    {
        SCOPED_TRACE(Systems()[system].name);
        SymScalar measurement = c.e;
        EXPECT_EQ((measurement.*exported)(), ScalarProcedure(Systems()[system], c.e));
        // Without intermediate values the export is the expression in the system's syntax.
        SymScalar plain = c.x * c.y;
        const std::wstring text = (plain.*exported)();
        EXPECT_EQ(text.find(L'\n'), std::wstring::npos) << Utf8(text);
        EXPECT_EQ(text, Systems()[system].make()->ExportScalarFunction(L"", plain));
    }
    using VectorExport = std::wstring (SymVector::*)();
    const std::vector<std::pair<std::size_t, VectorExport>> vectorExports = {
        {0, &SymVector::AsMaple}, {1, &SymVector::AsMuPAD}, {2, &SymVector::AsDerive},
        {3, &SymVector::AsMaxima}, {4, &SymVector::AsNSpire}, {5, &SymVector::AsMathematica}};
    for (const auto& [system, exported] : vectorExports)
    {
        SCOPED_TRACE(Systems()[system].name);
        SymVector point(c.b, c.y);
        EXPECT_EQ((point.*exported)(), VectorProcedure(Systems()[system], SymVector(c.b, c.y)));
    }
}

TEST(AlgebraExportTest, ProtectedNamesAreRenamedAlikeInEveryLine)
{
    // A document whose variables are named E (Mathematica's e) and D (Maple's derivative).
    const SymScalar e = Var(L"E", 1.5);
    const SymScalar d = Var(L"D", 2);
    const SymScalar a = Intermediate(L"A", e * d);
    const SymScalar measurement = Intermediate(L"N", a + e) * d;

    const std::wstring mathematica = ScalarProcedure(Systems()[5], measurement);
    ExpectLines(mathematica, {L"    Module[ {", L"A, N$},    A = (E$*D$);", L"    N$ = (A+E$);", L"    (N$*D$)",
                              L"    ]"});
    const std::wstring maple = ScalarProcedure(Systems()[0], measurement);
    ExpectLines(maple, {L"proc(", L"D_, E )    local A,", L"    N", L";    A := (E*D_);", L"    N := (A+E);",
                        L"    (N*D_);", L"end;"});

    // A renamed name never takes a name the document uses: D_ is the document's, D becomes D__.
    const SymScalar taken = Var(L"D_", 3);
    const std::wstring both = ScalarProcedure(Systems()[0], Intermediate(L"A", d * taken) + d);
    EXPECT_EQ(LinesOf(both)[1], L"D__, D_ )    local A;") << Utf8(both);
    EXPECT_NE(both.find(L"A := (D__*D_);"), std::wstring::npos) << Utf8(both);

    // NSpire reads names without regard to case: A and a are two names.
    const SymScalar lower = Var(L"a", 1);
    const std::wstring nspire = ScalarProcedure(Systems()[4], Intermediate(L"A", lower * Int(2)) + lower);
    EXPECT_EQ(LinesOf(nspire)[0], L"define function(a) = Func") << Utf8(nspire);
    EXPECT_EQ(LinesOf(nspire)[1], L":Local A_") << Utf8(nspire);

    // A caller's procedure name passes the same table.
    EXPECT_EQ(LinesOf(ScalarProcedure(Systems()[0], measurement, L"Pi"))[0], L"Pi_ := proc(");

    // A protected name in a Maxima option variable's place.
    const std::wstring maxima = ScalarProcedure(Systems()[3], Intermediate(L"numer", Var(L"x", 1) * Int(2)) + Int(1));
    EXPECT_NE(maxima.find(L"numer_ : "), std::wstring::npos) << Utf8(maxima);
    EXPECT_EQ(maxima.find(L"numer : "), std::wstring::npos) << Utf8(maxima);
}

TEST(AlgebraExportTest, ANameThatWouldEndItselfIsSpelledByItsCodes)
{
    // Document names are untrusted: one that closes the parameter list and runs a command, one
    // with a quote, one beginning with a digit, a Greek letter.
    const SymScalar hostile = Var(L"x); quit(); (", 1);
    const SymScalar quoted = Var(L"`q`", 2);
    const SymScalar digit = Var(L"1st", 3);
    const SymScalar greek = Var(L"\u03B1", 4);
    const SymScalar measurement = Intermediate(L"A", hostile * quoted) + digit * greek;
    struct Row
    {
        std::size_t system;
        std::wstring parameters;
    };
    const std::vector<Row> rows = {
        {0, L"v1st, v_u0060q_u0060, x_u0029_u003B_u0020quit_u0028_u0029_u003B_u0020_u0028, alpha )"},
        {1, L"v1st, v_u0060q_u0060, x_u0029_u003B_u0020quit_u0028_u0029_u003B_u0020_u0028, `&alpha;` )"},
        {3, L"v1st, v_u0060q_u0060, x_u0029_u003B_u0020quit_u0028_u0029_u003B_u0020_u0028, %alpha ) := ( "},
        {5, L""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(Systems()[row.system].name);
        const std::wstring text = ScalarProcedure(Systems()[row.system], measurement);
        EXPECT_TRUE(Balanced(text)) << Utf8(text);
        EXPECT_EQ(text.find(L"quit()"), std::wstring::npos) << Utf8(text);
        // No quote but MuPAD's own quoted Greek letter.
        EXPECT_EQ(text.find(L"`q"), std::wstring::npos) << Utf8(text);
        if (!row.parameters.empty())
        {
            EXPECT_EQ(LinesOf(text)[1].substr(0, row.parameters.size()), row.parameters) << Utf8(text);
        }
    }
    // Mathematica and the TI-Nspire keep the Greek letter; Mathematica spells the code after "$".
    const std::wstring mathematica = ScalarProcedure(Systems()[5], measurement);
    EXPECT_NE(mathematica.find(L"(v1st*\u03B1)"), std::wstring::npos) << Utf8(mathematica);
    EXPECT_NE(mathematica.find(L"x$u0029$u003B"), std::wstring::npos) << Utf8(mathematica);
    const std::wstring nspire = ScalarProcedure(Systems()[4], Var(L"_v", 1) * Intermediate(L"A", greek));
    EXPECT_EQ(LinesOf(nspire)[0], L"define function(v_v, \u03B1) = Func") << Utf8(nspire);
}

// ---------------------------------------------------------------------------------------
// Maxima runs its texts

namespace
{
// One batch file: each case's text with ";" appended, then a line per call that prints
// "VALUE" and the number; the numbers maxima printed.
std::vector<double> RunMaxima(const std::string& program)
{
    EXPECT_TRUE(ToolAvailable("maxima")) << "maxima is missing: run scripts/install-deps";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "check.mac", program + "quit()$\n");
    const ToolResult result =
        RunTool({"maxima", "--very-quiet", "--run-string=batchload(\"check.mac\")$"}, folder.Path());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<double> numbers;
    for (const std::string& line : Lines(result.output))
        if (line.rfind("VALUE ", 0) == 0)
            numbers.push_back(std::strtod(line.c_str() + 6, nullptr));
    if (numbers.empty())
        ADD_FAILURE() << result.output << "\n" << program;
    return numbers;
}

std::vector<Case> MaximaCases()
{
    std::vector<Case> cases;
    cases.push_back({"distance with an intermediate value",
                     [] {
                         SymScalar x = Var(L"x", 1.5), y = Var(L"y", 2);
                         SymScalar a = Intermediate(L"A", pow(x - Int(3), Int(2)) + pow(y - Int(4), Int(2)));
                         SymScalar b = Intermediate(L"B", sqrt(a) * x);
                         return b / Int(2) + a;
                     },
                     {},
                     {{{1.5, 2}, {Hypot(-1.5, -2) * 1.5 / 2 + 6.25}}, {{-2, 7.5}, {Hypot(-5, 3.5) * -1 + 37.25}}}});
    cases.push_back({"functions and pi",
                     [] {
                         SymScalar x = Var(L"x", 1.5), y = Var(L"y", 2);
                         SymScalar c = Intermediate(L"c", x + Int(2));
                         return fabs(y - Int(5)) * cosh(x) + exp(y) * log(c) + atan(x) + sinh(y) + tanh(x) +
                                Pi() * y + floor(y * Rational(1, 3)) + atan2(y, x) + sin(c) * cos(x) + ceil(x);
                     },
                     {},
                     {{{1.5, 2},
                       {3 * std::cosh(1.5) + std::exp(2.0) * std::log(3.5) + std::atan(1.5) + std::sinh(2.0) +
                        std::tanh(1.5) + M_PI * 2 + 0 + std::atan2(2.0, 1.5) + std::sin(3.5) * std::cos(1.5) + 2}}}});
    cases.push_back({"powers and roots",
                     [] {
                         SymScalar x = Var(L"x", 1.5), y = Var(L"y", 2);
                         SymScalar a = Intermediate(L"a", x + Int(1));
                         return pow(a, Rational(1, 3)) + pow(y, Int(3)) + pow(x, y) + Real(0.00001);
                     },
                     {},
                     {{{1.5, 2}, {std::cbrt(2.5) + 8 + 2.25 + 0.00001}}}});
    // Names that would rebind Maxima's own: an option variable and a function.
    cases.push_back({"protected names",
                     [] {
                         SymScalar x = Var(L"sin", 1.5);
                         SymScalar a = Intermediate(L"numer", x * Int(2));
                         return sin(a) + a;
                     },
                     {},
                     {{{1.5}, {std::sin(3.0) + 3}}}});
    // A name that would close the parameter list and stop maxima if it were spliced raw.
    cases.push_back({"a name that would end itself",
                     [] {
                         SymScalar x = Var(L"x); quit(); (", 1.5);
                         return Intermediate(L"A", x * x) + x;
                     },
                     {},
                     {{{1.5}, {3.75}}, {{-2}, {2}}}});
    cases.push_back({"a point",
                     {},
                     [] {
                         SymScalar x = Var(L"x", 1.5), y = Var(L"y", 2);
                         SymScalar a = Intermediate(L"A", pow(x - Int(3), Int(2)) + pow(y - Int(4), Int(2)));
                         return SymVector(sqrt(a) * x, a - y);
                     },
                     {{{1.5, 2}, {2.5 * 1.5, 6.25 - 2}}}});
    cases.push_back({"a point without free variables",
                     {},
                     [] {
                         SymScalar a = Intermediate(L"A", Int(2) + Int(3));
                         return SymVector(a * Int(2), a + Int(1));
                     },
                     {{{}, {10, 6}}}});
    return cases;
}
} // namespace

TEST(AlgebraExportTest, MaximaRunsTheProceduresToTheIndependentAndTheEnginesValues)
{
    std::string program = "display2d:false$\n";
    std::vector<std::pair<std::string, double>> expected;
    for (const Case& one : MaximaCases())
    {
        const std::string arguments = Arguments(one.calls.front().arguments);
        if (one.scalar)
        {
            SymScalar scalar = one.scalar();
            scalar.Node()->Refresh();
            EXPECT_NEAR(scalar.Node()->NumericValue().value, one.calls.front().expected[0], 1e-12) << one.name;
            program += Utf8(scalar.AsMaxima()) + ";\n";
        }
        else
        {
            SymVector point = one.point();
            program += Utf8(point.AsMaxima()) + ";\n";
        }
        for (const Call& call : one.calls)
        {
            const std::string invocation = "float(proc(" + Arguments(call.arguments) + "))";
            if (one.scalar)
                program += "print(\"VALUE\", " + invocation + ")$\n";
            else
                program += "block([v: " + invocation + "], print(\"VALUE\", v[1]), print(\"VALUE\", v[2]))$\n";
            for (double value : call.expected)
                expected.emplace_back(std::string(one.name) + " at (" + Arguments(call.arguments) + ")", value);
        }
    }
    const std::vector<double> printed = RunMaxima(program);
    ASSERT_EQ(printed.size(), expected.size()) << program;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(printed[i], expected[i].second, 1e-12 * std::max(1.0, std::fabs(expected[i].second)))
            << expected[i].first << "\n" << program;
}

TEST(AlgebraExportTest, AFiguresMeasuredDistanceCopiedAsMaximaRunsToTheFiguresValue)
{
    // The triangle of three sides p, q, r (its third corner on two circles, which the engine
    // writes with intermediate values) and a free point; the distance is copied as Maxima.
    FacadeFigure figure;
    const KRGObject d = figure.Point(0, -3);
    const KRGObject c = figure.Point(4, 3), b = figure.Point(4, 0), a = figure.Point(0, 0);
    ASSERT_TRUE(figure.facade.AddDistance(a, b, SymScalar(std::wstring(L"p"), KRReal(4.0), false)));
    ASSERT_TRUE(figure.facade.AddDistance(b, c, SymScalar(std::wstring(L"q"), KRReal(3.0), false)));
    ASSERT_TRUE(figure.facade.AddDistance(c, a, SymScalar(std::wstring(L"r"), KRReal(5.0), false)));
    ASSERT_EQ(figure.facade.ResolveConstraints(), 0);
    SymScalar distance = figure.facade.MeasureDistance(c, d);
    const double truth = figure.facade.MeasureDistanceReal(c, d).value;
    ASSERT_NEAR(truth, std::sqrt(4.0 * 4.0 + 6.0 * 6.0), 1e-9);
    ASSERT_TRUE(distance.ContainsType(RVType::IntermediateVariable));

    MaximaCodeGenerator analysis;
    SymScalarList results;
    results.Append(distance);
    SymScalarList parameters;
    SymScalarList intermediates;
    analysis.CollectVariables(results, parameters, intermediates);
    std::vector<double> arguments;
    for (const SymScalar& parameter : parameters)
        arguments.push_back(parameter.Node()->NumericValue().value);
    const std::string text = Utf8(distance.AsMaxima());
    EXPECT_EQ(text.rfind("proc(", 0), 0u) << text;
    const std::vector<double> printed =
        RunMaxima(text + ";\nprint(\"VALUE\", float(proc(" + Arguments(arguments) + ")))$\n");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NEAR(printed[0], truth, 1e-9) << text;
}

// ---------------------------------------------------------------------------------------
// The Mathematica app's DynamicModule

namespace
{
// The app writer's opening, then the generator's text for the outputs.
std::wstring DynamicModule(const SymScalarList& outputs)
{
    IndentWriter w;
    w.AddLine(L"Panel@DynamicModule[ {");
    MathematicaDynamicModuleCodeGenerator generator;
    EXPECT_EQ(generator.WriteOutputsProcedure(L"", outputs, w), 0);
    return w.Text();
}
} // namespace

TEST(AlgebraExportTest, TheDynamicModuleListsItsVariablesAndAssignsTheComputedOnes)
{
    const SymScalar x = Var(L"x", 0);
    const SymScalar y = Var(L"y", 2.5);
    const SymScalar a = Intermediate(L"a", x * y);
    SymScalarList outputs;
    outputs.Append(Intermediate(L"P", a + x));
    outputs.Append(Var(L"Q", 1));
    const std::wstring text = DynamicModule(outputs);
    ExpectLines(text, {L"Panel@DynamicModule[ {", L"x=0.0, y=2.5, a, P, Q},    a =Dynamic@ (x*y);",
                       L"    P =Dynamic@ (a+x);"});
    EXPECT_TRUE(Balanced(text + L"]")) << Utf8(text);
}

TEST(AlgebraExportTest, TheDynamicModuleClosesItsListWhateverComesLast)
{
    const SymScalar x = Var(L"x", 0.00001);
    const SymScalar a = Intermediate(L"a", x * Int(2));
    // Without computed outputs nothing follows the list: "}," closes it at once.
    EXPECT_EQ(DynamicModule(SymScalarList()), L"Panel@DynamicModule[ {\n},");

    // Driven directly without outputs, the last entry written closes the list.
    struct Row
    {
        const char* name;
        std::vector<SymScalar> parameters;
        std::vector<SymScalar> intermediates;
        std::wstring expected;
    };
    const std::vector<Row> rows = {
        {"a free variable last", {x, Var(L"y", 1e20)}, {}, L"x=1*^-5, y=1*^20},"},
        {"an intermediate value last", {x}, {a}, L"x=1*^-5, a},    a =Dynamic@ (x*2);\n"},
        {"nothing", {}, {}, L"},"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MathematicaDynamicModuleCodeGenerator generator;
        IndentWriter w;
        generator.WriteProcedureHead(L"", SymScalarList(), ListOf(row.parameters), ListOf(row.intermediates), w);
        generator.WriteAssignments(ListOf(row.intermediates), w);
        EXPECT_EQ(w.Text(), row.expected);
    }
}

TEST(AlgebraExportTest, TheDynamicModuleWritesNumbersAsMathematicaReadsThem)
{
    const std::vector<std::pair<KRReal, std::wstring>> rows = {
        {KRReal(2.5), L"2.5"},
        {KRReal(0.0), L"0.0"},
        {KRReal(-3e-13), L"0.0"},
        {KRReal(1e-5), L"1*^-5"},
        {KRReal(-1.25e21), L"-1.25*^21"},
        {KRReal(0.1), L"0.1"},
        {KRReal().SetKind(KRReal::PlusInfinity), L"Infinity"},
        {KRReal().SetKind(KRReal::MinusInfinity), L"-Infinity"},
        {KRReal().SetKind(KRReal::Indeterminate), L"Indeterminate"},
    };
    for (const auto& [value, text] : rows)
        EXPECT_EQ(MathematicaDynamicModuleCodeGenerator::NumberText(value), text) << value.value;
}

TEST(AlgebraExportTest, TheDynamicModuleRenamesAProtectedVariable)
{
    SymScalarList outputs;
    outputs.Append(Intermediate(L"P", Var(L"E", 1) * Int(2)));
    const std::wstring text = DynamicModule(outputs);
    EXPECT_EQ(LinesOf(text)[1], L"E$=1, P},    P =Dynamic@ (E$*2);") << Utf8(text);
}

} // namespace file_AlgebraExportTest
