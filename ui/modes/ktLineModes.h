#pragma once

// The tools that draw straight objects: segments, vectors, polygons and infinite lines.
//
// The segment mode builds on the point mode. A press on the canvas starts a segment at the
// candidate point: the candidate stays where it was pressed as the segment's first point and
// a new free engine point takes its place, following the pointer as the free end, joined to
// the first by a candidate segment that only the overlay draws. The segment is made either at
// the release of a drag (the pointer went more than 5 pixels from the first point with the
// button held) or at the next press after a click. Making it places (or finds) the point under
// the press and the one under the pointer through PointAtPixel and joins them, all as one
// "Add Line Segment" step; a pointer still within the pick square of the first point makes
// nothing and leaves the segment open, as does a commit the document refuses (the points it
// placed then stay, without a step of their own). With Shift held the free end keeps to the
// horizontal or vertical through the press.
//
// The vector mode is the segment mode drawing a vector. The polygon mode chains segments, each
// starting at the vertex just placed, and after every segment from the third on asks the
// document for a polygon bounded by the chain: an open chain is refused, the closing segment's
// chain is taken, and the chain then starts afresh. Undo or Esc while a segment is open drops
// that segment only, and with it the chain (the segments made so far stay in the document).
//
// The infinite-line mode places no points. It draws a line between two positions, a press and
// a release after a drag or two clicks, each snapped onto a point item under the pointer; the
// line gets an incidence with each point it was drawn through, in one "Add Infinite Line" step.
//
// Without view, transform or document the steps that need them are skipped. Main thread only.

#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"
#include "ui/modes/ktDrawPointMode.h"

#include <memory>
#include <vector>

class ktItem;

class ktDrawView::DrawLineMode : public ktDrawView::DrawPointMode
{
public:
    static constexpr int Kind = 5;
    // How far, in pixels, the pointer must leave the first point before a held button drags.
    static constexpr int DragThreshold = 5;

    explicit DrawLineMode(ktDrawView* view);

    // Starts a segment at the candidate, or ends the open one here.
    void PlacePoint(wxMouseEvent& event) override;
    // Ends the open segment here when the pointer was dragged.
    void Finish(wxMouseEvent& event) override;

    bool HasPointerOverlay() override { return !dragging_; }
    // Cancels the open segment instead of the document's last step.
    void OnUndo(wxCommandEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    int GetKind() override { return Kind; }
    void CancelConstruction() override;

    // The engine point where the open segment starts; empty when none is open.
    const KRGObject& GetFirstPoint() const { return firstPoint_; }
    bool IsDragging() const { return dragging_; }
    std::weak_ptr<ktItem> GetLastSegment() const { return lastSegment_; }
    std::weak_ptr<ktItem> GetLastEndItem() const { return lastEndItem_; }

protected:
    // The object between the two engine points that the overlay shows while a segment is open.
    virtual KRGObject MakeCandidate(gobject* first, gobject* second);
    // The document's object between the two point items, in the caller's edit bracket.
    virtual std::weak_ptr<ktItem> AddObject(ktDoc& document, const std::weak_ptr<ktItem>& first,
                                            const std::weak_ptr<ktItem>& second);
    // The undo name of the commit.
    virtual wxString GetEditName() const;
    // Makes the object from the press position to the event's pixel; true when it was made.
    bool Commit(wxMouseEvent& event);
    // The segment mode's own press, which the polygon mode runs twice.
    void PlaceSegmentPoint(wxMouseEvent& event);

    bool dragging_ = false;
    s_point pressPosition_;
    KRGObject candidateSegment_;
    KRGObject firstPoint_;
    std::weak_ptr<ktItem> lastEndItem_;
    std::weak_ptr<ktItem> lastSegment_;
    std::weak_ptr<ktItem> firstEndItem_;
    std::weak_ptr<ktItem> secondEndItem_;
};

class ktDrawView::DrawVectorMode : public ktDrawView::DrawLineMode
{
public:
    static constexpr int Kind = 8;

    using DrawLineMode::DrawLineMode;

    wxString GetStatusText() override;
    // The segment overlay, then the candidate vector with its arrowhead.
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    int GetKind() override { return Kind; }

    std::weak_ptr<ktItem> GetLastVector() const { return lastVector_; }

protected:
    KRGObject MakeCandidate(gobject* first, gobject* second) override;
    std::weak_ptr<ktItem> AddObject(ktDoc& document, const std::weak_ptr<ktItem>& first,
                                    const std::weak_ptr<ktItem>& second) override;
    wxString GetEditName() const override;

    std::weak_ptr<ktItem> lastVector_;
};

class ktDrawView::DrawPolyLineMode : public ktDrawView::DrawLineMode
{
public:
    static constexpr int Kind = 7;
    // The fewest sides a closed chain can have.
    static constexpr std::size_t FewestSides = 3;

    using DrawLineMode::DrawLineMode;

    void PlacePoint(wxMouseEvent& event) override;
    void Finish(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    // Also forgets the chain: a chain with a cancelled link can never close.
    void CancelConstruction() override;

    const std::vector<std::weak_ptr<ktItem>>& GetChain() const { return chain_; }

private:
    // After a segment was added to the chain: asks for the polygon; true when it was made.
    bool ClosePolygon();

    std::vector<std::weak_ptr<ktItem>> chain_;
};

class ktDrawView::DrawLineInfiniteMode : public ktDrawView::Mode
{
public:
    static constexpr int Kind = 6;
    enum State
    {
        Idle = 0,
        Pressed = 1,
        Dragging = 2,
        // Released near the press: the second click ends the line.
        WaitingForSecondClick = 3,
    };
    // A press moved this far, in pixels, is a drag.
    static constexpr int DragThreshold = 6;

    explicit DrawLineInfiniteMode(ktDrawView* view);

    bool HasPointerOverlay() override { return state_ != Dragging; }
    void OnUndo(wxCommandEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    int GetKind() override { return Kind; }
    const wxCursor* GetCursor() override;
    void CancelConstruction() override;

    int GetState() const { return state_; }
    std::weak_ptr<ktItem> GetHoverItem() const { return hoverItem_; }
    std::weak_ptr<ktItem> GetNewLine() const { return newLine_; }
    const KRGObject& GetCandidateLine() const { return candidateLine_; }

private:
    // Makes the line from the first position to the position, joined to the points clicked.
    void Commit(const s_point& position);
    void DropCandidate();

    ktDrawView* view_;
    std::weak_ptr<ktItem> hoverItem_;
    std::weak_ptr<ktItem> firstItem_;
    std::weak_ptr<ktItem> newLine_;
    s_point firstPosition_;
    KRGObject candidateLine_;
    int state_ = Idle;
};

// Fills the registry's rows of the segment, vector, polygon and infinite-line tools.
class ktModeRegistry;
void RegisterLineModes(ktModeRegistry& registry);
