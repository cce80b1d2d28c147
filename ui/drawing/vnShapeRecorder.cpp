#include "ui/drawing/vnShapeRecorder.h"

void vnShapeRecorder::Begin(int targetId)
{
    currentShapes.clear();
    filedShapes.clear();
    currentTarget = targetId;
    recording = true;
}

void vnShapeRecorder::End()
{
    if (!currentShapes.empty())
        FileShapes(currentShapes, currentTarget);
    recording = false;
}

bool vnShapeRecorder::SetRecording(bool on)
{
    const bool before = recording;
    recording = on;
    return before;
}

int vnShapeRecorder::SetCurrentTarget(int targetId)
{
    const int previous = currentTarget;
    if (!recording || targetId == currentTarget)
        return previous;
    FileShapes(currentShapes, currentTarget);
    LoadShapes(currentShapes, targetId);
    currentTarget = targetId;
    return previous;
}

void vnShapeRecorder::CollapseToBounds()
{
    if (!recording || currentShapes.empty())
        return;
    const wxRect bounds = currentShapes.GetBounds();
    currentShapes.clear();
    currentShapes.AddSolidRect(bounds);
}

void vnShapeRecorder::FileShapes(const vnShapeSet& shapes, int id)
{
    vnShapeSet& filed = filedShapes[id];
    if (&filed != &shapes)
        filed = shapes;
}

void vnShapeRecorder::LoadShapes(vnShapeSet& shapes, int id) const
{
    const vnShapeSet* filed = Filed(id);
    if (!filed)
        shapes.clear();
    else if (filed != &shapes)
        shapes = *filed;
}

const vnShapeSet* vnShapeRecorder::Filed(int id) const
{
    const auto found = filedShapes.find(id);
    return found == filedShapes.end() ? nullptr : &found->second;
}

void vnShapeRecorder::AddRect(const wxRect& rect)
{
    if (recording)
        currentShapes.AddSolidRect(rect);
}

void vnShapeRecorder::AddSegment(int x1, int y1, int x2, int y2, int width)
{
    if (recording)
        currentShapes.AddSegment(x1, y1, x2, y2, width);
}

void vnShapeRecorder::AddCircle(int x, int y, int radius, int width)
{
    if (recording)
        currentShapes.AddCircle(x, y, radius, width);
}

void vnShapeRecorder::AddSolidCircle(int x, int y, int radius, int width)
{
    if (recording)
        currentShapes.AddSolidCircle(x, y, radius, width);
}

void vnShapeRecorder::AddArc(int x1, int y1, int x2, int y2, int xc, int yc, int width)
{
    if (recording)
        currentShapes.AddArc(x1, y1, x2, y2, xc, yc, width);
}

void vnShapeRecorder::AddEllipticalArc(int x, int y, int w, int h, int x1, int y1, int x2, int y2, double startAngle,
                                       double endAngle, int width)
{
    if (recording)
        currentShapes.AddEllipticalArc(x, y, w, h, x1, y1, x2, y2, startAngle, endAngle, width);
}

void vnShapeRecorder::AddPolygon(int n, const wxPoint points[], int dx, int dy, int width)
{
    if (recording)
        currentShapes.AddPolygon(n, points, dx, dy, width);
}

void vnShapeRecorder::AddPolygon(const wxPointList* points, int dx, int dy, int width)
{
    if (recording)
        currentShapes.AddPolygon(points, dx, dy, width);
}

void vnShapeRecorder::AddPolyLine(int n, const wxPoint points[], int dx, int dy, int width)
{
    if (recording)
        currentShapes.AddPolyLine(n, points, dx, dy, width);
}

void vnShapeRecorder::AddPolyLine(const wxPointList* points, int dx, int dy, int width)
{
    if (recording)
        currentShapes.AddPolyLine(points, dx, dy, width);
}

void vnShapeRecorder::AddPolyLinePieces(const wxPoint points[], const std::size_t counts[], std::size_t pieces,
                                         int width)
{
    if (recording)
        currentShapes.AddPolyLinePieces(points, counts, pieces, width);
}

void vnShapeRecorder::AddSolidPolygon(int n, const wxPoint points[], int dx, int dy, int width)
{
    if (recording)
        currentShapes.AddSolidPolygon(n, points, dx, dy, width);
}

void vnShapeRecorder::AddSolidPolygon(const wxPointList* points, int dx, int dy, int width)
{
    if (recording)
        currentShapes.AddSolidPolygon(points, dx, dy, width);
}

std::set<int> vnShapeRecorder::GetTargetIds() const
{
    std::set<int> ids;
    for (const auto& [id, shapes] : filedShapes)
        ids.insert(ids.end(), id);
    return ids;
}

std::set<int> vnShapeRecorder::GetHitTargetIds(const wxRect& pick) const
{
    std::set<int> ids;
    for (const auto& [id, shapes] : filedShapes)
        if (shapes.HitTest(pick, false))
            ids.insert(ids.end(), id);
    return ids;
}

bool vnShapeRecorder::HitTestAny(const wxRect& pick) const
{
    for (const auto& [id, shapes] : filedShapes)
        if (shapes.HitTest(pick, false))
            return true;
    return false;
}

bool vnShapeRecorder::HitTest(const wxRect& pick, int id) const
{
    if (id == -1)
        return HitTestAny(pick);
    const vnShapeSet* filed = Filed(id);
    return filed && filed->HitTest(pick, false);
}

bool vnShapeRecorder::HitTestOutline(const wxRect& pick, int id) const
{
    if (id == -1)
        return HitTestAny(pick);
    const vnShapeSet* filed = Filed(id);
    return filed && filed->HitTest(pick, true);
}

wxRect vnShapeRecorder::GetBounds() const
{
    wxRect bounds(0, 0, 0, 0);
    for (const auto& [id, shapes] : filedShapes)
    {
        const wxRect listBounds = shapes.GetBounds();
        if (listBounds.width > 0 && listBounds.height > 0)
            RectIncludeRect(bounds, listBounds);
    }
    return bounds;
}

wxRect vnShapeRecorder::GetTargetBounds(int id) const
{
    const vnShapeSet* filed = Filed(id);
    return filed ? filed->GetBounds() : wxRect(0, 0, 0, 0);
}

void vnShapeRecorder::OffsetAll(int dx, int dy)
{
    for (auto& [id, shapes] : filedShapes)
        shapes.Offset(dx, dy);
}

void vnShapeRecorder::DrawAll(vnDC* dc, const wxColour& colour, int widen) const
{
    for (const auto& [id, shapes] : filedShapes)
        shapes.Draw(dc, colour, widen);
}

void vnShapeRecorder::DrawTarget(vnDC* dc, const wxColour& colour, int widen, int id) const
{
    if (id == -1)
    {
        DrawAll(dc, colour, widen);
        return;
    }
    if (const vnShapeSet* filed = Filed(id))
        filed->Draw(dc, colour, widen);
}
