#include "document/model/ktDocItemSet.h"
#include "document/testing/ModelTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace file_ktDocDrawOrderListTest {

namespace
{
// A set holding A, B, C, D, added in that order.
struct FourItems
{
    ktDoc::ItemSet set;
    std::map<std::string, std::shared_ptr<NamedItem>> items;

    explicit FourItems(const std::string& names = "ABCD")
    {
        for (const char name : names)
        {
            items[std::string(1, name)] = Named(std::string(1, name));
            set.Add(items[std::string(1, name)]);
        }
    }
    std::shared_ptr<NamedItem> operator[](const std::string& name) { return items.at(name); }
    std::vector<std::weak_ptr<ktItem>> Handles(const std::string& names)
    {
        std::vector<std::weak_ptr<ktItem>> handles;
        for (const char name : names)
            handles.push_back(items.at(std::string(1, name)));
        return handles;
    }
    std::string DrawOrder() const { return NamesOf(set.GetDrawOrder().GetItems()); }
};

TEST(ktDocDrawOrderListTest, AddPlacesNewItemsInFrontOrBehindTheirReferences)
{
    FourItems doc("ABC");
    EXPECT_EQ(doc.DrawOrder(), "ABC");

    doc.items["D"] = Named("D");
    doc.set.Add(doc["D"], std::weak_ptr<ktItem>(doc["B"]));
    EXPECT_EQ(doc.DrawOrder(), "ADBC");

    doc.items["E"] = Named("E");
    doc.set.Add(doc["E"], doc.Handles("CB"));
    EXPECT_EQ(doc.DrawOrder(), "ADEBC");

    // A list naming no item of the set appends.
    auto stranger = Named("X");
    doc.items["F"] = Named("F");
    doc.set.Add(doc["F"], std::vector<std::weak_ptr<ktItem>>{stranger});
    EXPECT_EQ(doc.DrawOrder(), "ADEBCF");
}

TEST(ktDocDrawOrderListTest, ReferenceItemThatIsNotDrawnStillLeavesTheNewItemDrawn)
{
    FourItems doc("AB");
    auto outside = Named("X");
    doc.items["C"] = Named("C");
    doc.set.Add(doc["C"], std::weak_ptr<ktItem>(outside));
    EXPECT_EQ(doc.DrawOrder(), "ABC");
}

TEST(ktDocDrawOrderListTest, ArrangeMovesTheItemsWithoutPassingOneAnother)
{
    struct Case
    {
        const char* name;
        const char* items;
        int mode;
        const char* expected;
    };
    const Case cases[] = {
        {"to front", "AB", ktDocDrawOrderList::ToFront, "CDAB"},
        {"to back keeps order", "AB", ktDocDrawOrderList::ToBack, "ABCD"},
        {"to back", "CD", ktDocDrawOrderList::ToBack, "CDAB"},
        {"forward one step", "A", ktDocDrawOrderList::Forward, "BACD"},
        {"backward one step", "D", ktDocDrawOrderList::Backward, "ABDC"},
        {"forward at the front", "D", ktDocDrawOrderList::Forward, "ABCD"},
        {"backward at the back", "A", ktDocDrawOrderList::Backward, "ABCD"},
        {"forward two neighbours", "BC", ktDocDrawOrderList::Forward, "ADBC"},
        {"backward two neighbours", "BC", ktDocDrawOrderList::Backward, "BCAD"},
        {"listed out of order", "BA", ktDocDrawOrderList::ToFront, "CDAB"},
        {"unknown mode", "A", 7, "ABCD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FourItems doc;
        doc.set.Arrange(doc.Handles(c.items), c.mode);
        EXPECT_EQ(doc.DrawOrder(), c.expected);
        EXPECT_EQ(doc.set.GetDrawOrder().GetCount(), 4u);
    }
}

TEST(ktDocDrawOrderListTest, ArrangeDropsItemsThatAreGone)
{
    FourItems doc;
    std::weak_ptr<ktItem> gone;
    {
        auto temporary = Named("X");
        gone = temporary;
    }
    auto handles = doc.Handles("A");
    handles.push_back(gone);
    doc.set.Arrange(handles, ktDocDrawOrderList::ToFront);
    EXPECT_EQ(doc.DrawOrder(), "BCDA");
}

TEST(ktDocDrawOrderListTest, SortByIndexIsStableAndCountsMissingIndicesAsZero)
{
    struct Case
    {
        const char* name;
        std::map<std::string, int> indices;
        const char* expected;
    };
    const Case cases[] = {
        {"all given", {{"A", 2}, {"B", 0}, {"C", 1}}, "BCA"},
        {"one missing counts 0", {{"A", 1}, {"C", -1}}, "CBA"},
        {"none given keeps order", {}, "ABC"},
        {"ties keep order", {{"A", 5}, {"B", 5}, {"C", 5}}, "ABC"},
        {"out-of-range numbers", {{"A", 2147483647}, {"B", -2147483647 - 1}}, "BCA"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FourItems doc("ABC");
        ktDrawIndexMap indices;
        for (const auto& [name, index] : c.indices)
            indices[doc[name]] = index;
        doc.set.SortDrawOrder(indices);
        EXPECT_EQ(doc.DrawOrder(), c.expected);
    }
}

TEST(ktDocDrawOrderListTest, IndicesRestoreTheDrawingOrder)
{
    FourItems doc;
    doc.set.Arrange(doc.Handles("B"), ktDocDrawOrderList::ToFront);
    ktDrawIndexMap saved;
    doc.set.GetDrawOrder().GetIndices(saved);
    EXPECT_EQ(saved[doc["A"]], 0);
    EXPECT_EQ(saved[doc["B"]], 3);

    doc.set.Arrange(doc.Handles("CD"), ktDocDrawOrderList::ToBack);
    ASSERT_EQ(doc.DrawOrder(), "CDAB");
    doc.set.SortDrawOrder(saved);
    EXPECT_EQ(doc.DrawOrder(), "ACDB");
}

TEST(ktDocDrawOrderListTest, ManyPlacementsAtOnePlaceKeepTheirOrder)
{
    // Far more placements at one place than the room between two neighbours holds.
    struct Case
    {
        const char* name;
        const char* reference;
        const char* expected;
    };
    const Case cases[] = {
        {"in the middle", "B", "A0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzBC"},
        {"at the back", "A", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzABC"},
    };
    const std::string names = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FourItems doc("ABC");
        std::vector<std::shared_ptr<NamedItem>> added;
        for (const char name : names)
        {
            added.push_back(Named(std::string(1, name)));
            EXPECT_TRUE(doc.set.GetDrawOrder().InsertBeforeFirstOf(added.back(), doc.Handles(c.reference)));
        }
        EXPECT_EQ(doc.DrawOrder(), c.expected);
    }
}

// The drawing order kept as a plain list and placed by looking along it: the road that the
// kept positions must agree with, whatever came before a placement.
class PlainDrawOrder
{
public:
    void Insert(const std::shared_ptr<ktItem>& item, const std::vector<std::shared_ptr<ktItem>>& references)
    {
        const auto at = std::find_if(items.begin(), items.end(), [&](const std::shared_ptr<ktItem>& entry) {
            return std::find(references.begin(), references.end(), entry) != references.end();
        });
        items.insert(at, item);
    }
    void Remove(const std::shared_ptr<ktItem>& item)
    {
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }

    std::vector<std::shared_ptr<ktItem>> items;
};

TEST(ktDocDrawOrderListTest, PlacementsAgreeWithALookAlongTheListAfterEveryKindOfChange)
{
    std::mt19937 random(20261216);
    const auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
    std::vector<std::shared_ptr<NamedItem>> pool;
    for (int index = 0; index < 16; ++index)
        pool.push_back(Named(std::string(1, static_cast<char>('A' + index))));
    const auto any = [&] { return pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))]; };
    // References: items in the set or not, and a handle whose item has gone.
    const auto someReferences = [&](std::vector<std::weak_ptr<ktItem>>& handles,
                                    std::vector<std::shared_ptr<ktItem>>& held) {
        const int count = below(4);
        for (int index = 0; index < count; ++index)
        {
            if (below(8) == 0)
            {
                handles.push_back(Named("gone"));
                continue;
            }
            held.push_back(any());
            handles.push_back(held.back());
        }
    };

    ktDoc::ItemSet set;
    PlainDrawOrder plain;
    // Any item placed before the first of some references, in the set and in the plain list.
    const auto addBeforeSome = [&] {
        const auto item = any();
        std::vector<std::weak_ptr<ktItem>> handles;
        std::vector<std::shared_ptr<ktItem>> held;
        someReferences(handles, held);
        set.Add(item, handles);
        plain.Insert(item, held);
    };
    for (int step = 0; step < 3000; ++step)
    {
        const int operation = below(12);
        SCOPED_TRACE(testing::Message() << "step " << step << ", operation " << operation);
        switch (operation)
        {
        case 0: // appended; an item already drawn is drawn twice
        {
            const auto item = any();
            set.Add(item);
            plain.items.push_back(item);
            break;
        }
        case 1: // before one item
        {
            const auto item = any();
            const auto other = any();
            set.Add(item, std::weak_ptr<ktItem>(other));
            plain.Insert(item, {other});
            break;
        }
        case 2:
        case 3:
        case 4: // before the first of a list
            addBeforeSome();
            break;
        case 5:
        case 6:
        {
            const auto item = any();
            set.Remove(item);
            plain.Remove(item);
            break;
        }
        case 7: // the wholesale moves, whose own results other tests check
        {
            std::vector<std::weak_ptr<ktItem>> handles;
            std::vector<std::shared_ptr<ktItem>> held;
            someReferences(handles, held);
            if (below(2) == 0)
                set.Arrange(handles, below(4));
            else if (!held.empty())
                set.GetDrawOrder().MoveBy(held.front(), below(5) - 2);
            plain.items = set.GetDrawOrder().GetItems();
            break;
        }
        case 8:
        {
            ktDrawIndexMap indices;
            for (const auto& item : pool)
                if (below(2) == 0)
                    indices[item] = below(6) - 2;
            set.SortDrawOrder(indices);
            plain.items = set.GetDrawOrder().GetItems();
            break;
        }
        case 9: // to the back or the front
        {
            const auto item = any();
            plain.Remove(item);
            if (below(2) == 0)
            {
                set.GetDrawOrder().SendToBack(item);
                plain.items.insert(plain.items.begin(), item);
            }
            else
            {
                set.GetDrawOrder().BringToFront(item);
                plain.items.push_back(item);
            }
            break;
        }
        case 10: // during a drawing walk: a removal leaves an empty entry, then a placement
        {
            bool done = false;
            NameVisitor walk;
            walk.action = [&](NamedItem&) {
                if (done)
                    return;
                done = true;
                const auto gone = any();
                set.Remove(gone);
                plain.Remove(gone);
                addBeforeSome();
            };
            set.Visit(walk, ktDoc::VisitOrder::Drawing);
            break;
        }
        default:
            if (below(20) == 0)
            {
                set.Clear();
                plain.items.clear();
            }
            break;
        }
        ASSERT_EQ(NamesOf(set.GetDrawOrder().GetItems()), NamesOf(plain.items));
        ASSERT_EQ(set.GetDrawOrder().GetItems(), plain.items);
    }
}
} // namespace

}  // namespace file_ktDocDrawOrderListTest
