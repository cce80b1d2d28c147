// The members of ktDoc that change how items are shown and where they sit: hiding and showing
// them, the axes, pinning, dragging the selection or an axis, the end of a drag, scaling an
// imported selection, the draw order, constraints set aside and the diagram's weight limit.

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktAttachedItemBehavior.h"
#include "document/items/ktItemVisitor.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/LineVertices.h"

#include <wx/intl.h>

namespace file_ktDocArrangeEdits {
class HideAxesVisitor : public ktItemVisitor
{
public:
    HideAxesVisitor(ktDoc& document, bool hide) : document_(document), hide_(hide) {}

    void VisitLineAxis(ktLineAxis&, const std::weak_ptr<ktItem>& handle) override
    {
        if (document_.SetItemsHidden(handle, hide_))
            ++changed;
    }

    int changed = 0;

private:
    ktDoc& document_;
    bool hide_;
};

bool IsFinite(const s_point& point)
{
    return point.x.IsFinite() && point.y.IsFinite();
}
} // namespace file_ktDocArrangeEdits

// Counts, and with show set shows, the items whose own record hides them.
class ktDoc::HiddenItemsVisitor : public ktItemVisitor
{
public:
    explicit HiddenItemsVisitor(bool showItems) : show(showItems) {}

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override
    {
        const ktDisplayProperties& properties = item.GetDisplayProperties();
        if (!properties.IsSet(DisplayFlag::Visible) || properties.GetVisible(item.GetDisplayKind()))
            return;
        if (show)
        {
            // Removed rather than set: the item falls back to its kind's visibility.
            ktDisplayProperties shown = properties;
            shown.Unset(DisplayFlag::Visible);
            item.SetDisplayProperties(shown);
        }
        ++count;
    }

    bool show;
    int count = 0;
};

// Settles the sides a drag turned angle items to: taken where no other angle item stands on
// them, else dropped.
class ktDoc::OnDragEndVisitor : public ktItemVisitor
{
public:
    explicit OnDragEndVisitor(ktDoc& doc) : document(doc) {}

    void VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>&) override { Settle(item); }

    void VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>&) override
    {
        vnAngleQuadrant sides;
        if (item.GetStoredSides(sides))
            Settle(item);
        else if (document.GetEngine() && item.SidesChanged())
            refresh = true;
    }

    void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle) override
    {
        vnAngleQuadrant sides;
        if (!item.GetStoredSides(sides))
            return;
        // The engine's angle edge must follow the new sides; when it cannot, they are dropped.
        const bool replaced =
            document.SetAngleConstraintSides(handle, sides.firstForward, sides.secondForward, false);
        item.ApplyStoredSides(replaced);
    }

    bool refresh = false;
    ktDoc& document;

private:
    void Settle(ktAngle& item)
    {
        vnAngleQuadrant sides;
        if (!item.GetStoredSides(sides))
            return;
        const bool taken = document.HasAngleWithQuadrant(item, sides);
        if (!taken)
            refresh = true;
        item.ApplyStoredSides(!taken);
    }
};

namespace file_ktDocArrangeEdits
{
// Whether the figure holds only kinds that read nothing of the symbolic figure between two
// edits: plain geometry, labels and constraints. Measures, expressions, curves, loci and
// mechanics show values worked from it while the pointer moves; any other kind counts as one
// of them until it is known not to.
class PlainFigureVisitor : public ktItemVisitor
{
public:
    bool plain = true;

    void VisitItem(ktItem&, const std::weak_ptr<ktItem>&) override { plain = false; }
    void VisitPoint(ktPoint&, const std::weak_ptr<ktItem>&) override {}
    void VisitLineSegment(ktLineSegment&, const std::weak_ptr<ktItem>&) override {}
    void VisitLine(ktLine&, const std::weak_ptr<ktItem>&) override {}
    void VisitLineInfinite(ktLineInfinite&, const std::weak_ptr<ktItem>&) override {}
    void VisitLineAxis(ktLineAxis&, const std::weak_ptr<ktItem>&) override {}
    void VisitCircle(ktCircle&, const std::weak_ptr<ktItem>&) override {}
    void VisitPolygon(ktPolygon&, const std::weak_ptr<ktItem>&) override {}
    void VisitLabel(ktLabel&, const std::weak_ptr<ktItem>&) override {}
    void VisitIncidence(ktIncidence&, const std::weak_ptr<ktItem>&) override {}
    void VisitDistanceConstraint(ktDistanceConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitAngleConstraint(ktAngleConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitCoordinateConstraint(ktCoordinateConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitDirectionConstraint(ktDirectionConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitParallelConstraint(ktParallelConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitPerpendicularConstraint(ktPerpendicularConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitMidpointConstraint(ktMidpointConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitPerpendicularBisectorConstraint(ktPerpendicularBisectorConstraint&,
                                              const std::weak_ptr<ktItem>&) override
    {
    }
    void VisitAngleBisectorConstraint(ktAngleBisectorConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitCongruenceConstraint(ktCongruenceConstraint&, const std::weak_ptr<ktItem>&) override {}
    void VisitTangency(ktTangency&, const std::weak_ptr<ktItem>&) override {}
};

// The engine defers for one resolve only, on every way out.
class DeferredSymbolicSolve
{
public:
    DeferredSymbolicSolve(Corvane& engine, bool defer) : engine_(engine) { engine_.DeferSymbolicSolve(defer); }
    DeferredSymbolicSolve(const DeferredSymbolicSolve&) = delete;
    DeferredSymbolicSolve& operator=(const DeferredSymbolicSolve&) = delete;
    ~DeferredSymbolicSolve() { engine_.DeferSymbolicSolve(false); }

private:
    Corvane& engine_;
};
} // namespace file_ktDocArrangeEdits

void ktDoc::HideAxes(bool hide)
{
    const bool wasModified = IsModified();
    // Showing or hiding the axes is a matter of presentation: the bracket is never marked, so
    // the inner "Hide Item" steps are not recorded either.
    ktDocEditGuard bracket(this, wxGetTranslation("Hide Axes"));
    file_ktDocArrangeEdits::HideAxesVisitor visitor(*this, hide);
    WalkAll(visitor);
    if (visitor.changed > 0)
        UpdateAllViews();
    Modify(wasModified);
}

bool ktDoc::ShowHiddenItems()
{
    ktDocEditGuard bracket(this, wxGetTranslation("Show Hidden Items"));
    HiddenItemsVisitor visitor(true);
    WalkAll(visitor);
    if (visitor.count < 1)
        return false;
    Modify(true);
    bracket.unchanged = 0;
    UpdateAllViews();
    return true;
}

int ktDoc::CountHiddenItems()
{
    HiddenItemsVisitor visitor(false);
    WalkAll(visitor);
    return visitor.count;
}

bool ktDoc::SetSelectedItemsHidden(bool hide)
{
    ktDocEditGuard bracket(this, hide ? wxGetTranslation("Hide Selected Items")
                                      : wxGetTranslation("Show Selected Items"));
    int changed = 0;
    for (const std::weak_ptr<ktItem>& item : GetSelectionList())
        if (SetItemsHidden(item, hide))
            ++changed;
    if (changed > 0)
    {
        Modify(true);
        bracket.unchanged = 0;
    }
    ClearSelection();
    return changed > 0;
}

bool ktDoc::SetItemPinned(const std::weak_ptr<ktItem>& item)
{
    const auto held = item.lock();
    if (!held)
        return false;
    ktDisplayProperties properties = held->GetDisplayProperties();
    const bool pinned = properties.GetPinned(held->GetDisplayKind());
    ktDocEditGuard bracket(this, pinned ? wxGetTranslation("Unpin item") : wxGetTranslation("Pin item"));
    properties.SetPinned(!pinned);
    held->SetDisplayProperties(properties);
    Modify(true);
    bracket.unchanged = 0;
    UpdateAllViews();
    return true;
}

void ktDoc::DragSelection(const s_point& moveStart, const s_point& moveEnd, const s_point& resizeStart,
                          const s_point& resizeEnd)
{
    ktDocEditGuard bracket(this, wxGetTranslation("Drag Selection"));
    // Selected axes never move with the selection; they are selected again at the end.
    UpdateAxesSelection(false);
    // A pointer that left the number range moves nothing, rather than carry the figure off.
    const bool finite = file_ktDocArrangeEdits::IsFinite(moveStart) && file_ktDocArrangeEdits::IsFinite(moveEnd) &&
                        file_ktDocArrangeEdits::IsFinite(resizeStart) &&
                        file_ktDocArrangeEdits::IsFinite(resizeEnd);
    if (finite)
    {
        const s_vector move = moveEnd - moveStart;
        if (Corvane* engine = GetEngine(); engine && engine->DragSelection(move.x, move.y))
        {
            // Inside a gesture's own bracket (a drag with the pointer, keys held to nudge) the
            // moves come many to a step: when nothing shows a value worked from the symbolic
            // figure meanwhile, that figure is made once, when the gesture's bracket closes.
            bool defer = GetEditDepth() > 1;
            if (defer)
            {
                file_ktDocArrangeEdits::PlainFigureVisitor figure;
                WalkAll(figure);
                defer = figure.plain;
            }
            const file_ktDocArrangeEdits::DeferredSymbolicSolve scope(*engine, defer);
            ResolveConstraints();
        }
        const std::vector<std::weak_ptr<ktItem>> selection = GetSelectionList();
        const int count = static_cast<int>(selection.size());
        for (const std::weak_ptr<ktItem>& item : selection)
        {
            if (const auto held = item.lock())
            {
                held->Drag(moveStart, moveEnd, count);
                held->DragResize(resizeStart, resizeEnd, count);
            }
        }
    }
    UpdateAxesSelection(true);
    Modify(true);
    UpdateAllViews();
    bracket.unchanged = 0;
}

bool ktDoc::DragSelection(const std::weak_ptr<ktItem>& axis, const s_line& target, const s_point& grab)
{
    const auto held = axis.lock();
    if (!held)
        return false;
    const KRGObject object = held->GetEngineObject();
    Corvane* engine = object && object.as_line() ? GetEngine() : nullptr;
    if (!engine)
        return false;
    ktDocEditGuard bracket(this, wxGetTranslation("Drag Selection"));
    auto* line = dynamic_cast<gline*>(object.Get());
    // The line keeps the place its reference point stood at before the drag.
    const s_point foot = line ? line->representative_point() : s_point(0, 0);
    bool moved = false;
    if (engine->DragLine(object, target, grab))
    {
        ResolveConstraints();
        if (line)
            line->reference_point = foot;
        moved = true;
    }
    Modify(true);
    UpdateAllViews();
    bracket.unchanged = 0;
    return moved;
}

void ktDoc::DragSelectedItems()
{
    ktDocEditGuard bracket(this, wxGetTranslation("Drag Selected Items"));
    const std::vector<std::weak_ptr<ktItem>> selection = GetSelectionList();
    const int count = static_cast<int>(selection.size());
    for (const std::weak_ptr<ktItem>& item : selection)
        if (const auto held = item.lock())
            held->Notify(count);
    OnDragEndVisitor visitor(*this);
    WalkAll(visitor);
    if (visitor.refresh)
        UpdateSymbolicResults(false);
    Modify(true);
    UpdateAllViews();
    bracket.unchanged = 0;
}

void ktDoc::ScaleSelection(double factor)
{
    const transform scaling = scaling_transform(KRReal(factor), KRReal(factor));
    for (const std::weak_ptr<ktItem>& item : GetSelectionList())
    {
        const auto held = item.lock();
        if (!held)
            continue;
        if (const KRGObject object = held->GetEngineObject())
            object->transform_value(scaling);
        if (auto* attached = dynamic_cast<ktAttachedItem*>(held.get()))
            if (const auto behavior = attached->GetBehavior())
                behavior->ScaleBy(KRReal(factor));
    }
}

void ktDoc::Arrange(int direction, unsigned count)
{
    ktDocEditGuard bracket(this, wxGetTranslation("Arrange"));
    if (itemSet_)
        for (unsigned round = 0; round < count; ++round)
            itemSet_->Arrange(GetSelectionList(), direction);
    Modify(true);
    bracket.unchanged = 0;
}

void ktDoc::EnableConstraint(const std::weak_ptr<ktItem>& item)
{
    const KRGObject object = GetItemEngineObject(item);
    if (!object || !engine_)
        return;
    // Not solved here, but the next resolution plans the figure with it again.
    engine_->BringBack(object);
}

int ktDoc::GetSelectedResultWeight(bool& found)
{
    found = false;
    const auto held = GetSingleSelectedItem().lock();
    if (!held)
        return 0;
    ktResult result;
    held->GetResult(result, 0);
    found = true;
    return result.GetValue().GetWeight();
}

bool ktDoc::SetSelectedResultTooBig(bool tooBig)
{
    bool found = false;
    const int weight = GetSelectedResultWeight(found);
    if (!found)
        return false;
    const int active = GetMaxDiagramResultWeightLevel();
    if (tooBig)
    {
        // The highest level that no longer shows the result; none when even level 0 does.
        int level = -1;
        for (int candidate = ktDiagramWeight::MaxLevel; candidate >= ktDiagramWeight::MinLevel; --candidate)
            if (ktDiagramWeight::WeightOfLevel(candidate) < weight)
            {
                level = candidate;
                break;
            }
        if (level < active)
            SetMaxDiagramResultWeight(level);
    }
    else
    {
        int level = ktDiagramWeight::MaxLevel;
        for (int candidate = ktDiagramWeight::MinLevel; candidate <= ktDiagramWeight::MaxLevel; ++candidate)
            if (ktDiagramWeight::WeightOfLevel(candidate) >= weight)
            {
                level = candidate;
                break;
            }
        if (level > active)
            SetMaxDiagramResultWeight(level);
    }
    return true;
}
