// Showing, hiding, pinning, dragging, scaling and arranging on a real document: the steps they
// record, what they leave visible or pinned, where the figure ends up after a drag (solved),
// angle items whose drag turned them, constraints set aside and the diagram's weight limit.

#include "EditingTesting.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAttachedItemBehavior.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace file_ktDocArrangeEditsTest {

using Items = std::vector<std::weak_ptr<ktItem>>;

bool IsVisible(const std::shared_ptr<ktItem>& item)
{
    return item->GetDisplayProperties().GetVisible(item->GetDisplayKind());
}

bool IsPinned(const std::shared_ptr<ktItem>& item)
{
    return item->GetDisplayProperties().GetPinned(item->GetDisplayKind());
}

void SetOwnVisible(const std::shared_ptr<ktItem>& item, bool visible)
{
    ktDisplayProperties properties = item->GetDisplayProperties();
    properties.SetVisible(visible);
    item->SetDisplayProperties(properties);
}

vnAngleQuadrant Quadrant(int index)
{
    vnAngleQuadrant quadrant;
    quadrant.SetIndex(index);
    return quadrant;
}

// The table of the display kinds' defaults, for the tests that change a kind's default.
struct DefaultTable
{
    DefaultTable() { AllocateDefaultDisplayProperties(); }
    ~DefaultTable() { FreeDefaultDisplayProperties(); }
};

// A placement that keeps its item where it is and counts what the document asks of it.
struct RecordingBehavior : ktAttachedItemBehavior
{
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override
    {
        return std::make_shared<RecordingBehavior>(*this);
    }
    void Attach(ktAttachedItem&) override { ++attaches; }
    s_point GetPosition(const ktAttachedItem&, int) const override { return s_point(0, 0); }
    void SetPosition(ktAttachedItem&, const s_point&, int) override {}
    void ScaleBy(KRReal factor) override { scale *= factor.value; }

    int attaches = 0;
    double scale = 1.0;
};

// A point whose first result is a given value.
struct WeighedPoint : ktPoint
{
    using ktPoint::ktPoint;
    void GetResult(ktResult& result, int index) const override
    {
        (void)index;
        result = ktResult(value, 3);
    }
    ktValue value;
};

class ArrangeEdits : public EditingFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_TRUE(document);
        ktDocEditGuard step(document, "Figure");
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(0, 3);
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        step.unchanged = 0;
    }

    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    void Select(const Items& items) { document->SetSelection(items, true, true); }
    static s_point At(const std::shared_ptr<ktItem>& point)
    {
        s_point location;
        EXPECT_TRUE(point->GetLocation(location));
        return location;
    }
    std::shared_ptr<ktLabel> LabelOf(const std::shared_ptr<ktItem>& point)
    {
        return document->FindLabelForPoint(point).lock();
    }

    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c, ab, ac;
};

// --- showing and hiding ---

TEST_F(ArrangeEdits, ShowingHiddenItemsWithNoneHiddenRecordsNothing)
{
    document->Modify(false);
    const std::size_t steps = StepCount(document);
    EXPECT_EQ(document->CountHiddenItems(), 0);
    EXPECT_FALSE(document->ShowHiddenItems());
    EXPECT_EQ(StepCount(document), steps);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(ArrangeEdits, ShowingHiddenItemsRemovesTheirOwnSetting)
{
    SetOwnVisible(a, false);
    SetOwnVisible(b, false);
    SetOwnVisible(c, true);
    EXPECT_EQ(document->CountHiddenItems(), 2);
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->ShowHiddenItems());
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Show Hidden Items");
    for (const auto& point : {a, b})
    {
        EXPECT_TRUE(IsVisible(point));
        EXPECT_FALSE(point->GetDisplayProperties().IsSet(DisplayFlag::Visible));
    }
    // A visible item keeps its own setting.
    EXPECT_TRUE(c->GetDisplayProperties().IsSet(DisplayFlag::Visible));
    EXPECT_EQ(document->CountHiddenItems(), 0);
}

TEST_F(ArrangeEdits, AnItemOfAKindHiddenByDefaultStaysHidden)
{
    const DefaultTable defaults;
    const ktDisplayKind kind = a->GetDisplayKind();
    ktDisplayProperties::SetDefaultVisible(false, kind);
    // Hidden by its kind alone: neither counted nor shown.
    a->SetDisplayProperties(ktDisplayProperties());
    SetOwnVisible(b, false);
    EXPECT_EQ(document->CountHiddenItems(), 1);
    EXPECT_TRUE(document->ShowHiddenItems());
    EXPECT_FALSE(IsVisible(b));
    EXPECT_FALSE(b->GetDisplayProperties().IsSet(DisplayFlag::Visible));
    EXPECT_FALSE(IsVisible(a));
}

TEST_F(ArrangeEdits, ShowingTheSelectionClearsIt)
{
    SetOwnVisible(a, false);
    Select({a, b});
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->SetSelectedItemsHidden(false));
    EXPECT_TRUE(IsVisible(a));
    EXPECT_EQ(LastStepName(document), "Show Selected Items");
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(document->GetSelectionCount(), 0u);
}

TEST_F(ArrangeEdits, TheAxesKeepTheModifiedMarkEitherWay)
{
    document->AddAxes();
    for (const bool modified : {false, true})
    {
        SCOPED_TRACE(modified);
        document->Modify(modified);
        const std::size_t steps = StepCount(document);
        document->HideAxes(true);
        EXPECT_EQ(document->IsModified(), modified);
        document->HideAxes(false);
        EXPECT_EQ(document->IsModified(), modified);
        EXPECT_EQ(StepCount(document), steps);
    }
}

// --- pinning ---

TEST_F(ArrangeEdits, PinningTurnsTheEffectivePinOver)
{
    const DefaultTable defaults;
    const ktDisplayKind kind = a->GetDisplayKind();
    ktDisplayProperties::SetDefaultPinned(true, kind);
    a->SetDisplayProperties(ktDisplayProperties());
    const std::size_t steps = StepCount(document);
    // Pinned by its kind: the first click stores "not pinned" as its own.
    EXPECT_TRUE(document->SetItemPinned(a));
    EXPECT_EQ(LastStepName(document), "Unpin item");
    EXPECT_FALSE(IsPinned(a));
    EXPECT_TRUE(a->GetDisplayProperties().IsSet(DisplayFlag::Pinned));
    EXPECT_TRUE(document->SetItemPinned(a));
    EXPECT_EQ(LastStepName(document), "Pin item");
    EXPECT_TRUE(IsPinned(a));
    EXPECT_EQ(StepCount(document), steps + 2);

    std::weak_ptr<ktItem> gone;
    {
        auto lost = std::make_shared<ktPoint>();
        gone = lost;
    }
    EXPECT_FALSE(document->SetItemPinned(gone));
    EXPECT_EQ(StepCount(document), steps + 2);
}

// --- the draw order ---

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

TEST_F(ArrangeEdits, ArrangeMovesTheSelectionAndAlwaysRecords)
{
    const std::size_t steps = StepCount(document);
    document->ClearSelection();
    document->Arrange(0, 1);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Arrange");

    Select({a});
    document->Arrange(0, 1);
    EXPECT_EQ(DrawOrder(document).back(), a);
    document->Arrange(2, 1);
    EXPECT_EQ(DrawOrder(document).front(), a);
    // Twice one step forward.
    document->Arrange(1, 2);
    EXPECT_EQ(DrawOrder(document)[2], a);
    EXPECT_EQ(StepCount(document), steps + 4);
}

// --- dragging ---

TEST_F(ArrangeEdits, DraggingTheSelectionMovesItAndSolvesTheFigure)
{
    // The segment's end follows its point; the other end stays.
    Select({a});
    document->DragSelection(s_point(0, 0), s_point(1, 2), s_point(0, 0), s_point(0, 0));
    EXPECT_NEAR(At(a).x.value, 1.0, 1e-9);
    EXPECT_NEAR(At(a).y.value, 2.0, 1e-9);
    EXPECT_NEAR(At(b).x.value, 4.0, 1e-9);
    const s_line line = ab->GetEngineObject().GetLine();
    // The line through (1, 2) and (4, 0): 2x + 3y = 8.
    const double scale = 2.0 / line.normal.x.value;
    EXPECT_NEAR(line.normal.y.value * scale, 3.0, 1e-9);
    EXPECT_NEAR(-line.c.value * scale, 8.0, 1e-9);
    EXPECT_EQ(LastStepName(document), "Drag Selection");
}

TEST_F(ArrangeEdits, ANonFiniteDragMovesNothing)
{
    Select({a, b});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const s_point& to : {s_point(nan, 0), s_point(0, inf)})
    {
        document->DragSelection(s_point(0, 0), to, s_point(0, 0), s_point(0, 0));
        EXPECT_EQ(At(a).x.value, 0.0);
        EXPECT_EQ(At(a).y.value, 0.0);
        EXPECT_EQ(At(b).x.value, 4.0);
    }
    EXPECT_EQ(document->GetSelectionCount(), 2u);
}

TEST_F(ArrangeEdits, DraggingOnlyTheAxesMovesNothingAndSelectsThemAgain)
{
    document->AddAxes();
    std::weak_ptr<ktItem> x, y;
    document->GetAxes(x, y);
    Select({x, y});
    const s_line before = x.lock()->GetEngineObject().GetLine();
    const std::size_t steps = StepCount(document);
    document->DragSelection(s_point(0, 0), s_point(0, 5), s_point(0, 0), s_point(0, 0));
    EXPECT_EQ(StepCount(document), steps + 1);
    const s_line after = x.lock()->GetEngineObject().GetLine();
    EXPECT_EQ(after.c.value, before.c.value);
    EXPECT_TRUE(x.lock()->IsSelected());
    EXPECT_TRUE(y.lock()->IsSelected());
    EXPECT_EQ(document->GetSelectionCount(), 2u);
}

TEST_F(ArrangeEdits, DraggingALineTakesItToTheTargetAndKeepsItsFoot)
{
    const auto line = document->AddLineInfinite(s_line(KRReal(1.0), KRReal(0.0), KRReal(-4.0)), {b}).lock();
    ASSERT_TRUE(line);
    auto* engineLine = dynamic_cast<gline*>(line->GetEngineObject().Get());
    ASSERT_TRUE(engineLine);
    engineLine->reference_point = s_point(7, 2);
    // The foot of (7, 2) on x = 4.
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->DragSelection(line, s_line(KRReal(1.0), KRReal(0.0), KRReal(-6.0)), s_point(6, 1)));
    EXPECT_EQ(StepCount(document), steps + 1);
    const s_line moved = line->GetEngineObject().GetLine();
    EXPECT_NEAR(-moved.c.value / moved.normal.x.value, 6.0, 1e-9);
    EXPECT_NEAR(engineLine->reference_point.x.value, 4.0, 1e-9);
    EXPECT_NEAR(engineLine->reference_point.y.value, 2.0, 1e-9);

    // A point has no line, and a gone item nothing: no step either way.
    EXPECT_FALSE(document->DragSelection(a, s_line(KRReal(1.0), KRReal(0.0), KRReal(0.0)), s_point(0, 0)));
    EXPECT_FALSE(document->DragSelection(std::weak_ptr<ktItem>(), s_line(KRReal(1.0), KRReal(0.0), KRReal(0.0)),
                                         s_point(0, 0)));
    EXPECT_EQ(StepCount(document), steps + 1);
}

TEST_F(ArrangeEdits, EndingTheDragOfOneAttachedItemAttachesItAgain)
{
    const auto label = LabelOf(a);
    ASSERT_TRUE(label);
    auto behavior = std::make_shared<RecordingBehavior>();
    label->SetBehavior(behavior);
    auto* placement = dynamic_cast<RecordingBehavior*>(label->GetBehavior().get());
    ASSERT_TRUE(placement);
    Select({label});
    document->DragSelectedItems();
    EXPECT_EQ(placement->attaches, 1);
    EXPECT_EQ(LastStepName(document), "Drag Selected Items");
    Select({label, b});
    document->DragSelectedItems();
    EXPECT_EQ(placement->attaches, 1);
}

TEST_F(ArrangeEdits, AnAngleTurnedOntoTakenSidesKeepsItsOwn)
{
    const auto first = std::dynamic_pointer_cast<ktAngle>(
        document->AddAngleMeasure(Quadrant(0), ab, ac, ktValueMode::Real, nullptr, nullptr, false).lock());
    const auto second = std::dynamic_pointer_cast<ktAngle>(
        document->AddAngleMeasure(Quadrant(1), ab, ac, ktValueMode::Real, nullptr, nullptr, false).lock());
    ASSERT_TRUE(first && second);
    const KRGObject lineA = ab->GetEngineObject();
    const KRGObject lineB = ac->GetEngineObject();
    ASSERT_TRUE(first->Matches(Quadrant(0), lineA, lineB));

    // Onto the sides the second measure stands on: dropped.
    first->SetStoredSides(Quadrant(1));
    document->DragSelectedItems();
    EXPECT_TRUE(first->Matches(Quadrant(0), lineA, lineB));
    vnAngleQuadrant left;
    EXPECT_FALSE(first->GetStoredSides(left));

    // Onto free sides: taken.
    first->SetStoredSides(Quadrant(3));
    document->DragSelectedItems();
    EXPECT_TRUE(first->Matches(Quadrant(3), lineA, lineB));
    EXPECT_FALSE(first->GetStoredSides(left));
    EXPECT_TRUE(second->Matches(Quadrant(1), lineA, lineB));
}

// --- scaling an imported selection ---

TEST_F(ArrangeEdits, ScalingTheSelectionScalesPointsAndOffsets)
{
    const auto label = LabelOf(c);
    ASSERT_TRUE(label);
    label->SetBehavior(std::make_shared<RecordingBehavior>());
    Select({c, label});
    const std::size_t steps = StepCount(document);
    document->ScaleSelection(2.0);
    EXPECT_NEAR(At(c).y.value, 6.0, 1e-12);
    EXPECT_NEAR(At(c).x.value, 0.0, 1e-12);
    EXPECT_EQ(dynamic_cast<RecordingBehavior*>(label->GetBehavior().get())->scale, 2.0);
    // Not selected, not scaled.
    EXPECT_NEAR(At(b).x.value, 4.0, 1e-12);
    EXPECT_EQ(StepCount(document), steps);
}

// --- constraints set aside ---

TEST_F(ArrangeEdits, AConstraintSetAsideComesBack)
{
    const auto distance = document->AddDistanceConstraint(a, b, ktValue(L"4", 0)).lock();
    ASSERT_TRUE(distance);
    document->SuspendObject(distance);
    ASSERT_TRUE(document->IsObjectSuspended(distance));
    EXPECT_EQ(distance->GetEngineObject()->state(), object_state::Deleted);
    const std::size_t steps = StepCount(document);
    document->GetEngine()->Solver().changed = false;
    document->EnableConstraint(distance);
    EXPECT_FALSE(document->IsObjectSuspended(distance));
    EXPECT_EQ(distance->GetEngineObject()->state(), object_state::Present);
    // The next resolution plans the figure with it.
    EXPECT_TRUE(document->GetEngine()->Solver().changed);
    EXPECT_EQ(StepCount(document), steps);
    document->EnableConstraint(std::weak_ptr<ktItem>());
}

// Every removal purges what the engine holds as deleted; constraints set aside carry that
// state too, yet must stay, unless an end of theirs or the constraint itself is removed.
class SetAside : public ArrangeEdits
{
protected:
    bool Holds(const std::shared_ptr<ktItem>& item) const
    {
        const auto items = document->GetItemSet()->GetItems();
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    void Remove(const std::shared_ptr<ktItem>& item)
    {
        ktDocEditGuard step(document, "Remove");
        Select({item});
        document->RemoveSelectedItems();
        step.unchanged = 0;
    }
    static double Distance(const s_point& p, const s_point& q)
    {
        return std::hypot(p.x.value - q.x.value, p.y.value - q.y.value);
    }
};

TEST_F(SetAside, ConstraintsSetAsideOutliveOtherRemovalsAndComeBack)
{
    // Points of their own: a segment's removal takes its ends along.
    const auto p = Point(10, 0);
    const auto q = Point(14, 0);
    const auto r = Point(10, 3);
    const auto distance = document->AddDistanceConstraint(p, q, ktValue(L"6", 0)).lock();
    const auto other = document->AddDistanceConstraint(p, r, ktValue(L"5", 0)).lock();
    ASSERT_TRUE(distance && other);
    document->SuspendObject(distance);
    document->SuspendObject(other);
    const auto d = Point(7, 7);
    Remove(d);
    ASSERT_FALSE(Holds(d));
    for (const auto& constraint : {distance, other})
    {
        EXPECT_TRUE(Holds(constraint));
        EXPECT_TRUE(document->IsObjectSuspended(constraint));
        EXPECT_EQ(constraint->GetEngineObject()->state(), object_state::Deleted);
    }
    // A second removal, and one that takes points along, still leave them alone.
    Remove(ac);
    ASSERT_FALSE(Holds(ac));
    EXPECT_TRUE(Holds(distance));
    EXPECT_TRUE(Holds(other));
    EXPECT_TRUE(document->IsObjectSuspended(other));
    {
        ktDocEditGuard step(document, "Enable");
        document->EnableDisabledConstraints();
        step.unchanged = 0;
    }
    for (const auto& constraint : {distance, other})
    {
        EXPECT_FALSE(document->IsObjectSuspended(constraint));
        EXPECT_FALSE(document->IsUnplannedConstraint(constraint));
    }
    EXPECT_NEAR(Distance(At(p), At(q)), 6.0, 1e-9);
    EXPECT_NEAR(Distance(At(p), At(r)), 5.0, 1e-9);
}

TEST_F(SetAside, AConstraintSetAsideGoesWithAnEndOrWhenRemovedItself)
{
    const auto p = Point(10, 0);
    const auto q = Point(14, 0);
    const auto r = Point(10, 3);
    const auto onEnd = document->AddDistanceConstraint(p, q, ktValue(L"6", 0)).lock();
    const auto itself = document->AddDistanceConstraint(p, r, ktValue(L"5", 0)).lock();
    ASSERT_TRUE(onEnd && itself);
    document->SuspendObject(onEnd);
    document->SuspendObject(itself);
    Remove(itself);
    EXPECT_FALSE(Holds(itself));
    EXPECT_FALSE(document->IsObjectSuspended(itself));
    EXPECT_TRUE(Holds(onEnd));
    // Removing an end takes the constraint too: an edge never outlives its ends.
    Remove(q);
    EXPECT_FALSE(Holds(q));
    EXPECT_FALSE(Holds(onEnd));
    EXPECT_FALSE(document->IsObjectSuspended(onEnd));
    EXPECT_TRUE(Holds(p) && Holds(r));
    // Nothing is left to bring back, and the figure still solves and edits.
    {
        ktDocEditGuard step(document, "Enable");
        document->EnableDisabledConstraints();
        step.unchanged = 0;
    }
    Remove(r);
    EXPECT_TRUE(Holds(p));
}

// --- the diagram's weight limit ---

class DiagramWeight : public ArrangeEdits
{
protected:
    // A selected point whose result weighs more than the level's limit and at most the next.
    std::shared_ptr<WeighedPoint> WeighedAbove(int level)
    {
        auto point = std::make_shared<WeighedPoint>(KRGObject(new gpoint(s_point(9, 9))));
        std::wstring text = L"v0";
        for (int terms = 1; point->value.GetWeight() <= ktDiagramWeight::WeightOfLevel(level); ++terms)
        {
            text += L"+v" + std::to_wstring(terms);
            point->value = ktValue(text, 0);
        }
        EXPECT_LE(point->value.GetWeight(), ktDiagramWeight::WeightOfLevel(level + 1));
        std::weak_ptr<ktItem> added;
        document->AddItem(added, point);
        Select({added});
        return point;
    }
};

TEST_F(DiagramWeight, FittingARaisesTheLevelJustEnoughAndStoresIt)
{
    document->SetMaxDiagramResultWeight(2);
    const auto point = WeighedAbove(4); // between 128 and 256, as 200
    bool found = false;
    EXPECT_EQ(document->GetSelectedResultWeight(found), point->value.GetWeight());
    EXPECT_TRUE(found);
    EXPECT_TRUE(document->SetSelectedResultTooBig(false));
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), 5);
    EXPECT_EQ(config.Config().Read("//DocDefaults/MaxDiagramResultWeight", -1L), 5);
    // Asking to fit it again never lowers the level.
    document->SetMaxDiagramResultWeight(6);
    EXPECT_TRUE(document->SetSelectedResultTooBig(false));
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), 6);
    // Too big: the highest level below its weight.
    EXPECT_TRUE(document->SetSelectedResultTooBig(true));
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), 4);
    // And never raised by that.
    document->SetMaxDiagramResultWeight(1);
    EXPECT_TRUE(document->SetSelectedResultTooBig(true));
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), 1);
}

TEST_F(DiagramWeight, AWeightlessResultMadeTooBigSetsLevelZero)
{
    document->SetMaxDiagramResultWeight(3);
    auto point = std::make_shared<WeighedPoint>(KRGObject(new gpoint(s_point(9, 9))));
    std::weak_ptr<ktItem> added;
    document->AddItem(added, point);
    Select({added});
    EXPECT_TRUE(document->SetSelectedResultTooBig(true));
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), 0);
    EXPECT_EQ(config.Config().Read("//DocDefaults/MaxDiagramResultWeight", -1L), 0);
}

TEST_F(DiagramWeight, WithoutASingleSelectedItemNothingMoves)
{
    document->SetMaxDiagramResultWeight(3);
    Select({a, b});
    bool found = true;
    EXPECT_EQ(document->GetSelectedResultWeight(found), 0);
    EXPECT_FALSE(found);
    EXPECT_FALSE(document->SetSelectedResultTooBig(true));
    document->ClearSelection();
    EXPECT_FALSE(document->SetSelectedResultTooBig(false));
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), 3);
}

} // namespace file_ktDocArrangeEditsTest
