// The layout as the kernel reaches it: the handle, the registered factory and the layouts of
// expressions, measured against the recording display.

#include <gtest/gtest.h>

#include "engine/core/Builders.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/KRName.h"
#include "engine/core/SymScalar.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "engine/mathlayout/SymMUIObject.h"
#include "engine/testing/RecordingDisplay.h"

#include <string>
#include <vector>

namespace file_MUIKernelTest {

namespace {

SymScalar Variable(const wchar_t* name)
{
    return SymScalar(KRName(std::wstring(name)), KRReal(1.0), false);
}

TEST(MUIKernelTest, ADefaultHandleHoldsANewEmptyText)
{
    const KRMUIObject a;
    const KRMUIObject b;
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Kind(), MUIKind::String);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a->GetRefCount(), 1);

    const KRMUIObject text(std::wstring(L"x"));
    EXPECT_EQ(text->Kind(), MUIKind::String);
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_EQ(text->ToLinearText(), L"x");
}

TEST(MUIKernelTest, JuxtapositionMergesTextsAndSkipsEmptySides)
{
    const KRMUIObject x(std::wstring(L"x"));
    const KRMUIObject empty;
    EXPECT_EQ(Concatenate(empty, x), x);
    EXPECT_EQ(Concatenate(x, KRMUIObject(static_cast<MUIObject*>(nullptr))), x);
    const KRMUIObject merged = Concatenate(x, KRMUIObject(std::wstring(L"+1")));
    EXPECT_EQ(merged->Kind(), MUIKind::String);
    EXPECT_EQ(merged->ToLinearText(), L"x+1");
    const KRMUIObject bracketed = ParenthesizedLayout(KRMUIObject(new MUISqrt(x)));
    EXPECT_EQ(bracketed->Kind(), MUIKind::Parentheses);
    const KRMUIObject row = Concatenate(x, bracketed);
    EXPECT_EQ(row->Kind(), MUIKind::Row);
    EXPECT_EQ(row->ToLinearText(), L"x(sqrt(x))");
    EXPECT_EQ(ParenthesizedLayout(x)->ToLinearText(), L"(x)");
}

TEST(MUIKernelTest, ExpressionsLayOutAsRealLayoutNodes)
{
    const SymScalar x = Variable(L"x");
    const SymScalar y = Variable(L"y");
    struct Case
    {
        const char* what;
        SymScalar expression;
        int kind;
        std::wstring linear;
    };
    const Case cases[] = {
        {"power", pow(x, SymScalar(2)), MUIKind::Superscript, L"x^(2)"},
        {"reciprocal", SymScalar(1) / x, MUIKind::Divide, L"(1)/(x)"},
        {"root", sqrt(x), MUIKind::Sqrt, L"sqrt(x)"},
        {"sum", x + y, MUIKind::String, L"x+y"},
        {"subscripted name", Variable(L"x[1]"), MUIKind::Subscript, L"x[1]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SymScalar expression = c.expression;
        const KRMUIObject layout = expression.ToMUI(ExpressionOutputOptions());
        EXPECT_EQ(layout->Kind(), c.kind);
        EXPECT_EQ(layout->ToLinearText(), c.linear);
        EXPECT_EQ(expression.AsLinearText(ExpressionOutputOptions()), c.linear);
    }
}

TEST(MUIKernelTest, AnExpressionsLayoutMeasuresAndDrawsThroughTheCurrentDisplay)
{
    recording_display::RecordingDisplay display;
    ScopedMathDisplay current(&display);
    SymScalar power = pow(Variable(L"x"), SymScalar(2));
    const KRMUIObject layout = power.ToMUI(ExpressionOutputOptions());
    layout->Measure(0);
    EXPECT_EQ(layout->Box().width, 12);
    EXPECT_EQ(layout->Box().height, 15);
    EXPECT_EQ(layout->Box().axis, 9);
    layout->Draw(0, 0, 0);
    EXPECT_EQ(display.calls, (std::vector<std::wstring>{L"DrawText(x,0,0,3)", L"DrawText(2,1,7,0)"}));
}

TEST(MUIKernelTest, MathMLAndTeXDocumentsUseTheLayoutsForms)
{
    SymScalar reciprocal = SymScalar(1) / Variable(L"x");
    ExpressionOutputOptions options;
    EXPECT_EQ(reciprocal.ToMathML(true, false, options),
              L"<math><mfrac><mrow><mn>1</mn></mrow><mrow><mi>x</mi></mrow></mfrac></math>");
    EXPECT_EQ(reciprocal.ToTeX(options, 7), L"\\dfrac{1}{x}");
}

// A node that counts its destructions.
class Counted : public MUIObject
{
public:
    explicit Counted(int& destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++destroyed_; }
    SymKRMUIObject MakeSymbolicTwin() const override { return SymMUIString::MakeEmpty(); }

private:
    int& destroyed_;
};

TEST(MUIKernelTest, TheShareCountStopsAt32767HoldersAndThenNeverFrees)
{
    int destroyed = 0;
    auto* shared = new Counted(destroyed);
    {
        std::vector<KRMUIObject> holders;
        for (int i = 0; i < 32766; ++i)
            holders.emplace_back(shared);
        EXPECT_EQ(shared->GetRefCount(), 32766);
    }
    EXPECT_EQ(destroyed, 1);

    auto* stuck = new Counted(destroyed);
    {
        std::vector<KRMUIObject> holders;
        for (int i = 0; i < 32767; ++i)
            holders.emplace_back(stuck);
        EXPECT_EQ(stuck->GetRefCount(), 32767);
        holders.emplace_back(stuck);
        EXPECT_EQ(stuck->GetRefCount(), 32767);
    }
    // Leaked rather than freed under a holder: nothing holds it now, so the test frees it.
    EXPECT_EQ(destroyed, 1);
    delete stuck;
    EXPECT_EQ(destroyed, 2);
}

} // namespace

}  // namespace file_MUIKernelTest
