#pragma once

// The hit-shape recorder of a drawing context. While it records, every pixel primitive drawn
// through the context adds a shape under the current target: the id of the part of an item
// being drawn, which the item's image names with SetCurrentTarget. The view keeps a copy of
// the recorder per item and picks, highlights, measures and pans on the copy alone.
//
// Shapes recorded under the current target are filed when the target changes or the
// recording ends; queries look only at what is filed. Switching back to a target continues
// its list. Begin throws away what an earlier recording filed.
//
// Copies share their shape objects: OffsetAll on one copy moves the shapes of every copy
// made from the same recording (the view pans its one copy per item, so nothing is moved
// twice).

#include "ui/drawing/vnShapeSet.h"

#include <map>
#include <set>

class vnShapeRecorder
{
public:
    vnShapeRecorder() = default;

    // Recording control.
    void Begin(int targetId);
    void End();
    // Files the current shapes under the old id and continues the new id's list; answers
    // the previous id. Nothing changes while not recording or for the current id.
    int SetCurrentTarget(int targetId);
    // Replaces the current target's shapes by one solid rectangle of their bounds, so that
    // the target is picked anywhere in its box.
    void CollapseToBounds();
    // Files a copy of the shapes under the id, replacing what the id held.
    void FileShapes(const vnShapeSet& shapes, int id);
    // The shapes filed under the id, or none.
    void LoadShapes(vnShapeSet& shapes, int id) const;

    bool IsRecording() const { return recording; }
    // Switches recording on or off without filing or dropping anything: for a part whose
    // pieces are filed as a whole afterwards, drawn with recording off. While off, target
    // changes are ignored as at any time outside a recording. Answers the earlier state.
    bool SetRecording(bool on);
    int GetCurrentTarget() const { return currentTarget; }

    // Each adds a shape while recording, and nothing otherwise.
    void AddRect(const wxRect& rect);
    void AddSegment(int x1, int y1, int x2, int y2, int width);
    void AddCircle(int x, int y, int radius, int width);
    void AddSolidCircle(int x, int y, int radius, int width);
    void AddArc(int x1, int y1, int x2, int y2, int xc, int yc, int width);
    void AddEllipticalArc(int x, int y, int w, int h, int x1, int y1, int x2, int y2, double startAngle,
                          double endAngle, int width);
    void AddPolygon(int n, const wxPoint points[], int dx, int dy, int width);
    void AddPolygon(const wxPointList* points, int dx, int dy, int width);
    void AddPolyLine(int n, const wxPoint points[], int dx, int dy, int width);
    void AddPolyLine(const wxPointList* points, int dx, int dy, int width);
    // The pieces of one clipped polyline as one shape (vnShapeSet::AddPolyLinePieces).
    void AddPolyLinePieces(const wxPoint points[], const std::size_t counts[], std::size_t pieces, int width);
    void AddSolidPolygon(int n, const wxPoint points[], int dx, int dy, int width);
    void AddSolidPolygon(const wxPointList* points, int dx, int dy, int width);

    // Queries of the filed shapes. Id -1 means every target: HitTest and HitTestOutline
    // then answer as HitTestAny (interiors count), DrawTarget as DrawAll. An id never
    // filed hits nothing, draws nothing and has the empty bounds.
    std::set<int> GetTargetIds() const;
    std::set<int> GetHitTargetIds(const wxRect& pick) const;
    bool HitTestAny(const wxRect& pick) const;
    bool HitTest(const wxRect& pick, int id) const;
    bool HitTestOutline(const wxRect& pick, int id) const;
    wxRect GetBounds() const;
    wxRect GetTargetBounds(int id) const;
    void OffsetAll(int dx, int dy);
    void DrawAll(vnDC* dc, const wxColour& colour, int widen) const;
    void DrawTarget(vnDC* dc, const wxColour& colour, int widen, int id) const;

private:
    const vnShapeSet* Filed(int id) const;

    bool recording = false;
    int currentTarget = -1;
    vnShapeSet currentShapes;
    std::map<int, vnShapeSet> filedShapes;
};
