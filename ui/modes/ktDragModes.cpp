#include "ui/modes/ktDragModes.h"

#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/CursorTable.h"

#include <wx/intl.h>
#include <wx/app.h>

namespace file_ktDragModes
{
// Crossing the canvas's edge while the button is held is part of the drag, not its end.
bool IsCrossingWhileHeld(const wxMouseEvent& event, bool held)
{
    return held && (event.Entering() || event.Leaving());
}
} // namespace file_ktDragModes

// ---------------------------------------------------------------------------------------
// Dragging the selection

ktDrawView::DragMode::DragMode(ktDrawView* view, const wxPoint& start) : view_(view), last_(start), latest_(start)
{
    if (ktDoc* document = view_->GetDoc())
        dragEdit_ = std::make_unique<ktDocEditGuard>(document, wxGetTranslation("Drag"));
    BeginDrag();
}

ktDrawView::DragMode::~DragMode()
{
    // A drag the view dropped (its stack replaced, the view closing) still ends as one.
    if (!ended_ && moved_)
        EndDrag();
    dragEdit_.reset();
}

wxString ktDrawView::DragMode::GetStatusText()
{
    return wxGetTranslation("Dragging");
}

void ktDrawView::DragMode::OnEnter()
{
    // The moves keep coming when the pointer leaves the canvas.
    view_->CaptureMouse(false);
}

void ktDrawView::DragMode::OnIdle(wxIdleEvent& event)
{
    if (ended_)
        return;
    if (!ApplyPendingMove())
        Finish();
    else if (latest_ != last_)
        event.RequestMore();
}

void ktDrawView::DragMode::OnMouseEvent(wxMouseEvent& event)
{
    if (ended_)
        return;
    latest_ = event.GetPosition();
    if ((event.Dragging() && event.LeftIsDown()) || file_ktDragModes::IsCrossingWhileHeld(event, event.LeftIsDown()))
    {
        // The move waits for idle time; the toolkit sends none unless it is asked to.
        if (latest_ != last_)
            wxWakeUpIdle();
        return;
    }
    // The release: the way since the last idle step is not lost.
    ApplyPendingMove();
    Finish();
}

void ktDrawView::DragMode::OnCaptureLost()
{
    if (ended_)
        return;
    ApplyPendingMove();
    Finish();
}

bool ktDrawView::DragMode::ApplyPendingMove()
{
    if (latest_ == last_)
        return true;
    const wxPoint from = last_;
    last_ = latest_;
    return DragBy(from, latest_);
}

void ktDrawView::DragMode::Finish()
{
    EndDrag();
    // The step is recorded now, whoever still holds the mode.
    dragEdit_.reset();
    view_->PopMode();
}

bool ktDrawView::DragMode::DragBy(const wxPoint& from, const wxPoint& to)
{
    ktZoom* zoom = view_->GetZoom();
    ktDoc* document = view_->GetDoc();
    if (!zoom || !document)
        return false;
    document->DragSelection(zoom->ScreenToWorld(from), zoom->ScreenToWorld(to), zoom->ScreenToView(from),
                            zoom->ScreenToView(to));
    moved_ = true;
    if (dragEdit_)
        dragEdit_->unchanged = 0;
    std::weak_ptr<ktItem> single;
    if (document->GetSelectedItem(single))
    {
        const auto item = single.lock();
        if (item && dynamic_cast<ktPoint*>(item.get()))
            view_->ShowWorldPosition(item->GetPosition());
    }
    return true;
}

void ktDrawView::DragMode::BeginDrag()
{
    view_->HideEnvelopesDuringDrag(true);
}

void ktDrawView::DragMode::EndDrag()
{
    if (ended_)
        return;
    ended_ = true;
    view_->HideEnvelopesDuringDrag(false);
    if (ktDoc* document = view_->GetDoc(); document && moved_)
        document->DragSelectedItems();
}

// ---------------------------------------------------------------------------------------
// Moving the geometry or panning the view

ktDrawView::DragGridMode::DragGridMode(ktDrawView* view, bool pan, bool stay) : view_(view), pan_(pan), stay_(stay)
{
    cursor_ = CursorTable::Get().GetCursor(pan_ ? CursorTable::DragGrid : CursorTable::DragGeometry);
    Refresh();
}

ktDrawView::DragGridMode::~DragGridMode()
{
    moveEdit_.reset();
}

wxString ktDrawView::DragGridMode::GetStatusText()
{
    return pan_ ? wxGetTranslation("Panning view") : wxGetTranslation("Moving geometry");
}

int ktDrawView::DragGridMode::GetKind()
{
    return pan_ ? ktDrawView::PanViewKind : ktDrawView::DragGeometryKind;
}

const wxCursor* ktDrawView::DragGridMode::GetCursor()
{
    return &cursor_;
}

void ktDrawView::DragGridMode::OnKeyDown(wxKeyEvent& event)
{
    // The toolkit may report Ctrl's own press without the Ctrl state.
    if ((event.ControlDown() || event.GetKeyCode() == WXK_CONTROL) && !pan_)
        SwitchTo(true);
    event.Skip();
}

void ktDrawView::DragGridMode::OnKeyUp(wxKeyEvent& event)
{
    // Whatever the tool began as: any key let go without Ctrl moves the geometry.
    const bool controlHeld = event.ControlDown() && event.GetKeyCode() != WXK_CONTROL;
    if (!controlHeld && pan_)
        SwitchTo(false);
    event.Skip();
}

void ktDrawView::DragGridMode::OnMouseEvent(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    view_->ShowPointerPosition(at);
    const bool held = stay_ ? event.LeftIsDown() : event.RightIsDown();
    if (event.Dragging() && held)
    {
        if (!dragging_)
        {
            // The first motion only marks where the drag starts.
            dragging_ = true;
            if (!pan_ && !moveEdit_)
                OpenMoveEdit();
            if (stay_)
                view_->CaptureMouse(false);
        }
        else if (MoveBy(at.x - last_.x, at.y - last_.y))
        {
            Refresh();
        }
        last_ = at;
        return;
    }
    if (file_ktDragModes::IsCrossingWhileHeld(event, held))
        return;
    EndDrag();
}

void ktDrawView::DragGridMode::OnCaptureLost()
{
    EndDrag();
}

bool ktDrawView::DragGridMode::MoveBy(int dx, int dy)
{
    ktZoom* zoom = view_->GetZoom();
    if (!zoom)
        return false;
    const s_vector way = zoom->PixelVectorToView(wxPoint(dx, dy));
    if (pan_)
        zoom->Pan(way);
    else
        zoom->KeepOriginAt(zoom->GetOriginInView() + way);
    if (moveEdit_)
        moveEdit_->unchanged = 0;
    moved_ = true;
    return true;
}

void ktDrawView::DragGridMode::Refresh()
{
    view_->UpdateScrollRange();
    ktDoc* document = view_->GetDoc();
    if (!document)
        return;
    document->UpdateAllViews();
    if (dragging_ && !pan_)
        document->Modify(true);
}

void ktDrawView::DragGridMode::EndDrag()
{
    if (dragging_)
    {
        // The bracket records one step for the drag when a move cleared its mark.
        moveEdit_.reset();
        if (stay_)
            view_->ReleaseMouse(false);
    }
    dragging_ = false;
}

void ktDrawView::DragGridMode::OpenMoveEdit()
{
    if (ktDoc* document = view_->GetDoc())
        moveEdit_ = std::make_unique<ktDocEditGuard>(document, wxGetTranslation("Move Geometry"));
}

void ktDrawView::DragGridMode::SwitchTo(bool pan)
{
    if (pan == pan_)
        return;
    pan_ = pan;
    moveEdit_.reset();
    dragging_ = false;
    if (!pan_)
        OpenMoveEdit();
    cursor_ = CursorTable::Get().GetCursor(pan_ ? CursorTable::DragGrid : CursorTable::DragGeometry);
    view_->UpdateCursor();
}

// ---------------------------------------------------------------------------------------
// Waiting for a drag begun outside the canvas

void ktDrawView::DragFromOutsideMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!event.LeftIsDown())
        view_->PopMode();
}
