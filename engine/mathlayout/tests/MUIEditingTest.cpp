// Cutting, joining and the edits on one node of the formula layout tree. Shapes are written
// as "text" for a text object, [a,b] for a row and #sqrt for a root.

#include <gtest/gtest.h>

#include "engine/core/FormulaCaret.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUIEditing.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/testing/LayoutBuilding.h"

#include <string>
#include <vector>

namespace file_MUIEditingTest {

using namespace layout_building;

namespace {

KRMUIObject Root()
{
    return KRMUIObject(new MUISqrt(Str(L"x")));
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::string Shape(const KRMUIObject& node)
{
    if (node.Get() == nullptr)
        return "null";
    switch (node->Kind())
    {
    case MUIKind::String:
        return "\"" + Narrow(static_cast<const MUIString&>(*node).Text()) + "\"";
    case MUIKind::Sqrt:
        return "#sqrt";
    case MUIKind::Divide:
    {
        const auto& divide = static_cast<const MUIDivide&>(*node);
        return "(" + Shape(divide.First()) + "/" + Shape(divide.Second()) + ")";
    }
    case MUIKind::Row:
    {
        std::string shape = "[";
        KRMUIObjectListIterator walk(static_cast<const MUILinearObject&>(*node).Children());
        for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
            shape += (shape.size() > 1 ? "," : "") + Shape(*child);
        return shape + "]";
    }
    default:
        return "#" + std::to_string(node->Kind());
    }
}

// "ab", a root, "cd": the children start at row indices 0, 2 and 3; the row counts 6.
KRMUIObject MixedRow(const KRMUIObject& root)
{
    return Row({Str(L"ab"), root, Str(L"cd")});
}

TEST(MUIEditingTest, InsertingARootInsideATextSplitsItAndPutsTheCaretAfterTheRoot)
{
    const KRMUIObject text = Str(L"ab");
    const KRMUIObject root = Root();
    MUIPosition caret;
    const KRMUIObject result = text.InsertAt(1, root, caret);
    EXPECT_EQ(Shape(result), "[\"a\",#sqrt,\"b\"]");
    EXPECT_EQ(caret, MUIPosition(result, 2));
    EXPECT_EQ(Shape(text), "\"ab\"");
}

TEST(MUIEditingTest, InsertAtTheEndsAndInsertingTextMergeWhereTextsMeet)
{
    struct Case
    {
        int index;
        bool root;
        const char* shape;
        int caret;
    };
    const Case cases[] = {
        {0, true, "[#sqrt,\"ab\"]", 1},
        {2, true, "[\"ab\",#sqrt]", 3},
        {1, false, "\"axyb\"", 3},
        {0, false, "\"xyab\"", 2},
        {2, false, "\"abxy\"", 4},
    };
    for (const Case& c : cases)
    {
        MUIPosition caret;
        const KRMUIObject result = Str(L"ab").InsertAt(c.index, c.root ? Root() : Str(L"xy"), caret);
        EXPECT_EQ(Shape(result), c.shape) << c.index;
        EXPECT_EQ(caret, MUIPosition(result, c.caret)) << c.index;
    }
}

// A row put in occupies its children's positions only, so the caret lands just after its
// last child wherever it goes.
TEST(MUIEditingTest, InsertingARowPutsTheCaretJustAfterItsLastChild)
{
    struct Case
    {
        int index;
        const char* shape;
        int caret;
    };
    const Case cases[] = {
        {0, "[\"x\",#sqrt,\"ab\"]", 2},
        {1, "[\"ax\",#sqrt,\"b\"]", 3},
        {2, "[\"abx\",#sqrt]", 4},
    };
    for (const Case& c : cases)
    {
        MUIPosition caret;
        const KRMUIObject result = Str(L"ab").InsertAt(c.index, Row({Str(L"x"), Root()}), caret);
        EXPECT_EQ(Shape(result), c.shape) << c.index;
        EXPECT_EQ(caret, MUIPosition(result, c.caret)) << c.index;
    }
    // Into a row, between its two children.
    MUIPosition caret;
    const KRMUIObject result = Row({Root(), Root()}).InsertAt(1, Row({Root(), Str(L"y")}), caret);
    EXPECT_EQ(Shape(result), "[#sqrt,#sqrt,\"y\",#sqrt]");
    EXPECT_EQ(caret, MUIPosition(result, 3));
}

TEST(MUIEditingTest, DeletingTheWholeTextLeavesAnEmptyTextWithTheCaretOnIt)
{
    MUIPosition caret;
    const KRMUIObject result = Str(L"ab").DeleteRange(0, 2, caret);
    EXPECT_EQ(Shape(result), "\"\"");
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(caret, MUIPosition(result, 0));
}

TEST(MUIEditingTest, DeletingInARowJoinsWhatRemainsAndLeavesTheRowAsItWas)
{
    struct Case
    {
        int start;
        int end;
        const char* shape;
    };
    const Case cases[] = {
        {2, 3, "\"abcd\""},           // the root goes; the two texts meet and merge
        {1, 4, "\"ad\""},             // a cut through both texts
        {0, 3, "\"cd\""},             // from the start
        {3, 5, "[\"ab\",#sqrt]"},     // to the end
        {0, 5, "\"\""},               // everything
        {1, 1, "[\"ab\",#sqrt,\"cd\"]"}, // nothing
    };
    for (const Case& c : cases)
    {
        const KRMUIObject row = MixedRow(Root());
        MUIPosition caret;
        const KRMUIObject result = row.DeleteRange(c.start, c.end, caret);
        EXPECT_EQ(Shape(result), c.shape) << c.start << ".." << c.end;
        EXPECT_EQ(caret, MUIPosition(result, c.start)) << c.start << ".." << c.end;
        EXPECT_EQ(Shape(row), "[\"ab\",#sqrt,\"cd\"]");
    }
}

TEST(MUIEditingTest, PrefixAndSuffixCutTheChildThatHoldsTheIndex)
{
    const KRMUIObject row = MixedRow(Root());
    const char* prefixes[] = {"\"\"", "\"a\"", "\"ab\"", "[\"ab\",#sqrt]", "[\"ab\",#sqrt,\"c\"]",
                              "[\"ab\",#sqrt,\"cd\"]"};
    const char* suffixes[] = {"[\"ab\",#sqrt,\"cd\"]", "[\"b\",#sqrt,\"cd\"]", "[#sqrt,\"cd\"]", "\"cd\"", "\"d\"",
                              "\"\""};
    for (int i = 0; i <= 5; ++i)
    {
        EXPECT_EQ(Shape(row->Prefix(i)), prefixes[i]) << i;
        EXPECT_EQ(Shape(row->Suffix(i)), suffixes[i]) << i;
    }
    // Cuts that keep everything give the row itself.
    EXPECT_EQ(row->Prefix(6).Get(), row.Get());
    EXPECT_EQ(row->Suffix(0).Get(), row.Get());
    EXPECT_EQ(Shape(row), "[\"ab\",#sqrt,\"cd\"]");
}

TEST(MUIEditingTest, TheSelectedPartIsTheSubRangeOfItsNode)
{
    const KRMUIObject row = MixedRow(Root());
    EXPECT_EQ(Shape(MUISelection(row, 4, 1).Content()), "[\"b\",#sqrt,\"c\"]");
    EXPECT_EQ(Shape(MUISelection(Str(L"hello"), 1, 3).Content()), "\"el\"");
    // The last positions are the children's; the row's own end position is no part of them.
    EXPECT_EQ(Shape(row.LastPart(2)), "\"cd\"");
    EXPECT_EQ(Shape(row.LastPart(3)), "[#sqrt,\"cd\"]");
    EXPECT_EQ(Shape(row.LastPart(5)), "[\"ab\",#sqrt,\"cd\"]");
    EXPECT_EQ(Shape(Str(L"hello").LastPart(2)), "\"lo\"");
}

TEST(MUIEditingTest, ConcatenateJoinsTextsAndSplicesRows)
{
    const KRMUIObject root = Root();
    struct Case
    {
        KRMUIObject left;
        KRMUIObject right;
        const char* shape;
    };
    const Case cases[] = {
        {Str(L"a"), Str(L"b"), "\"ab\""},
        {Str(L"a"), root, "[\"a\",#sqrt]"},
        {root, Str(L"b"), "[#sqrt,\"b\"]"},
        {root, Row({Str(L"b"), root}), "[#sqrt,\"b\",#sqrt]"},
        {Row({root, Str(L"a")}), Str(L"b"), "[#sqrt,\"ab\"]"},
        {Row({Str(L"a"), root}), Row({Str(L"b")}), "[\"a\",#sqrt,\"b\"]"},
        {Row({Str(L"a"), root}), root, "[\"a\",#sqrt,#sqrt]"},
        {Str(L"a"), Row({Str(L"b"), root}), "[\"ab\",#sqrt]"},
        {Row({root, Str(L"a")}), Row({Str(L"b"), root}), "[#sqrt,\"ab\",#sqrt]"},
    };
    for (const Case& c : cases)
    {
        const std::string left = Shape(c.left);
        const std::string right = Shape(c.right);
        EXPECT_EQ(Shape(c.left.Concatenate(c.right)), c.shape) << left << " " << right;
        // The same juxtaposition is what the kernel's layouts are built with.
        EXPECT_EQ(Shape(Concatenate(c.left, c.right)), c.shape) << left << " " << right;
        EXPECT_EQ(Shape(c.left), left);
        EXPECT_EQ(Shape(c.right), right);
    }
}

TEST(MUIEditingTest, AnEmptySideGivesTheOtherUnchanged)
{
    const KRMUIObject row = MixedRow(Root());
    EXPECT_EQ(Str(L"").Concatenate(row).Get(), row.Get());
    EXPECT_EQ(row.Concatenate(Str(L"")).Get(), row.Get());
    const KRMUIObject root = Root();
    EXPECT_EQ(root.Concatenate(Str(L"")).Get(), root.Get());
    EXPECT_EQ(KRMUIObject(static_cast<MUIObject*>(nullptr)).Concatenate(root).Get(), root.Get());
}

TEST(MUIEditingTest, AppendReplacesTheHeldNodeOnly)
{
    KRMUIObject handle = Str(L"a");
    const KRMUIObject before = handle;
    handle.Append(Str(L"b"));
    EXPECT_EQ(Shape(handle), "\"ab\"");
    EXPECT_EQ(Shape(before), "\"a\"");
}

TEST(MUIEditingTest, AppendingAndPrependingTextMergeWithAnEndText)
{
    const KRMUIObject root = Root();
    const KRMUIObject row = Row({Str(L"a"), root});
    EXPECT_EQ(Shape(row->AppendString(Str(L"b"))), "[\"a\",#sqrt,\"b\"]");
    EXPECT_EQ(Shape(row->PrependString(Str(L"b"))), "[\"ba\",#sqrt]");
    EXPECT_EQ(Shape(row->Append(Str(L"b"))), "[\"a\",#sqrt,\"b\"]");
    EXPECT_EQ(Shape(row->Prepend(root)), "[#sqrt,\"a\",#sqrt]");
    EXPECT_EQ(Shape(root->AppendString(Str(L"b"))), "[#sqrt,\"b\"]");
    EXPECT_EQ(Shape(root->PrependString(Str(L"b"))), "[\"b\",#sqrt]");
    EXPECT_EQ(Shape(row), "[\"a\",#sqrt]");
}

TEST(MUIEditingTest, TextTypedIntoARowWithoutChildrenIsKept)
{
    const KRMUIObject empty = Row({});
    EXPECT_EQ(Shape(empty->AppendString(Str(L"x"))), "[\"x\"]");
    EXPECT_EQ(Shape(empty->PrependString(Str(L"x"))), "[\"x\"]");
    EXPECT_EQ(Shape(empty), "[]");
}

TEST(MUIEditingTest, FlattenSplicesRowsAndMergesTexts)
{
    auto flatten = [](const KRMUIObject& row) { return static_cast<MUILinearObject&>(*row).Flatten(); };
    const KRMUIObject root = Root();
    EXPECT_EQ(Shape(flatten(Row({Row({Str(L"x")})}))), "\"x\"");
    EXPECT_EQ(Shape(flatten(Row({Str(L"a"), Row({Str(L"b"), root}), Str(L"c"), Str(L"d")}))),
              "[\"ab\",#sqrt,\"cd\"]");
    EXPECT_EQ(Shape(flatten(Row({Str(L""), root, Str(L"")}))), "#sqrt");
    const KRMUIObject empty = Row({});
    EXPECT_EQ(flatten(empty).Get(), empty.Get());
    const KRMUIObject nested = Row({Str(L"a"), Row({Str(L"b")})});
    flatten(nested);
    EXPECT_EQ(Shape(nested), "[\"a\",[\"b\"]]");
}

// "a" next to the fraction "xy" over "z".
struct FractionTree
{
    KRMUIObject numerator = Str(L"xy");
    KRMUIObject denominator = Str(L"z");
    KRMUIObject sibling = Str(L"a");
    KRMUIObject root = Row({sibling, KRMUIObject(new MUIDivide(numerator, denominator))});
};

const MUIDivide& FractionOf(const KRMUIObject& root)
{
    KRMUIObjectListIterator walk(static_cast<const MUILinearObject&>(*root).Children());
    walk.First();
    return static_cast<const MUIDivide&>(**walk.Next());
}

TEST(MUIEditingTest, InsertObjectRebuildsThePathToTheCaretAndSharesTheRest)
{
    FractionTree tree;
    const KRMUIObject old = tree.root;
    MUIPosition caret(tree.numerator, 1);
    KRMUIObject root = tree.root;
    const KRMUIObject result = root.InsertObject(Root(), caret);
    EXPECT_EQ(result.Get(), root.Get());
    EXPECT_EQ(Shape(root), "[\"a\",([\"x\",#sqrt,\"y\"]/\"z\")]");
    EXPECT_EQ(caret, MUIPosition(FractionOf(root).First(), 2));
    // The old tree is untouched; the parts off the path are shared.
    EXPECT_EQ(Shape(old), "[\"a\",(\"xy\"/\"z\")]");
    EXPECT_EQ(FractionOf(root).Second().Get(), tree.denominator.Get());
    EXPECT_EQ(static_cast<const MUILinearObject&>(*root).Children().Count(), 2);
}

TEST(MUIEditingTest, DeleteSelectionEmptiesTheSelectedRangeInPlaceOfItsNode)
{
    FractionTree tree;
    KRMUIObject root = tree.root;
    MUIPosition caret;
    root.DeleteSelection(MUISelection(tree.denominator, 0, 1), caret);
    EXPECT_EQ(Shape(root), "[\"a\",(\"xy\"/\"\")]");
    EXPECT_EQ(caret, MUIPosition(FractionOf(root).Second(), 0));
    EXPECT_EQ(Shape(tree.root), "[\"a\",(\"xy\"/\"z\")]");
}

TEST(MUIEditingTest, AnEditAtAPlaceOutsideTheTreeChangesNothing)
{
    FractionTree tree;
    KRMUIObject root = tree.root;
    const MUIPosition away(Str(L"elsewhere"), 3);
    MUIPosition caret = away;
    root.InsertObject(Root(), caret);
    EXPECT_EQ(root.Get(), tree.root.Get());
    EXPECT_EQ(caret, away);
    MUIPosition none;
    root.InsertObject(Root(), none);
    root.DeleteSelection(MUISelection(Str(L"q"), 0, 1), caret);
    EXPECT_EQ(root.Get(), tree.root.Get());
    EXPECT_EQ(caret, away);
}

TEST(MUIEditingTest, TheFlattenWalkLeavesNoRowInARowAndNoTextsSideBySide)
{
    KRMUIObject root = Row({Str(L"a"), Row({Str(L"b"), Row({Str(L"c"), Root()})}), Str(L"d")});
    const std::string before = Shape(root);
    KRMUIObject flat = root;
    FlattenLinearMathObjectsFunctional().Visit(&flat);
    EXPECT_EQ(Shape(flat), "[\"abc\",#sqrt,\"d\"]");
    EXPECT_EQ(Shape(root), before);
}

TEST(MUIEditingTest, CursorInTypeFindsTheNodeOfAKindThatHoldsThePosition)
{
    FractionTree tree;
    KRMUIObject root = tree.root;
    CursorInTypeFunctional inFraction(MUIPosition(tree.denominator, 0), MUIKind::Divide);
    inFraction.Visit(&root);
    EXPECT_EQ(inFraction.Found().Get(), &FractionOf(tree.root));
    CursorInTypeFunctional outside(MUIPosition(tree.sibling, 0), MUIKind::Divide);
    outside.Visit(&root);
    EXPECT_EQ(outside.Found().Get(), nullptr);
    EXPECT_EQ(root.Get(), tree.root.Get());
}

} // namespace

}  // namespace file_MUIEditingTest
