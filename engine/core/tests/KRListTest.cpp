#include "engine/core/KRList.h"
#include "engine/core/NodeFactory.h"

#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalarComparison.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/TestNodes.h"

#include <gtest/gtest.h>

#include <iterator>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace file_KRListTest {

namespace
{
// ---------------------------------------------------------------------------------------
// Untyped lists over ints owned by the test

std::vector<int> Contents(const KRList& list)
{
    std::vector<int> values;
    KRListIterator it(list);
    for (void* data = it.First(); data; data = it.Next())
        values.push_back(*static_cast<int*>(data));
    return values;
}

// The ring closes on itself after exactly Count() nodes and the last pointer is its end.
void ExpectRing(const KRList& list)
{
    if (list.IsEmpty())
    {
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.FirstNode(), nullptr);
        return;
    }
    KRListNode* node = list.FirstNode();
    for (int k = 1; k < list.Count(); ++k)
    {
        node = node->next;
        ASSERT_NE(node, list.FirstNode()) << "ring shorter than its count";
    }
    EXPECT_EQ(node, list.LastNode());
    EXPECT_EQ(node->next, list.FirstNode());
}

class IntComparison : public EntityComparison
{
public:
    Order Compare(void* a, void* b) override
    {
        ++calls;
        int x = *static_cast<int*>(a);
        int y = *static_cast<int*>(b);
        return x == y ? Order::Equal : (x > y ? Order::After : Order::Before);
    }
    int calls = 0;
};

// Owns the ints a list points at, so the pointers stay valid.
struct IntList
{
    explicit IntList(const std::vector<int>& values) : storage(values)
    {
        for (int& v : storage)
            list.Append(&v);
    }
    std::vector<int> storage;
    KRList list;
};

TEST(KRListTest, PrependToEmptyGivesOneElementRingThenAppendFollows)
{
    int a = 1, b = 2;
    KRList list;
    list.Prepend(&a);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FirstNode(), list.LastNode());
    EXPECT_EQ(list.LastNode()->next, list.LastNode());
    list.Append(&b);
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2}));
    ExpectRing(list);
}

TEST(KRListTest, EveryInsertionIgnoresNullData)
{
    int a = 1;
    KRList list;
    list.Append(nullptr);
    list.Prepend(nullptr);
    EXPECT_EQ(list.InsertNext(nullptr, nullptr), nullptr);
    list.InsertAfter(nullptr, nullptr);
    EXPECT_TRUE(list.IsEmpty());
    list.Append(&a);
    EXPECT_EQ(list.InsertNext(list.LastNode(), nullptr), nullptr);
    list.InsertAfter(list.LastNode(), nullptr);
    EXPECT_EQ(list.Count(), 1);
}

TEST(KRListTest, InsertNextOnTheLastNodePutsTheElementFirst)
{
    IntList l({1, 2, 3});
    int x = 9;
    KRListNode* node = l.list.InsertNext(l.list.LastNode(), &x);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->data, &x);
    EXPECT_EQ(Contents(l.list), (std::vector<int>{9, 1, 2, 3}));
    int y = 8;
    l.list.InsertNext(l.list.FirstNode(), &y);
    EXPECT_EQ(Contents(l.list), (std::vector<int>{9, 8, 1, 2, 3}));
    ExpectRing(l.list);
}

TEST(KRListTest, InsertNextWithoutANodeOrOnAnEmptyListAppends)
{
    int x = 9, y = 8;
    KRList empty;
    EXPECT_EQ(empty.InsertNext(nullptr, &x), nullptr);
    EXPECT_EQ(Contents(empty), (std::vector<int>{9}));
    IntList l({1, 2});
    EXPECT_EQ(l.list.InsertNext(nullptr, &y), nullptr);
    EXPECT_EQ(Contents(l.list), (std::vector<int>{1, 2, 8}));
}

TEST(KRListTest, InsertAfterTheLastNodePutsTheElementLast)
{
    IntList l({1, 2, 3});
    int x = 9, y = 8, z = 7;
    l.list.InsertAfter(l.list.LastNode(), &x);
    EXPECT_EQ(l.list.Last(), &x);
    l.list.InsertAfter(l.list.FirstNode(), &y);
    l.list.InsertAfter(nullptr, &z);
    EXPECT_EQ(Contents(l.list), (std::vector<int>{1, 8, 2, 3, 9, 7}));
    ExpectRing(l.list);
}

TEST(KRListTest, RemovalsUnlinkWithoutFreeingTheData)
{
    IntList l({1, 2, 3, 4});
    EXPECT_EQ(*static_cast<int*>(l.list.RemoveFirst()), 1);
    EXPECT_EQ(*static_cast<int*>(l.list.PopBack()), 4);
    EXPECT_EQ(Contents(l.list), (std::vector<int>{2, 3}));
    int stranger = 3;
    EXPECT_FALSE(l.list.Remove(&stranger));  // equal value, different pointer
    EXPECT_TRUE(l.list.Remove(&l.storage[2]));
    EXPECT_EQ(Contents(l.list), (std::vector<int>{2}));
    EXPECT_EQ(l.list.PopBack(), &l.storage[1]);
    EXPECT_TRUE(l.list.IsEmpty());
    EXPECT_EQ(l.list.PopBack(), nullptr);
    EXPECT_EQ(l.list.RemoveFirst(), nullptr);
    ExpectRing(l.list);
}

TEST(KRListTest, PopBackOfAPointerHeldTwiceRemovesTheLastOccurrence)
{
    int a = 1, b = 2;
    KRList list;
    list.Append(&a);
    list.Append(&b);
    list.Append(&a);
    EXPECT_EQ(list.PopBack(), &a);
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2}));
}

TEST(KRListTest, PositionalAccessWalksTheRing)
{
    IntList l({10, 20, 30});
    auto value = [](void* data) { return *static_cast<int*>(data); };
    EXPECT_EQ(value(l.list.Front()), 10);
    EXPECT_EQ(value(l.list.Second()), 20);
    EXPECT_EQ(value(l.list.Third()), 30);
    EXPECT_EQ(value(l.list.Fourth()), 10);
    EXPECT_EQ(value(l.list.Last()), 30);
    const struct { int index; int expected; } cases[] = {{0, 10}, {2, 30}, {3, 10}, {7, 20}, {-4, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(value(l.list.At(c.index)), c.expected) << "index " << c.index;

    KRList empty;
    EXPECT_EQ(empty.Front(), nullptr);
    EXPECT_EQ(empty.Fourth(), nullptr);
    EXPECT_EQ(empty.Last(), nullptr);
    EXPECT_EQ(empty.At(5), nullptr);
}

TEST(KRListTest, SwapRelinksNodesForEveryPairOfPositions)
{
    for (int n = 1; n <= 6; ++n)
    {
        for (int i = -1; i <= n; ++i)
        {
            for (int j = -1; j <= n; ++j)
            {
                std::vector<int> values;
                for (int k = 0; k < n; ++k)
                    values.push_back(k);
                IntList l(values);
                std::vector<KRListNode*> nodes;
                for (KRListNode* node = l.list.FirstNode(); nodes.size() < static_cast<size_t>(n); node = node->next)
                    nodes.push_back(node);

                l.list.Swap(i, j);

                std::vector<int> expected = values;
                std::vector<KRListNode*> expectedNodes = nodes;
                if (i >= 0 && j >= 0 && i < n && j < n)
                {
                    std::swap(expected[i], expected[j]);
                    std::swap(expectedNodes[i], expectedNodes[j]);
                }
                SCOPED_TRACE(testing::Message() << "n=" << n << " i=" << i << " j=" << j);
                EXPECT_EQ(Contents(l.list), expected);
                ExpectRing(l.list);
                KRListNode* node = l.list.FirstNode();
                for (int k = 0; k < n; ++k, node = node->next)
                    EXPECT_EQ(node, expectedNodes[k]) << "position " << k << " holds another node";
            }
        }
    }
}

TEST(KRListTest, IteratorSemantics)
{
    KRList empty;
    KRListIterator none(empty);
    EXPECT_EQ(none.First(), nullptr);
    EXPECT_EQ(none.Next(), nullptr);

    int a = 1;
    KRList one;
    one.Append(&a);
    KRListIterator it(one);
    EXPECT_EQ(it.First(), &a);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(it.First(), nullptr) << "First after the walk ended";
}

TEST(KRListTest, CursorWalksOnceAndRestartsWithFirst)
{
    IntList l({1, 2, 3});
    EXPECT_EQ(l.list.Next(), nullptr) << "no cursor yet";
    std::vector<int> seen;
    for (void* data = l.list.First(); data; data = l.list.Next())
        seen.push_back(*static_cast<int*>(data));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l.list.Next(), nullptr);
    EXPECT_EQ(l.list.First(), &l.storage[0]);
    KRList empty;
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.Next(), nullptr);
}

TEST(KRListTest, CursorSurvivesRemovalOfItsElementAndClear)
{
    IntList l({1, 2, 3});
    EXPECT_EQ(l.list.First(), &l.storage[0]);
    l.list.RemoveFirst();
    EXPECT_EQ(l.list.Next(), &l.storage[1]);
    l.list.Remove(&l.storage[1]);
    EXPECT_EQ(l.list.Next(), &l.storage[2]);
    EXPECT_EQ(l.list.Next(), nullptr);
    l.list.First();
    l.list.Clear();
    EXPECT_EQ(l.list.Next(), nullptr);
}

TEST(KRListTest, MoveTakesTheNodes)
{
    IntList l({1, 2});
    KRList moved(std::move(l.list));
    EXPECT_EQ(Contents(moved), (std::vector<int>{1, 2}));
    EXPECT_TRUE(l.list.IsEmpty());
}

// ---------------------------------------------------------------------------------------
// Sorting

std::vector<int> Pattern(const std::string& kind, int n)
{
    std::vector<int> v(n);
    std::mt19937 random(12345u + static_cast<unsigned>(n));
    for (int k = 0; k < n; ++k)
    {
        if (kind == "sorted")
            v[k] = k;
        else if (kind == "reversed")
            v[k] = n - k;
        else if (kind == "equal")
            v[k] = 7;
        else if (kind == "few")
            v[k] = static_cast<int>(random() % 3);
        else if (kind == "organ")
            v[k] = k < n / 2 ? k : n - k;
        else
            v[k] = k;
    }
    if (kind == "shuffled")
        std::shuffle(v.begin(), v.end(), random);
    return v;
}

TEST(KRListTest, SortOrdersEveryPatternOnBothPaths)
{
    const char* kinds[] = {"shuffled", "sorted", "reversed", "equal", "few", "organ"};
    const int sizes[] = {0, 1, 2, 3, 10, 149, 150, 151, 299, 1000, 5000};
    for (const char* kind : kinds)
    {
        for (int n : sizes)
        {
            SCOPED_TRACE(testing::Message() << kind << " n=" << n);
            IntList l(Pattern(kind, n));
            IntComparison comparison;
            l.list.Sort(comparison);
            std::vector<int> expected = l.storage;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Contents(l.list), expected);
            EXPECT_EQ(l.list.Count(), n);
            ExpectRing(l.list);
        }
    }
}

TEST(KRListTest, SortOf149And150DistinctKeysEndsInTheSameOrder)
{
    std::vector<int> keys = Pattern("shuffled", 150);
    std::vector<int> fewer(keys.begin(), keys.end() - 1);
    int dropped = keys.back();
    IntList bubble(fewer);
    IntList quick(keys);
    IntComparison comparison;
    bubble.list.Sort(comparison);
    quick.list.Sort(comparison);
    std::vector<int> quickOrder = Contents(quick.list);
    quickOrder.erase(std::find(quickOrder.begin(), quickOrder.end(), dropped));
    EXPECT_EQ(Contents(bubble.list), quickOrder);
}

// The products of a0 + a1 with a long sum come in the order they are made, each lead's run
// in order, and sorted they alternate: 0, 1, 3, 5, ..., 2, 4, 6, ... On this arrangement the
// quicksort's middle pivot peels one element per partition (4.5 million comparisons for 3001
// elements); distinct elements are sorted in n log n comparisons instead (log2 3001 < 12).
TEST(KRListTest, DistinctElementsSortInNLogNComparisonsWhateverTheirArrangement)
{
    constexpr int kPerLead = 1500;
    std::vector<int> keys{0};
    for (int first = 1; first <= 2; ++first)
        for (int k = first; k <= 2 * kPerLead; k += 2)
            keys.push_back(k);
    const int n = static_cast<int>(keys.size());
    IntList l(keys);
    IntComparison comparison;
    l.list.Sort(comparison);
    std::vector<int> expected = keys;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Contents(l.list), expected);
    ExpectRing(l.list);
    EXPECT_LT(comparison.calls, 12 * n);
}

TEST(KRListTest, SortOfAShortSortedListTakesOnePass)
{
    IntList l(Pattern("sorted", 100));
    IntComparison comparison;
    l.list.Sort(comparison);
    EXPECT_EQ(comparison.calls, 99);
}

// Below the quicksort size equal elements keep their order, as neighbour swaps leave them:
// the order of terms that a collection comparison finds equal depends on it.
TEST(KRListTest, ShortListsSortStably)
{
    // Ordered by tens only: 31 and 35 are equal, and so are 12, 17 and 10.
    class TensComparison : public EntityComparison
    {
    public:
        Order Compare(void* a, void* b) override
        {
            int x = *static_cast<int*>(a) / 10;
            int y = *static_cast<int*>(b) / 10;
            return x == y ? Order::Equal : (x > y ? Order::After : Order::Before);
        }
    };
    IntList l({31, 12, 45, 17, 35, 10, 2});
    TensComparison comparison;
    l.list.Sort(comparison);
    std::vector<int> order;
    KRListIterator walk(l.list);
    for (void* data = walk.First(); data; data = walk.Next())
        order.push_back(*static_cast<int*>(data));
    EXPECT_EQ(order, (std::vector<int>{2, 12, 17, 10, 31, 35, 45}));
}

// Short runs are sorted by insertion from the part found in order; with many ties, at every
// length up to past the runs sorted on the stack, the order must be the stable sort's.
TEST(KRListTest, ShortRunsEndInTheStableSortsOrderAtEveryLength)
{
    class TensComparison : public EntityComparison
    {
    public:
        Order Compare(void* a, void* b) override
        {
            const int x = *static_cast<int*>(a) / 10;
            const int y = *static_cast<int*>(b) / 10;
            return x == y ? Order::Equal : (x > y ? Order::After : Order::Before);
        }
    };
    std::mt19937 random(20261217u);
    for (int n = 0; n <= 40; ++n)
    {
        for (int round = 0; round < 20; ++round)
        {
            std::vector<int> keys(static_cast<std::size_t>(n));
            for (int& key : keys)
                key = static_cast<int>(random() % 60);
            // A prefix already in order, of any length, as sums and products often have.
            const auto prefix = static_cast<std::ptrdiff_t>(random() % static_cast<unsigned>(n + 1));
            std::stable_sort(keys.begin(), keys.begin() + prefix, [](int a, int b) { return a / 10 < b / 10; });
            SCOPED_TRACE(testing::Message() << "n=" << n << " round " << round << " prefix " << prefix);
            IntList l(keys);
            TensComparison comparison;
            l.list.Sort(comparison);
            std::vector<int> expected = keys;
            std::stable_sort(expected.begin(), expected.end(), [](int a, int b) { return a / 10 < b / 10; });
            EXPECT_EQ(Contents(l.list), expected);
            ExpectRing(l.list);
        }
    }
}

TEST(KRListTest, SortLeavesShortListsAlone)
{
    int a = 1;
    KRList one;
    one.Append(&a);
    IntComparison comparison;
    one.Sort(comparison);
    KRList none;
    none.Sort(comparison);
    EXPECT_EQ(comparison.calls, 0);
}

// ---------------------------------------------------------------------------------------
// Scalar lists

using testnodes::ValueComparison;

// A named leaf that is not a number; its value orders it under ValueComparison.
class NamedLeaf : public RValue
{
public:
    static constexpr int kCode = 8;

    NamedLeaf() = default;
    NamedLeaf(std::wstring name, double value) : name_(std::move(name)), value_(value) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, kCode};
    KRReal NumericValue() override { return KRReal(value_); }
    void Print(Printer& printer) override { printer.EngineText(*this, name_); }
    void Write(KRWriteFile& file) override
    {
        RValue::Write(file);
        file.WriteString(name_);
        file.WriteDouble(value_);
    }
    void Read(KRReadFile& file) override
    {
        RValue::Read(file);
        name_ = file.ReadString();
        value_ = file.ReadDouble();
    }

private:
    std::wstring name_;
    double value_ = 0;
};

class LeafFactory : public KRObjectFactory
{
public:
    KRSequenceableObject* Create(int code) override
    {
        return code == NamedLeaf::kCode ? new NamedLeaf() : RequiredNodeFactory().Create(code);
    }
};

SymScalar Named(const wchar_t* name, double value)
{
    return SymScalar(new NamedLeaf(name, value));
}

std::wstring Texts(const SymScalarList& list)
{
    return list.AsString(15);
}

SymScalarList ListOf(std::initializer_list<SymScalar> scalars)
{
    SymScalarList list;
    for (const SymScalar& s : scalars)
        list.Append(s);
    return list;
}

TEST(SymScalarListTest, AsStringBracesElementsWithoutBlanks)
{
    EXPECT_EQ(SymScalarList().AsString(15), L"{}");
    EXPECT_EQ(ListOf({SymScalar(1), SymScalar(2)}).AsString(15), L"{1,2}");
}

TEST(SymScalarListTest, RangeForVisitsEveryElementInOrderAndMayChangeThem)
{
    SymScalarList empty;
    int visited = 0;
    for (SymScalar& element : empty)
    {
        (void)element;
        ++visited;
    }
    EXPECT_EQ(visited, 0);

    SymScalarList list = ListOf({SymScalar(1), SymScalar(2), SymScalar(3)});
    std::wstring seen;
    for (SymScalar& element : list)
        seen += element.AsString(15);
    EXPECT_EQ(seen, L"123");

    for (SymScalar& element : list)
        element = SymScalar(9);
    EXPECT_EQ(Texts(list), L"{9,9,9}");

    SymScalarList one = ListOf({SymScalar(5)});
    EXPECT_EQ(std::distance(one.begin(), one.end()), 1);
}

TEST(SymScalarListTest, CopiesShareNodes)
{
    SymScalar x = Named(L"x", 1);
    SymScalarList list = ListOf({x, SymScalar(2)});
    SymScalarList copy(list);
    EXPECT_EQ(SymScalarList::Element(copy.Front()).Node(), x.Node());
    EXPECT_NE(copy.Front(), list.Front()) << "each list owns its handles";

    SymScalarList assigned = ListOf({SymScalar(7)});
    assigned.First();
    assigned = list;
    EXPECT_EQ(Texts(assigned), L"{x,2}");
    EXPECT_EQ(assigned.Next(), nullptr) << "assignment releases the cursor";
    const auto& sameList = assigned;
    assigned = sameList;
    EXPECT_EQ(Texts(assigned), L"{x,2}");

    assigned.AppendAll(assigned);
    EXPECT_EQ(Texts(assigned), L"{x,2,x,2}");
}

TEST(SymScalarListTest, PopsAndDeleteAll)
{
    SymScalarList list = ListOf({SymScalar(1), SymScalar(2), SymScalar(3)});
    SymScalar out;
    EXPECT_TRUE(list.PopFront(out));
    EXPECT_EQ(out.AsString(15), L"1");
    EXPECT_TRUE(list.PopBack(out));
    EXPECT_EQ(out.AsString(15), L"3");
    EXPECT_EQ(Texts(list), L"{2}");
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
    SymScalar untouched(5);
    EXPECT_FALSE(list.PopFront(untouched));
    EXPECT_FALSE(list.PopBack(untouched));
    EXPECT_EQ(untouched.AsString(15), L"5");
}

TEST(SymScalarListTest, CopyAtAndRemoveAt)
{
    SymScalarList list = ListOf({SymScalar(1), SymScalar(2), SymScalar(3)});
    EXPECT_EQ(list.CopyAt(1).AsString(15), L"2");
    EXPECT_EQ(list.CopyAt(4).AsString(15), L"2") << "the walk goes round the ring";
    EXPECT_EQ(list.RemoveAt(1).AsString(15), L"2");
    EXPECT_EQ(Texts(list), L"{1,3}");

    for (int index : {0, 1, 5, -3})
    {
        SymScalarList one = ListOf({Named(L"x", 1)});
        EXPECT_EQ(one.RemoveAt(index).AsString(15), L"x") << "index " << index;
        EXPECT_TRUE(one.IsEmpty());
    }

    SymScalarList empty;
    SymScalar zero = empty.RemoveAt(3);
    ASSERT_NE(zero.Node(), nullptr);
    EXPECT_EQ(zero.Node()->TypeCode(), RVType::Integer);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_TRUE(empty.CopyAt(0).IsZero());
}

TEST(SymScalarListTest, MembershipByOrderNodeAndType)
{
    SymScalar x = Named(L"x", 1);
    SymScalarList list = ListOf({x, SymScalar(2)});
    ValueComparison byValue;
    EXPECT_TRUE(list.Contains(Named(L"y", 2), byValue));
    EXPECT_FALSE(list.Contains(Named(L"z", 3), byValue));
    EXPECT_TRUE(list.ContainsNode(x));
    EXPECT_FALSE(list.ContainsNode(Named(L"x", 1)));
    EXPECT_TRUE(list.ContainsType(RVType::Integer));
    EXPECT_FALSE(list.ContainsType(RVType::Real));

    SymScalarList more = ListOf({x, Named(L"w", 4)});
    list.AppendNewNodes(more);
    EXPECT_EQ(Texts(list), L"{x,2,w}");
}

TEST(SymScalarListTest, IsSortedAndSortUseTheComparison)
{
    ValueComparison byValue;
    EXPECT_TRUE(SymScalarList().IsSorted(byValue));
    EXPECT_TRUE(ListOf({SymScalar(3)}).IsSorted(byValue));
    EXPECT_TRUE(ListOf({SymScalar(1), SymScalar(1), SymScalar(2)}).IsSorted(byValue));
    SymScalarList list = ListOf({SymScalar(3), Named(L"x", 1), SymScalar(2)});
    EXPECT_FALSE(list.IsSorted(byValue));
    list.Sort(byValue);
    EXPECT_EQ(Texts(list), L"{x,2,3}");

    SymScalar a(1), b(2);
    SymScalarAsEntityComparison adapter(byValue);
    EXPECT_EQ(adapter.Compare(&a, &b), Order::Before);
    EXPECT_EQ(adapter.Compare(&b, &a), Order::After);
    EXPECT_EQ(adapter.Compare(&a, &a), Order::Equal);
}

TEST(SymScalarListTest, SortCountsAsAChangeOnlyWhenTheOrderChanged)
{
    ValueComparison byValue;
    SymScalarList ordered = ListOf({SymScalar(1), SymScalar(2), SymScalar(2), SymScalar(3)});
    const std::uint64_t before = ordered.Revision();
    ordered.Sort(byValue);
    EXPECT_EQ(ordered.Revision(), before);
    EXPECT_EQ(Texts(ordered), L"{1,2,2,3}");

    SymScalarList unordered = ListOf({SymScalar(1), SymScalar(3), Named(L"x", 0), SymScalar(2)});
    const std::uint64_t old = unordered.Revision();
    unordered.Sort(byValue);
    EXPECT_GT(unordered.Revision(), old);
    EXPECT_EQ(Texts(unordered), L"{x,1,2,3}");
}

TEST(SymScalarListTest, IgnoreNumbersIteratorSkipsNumericElements)
{
    SymScalarList list = ListOf({SymScalar(2), Named(L"x", 0), SymScalar(3), Named(L"y", 0)});
    IgnoreNumbersListIterator it(list);
    SymScalar* first = it.First();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->AsString(15), L"x");
    SymScalar* second = it.Next();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->AsString(15), L"y");
    EXPECT_EQ(it.Next(), nullptr);

    SymScalarList numbers = ListOf({SymScalar(1), SymScalar(2)});
    IgnoreNumbersListIterator none(numbers);
    EXPECT_EQ(none.First(), nullptr);
}

TEST(SymScalarListTest, DeepCopyEachMakesNewNodes)
{
    SymScalar two(2);
    SymScalarList list = ListOf({two});
    list.DeepCopyEach();
    SymScalar& copy = SymScalarList::Element(list.Front());
    EXPECT_NE(copy.Node(), two.Node());
    EXPECT_EQ(copy.AsString(15), L"2");
}

RefCountHandle<KRBufObject> WriteList(const SymScalarList& list)
{
    KRMemWriteFile file;
    for (int pass = 0; pass < 2; ++pass)
    {
        SymScalarListIterator it(list);
        for (SymScalar* s = it.First(); s; s = it.Next())
            s->ZeroIndexes();
        file.WriteInt32(1);  // a record kind, so the list is not alone in the block
        list.Write(file);
        if (pass == 0)
            file.BeginWritePass();
    }
    return file.GetBuffer();
}

TEST(SymScalarListTest, WriteAndReadRoundTrip)
{
    SymScalar x = Named(L"x", 1.5);
    SymScalarList list = ListOf({SymScalar(3), x, SymScalar(KRReal(2.5)), x});
    RefCountHandle<KRBufObject> buffer = WriteList(list);

    LeafFactory factory;
    KRMemReadFile file(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &factory);
    EXPECT_EQ(file.ReadInt32(), 1);
    SymScalarList read;
    read.Read(file);
    ASSERT_FALSE(file.Failed()) << std::string(file.ErrorText().begin(), file.ErrorText().end());
    EXPECT_EQ(read.Count(), 4);
    EXPECT_EQ(read.AsString(15), list.AsString(15));
    EXPECT_EQ(SymScalarList::Element(read.At(1)).Node(), SymScalarList::Element(read.At(3)).Node())
        << "sharing survives the round trip";
    EXPECT_EQ(SymScalarList::Element(read.At(1)).CachedValue().value, 1.5);
}

TEST(SymScalarListTest, ReadRefusesACountTheBufferCannotHold)
{
    SymScalarList list = ListOf({SymScalar(1)});
    RefCountHandle<KRBufObject> buffer = WriteList(list);
    // Overwrite the list's count (after the header and the record kind) with a huge one.
    std::int32_t huge = 0x7FFFFFFF;
    std::memcpy(buffer->GetData() + 12, &huge, sizeof huge);

    LeafFactory factory;
    KRMemReadFile file(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &factory);
    file.ReadInt32();
    SymScalarList read;
    read.Read(file);
    EXPECT_TRUE(file.Failed());
    EXPECT_TRUE(read.IsEmpty());
}

// ---------------------------------------------------------------------------------------
// Use counts

// Every counted scalar with its count, in the list's order.
std::vector<std::pair<RValue*, std::int32_t>> Uses(SymScalarList& list)
{
    std::vector<std::pair<RValue*, std::int32_t>> uses;
    SymScalar scalar;
    std::int32_t count = 0;
    for (bool more = list.FirstUse(scalar, count); more; more = list.NextUse(scalar, count))
        uses.emplace_back(scalar.Node(), count);
    return uses;
}

TEST(SymScalarListTest, CountUseCountsEachNodeByIdentityInTheOrderFirstMet)
{
    SymScalar x = Named(L"x", 1.5);
    SymScalar sameValue = Named(L"x", 1.5);
    SymScalar y = Named(L"y", 2.0);
    SymScalarList list;
    list.CountUse(x);
    list.CountUse(y);
    list.CountUse(x);
    list.CountUse(sameValue);
    list.CountUse(SymScalar(x.Node()));

    using Use = std::pair<RValue*, std::int32_t>;
    EXPECT_EQ(Uses(list), (std::vector<Use>{{x.Node(), 3}, {y.Node(), 1}, {sameValue.Node(), 1}}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.AsString(15), L"{x,y,x}") << "an element prints as its scalar";
}

TEST(SymScalarListTest, UseIterationEndsAndRestarts)
{
    SymScalar scalar;
    std::int32_t count = -1;
    SymScalarList empty;
    EXPECT_FALSE(empty.FirstUse(scalar, count));
    EXPECT_FALSE(empty.NextUse(scalar, count));

    SymScalar x = Named(L"x", 1.0);
    SymScalar y = Named(L"y", 2.0);
    SymScalarList list;
    list.CountUse(x);
    list.Append(Named(L"plain", 3.0));  // not a counted element: passed over
    list.CountUse(y);
    list.CountUse(y);

    ASSERT_TRUE(list.FirstUse(scalar, count));
    EXPECT_EQ(scalar.Node(), x.Node());
    EXPECT_EQ(count, 1);
    // Counting during the walk neither restarts nor ends it.
    list.CountUse(x);
    ASSERT_TRUE(list.NextUse(scalar, count));
    EXPECT_EQ(scalar.Node(), y.Node());
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(list.NextUse(scalar, count));
    EXPECT_FALSE(list.NextUse(scalar, count)) << "the end stays the end";
    EXPECT_EQ(scalar.Node(), y.Node()) << "the end delivers nothing";

    ASSERT_TRUE(list.FirstUse(scalar, count));
    EXPECT_EQ(scalar.Node(), x.Node());
    EXPECT_EQ(count, 2);
}

// ---------------------------------------------------------------------------------------
// Ordered lists

TEST(OrderedSymScalarListTest, InsertKeepsOrderWithoutDuplicates)
{
    OrderedSymScalarList list{ValueComparison()};
    list.Insert(SymScalar(5));
    list.Insert(SymScalar(2));
    list.Insert(SymScalar(8));
    list.Insert(SymScalar(6));
    EXPECT_EQ(Texts(list), L"{2,5,6,8}");
    list.Insert(Named(L"five", 5));
    EXPECT_EQ(Texts(list), L"{2,5,6,8}") << "an equal element leaves the list unchanged";
    list.Insert(Named(L"one", 1));
    EXPECT_EQ(Texts(list), L"{one,2,5,6,8}") << "ordering before the first makes it first";
    ExpectRing(list);

    OrderedSymScalarSet set{ValueComparison()};
    set.InsertAll(ListOf({SymScalar(3), SymScalar(1), SymScalar(3), SymScalar(2)}));
    EXPECT_EQ(Texts(set), L"{1,2,3}");
}

TEST(OrderedSymScalarListTest, DefaultsToTheCanonicalOrder)
{
    OrderedSymScalarList list;
    list.InsertAll(ListOf({SymScalar(3), SymScalar(1), SymScalar(2), SymScalar(1)}));
    EXPECT_EQ(Texts(list), L"{1,2,3}");
    EXPECT_TRUE(list.Contains(SymScalar(2)));
    EXPECT_FALSE(list.Contains(SymScalar(4)));
}

TEST(OrderedSymScalarListTest, CopiesKeepTheirOwnComparison)
{
    auto original = std::make_unique<OrderedSymScalarList>(ValueComparison());
    original->Insert(SymScalar(2));
    OrderedSymScalarList copy(*original);
    OrderedSymScalarList assigned{ValueComparison()};
    assigned = *original;
    original.reset();
    copy.Insert(SymScalar(1));
    assigned.Insert(SymScalar(3));
    EXPECT_EQ(Texts(copy), L"{1,2}");
    EXPECT_EQ(Texts(assigned), L"{2,3}");
}

TEST(OrderedSymScalarListTest, FirstCommonAndIntersection)
{
    OrderedSymScalarList a{ValueComparison()};
    OrderedSymScalarList b{ValueComparison()};
    a.InsertAll(ListOf({SymScalar(1), SymScalar(3), SymScalar(5), SymScalar(7)}));
    b.InsertAll(ListOf({SymScalar(2), SymScalar(3), SymScalar(4), SymScalar(7), SymScalar(9)}));
    EXPECT_EQ(a.FirstCommon(b).AsString(15), L"3");
    OrderedSymScalarList both{ValueComparison()};
    a.IntersectInto(b, both);
    EXPECT_EQ(Texts(both), L"{3,7}");

    OrderedSymScalarList c{ValueComparison()};
    c.Insert(SymScalar(4));
    SymScalar none = a.FirstCommon(c);
    ASSERT_NE(none.Node(), nullptr);
    EXPECT_EQ(none.Node()->TypeCode(), RVType::Error);
    RVError* error = RVError::From(none.Node());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Code(), 0);
}

// ---------------------------------------------------------------------------------------
// String lists

TEST(CEStringListTest, OwnsItsStrings)
{
    CEStringList list;
    list.Append(L"alpha");
    list.Append(L"beta");
    EXPECT_TRUE(list.Contains(L"beta"));
    EXPECT_FALSE(list.Contains(L"gamma"));
    ASSERT_NE(list.Find(L"alpha"), nullptr);
    EXPECT_EQ(*list.Find(L"alpha"), L"alpha");
    list.Remove(L"gamma");
    list.Remove(L"alpha");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.Contains(L"alpha"));
    list.First();
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
    list.Append(L"left for the destructor");
}
} // namespace

}  // namespace file_KRListTest
