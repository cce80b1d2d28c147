#include "ui/modes/ktZoomSelectMode.h"

#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/drawing/vnDC.h"
#include "ui/modes/RubberBand.h"
#include "ui/view/CursorTable.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

ktDrawView::ZoomSelectMode::ZoomSelectMode(ktDrawView* view, bool scale) : view_(view), scale_(scale)
{
    cursor_ = CursorTable::Get().GetCursor(scale_ ? CursorTable::ScaleSelect : CursorTable::ZoomSelect);
}

wxString ktDrawView::ZoomSelectMode::GetStatusText()
{
    return scale_ ? wxGetTranslation("Selecting Scale Region") : wxGetTranslation("Selecting Zoom Region");
}

const wxCursor* ktDrawView::ZoomSelectMode::GetCursor()
{
    return &cursor_;
}

wxRect ktDrawView::ZoomSelectMode::GetBand() const
{
    const long long dx = std::llabs(static_cast<long long>(secondCorner_.x) - firstCorner_.x);
    const long long dy = std::llabs(static_cast<long long>(secondCorner_.y) - firstCorner_.y);
    return wxRect(std::min(firstCorner_.x, secondCorner_.x), std::min(firstCorner_.y, secondCorner_.y),
                  static_cast<int>(std::min<long long>(dx + 1, INT_MAX)),
                  static_cast<int>(std::min<long long>(dy + 1, INT_MAX)));
}

void ktDrawView::ZoomSelectMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!view_)
        return;
    pointer_ = event.GetPosition();
    if (event.LeftDown())
    {
        firstCorner_ = pointer_;
        secondCorner_ = pointer_;
        pressed_ = true;
        return;
    }
    if (event.Dragging() && event.LeftIsDown())
    {
        view_->ShowPointerPosition(pointer_);
        if (pointer_ != secondCorner_)
        {
            secondCorner_ = pointer_;
            view_->RefreshOverlay();
        }
        return;
    }
    if (!event.LeftUp())
        return;
    if (pointer_ != secondCorner_)
    {
        secondCorner_ = pointer_;
        view_->RefreshOverlay();
    }
    // A release without a press of this mode's (the press came before it was pushed) has no
    // band to apply.
    if (pressed_ && firstCorner_ != secondCorner_)
        Apply();
    pressed_ = false;
    view_->PopMode();
}

void ktDrawView::ZoomSelectMode::Apply()
{
    const wxRect band = GetBand();
    if (scale_)
        view_->ScaleGeometryToScreenRect(band);
    else
        view_->ZoomToPixelRect(band.x, band.y, band.width, band.height);
    ktDoc* document = view_->GetDoc();
    if (!document)
        return;
    if (scale_)
    {
        // The scaling is done: the bracket only records it as one step.
        ktDocEditGuard step(document, wxGetTranslation("Scale to Selection"));
        step.unchanged = 0;
    }
    document->Modify(true);
}

void ktDrawView::ZoomSelectMode::DrawOverlay(vnDC* dc, ktZoom*)
{
    if (!dc || !dc->GetDC() || !pressed_)
        return;
    DrawRubberBand(*dc, GetBand());
}
