// The data of the symbolic twins that their layout reads: kinds, caret positions, the row's
// copies, the list walk, and the aligners' arithmetic on boxes.

#include <gtest/gtest.h>

#include "engine/core/RValue.h"
#include "engine/mathlayout/SymMUIObject.h"
#include "engine/testing/AlgebraBuilding.h"

#include <functional>
#include <string>
#include <vector>

namespace file_SymLayoutDataTest {

using namespace algebra_building;

namespace {

SymKRMUIObject Text(const wchar_t* text)
{
    return SymKRMUIObject(new SymMUIString(text));
}

double ValueOf(const SymScalar& scalar)
{
    return scalar.Node() != nullptr ? scalar.Node()->NumericValue().value : scalar.CachedValue().value;
}

std::vector<std::wstring> TextsOf(const SymKRMUIObject& row)
{
    std::vector<std::wstring> texts;
    for (const SymKRMUIObject& child : static_cast<const SymMUILinearObject*>(row.Get())->Children().Elements())
    {
        const auto* text = dynamic_cast<const SymMUIString*>(child.Get());
        texts.push_back(text ? text->Text() : L"?");
    }
    return texts;
}

// A box of numbers in the order of its fields: dx, dy, x, y, height, width, axis.
SymMUIBox BoxOf(std::vector<double> v)
{
    SymMUIBox box;
    SymScalar* fields[] = {&box.dx, &box.dy, &box.x, &box.y, &box.height, &box.width, &box.axis};
    for (std::size_t i = 0; i < 7; ++i)
        *fields[i] = Var((L"b" + std::to_wstring(i)).c_str(), v[i]);
    return box;
}

std::vector<double> ValuesOf(const SymMUIBox& box)
{
    return {ValueOf(box.dx), ValueOf(box.dy), ValueOf(box.x), ValueOf(box.y), ValueOf(box.height),
            ValueOf(box.width), ValueOf(box.axis)};
}

} // namespace

TEST(SymLayoutDataTest, EachTwinAnswersTheKindOfTheLayoutClassItTwins)
{
    const SymKRMUIObject a = Text(L"a");
    struct Case
    {
        const char* name;
        SymKRMUIObject twin;
        int kind;
    };
    const std::vector<Case> cases{
        {"unary", SymKRMUIObject(new SymMUIUnaryObject(a)), 0},
        {"binary", SymKRMUIObject(new SymMUIBinaryObject(a, a)), 0},
        {"ternary", SymKRMUIObject(new SymMUITernaryObject(a, a, a)), 0},
        {"text", a, 1},
        {"root", SymKRMUIObject(new SymMUISqrt(a)), 2},
        {"fraction", SymKRMUIObject(new SymMUIDivide(a, a)), 3},
        {"superscript", SymKRMUIObject(new SymMUISuperscript(a, a)), 4},
        {"subscript", SymKRMUIObject(new SymMUISubscript(a, a)), 5},
        {"parentheses", SymKRMUIObject(new SymMUIParentheses(a)), 6},
        {"array", SymKRMUIObject(new SymMUIArray(1, 1)), 7},
        {"row", SymKRMUIObject(new SymMUILinearObject()), 8},
        {"abs", SymKRMUIObject(new SymMUIAbs(a)), 9},
        {"sum", SymKRMUIObject(new SymMUISummation(a, a, a)), 10},
        {"integral", SymKRMUIObject(new SymMUIIntegration(a, a, a)), 11},
        {"piecewise", SymKRMUIObject(new SymMUIPiecewise(a)), 13},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.twin->GetKind(), c.kind);
        EXPECT_FALSE(c.twin->IsEmpty());
    }
}

TEST(SymLayoutDataTest, PositionCountsFollowTheTextsAndTheRowCountsAgainAfterAChange)
{
    EXPECT_EQ(Text(L"abc")->PositionCount(), 3);
    EXPECT_EQ(Text(L"")->PositionCount(), 0);
    EXPECT_EQ(SymKRMUIObject(new SymMUIArray(2, 3))->PositionCount(), 1);
    EXPECT_EQ(SymKRMUIObject(new SymMUIDivide(Text(L"ab"), Text(L"c")))->PositionCount(), 1);

    auto* row = new SymMUILinearObject();
    SymKRMUIObject handle(row);
    EXPECT_EQ(row->PositionCount(), 0);  // a new row's count is not stale yet
    row->Add(SymKRMUIObject());  // an empty text, no position of its own
    EXPECT_EQ(row->PositionCount(), 1);
    row->Add(Text(L"ab"));
    row->PrependObject(Text(L"xyz"));
    EXPECT_EQ(row->PositionCount(), 6);
    EXPECT_EQ(TextsOf(handle), (std::vector<std::wstring>{L"xyz", L"", L"ab"}));
}

TEST(SymLayoutDataTest, AppendAndPrependMakeNewRowsSharingTheChildrenAndLeaveTheRowAlone)
{
    auto* row = new SymMUILinearObject();
    SymKRMUIObject handle(row);
    const SymKRMUIObject a = Text(L"a");
    row->Add(a);
    row->Add(Text(L"b"));

    const SymKRMUIObject appended = row->Append(Text(L"c"));
    const SymKRMUIObject prepended = row->Prepend(Text(L"z"));
    const SymKRMUIObject copy = row->CopyRow();
    EXPECT_EQ(TextsOf(handle), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(TextsOf(appended), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(TextsOf(prepended), (std::vector<std::wstring>{L"z", L"a", L"b"}));
    EXPECT_EQ(TextsOf(copy), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(appended->GetKind(), 8);
    // Shared, not copied: the row, its three copies and this test hold the first text.
    EXPECT_EQ(static_cast<const SymMUILinearObject*>(appended.Get())->Children().Elements()[0].Get(), a.Get());
    EXPECT_EQ(a->GetRefCount(), 5);
    EXPECT_EQ(appended->PositionCount(), 4);
}

TEST(SymLayoutDataTest, TheListWalksNestWithCursorsOfTheirOwn)
{
    SymMUILinearObject row;
    const SymKRMUIObject a = Text(L"a");
    const SymKRMUIObject b = Text(L"b");
    row.Add(a);
    row.Add(b);
    std::vector<std::pair<SymMUIObject*, SymMUIObject*>> pairs;
    SymKRMUIObjectListIterator outer(row.Children());
    for (SymMUIObject* i = outer.First(); i != nullptr; i = outer.Next())
    {
        SymKRMUIObjectListIterator inner(row.Children());
        for (SymMUIObject* j = inner.First(); j != nullptr; j = inner.Next())
            pairs.emplace_back(i, j);
    }
    EXPECT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs.back(), std::make_pair(b.Get(), b.Get()));

    SymMUILinearObject empty;
    SymKRMUIObjectListIterator none(empty.Children());
    EXPECT_EQ(none.First(), nullptr);
    EXPECT_EQ(none.Next(), nullptr);
}

// The aligners' rules with numbers: first at (dx 2, dy 1), 10 wide, 6 high, axis 3; second 4
// wide, 8 high, axis 5; the spacing (overlap for the scripts) 2. Fields an aligner does not own
// keep their values (9 in the out box).
TEST(SymLayoutDataTest, TheAlignersPlaceTheSecondBoxAndSizeThePair)
{
    struct Case
    {
        const char* name;
        std::function<void(SymMUIBox&, SymMUIBox&, SymMUIBox&)> align;
        std::vector<double> first, second, out;
    };
    const SymScalar gap = Int(2);
    const std::vector<Case> cases{
        {"row", [&](SymMUIBox& a, SymMUIBox& b, SymMUIBox& o) { SymRowAligner(gap).Align(a, b, o); },
         {2, 1, 0, 0, 6, 10, 3}, {14, 0, 0, 0, 8, 4, 5}, {0, 9, 9, 9, 9, 16, 9}},
        {"column", [&](SymMUIBox& a, SymMUIBox& b, SymMUIBox& o) { SymColumnAligner(gap).Align(a, b, o); },
         {2, 1, 0, 0, 6, 10, 3}, {0, 9, 0, 0, 8, 4, 5}, {9, 0, 9, 9, 16, 9, 7}},
        {"superscript", [&](SymMUIBox& a, SymMUIBox& b, SymMUIBox& o) { SymSuperscriptAligner(gap).Align(a, b, o); },
         {2, 6, 0, 0, 6, 10, 3}, {0, 0, 0, 0, 8, 4, 5}, {9, 0, 9, 9, 12, 9, 9}},
        {"subscript", [&](SymMUIBox& a, SymMUIBox& b, SymMUIBox& o) { SymSubscriptAligner(gap).Align(a, b, o); },
         {2, 0, 0, 0, 6, 10, 3}, {0, 4, 0, 0, 8, 4, 5}, {9, 0, 9, 9, 12, 9, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymMUIBox first = BoxOf({2, 1, 0, 0, 6, 10, 3});
        SymMUIBox second = BoxOf({0, 0, 0, 0, 8, 4, 5});
        SymMUIBox out = BoxOf({9, 9, 9, 9, 9, 9, 9});
        c.align(first, second, out);
        EXPECT_EQ(ValuesOf(first), c.first);
        EXPECT_EQ(ValuesOf(second), c.second);
        EXPECT_EQ(ValuesOf(out), c.out);
    }
    // A script shorter than the overlap lifts the base above the top: nothing clamps it.
    SymMUIBox base = BoxOf({0, 0, 0, 0, 6, 10, 3});
    SymMUIBox script = BoxOf({0, 0, 0, 0, 1, 4, 1});
    SymMUIBox out;
    SymSuperscriptAligner(gap).Align(base, script, out);
    EXPECT_EQ(ValueOf(base.dy), -1);
    EXPECT_EQ(ValueOf(RightEdge(BoxOf({2, 1, 0, 0, 6, 10, 3}))), 12);
    EXPECT_EQ(ValueOf(BottomEdge(BoxOf({2, 1, 0, 0, 6, 10, 3}))), 7);
}

} // namespace file_SymLayoutDataTest
