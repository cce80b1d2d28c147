#pragma once

// The modes that move things while a mouse button is held.
//
// DragMode drags the document's selection. The selection mode pushes it when a press on an
// item turns into a drag; it notes where the pointer went at every motion and applies the
// whole way since the last move at idle time, so a burst of motions costs one drag edit and
// one solve. One bracket, "Drag", spans the drag: one undo step when anything moved, none
// otherwise. It pops itself at the release (after applying the last part of the way) or when
// a move fails, and ends the same way when another window takes the pointer.
//
// DragGridMode moves everything: it pans the view (kind 30, no document change) or shifts the
// world origin in the view (kind 3, "Move Geometry", one undo step per drag that moved). As a
// tool it stays until another tool is chosen and drags with the left button; the view pushes
// it for a right-button drag and pops it at the release. Ctrl held turns moving the geometry
// into panning, a key released without Ctrl turns panning into moving the geometry.
//
// DragFromOutsideMode waits above the current mode while a drag that began outside the canvas
// goes on, and pops itself at the first mouse event without the left button.
//
// Each mode holds its view plainly and never outlives it. Main thread only.

#include "ui/view/ktDrawView.h"

#include <wx/cursor.h>
#include <wx/gdicmn.h>

#include <memory>

class ktDocEditGuard;

class ktDrawView::DragMode : public ktDrawView::Mode
{
public:
    static constexpr int Kind = 1;

    // Opens the drag's bracket and begins the drag from the pixel where the button went down.
    DragMode(ktDrawView* view, const wxPoint& start);
    // Closes the bracket: one "Drag" step when anything moved.
    ~DragMode() override;

    void OnIdle(wxIdleEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    void OnEnter() override;
    void OnCaptureLost() override;
    bool HasMoved() override { return moved_; }

    // Moves the selection by the pointer's way between the pixels; false without transform or
    // document, which ends the drag.
    virtual bool DragBy(const wxPoint& from, const wxPoint& to);
    virtual void BeginDrag();
    virtual void EndDrag();

    const wxPoint& GetLastPixel() const { return last_; }
    const wxPoint& GetLatestPixel() const { return latest_; }

private:
    // Applies the way not yet applied; false when the move failed.
    bool ApplyPendingMove();
    // Ends the drag and takes the mode off the stack.
    void Finish();

    ktDrawView* view_;
    wxPoint last_;
    wxPoint latest_;
    std::unique_ptr<ktDocEditGuard> dragEdit_;
    bool moved_ = false;
    bool ended_ = false;
};

class ktDrawView::DragGridMode : public ktDrawView::Mode
{
public:
    // pan: pan the view (else move the geometry); stay: the tool, dragged with the left button
    // (else the right button's sub-mode).
    DragGridMode(ktDrawView* view, bool pan, bool stay);
    // Closes an open move bracket, recording a step only when something moved.
    ~DragGridMode() override;

    void OnKeyDown(wxKeyEvent& event) override;
    void OnKeyUp(wxKeyEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override;
    const wxCursor* GetCursor() override;
    void OnCaptureLost() override;
    bool HasMoved() override { return moved_; }

    // Moves by the pixel difference; false without transform.
    virtual bool MoveBy(int dx, int dy);

    bool IsPanning() const { return pan_; }
    bool IsDragging() const { return dragging_; }

private:
    void Refresh();
    // Closes the move bracket (a step when the drag moved something) and ends the drag.
    void EndDrag();
    void OpenMoveEdit();
    void SwitchTo(bool pan);

    ktDrawView* view_;
    bool pan_;
    wxPoint last_;
    bool dragging_ = false;
    bool moved_ = false;
    bool stay_;
    std::unique_ptr<ktDocEditGuard> moveEdit_;
    wxCursor cursor_;
};

class ktDrawView::DragFromOutsideMode : public ktDrawView::Mode
{
public:
    explicit DragFromOutsideMode(ktDrawView* view) : view_(view) {}

    void OnMouseEvent(wxMouseEvent& event) override;
    int GetKind() override { return ktDrawView::DragFromOutsideKind; }

private:
    ktDrawView* view_;
};
