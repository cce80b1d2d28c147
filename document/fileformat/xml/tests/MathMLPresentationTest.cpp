// Presentation MathML read into formula layouts through the text entry, over the real XML
// layer; the layouts' own MathML reads back.

#include <gtest/gtest.h>

#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/mathlayout/MathMLEntry.h"
#include "engine/mathlayout/MathMLPresentationReader.h"
#include "engine/testing/LayoutBuilding.h"

#include <string>

namespace file_MathMLPresentationTest {

using namespace layout_building;

namespace {

class MathMLPresentation : public testing::Test
{
protected:
    static void SetUpTestSuite() { InstallXMLDOMReader(); }

    static KRMUIObject Read(const std::wstring& markup)
    {
        KRMUIObject target;
        EXPECT_TRUE(ParseMathMLPresentation(target, markup)) << "not read";
        return target;
    }
    static KRMUIObject ReadMath(const std::wstring& content) { return Read(L"<math>" + content + L"</math>"); }
    // The layout's linear text and kind, enough to tell two layouts apart here.
    static std::wstring Shape(const KRMUIObject& layout)
    {
        return layout ? std::to_wstring(layout->Kind()) + L":" + layout->ToLinearText() : L"null";
    }
};

TEST_F(MathMLPresentation, TheLayoutsOwnMarkupReadsBack)
{
    auto* array = new MUIArray(2, 2);
    KRMUIObject table(array);
    array->SetCell(0, 0, Str(L"a"));
    array->SetCell(0, 1, Str(L"b"));
    array->SetCell(1, 0, Str(L"c"));
    array->SetCell(1, 1, Str(L"d"));
    const KRMUIObject cases[] = {
        KRMUIObject(new MUIDivide(Str(L"1"), Str(L"x"))),
        Str(L"x+1"),
        KRMUIObject(new MUISqrt(Str(L"x+1"))),
        KRMUIObject(new MUISuperscript(Str(L"x"), Str(L"2"))),
        KRMUIObject(new MUISubscript(Str(L"a"), Str(L"n"))),
        KRMUIObject(new MUIParentheses(Str(L"a-b"))),
        KRMUIObject(new MUIAbs(Str(L"x"))),
        KRMUIObject(new MUILinearObject(KRMUIObject(new MUIDivide(Str(L"1"), Str(L"2"))), Str(L"+y"))),
        KRMUIObject(new MUISummation(Str(L"n"), Str(L"i=1"), Str(L"i"))),
        KRMUIObject(new MUIIntegration(Str(L"1"), Str(L"0"), Str(L"x"))),
        table,
    };
    for (const KRMUIObject& layout : cases)
    {
        std::wstring markup = layout->ToMathML();
        SCOPED_TRACE(testing::Message() << std::string(markup.begin(), markup.end()));
        EXPECT_EQ(Shape(ReadMath(markup)), Shape(layout));
    }
}

TEST_F(MathMLPresentation, AFractionOfTwoStrings)
{
    KRMUIObject read = ReadMath(KRMUIObject(new MUIDivide(Str(L"1"), Str(L"x")))->ToMathML());
    auto* divide = dynamic_cast<MUIDivide*>(read.Get());
    ASSERT_NE(divide, nullptr);
    EXPECT_EQ(Shape(divide->Numerator()), L"1:1");
    EXPECT_EQ(Shape(divide->Denominator()), L"1:x");
}

TEST_F(MathMLPresentation, Fences)
{
    struct Case
    {
        const char* what;
        std::wstring attributes;
        int kind;
    };
    const Case cases[] = {
        {"no attributes", L"", MUIKind::Parentheses},
        {"bars", L" open=\"|\" close=\"|\"", MUIKind::Abs},
        {"an opening brace alone", L" open=\"{\"", MUIKind::Piecewise},
        {"square brackets", L" open=\"[\" close=\"]\"", MUIKind::Parentheses},
        {"a brace with a closing one", L" open=\"{\" close=\"}\"", MUIKind::Parentheses},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadMath(L"<mfenced" + c.attributes + L"><mi>x</mi></mfenced>")->Kind(), c.kind);
    }
    EXPECT_EQ(Shape(ReadMath(L"<mfenced><mi>a</mi><mi>b</mi></mfenced>")), L"6:(a,b)");
}

TEST_F(MathMLPresentation, RowsAndTokens)
{
    KRMUIObject row = ReadMath(L"<mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow>");
    EXPECT_EQ(Shape(row), L"1:a+b");  // the three texts merge
    EXPECT_EQ(Shape(ReadMath(L"<mrow><mi>a</mi></mrow>")), L"1:a");
    EXPECT_EQ(Shape(ReadMath(L"<mi> x </mi>")), L"1: x ");
    EXPECT_EQ(Shape(ReadMath(L"<mrow><mfrac><mn>1</mn><mn>2</mn></mfrac><mo>+</mo><mi>y</mi></mrow>")), L"8:(1)/(2)+y");
    // Unknown wrappers are transparent; "mtext" is dropped.
    EXPECT_EQ(Shape(ReadMath(L"<semantics><mi>z</mi><annotation>q</annotation></semantics>")), L"1:z");
    EXPECT_EQ(Shape(ReadMath(L"<mtext>only text</mtext>")), L"1:");
}

TEST_F(MathMLPresentation, AnIntegralInARowTakesTheNextObjectAsItsBody)
{
    KRMUIObject read = ReadMath(L"<mrow><munderover><mo>&int;</mo><mn>0</mn><mn>1</mn></munderover>"
                                L"<mrow><mi>x</mi></mrow></mrow>");
    auto* integral = dynamic_cast<MUIIntegration*>(read.Get());
    ASSERT_NE(integral, nullptr);
    EXPECT_EQ(Shape(integral->Body()), L"1:x");
    EXPECT_EQ(Shape(integral->Lower()), L"1:0");
    EXPECT_EQ(Shape(integral->Upper()), L"1:1");
    KRMUIObject sum = ReadMath(L"<mrow><munderover><mo>&sum;</mo><mi>i</mi><mi>n</mi></munderover><mi>i</mi></mrow>");
    EXPECT_EQ(sum->Kind(), MUIKind::Summation);
    // Any other operator makes nothing.
    EXPECT_EQ(Shape(ReadMath(L"<mrow><munderover><mo>x</mo><mn>0</mn><mn>1</mn></munderover></mrow>")), L"1:");
}

TEST_F(MathMLPresentation, TablesKeepTheirCellsInDocumentOrder)
{
    KRMUIObject read = ReadMath(L"<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>"
                                L"<mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable>");
    auto* array = dynamic_cast<MUIArray*>(read.Get());
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->Rows(), 2);
    ASSERT_EQ(array->Columns(), 2);
    EXPECT_EQ(Shape(array->Cell(0, 0)), L"1:a");
    EXPECT_EQ(Shape(array->Cell(0, 1)), L"1:b");
    EXPECT_EQ(Shape(array->Cell(1, 0)), L"1:c");
    EXPECT_EQ(Shape(array->Cell(1, 1)), L"1:d");
}

TEST_F(MathMLPresentation, MalformedStructuresTakeOnlyTheirOwnChildren)
{
    struct Case
    {
        const char* what;
        std::wstring content;
        std::wstring shape;
    };
    const Case cases[] = {
        {"a fraction with one child", L"<mi>y</mi><mfrac><mi>x</mi></mfrac>", L"8:y()/(x)"},
        {"a fraction with none", L"<mfrac></mfrac>", L"3:()/()"},
        {"a script without its base", L"<mi>q</mi><msup><mi>x</mi></msup>", L"8:q^(x)"},
        {"a square root without content", L"<msqrt/>", L"2:sqrt()"},
        {"a square root of several children", L"<msqrt><mi>x</mi><mo>+</mo><mn>1</mn></msqrt>", L"2:sqrt(x+1)"},
        {"an integral outside every row", L"<munderover><mo>&int;</mo><mn>0</mn><mn>1</mn></munderover>", L"1:"},
        {"a ragged table", L"<mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd><mtd><mi>c</mi></mtd></mtr></mtable>",
         L"7:{a},{b,c}"},
        {"a table in a table", L"<mtable><mtr><mtd><mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr></mtable></mtd>"
                               L"<mtd><mi>c</mi></mtd></mtr></mtable>", L""},
        {"an empty table", L"<mtable/>", L""},
        {"a table row outside a table", L"<mtr><mtd><mi>a</mi></mtd></mtr>", L"1:"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        KRMUIObject read = ReadMath(c.content);
        ASSERT_TRUE(read);
        if (!c.shape.empty())
        {
            EXPECT_EQ(Shape(read), c.shape);
        }
    }
    KRMUIObject outer = ReadMath(cases[7].content);
    auto* nested = dynamic_cast<MUIArray*>(outer.Get());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Rows(), 1);
    EXPECT_EQ(nested->Columns(), 2);
    auto* inner = dynamic_cast<MUIArray*>(nested->Cell(0, 0).Get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Columns(), 2);
    EXPECT_EQ(Shape(nested->Cell(0, 1)), L"1:c");
}

TEST_F(MathMLPresentation, ATableGridIsBounded)
{
    // One wide row and many short ones would ask for rows x columns cells.
    std::wstring markup = L"<mtable><mtr>";
    for (int i = 0; i < 1000; ++i)
        markup += L"<mtd><mn>1</mn></mtd>";
    markup += L"</mtr>";
    for (int i = 0; i < 999; ++i)
        markup += L"<mtr><mtd><mn>2</mn></mtd></mtr>";
    markup += L"</mtable>";
    KRMUIObject read = ReadMath(markup);
    auto* array = dynamic_cast<MUIArray*>(read.Get());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->Columns(), 1000);
    EXPECT_LE(static_cast<std::size_t>(array->Rows()) * array->Columns(), KRMuiObjectVisitor::kMaxTableCells);
    EXPECT_GT(array->Rows(), 1);
}

TEST_F(MathMLPresentation, TheTextEntry)
{
    KRMUIObject target = Str(L"kept");
    EXPECT_FALSE(ParseMathMLPresentation(target, L"<math><mi>x</math>"));
    EXPECT_EQ(Shape(target), L"1:kept");
    // Well-formed without a "math" element: an empty text.
    EXPECT_TRUE(ParseMathMLPresentation(target, L"<mrow><mi>x</mi></mrow>"));
    EXPECT_EQ(Shape(target), L"1:");
    // Entities, and line breaks inside tokens and tags.
    EXPECT_EQ(Shape(Read(L"<math><mi>&alpha;\n</mi><mo\n>&sum;</mo></math>")), L"1:\u03B1\u2211");
}

} // namespace

}  // namespace file_MathMLPresentationTest
