#pragma once

// The view's default interaction mode: clicks, double clicks, rubber bands and arrow keys
// become changes of the selection, which every construction, constraint and calculation
// command reads.
//
// A left press remembers the target under the pointer (picked within 2 pixels). Released
// within 3 pixels of travel it is a click: plain replaces the selection, Ctrl (or the
// smartboard preference) toggles, Shift adds; on empty space a plain click clears. Travel of
// 3 pixels or more (the distance truncated) from a press on an item pushes a DragMode, which
// gets that very motion through the view's queue; the pressed item, if it was not selected,
// is clicked first so that it moves. From empty space the travel draws a rubber band whose
// items are selected live: with Ctrl only those wholly inside, else every one it touches.
// Pressing or releasing Ctrl while the band is out switches the rule at once.
//
// Arrow keys nudge the selection by 1 pixel (Ctrl 2, Shift 5) per key-down; the nudges since
// the first one are one bracket, "Drag Selection", closed at the key-up, when the canvas loses
// the focus, or when the mode is left or goes, so that no later edit joins it. A double click
// opens the picked target's editor; a printable key typed over one selected item opens that
// item's editor with the key as its first input.
//
// After every change of the selection the parents of a single selected item are highlighted
// (state 20) for 3 seconds; a new change restarts the period. The engine's variables that the
// complete results of the selected measurements use are shown on the figure in the overlay
// until the next change.
//
// A single infinite line (in a graph document also an axis) or function graph selected with
// a click gets a handle (ktSelectHandles.h) that sees every mouse event first and moves in
// the idle step; the line's handle goes when the mode is left, both when the selection or
// the document changes otherwise.
//
// Every handler does nothing without a document; items deleted meanwhile are skipped. Main
// thread only.

#include "ui/view/ktDrawView.h"

#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>

class ktDoc;
class ktDocEditGuard;
class ktItemTarget;
class ktSystemVariableHandler;
class wxFocusEvent;

class ktDrawView::SelectMode : public ktDrawView::Mode
{
public:
    static constexpr int Kind = 0;
    // The pick's half size and the travel that makes a press a drag, in pixels.
    static constexpr int PickTolerance = 2;
    static constexpr int DragThreshold = 3;
    // The highlight state of a selected item's parents and how long it lasts.
    static constexpr int ParentHighlight = 20;
    static constexpr int ParentHighlightMilliseconds = 3000;
    // Modifier flags handed between the handlers.
    static constexpr int ControlFlag = 1;
    static constexpr int ShiftFlag = 2;
    static constexpr int FinalFlag = 4;

    // Switches the parents' highlight off when it fires. It asks the view for its document
    // then: the view makes its first selection mode before it has one.
    class ItemParentHiglightOffTimer : public wxTimer
    {
    public:
        explicit ItemParentHiglightOffTimer(ktDrawView* view) : view_(view) {}
        void Notify() override;

    private:
        ktDrawView* view_;
    };

    class LineInfinite;
    class Function;

    explicit SelectMode(ktDrawView* view);
    // Closes an open nudge bracket (one "Drag Selection" step when anything moved).
    ~SelectMode() override;

    void OnKeyDown(wxKeyEvent& event) override;
    void OnKeyUp(wxKeyEvent& event) override;
    void OnChar(wxKeyEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    void OnIdle(wxIdleEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    int GetKind() override { return Kind; }
    void OnLeave() override;
    void OnDocumentChanged() override;
    void OnCaptureLost() override;
    bool HasOverlayDrawn() override { return overlayDrawn_; }
    void SetSmartboard(bool smartboard) override { smartboard_ = smartboard; }

    // The selection changed: views refreshed, highlights off, then the parents of a single
    // selected item highlighted for a while. final: the gesture that changed it has ended.
    void OnSelectionChanged(ktDoc* document, const wxPoint* clickPoint, bool final);
    // The click rule on the target, with the event's modifiers.
    void ClickTarget(const std::shared_ptr<ktItemTarget>& target, const wxMouseEvent& event);
    // Selects what the rubber band from the press to its corner covers (Ctrl) or touches.
    void UpdateMarquee(const wxPoint& position, int flags);
    void UpdateMarqueeFromMouse(const wxPoint& position, const wxMouseEvent& event);
    // Stores the pixel's world point on the target's item as where it was clicked.
    void SetSelectPoint(const std::shared_ptr<ktItemTarget>& target, const wxPoint& position);

    bool IsSmartboard() const { return smartboard_; }
    bool IsMarqueeActive() const { return marqueeActive_; }
    bool IsNudging() const { return nudgeEdit_ != nullptr; }
    // The rubber band's pixel rectangle, both corners included.
    wxRect GetMarqueeRect() const;
    const ItemParentHiglightOffTimer& GetParentHighlightTimer() const { return parentHighlightTimer_; }
    const std::shared_ptr<LineInfinite>& GetLineHandle() const { return lineHandle_; }
    const std::shared_ptr<Function>& GetFunctionHandle() const { return functionHandle_; }

    // Collects afresh the engine variables used by the complete results of the selected
    // measurements; a pending or partial result adds nothing until the next collection.
    void ShowSystemVariables(ktDoc* document);
    // Draws what the last collection found; whether anything was drawn.
    bool DrawSystemVariables(vnDC* dc, ktZoom* zoom);
    const ktSystemVariableHandler& GetSystemVariableHandler() const { return *systemVariables_; }

private:
    std::shared_ptr<ktItemTarget> Pick(const wxPoint& position) const;
    void OnLeftDoubleClick(ktDoc* document, const wxMouseEvent& event);
    void OnLeftDown(const wxMouseEvent& event);
    void OnLeftUp(ktDoc* document, const wxMouseEvent& event);
    // Opens the target's editor; whether one opened.
    bool EditTarget(ktDoc* document, const std::shared_ptr<ktItemTarget>& target);
    void StartDrag(const wxMouseEvent& event);
    void Nudge(ktDoc* document, int keyCode);
    // Closes the nudge bracket: one step for the nudges when any moved.
    void EndNudge();
    void OnCanvasFocusLost(wxFocusEvent& event);
    void ResetGesture();
    // Offers the event to the handles; whether one took it.
    bool OfferToHandles(const wxMouseEvent& event);
    // Makes, keeps or drops the handles for the selection just changed.
    void UpdateHandles(ktDoc* document, const wxPoint* clickPoint, bool final);

    ktDrawView* view_;
    std::shared_ptr<ktItemTarget> pressedTarget_;
    bool dragPending_ = false;
    wxPoint pressPoint_;
    bool marqueeActive_ = false;
    bool leftPressed_ = false;
    bool doubleClicked_ = false;
    bool editStarting_ = false;
    bool smartboard_ = false;
    // Whether the last overlay paint drew annotations of its own.
    bool overlayDrawn_ = false;
    wxPoint marqueeStart_;
    wxPoint marqueeEnd_;
    wxPoint lastMouse_;
    ItemParentHiglightOffTimer parentHighlightTimer_;
    std::unique_ptr<ktDocEditGuard> nudgeEdit_;
    bool nudgeMoved_ = false;
    // The canvas whose focus loss ends the nudge bracket, while one is open.
    wxWeakRef<wxWindow> nudgeCanvas_;
    std::unique_ptr<ktSystemVariableHandler> systemVariables_;
    bool systemVariablesShown_ = false;
    std::shared_ptr<LineInfinite> lineHandle_;
    std::shared_ptr<Function> functionHandle_;
    bool lineEnvelopesHidden_ = false;
    bool functionEnvelopesHidden_ = false;
};
