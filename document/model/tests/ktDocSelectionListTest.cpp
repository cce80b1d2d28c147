// The document's list of selected items: selection order, the one to three items the edits
// ask for, the result settings of a single item and the rebuild after a change.

#include "document/model/ktDocSelectionList.h"

#include "document/testing/DocumentFramework.h"
#include "document/testing/ModelTesting.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLine.h"
#include "document/model/ktDocItemSet.h"
#include "engine/solver/LineVertices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace file_ktDocSelectionListTest {

std::string Names(const std::vector<std::weak_ptr<ktItem>>& items)
{
    std::string text;
    for (const auto& handle : items)
    {
        const auto named = std::dynamic_pointer_cast<NamedItem>(handle.lock());
        text += named ? named->name : std::string("-");
    }
    return text;
}

// A point that counts how often its selection is asked for, which only a rebuild does.
class CountingItem : public NamedItem
{
public:
    using NamedItem::NamedItem;
    bool IsSelected() const override
    {
        ++asked;
        return NamedItem::IsSelected();
    }
    mutable int asked = 0;
};

struct SelectionListTest : DocumentFramework
{
    ktDoc document;

    std::shared_ptr<NamedItem> AddPoint(const std::string& name)
    {
        auto item = Named(name, EnginePoint());
        document.GetItemSet()->Add(item);
        return item;
    }
    std::shared_ptr<ktLineSegment> AddSegment(const std::shared_ptr<ktItem>& from, const std::shared_ptr<ktItem>& to)
    {
        auto* segment = new gsegment(from->GetEngineObject().Get(), to->GetEngineObject().Get());
        auto item = std::make_shared<ktLineSegment>(KRGObject(segment));
        document.GetItemSet()->Add(item);
        return item;
    }
    // A click: the selection changes, the document is told, and the view's menu update asks
    // about the selection before the next click.
    void Select(const std::shared_ptr<ktItem>& item, bool on = true)
    {
        item->SetSelected(on);
        document.ItemsChanged();
        document.GetSelectionCount();
    }
    std::string Selection() { return Names(document.GetSelectionList()); }
};

TEST_F(SelectionListTest, KeepsTheOrderOfSelection)
{
    const auto a = AddPoint("A");
    const auto b = AddPoint("B");
    EXPECT_EQ(Selection(), "");

    Select(b);
    EXPECT_EQ(Selection(), "B");
    Select(a);
    EXPECT_EQ(Selection(), "BA");
    // The item interface and the document answer alike.
    EXPECT_EQ(Names(document.GetSelectedItems()), "BA");

    // Deselected and selected again: it goes to the end.
    Select(b, false);
    EXPECT_EQ(Selection(), "A");
    Select(b);
    EXPECT_EQ(Selection(), "AB");
}

TEST_F(SelectionListTest, ItemsSelectedTogetherArriveInStorageOrder)
{
    const auto a = AddPoint("A");
    const auto b = AddPoint("B");
    const auto c = AddPoint("C");
    c->SetSelected(true);
    a->SetSelected(true);
    document.ItemsChanged();
    EXPECT_EQ(Selection(), "AC");

    // The new ones follow the kept ones, among themselves in storage order.
    c->SetSelected(false);
    c->SetSelected(true);
    b->SetSelected(true);
    document.ItemsChanged();
    EXPECT_EQ(Selection(), "ACB");

    document.SelectPoints();
    EXPECT_EQ(Selection(), "ACB");
}

TEST_F(SelectionListTest, ARemovedItemLeavesTheList)
{
    const auto a = AddPoint("A");
    const auto b = AddPoint("B");
    Select(b);
    Select(a);
    ASSERT_EQ(Selection(), "BA");
    document.GetItemSet()->Remove(b);
    document.ItemsChanged();
    EXPECT_EQ(Selection(), "A");
    EXPECT_EQ(document.GetSelectionCount(), 1u);
}

TEST_F(SelectionListTest, EmptyingTheDocumentForgetsTheSelection)
{
    // Undo and redo empty the document and read a snapshot back into it; nothing else tells
    // the list that its items are gone.
    Select(AddPoint("A"));
    Select(AddPoint("B"));
    ASSERT_EQ(document.GetSelectionCount(), 2u);
    document.Clear();
    EXPECT_EQ(document.GetSelectionCount(), 0u);
    ktSelectionType type;
    document.GetSelectionType(type);
    EXPECT_EQ(type.GetCodes(), (std::set<std::int32_t>{1}));

    const auto restored = AddPoint("C");
    restored->SetSelected(true);
    document.Clear();
    document.GetItemSet()->Add(restored);
    EXPECT_EQ(Selection(), "C");
}

TEST_F(SelectionListTest, OneItemIsAnsweredAlone)
{
    const auto a = AddPoint("A");
    const auto b = AddPoint("B");
    std::weak_ptr<ktItem> one;
    EXPECT_FALSE(document.GetSelectedItem(one));
    Select(a);
    ASSERT_TRUE(document.GetSelectedItem(one));
    EXPECT_EQ(one.lock(), a);
    Select(b);
    EXPECT_FALSE(document.GetSelectedItem(one));
    EXPECT_EQ(document.GetSelectionCount(), 2u);
}

TEST_F(SelectionListTest, TwoItemsComeInListOrderAndOneSegmentGivesItsEndPoints)
{
    const auto p = AddPoint("P");
    const auto q = AddPoint("Q");
    const auto r = AddPoint("R");
    const auto segment = AddSegment(p, q);
    std::weak_ptr<ktItem> first, second;

    Select(segment);
    ASSERT_TRUE(document.GetSelectedItems(first, second));
    EXPECT_EQ(first.lock(), p);
    EXPECT_EQ(second.lock(), q);

    Select(segment, false);
    Select(r);
    EXPECT_FALSE(document.GetSelectedItems(first, second));
    Select(p);
    ASSERT_TRUE(document.GetSelectedItems(first, second));
    EXPECT_EQ(first.lock(), r);
    EXPECT_EQ(second.lock(), p);
}

TEST_F(SelectionListTest, ASegmentWhoseEndsHaveNoItemsGivesNoPoints)
{
    const auto p = AddPoint("P");
    const auto q = Named("Q", EnginePoint());
    const auto segment = AddSegment(p, q);
    Select(segment);
    std::weak_ptr<ktItem> first, second;
    EXPECT_FALSE(document.GetSelectedItems(first, second));
    EXPECT_TRUE(first.expired());
}

TEST_F(SelectionListTest, ThreeItemsTakeTheSegmentsEndPointsInItsPlace)
{
    const auto p = AddPoint("P");
    const auto q = AddPoint("Q");
    const auto r = AddPoint("R");
    const auto s = AddPoint("S");
    const auto segment = AddSegment(p, q);
    const auto other = AddSegment(r, s);
    std::weak_ptr<ktItem> first, second, third;
    auto expectThree = [&](const std::shared_ptr<ktItem>& x, const std::shared_ptr<ktItem>& y,
                           const std::shared_ptr<ktItem>& z) {
        ASSERT_TRUE(document.GetSelectedItems(first, second, third));
        EXPECT_EQ(first.lock(), x);
        EXPECT_EQ(second.lock(), y);
        EXPECT_EQ(third.lock(), z);
    };

    // The segment first, the point second.
    Select(segment);
    Select(r);
    expectThree(p, q, r);

    // The point first, the segment second.
    Select(segment, false);
    Select(r, false);
    Select(r);
    Select(segment);
    expectThree(r, p, q);

    // Two segments, or a lone segment, give no three items.
    Select(r, false);
    Select(other);
    EXPECT_FALSE(document.GetSelectedItems(first, second, third));
    Select(other, false);
    EXPECT_FALSE(document.GetSelectedItems(first, second, third));

    // Three items in list order.
    Select(segment, false);
    Select(s);
    Select(p);
    Select(r);
    expectThree(s, p, r);
}

TEST_F(SelectionListTest, ResultSettingsBelongToExactlyOneItemThatHasThem)
{
    const auto point = AddPoint("P");
    auto measure = std::make_shared<ktDistanceMeasure>();
    auto real = std::make_shared<ktDistanceMeasure>();
    real->valueMode = ktValueMode::Real;
    document.GetItemSet()->Add(measure);
    document.GetItemSet()->Add(real);
    ktResultSettings settings;

    EXPECT_FALSE(document.GetSelectedResultSettings(settings));
    Select(point);
    EXPECT_FALSE(document.GetSelectedResultSettings(settings));

    Select(point, false);
    Select(measure);
    settings.exact = false;
    ASSERT_TRUE(document.GetSelectedResultSettings(settings));
    EXPECT_TRUE(settings.exact);

    Select(measure, false);
    Select(real);
    settings.exact = true;
    ASSERT_TRUE(document.GetSelectedResultSettings(settings));
    EXPECT_FALSE(settings.exact);

    Select(measure);
    EXPECT_FALSE(document.GetSelectedResultSettings(settings));
}

TEST_F(SelectionListTest, NewSettingsGoToTheSelectedItem)
{
    ktDoc* shown = NewDocument();
    ASSERT_NE(shown, nullptr);
    auto measure = std::make_shared<ktDistanceMeasure>();
    shown->GetItemSet()->Add(measure);
    measure->SetSelected(true);
    shown->ItemsChanged();

    ktResultSettings current;
    ASSERT_TRUE(shown->GetSelectedResultSettings(current));
    const int updates = ViewOf(shown)->updates;
    // The same settings: nothing to do, not even a repaint.
    EXPECT_TRUE(shown->SetSelectedResultSettings(current));
    EXPECT_EQ(ViewOf(shown)->updates, updates);

    ktResultSettings changed = current;
    changed.diagram = !current.diagram;
    EXPECT_TRUE(shown->SetSelectedResultSettings(changed));
    EXPECT_GT(ViewOf(shown)->updates, updates);
    ktResultSettings held;
    measure->GetResultSettings(held);
    EXPECT_EQ(held.diagram, changed.diagram);
    ASSERT_TRUE(shown->GetSelectedResultSettings(held));
    EXPECT_EQ(held.diagram, changed.diagram);

    // Two selected items take no settings.
    auto other = std::make_shared<ktDistanceMeasure>();
    shown->GetItemSet()->Add(other);
    other->SetSelected(true);
    shown->ItemsChanged();
    EXPECT_FALSE(shown->SetSelectedResultSettings(current));
}

TEST_F(SelectionListTest, IsRebuiltOnceAfterAChangeAndReusedAfter)
{
    std::vector<std::shared_ptr<CountingItem>> items;
    for (const char* name : {"A", "B", "C"})
    {
        items.push_back(std::make_shared<CountingItem>(name, EnginePoint()));
        document.GetItemSet()->Add(items.back());
    }
    auto asked = [&] {
        int total = 0;
        for (const auto& item : items)
            total += item->asked;
        return total;
    };
    items[1]->SetSelected(true);
    document.ItemsChanged();

    ktSelectionType type;
    std::weak_ptr<ktItem> one;
    ktResultSettings settings;
    EXPECT_EQ(document.GetSelectionCount(), 1u);
    EXPECT_EQ(asked(), 3);
    document.GetSelectionType(type);
    EXPECT_TRUE(document.GetSelectedItem(one));
    EXPECT_EQ(Selection(), "B");
    document.GetSelectedResultSettings(settings);
    EXPECT_EQ(asked(), 3);
    EXPECT_EQ(type.GetCodes(), (std::set<std::int32_t>{30, 2}));

    // The select commands mark the list stale.
    document.SelectPoints();
    EXPECT_EQ(asked(), 3);
    document.GetSelectionType(type);
    EXPECT_EQ(asked(), 6);
    EXPECT_EQ(type.GetCodes(), (std::set<std::int32_t>{30, 16}));
    EXPECT_EQ(document.GetSelectionCount(), 3u);
    EXPECT_EQ(asked(), 6);

    // Refreshing the selection's results leaves the list stale, as the results may change
    // what the items report.
    EXPECT_FALSE(document.UpdateSelectedSymbolicResults(false));
    const int afterRefresh = asked();
    EXPECT_EQ(document.GetSelectionCount(), 3u);
    EXPECT_EQ(asked(), afterRefresh + 3);
}

TEST_F(SelectionListTest, NothingSelectedIsClassifiedAsNothing)
{
    AddPoint("A");
    ktSelectionType type;
    type.Add(ktSelectionCode::TwoPoints);
    document.GetSelectionType(type);
    EXPECT_EQ(type.GetCodes(), (std::set<std::int32_t>{1}));
    EXPECT_EQ(document.GetSelectionCount(), 0u);
    std::weak_ptr<ktItem> a, b, c;
    EXPECT_FALSE(document.GetSelectedItems(a, b));
    EXPECT_FALSE(document.GetSelectedItems(a, b, c));
}

} // namespace file_ktDocSelectionListTest
