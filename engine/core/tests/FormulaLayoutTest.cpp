#include <gtest/gtest.h>

#include "engine/core/FormulaLayout.h"
#include "engine/testing/RecordingLayout.h"

#include <string>
#include <utility>

namespace file_FormulaLayoutTest {

using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

namespace {

TEST(FormulaLayoutTest, ConcatenateJoinsByTheJuxtapositionRules)
{
    ScopedRecordingFactory layouts;
    MUIFactory& f = layouts.factory;
    const KRMUIObject a = f.MakeString(L"a");
    const KRMUIObject b = f.MakeString(L"b");
    const KRMUIObject fraction = f.MakeDivide(f.MakeString(L"1"), f.MakeString(L"2"));
    // A default handle is a new empty text; a null handle reads as one.
    const KRMUIObject none;
    const KRMUIObject null(static_cast<MUIObject*>(nullptr));

    struct Case
    {
        const char* what;
        KRMUIObject left;
        KRMUIObject right;
        std::wstring expected;
    };
    const Case cases[] = {
        {"both empty", none, none, L"str()"},
        {"empty left", none, b, L"str(b)"},
        {"empty right", a, none, L"str(a)"},
        {"null left", null, fraction, L"div(str(1),str(2))"},
        {"null right", a, null, L"str(a)"},
        {"both null", null, null, L""},
        {"two texts merge", a, b, L"str(ab)"},
        {"text and fraction", a, fraction, L"row(str(a),div(str(1),str(2)))"},
        {"fraction and text", fraction, b, L"row(div(str(1),str(2)),str(b))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(Concatenate(c.left, c.right)), c.expected) << c.what;

    // An empty side hands back the other object itself; a merge makes a new text and leaves
    // both inputs as they were.
    EXPECT_EQ(Concatenate(none, b), b);
    EXPECT_EQ(Concatenate(null, b), b);
    const KRMUIObject merged = Concatenate(a, b);
    EXPECT_FALSE(merged == a);
    EXPECT_EQ(Describe(a), L"str(a)");
    EXPECT_EQ(merged->GetRefCount(), 1);
}

TEST(FormulaLayoutTest, ParenthesizedWrapsTextInsideTheTextAndOthersInParentheses)
{
    ScopedRecordingFactory layouts;
    MUIFactory& f = layouts.factory;
    const KRMUIObject text = f.MakeString(L"x+1");
    EXPECT_EQ(Describe(text->Parenthesize()), L"str((x+1))");
    EXPECT_EQ(Describe(text), L"str(x+1)");

    const KRMUIObject root = f.MakeSqrt(f.MakeString(L"2"));
    const KRMUIObject wrapped = root->Parenthesize();
    EXPECT_EQ(Describe(wrapped), L"paren(sqrt(str(2)))");
    EXPECT_EQ(root->GetRefCount(), 2);  // ours and the parentheses'

    EXPECT_EQ(Describe(ParenthesizedLayout(KRMUIObject())), L"str(())");
    EXPECT_EQ(Describe(ParenthesizedLayout(KRMUIObject(static_cast<MUIObject*>(nullptr)))), L"str(())");
}

TEST(FormulaLayoutTest, ArrayCellsAreFilledByAssignmentAndStayEmptyOtherwise)
{
    ScopedRecordingFactory layouts;
    MUIFactory& f = layouts.factory;
    MUICellGrid cells(2, 2);
    EXPECT_TRUE(cells.Set(0, 0, f.MakeString(L"a")));
    EXPECT_TRUE(cells.Set(1, 1, f.MakeString(L"d")));
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}};
    for (const auto& [row, column] : outside)
    {
        EXPECT_FALSE(cells.Set(row, column, f.MakeString(L"z")));
        EXPECT_TRUE(cells.Get(row, column).IsEmpty());
    }
    EXPECT_TRUE(cells.Get(0, 1).IsEmpty());
    EXPECT_EQ(Describe(f.MakeArray(cells)), L"array(str(a),str();str(),str(d))");

    const MUICellGrid none(-3, 4);
    EXPECT_EQ(none.Rows(), 0);
    EXPECT_EQ(none.Columns(), 4);
    EXPECT_TRUE(none.Get(0, 0).IsEmpty());
}

TEST(MUIInterfaceDeathTest, JoiningWithoutAFactoryFailsLoudly)
{
    const recording_layout::ScopedLayoutFactory none(nullptr);
    // Without a factory a default handle is null, which reads as an empty text.
    KRMUIObject text;
    EXPECT_FALSE(text);
    EXPECT_TRUE(text.IsEmpty());
    {
        ScopedRecordingFactory layouts;
        text = layouts.factory.MakeString(L"x");
    }
    // An empty side needs no factory; anything that builds does.
    EXPECT_EQ(Concatenate(text, KRMUIObject()), text);
    EXPECT_DEATH(Concatenate(text, text), "formula layout");
    EXPECT_DEATH(text->Parenthesize(), "formula layout");
    EXPECT_DEATH(KRMUIObject(std::wstring(L"y")), "formula layout");
}

} // namespace

}  // namespace file_FormulaLayoutTest
