#pragma once

// The base of the tools that pick a piece of an existing curve by tracing along it: press on a
// point of a circle, a conic or a function-like curve (function graph, polar or parametric
// curve, locus, envelope), drag along the curve, or click a second time, and release at the
// end. The arc and curve-approximation tools derive from it and make their item in CommitTrace.
//
// The press chooses the start with the point mode's snapping and collects the traceable curves
// within the pick square of it; a press with none places nothing. While the pointer moves, the
// traced point is the pointer's nearest point on the chosen curve, and the curve's parameter
// there is tracked. Starting where two traceable curves meet, the one the pointer moves along
// becomes the traced one. On circles and ellipses the direction of travel is decided each time
// the trace crosses its start parameter, a jump of the parameter by more than a threshold
// between two events counting as a crossing of the parameter's seam (pi on circles, 0.5 on
// ellipses). Within the pick square of the start the trace snaps back onto it: released there,
// a circle or ellipse gives the closed full curve, an open curve gives nothing.
//
// CommitTrace receives the parameters in increasing order; on circles and ellipses the end is
// above the start, a full turn added when needed, and a trace run against the parameter's
// direction has its parameters and its start and end point items swapped.
//
// A curve whose nearest point or parameter comes out undefined or not finite stops the trace
// updating, and the trace then commits nothing; a curve deleted during the trace (an undo from
// another view) is dropped the same way. Main thread only; the mouse is captured from the
// start press to the release or the finishing click.

#include "engine/core/KRReal.h"
#include "ui/modes/ktDrawPointMode.h"

#include <memory>
#include <vector>

class ktItem;

class ktDrawView::TraceCurveMode : public ktDrawView::DrawPointMode
{
public:
    static constexpr int Kind = 36;
    // The curve kinds the trace tells apart.
    enum TraceType
    {
        CircleTrace = 0,
        EllipseTrace = 1,
        ParabolaTrace = 2,
        HyperbolaTrace = 3,
        ParametricTrace = 5,
        FunctionTrace = 6,
    };
    // How far the parameter may move between two events before the move counts as crossing
    // the seam of the parameter's range.
    static constexpr double CircleSeamJump = 3.14159265358979323846;
    static constexpr double EllipseSeamJump = 0.5;
    // Added to the curve's line width for the traced piece.
    static constexpr int TraceWidthIncrease = 6;

    explicit TraceCurveMode(ktDrawView* view);

    // The start (first press) or, with a start, the end (second click) of the trace.
    void PlacePoint(wxMouseEvent& event) override;
    // The release after a drag ends the trace.
    void Finish(wxMouseEvent& event) override;

    bool HasPointerOverlay() override { return !dragging; }
    // Drops the trace in progress instead of the document's last step.
    void OnUndo(wxCommandEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    int GetKind() override { return Kind; }
    void CancelConstruction() override;

    // The finished trace: the curve item, the parameters in increasing order, whether it was
    // closed (the full circle or ellipse), and the point items at its start and end (either
    // may be empty).
    virtual void CommitTrace(const std::weak_ptr<ktItem>& curve, const KRReal& startParam, const KRReal& endParam,
                             bool closed, const std::weak_ptr<ktItem>& startPointItem,
                             const std::weak_ptr<ktItem>& endPointItem) = 0;

    // Whether the item's engine object is a circle, a function-like curve or a central conic.
    static bool IsTraceable(const std::shared_ptr<ktItem>& item);
    // Makes the item the traced curve and sets the trace type from its engine object.
    void SetCurve(const std::shared_ptr<ktItem>& item);
    // Moves the point to its nearest point on the traced curve and writes that point's
    // parameter; false, both left as they were, without a curve or when either comes out not
    // finite.
    bool ProjectOntoCurve(s_point& point, KRReal& parameter) const;
    // Picks the candidate the pointer at the pixel lies on (see the top of the file).
    void ChooseCurve(const wxPoint& pixel);
    // Hands the trace to CommitTrace in its ordered form, then resets.
    void FinishTrace();
    // The traced piece in a thick stroke of the selection colour, with the curve's renderer.
    void DrawTrace(vnDC* dc, ktZoom* zoom, const std::shared_ptr<ktItem>& item);
    void SetTracePoint(const s_point& point);
    // The first point item within the pick square of the pixel; empty when none.
    std::weak_ptr<ktItem> FirstPointItem(const wxPoint& pixel);

    bool HasStart() const { return static_cast<bool>(startObject); }
    std::weak_ptr<ktItem> GetCurve() const { return curve; }
    const std::vector<std::weak_ptr<ktItem>>& GetCandidates() const { return candidates; }
    int GetTraceType() const { return traceType; }
    const KRReal& GetStartParam() const { return startParam; }
    const KRReal& GetEndParam() const { return endParam; }
    bool IsReversed() const { return reversed != 0; }
    const s_point& GetTracePoint() const { return tracePoint; }

private:
    void Reset();
    // On circles and ellipses: whether the trace now runs against the parameter.
    void DetectDirection(const KRReal& old);

    unsigned char dragging = 0;
    s_point tracePoint;
    KRGObject startObject;
    unsigned char finishing = 0;
    std::vector<std::weak_ptr<ktItem>> candidates;
    std::weak_ptr<ktItem> curve;
    // Whether a curve was chosen for this trace: one that has expired since is not replaced.
    bool curveChosen_ = false;
    int traceType = CircleTrace;
    KRReal startParam{0.0};
    KRReal endParam{0.0};
    unsigned char reversed = 0;
    std::weak_ptr<ktItem> startPointItem;
    std::weak_ptr<ktItem> endPointItem;
    // Set when the curve could not be followed (undefined parameter, curve deleted): the trace
    // then makes nothing.
    bool broken_ = false;
};
