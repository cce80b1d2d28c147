// Clearing and setting the selection, and reading it as engine objects.

#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ItemDocumentTest.h"
#include "document/testing/ModelTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_ktDocSelectTest {

using namespace algebra_building;

namespace
{
class CountingManager : public ktItemManager
{
public:
    void OnSelectionCleared(ktDoc&) override { ++cleared; }
    int cleared = 0;
};

} // namespace

struct DocumentSelection : ItemDocumentTest
{
    std::shared_ptr<NamedItem> AddNamed(const std::string& name) { return Add(Named(name, EnginePoint())); }
    std::shared_ptr<ktPoint> AddPoint(double x, double y)
    {
        return Add(std::make_shared<ktPoint>(document->GetEngine()->AddPoint(Real(x), Real(y), true)));
    }
    std::shared_ptr<ktLineSegment> AddSegment(const std::shared_ptr<ktPoint>& a, const std::shared_ptr<ktPoint>& b)
    {
        return Add(std::make_shared<ktLineSegment>(
            document->GetEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject(), true)));
    }
    // Selects the items one after the other, asking for the selection after each, so that the
    // list holds them in this order.
    void SelectInTurn(const std::vector<std::shared_ptr<ktItem>>& items)
    {
        document->ClearSelection();
        for (const auto& item : items)
        {
            document->SetSelection({item}, true, false);
            document->GetSelectionCount();
        }
    }
    // The names of the selected items, in storage order.
    std::string Selected()
    {
        NameVisitor visitor;
        std::string text;
        visitor.action = [&text](NamedItem& item) {
            if (item.IsSelected())
                text += item.name;
        };
        document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
        return text;
    }
};

TEST_F(DocumentSelection, ClearingDeselectsEveryItemAndTellsEachManagerOnce)
{
    const std::vector<std::shared_ptr<NamedItem>> items = {AddNamed("a"), AddNamed("b"), AddNamed("c")};
    int index = 0;
    for (const auto& item : items)
    {
        item->SetSelected(true);
        item->selectionIndex = index++;
    }
    auto counting = std::make_unique<CountingManager>();
    CountingManager* manager = counting.get();
    document->GetItemManagers().push_back(std::move(counting));

    document->ClearSelection();
    for (const auto& item : items)
    {
        SCOPED_TRACE(item->name);
        EXPECT_FALSE(item->IsSelected());
        EXPECT_EQ(item->selectionIndex, -1);
    }
    EXPECT_EQ(manager->cleared, 1);
}

TEST_F(DocumentSelection, SettingTheSelectionActsOnTheListedItemsThatStillExist)
{
    const auto a = AddNamed("a");
    const auto b = AddNamed("b");
    const auto c = AddNamed("c");
    std::weak_ptr<ktItem> gone;
    {
        auto removed = Named("x", EnginePoint());
        gone = removed;
    }
    document->SetSelection({a, gone}, true, false);
    EXPECT_EQ(Selected(), "a");
    document->SetSelection({c}, true, false);
    EXPECT_EQ(Selected(), "ac");
    document->SetSelection({a}, false, false);
    EXPECT_EQ(Selected(), "c");
    // Clearing first leaves only the list selected, with every highlight gone.
    c->selectionIndex = 4;
    document->SetSelection({b}, true, true);
    EXPECT_EQ(Selected(), "b");
    EXPECT_EQ(c->selectionIndex, -1);
}

TEST_F(DocumentSelection, APointAndAnotherItemComeBackPointFirstWhateverTheOrder)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(1, 0);
    const auto c = AddPoint(0, 1);
    const auto segment = AddSegment(a, b);
    for (const bool pointFirst : {true, false})
    {
        SCOPED_TRACE(pointFirst ? "point selected first" : "segment selected first");
        SelectInTurn(pointFirst ? std::vector<std::shared_ptr<ktItem>>{c, segment}
                                : std::vector<std::shared_ptr<ktItem>>{segment, c});
        std::weak_ptr<ktItem> point;
        std::weak_ptr<ktItem> other;
        ASSERT_TRUE(document->GetSelectedPointAndOther(point, other));
        EXPECT_EQ(point.lock(), c);
        EXPECT_EQ(other.lock(), segment);
        KRGObject pointObject;
        KRGObject otherObject;
        ASSERT_TRUE(document->GetSelectedPointAndOtherEngineObjects(pointObject, otherObject));
        EXPECT_EQ(pointObject.Get(), c->GetEngineObject().Get());
        EXPECT_EQ(otherObject.Get(), segment->GetEngineObject().Get());
    }
}

TEST_F(DocumentSelection, WithoutExactlyOnePointAmongTwoItemsThereIsNoPointAndOther)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(1, 0);
    const auto c = AddPoint(0, 1);
    const auto segment = AddSegment(a, b);
    const auto other = AddSegment(b, c);
    struct Case
    {
        const char* what;
        std::vector<std::shared_ptr<ktItem>> selected;
    };
    const Case cases[] = {
        {"two points", {a, b}},
        {"two segments", {segment, other}},
        {"one segment, standing for its two end points", {segment}},
        {"one point", {a}},
        {"three items", {a, c, segment}},
        {"nothing", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SelectInTurn(c.selected);
        std::weak_ptr<ktItem> point;
        std::weak_ptr<ktItem> rest;
        EXPECT_FALSE(document->GetSelectedPointAndOther(point, rest));
        KRGObject pointObject;
        KRGObject restObject;
        EXPECT_FALSE(document->GetSelectedPointAndOtherEngineObjects(pointObject, restObject));
    }
}

TEST_F(DocumentSelection, EngineObjectsComeInTheOrderOfSelection)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(1, 0);
    const auto c = AddPoint(0, 1);
    const auto segment = AddSegment(a, b);

    SelectInTurn({b, a});
    KRGObject first;
    KRGObject second;
    KRGObject third;
    ASSERT_TRUE(document->GetSelectedEngineObjects(first, second));
    EXPECT_EQ(first.Get(), b->GetEngineObject().Get());
    EXPECT_EQ(second.Get(), a->GetEngineObject().Get());
    EXPECT_FALSE(document->GetSelectedEngineObject(first));
    EXPECT_FALSE(document->GetSelectedEngineObjects3(first, second, third));

    SelectInTurn({c, b, a});
    ASSERT_TRUE(document->GetSelectedEngineObjects3(first, second, third));
    EXPECT_EQ(first.Get(), c->GetEngineObject().Get());
    EXPECT_EQ(second.Get(), b->GetEngineObject().Get());
    EXPECT_EQ(third.Get(), a->GetEngineObject().Get());

    // A selected segment stands for its end points.
    SelectInTurn({segment});
    ASSERT_TRUE(document->GetSelectedEngineObject(first));
    EXPECT_EQ(first.Get(), segment->GetEngineObject().Get());
    ASSERT_TRUE(document->GetSelectedEngineObjects(first, second));
    EXPECT_EQ(first.Get(), a->GetEngineObject().Get());
    EXPECT_EQ(second.Get(), b->GetEngineObject().Get());
    SelectInTurn({c, segment});
    ASSERT_TRUE(document->GetSelectedEngineObjects3(first, second, third));
    EXPECT_EQ(first.Get(), c->GetEngineObject().Get());
    EXPECT_EQ(second.Get(), a->GetEngineObject().Get());
    EXPECT_EQ(third.Get(), b->GetEngineObject().Get());
}

TEST_F(DocumentSelection, AnItemWithoutAnEngineObjectGivesNoEngineObject)
{
    const auto a = AddPoint(0, 0);
    auto label = std::make_shared<ktLabel>();
    label->SetParent(a, 0);
    Add(label);
    SelectInTurn({label});
    KRGObject object = a->GetEngineObject();
    EXPECT_FALSE(document->GetSelectedEngineObject(object));
    EXPECT_FALSE(object);

    SelectInTurn({a, label});
    KRGObject first;
    KRGObject second;
    EXPECT_FALSE(document->GetSelectedEngineObjects(first, second));
    std::weak_ptr<ktItem> point;
    std::weak_ptr<ktItem> other;
    ASSERT_TRUE(document->GetSelectedPointAndOther(point, other));
    EXPECT_FALSE(document->GetSelectedPointAndOtherEngineObjects(first, second));
}

}  // namespace file_ktDocSelectTest
