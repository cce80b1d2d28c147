#include "document/model/ktDocItemSet.h"
#include "document/testing/ModelTesting.h"

#include <gtest/gtest.h>

#include <map>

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
} // namespace

}  // namespace file_ktDocDrawOrderListTest
