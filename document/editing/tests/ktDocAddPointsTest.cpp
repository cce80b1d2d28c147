#include "EditingTesting.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointAttachment.h"
#include "document/model/ktDocDrawOrderList.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace file_ktDocAddPointsTest {

using AddPoints = EditingFramework;

std::vector<std::shared_ptr<ktItem>> DrawOrder(ktDoc* document)
{
    struct : ktItemVisitor
    {
        void VisitItem(ktItem&, const std::weak_ptr<ktItem>& handle) override { items.push_back(handle.lock()); }
        std::vector<std::shared_ptr<ktItem>> items;
    } visitor;
    document->VisitItems(visitor, ktDoc::VisitOrder::Drawing);
    return visitor.items;
}

int EngineVertexCount(ktDoc* document)
{
    int count = 0;
    gob_list_iterator objects(document->GetEngine()->Solver().objects);
    while (gobject* object = objects.next_raw())
        if (object->type_code() == graph_type::gpoint)
            ++count;
    return count;
}

bool IsVisible(const std::weak_ptr<ktItem>& item)
{
    const auto held = item.lock();
    return held && held->GetDisplayProperties().GetVisible(held->GetDisplayKind());
}

TEST_F(AddPoints, ANewPointComesWithItsLabelAsOneStep)
{
    ktDoc* document = FreshDocument();
    const std::size_t steps = StepCount(document);
    const auto point = document->AddPoint(s_point(1, 2), KRReal(0.0)).lock();
    ASSERT_TRUE(point);
    const auto items = DrawOrder(document);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], point);
    EXPECT_TRUE(dynamic_cast<ktPoint*>(items[0].get()));
    const auto* label = dynamic_cast<ktLabel*>(items[1].get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetParent(0).lock(), point);
    const auto* placement = dynamic_cast<ktPointAttachment*>(label->GetBehavior().get());
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->offset.x, KRReal(0.0));
    EXPECT_EQ(placement->offset.y, KRReal(0.0));
    EXPECT_EQ(label->GetLabelText(), L"A");
    EXPECT_EQ(point->GetPosition().x, KRReal(1.0));
    EXPECT_EQ(point->GetPosition().y, KRReal(2.0));
    // Called with no bracket around it, the add is a step of its own.
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add Point");
}

TEST_F(AddPoints, InsideACallersBracketTheCallerDecides)
{
    ktDoc* document = FreshDocument();
    const std::size_t steps = StepCount(document);
    {
        ktDocEditGuard outer(document, "Script");
        EXPECT_FALSE(document->AddPoint(s_point(1, 2), KRReal(0.0)).expired());
    }
    EXPECT_EQ(StepCount(document), steps);
    {
        ktDocEditGuard outer(document, "Draw Point");
        EXPECT_FALSE(document->AddPoint(s_point(5, 2), KRReal(0.0)).expired());
        outer.unchanged = 0;
    }
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Draw Point");
}

TEST_F(AddPoints, AHiddenPointNearbyIsShownInsteadOfAdding)
{
    ktDoc* document = FreshDocument();
    const std::weak_ptr<ktItem> hidden = document->AddPoint(s_point(3, 4), KRReal(0.0));
    ASSERT_TRUE(document->SetItemsHidden(hidden, true));
    const std::size_t items = document->GetItemSet()->GetCount();
    const int vertices = EngineVertexCount(document);
    const std::size_t steps = StepCount(document);

    const auto found = document->AddPoint(s_point(3.25, 4.25), KRReal(0.5));
    EXPECT_EQ(found.lock(), hidden.lock());
    EXPECT_TRUE(IsVisible(found));
    EXPECT_EQ(document->GetItemSet()->GetCount(), items);
    EXPECT_EQ(EngineVertexCount(document), vertices);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Show Item");

    // A visible point is never reused.
    const auto second = document->AddPoint(s_point(3, 4), KRReal(0.5));
    EXPECT_NE(second.lock(), hidden.lock());
}

TEST_F(AddPoints, TheToleranceIsStrict)
{
    ktDoc* document = FreshDocument();
    const std::weak_ptr<ktItem> hidden = document->AddPoint(s_point(3, 4), KRReal(0.0));
    ASSERT_TRUE(document->SetItemsHidden(hidden, true));
    // 0.5 away in x, exact in binary: not within the tolerance.
    const auto made = document->AddPoint(s_point(3.5, 4), KRReal(0.5));
    ASSERT_FALSE(made.expired());
    EXPECT_NE(made.lock(), hidden.lock());
    EXPECT_FALSE(IsVisible(hidden));
}

TEST_F(AddPoints, UntrustedNumbersAddNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* name;
        s_point position;
        KRReal tolerance;
    } cases[] = {
        {"NaN x", s_point(nan, 0), KRReal(0.0)},
        {"infinite y", s_point(0, inf), KRReal(0.0)},
        {"indeterminate x", s_point(KRReal().SetKind(KRReal::Indeterminate), 0), KRReal(0.0)},
        {"negative tolerance", s_point(0, 0), KRReal(-1.0)},
        {"NaN tolerance", s_point(0, 0), KRReal(nan)},
        {"infinite tolerance", s_point(0, 0), KRReal().SetKind(KRReal::PlusInfinity)},
    };
    ktDoc* document = FreshDocument();
    const std::size_t steps = StepCount(document);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(document->AddPoint(c.position, c.tolerance).expired());
        EXPECT_EQ(document->GetItemSet()->GetCount(), 0u);
        EXPECT_EQ(StepCount(document), steps);
        EXPECT_EQ(document->GetEditDepth(), 0);
    }
}

TEST_F(AddPoints, EngineMadePointsAndSegmentsGetItemsAndCirclesDoNot)
{
    ktDoc* document = FreshDocument();
    Corvane* engine = document->GetEngine();
    const KRGObject a = engine->AddPoint(SymScalar(0.0), SymScalar(0.0), false);
    const KRGObject b = engine->AddPoint(SymScalar(1.0), SymScalar(0.0), false);
    const KRGObject segment = engine->AddSegment(a, b, false);
    ktDoc::ObjectCreationHandler handler(document);
    ktDoc::collectCreatedItems = true;
    handler.created(a, KRGObject());
    handler.created(segment, KRGObject());
    handler.created(KRGObject(new gcircle(a.Get(), b.Get())), KRGObject());
    ktDoc::collectCreatedItems = false;
    ASSERT_EQ(ktDoc::createdItems.size(), 2u);
    EXPECT_TRUE(dynamic_cast<ktPoint*>(ktDoc::createdItems[0].get()));
    EXPECT_TRUE(dynamic_cast<ktLineSegment*>(ktDoc::createdItems[1].get()));
    // The point came with its label.
    EXPECT_EQ(document->GetItemSet()->GetCount(), 3u);
    ktDoc::ClearCreatedItems();
    EXPECT_TRUE(ktDoc::createdItems.empty());
    // An item-creating edit given something else than its kind makes nothing.
    EXPECT_FALSE(document->AddPointItem(segment));
    EXPECT_FALSE(document->AddLineSegmentItem(a, {}));
}

TEST_F(AddPoints, StatusTexts)
{
    const struct
    {
        std::int32_t code;
        const char* text;
    } cases[] = {{0, "No error"}, {1, "Object not found"}, {2, "Over constrained"}, {3, "Wrong object type"},
                 {7, ""},         {-1, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ktDoc::StatusText(c.code), c.text);
    }
}

TEST_F(AddPoints, TheAxesExistOnceAndHidingThemRecordsNothing)
{
    ktDoc* document = FreshDocument();
    document->AddAxes();
    document->AddAxes();
    std::weak_ptr<ktItem> x;
    std::weak_ptr<ktItem> y;
    document->GetAxes(x, y);
    ASSERT_FALSE(x.expired());
    ASSERT_FALSE(y.expired());
    EXPECT_EQ(document->GetItemSet()->GetCount(), 2u);
    EXPECT_EQ(document->AddXAxis().lock(), x.lock());
    EXPECT_EQ(document->AddYAxis().lock(), y.lock());
    // The x axis is y = 0, the y axis x = 0.
    const s_line xLine = x.lock()->GetEngineObject().GetLine();
    EXPECT_NEAR(std::fabs(xLine.normal.y.value), 1.0, 1e-12);
    EXPECT_NEAR(xLine.c.value, 0.0, 1e-12);
    const s_line yLine = y.lock()->GetEngineObject().GetLine();
    EXPECT_NEAR(std::fabs(yLine.normal.x.value), 1.0, 1e-12);

    document->Modify(false);
    const std::size_t steps = StepCount(document);
    document->HideAxes(true);
    EXPECT_FALSE(IsVisible(x));
    EXPECT_FALSE(IsVisible(y));
    EXPECT_FALSE(document->IsModified());
    document->HideAxes(false);
    EXPECT_TRUE(IsVisible(x));
    EXPECT_EQ(StepCount(document), steps);
}

class SelectionAccessors : public EditingFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(1, 0), KRReal(0.0)).lock();
    }
    void Select(const std::shared_ptr<ktItem>& item)
    {
        item->SetSelected(true);
        document->MarkSelectionStale();
    }

    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b;
};

TEST_F(SelectionAccessors, SingleAndCopiedSelection)
{
    std::vector<std::shared_ptr<ktItem>> copy{b};
    EXPECT_FALSE(document->CopySelectionList(copy));
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(document->GetSingleSelectedItem().expired());
    Select(a);
    EXPECT_EQ(document->GetSingleSelectedItem().lock(), a);
    Select(b);
    EXPECT_TRUE(document->GetSingleSelectedItem().expired());
    EXPECT_TRUE(document->CopySelectionList(copy));
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0], a);
    EXPECT_EQ(copy[1], b);
    ktSelectionType type = document->GetSelectionSet();
    ktSelectionType expected;
    document->GetSelectionType(expected);
    EXPECT_EQ(type.GetCodes(), expected.GetCodes());
    EXPECT_FALSE(type.IsEmpty());
}

TEST_F(SelectionAccessors, HidingTheSelectionClearsIt)
{
    Select(a);
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->SetSelectedItemsHidden(true));
    EXPECT_FALSE(IsVisible(a));
    EXPECT_EQ(document->GetSelectionCount(), 0u);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Hide Selected Items");
    // Hiding an already hidden item changes nothing and records nothing.
    Select(a);
    EXPECT_FALSE(document->SetSelectedItemsHidden(true));
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(document->GetSelectionCount(), 0u);
}

TEST_F(SelectionAccessors, MoveItemInDrawOrder)
{
    // Draw order: a, its label, b, its label.
    document->MoveItemInDrawOrder(a, ktDocDrawOrderList::ToFront, 1);
    auto order = DrawOrder(document);
    EXPECT_EQ(order.back(), a);
    document->MoveItemInDrawOrder(a, ktDocDrawOrderList::Backward, 2);
    order = DrawOrder(document);
    EXPECT_EQ(order[1], a);
}

} // namespace file_ktDocAddPointsTest
