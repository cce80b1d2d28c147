// The members of ktDoc that hide and show the axes and the selection and drag the selection.

#include "document/items/ktItemVisitor.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/facade/Corvane.h"

#include <wx/intl.h>

namespace
{
class ArrangeHideAxesVisitor : public ktItemVisitor
{
public:
    ArrangeHideAxesVisitor(ktDoc& document, bool hide) : document_(document), hide_(hide) {}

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
} // namespace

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
    ArrangeHideAxesVisitor visitor(*this, hide);
    WalkAll(visitor);
    if (visitor.changed > 0)
        UpdateAllViews();
    Modify(wasModified);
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

void ktDoc::DragSelection(const s_point& moveStart, const s_point& moveEnd, const s_point& resizeStart,
                          const s_point& resizeEnd)
{
    ktDocEditGuard bracket(this, wxGetTranslation("Drag Selection"));
    // Selected axes never move with the selection; they are selected again at the end.
    UpdateAxesSelection(false);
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
    UpdateAxesSelection(true);
    Modify(true);
    UpdateAllViews();
    bracket.unchanged = 0;
}

void ktDoc::DragSelectedItems()
{
    ktDocEditGuard bracket(this, wxGetTranslation("Drag Selected Items"));
    const std::vector<std::weak_ptr<ktItem>> selection = GetSelectionList();
    const int count = static_cast<int>(selection.size());
    for (const std::weak_ptr<ktItem>& item : selection)
        if (const auto held = item.lock())
            held->Notify(count);
    Modify(true);
    UpdateAllViews();
    bracket.unchanged = 0;
}
