#include "EditingTesting.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/RegisteredSnapshots.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericRegion.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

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

// Keeps a figure's points (their places) and segments (their ends, as point numbers) and reads
// them back through the adding edits, as the document reader does: undo and redo build the
// item set afresh from it.
class FigureSnapshots : public RegisteredSnapshots
{
public:
    bool WriteSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        const std::vector<std::shared_ptr<ktItem>> items = document.GetItemSet()->GetItems();
        std::map<const gobject*, int> numbers;
        wxString text = "figure;";
        for (const auto& item : items)
        {
            const auto* point = dynamic_cast<ktPoint*>(item.get());
            s_point place;
            if (!point || !point->GetLocation(place))
                continue;
            const int number = static_cast<int>(numbers.size());
            numbers[item->GetEngineObject().Get()] = number;
            text << "P " << wxString::FromCDouble(place.x.value) << ' ' << wxString::FromCDouble(place.y.value) << ';';
        }
        for (const auto& item : items)
            if (const auto* segment = dynamic_cast<ktLineSegment*>(item.get()))
                text << "S " << numbers.at(segment->GetFirstPointObject()) << ' '
                     << numbers.at(segment->GetSecondPointObject()) << ';';
        return command.SetText(text);
    }

    bool ParseSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        ktDocReadGuard reading(&document);
        wxString text;
        if (!command.GetText(text) || !text.StartsWith("figure;"))
            return false;
        std::vector<std::weak_ptr<ktItem>> points;
        wxStringTokenizer records(text.Mid(7), ";", wxTOKEN_STRTOK);
        while (records.HasMoreTokens())
        {
            wxStringTokenizer fields(records.GetNextToken(), " ");
            const wxString kind = fields.GetNextToken();
            const wxString first = fields.GetNextToken();
            const wxString second = fields.GetNextToken();
            if (kind == "P")
            {
                double x = 0;
                double y = 0;
                if (!first.ToCDouble(&x) || !second.ToCDouble(&y))
                    return false;
                points.push_back(document.AddPoint(s_point(x, y), KRReal(0.0)));
                continue;
            }
            unsigned long i = 0;
            unsigned long j = 0;
            if (kind != "S" || !first.ToULong(&i) || !second.ToULong(&j) || i >= points.size() || j >= points.size())
                return false;
            if (document.AddLineSegment(points[i], points[j]).expired())
                return false;
        }
        return true;
    }
};

class AddLinesWithHistory : public AddLines
{
protected:
    // The documents go before the snapshot reader they undo through.
    ~AddLinesWithHistory() override { CloseAll(); }

    // The document's points in storage order: the reader makes them anew at each undo and redo.
    std::vector<std::shared_ptr<ktItem>> Points()
    {
        std::vector<std::shared_ptr<ktItem>> points;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (dynamic_cast<ktPoint*>(item.get()))
                points.push_back(item);
        return points;
    }
    // The first segment between the two points that a walk over every item meets.
    std::shared_ptr<ktItem> WalkedSegment(const std::shared_ptr<ktItem>& p, const std::shared_ptr<ktItem>& q)
    {
        struct : ktItemVisitor
        {
            void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle) override
            {
                Test(item, handle);
            }
            void VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle) override { Test(item, handle); }
            void Test(ktLineSegment& item, const std::weak_ptr<ktItem>& handle)
            {
                if (!found && item.HasEndPoints(ends[0], ends[1]))
                    found = handle.lock();
            }
            KRGObject ends[2];
            std::shared_ptr<ktItem> found;
        } walk;
        walk.ends[0] = p->GetEngineObject();
        walk.ends[1] = q->GetEngineObject();
        document->VisitItems(walk, ktDoc::VisitOrder::Storage);
        return walk.found;
    }
    // Adds the segment, or finds it, and tells whether an undo step was recorded (counted, so
    // only where there is nothing to redo).
    std::shared_ptr<ktItem> Segment(std::size_t first, std::size_t second, bool& recorded)
    {
        const std::vector<std::shared_ptr<ktItem>> points = Points();
        const std::shared_ptr<ktItem> walked = WalkedSegment(points.at(first), points.at(second));
        const std::size_t steps = StepCount(document);
        const std::shared_ptr<ktItem> segment = document->AddLineSegment(points[first], points[second]).lock();
        recorded = StepCount(document) != steps;
        EXPECT_TRUE(segment);
        // A found segment is the one a walk meets first; a new one is drawn just beneath the
        // first of its points.
        if (walked)
            EXPECT_EQ(segment, walked);
        else
            EXPECT_EQ(DrawIndex(segment) + 1, std::min(DrawIndex(points[first]), DrawIndex(points[second])));
        return segment;
    }

    FigureSnapshots figure;
};

TEST_F(AddLinesWithHistory, SegmentsAreFoundAfterRemovalUndoAndRedo)
{
    // A triangle, whose sides keep every corner in use when one side goes.
    bool recorded = false;
    const auto ab = Segment(0, 1, recorded);
    EXPECT_TRUE(recorded);
    const auto bc = Segment(1, 2, recorded);
    EXPECT_TRUE(recorded);
    EXPECT_EQ(Segment(2, 1, recorded), bc);
    EXPECT_FALSE(recorded);
    Segment(2, 0, recorded);
    EXPECT_TRUE(recorded);

    // Removed, a side is made again.
    document->RemoveItem(bc);
    ASSERT_FALSE(document->GetItemSet()->GetSharedHandle(bc.get()));
    ASSERT_EQ(Points().size(), 3u);
    EXPECT_NE(Segment(2, 1, recorded), bc);
    EXPECT_TRUE(recorded);

    wxCommandProcessor* history = document->GetCommandProcessor();
    struct Step
    {
        const char* name;
        bool undo;
        // Whether the sides a-b, b-c and c-a are there.
        bool ab, bc, ca;
    };
    const Step steps[] = {
        {"undo the new side", true, true, false, true},
        {"undo the removal", true, true, true, true},
        {"undo the third side", true, true, true, false},
        {"redo it", false, true, true, true},
        {"redo the removal", false, true, false, true},
        {"redo the new side", false, true, true, true},
        {"undo it once more", true, true, false, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.undo ? history->Undo() : history->Redo());
        const std::vector<std::shared_ptr<ktItem>> points = Points();
        ASSERT_EQ(points.size(), 3u);
        for (const auto& [first, second, there] :
             {std::tuple{0u, 1u, step.ab}, std::tuple{2u, 1u, step.bc}, std::tuple{2u, 0u, step.ca}})
        {
            const std::shared_ptr<ktItem> walked = WalkedSegment(points[first], points[second]);
            EXPECT_EQ(walked != nullptr, there);
            std::weak_ptr<ktItem> found;
            document->FindLineSegment(found, points[first]->GetEngineObject(), points[second]->GetEngineObject());
            EXPECT_EQ(found.lock(), walked);
        }
    }
    // The side b-c is made once more, beneath b, in a step that ends the redo history; a-b is
    // found without a step.
    ASSERT_TRUE(history->CanRedo());
    Segment(1, 2, recorded);
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(LastStepName(document), "Add Line Segment");
    Segment(0, 1, recorded);
    EXPECT_FALSE(recorded);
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
        ktDocResolveConstraints outer(document);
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
