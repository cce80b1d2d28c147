// The linear text, presentation MathML and TeX that layouts write of themselves.

#include <gtest/gtest.h>

#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/testing/LayoutBuilding.h"

#include <string>
#include <vector>

namespace file_MUIOutputTest {

using namespace layout_building;

namespace {

const KRMUIObject kNull(static_cast<MUIObject*>(nullptr));

KRMUIObject Array(int rows, int columns, const std::vector<std::wstring>& texts)
{
    auto* array = new MUIArray(rows, columns);
    KRMUIObject held(array);
    for (std::size_t i = 0; i < texts.size(); ++i)
        array->SetCell(static_cast<int>(i) / columns, static_cast<int>(i) % columns, Str(texts[i]));
    return held;
}

struct Forms
{
    const char* what;
    KRMUIObject layout;
    std::wstring linear;
    std::wstring mathml;
    std::wstring tex;
};

// A text and what one of its forms is.
struct TextCase
{
    std::wstring text;
    std::wstring form;
};

void ExpectForms(const std::vector<Forms>& cases)
{
    for (const Forms& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.layout->ToLinearText(), c.linear);
        EXPECT_EQ(c.layout->ToMathML(), c.mathml);
        EXPECT_EQ(c.layout->ToTeX(), c.tex);
    }
}

TEST(MUIOutputTest, EachClassWritesItsOwnMarkupAroundItsChildren)
{
    const KRMUIObject x = Str(L"x");
    ExpectForms({
        {"fraction", KRMUIObject(new MUIDivide(Str(L"1"), x)), L"(1)/(x)",
         L"<mfrac><mrow><mn>1</mn></mrow><mrow><mi>x</mi></mrow></mfrac>", L"\\dfrac{1}{x}"},
        {"superscript", KRMUIObject(new MUISuperscript(x, Str(L"2"))), L"x^(2)",
         L"<msup> <mrow><mi>x</mi></mrow><mrow><mn>2</mn></mrow></msup>", L"x^{2}"},
        {"subscript", KRMUIObject(new MUISubscript(x, Str(L"1"))), L"x[1]",
         L"<msub> <mrow><mi>x</mi></mrow><mrow><mn>1</mn></mrow></msub>", L"x_{1}"},
        {"root", KRMUIObject(new MUISqrt(x)), L"sqrt(x)", L"<msqrt><mrow><mi>x</mi></mrow></msqrt>", L"\\sqrt{x}"},
        {"parentheses", KRMUIObject(new MUIParentheses(x)), L"(x)", L"<mfenced><mrow><mi>x</mi></mrow></mfenced>",
         L"\\left (x\\right )"},
        {"absolute value", KRMUIObject(new MUIAbs(x)), L"abs(x)",
         L"<mfenced open = '|' close = '|'><mrow><mi>x</mi></mrow></mfenced>", L"\\left |x\\right |"},
        {"piecewise", KRMUIObject(new MUIPiecewise(Array(2, 2, {L"v", L"c", L"w", L"d"}))),
         L"piecewise({v,c},{w,d})",
         L"<mfenced open = '{'><mtable><mtr><mtd><mrow><mi>v</mi></mrow></mtd><mtd><mrow><mi>c</mi></mrow></mtd>"
         L"</mtr><mtr><mtd><mrow><mi>w</mi></mrow></mtd><mtd><mrow><mi>d</mi></mrow></mtd></mtr></mtable>"
         L"</mfenced>",
         L"\\left\\{\\begin{array}{ll}v & c\\\\w & d\\end{array}\\right."},
        {"sum", KRMUIObject(new MUISummation(Str(L"n"), Str(L"i"), x)), L"sum(x,i,n)",
         L"<mrow><munderover><mo>&sum;</mo> <mrow><mi>i</mi></mrow><mrow><mi>n</mi></mrow></munderover> "
         L"<mrow><mi>x</mi></mrow></mrow>",
         L"\\sum_{i}^{n}x"},
        {"integral on its own", KRMUIObject(new MUIIntegration(Str(L"b"), Str(L"a"), Str(L"f"))),
         L"integrate(f,a,b)",
         L"<mrow><munderover><mo>&int;</mo><mrow><mi>a</mi></mrow><mrow><mi>b</mi></mrow> </munderover> "
         L"<mrow><mi>f</mi></mrow></mrow>",
         L"\\int\\limits_{a}^{b}f"},
        {"row", KRMUIObject(new MUILinearObject(x, KRMUIObject(new MUISqrt(Str(L"2"))))), L"xsqrt(2)",
         L"<mrow> <mrow><mi>x</mi></mrow><msqrt><mrow><mn>2</mn></mrow></msqrt></mrow>", L"x\\sqrt{2}"},
    });
}

TEST(MUIOutputTest, ASuperscriptOverASubscriptWritesTheSubscriptFirst)
{
    const KRMUIObject power(new MUISuperscript(KRMUIObject(new MUISubscript(Str(L"x"), Str(L"1"))), Str(L"2")));
    EXPECT_EQ(power->ToLinearText(), L"x[1]^(2)");
    EXPECT_EQ(power->ToTeX(), L"x_{1}^{2}");
}

TEST(MUIOutputTest, EmptyAndMissingChildrenWriteAsTheEmptyText)
{
    ExpectForms({
        {"empty text", Str(L""), L"", L"<mrow><mi></mi></mrow>", L""},
        {"missing numerator", KRMUIObject(new MUIDivide(kNull, Str(L"x"))), L"()/(x)",
         L"<mfrac><mrow><mi></mi></mrow><mrow><mi>x</mi></mrow></mfrac>", L"\\dfrac{}{x}"},
        {"row of a missing child", KRMUIObject(new MUILinearObject(kNull)), L"",
         L"<mrow> <mrow><mi></mi></mrow></mrow>", L""},
        {"plain composite", KRMUIObject(new MUIUnaryObject(Str(L"x"))), L"", L"", L""},
    });
}

TEST(MUIOutputTest, TextIsCutIntoOperatorNumberAndNameTokens)
{
    const TextCase cases[] = {
        {L"2x+y1", L"<mrow><mn>2</mn><mi>x</mi><mo>+</mo><mi>y1</mi></mrow>"},
        {L"1.2.3", L"<mrow><mn>1.2.3</mn></mrow>"},
        {L"x2", L"<mrow><mi>x2</mi></mrow>"},
        {L"<", L"<mrow><mo>&lt;</mo></mrow>"},
        {L"*", L"<mrow><mo>*</mo></mrow>"},
        {L"a&b>c", L"<mrow><mi>a</mi><mo>&amp;</mo><mi>b</mi><mo>&gt;</mo><mi>c</mi></mrow>"},
        {L"f(x, y)", L"<mrow><mi>f</mi><mo>(</mo><mi>x, y</mi><mo>)</mo></mrow>"},
        {L"2\u00B7x|-1", L"<mrow><mn>2</mn><mo>\u00B7</mo><mi>x</mi><mo>|</mo><mo>-</mo><mn>1</mn></mrow>"},
        {L"x=3.5", L"<mrow><mi>x=3.5</mi></mrow>"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(MUIString(c.text).ToMathML(), c.form) << c.text.size();
}

TEST(MUIOutputTest, TeXSpellsCharactersWithTheTeXConverter)
{
    EXPECT_EQ(MUIString(L"\u03B1+\u03A9").ToTeX(), L"\\alpha+\\Omega");
    // The final sigma has the converter's own entry; other characters are copied.
    EXPECT_EQ(MUIString(L"\u03C2x\u2264").ToTeX(), L"\\sigmax\u2264");
}

// TeX sets a name of several letters as the product of its letters in italics: a name applied
// to an argument is written as TeX's operator word where it has one and upright otherwise, a
// name of one letter stays the letter; nothing else of the text changes.
TEST(MUIOutputTest, TeXWritesTheNamesOfAppliedFunctionsAsOperatorNames)
{
    const TextCase cases[] = {
        {L"sin(x)", L"\\sin(x)"},
        {L"cos(x)+tan(y)", L"\\cos(x)+\\tan(y)"},
        {L"log(x)\u00B7exp(-x)", L"\\log(x)\u00B7\\exp(-x)"},
        {L"ln(2)", L"\\ln(2)"},
        {L"arcsin(x)-arccos(x)+arctan(x)", L"\\arcsin(x)-\\arccos(x)+\\arctan(x)"},
        {L"sinh(x)+cosh(x)+tanh(x)", L"\\sinh(x)+\\cosh(x)+\\tanh(x)"},
        {L"sin(cos(x))", L"\\sin(\\cos(x))"},
        {L"2\u00B7sin(x)", L"2\u00B7\\sin(x)"},
        {L"arcsinh(x)", L"\\operatorname{arcsinh}(x)"},
        {L"signum(x)+floor(y)", L"\\operatorname{signum}(x)+\\operatorname{floor}(y)"},
        {L"area2(r)", L"\\operatorname{area2}(r)"},
        {L"f(x)", L"f(x)"},
        {L"\u03B1+sin(\u03B2)", L"\\alpha+\\sin(\\beta)"},
        // Names not applied to anything stay as they were.
        {L"sin", L"sin"},
        {L"sinx+ab", L"sinx+ab"},
        {L"x2+y1", L"x2+y1"},
        {L"(a+b)", L"(a+b)"},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text.size() << " characters");
        EXPECT_EQ(MUIString(c.text).ToTeX(), c.form);
        EXPECT_EQ(MUIString(c.text).ToLinearText(), c.text);
    }
}

// Parentheses around more than a text are a layout of their own: the name before them ends
// the text before them in the row.
TEST(MUIOutputTest, TeXWritesANameBeforeParenthesesInARowAsTheFunctionsName)
{
    const auto half = [] { return KRMUIObject(new MUIParentheses(KRMUIObject(new MUIDivide(Str(L"x"), Str(L"2"))))); };
    ExpectForms({
        {"sine of a fraction", KRMUIObject(new MUILinearObject(Str(L"sin"), half())), L"sin((x)/(2))",
         L"<mrow> <mrow><mi>sin</mi></mrow><mfenced><mfrac><mrow><mi>x</mi></mrow><mrow><mn>2</mn></mrow></mfrac>"
         L"</mfenced></mrow>",
         L"\\sin\\left (\\dfrac{x}{2}\\right )"},
        {"user's function of a fraction", KRMUIObject(new MUILinearObject(Str(L"3\u00B7area"), half())),
         L"3\u00B7area((x)/(2))",
         L"<mrow> <mrow><mn>3</mn><mo>\u00B7</mo><mi>area</mi></mrow><mfenced><mfrac><mrow><mi>x</mi></mrow>"
         L"<mrow><mn>2</mn></mrow></mfrac></mfenced></mrow>",
         L"3\u00B7\\operatorname{area}\\left (\\dfrac{x}{2}\\right )"},
        {"one-letter function", KRMUIObject(new MUILinearObject(Str(L"f"), half())), L"f((x)/(2))",
         L"<mrow> <mrow><mi>f</mi></mrow><mfenced><mfrac><mrow><mi>x</mi></mrow><mrow><mn>2</mn></mrow></mfrac>"
         L"</mfenced></mrow>",
         L"f\\left (\\dfrac{x}{2}\\right )"},
        {"name before a root", KRMUIObject(new MUILinearObject(Str(L"ab"), KRMUIObject(new MUISqrt(Str(L"2"))))),
         L"absqrt(2)", L"<mrow> <mrow><mi>ab</mi></mrow><msqrt><mrow><mn>2</mn></mrow></msqrt></mrow>",
         L"ab\\sqrt{2}"},
    });
}

TEST(MUIOutputTest, AnIntegralInARowTakesItsVariableFromTheFollowingDifferential)
{
    const KRMUIObject integral(new MUIIntegration(Str(L"b"), Str(L"a"), Str(L"f")));
    struct Case
    {
        const char* what;
        std::vector<KRMUIObject> children;
        std::wstring linear;
    };
    const Case cases[] = {
        {"with dt", {integral, Str(L"dt")}, L"integrate(f,t,a,b)"},
        {"after a text", {Str(L"2"), integral, Str(L"dx"), Str(L"+1")}, L"2integrate(f,x,a,b)+1"},
        // Without a differential the integral keeps its own text.
        {"last", {Str(L"2"), integral}, L"2integrate(f,a,b)"},
        {"followed by another text", {integral, Str(L"x")}, L"integrate(f,a,b)x"},
    };
    for (const Case& c : cases)
    {
        MUILinearObject row;
        for (const KRMUIObject& child : c.children)
            row.Add(child);
        EXPECT_EQ(row.ToLinearText(), c.linear) << c.what;
    }
}

TEST(MUIOutputTest, ArraysWriteRowsInBracesAndAColumnAsAList)
{
    struct Case
    {
        const char* what;
        KRMUIObject array;
        std::wstring linear;
    };
    const Case cases[] = {
        {"2 x 2", Array(2, 2, {L"a", L"b", L"c", L"d"}), L"{a,b},{c,d}"},
        {"1 x 3", Array(1, 3, {L"a", L"b", L"c"}), L"{a,b,c}"},
        {"3 x 1", Array(3, 1, {L"a", L"b", L"c"}), L"a,b,c"},
        {"empty row left out", Array(3, 2, {L"a", L"b", L"", L"", L"c", L"d"}), L"{a,b},{c,d}"},
        {"empty first row leaves no comma", Array(2, 2, {L"", L"", L"c", L"d"}), L"{c,d}"},
        {"empty first cell of a row", Array(1, 2, {L"", L"b"}), L"{,b}"},
        {"empty cells of a column", Array(3, 1, {L"", L"b", L""}), L"b"},
        {"a bar as second character ends the column", Array(3, 1, {L"a", L"b|c", L"d"}), L"a"},
        {"no cells", Array(0, 0, {}), L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.array->ToLinearText(), c.linear) << c.what;

    const KRMUIObject square = Array(2, 2, {L"a", L"b", L"c", L"d"});
    EXPECT_EQ(square->ToTeX(), L"\\begin{array}{ll}a & b\\\\c & d\\end{array}");
    EXPECT_EQ(Array(1, 1, {L"a"})->ToMathML(), L"<mtable><mtr><mtd><mrow><mi>a</mi></mrow></mtd></mtr></mtable>");
}

TEST(MUIOutputTest, ResizeKeepsTheCellsThatFitAndAddsEmptyOnes)
{
    MUIArray array(2, 2);
    array.SetCell(0, 0, Str(L"a"));
    array.SetCell(0, 1, Str(L"b"));
    array.SetCell(1, 0, Str(L"c"));
    array.Resize(3, 1);
    EXPECT_EQ(array.Rows(), 3);
    EXPECT_EQ(array.Columns(), 1);
    EXPECT_EQ(array.ToLinearText(), L"a,c");
    EXPECT_TRUE(array.Cell(2, 0).IsEmpty());
    EXPECT_FALSE(array.Cell(3, 0));
    EXPECT_FALSE(array.SetCell(0, 1, Str(L"z")));

    // A piecewise brace grows its array by one row. The array it had may be held by
    // another tree too, so a longer copy takes its place and the old one stays as it was.
    const KRMUIObject shared = Array(1, 2, {L"v", L"c"});
    MUIPiecewise brace(shared);
    brace.AddRowToChild();
    const auto* grown = static_cast<const MUIArray*>(brace.Child().Get());
    EXPECT_EQ(grown->Rows(), 2);
    EXPECT_EQ(brace.ToLinearText(), L"piecewise({v,c})");
    const auto& old = static_cast<const MUIArray&>(*shared);
    EXPECT_EQ(old.Rows(), 1);
    EXPECT_EQ(old.ToLinearText(), L"{v,c}");
    EXPECT_EQ(grown->Cell(0, 1).Get(), old.Cell(0, 1).Get());
    MUIParentheses plain(Str(L"x"));
    plain.AddRowToChild();
    EXPECT_EQ(plain.ToLinearText(), L"(x)");
}

} // namespace

}  // namespace file_MUIOutputTest
