#include "EditingTesting.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace file_ktDocAddLinesTest {

class AddLines : public EditingFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(4, 0), KRReal(0.0)).lock();
        c = document->AddPoint(s_point(0, 3), KRReal(0.0)).lock();
    }
    std::size_t DrawIndex(const std::shared_ptr<ktItem>& item)
    {
        struct : ktItemVisitor
        {
            void VisitItem(ktItem& visited, const std::weak_ptr<ktItem>&) override { items.push_back(&visited); }
            std::vector<ktItem*> items;
        } visitor;
        document->VisitItems(visitor, ktDoc::VisitOrder::Drawing);
        return static_cast<std::size_t>(std::find(visitor.items.begin(), visitor.items.end(), item.get()) -
                                        visitor.items.begin());
    }

    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c;
};

TEST_F(AddLines, ASegmentIsFoundInEitherDirectionAndDrawnBeneathItsPoints)
{
    std::size_t steps = StepCount(document);
    const auto ab = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(dynamic_cast<ktLineSegment*>(ab.get()));
    EXPECT_EQ(StepCount(document), ++steps);
    EXPECT_EQ(LastStepName(document), "Add Line Segment");
    EXPECT_LT(DrawIndex(ab), DrawIndex(a));
    EXPECT_EQ(DrawIndex(ab) + 1, DrawIndex(a));

    const std::size_t items = document->GetItemSet()->GetCount();
    EXPECT_EQ(document->AddLineSegment(b, a).lock(), ab);
    EXPECT_EQ(document->GetItemSet()->GetCount(), items);
    EXPECT_EQ(StepCount(document), steps);

    // A segment whose ends come later in the draw order lands before the first of them.
    const auto bc = document->AddLineSegment(c, b).lock();
    EXPECT_EQ(DrawIndex(bc) + 1, DrawIndex(b));
}

TEST_F(AddLines, AHiddenSegmentIsShownAgain)
{
    const auto ab = document->AddLineSegment(a, b);
    ASSERT_TRUE(document->SetItemsHidden(ab, true));
    const std::size_t steps = StepCount(document);
    EXPECT_EQ(document->AddLineSegment(a, b).lock(), ab.lock());
    const auto held = ab.lock();
    EXPECT_TRUE(held->GetDisplayProperties().GetVisible(held->GetDisplayKind()));
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Show Item");
}

TEST_F(AddLines, AVectorRequestReusesOnlyTheVectorWithTheSameDirection)
{
    const auto segment = document->AddLineSegment(a, b).lock();
    const auto ab = document->AddVector(a, b).lock();
    ASSERT_TRUE(dynamic_cast<ktVector*>(ab.get()));
    EXPECT_NE(ab, segment);
    s_point tail;
    ASSERT_TRUE(static_cast<ktLine*>(ab.get())->GetFirstPointLocation(tail));
    EXPECT_EQ(tail.x, KRReal(0.0));
    EXPECT_EQ(document->AddVector(a, b).lock(), ab);
    const auto ba = document->AddVector(b, a).lock();
    ASSERT_TRUE(ba);
    EXPECT_NE(ba, ab);
    EXPECT_EQ(LastStepName(document), "Add Vector");
    // A segment request takes a vector between the same points.
    const auto ac = document->AddVector(a, c).lock();
    EXPECT_EQ(document->AddLineSegment(c, a).lock(), ac);
}

TEST_F(AddLines, InputsThatAreNotPointsAddNothing)
{
    const auto segment = document->AddLineSegment(a, b).lock();
    const std::shared_ptr<ktItem> gone = std::make_shared<ktPoint>(KRGObject());
    const struct
    {
        const char* name;
        std::weak_ptr<ktItem> first, second;
    } cases[] = {
        {"a segment for a point", segment, c},
        {"an item without engine object", gone, c},
        {"an item that is gone", std::weak_ptr<ktItem>(), c},
    };
    const std::size_t items = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(document->AddLineSegment(k.first, k.second).expired());
        EXPECT_TRUE(document->AddVector(k.second, k.first).expired());
        EXPECT_EQ(document->GetItemSet()->GetCount(), items);
        EXPECT_EQ(StepCount(document), steps);
    }
}

TEST_F(AddLines, EveryInfiniteLineIsNewAndBadLinesAddNothing)
{
    const s_line line(s_vector(0, 1), KRReal(-2.0));
    const auto first = document->AddLineInfinite(line, {}).lock();
    const auto second = document->AddLineInfinite(line, {}).lock();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(LastStepName(document), "Add Line Infinite");
    // Without references it is drawn in front; with them, beneath the one drawn first.
    EXPECT_EQ(DrawIndex(second) + 1, document->GetItemSet()->GetCount());
    const auto beneath = document->AddLineInfinite(line, {b, a}).lock();
    EXPECT_EQ(DrawIndex(beneath) + 1, DrawIndex(a));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* name;
        s_line line;
    } cases[] = {
        {"zero normal", s_line(0, 0, 1)},
        {"NaN normal", s_line(nan, 1, 0)},
        {"infinite constant", s_line(0, 1, std::numeric_limits<double>::infinity())},
    };
    const std::size_t items = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(document->AddLineInfinite(k.line, {}).expired());
        EXPECT_EQ(document->GetItemSet()->GetCount(), items);
        EXPECT_EQ(StepCount(document), steps);
    }
}

TEST_F(AddLines, FindPointInRegion)
{
    EXPECT_EQ(document->FindPointInRegion(s_region(s_point(3.5, -0.5), s_point(4.5, 0.5))).lock(), b);
    EXPECT_TRUE(document->FindPointInRegion(s_region(s_point(10, 10), s_point(11, 11))).expired());
}

// A user's figure: a right triangle drawn point by point and side by side, a corner dragged,
// and the sides measured against plain geometry.
TEST_F(AddLines, ATriangleDrawnDraggedAndMeasured)
{
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto bc = document->AddLineSegment(b, c).lock();
    const auto ca = document->AddLineSegment(c, a).lock();
    ASSERT_TRUE(ab && bc && ca);
    const auto length = [](const std::shared_ptr<ktItem>& side) {
        s_point p;
        s_point q;
        const auto* line = dynamic_cast<ktLine*>(side.get());
        EXPECT_TRUE(line && line->GetFirstPointLocation(p) && line->GetSecondPointLocation(q));
        return std::hypot(q.x.value - p.x.value, q.y.value - p.y.value);
    };
    EXPECT_NEAR(length(ab), 4.0, 1e-12);
    EXPECT_NEAR(length(bc), 5.0, 1e-12);
    EXPECT_NEAR(length(ca), 3.0, 1e-12);
    // The midpoint of the hypotenuse stands for it.
    EXPECT_NEAR(bc->GetPosition().x.value, 2.0, 1e-12);
    EXPECT_NEAR(bc->GetPosition().y.value, 1.5, 1e-12);

    // Drag C from (0, 3) to (1, 5): the sides follow.
    c->SetSelected(true);
    document->MarkSelectionStale();
    document->DragSelection(s_point(0, 3), s_point(1, 5), s_point(0, 0), s_point(0, 0));
    document->DragSelectedItems();
    EXPECT_NEAR(c->GetPosition().x.value, 1.0, 1e-9);
    EXPECT_NEAR(c->GetPosition().y.value, 5.0, 1e-9);
    EXPECT_NEAR(a->GetPosition().x.value, 0.0, 1e-9);
    EXPECT_NEAR(length(bc), std::hypot(4.0 - 1.0, 0.0 - 5.0), 1e-9);
    EXPECT_NEAR(length(ca), std::hypot(1.0, 5.0), 1e-9);
    // The side lines meet at C.
    s_point corner;
    ASSERT_TRUE(static_cast<ktLine*>(bc.get())->GetIntersection(*static_cast<ktLine*>(ca.get()), corner));
    EXPECT_NEAR(corner.x.value, 1.0, 1e-9);
    EXPECT_NEAR(corner.y.value, 5.0, 1e-9);
    EXPECT_EQ(LastStepName(document), "Drag Selected Items");
}

TEST_F(AddLines, SelectedAxesStayPutAndSelectedDuringADrag)
{
    document->AddAxes();
    std::weak_ptr<ktItem> x;
    std::weak_ptr<ktItem> y;
    document->GetAxes(x, y);
    ASSERT_FALSE(x.expired());
    const s_line before = x.lock()->GetEngineObject().GetLine();
    x.lock()->SetSelected(true);
    b->SetSelected(true);
    document->MarkSelectionStale();
    document->DragSelection(s_point(0, 0), s_point(0, 2), s_point(0, 0), s_point(0, 0));
    EXPECT_TRUE(x.lock()->IsSelected());
    const s_line after = x.lock()->GetEngineObject().GetLine();
    EXPECT_NEAR(after.c.value, before.c.value, 1e-12);
    EXPECT_NEAR(b->GetPosition().y.value, 2.0, 1e-9);
}

TEST_F(AddLines, AConstraintBracketLeavesItsReport)
{
    // The bracket records when the figure resolves: no conflict report stays.
    const std::size_t steps = StepCount(document);
    {
        ktDocConstraintEditGuard guard(document, "Add Incidence");
        EXPECT_EQ(document->GetConstraintEditNesting(), 1);
        EXPECT_EQ(document->GetUpdateSuspension(), 1);
        guard.SetAddedItem(a);
    }
    EXPECT_EQ(document->GetConstraintEditNesting(), 0);
    EXPECT_FALSE(document->GetPendingConstraintReport());
    EXPECT_FALSE(document->GetConflictReport());
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add Incidence");

    // Nested brackets: only the outermost files its report, which the resolution then takes.
    {
        ktDocUpdateGuard outer(document);
        {
            ktDocConstraintEditGuard guard(document, "Outer");
            {
                ktDocConstraintEditGuard inner(document, "Inner");
                inner.SetAddedItem(b);
            }
            EXPECT_FALSE(document->GetPendingConstraintReport());
            guard.SetAddedItem(a);
        }
        const auto report = document->GetPendingConstraintReport();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->constraintItem.lock(), a);
        EXPECT_TRUE(report->bracket);
    }
    EXPECT_FALSE(document->GetPendingConstraintReport());

    // A guard on no document does nothing.
    ktDocConstraintEditGuard nothing(nullptr, "Nothing");
    nothing.SetAddedItem(a);
    EXPECT_FALSE(nothing.GetBracket());
}

} // namespace file_ktDocAddLinesTest
