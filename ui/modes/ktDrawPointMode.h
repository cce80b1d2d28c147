#pragma once

// The point tool's mode, and the base of every mode that places points with the mouse.
//
// While the pointer moves over the canvas a candidate point follows it: a free engine point,
// never part of the document, drawn by the view's point renderer as a temporary ktPoint. Each
// mouse event collects what lies in a 10-pixel square under the pointer, highlights the items
// a point placed there would attach to, and moves the candidate where the document snaps it
// (onto an existing point, onto the crossing of two straight objects, onto the nearest point
// of one object). The candidate is made by the first mouse event over the canvas and hidden
// whenever the pointer is outside it.
//
// A release of the left button makes the point: over an existing point that point's item is
// the answer and nothing is edited; elsewhere one "Add Point" step makes a point at the
// unsnapped position, attached to the objects under the pointer, or shows a hidden point near
// it again. A point that the document takes out again as a duplicate of one it has leaves no
// step. The derived drawing modes replace the press and release operations and call
// PointAtPixel for each of their defining points.
//
// Without a transform, document or canvas the steps that need them are skipped. Main thread
// only.

#include "engine/geometry/NumericLine.h"
#include "engine/solver/GraphObject.h"
#include "ui/view/ktDrawView.h"

#include <memory>

class ktItem;
class vnDC;
class wxPoint;

class ktDrawView::DrawPointMode : public ktDrawView::Mode
{
public:
    static constexpr int Kind = 4;
    // The side of the square, in pixels, within which the drawing modes pick and snap.
    static constexpr int PickSize = 10;
    // Everything a point may snap to: points, lines, segments, circles, curves, vectors and
    // crossings; no transformation.
    static constexpr int DefaultSnapMask = 127;

    explicit DrawPointMode(ktDrawView* view);

    // The left button went down over the canvas of a view with a document; nothing here.
    virtual void PlacePoint(wxMouseEvent& event);
    // The left button came up over the canvas: a point at the event's pixel.
    virtual void Finish(wxMouseEvent& event);

    // The point item at the canvas pixel, existing or new (see the top of the file); empty
    // without view, transform or document, or when the document made nothing. An item the
    // document removed again may come back expired: callers lock it before use.
    std::weak_ptr<ktItem> PointAtPixel(const wxPoint& pixel);
    // Draws the engine point the handle holds as a point item with the view's point renderer;
    // nothing for another object, or without transform or renderer.
    void DrawCandidate(vnDC* dc, const KRGObject& candidate, bool noHints);

    bool HasPointerOverlay() override { return true; }
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    int GetKind() override { return Kind; }
    const wxCursor* GetCursor() override;

    const KRGObject& GetCandidate() const { return candidate_; }
    std::weak_ptr<ktItem> GetLastPlaced() const { return lastPlaced_; }
    void SetSnapEnabled(bool enabled) { snapEnabled_ = enabled; }
    // The point a press would start from, handed in by a mode that drives this one and has
    // snapped the pointer already.
    void SetCandidate(KRGObject candidate) { candidate_ = std::move(candidate); }

protected:
    ktDrawView* view_;
    // Handed unchanged to the snapping.
    s_line guideLine_;
    KRGObject candidate_;
    std::weak_ptr<ktItem> lastPlaced_;
    int snapMask_ = DefaultSnapMask;
    bool snapEnabled_ = true;
};
