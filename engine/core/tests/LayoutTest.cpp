// Formula layouts of nodes and scalars, and the MathML and TeX documents made from them,
// checked with the recording layout double.

#include <gtest/gtest.h>

#include "engine/core/NumericLeaves.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/RecordingLayout.h"

#include <string>

namespace file_LayoutTest {

using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

namespace {

const std::wstring kAlpha(1, L'\u03B1');

// A trig function in radians; its degree form is a node of its own, named "dsin".
class Sine : public UnaryRValue
{
public:
    explicit Sine(const SymScalar& x, bool degrees = false) : UnaryRValue(x), degrees_(degrees) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Sin};
    RValue* Rebuild(const SymScalar& x) override { return new Sine(x, degrees_); }
    KRReal ApplyNumeric(const KRReal& x) override { return x; }
    const Spellings& Words() const override
    {
        static const Spellings degrees{.engine = L"dsin", .mathml = L"sin"};
        static const Spellings radians{.engine = L"sin", .mathml = L"sin"};
        return degrees_ ? degrees : radians;
    }
    SymScalar ToDegrees() override { return degrees_ ? Self() : SymScalar(new Sine(operand_, true)); }

private:
    bool degrees_;
};

SymScalar Sin(const SymScalar& x)
{
    return SymScalar(new Sine(x));
}

SymScalar Variable(const KRName& name, double value = 0.0)
{
    return SymScalar(name, KRReal(value), false);
}

SymScalar Variable(const wchar_t* name, double value = 0.0)
{
    return Variable(KRName(std::wstring(name)), value);
}

SymScalar Rational(int numerator, int denominator)
{
    return SymScalar(new RVRational(numerator, denominator));
}

SymScalar Intermediate(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(std::wstring(name), definition));
}

ExpressionOutputOptions Options(int numberFormat = 15)
{
    ExpressionOutputOptions options;
    options.numberFormat = numberFormat;
    return options;
}

TEST(LayoutTest, NodesLayOutAsTheirKindAsks)
{
    ScopedRecordingFactory layouts;
    const SymScalar x = Variable(L"x");
    const SymScalar alpha1 = Variable(KRName(kAlpha, L"1"));
    struct Case
    {
        const char* what;
        SymScalar expression;
        int numberFormat;
        std::wstring layout;
    };
    const Case cases[] = {
        // A negative number shows its sign, without the parentheses of its text.
        {"negative integer", SymScalar(-7), 15, L"str(-7)"},
        {"rational", Rational(-3, 4), 15, L"div(str(-3),str(4))"},
        {"real in the options' format", SymScalar(KRReal(1.0 / 3.0)), 3, L"str(0.333)"},
        {"negative real", SymScalar(KRReal(-0.5)), 15, L"str(-0.5)"},
        {"pi", SymScalar(new RVPi()), 15, L"str(\u03C0)"},
        {"infinity", SymScalar(new RVInfiniteNumber(1)), 15, L"str(\u221E)"},
        {"variable", x, 15, L"str(x)"},
        {"subscripted variable", alpha1, 15, L"sub(str(" + kAlpha + L"),str(1))"},
        // The name and the parenthesised operand are juxtaposed: plain texts merge.
        {"function of a text", Sin(x), 15, L"str(sin(x))"},
        {"nested functions", Sin(Sin(x)), 15, L"str(sin(sin(x)))"},
        {"function of a subscript", Sin(alpha1), 15, L"row(str(sin),paren(sub(str(" + kAlpha + L"),str(1))))"},
        {"function of a fraction", Sin(Rational(1, 2)), 15, L"row(str(sin),paren(div(str(1),str(2))))"},
        {"intermediate variable", Intermediate(L"u", Sin(x)), 15, L"str(u)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(c.expression.Node()->ToMUI(Options(c.numberFormat))), c.layout) << c.what;
}

TEST(LayoutTest, DefinitionLinesJoinNameSignAndDefinition)
{
    ScopedRecordingFactory layouts;
    const SymScalar u = Intermediate(L"u", SymScalar(3));
    const SymScalar d1(new RVIntermediateVariable(Variable(KRName(L"d", L"1")), Rational(1, 2), 0));
    auto line = [](const SymScalar& intermediate) {
        return Describe(RVIntermediateVariable::From(intermediate.Node())->DefinitionToMUI(Options()));
    };
    EXPECT_EQ(line(u), L"str(u=3)");
    EXPECT_EQ(line(d1), L"row(row(sub(str(d),str(1)),str(=)),div(str(1),str(2)))");

    SymScalarList list;
    EXPECT_EQ(Describe(list.DefinitionsToMUI(Options())), L"str()");
    list.Append(u);
    list.Append(Variable(L"x"));  // no definition: its row stays empty
    list.Append(d1);
    EXPECT_EQ(Describe(list.DefinitionsToMUI(Options())),
              L"array(str(u=3);str();row(row(sub(str(d),str(1)),str(=)),div(str(1),str(2))))");
}

TEST(LayoutTest, ScalarLayoutAddsDefinitionsWhenAsked)
{
    ScopedRecordingFactory layouts;
    const SymScalar u = Intermediate(L"u", Rational(3, 4));
    const SymScalar v = Intermediate(L"v", Sin(u));
    SymScalar expression = Sin(v);

    ExpressionOutputOptions plain;
    EXPECT_EQ(Describe(expression.ToMUI(plain)), L"str(sin(v))");

    ExpressionOutputOptions withDefinitions;
    withDefinitions.withDefinitions = 1;
    // Each definition after the ones it uses.
    EXPECT_EQ(Describe(expression.ToMUI(withDefinitions)),
              L"array(str(sin(v));array(row(str(u=),div(str(3),str(4)));str(v=sin(u))))");
    EXPECT_EQ(Describe(expression.ToMUIWithDefinitions(plain)), Describe(expression.ToMUI(withDefinitions)));

    // Without intermediate variables there is nothing to add.
    SymScalar bare = Sin(Variable(L"x"));
    EXPECT_EQ(Describe(bare.ToMUI(withDefinitions)), L"str(sin(x))");
}

TEST(LayoutTest, DegreesRewriteAnImageOfTheExpression)
{
    ScopedRecordingFactory layouts;
    SymScalar expression = Sin(Variable(L"x"));
    RValue* node = expression.Node();

    ExpressionOutputOptions degrees;
    degrees.degrees = 1;
    EXPECT_EQ(Describe(expression.ToMUI(degrees)), L"str(dsin(x))");
    EXPECT_EQ(expression.AsLinearText(degrees), L"dsin(x)");
    // The expression itself is untouched.
    EXPECT_EQ(expression.Node(), node);
    EXPECT_EQ(Describe(expression.ToMUI(ExpressionOutputOptions())), L"str(sin(x))");
}

TEST(LayoutTest, LinearTextIsTheLayoutsText)
{
    ScopedRecordingFactory layouts;
    struct Case
    {
        SymScalar expression;
        std::wstring text;
    };
    const Case cases[] = {
        {Variable(KRName(L"x", L"1")), L"x[1]"},
        {Sin(Rational(-3, 4)), L"sin((-3)/(4))"},
        {SymScalar(static_cast<RValue*>(nullptr)), L""},
    };
    for (const Case& c : cases)
    {
        SymScalar expression = c.expression;
        EXPECT_EQ(expression.AsLinearText(ExpressionOutputOptions()), c.text);
    }
}

TEST(LayoutTest, MathMLDocumentsCarryPresentationContentOrBoth)
{
    ScopedRecordingFactory layouts;
    SymScalar x = Variable(L"x", 2.5);
    SymScalar alpha1 = Variable(KRName(kAlpha, L"1"));
    SymScalar third(KRReal(1.0 / 3.0));
    SymScalar nothing(static_cast<RValue*>(nullptr));
    ExpressionOutputOptions values;
    values.variableValues = 1;
    struct Case
    {
        const char* what;
        SymScalar* expression;
        bool presentation;
        bool content;
        ExpressionOutputOptions options;
        std::wstring document;
    };
    const Case cases[] = {
        {"neither", &x, false, false, Options(), L"<math></math>"},
        {"presentation, entities for non-ASCII", &alpha1, true, false, Options(),
         L"<math><msub><mi>&alpha;</mi><mi>1</mi></msub></math>"},
        {"content", &x, false, true, Options(), L"<math><ci>x</ci></math>"},
        {"content with values", &x, false, true, values, L"<math><ci variable-value = \"2.5\">x</ci></math>"},
        {"both", &x, true, true, Options(),
         L"<math><semantics><mi>x</mi><annotation-xml encoding='MathML-Content'><ci>x</ci></annotation-xml>"
         L"</semantics></math>"},
        {"number format in both parts", &third, true, true, Options(3),
         L"<math><semantics><mi>0.333</mi><annotation-xml encoding='MathML-Content'>"
         L"<cn type = 'real'>0.333</cn></annotation-xml></semantics></math>"},
        // A scalar without a node lays out as the empty text.
        {"no node", &nothing, true, false, Options(), L"<math><mi></mi></math>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expression->ToMathML(c.presentation, c.content, c.options), c.document) << c.what;
}

TEST(LayoutTest, MathMLContentListsTheDefinitions)
{
    ScopedRecordingFactory layouts;
    SymScalar expression = Sin(Intermediate(L"u", SymScalar(3)));
    EXPECT_EQ(expression.ToMathML(false, true, Options()),
              L"<math><list><apply><sin/><ci>u</ci></apply>"
              L"<apply><eq/><ci>u</ci><cn type = 'integer'>3</cn></apply></list></math>");
}

TEST(LayoutTest, NameTextCannotBreakTheMarkup)
{
    ScopedRecordingFactory layouts;
    SymScalar odd = Variable(L"a<b&c");
    EXPECT_EQ(odd.ToMathML(true, true, Options()),
              L"<math><semantics><mi>a&lt;b&amp;c</mi><annotation-xml encoding='MathML-Content'>"
              L"<ci>a&lt;b&amp;c</ci></annotation-xml></semantics></math>");
    EXPECT_EQ(odd.ToTeX(Options(), 0), L"<math>a&lt;b&amp;c</math>");
}

TEST(LayoutTest, TeXFormulasAreSpelledAndDelimited)
{
    ScopedRecordingFactory layouts;
    SymScalar relation = Variable(L"x\u2264y");
    SymScalar alpha1 = Variable(KRName(kAlpha, L"1"));
    SymScalar nothing(static_cast<RValue*>(nullptr));
    struct Case
    {
        SymScalar* expression;
        int delimiters;
        std::wstring formula;
    };
    const Case cases[] = {
        {&relation, 1, L"$x\\le y$"},
        {&relation, 0, L"<math>x\\le y</math>"},
        {&alpha1, 2, L"$${\\alpha}_{1}$$"},
        {&alpha1, 7, L"{\\alpha}_{1}"},
        {&nothing, 1, L"$$"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expression->ToTeX(Options(), c.delimiters), c.formula) << c.delimiters;
}

TEST(LayoutDeathTest, LayoutsWithoutAFactoryFailLoudly)
{
    const recording_layout::ScopedLayoutFactory none(nullptr);
    SymScalar x = Variable(L"x");
    EXPECT_DEATH(x.ToMUI(ExpressionOutputOptions()), "formula layout");
    EXPECT_DEATH(SymScalar(3).ToTeX(ExpressionOutputOptions(), 1), "formula layout");
    EXPECT_DEATH(Sin(x).Node()->ToMUI(ExpressionOutputOptions()), "formula layout");
}

} // namespace

}  // namespace file_LayoutTest
