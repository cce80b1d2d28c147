#pragma once

// The tools that place a box by dragging its rectangle on the canvas: a picture from a file
// (kind 32), a plot (33), rich text (23) and a table (34).
//
// ResizeableBoxMode owns the drag: a left press starts the band at the pointer, motions with
// the left button move its far corner (Shift makes it the square on its longer side, in the
// quadrant the pointer is in; a band of no width or no height stays as it is), and the release
// commits the band when its corners differ, then returns the view to a fresh selection mode,
// so each choice of a tool places at most one box. The band is drawn dashed with both corner
// pixels inside it. A release the mode saw no press for commits nothing.
//
// ResizeableBoxMode::Commit asks the user for the content through the dialog seam (RunModal)
// and makes the box in view units, so it keeps its place on the page however the view is
// zoomed or panned. Each commit is one bracket named after its tool that records a step only when a box was made: a
// cancelled dialog, a picture that does not load (refused with a message, the picture store's
// limits apply before it is decoded whole) or an empty text changes nothing. Main thread only.

#include "ui/view/ktDrawView.h"

#include <wx/cursor.h>
#include <wx/gdicmn.h>

class ktModeRegistry;
class wxRealRect;

class ktDrawView::ResizeableBoxMode : public ktDrawView::Mode
{
public:
    explicit ResizeableBoxMode(ktDrawView* view, int cursorId);

    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    const wxCursor* GetCursor() override { return &cursor_; }

    // Asks for the box's content and makes the box from the corners; called once, at a
    // release with the corners apart.
    virtual void Commit() = 0;
    // With Shift held in the event, the far corner squares the band (see the file's top).
    void ConstrainToSquare(const wxMouseEvent& event);

    const wxPoint& GetFirstCorner() const { return firstCorner; }
    const wxPoint& GetSecondCorner() const { return secondCorner; }
    // The pixels the band covers, both corners included.
    wxRect GetBand() const;

protected:
    // The rectangle between the two corners in view units; false without a transform.
    bool GetViewRegion(wxRealRect& region) const;

    ktDrawView* view_;
    // Pixels: where the drag began, the band's far corner, and the last event's pointer.
    wxPoint firstCorner;
    wxPoint secondCorner;
    wxPoint pointer;

private:
    bool pressed_ = false;
    wxCursor cursor_;
};

class ktDrawView::PictureMode : public ktDrawView::ResizeableBoxMode
{
public:
    static constexpr int Kind = 32;
    explicit PictureMode(ktDrawView* view);
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    void Commit() override;
};

class ktDrawView::PlotMode : public ktDrawView::ResizeableBoxMode
{
public:
    static constexpr int Kind = 33;
    explicit PlotMode(ktDrawView* view);
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    void Commit() override;
};

class ktDrawView::TextMode : public ktDrawView::ResizeableBoxMode
{
public:
    static constexpr int Kind = 23;
    // A text box is refused when it is this wide or high or more (view units: a letter page).
    static constexpr double kMaxWidth = 215.9;
    static constexpr double kMaxHeight = 279.4;
    // The smallest editor, in pixels at zoom factor 1: narrower boxes are widened to the
    // width, lower ones than the threshold are cut to one line's height.
    static constexpr int kMinWidth = 80;
    static constexpr int kMinHeightThreshold = 80;
    static constexpr int kLineHeight = 24;

    explicit TextMode(ktDrawView* view);
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    void Commit() override;
};

class ktDrawView::TableMode : public ktDrawView::ResizeableBoxMode
{
public:
    static constexpr int Kind = 34;
    explicit TableMode(ktDrawView* view);
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    void Commit() override;
};

// What a text editor's HTML holds as text: between the first "<body>" and the first
// "</body>" when both occur (else all of it), without its "\r\n" line breaks. Empty means the
// user typed nothing.
wxString TextBoxBody(const wxString& html);

// Rows for kinds 23, 32, 33 and 34.
void RegisterBoxModes(ktModeRegistry& registry);
