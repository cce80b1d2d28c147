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
        ResolveConstraints();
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
