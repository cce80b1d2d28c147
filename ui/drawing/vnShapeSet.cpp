#include "ui/drawing/vnShapeSet.h"

#include "ui/drawing/vnDC.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
int Moved(int value, int by)
{
    return TruncatedPixel(static_cast<double>(value) + by);
}

// The highlight pen: solid (wxSOLID), the shape's width grown by widen on each side. A shape recorded
// under an invalid pen (width -1) gets a hairline rather than a negative width.
void SetShapePen(vnDC& dc, const wxColour& colour, int width, int widen)
{
    const long long wide = static_cast<long long>(width) + 2LL * widen;
    dc.SetPen(wxPen(colour, static_cast<int>(std::clamp<long long>(wide, 0, INT_MAX)), wxPENSTYLE_SOLID));
}

// The closed box a circle's outline (and an arc of it, with its end points) cannot leave: a
// cheap test before the exact one, which costs square roots. One pixel more than the radius
// on every side covers the rounding of the crossing points.
bool PickNearCircle(const wxRect& pick, int cx, int cy, double r)
{
    if (!std::isfinite(r))
        return true;
    const long long reach = static_cast<long long>(std::ceil(r)) + 1;
    const long long left = cx - reach, right = cx + reach, top = cy - reach, bottom = cy + reach;
    return left <= static_cast<long long>(pick.x) + pick.width - 1 && right >= pick.x &&
           top <= static_cast<long long>(pick.y) + pick.height - 1 && bottom >= pick.y;
}

bool PickContains(const wxRect& pick, int x, int y)
{
    return InXRange(pick, x) && InYRange(pick, y);
}

int FullCircleRadius(int x1, int y1, int xc, int yc)
{
    return TruncatedPixel(PointDistance(xc, yc, x1, y1));
}
} // namespace

std::vector<wxPoint> PointsOf(const wxPointList* points)
{
    std::vector<wxPoint> result;
    if (!points)
        return result;
    for (const wxPoint* point : *points)
        if (point)
            result.push_back(*point);
    return result;
}

// ---- SolidRect ----

bool vnShapeSet::SolidRect::HitTest(const wxRect& pick, bool) const
{
    return RectsOverlap(pick, rect);
}

void vnShapeSet::SolidRect::Draw(vnDC* dc, const wxColour& colour, int widen) const
{
    if (!dc)
        return;
    dc->SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    if (widen <= 0)
    {
        dc->DrawRectangle(rect, true);
        return;
    }
    if (wxDC* target = dc->GetDC())
        target->DrawRoundedRectangle(RectInflated(rect, widen), widen);
}

void vnShapeSet::SolidRect::Offset(int dx, int dy)
{
    rect.x = Moved(rect.x, dx);
    rect.y = Moved(rect.y, dy);
}

// ---- Segment ----

wxRect vnShapeSet::Segment::GetBounds() const
{
    return RectFromPointsWithMargin(start.x, start.y, end.x, end.y, width);
}

bool vnShapeSet::Segment::HitTest(const wxRect& pick, bool) const
{
    return SegmentIntersectsRect(RectInflated(pick, width), start.x, start.y, end.x, end.y);
}

void vnShapeSet::Segment::Draw(vnDC* dc, const wxColour& colour, int widen) const
{
    if (!dc)
        return;
    SetShapePen(*dc, colour, width, widen);
    dc->DrawLine(start, end);
}

void vnShapeSet::Segment::Offset(int dx, int dy)
{
    start = wxPoint(Moved(start.x, dx), Moved(start.y, dy));
    end = wxPoint(Moved(end.x, dx), Moved(end.y, dy));
}

// ---- Circle and SolidCircle ----

wxRect vnShapeSet::Circle::GetBounds() const
{
    return radius < 0 ? wxRect() : CircleBoundsWithMargin(x, y, radius, width);
}

bool vnShapeSet::Circle::HitTest(const wxRect& pick, bool) const
{
    if (radius < 0)
        return false;
    const wxRect grown = RectInflated(pick, width);
    return PickNearCircle(grown, x, y, radius) && CircleIntersectsRect(grown, x, y, radius);
}

void vnShapeSet::Circle::Draw(vnDC* dc, const wxColour& colour, int widen) const
{
    if (!dc)
        return;
    SetShapePen(*dc, colour, width, widen);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawCircle(x, y, radius);
}

void vnShapeSet::Circle::Offset(int dx, int dy)
{
    x = Moved(x, dx);
    y = Moved(y, dy);
}

bool vnShapeSet::SolidCircle::HitTest(const wxRect& pick, bool outlineOnly) const
{
    if (outlineOnly)
        return Circle::HitTest(pick, true);
    return radius >= 0 && DiscIntersectsRect(RectInflated(pick, width), x, y, radius);
}

void vnShapeSet::SolidCircle::Draw(vnDC* dc, const wxColour& colour, int widen) const
{
    if (!dc)
        return;
    SetShapePen(*dc, colour, width, widen);
    dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc->DrawCircle(x, y, radius);
    dc->SetBrush(wxNullBrush);
}

// ---- Arc ----

wxRect vnShapeSet::Arc::GetBounds() const
{
    if (x1 == x2 && y1 == y2)
        return CircleBoundsWithMargin(xc, yc, FullCircleRadius(x1, y1, xc, yc), width);
    return RectInflated(ArcBounds(wxPoint(x1, y1), wxPoint(x2, y2), wxPoint(xc, yc)), width);
}

bool vnShapeSet::Arc::HitTest(const wxRect& pick, bool) const
{
    if (x1 == x2 && y1 == y2)
        return Circle(xc, yc, FullCircleRadius(x1, y1, xc, yc), width).HitTest(pick, false);
    const wxRect grown = RectInflated(pick, width);
    // The end need not lie on the circle through the start, and a pick holding it hits.
    if (!PickNearCircle(grown, xc, yc, PointDistance(xc, yc, x1, y1)) && !PickContains(grown, x2, y2))
        return false;
    return ArcIntersectsRect(grown, wxPoint(x1, y1), wxPoint(x2, y2), wxPoint(xc, yc));
}

void vnShapeSet::Arc::Draw(vnDC* dc, const wxColour& colour, int widen) const
{
    if (!dc)
        return;
    SetShapePen(*dc, colour, width, widen);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawArc(x1, y1, x2, y2, xc, yc);
}

void vnShapeSet::Arc::Offset(int dx, int dy)
{
    x1 = Moved(x1, dx);
    y1 = Moved(y1, dy);
    x2 = Moved(x2, dx);
    y2 = Moved(y2, dy);
    xc = Moved(xc, dx);
    yc = Moved(yc, dy);
}

// ---- EllipticalArc ----

wxRect vnShapeSet::EllipticalArc::GetBounds() const
{
    const wxRect bounds = EllipticArcBounds(wxPoint(x1, y1), wxPoint(x2, y2), ellipse);
    // An ellipse without height has no bounds, and the pen width must not grow one.
    if (bounds.width <= 0 || bounds.height <= 0)
        return wxRect(0, 0, 0, 0);
    return RectInflated(bounds, width);
}

bool vnShapeSet::EllipticalArc::HitTest(const wxRect& pick, bool) const
{
    // Grown by the pen's width as a segment's pick is: a curve is as easy to hit as a line.
    return EllipticArcIntersectsRect(RectInflated(pick, width), wxPoint(x1, y1), wxPoint(x2, y2), ellipse);
}

void vnShapeSet::EllipticalArc::Draw(vnDC* dc, const wxColour& colour, int widen) const
{
    if (!dc)
        return;
    SetShapePen(*dc, colour, width, widen);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawEllipticArc(ellipse.GetTopLeft(), ellipse.GetSize(), startAngle, endAngle, true);
}

void vnShapeSet::EllipticalArc::Offset(int dx, int dy)
{
    x1 = Moved(x1, dx);
    y1 = Moved(y1, dy);
    x2 = Moved(x2, dx);
    y2 = Moved(y2, dy);
    ellipse.x = Moved(ellipse.x, dx);
    ellipse.y = Moved(ellipse.y, dy);
}

// ---- polygons ----

vnShapeSet::Polygon::Polygon(int n, const wxPoint points[], int dx, int dy, int w)
    : width(w), givenCount(points ? std::max(n, 0) : 0)
{
    for (int i = 0; i < givenCount; ++i)
        vertices.AddPoint(wxRealPoint(static_cast<double>(points[i].x) + dx, static_cast<double>(points[i].y) + dy));
    vertices.Close();
    if (vertices.GetCount() < 2)
        return; // No outline: the empty bounds, which no pick meets.
    const wxRealRect box = vertices.GetBoundingBox();
    // A polygon of zero extent still covers its pixel.
    const double spanX = box.width == 0 ? 1 : box.width;
    const double spanY = box.height == 0 ? 1 : box.height;
    const long long x = TruncatedPixel(box.x);
    const long long y = TruncatedPixel(box.y);
    const long long right = TruncatedPixel(box.x + spanX);
    const long long bottom = TruncatedPixel(box.y + spanY);
    bounds = wxRect(static_cast<int>(x), static_cast<int>(y), TruncatedPixel(static_cast<double>(right - x + 1)),
                    TruncatedPixel(static_cast<double>(bottom - y + 1)));
}

int vnShapeSet::Polygon::GetOutlineCount() const
{
    return static_cast<int>(vertices.GetCount());
}

std::vector<wxPoint> vnShapeSet::Polygon::Pixels(int count) const
{
    std::vector<wxPoint> pixels;
    const int n = std::min(count, static_cast<int>(vertices.GetCount()));
    pixels.reserve(std::max(n, 0));
    for (int i = 0; i < n; ++i)
        pixels.emplace_back(TruncatedPixel(vertices.GetPoint(i).x), TruncatedPixel(vertices.GetPoint(i).y));
    return pixels;
}

bool vnShapeSet::Polygon::OutlineHit(const wxRect& pick) const
{
    if (!RectsOverlap(pick, bounds) || GetOutlineCount() <= 1)
        return false;
    const std::vector<wxPoint> pixels = Pixels(GetOutlineCount());
    for (std::size_t i = 0; i + 1 < pixels.size(); ++i)
        if (SegmentIntersectsRect(pick, pixels[i].x, pixels[i].y, pixels[i + 1].x, pixels[i + 1].y))
            return true;
    return false;
}

bool vnShapeSet::Polygon::HitTest(const wxRect& pick, bool) const
{
    // Curves are drawn as polylines: their outlines are hit as a segment of their width is.
    return OutlineHit(RectInflated(pick, width));
}

void vnShapeSet::Polygon::Draw(vnDC* dc, const wxColour& colour, int widen) const
{
    if (!dc || GetOutlineCount() == 0)
        return;
    SetShapePen(*dc, colour, width, widen);
    std::vector<wxPoint> pixels = Pixels(GetOutlineCount());
    dc->DrawLines(static_cast<int>(pixels.size()), pixels.data(), 0, 0);
}

void vnShapeSet::Polygon::Offset(int dx, int dy)
{
    wxRealPolygon moved;
    for (std::size_t i = 0; i < vertices.GetCount(); ++i)
        moved.AddPoint(vertices.GetPoint(i) + wxRealPoint(dx, dy));
    vertices = moved;
    bounds.x = Moved(bounds.x, dx);
    bounds.y = Moved(bounds.y, dy);
}

bool vnShapeSet::SolidPolygon::HitTest(const wxRect& pick, bool outlineOnly) const
{
    if (!outlineOnly && RectsOverlap(pick, bounds))
    {
        const double left = pick.x, top = pick.y;
        const double right = static_cast<double>(pick.x) + pick.width - 1;
        const double bottom = static_cast<double>(pick.y) + pick.height - 1;
        const wxRealPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (const wxRealPoint& corner : corners)
            if (vertices.Contains(corner))
                return true;
        if (RectContainsRect(pick, bounds))
            return true;
    }
    return OutlineHit(RectInflated(pick, width));
}

void vnShapeSet::SolidPolygon::Draw(vnDC* dc, const wxColour& colour, int widen) const
{
    if (!dc || vertices.GetCount() == 0)
        return;
    SetShapePen(*dc, colour, width, widen);
    dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    std::vector<wxPoint> pixels = Pixels(static_cast<int>(vertices.GetCount()));
    dc->DrawPolygon(static_cast<int>(pixels.size()), pixels.data(), 0, 0, true, wxODDEVEN_RULE);
    dc->SetBrush(wxNullBrush);
}

// ---- PolyLinePieces ----

vnShapeSet::PolyLinePieces::PolyLinePieces(const wxPoint points[], const std::size_t counts[], std::size_t pieces,
                                           int w)
    : width(w)
{
    std::size_t total = 0;
    for (std::size_t i = 0; i < pieces; ++i)
        total += counts[i];
    pixels.reserve(total);
    starts.reserve(pieces + 1);
    const wxPoint* piece = points;
    for (std::size_t i = 0; i < pieces; piece += counts[i], ++i)
    {
        if (counts[i] < 2)
            continue;
        pixels.insert(pixels.end(), piece, piece + counts[i]);
        starts.push_back(pixels.size());
    }
    int least = 0, most = 0;
    for (const wxPoint& p : pixels)
    {
        least = std::min({least, p.x, p.y});
        most = std::max({most, p.x, p.y});
    }
    reach = std::max(-static_cast<long long>(least), static_cast<long long>(most));
}

std::vector<wxPoint> vnShapeSet::PolyLinePieces::GetPiece(std::size_t piece) const
{
    std::vector<wxPoint> result;
    result.reserve(starts[piece + 1] - starts[piece]);
    for (std::size_t i = starts[piece]; i < starts[piece + 1]; ++i)
        result.emplace_back(TruncatedPixel(static_cast<double>(pixels[i].x + offsetX)),
                            TruncatedPixel(static_cast<double>(pixels[i].y + offsetY)));
    return result;
}

// As the Polygon constructor bounds a piece's vertices.
wxRect vnShapeSet::PolyLinePieces::PieceBounds(std::size_t piece) const
{
    long long left = pixels[starts[piece]].x, right = left;
    long long top = pixels[starts[piece]].y, bottom = top;
    for (std::size_t i = starts[piece] + 1; i < starts[piece + 1]; ++i)
    {
        left = std::min<long long>(left, pixels[i].x);
        right = std::max<long long>(right, pixels[i].x);
        top = std::min<long long>(top, pixels[i].y);
        bottom = std::max<long long>(bottom, pixels[i].y);
    }
    const double boxX = static_cast<double>(left + offsetX), boxY = static_cast<double>(top + offsetY);
    const double spanX = right == left ? 1 : static_cast<double>(right - left);
    const double spanY = bottom == top ? 1 : static_cast<double>(bottom - top);
    const long long x = TruncatedPixel(boxX);
    const long long y = TruncatedPixel(boxY);
    const long long last = TruncatedPixel(boxX + spanX);
    const long long lowest = TruncatedPixel(boxY + spanY);
    return wxRect(static_cast<int>(x), static_cast<int>(y), TruncatedPixel(static_cast<double>(last - x + 1)),
                  TruncatedPixel(static_cast<double>(lowest - y + 1)));
}

// The union of the pieces' bounds, as the set would form it of separate PolyLines.
wxRect vnShapeSet::PolyLinePieces::GetBounds() const
{
    if (!boundsKnown)
    {
        bounds = wxRect(0, 0, 0, 0);
        for (std::size_t piece = 0; piece < GetPieceCount(); ++piece)
        {
            const wxRect pieceBounds = PieceBounds(piece);
            if (pieceBounds.width > 0 && pieceBounds.height > 0)
                RectIncludeRect(bounds, pieceBounds);
        }
        boundsKnown = true;
    }
    return bounds;
}

bool vnShapeSet::PolyLinePieces::HitTest(const wxRect& given, bool) const
{
    // Grown by the pen's width, as a segment's pick is.
    const wxRect pick = RectInflated(given, width);
    // A piece the pick touches lies in the union, so a pick outside it touches none.
    if (!RectsOverlap(pick, GetBounds()))
        return false;
    if (reach + std::max(std::llabs(offsetX), std::llabs(offsetY)) <= INT_MAX)
    {
        // Every moved pixel is an int: a segment the pick touches lies in its piece's bounds,
        // so only the segments are tested, each first against the pick's box.
        const long long left = pick.x, right = static_cast<long long>(pick.x) + pick.width - 1;
        const long long top = pick.y, bottom = static_cast<long long>(pick.y) + pick.height - 1;
        for (std::size_t piece = 0; piece < GetPieceCount(); ++piece)
            for (std::size_t i = starts[piece]; i + 1 < starts[piece + 1]; ++i)
            {
                const long long x1 = pixels[i].x + offsetX, y1 = pixels[i].y + offsetY;
                const long long x2 = pixels[i + 1].x + offsetX, y2 = pixels[i + 1].y + offsetY;
                if (std::max(x1, x2) < left || std::min(x1, x2) > right || std::max(y1, y2) < top ||
                    std::min(y1, y2) > bottom)
                    continue;
                if (SegmentIntersectsRect(pick, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                                          static_cast<int>(y2)))
                    return true;
            }
        return false;
    }
    for (std::size_t piece = 0; piece < GetPieceCount(); ++piece)
    {
        if (!RectsOverlap(pick, PieceBounds(piece)))
            continue;
        const std::vector<wxPoint> points = GetPiece(piece);
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            if (SegmentIntersectsRect(pick, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y))
                return true;
    }
    return false;
}

void vnShapeSet::PolyLinePieces::Draw(vnDC* dc, const wxColour& colour, int widen) const
{
    if (!dc || GetPieceCount() == 0)
        return;
    SetShapePen(*dc, colour, width, widen);
    for (std::size_t piece = 0; piece < GetPieceCount(); ++piece)
    {
        const std::vector<wxPoint> points = GetPiece(piece);
        dc->DrawLines(static_cast<int>(points.size()), points.data(), 0, 0);
    }
}

void vnShapeSet::PolyLinePieces::Offset(int dx, int dy)
{
    offsetX += dx;
    offsetY += dy;
    boundsKnown = false;
}

// ---- the set ----

void vnShapeSet::AddSolidRect(const wxRect& rect)
{
    Add(std::make_shared<SolidRect>(rect));
}

void vnShapeSet::AddSegment(int x1, int y1, int x2, int y2, int width)
{
    Add(std::make_shared<Segment>(x1, y1, x2, y2, width));
}

void vnShapeSet::AddCircle(int x, int y, int radius, int width)
{
    Add(std::make_shared<Circle>(x, y, radius, width));
}

void vnShapeSet::AddSolidCircle(int x, int y, int radius, int width)
{
    Add(std::make_shared<SolidCircle>(x, y, radius, width));
}

void vnShapeSet::AddArc(int x1, int y1, int x2, int y2, int xc, int yc, int width)
{
    Add(std::make_shared<Arc>(x1, y1, x2, y2, xc, yc, width));
}

void vnShapeSet::AddEllipticalArc(int x, int y, int w, int h, int x1, int y1, int x2, int y2, double startAngle,
                                  double endAngle, int width)
{
    Add(std::make_shared<EllipticalArc>(wxRect(x, y, w, h), wxPoint(x1, y1), wxPoint(x2, y2), startAngle, endAngle,
                                        width));
}

void vnShapeSet::AddPolygon(int n, const wxPoint points[], int dx, int dy, int width)
{
    Add(std::make_shared<Polygon>(n, points, dx, dy, width));
}

void vnShapeSet::AddPolygon(const wxPointList* points, int dx, int dy, int width)
{
    const std::vector<wxPoint> list = PointsOf(points);
    AddPolygon(static_cast<int>(list.size()), list.data(), dx, dy, width);
}

void vnShapeSet::AddPolyLine(int n, const wxPoint points[], int dx, int dy, int width)
{
    Add(std::make_shared<PolyLine>(n, points, dx, dy, width));
}

void vnShapeSet::AddPolyLine(const wxPointList* points, int dx, int dy, int width)
{
    const std::vector<wxPoint> list = PointsOf(points);
    AddPolyLine(static_cast<int>(list.size()), list.data(), dx, dy, width);
}

void vnShapeSet::AddPolyLinePieces(const wxPoint points[], const std::size_t counts[], std::size_t pieces, int width)
{
    // Pieces of fewer than two points are no polylines; one piece left is a plain PolyLine.
    std::size_t drawn = 0, first = 0, firstCount = 0, at = 0;
    for (std::size_t i = 0; i < pieces; at += counts[i], ++i)
        if (counts[i] >= 2 && drawn++ == 0)
        {
            first = at;
            firstCount = counts[i];
        }
    if (drawn > 1)
        Add(std::make_shared<PolyLinePieces>(points, counts, pieces, width));
    else if (drawn == 1)
        AddPolyLine(static_cast<int>(firstCount), points + first, 0, 0, width);
}

void vnShapeSet::AddSolidPolygon(int n, const wxPoint points[], int dx, int dy, int width)
{
    Add(std::make_shared<SolidPolygon>(n, points, dx, dy, width));
}

void vnShapeSet::AddSolidPolygon(const wxPointList* points, int dx, int dy, int width)
{
    const std::vector<wxPoint> list = PointsOf(points);
    AddSolidPolygon(static_cast<int>(list.size()), list.data(), dx, dy, width);
}

wxRect vnShapeSet::GetBounds() const
{
    wxRect bounds(0, 0, 0, 0);
    for (const std::shared_ptr<Shape>& shape : shapes_)
    {
        const wxRect shapeBounds = shape->GetBounds();
        // A negative size is no extent either (the toolkit's rectangles would count it).
        if (shapeBounds.width > 0 && shapeBounds.height > 0)
            RectIncludeRect(bounds, shapeBounds);
    }
    return bounds;
}

bool vnShapeSet::HitTest(const wxRect& pick, bool outlineOnly) const
{
    for (const std::shared_ptr<Shape>& shape : shapes_)
        if (shape->HitTest(pick, outlineOnly))
            return true;
    return false;
}

void vnShapeSet::Draw(vnDC* dc, const wxColour& colour, int widen) const
{
    for (const std::shared_ptr<Shape>& shape : shapes_)
        shape->Draw(dc, colour, widen);
}

void vnShapeSet::Offset(int dx, int dy)
{
    for (const std::shared_ptr<Shape>& shape : shapes_)
        shape->Offset(dx, dy);
}
