// The members of ktDrawView that keep the axes switch and the document's hidden axes in step.

#include "document/display/ktPropertyMask.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/items/ktItem.h"
#include "ui/view/ktDrawView.h"

#include <wx/intl.h>

namespace
{
// Whether some axis of the document is not hidden as asked, or missing while it should show.
bool AxesDiffer(ktDoc& document, bool hide)
{
    std::weak_ptr<ktItem> axes[2];
    document.GetAxes(axes[0], axes[1]);
    for (const std::weak_ptr<ktItem>& axis : axes)
    {
        const std::shared_ptr<ktItem> held = axis.lock();
        if (!held)
        {
            if (!hide)
                return true;
            continue;
        }
        if (held->GetDisplayProperties().GetVisible(held->GetDisplayKind()) == hide)
            return true;
    }
    return false;
}
} // namespace

bool ktDrawView::GetAxesVisible() const
{
    return axesRecord_.GetVisible(DisplayKind::Axes);
}

void ktDrawView::SetAxesVisible(bool visible)
{
    axesRecord_.SetVisible(visible);
}

void ktDrawView::SyncAxesHiddenFlag()
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    const bool hide = !GetAxesVisible();
    // Every paint and every activation calls this: an edit bracket each time would rebuild
    // the document's state for nothing.
    if (!AxesDiffer(*document, hide))
        return;
    ktDocEditGuard bracket(document, wxGetTranslation(" "));
    // The axes are items of the document: a switch that shows them on a document made
    // without them would show nothing. New ones are placed by the resolution that ends the
    // suspension, before this paint draws them.
    std::weak_ptr<ktItem> axes[2];
    document->GetAxes(axes[0], axes[1]);
    if (!hide && (axes[0].expired() || axes[1].expired()))
    {
        const ktDocResolveConstraints placed(document);
        document->AddAxes();
    }
    document->HideAxes(hide);
}

void ktDrawView::ShowGraphPaper()
{
    axesRecord_.SetVisible(true);
    majorGridRecord_.SetVisible(true);
    gridBitmapStale_ = true;
    SyncAxesHiddenFlag();
    RefreshCanvas();
}

namespace file_ktDrawViewAxes
{
// One undoable step that changes the view's display records, then repaints; the document is
// marked modified, as the records are saved with it.
template <class Change>
void ToggleInStep(ktDrawView& view, const wxString& name, Change change)
{
    ktDoc* document = view.GetDoc();
    if (!document)
        return;
    ktDocEditGuard bracket(document, name);
    change();
    view.RefreshCanvas();
    document->Modify(true);
    bracket.unchanged = 0;
}
} // namespace file_ktDrawViewAxes

bool ktDrawView::GetGridVisible() const
{
    return majorGridRecord_.GetVisible(DisplayKind::MajorGrid);
}

void ktDrawView::ToggleAxes()
{
    file_ktDrawViewAxes::ToggleInStep(*this, wxGetTranslation("Toggle Axes"),
                                      [this] {
                                          axesRecord_.SetVisible(!GetAxesVisible());
                                          SyncAxesHiddenFlag();
                                      });
}

void ktDrawView::ToggleGrid()
{
    file_ktDrawViewAxes::ToggleInStep(*this, wxGetTranslation("Toggle Grid"),
                                      [this] { majorGridRecord_.SetVisible(!GetGridVisible()); });
}

void ktDrawView::CycleAxesAndGrid()
{
    file_ktDrawViewAxes::ToggleInStep(*this, wxGetTranslation("Toggle Grid"), [this] {
        const bool axes = GetAxesVisible();
        const bool grid = GetGridVisible();
        // Nothing, axes, axes and grid, nothing: one of the two alone counts as a step short
        // of both.
        const bool showAxes = !(axes && grid);
        const bool showGrid = axes != grid;
        axesRecord_.SetVisible(showAxes);
        majorGridRecord_.SetVisible(showGrid);
        SyncAxesHiddenFlag();
    });
}
