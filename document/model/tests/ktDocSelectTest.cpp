// Clearing and setting the selection, and reading it as engine objects.

#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"
#include "document/testing/TemporaryConfig.h"
#include "ModelTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_ktDocSelectTest {

namespace
{
class CountingManager : public ktItemManager
{
public:
    void OnSelectionCleared(ktDoc&) override { ++cleared; }
    int cleared = 0;
};

struct DocumentSelection : ::testing::Test
{
    TemporaryConfig config;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();

    template <class Item>
    std::shared_ptr<Item> Add(std::shared_ptr<Item> item)
    {
        document->GetItemSet()->Add(item);
        return item;
    }
    std::shared_ptr<NamedItem> AddNamed(const std::string& name) { return Add(Named(name, EnginePoint())); }
    // The names of the selected items, in storage order.
    std::string Selected()
    {
        NameVisitor visitor;
        std::string text;
        visitor.action = [&text](NamedItem& item) {
            if (item.IsSelected())
                text += item.name;
        };
        document->VisitItems(visitor, ktDoc::StorageOrder);
        return text;
    }
};
} // namespace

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

}  // namespace file_ktDocSelectTest
