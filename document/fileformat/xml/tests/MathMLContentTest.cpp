// Content MathML read into expressions through the text entry, over the real XML layer.

#include <gtest/gtest.h>

#include "NamedFunctionDouble.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/algebra/Assumptions.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Lists.h"
#include "engine/algebra/Relations.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/mathlayout/MathMLEntry.h"
#include "engine/testing/AlgebraBuilding.h"

#include <string>

namespace file_MathMLContentTest {

namespace {

using namespace algebra_building;

class MathMLContent : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InstallXMLDOMReader();
        InstallNamedFunctionDouble();
    }

    // The scalar read from the markup (without evaluation); a null handle when nothing came.
    static SymScalar Read(const std::wstring& markup, bool evaluate = false)
    {
        SymExpression target;
        EXPECT_TRUE(ParseMathMLExpression(target, markup, evaluate)) << "not read";
        SymScalar* scalar = ScalarIn(target);
        return scalar ? *scalar : SymScalar(static_cast<RValue*>(nullptr));
    }

    static std::wstring Math(const std::wstring& content) { return L"<math>" + content + L"</math>"; }
};

const std::wstring kX = L"<ci>x</ci>";

TEST_F(MathMLContent, SumOfAVariableAndANumber)
{
    SymScalar read = Read(Math(L"<apply><plus/>" + kX + L"<cn>1</cn></apply>"));
    auto* sum = SumRValue::From(read.Node());
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(Text(read), Text(Sum({Var(L"x"), Int(1)})));
}

TEST_F(MathMLContent, Numbers)
{
    struct Case
    {
        const char* what;
        std::wstring cn;
        std::wstring expected;  // evaluated engine text; empty: nothing added
    };
    const Case cases[] = {
        {"rational", L"<cn type=\"rational\">1<sep/>3</cn>", Text(Rational(1, 3))},
        {"integer in parentheses", L"<cn type=\"integer\">(-2)</cn>", Text(Int(-2))},
        {"integer with blanks round it", L"<cn type=\"integer\"> 5 </cn>", L"0"},
        {"integer by default", L"<cn>42</cn>", L"42"},
        {"leading blanks and a sign", L"<cn>  +7</cn>", L"7"},
        {"a big integer", L"<cn>123456789012345678901234567890</cn>", L"123456789012345678901234567890"},
        {"real", L"<cn type=\"real\">2.5</cn>", Text(Real(2.5))},
        {"real in parentheses", L"<cn type=\"real\">(-0.5)</cn>", Text(Real(-0.5))},
        {"unreadable real", L"<cn type=\"real\">2,5</cn>", L"0"},
        {"constant pi", L"<cn type=\"constant\">&pi;</cn>", Text(Pi())},
        {"constant infinity", L"<cn type=\"constant\">&infin;</cn>", Text(SymScalar(new RVInfiniteNumber(1)))},
        {"unknown constant", L"<cn type=\"constant\">e</cn>", L"0"},
        {"unknown type", L"<cn type=\"complex\">1</cn>", L"0"},
        {"empty", L"<cn/>", L""},
        {"rational without separator", L"<cn type=\"rational\">1</cn>", L"0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SymScalar read = Read(Math(c.cn));
        EXPECT_EQ(read.Node() ? EvaluatedText(read) : std::wstring(), c.expected);
    }
    auto* infinite = RVInfiniteNumber::From(Read(Math(L"<cn type=\"constant\">&infin;</cn>")).Node());
    ASSERT_NE(infinite, nullptr);
    EXPECT_EQ(Read(Math(L"<cn type=\"constant\">&infin;</cn>")).CachedValue().kind, KRReal::PlusInfinity);
}

TEST_F(MathMLContent, LongIntegersReadExactlyOrRefuseTheMarkup)
{
    // 2^4000 has 1205 digits: more than the reader once took, well within the integers.
    BigInteger power(std::int32_t{1});
    for (int i = 0; i < 4000; ++i)
        power.MultiplyBy2();
    const std::wstring digits = power.ToString();
    struct Case
    {
        const char* what;
        std::wstring cn;
        std::wstring expected;
    };
    const Case cases[] = {
        {"1205 digits", L"<cn>" + digits + L"</cn>", digits},
        {"1205 digits, negative", L"<cn>-" + digits + L"</cn>", L"(-" + digits + L")"},
        {"leading zeros do not count", L"<cn>" + std::wstring(400000, L'0') + L"7</cn>", L"7"},
        {"a long rational", L"<cn type=\"rational\">1<sep/>" + digits + L"</cn>", L"1/" + digits},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EvaluatedText(Read(Math(c.cn))), c.expected);
    }

    // Past what the engine's integers hold no value is right: the markup is refused and the
    // target keeps what it had, never a silent 0.
    const std::wstring tooLong(kBigIntegerMaxDigits + 1, L'9');
    const std::wstring refused[] = {
        Math(L"<cn>" + tooLong + L"</cn>"),
        Math(L"<apply><plus/>" + kX + L"<cn>" + tooLong + L"</cn></apply>"),
        Math(L"<cn type=\"rational\">1<sep/>" + tooLong + L"</cn>"),
        Math(L"<apply><root/><degree>" + tooLong + L"</degree>" + kX + L"</apply>"),
        // As many digits as the limit allows, but a value beyond the largest integer.
        Math(L"<cn>" + std::wstring(kBigIntegerMaxDigits, L'9') + L"</cn>"),
    };
    for (const std::wstring& markup : refused)
    {
        for (bool evaluate : {false, true})
        {
            SymExpression target(SymScalar(3));
            EXPECT_FALSE(ParseMathMLExpression(target, markup, evaluate));
            SymScalar* kept = ScalarIn(target);
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(Text(*kept), L"3");
        }
    }
}

TEST_F(MathMLContent, EmptyNumberAddsNothing)
{
    SymScalar read = Read(Math(L"<apply><plus/><cn/><cn>2</cn></apply>"));
    EXPECT_EQ(Text(read), Text(Sum({Int(2)})));
}

TEST_F(MathMLContent, Variables)
{
    SymScalar a = Read(Math(L"<ci variable-value=\"2.5\">a</ci>"));
    auto* variable = RVVariable::From(a.Node());
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->Name().AsString(), L"a");
    EXPECT_EQ(a.CachedValue().value, 2.5);
    EXPECT_EQ(a.Node()->Evaluate().CachedValue().value, 2.5);

    EXPECT_EQ(Text(Read(Math(L"<ci>   </ci>"))), L"0");
    EXPECT_EQ(Text(Read(Math(L"<ci>x\ny</ci>"))), L"xy");
    EXPECT_EQ(Text(Read(Math(L"<ci>&alpha;</ci>"))), L"\u03B1");

    SymScalar subscripted = Read(Math(L"<ci><msub><mi>x</mi><mn>1</mn></msub></ci>"));
    auto* named = RVVariable::From(subscripted.Node());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Name().GetKind(), NameKind::Subscript);
    EXPECT_EQ(Text(subscripted), Text(SymScalar(KRName(L"x", L"1"), KRReal(0), false)));
}

TEST_F(MathMLContent, RootsIntegralsAndLists)
{
    SymScalar x = Var(L"x");
    EXPECT_EQ(Text(Read(Math(L"<apply><root/><degree><cn>3</cn></degree>" + kX + L"</apply>"))),
              Text(pow(x, SymScalar(1) / SymScalar(3))));
    EXPECT_EQ(Text(Read(Math(L"<apply><root/>" + kX + L"</apply>"))), Text(sqrt(x)));

    const std::wstring limits = L"<bvar>" + kX + L"</bvar><lowlimit><cn>0</cn></lowlimit><uplimit><cn>1</cn></uplimit>";
    SymScalar definite = Read(Math(L"<apply><int/>" + limits + kX + L"</apply>"));
    auto* integral = IntegralRValue::From(definite.Node());
    ASSERT_NE(integral, nullptr);
    EXPECT_EQ(Text(integral->Variable()), L"x");
    EXPECT_EQ(Text(integral->Upper()), L"1");
    EXPECT_NE(IndefiniteIntegralRValue::From(Read(Math(L"<apply><int/><bvar>" + kX + L"</bvar>" + kX + L"</apply>")).Node()),
              nullptr);
    EXPECT_EQ(Read(Math(L"<apply><int/><bvar>" + kX + L"</bvar><lowlimit><cn>0</cn></lowlimit>" + kX + L"</apply>")).Node(),
              nullptr);

    SymScalar list = Read(Math(L"<apply><list/><cn>1</cn><cn>2</cn></apply>"));
    ASSERT_NE(ListRValue::From(list.Node()), nullptr);
    EXPECT_EQ(Text(list), Text(SymScalar(new ListRValue(ListOf({Int(1), Int(2)})))));
}

TEST_F(MathMLContent, EquationsInsideAndOutsideLists)
{
    const std::wstring u1 = L"<ci><msub><mi>u</mi><mn>1</mn></msub></ci>";
    const std::wstring eq = L"<apply><eq/>" + u1 + L"<cn>5</cn></apply>";
    // Inside a list: the definition of an intermediate variable, which the list's expression
    // then uses in place of the name.
    SymScalar inside = Read(Math(L"<list><apply><plus/>" + u1 + L"<cn>1</cn></apply>" + eq + L"</list>"));
    ASSERT_NE(SumRValue::From(inside.Node()), nullptr);
    auto* used = RVIntermediateVariable::From(SumRValue::From(inside.Node())->Operands().begin()->Node());
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(Text(used->Definition()), L"5");

    // Elsewhere, or with a plain name on the left, an equation.
    EXPECT_NE(EqualRValue::From(Read(Math(eq)).Node()), nullptr);
    SymScalar plain = Read(Math(L"<apply><list/><ci>t</ci><apply><eq/><ci>u</ci><cn>5</cn></apply></apply>"));
    auto* list = ListRValue::From(plain.Node());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Operands().Count(), 2);
    EXPECT_NE(EqualRValue::From(list->Operands().CopyAt(1).Node()), nullptr);
}

FunctionApplication* ApplicationIn(const SymScalar& scalar)
{
    return dynamic_cast<FunctionApplication*>(scalar.Node());
}

TEST_F(MathMLContent, FunctionForms)
{
    const std::wstring f = L"<fn><ci>f</ci></fn>";
    SymScalar applied = Read(Math(L"<apply>" + f + kX + L"</apply>"));
    FunctionApplication* application = ApplicationIn(applied);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->Function()->Kind(), FunctionKind::Generic);
    EXPECT_EQ(Text(application->Operand()), L"x");

    // A "ci" operator applies the named function too; a reserved name gives its own node.
    EXPECT_EQ(Text(Read(Math(L"<apply><ci>sin</ci>" + kX + L"</apply>"))), Text(sin(Var(L"x"))));

    // The derivative of f, moved from the placeholder to x; twice nested, the second one.
    const std::wstring derivative = L"<apply><diff/>" + f + L"</apply>";
    SymScalar first = Read(Math(L"<apply>" + derivative + kX + L"</apply>"));
    ASSERT_NE(ApplicationIn(first), nullptr);
    EXPECT_EQ(ApplicationIn(first)->Function()->Kind(), FunctionKind::Derivative);
    EXPECT_EQ(Text(ApplicationIn(first)->Operand()), L"x");
    SymScalar second = Read(Math(L"<apply><apply><diff/>" + derivative + L"</apply>" + kX + L"</apply>"));
    ASSERT_NE(ApplicationIn(second), nullptr);
    auto* outer = dynamic_cast<SymDerivativeFunction*>(ApplicationIn(second)->Function().Get());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->Differentiated()->Kind(), FunctionKind::Derivative);

    // An "fn" with nothing to apply to gives nothing.
    EXPECT_EQ(Read(Math(L"<apply>" + f + L"</apply>")).Node(), nullptr);

    SymScalar interpolated = Read(Math(L"<apply><fn><ci>interpolate</ci></fn><apply><list/><cn>0</cn><cn>0</cn>"
                                       L"<cn>1</cn><cn>2</cn></apply><cn type=\"real\">0.5</cn></apply>"));
    ASSERT_NE(InterpolationFunction::From(interpolated.Node()), nullptr);
    EXPECT_NEAR(interpolated.Node()->Evaluate().CachedValue().value, 1.0, 1e-12);
}

TEST_F(MathMLContent, FunctionDefinitions)
{
    SymScalar definition = Read(Math(L"<apply><eq/><apply><fn><ci>f</ci></fn>" + kX +
                                     L"</apply><apply><power/>" + kX + L"<cn>2</cn></apply></apply>"));
    auto* defined = FunctionDefinition::From(definition.Node());
    ASSERT_NE(defined, nullptr);
    FunctionApplication* left = ApplicationIn(defined->Left());
    ASSERT_NE(left, nullptr);
    auto* generic = dynamic_cast<SymGenericFunction*>(left->Function().Get());
    ASSERT_NE(generic, nullptr);
    EXPECT_TRUE(generic->IsDefined());
    EXPECT_EQ(generic->ApplyNumeric(KRReal(3.0)).value, 9.0);
}

TEST_F(MathMLContent, ADefinitionThatReachesItsOwnFunctionStaysAnEquation)
{
    // f(x) = f(x) + 1 would make f its own definition: every evaluation would recurse.
    SymExpression target;
    ASSERT_TRUE(ParseMathMLExpression(target, Math(L"<apply><eq/><apply><ci>f</ci>" + kX + L"</apply>"
                                                   L"<apply><plus/><apply><ci>f</ci>" + kX + L"</apply><cn>1</cn></apply></apply>"),
                                      false));
    // The double makes a new function per name, so the two f are different objects; they
    // become one when the document consolidates its functions, so the equation stays.
    EXPECT_NE(EqualRValue::From(ScalarIn(target)->Node()), nullptr);
    EXPECT_EQ(FunctionDefinition::From(ScalarIn(target)->Node()), nullptr);

    // The same function object on both sides, as a shared registry would give it.
    SymScalar x = Var(L"x");
    SymFunction f(new SymGenericFunction(KRName(L"f"), SymFunction(), 0));
    SymScalar application(new FunctionApplication(f, x));
    ApplyEq eq(false, true);
    eq.AddOperand(SymExpression(application));
    eq.AddOperand(SymExpression(SymScalar(new SumRValue(ListOf({application, Int(1)})))));
    SymExpression built = eq.Build();
    EXPECT_NE(EqualRValue::From(ScalarIn(built)->Node()), nullptr);
    EXPECT_FALSE(dynamic_cast<SymGenericFunction*>(f.Get())->IsDefined());
}

TEST_F(MathMLContent, PartialDerivativeOrders)
{
    const std::wstring fx = L"<apply><fn><ci>f</ci></fn>" + kX + L"</apply>";
    auto order = [&](const std::wstring& cn) {
        SymScalar read = Read(Math(L"<apply><partialdiff/>" + kX + cn + fx + L"</apply>"));
        int depth = 0;
        if (FunctionApplication* application = ApplicationIn(read))
            for (SymFunction function = application->Function();
                 auto* derivative = dynamic_cast<SymDerivativeFunction*>(function.Get());
                 function = derivative->Differentiated())
                ++depth;
        return read.Node() ? depth : -1;
    };
    EXPECT_EQ(order(L"<cn>2</cn>"), 2);
    EXPECT_EQ(order(L"<cn>0</cn>"), 1);
    EXPECT_EQ(order(L"<cn type=\"real\">3.9</cn>"), 3);
    EXPECT_EQ(order(L"<cn>10</cn>"), 10);
    // An order from the input beyond any real use, or not a number at all, builds nothing.
    EXPECT_EQ(order(L"<cn>11</cn>"), -1);
    EXPECT_EQ(order(L"<cn>2000000000</cn>"), -1);
    EXPECT_EQ(order(L"<cn type=\"real\">1e300</cn>"), -1);
    EXPECT_EQ(order(L"<cn type=\"real\">nan</cn>"), -1);
    EXPECT_EQ(order(L"<cn type=\"constant\">&infin;</cn>"), -1);
    SymScalar once = Read(Math(L"<apply><partialdiff/>" + kX + fx + L"</apply>"));
    EXPECT_NE(ApplicationIn(once), nullptr);
}

TEST_F(MathMLContent, AnOdeListInElementFormKeepsEveryEquation)
{
    SymScalar t = Var(L"t");
    SymFunction y(new SymGenericFunction(KRName(L"y"), SymFunction(), 0));
    SymScalar yt(new FunctionApplication(y, t));
    SymScalar first(new EqualRValue(yt, Int(1), false, true));
    SymScalar second(new EqualRValue(yt, Int(2), false, true));
    SymScalar ode(new ODEListRValue(ListOf({first, second})));
    std::wstring markup = ode.AsMathMLContent(nullptr);
    ASSERT_EQ(markup.rfind(L"<odelist>", 0), 0u) << markup;

    SymScalar read = Read(Math(markup));
    auto* list = ODEListRValue::From(read.Node());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Operands().Count(), 2);
    EXPECT_EQ(Read(Math(L"<list><cn>4</cn></list>")).Node()->OperandCount(), 1);
    EXPECT_EQ(Read(Math(L"<list/>")).Node()->OperandCount(), 0);
}

TEST_F(MathMLContent, DefinitionsThatReferToEachOtherDoNotLinkIntoACycle)
{
    // u1 = u2 + 1 and u2 = u1 * 2: linking both would make each definition reach the other.
    const std::wstring u1 = L"<ci><msub><mi>u</mi><mn>1</mn></msub></ci>";
    const std::wstring u2 = L"<ci><msub><mi>u</mi><mn>2</mn></msub></ci>";
    SymScalar read = Read(Math(L"<list><apply><plus/>" + u1 + u2 + L"</apply>"
                               L"<apply><eq/>" + u1 + L"<apply><plus/>" + u2 + L"<cn>1</cn></apply></apply>"
                               L"<apply><eq/>" + u2 + L"<apply><times/>" + u1 + L"<cn>2</cn></apply></apply></list>"));
    ASSERT_NE(read.Node(), nullptr);
    // Walks that enter definitions end, and the first link stands.
    EXPECT_FALSE(Text(read).empty());
    SymScalar copy = read.Node()->Evaluate();
    EXPECT_TRUE(read.ContainsType(RVType::IntermediateVariable));
    auto* sum = SumRValue::From(read.Node());
    ASSERT_NE(sum, nullptr);
    auto* first = RVIntermediateVariable::From(sum->Operands().CopyAt(0).Node());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Definition().ContainsType(RVType::IntermediateVariable));
    auto* second = RVIntermediateVariable::From(sum->Operands().CopyAt(1).Node());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->Definition().ContainsType(RVType::IntermediateVariable));
}

TEST_F(MathMLContent, Assumptions)
{
    SymScalar read = Read(Math(L"<list>" + kX + L"<apply><gt/>" + kX + L"<cn>0</cn></apply></list>"));
    auto* withAssumptions = RVExpressionWithAssumptions::From(read.Node());
    ASSERT_NE(withAssumptions, nullptr);
    EXPECT_EQ(Text(withAssumptions->Result()), L"x");
    EXPECT_EQ(withAssumptions->Assumptions().Count(), 1);
}

TEST_F(MathMLContent, VectorsAndPoints)
{
    SymExpression target;
    ASSERT_TRUE(ParseMathMLExpression(target, Math(L"<vector><cn>1</cn><cn>2</cn></vector>"), false));
    EXPECT_EQ(target.Object()->Kind(), SymKind::Vector);
    ASSERT_TRUE(ParseMathMLExpression(target, Math(L"<matrix><matrixrow>" + kX + L"<cn>2</cn></matrixrow></matrix>"), false));
    EXPECT_EQ(target.Object()->Kind(), SymKind::Point);
}

TEST_F(MathMLContent, WhatTheExpressionWriterWritesReadsBack)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar y = Var(L"y");
    const SymScalar cases[] = {
        Sum({x, Int(1)}),
        Product({Int(3), x, y}),
        Pow(x, Int(2)),
        sin(x),
        sqrt(Sum({x, y})),
        fabs(x),
        log(x),
        SymScalar(new InequalityRValue(x, y, 1)),
        SymScalar(new ListRValue(ListOf({x, Int(2), y}))),
        SymScalar(new IntegralRValue(x, x, Int(0), Int(1))),
    };
    for (const SymScalar& expression : cases)
    {
        std::wstring markup = SymScalar(expression).AsMathMLContent(nullptr);
        SCOPED_TRACE(testing::Message() << std::string(markup.begin(), markup.end()));
        EXPECT_EQ(EvaluatedText(Read(Math(markup))), EvaluatedText(expression));
    }
}

TEST_F(MathMLContent, TheTextEntry)
{
    SymExpression target(SymScalar(7));
    // Not well-formed: false, target untouched.
    EXPECT_FALSE(ParseMathMLExpression(target, L"<math><apply><plus/></math>", false));
    EXPECT_EQ(target.AsString(kNumberFormatDefault), L"7");
    // Well-formed, nothing to read: true and empty.
    EXPECT_TRUE(ParseMathMLExpression(target, L"<math><mtext>hello</mtext></math>", false));
    EXPECT_TRUE(target.IsEmpty());
    // The first of two top-level expressions.
    EXPECT_EQ(Text(Read(Math(L"<cn>1</cn><cn>2</cn>"))), L"1");
    // Evaluation.
    const std::wstring sum = Math(L"<apply><plus/><cn>1</cn><cn>2</cn></apply>");
    EXPECT_EQ(Text(Read(sum, false)), Text(Sum({Int(1), Int(2)})));
    EXPECT_EQ(Text(Read(sum, true)), L"3");
    // A declaration of its own is kept; without one, the entry adds it.
    EXPECT_EQ(Text(Read(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><cn>4</cn></math>")), L"4");
}

TEST_F(MathMLContent, MarkupBrokenIntoLinesAndQuotedEntitiesInAttributes)
{
    // A line break between a tag name and its attribute, and inside a value.
    EXPECT_EQ(EvaluatedText(Read(L"<math>\n<cn\ntype=\"rational\">1<sep/>3</cn>\n</math>")), Text(Rational(1, 3)));
    // "&quot;" inside a quoted attribute value stays inside the value.
    EXPECT_EQ(Text(Read(Math(L"<ci class=\"&quot;q&quot;\">x</ci>"))), L"x");
}

TEST_F(MathMLContent, UnsafeMarkupIsRefused)
{
    SymExpression target(SymScalar(7));
    EXPECT_FALSE(ParseMathMLExpression(target, L"<!DOCTYPE math [<!ENTITY e \"1\">]><math><cn>&e;</cn></math>", false));
    std::wstring deep;
    for (int i = 0; i < 2000; ++i)
        deep += L"<apply><minus/>";
    deep += L"<cn>1</cn>";
    for (int i = 0; i < 2000; ++i)
        deep += L"</apply>";
    EXPECT_FALSE(ParseMathMLExpression(target, Math(deep), false));
    EXPECT_EQ(target.AsString(kNumberFormatDefault), L"7");
}

// u1 = u2 + 1, u2 = u3 + 1, ..., the last one 0: a chain of definitions.
std::wstring DefinitionChain(int length)
{
    auto u = [](int i) { return L"<ci><msub><mi>u</mi><mn>" + std::to_wstring(i) + L"</mn></msub></ci>"; };
    std::wstring markup = L"<math><list>" + u(1);
    for (int i = 1; i < length; ++i)
        markup += L"<apply><eq/>" + u(i) + L"<apply><plus/>" + u(i + 1) + L"<cn>1</cn></apply></apply>";
    markup += L"<apply><eq/>" + u(length) + L"<cn>0</cn></apply></list></math>";
    return markup;
}

TEST_F(MathMLContent, AChainOfDefinitionsLinksInOrder)
{
    SymExpression target;
    ASSERT_TRUE(ParseMathMLExpression(target, DefinitionChain(50), false));
    ASSERT_FALSE(target.IsEmpty());
    // u1 -> u2 -> ... -> u50, each definition holding the next intermediate variable.
    SymScalar at = *ScalarIn(target);
    int links = 0;
    while (auto* intermediate = RVIntermediateVariable::From(at.Node()))
    {
        ++links;
        SumRValue* sum = SumRValue::From(intermediate->Definition().Node());
        if (!sum)
            break;
        at = sum->Operands().CopyAt(0);
    }
    EXPECT_EQ(links, 50);

    // A chain the engine could not walk within its nesting bound is refused whole.
    SymExpression kept(SymScalar(7));
    EXPECT_FALSE(ParseMathMLExpression(kept, DefinitionChain(6000), false));
    EXPECT_EQ(kept.AsString(kNumberFormatDefault), L"7");
}

TEST_F(MathMLContent, AnEvaluationThatGrowsTooLargeLeavesTheResultUnevaluated)
{
    SymExpression target;
    ASSERT_TRUE(ParseMathMLExpression(target, Math(L"<apply><ci>too_large</ci>" + kX + L"</apply>"), true));
    ASSERT_FALSE(target.IsEmpty());
    EXPECT_NE(dynamic_cast<TooLargeToEvaluate*>(ScalarIn(target)->Node()), nullptr);
}

} // namespace

}  // namespace file_MathMLContentTest
