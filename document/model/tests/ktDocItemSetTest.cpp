#include "document/model/ktDocItemSet.h"
#include "document/testing/ModelTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace file_ktDocItemSetTest {

namespace
{
std::string Walk(ktDoc::ItemSet& set, ktDoc::VisitOrder order)
{
    NameVisitor visitor;
    set.Visit(visitor, order);
    return Join(visitor.names);
}

TEST(ktDocItemSetTest, StorageOrderIsTheOrderOfAdding)
{
    // Made in one order and added in another, so that neither the addresses' order nor the
    // making order can pass for the adding order.
    std::vector<std::shared_ptr<NamedItem>> made;
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        made.push_back(Named(name));
    std::vector<std::shared_ptr<NamedItem>> byAddress = made;
    std::sort(byAddress.begin(), byAddress.end());
    std::reverse(byAddress.begin(), byAddress.end());

    ktDoc::ItemSet set;
    std::string expected;
    for (const auto& item : byAddress)
    {
        set.Add(item);
        expected += item->name;
    }
    EXPECT_EQ(Walk(set, ktDoc::VisitOrder::Storage), expected);
    EXPECT_EQ(NamesOf(set.GetItems()), expected);

    // Removing and adding again puts the item last.
    set.Remove(byAddress.front());
    set.Add(byAddress.front());
    EXPECT_EQ(Walk(set, ktDoc::VisitOrder::Storage), expected.substr(1) + expected.substr(0, 1));
}

TEST(ktDocItemSetTest, WalksInEveryOrder)
{
    ktDoc::ItemSet set;
    auto a = Named("A"), b = Named("B"), c = Named("C");
    set.Add(a);
    set.Add(b);
    set.Add(c, std::weak_ptr<ktItem>(a));
    struct Case
    {
        ktDoc::VisitOrder order;
        const char* expected;
    };
    using enum ktDoc::VisitOrder;
    // Numbers that name no order walk nothing.
    for (const Case& walk : {Case{Storage, "ABC"}, Case{Drawing, "CAB"}, Case{ReverseDrawing, "BAC"},
                             Case{static_cast<ktDoc::VisitOrder>(3), ""}, Case{static_cast<ktDoc::VisitOrder>(-1), ""}})
    {
        SCOPED_TRACE(static_cast<int>(walk.order));
        EXPECT_EQ(Walk(set, walk.order), walk.expected);
    }
}

TEST(ktDocItemSetTest, WalksDropItemsWhoseParentHasGone)
{
    using enum ktDoc::VisitOrder;
    for (const ktDoc::VisitOrder order : {Storage, Drawing, ReverseDrawing})
    {
        SCOPED_TRACE(static_cast<int>(order));
        ktDoc::ItemSet set;
        auto a = Named("A"), b = Named("B"), c = Named("C");
        set.Add(a);
        set.Add(b);
        set.Add(c);
        b->parentGone = true;
        const std::string first = Walk(set, order);
        EXPECT_EQ(first, order == ReverseDrawing ? "CA" : "AC");
        if (order == Storage)
        {
            // Out of storage order; still drawn until the drawing walk meets it.
            EXPECT_EQ(set.GetCount(), 2u);
            EXPECT_FALSE(set.GetSharedHandle(b.get()));
            EXPECT_EQ(NamesOf(set.GetDrawOrder().GetItems()), "ABC");
        }
        else
        {
            EXPECT_EQ(NamesOf(set.GetDrawOrder().GetItems()), "AC");
            EXPECT_EQ(set.GetCount(), 3u);
        }
    }
}

TEST(ktDocItemSetTest, NestedWalksSurviveDropsAndRemovals)
{
    using enum ktDoc::VisitOrder;
    for (const ktDoc::VisitOrder order : {Storage, Drawing, ReverseDrawing})
    {
        SCOPED_TRACE(static_cast<int>(order));
        ktDoc::ItemSet set;
        std::vector<std::shared_ptr<NamedItem>> items;
        for (const char* name : {"A", "B", "C", "D"})
        {
            items.push_back(Named(name));
            set.Add(items.back());
        }
        items[1]->parentGone = true;
        NameVisitor outer;
        std::string inner;
        outer.action = [&](NamedItem& item) {
            // At the first item: a nested walk (which notes B), then D is removed.
            if (item.name != "A" && item.name != "D")
                return;
            NameVisitor nested;
            set.Visit(nested, order);
            inner += Join(nested.names) + "|";
            if (item.name == "A" || order == ReverseDrawing)
                set.Remove(items[3]);
        };
        set.Visit(outer, order);
        if (order == ReverseDrawing)
            EXPECT_EQ(Join(outer.names), "DCA");
        else
            EXPECT_EQ(Join(outer.names), "AC");
        EXPECT_EQ(set.GetCount(), order == Storage ? 2u : 3u);
        EXPECT_EQ(NamesOf(set.GetDrawOrder().GetItems()), order == Storage ? "ABC" : "AC");
        EXPECT_FALSE(inner.empty());
    }
}

TEST(ktDocItemSetTest, FindsTheItemOfAnEngineObject)
{
    ktDoc::ItemSet set;
    const KRGObject point = EnginePoint(1, 2);
    auto owner = Named("P", point);
    auto plain = Named("Q");
    EXPECT_TRUE(set.Add(owner));
    EXPECT_FALSE(set.Add(plain));
    EXPECT_FALSE(set.Add(std::shared_ptr<ktItem>()));
    EXPECT_EQ(set.FindItemForObject(point).lock(), owner);
    EXPECT_TRUE(set.FindItemForObject(KRGObject()).expired());
    EXPECT_TRUE(set.FindItemForObject(EnginePoint()).expired());
    EXPECT_EQ(set.GetSharedHandle(owner.get()), owner);
    EXPECT_FALSE(set.GetSharedHandle(nullptr));

    EXPECT_TRUE(set.Remove(owner));
    EXPECT_FALSE(set.Remove(nullptr));
    EXPECT_TRUE(set.FindItemForObject(point).expired());
    EXPECT_FALSE(set.GetSharedHandle(owner.get()));
    EXPECT_EQ(NamesOf(set.GetDrawOrder().GetItems()), "Q");

    set.Clear();
    EXPECT_EQ(set.GetCount(), 0u);
    EXPECT_EQ(set.GetDrawOrder().GetCount(), 0u);
}
} // namespace

}  // namespace file_ktDocItemSetTest
