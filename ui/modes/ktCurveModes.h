#pragma once

// The tools that draw curves: circles and regular n-gons by centre and rim point, ellipses and
// hyperbolas by their two foci and a point on them, parabolas by vertex and focus, and arcs
// and curve approximations traced along an existing curve.
//
// The point-placing tools build on the point mode. A press on the canvas fixes a defining
// point at the candidate, and a new free engine point takes the candidate's place and follows
// the pointer; the overlay shows the curve the next click would make through it. A circle or
// n-gon is made at the release of a drag (more than 5 pixels with the button held) or at the
// next press after a click; ellipses and hyperbolas take a third press (or the release of a
// drag after the second), parabolas a second. Making the curve places (or finds) the point
// under each press and under the pointer through PointAtPixel and asks the document for the
// curve, all as one named step. A pointer still within the pick square of a defining point
// makes nothing: at a release the construction stays open, at a press it ends. Points placed
// for a curve the document refused stay, without a step of their own. Undo or Esc while a
// construction is open drops it instead of undoing the document.
//
// The n-gon is made by the n-gon record with a fresh side-count variable of 5, in the tool's
// own "Add N-gon" step; the count editor opens once that step is recorded, so what the user
// types there is a step of its own. Arcs and curve approximations hand the finished trace to
// their records, which open the editor of the new item in the same way.
//
// Without view, transform or document the steps that need them are skipped. Main thread only.

#include "ui/modes/ktDrawPointMode.h"
#include "ui/modes/ktTraceCurveMode.h"

#include <memory>

class ktItem;

class ktDrawView::DrawCircleMode : public ktDrawView::DrawPointMode
{
public:
    static constexpr int Kind = 9;
    // How far, in pixels, the pointer must leave the centre before a held button drags.
    static constexpr int DragThreshold = 5;

    explicit DrawCircleMode(ktDrawView* view);

    // Fixes the centre at the candidate, or ends the open circle here.
    void PlacePoint(wxMouseEvent& event) override;
    // Ends the open circle here unless the pointer is still on the centre.
    void Finish(wxMouseEvent& event) override;

    bool HasPointerOverlay() override { return !dragging_; }
    void OnUndo(wxCommandEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    int GetKind() override { return Kind; }
    void CancelConstruction() override;

    // Makes the curve from the centre's press to the event's pixel as one named step; whether
    // it ended the construction with an object.
    virtual bool Commit(wxMouseEvent& event);

    // The engine point chosen as centre; empty while no circle is open.
    const KRGObject& GetCentre() const { return centre_; }
    bool IsDragging() const { return dragging_; }
    std::weak_ptr<ktItem> GetLastMade() const { return lastMade_; }

protected:
    // The candidate circle about the centre through the candidate point, as they are now.
    KRGObject CandidateCircle() const;

    bool dragging_ = false;
    s_point pressPosition_;
    KRGObject candidateCircle_;
    KRGObject centre_;
    std::weak_ptr<ktItem> lastMade_;
};

class ktDrawView::DrawNgonMode : public ktDrawView::DrawCircleMode
{
public:
    static constexpr int Kind = 39;

    using DrawCircleMode::DrawCircleMode;

    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    // Ends the construction itself when it ran, so it always answers false.
    bool Commit(wxMouseEvent& event) override;
};

class ktDrawView::DrawCentralConicMode : public ktDrawView::DrawPointMode
{
public:
    static constexpr int EllipseKind = 10;
    static constexpr int HyperbolaKind = 11;
    static constexpr int DragThreshold = 5;

    // hyperbola: 0 draws ellipses, 1 hyperbolas.
    DrawCentralConicMode(ktDrawView* view, int hyperbola);

    void PlacePoint(wxMouseEvent& event) override;
    void Finish(wxMouseEvent& event) override;

    bool HasPointerOverlay() override { return true; }
    void OnUndo(wxCommandEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    int GetKind() override { return EllipseKind + hyperbola_; }
    void CancelConstruction() override;

    const KRGObject& GetFirstPoint() const { return firstPoint_; }
    const KRGObject& GetSecondPoint() const { return secondPoint_; }
    std::weak_ptr<ktItem> GetLastMade() const { return lastMade_; }

private:
    bool Commit(wxMouseEvent& event);

    s_point firstPress_;
    s_point secondPress_;
    KRGObject candidateSegment_;
    KRGObject firstPoint_;
    KRGObject secondPoint_;
    int hyperbola_;
    std::weak_ptr<ktItem> lastMade_;
};

class ktDrawView::DrawParabolaMode : public ktDrawView::DrawPointMode
{
public:
    static constexpr int Kind = 12;
    static constexpr int DragThreshold = 5;

    explicit DrawParabolaMode(ktDrawView* view);

    void PlacePoint(wxMouseEvent& event) override;
    void Finish(wxMouseEvent& event) override;

    bool HasPointerOverlay() override { return true; }
    void OnUndo(wxCommandEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    int GetKind() override { return Kind; }
    void CancelConstruction() override;

    // The vertex: the engine point of the first press.
    const KRGObject& GetFirstPoint() const { return firstPoint_; }
    std::weak_ptr<ktItem> GetLastMade() const { return lastMade_; }

private:
    bool Commit(wxMouseEvent& event);

    s_point pressPosition_;
    KRGObject firstPoint_;
    std::weak_ptr<ktItem> lastMade_;
};

class ktDrawView::DrawArcMode : public ktDrawView::TraceCurveMode
{
public:
    static constexpr int Kind = 37;

    using TraceCurveMode::TraceCurveMode;

    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    void CommitTrace(const std::weak_ptr<ktItem>& curve, const KRReal& startParam, const KRReal& endParam, bool closed,
                     const std::weak_ptr<ktItem>& startPointItem, const std::weak_ptr<ktItem>& endPointItem) override;
};

class ktDrawView::DrawCurveApproximationMode : public ktDrawView::TraceCurveMode
{
public:
    static constexpr int Kind = 13;

    using TraceCurveMode::TraceCurveMode;

    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    void CommitTrace(const std::weak_ptr<ktItem>& curve, const KRReal& startParam, const KRReal& endParam, bool closed,
                     const std::weak_ptr<ktItem>& startPointItem, const std::weak_ptr<ktItem>& endPointItem) override;
};

// Fills the registry's rows of the circle, n-gon, ellipse, hyperbola, parabola, arc and
// curve-approximation tools.
class ktModeRegistry;
void RegisterCurveModes(ktModeRegistry& registry);
