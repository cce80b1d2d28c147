#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Relations.h"
#include "engine/core/Builders.h"
#include "engine/core/KRReal.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/codegen/CFamilyGenerators.h"
#include "output/codegen/CodeGeneratorFactory.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace file_CFamilyTextTest {

using namespace algebra_building;
using namespace codegen_testing;

namespace
{
// The distance from (x, y) to (3, 4) through one intermediate value, the squared distance.
struct Distance
{
    SymScalar a = Intermediate(L"a", pow(X() - Int(3), Int(2)) + pow(Y() - Int(4), Int(2)));
    SymScalar e = sqrt(a);
};

using Make = std::function<std::unique_ptr<CCodeGenerator>()>;

template <class Generator>
Make Maker()
{
    return [] { return std::make_unique<Generator>(); };
}

// The code text of an expression in a fresh generator of the target, for the expected lines:
// the expressions' own texts are checked by compiling them (CompiledExportTest).
std::wstring Code(const Make& make, const SymScalar& expression)
{
    return make()->CodeText(expression);
}

std::wstring Replaced(std::wstring line, const std::wstring& mark, const std::wstring& text)
{
    for (std::size_t at = line.find(mark); at != std::wstring::npos; at = line.find(mark, at + text.size()))
        line.replace(at, mark.size(), text);
    return line;
}
} // namespace

TEST(CFamilyTextTest, AScalarWithAnIntermediateValueIsAWholeFunction)
{
    struct Case
    {
        const char* target;
        Make make;
        std::vector<std::wstring> lines;
    };
    const std::vector<std::wstring> c = {L"double f(", L"     double x ,", L"     double y )", L"{",
                                         L"    double a;", L"    a={D};", L"    return {E};", L"}"};
    const std::vector<std::wstring> managed = {L"double f(", L"     double x ,", L"     double y )", L"{",
                                               L"    double a = 0;", L"    a={D};", L"    return {E};", L"}"};
    const Case cases[] = {
        {"C", Maker<CCodeGenerator>(), c},
        {"C++", Maker<CppCodeGenerator>(), c},
        {"C#", Maker<CSharpCodeGenerator>(), managed},
        {"Java", Maker<JavaCodeGenerator>(), managed},
        {"JavaScript", Maker<JavaScriptCodeGenerator>(),
         {L"function f(", L"     x ,", L"     y )", L"{", L"    var a = 0;", L"    a={D};", L"    return {E};", L"}"}},
        {"ActionScript", Maker<ActionScriptCodeGenerator>(),
         {L"public function f(", L"     x:Number ,", L"     y:Number )", L"    :Number", L"{", L"    var a:Number;",
          L"    a={D};", L"    return {E};", L"}"}},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.target);
        Distance distance;
        const std::wstring text = one.make()->ExportScalarFunction(L"f", distance.e);
        std::vector<std::wstring> expected;
        const std::wstring definition = Code(one.make, static_cast<RVIntermediateVariable*>(distance.a.Node())->Definition());
        for (const std::wstring& line : one.lines)
            expected.push_back(Replaced(Replaced(line, L"{D}", definition), L"{E}", Code(one.make, distance.e)));
        EXPECT_EQ(LinesOf(text), expected) << std::string(text.begin(), text.end());
    }
}

TEST(CFamilyTextTest, AScalarWithoutIntermediateValuesIsItsBareExpression)
{
    SymScalar e = sqrt(pow(X() - Int(3), Int(2)));
    CCodeGenerator generator;
    EXPECT_EQ(generator.ExportScalarFunction(L"f", e), Code(Maker<CCodeGenerator>(), e));
}

TEST(CFamilyTextTest, ParametersComeInCanonicalOrderAndIntermediatesAfterWhatTheyUse)
{
    // y occurs before x, b is used by a, and a by the result.
    SymScalar b = Intermediate(L"b", Y() * Int(2));
    SymScalar a = Intermediate(L"a", b + X());
    SymScalar e = a * Y();
    CCodeGenerator generator;
    const std::vector<std::wstring> lines = LinesOf(generator.ExportScalarFunction(L"g", e));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], L"     double x ,");
    EXPECT_EQ(lines[2], L"     double y )");
    EXPECT_EQ(lines[4], L"    double b;");
    EXPECT_EQ(lines[5], L"    double a;");
    EXPECT_EQ(lines[6].substr(0, 6), L"    b=");
    EXPECT_EQ(lines[7].substr(0, 6), L"    a=");
}

TEST(CFamilyTextTest, AMeasurementThatIsAnIntermediateValueIsDeclaredFirstAndAssignedLast)
{
    SymScalar b = Intermediate(L"b", X() * Int(3));
    SymScalar a = Intermediate(L"a", b + Y());
    CCodeGenerator generator;
    const std::vector<std::wstring> lines = LinesOf(generator.ExportScalarFunction(L"f", a));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[4], L"    double a;");
    EXPECT_EQ(lines[5], L"    double b;");
    EXPECT_EQ(lines[6].substr(0, 6), L"    b=");
    EXPECT_EQ(lines[7].substr(0, 6), L"    a=");
    EXPECT_EQ(lines[8], L"    return a;");
}

TEST(CFamilyTextTest, WithoutFreeVariablesTheHeadClosesAtOnce)
{
    struct Case
    {
        const char* target;
        Make make;
        std::wstring head;
    };
    const Case cases[] = {
        {"C", Maker<CCodeGenerator>(), L"double f()"},
        {"C++", Maker<CppCodeGenerator>(), L"double f()"},
        {"C#", Maker<CSharpCodeGenerator>(), L"double f()"},
        {"Java", Maker<JavaCodeGenerator>(), L"double f()"},
        // Left open before: "function f(" followed by the body.
        {"JavaScript", Maker<JavaScriptCodeGenerator>(), L"function f()"},
        {"ActionScript", Maker<ActionScriptCodeGenerator>(), L"public function f()"},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.target);
        SymScalar a = Intermediate(L"a", Int(2) + Int(3));
        const std::vector<std::wstring> lines = LinesOf(one.make()->ExportScalarFunction(L"f", a * Int(2)));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], one.head);
        EXPECT_EQ(lines[1], one.target == std::string("ActionScript") ? L"    :Number" : L"{");
    }
}

TEST(CFamilyTextTest, AnEmptyNameWritesTheFunctionAsF)
{
    Distance distance;
    CCodeGenerator scalar;
    EXPECT_EQ(LinesOf(scalar.ExportScalarFunction(L"", distance.e))[0], L"double f(");
    CCodeGenerator vector;
    const std::vector<std::wstring> lines = LinesOf(vector.ExportVectorFunction(L"", SymVector(distance.e, X())));
    EXPECT_EQ(lines[0], L"void f(");
    EXPECT_EQ(lines[3], L"     double *f_x_ ,");
}

TEST(CFamilyTextTest, APointIsAProcedureWithOutParametersOrAnArray)
{
    struct Case
    {
        const char* target;
        Make make;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {"C", Maker<CCodeGenerator>(),
         {L"void p(", L"     double x ,", L"     double y ,", L"     double *p_x_ ,", L"     double *p_y_ )", L"{",
          L"    double p_x;", L"    double p_y;", L"    double a;", L"    a={D};", L"    p_x={X};", L"    p_y={Y};",
          L"    *p_x_ = p_x;", L"    *p_y_ = p_y;", L"}"}},
        {"C++", Maker<CppCodeGenerator>(),
         {L"void p(", L"     double x ,", L"     double y ,", L"     double &p_x_ ,", L"     double &p_y_ )", L"{",
          L"    double p_x;", L"    double p_y;", L"    double a;", L"    a={D};", L"    p_x={X};", L"    p_y={Y};",
          L"    p_x_ = p_x;", L"    p_y_ = p_y;", L"}"}},
        {"C#", Maker<CSharpCodeGenerator>(),
         {L"void p(", L"     double x ,", L"     double y ,", L"     out double p_x_ ,", L"     out double p_y_ )",
          L"{", L"    double p_x = 0;", L"    double p_y = 0;", L"    double a = 0;", L"    a={D};", L"    p_x={X};",
          L"    p_y={Y};", L"    p_x_ = p_x;", L"    p_y_ = p_y;", L"}"}},
        {"Java", Maker<JavaCodeGenerator>(),
         {L"void p(", L"     double x ,", L"     double y ,", L"     double[] p_v )", L"{", L"    double p_x = 0;",
          L"    double p_y = 0;", L"    double a = 0;", L"    a={D};", L"    p_x={X};", L"    p_y={Y};",
          L"    p_v[0] = p_x;", L"    p_v[1] = p_y;", L"}"}},
        {"JavaScript", Maker<JavaScriptCodeGenerator>(),
         {L"function p(", L"     x ,", L"     y ,", L"     p_v )", L"{", L"    var p_x = 0;", L"    var p_y = 0;",
          L"    var a = 0;", L"    a={D};", L"    p_x={X};", L"    p_y={Y};", L"    p_v[0] = p_x;", L"    p_v[1] = p_y;",
          L"}"}},
        {"ActionScript", Maker<ActionScriptCodeGenerator>(),
         {L"public function p(", L"     x:Number ,", L"     y:Number ,", L"     p_v:Array)", L":void", L"{",
          L"    var p_x:Number;", L"    var p_y:Number;", L"    var a:Number;", L"    a={D};", L"    p_x={X};",
          L"    p_y={Y};", L"    p_v[0] = p_x;", L"    p_v[1] = p_y;", L"}"}},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.target);
        Distance distance;
        SymScalar y = distance.e * Y();
        const std::wstring text = one.make()->ExportVectorFunction(L"p", SymVector(distance.e, y));
        const std::wstring definition = Code(one.make, static_cast<RVIntermediateVariable*>(distance.a.Node())->Definition());
        std::vector<std::wstring> expected;
        for (const std::wstring& line : one.lines)
            expected.push_back(Replaced(Replaced(Replaced(line, L"{D}", definition), L"{X}", Code(one.make, distance.e)),
                                        L"{Y}", Code(one.make, y)));
        EXPECT_EQ(LinesOf(text), expected) << std::string(text.begin(), text.end());
    }
}

TEST(CFamilyTextTest, APointWithoutIntermediateValuesIsTwoAssignments)
{
    SymScalar x = X() + Int(1);
    SymScalar y = Y() * Int(2);
    CCodeGenerator generator;
    const std::wstring text = generator.ExportVectorFunction(L"f", SymVector(x, y));
    EXPECT_EQ(LinesOf(text), (std::vector<std::wstring>{L"    f_x=" + Code(Maker<CCodeGenerator>(), x) + L";",
                                                         L"    f_y=" + Code(Maker<CCodeGenerator>(), y) + L";"}));
}

TEST(CFamilyTextTest, PiecewiseTextsEndInZeroOrInTheOtherwiseValue)
{
    SymScalar condition(new InequalityRValue(X(), Int(1), InequalityRValue::Less));
    SymScalar allConditional(new PiecewiseRValue(ListOf({SymScalar(new PieceRValue(Int(7), condition))})));
    SymScalar withOtherwise(new PiecewiseRValue(
        ListOf({SymScalar(new PieceRValue(Int(7), condition)), SymScalar(new OtherwiseRValue(Int(9)))})));
    SymScalar none(new PiecewiseRValue(SymScalarList()));
    CCodeGenerator generator;
    EXPECT_EQ(generator.CodeText(allConditional), L"(x<1.0?7.0:0)");
    EXPECT_EQ(generator.CodeText(withOtherwise), L"(x<1.0?7.0:9.0)");
    EXPECT_EQ(generator.PiecewiseText(*static_cast<PiecewiseRValue*>(none.Node())), L"()");
}

TEST(CFamilyTextTest, TheZeroTestIsOneParenthesisedSelect)
{
    struct Case
    {
        const char* target;
        Make make;
        std::wstring text;
    };
    const Case cases[] = {
        // C's abs takes an int: fabs.
        {"C", Maker<CCodeGenerator>(), L"(fabs(t)<1.0e-7 ? a : b)"},
        {"C++", Maker<CppCodeGenerator>(), L"(fabs(t)<1.0e-7 ? a : b)"},
        {"C#", Maker<CSharpCodeGenerator>(), L"(Math.Abs(t)<1.0e-7 ? a : b)"},
        {"Java", Maker<JavaCodeGenerator>(), L"(Math.abs(t)<1.0e-7 ? a : b)"},
        {"JavaScript", Maker<JavaScriptCodeGenerator>(), L"(Math.abs(t)<1.0e-7 ? a : b)"},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.target);
        EXPECT_EQ(one.make()->ZeroTestSelect(L"t", L"a", L"b"), one.text);
    }
}

TEST(CFamilyTextTest, FunctionNamesOfEachTarget)
{
    struct Case
    {
        const char* target;
        Make make;
        std::wstring ceiling;
        std::wstring absolute;
        std::wstring power;
        std::wstring atan2;
        std::wstring pi;
    };
    const Case cases[] = {
        {"C", Maker<CCodeGenerator>(), L"ceil(", L"fabs(", L"pow(", L"atan2(", L"3.1415926535897932"},
        // .NET has no Math.Ceil.
        {"C#", Maker<CSharpCodeGenerator>(), L"Math.Ceiling(", L"Math.Abs(", L"Math.Pow(", L"Math.Atan2(", L"Math.PI"},
        {"Java", Maker<JavaCodeGenerator>(), L"Math.ceil(", L"Math.abs(", L"Math.pow(", L"Math.atan2(", L"Math.PI"},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.target);
        auto has = [&](const SymScalar& e, const std::wstring& part) {
            const std::wstring text = one.make()->CodeText(e);
            EXPECT_NE(text.find(part), std::wstring::npos) << std::string(text.begin(), text.end());
        };
        has(ceil(X()), one.ceiling);
        has(fabs(X()), one.absolute);
        has(pow(X(), Y()), one.power);
        has(atan2(Y(), X()), one.atan2);
        has(Pi() * X(), one.pi);
    }
}

TEST(CFamilyTextTest, ValuedDeclarationsWriteTheTargetsOwnNonFiniteLiterals)
{
    struct Case
    {
        const char* target;
        Make make;
        std::wstring plus;
        std::wstring minus;
        std::wstring nan;
    };
    const Case cases[] = {
        {"C", Maker<CCodeGenerator>(), L"    double v = INFINITY;", L"    double v = -INFINITY;", L"    double v = NAN;"},
        {"C#", Maker<CSharpCodeGenerator>(), L"    double v = double.PositiveInfinity;",
         L"    double v = double.NegativeInfinity;", L"    double v = double.NaN;"},
        {"Java", Maker<JavaCodeGenerator>(), L"    double v = Double.POSITIVE_INFINITY;",
         L"    double v = Double.NEGATIVE_INFINITY;", L"    double v = Double.NaN;"},
        {"JavaScript", Maker<JavaScriptCodeGenerator>(), L"    var v = Infinity;", L"    var v = -Infinity;",
         L"    var v = NaN;"},
        {"ActionScript", Maker<ActionScriptCodeGenerator>(), L"    var v:Number = Infinity;",
         L"    var v:Number = -Infinity;", L"    var v:Number = NaN;"},
    };
    auto declaration = [](const Make& make, const KRReal& value) {
        SymScalar v(std::wstring(L"v"), value, false);
        SymScalarList outputs;
        outputs.Append(v + Int(1));
        IndentWriter w;
        make()->WriteInlineComputation(outputs, w);
        return w.Text();
    };
    KRReal plus;
    plus.kind = KRReal::PlusInfinity;
    KRReal minus;
    minus.kind = KRReal::MinusInfinity;
    KRReal nan;
    nan.kind = KRReal::Indeterminate;
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.target);
        EXPECT_EQ(declaration(one.make, plus), one.plus + L"\n");
        EXPECT_EQ(declaration(one.make, minus), one.minus + L"\n");
        EXPECT_EQ(declaration(one.make, nan), one.nan + L"\n");
    }
    CCodeGenerator c;
    EXPECT_EQ(c.NumberLiteral(KRReal(1e-13)), L"0.0");
    EXPECT_EQ(c.NumberLiteral(KRReal(2.0 / 3.0)), L"0.66666667");
}

TEST(CFamilyTextTest, DocumentNamesNeverBecomeKeywordsOrLibraryNames)
{
    struct Case
    {
        const char* target;
        Make make;
        const wchar_t* name;
    };
    const Case cases[] = {
        {"C keyword", Maker<CCodeGenerator>(), L"double"},
        {"C library", Maker<CCodeGenerator>(), L"pow"},
        {"C# class", Maker<CSharpCodeGenerator>(), L"Math"},
        {"Java keyword", Maker<JavaCodeGenerator>(), L"boolean"},
        {"JavaScript keyword", Maker<JavaScriptCodeGenerator>(), L"var"},
        {"JavaScript runtime", Maker<JavaScriptCodeGenerator>(), L"safePow"},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.target);
        SymScalar v = Var(one.name, 1.0);
        SymScalar a = Intermediate(L"a", v * Int(2));
        const std::wstring text = one.make()->ExportScalarFunction(L"f", a + v);
        const std::wstring renamed = std::wstring(one.name) + L"_2";
        EXPECT_NE(text.find(L" " + renamed + L" )"), std::wstring::npos) << std::string(text.begin(), text.end());
    }
    // The function name passes the same table.
    CCodeGenerator generator;
    SymScalar a = Intermediate(L"a", X() * Int(2));
    EXPECT_EQ(LinesOf(generator.ExportScalarFunction(L"int", a))[0], L"double int_2(");
}

TEST(CFamilyTextTest, GeneratorsSharingATableSpellANameAlike)
{
    CodeIdentifiers shared;
    CCodeGenerator first;
    first.ShareIdentifiers(shared);
    CCodeGenerator second;
    second.ShareIdentifiers(shared);
    SymScalar primed = Var(L"x'", 1.0);
    EXPECT_EQ(first.CodeText(primed), second.CodeText(primed));
    EXPECT_EQ(shared.Identifier(L"x'"), first.CodeText(primed));
}

TEST(CFamilyTextTest, ExportingLeavesTheCallersGraphAsItWas)
{
    // Two nodes of one variable: the consolidation would make them one.
    SymScalar x1 = X();
    SymScalar x2 = X();
    SymScalar a = Intermediate(L"a", x1 * Int(2));
    SymScalar e = a + x2;
    RValue* sum = e.Node();
    RValue* firstOperand = sum->GetOperand1().Node();
    RValue* secondOperand = sum->GetOperand2().Node();
    CCodeGenerator generator;
    const std::wstring once = generator.ExportScalarFunction(L"f", e);
    CCodeGenerator again;
    EXPECT_EQ(again.ExportScalarFunction(L"f", e), once);
    EXPECT_EQ(e.Node()->GetOperand1().Node(), firstOperand);
    EXPECT_EQ(e.Node()->GetOperand2().Node(), secondOperand);
    EXPECT_EQ(static_cast<RVIntermediateVariable*>(a.Node())->Definition().Node()->GetOperand1().Node() == x1.Node() ||
                  static_cast<RVIntermediateVariable*>(a.Node())->Definition().Node()->GetOperand2().Node() == x1.Node(),
              true);
    // One parameter x, not two.
    EXPECT_EQ(LinesOf(once)[1], L"     double x )");
}

TEST(CFamilyTextTest, AFunctionExportValueIsWrittenAsItsFunction)
{
    class Recording : public CCodeGenerator
    {
    public:
        int WriteAuxiliaryFunction(const std::wstring& name, const SymScalar&, const SymScalar& variable,
                                   IndentWriter& w) override
        {
            w.AppendRaw(L"aux " + name + L" of " + CodeText(variable));
            return 0;
        }
    };
    SymScalar t = Var(L"t", 0.5);
    SymScalar exported(new RVIntermediateVariableForFunctionExport(Var(L"F", 0.0), t * Int(2), t));
    Recording generator;
    SymScalarList outputs;
    outputs.Append(exported + Int(1));
    IndentWriter w;
    generator.WriteInlineComputation(outputs, w);
    EXPECT_NE(w.Text().find(L"aux F of t"), std::wstring::npos) << std::string(w.Text().begin(), w.Text().end());
}

TEST(CFamilyTextTest, TheJavaScriptAppProcedureHasNoParameterLines)
{
    SymScalar b = Intermediate(L"b", pow(X(), Rational(1, 3)));
    SymScalar out = Intermediate(L"JGOB1X", b + Y());
    SymScalarList outputs;
    outputs.Append(out);
    JavaScriptCodeGenerator generator;
    generator.SetSafePower(true);
    IndentWriter w;
    EXPECT_EQ(generator.WriteOutputsProcedure(L"recalcGeometry", outputs, w), 0);
    const std::vector<std::wstring> lines = LinesOf(w.Text());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], L"function recalcGeometry(");
    EXPECT_EQ(lines[1], L"){");
    EXPECT_EQ(lines[2], L"    var b = 0;");
    EXPECT_EQ(lines[3].substr(0, 15), L"    b=safePow(x");
    EXPECT_EQ(lines.back(), L"}");
}

TEST(CFamilyTextTest, LoopsAndConditionalsNestAndNeverGoBelowLevelZero)
{
    CCodeGenerator generator;
    IndentWriter w;
    generator.BeginForLoop(L"i", L"0", L"10", L"1", w);
    generator.WriteStatement(L"s", L"s+i", w);
    generator.EndForLoop(L"i", w);
    generator.BeginIf(L"s>3", w);
    generator.WriteElse(w);
    generator.EndIf(w);
    generator.EndIf(w);
    EXPECT_EQ(w.Level(), 0);
    EXPECT_EQ(LinesOf(w.Text()),
              (std::vector<std::wstring>{L"for(i = 0;i<=10;i+= 1)", L"{", L"        s = s+i;", L"}", L"if (s>3)", L"{",
                                         L"}", L"else", L"{", L"}", L"}"}));
    generator.DeclarePrototype(L"g", L"double t");
    EXPECT_EQ(generator.prototypeWriter.Text(), L"double g(double t);\n\n");
    EXPECT_EQ(generator.NewAuxiliaryName(), L"F__f0");
    EXPECT_EQ(generator.NewAuxiliaryName(), L"F__f1");
}

TEST(CFamilyTextTest, TheDifferentialEquationHeadTypesItsArrays)
{
    struct Case
    {
        const char* target;
        Make make;
        std::wstring head;
    };
    const Case cases[] = {
        {"C", Maker<CCodeGenerator>(), L"void ODEFunction (double t,double* ODEX,double* ODEY)"},
        {"C#", Maker<CSharpCodeGenerator>(), L"void ODEFunction (double t,double[] ODEX,double[] ODEY)"},
        {"Java", Maker<JavaCodeGenerator>(), L"void ODEFunction (double t,double[] ODEX,double[] ODEY)"},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.target);
        IndentWriter w;
        one.make()->WriteODEFunctionHead(L"ODEY", L"ODEFunction", L"ODEX", L"t", w);
        EXPECT_EQ(LinesOf(w.Text()), (std::vector<std::wstring>{one.head, L"{"}));
    }
}

TEST(CFamilyTextTest, TheFactoryMakesTheBuiltTargetsOnly)
{
    OutputCodeGeneratorFactory factory;
    for (Syntax built :
         {Syntax::C, Syntax::Cpp, Syntax::CSharp, Syntax::Java, Syntax::JavaScript, Syntax::ActionScript, Syntax::Lua,
          Syntax::Matlab, Syntax::VB, Syntax::VBA, Syntax::Maple, Syntax::MuPAD, Syntax::Derive, Syntax::Maxima,
          Syntax::NSpire, Syntax::Mathematica})
        EXPECT_NE(factory.Make(built), nullptr);
    for (Syntax other : {Syntax::Engine})
        EXPECT_EQ(factory.Make(other), nullptr);
}

TEST(CFamilyTextTest, TheScalarExportsGoThroughTheRegisteredGenerators)
{
    Distance distance;
    SymScalar e = distance.e;
    EXPECT_EQ(LinesOf(e.AsC(L"d"))[0], L"double d(");
    EXPECT_EQ(LinesOf(e.AsJavaScript(L"d"))[0], L"function d(");
    EXPECT_EQ(LinesOf(e.AsCSharp(L"d"))[4], L"    double a = 0;");
    SymVector point(distance.e, Y());
    EXPECT_EQ(LinesOf(point.AsCpp(L"p"))[3], L"     double &p_x_ ,");
}

} // namespace file_CFamilyTextTest
