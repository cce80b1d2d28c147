#pragma once

// The rubber band of the zoom and scale region commands. Pushed over the current mode, it
// follows the left button from its press to its release, draws the band dashed, and at the
// release zooms the view so that the band fills the window (zoom region) or scales the
// geometry so that what the band holds fills it (scale region, one undo step "Scale to
// Selection"); then it pops itself, also after a click that dragged nothing. Both mark the
// document modified: the view's transform is saved with it. The band is the pixels between
// the two corners, both included, and is not squared. Main thread only.

#include "ui/view/ktDrawView.h"

#include <wx/cursor.h>
#include <wx/gdicmn.h>

class ktDrawView::ZoomSelectMode : public ktDrawView::Mode
{
public:
    static constexpr int Kind = 20;

    ZoomSelectMode(ktDrawView* view, bool scale);

    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    const wxCursor* GetCursor() override;

    bool IsScaling() const { return scale_; }
    // The band between the corners, both included.
    wxRect GetBand() const;
    const wxPoint& GetFirstCorner() const { return firstCorner_; }
    const wxPoint& GetSecondCorner() const { return secondCorner_; }

private:
    void Apply();

    ktDrawView* view_;
    wxPoint firstCorner_;
    wxPoint secondCorner_;
    wxPoint pointer_;
    bool scale_;
    bool pressed_ = false;
    wxCursor cursor_;
};
