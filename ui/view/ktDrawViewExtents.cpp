// The members of ktDrawView that measure the area the figure covers, and its extent visitor.

#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktFunction.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewVisitors.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace file_ktDrawViewExtents
{
int SaturatedPixel(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The last pixel of a rectangle along one axis, without overflowing at the end of the range.
long long LastPixel(int origin, int size)
{
    return static_cast<long long>(origin) + size - 1;
}

// The common part of two rectangles; the empty rectangle when they share no pixel.
wxRect Intersection(const wxRect& a, const wxRect& b)
{
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0)
        return wxRect();
    const long long left = std::max(a.x, b.x);
    const long long top = std::max(a.y, b.y);
    const long long right = std::min(LastPixel(a.x, a.width), LastPixel(b.x, b.width));
    const long long bottom = std::min(LastPixel(a.y, a.height), LastPixel(b.y, b.height));
    if (right < left || bottom < top)
        return wxRect();
    return wxRect(SaturatedPixel(left), SaturatedPixel(top), SaturatedPixel(right - left + 1),
                  SaturatedPixel(bottom - top + 1));
}

// A world point that no pixel stands for: the transform would put it at pixel 0.
bool HasNoPixel(const s_point& world)
{
    return world.x.IsIndeterminate() || world.y.IsIndeterminate() || std::isnan(world.x.value) ||
           std::isnan(world.y.value);
}

// How far beyond the window the shapes of an item still count, in window widths.
constexpr long long kShapeReachInWindows = 10;
} // namespace file_ktDrawViewExtents

ktDrawView::ExtentVisitor::ExtentVisitor(ktDrawView* view, bool clipToWindow, bool selectedOnly)
    : view(view), document(view ? view->GetDoc() : nullptr), itemLookup(view ? view->GetItemLookup() : nullptr),
      clipToWindow(clipToWindow), selectedOnly(selectedOnly)
{
    const wxSize client = view ? view->GetCanvasClientSize() : wxSize(0, 0);
    window = wxRect(0, 0, client.x, client.y);
}

bool ktDrawView::ExtentVisitor::CountsByGeometry(ktItem& item, int wantedPass) const
{
    return pass == wantedPass && item.GetDisplayProperties().GetVisible(item.GetDisplayKind()) &&
           (!selectedOnly || item.IsSelected()) && view && view->GetZoom();
}

void ktDrawView::ExtentVisitor::AddRect(const wxRect& rect)
{
    const wxRect added = clipToWindow ? file_ktDrawViewExtents::Intersection(rect, window) : rect;
    if (added.width <= 0 || added.height <= 0)
        return;
    RectIncludeRect(extent, added);
}

void ktDrawView::ExtentVisitor::AddWorldPoint(const s_point& world)
{
    const ktZoom* zoom = view ? view->GetZoom() : nullptr;
    if (!zoom || file_ktDrawViewExtents::HasNoPixel(world))
        return;
    const wxPoint pixel = zoom->WorldToScreenPixel(world);
    if (clipToWindow && !window.Contains(pixel))
        return;
    if (extent.width == 0 && extent.height == 0)
    {
        extent = wxRect(pixel.x, pixel.y, 1, 1);
        return;
    }
    const s_point device = zoom->WorldToScreen(world);
    RectIncludePoint(extent, RoundToInt(device.x), RoundToInt(device.y));
}

void ktDrawView::ExtentVisitor::AddSpannedRect(const s_point& a, const s_point& b)
{
    const ktZoom* zoom = view ? view->GetZoom() : nullptr;
    if (!zoom || file_ktDrawViewExtents::HasNoPixel(a) || file_ktDrawViewExtents::HasNoPixel(b))
        return;
    const s_point p = zoom->WorldToScreen(a);
    const s_point q = zoom->WorldToScreen(b);
    const long long x1 = RoundToInt(p.x);
    const long long x2 = RoundToInt(q.x);
    const long long y1 = RoundToInt(p.y);
    const long long y2 = RoundToInt(q.y);
    const long long left = std::min(x1, x2);
    const long long right = std::max(x1, x2);
    const long long top = std::min(y1, y2);
    const long long bottom = std::max(y1, y2);
    using file_ktDrawViewExtents::SaturatedPixel;
    AddRect(wxRect(SaturatedPixel(left), SaturatedPixel(top), SaturatedPixel(right - left + 1),
                   SaturatedPixel(bottom - top + 1)));
}

void ktDrawView::ExtentVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle)
{
    if (pass != 0 || !item.GetDisplayProperties().GetVisible(item.GetDisplayKind()))
        return;
    if ((selectedOnly && !item.IsSelected()) || !view || !itemLookup || !item.IsVisible(*itemLookup, false))
        return;
    vnShapeRecorder shapes;
    if (!view->GetShapeCache().GetShapes(handle, shapes))
        return;
    // Shapes far off the window (a polygon with a vertex at a huge distance) would make the
    // figure's extent useless for fitting; the geometric visits are not cut.
    const long long reach = file_ktDrawViewExtents::kShapeReachInWindows * window.width;
    using file_ktDrawViewExtents::SaturatedPixel;
    const wxRect limit(SaturatedPixel(window.x - reach), SaturatedPixel(window.y - reach),
                       SaturatedPixel(window.width + 2 * reach), SaturatedPixel(window.height + 2 * reach));
    AddRect(file_ktDrawViewExtents::Intersection(shapes.GetBounds(), limit));
}

void ktDrawView::ExtentVisitor::VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>&)
{
    if (CountsByGeometry(item, 0))
        AddWorldPoint(item.GetPosition());
}

void ktDrawView::ExtentVisitor::VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>&)
{
    s_point first;
    s_point second;
    // A segment without both ends has no place to count.
    if (CountsByGeometry(item, 0) && item.GetFirstPointLocation(first) && item.GetSecondPointLocation(second))
        AddSpannedRect(first, second);
}

void ktDrawView::ExtentVisitor::VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>&)
{
    if (!CountsByGeometry(item, 0))
        return;
    const s_point centre = item.GetCenterLocation();
    const KRReal radius = distance(centre, item.GetRadiusPointLocation());
    AddSpannedRect(s_point(centre.x + radius, centre.y + radius), s_point(centre.x - radius, centre.y - radius));
}

void ktDrawView::ExtentVisitor::VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle)
{
    if (item.GetConicType() != ktConicType::Ellipse)
    {
        VisitItem(item, handle);
        return;
    }
    if (!CountsByGeometry(item, pass))
        return;
    const s_region bounds = GetConicExtent(item);
    if (bounds.set)
        AddRect(view->GetZoom()->WorldRegionToPixelRect(bounds));
}

void ktDrawView::ExtentVisitor::VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>&)
{
    if (!CountsByGeometry(item, 1))
        return;
    ktFunctionImage::RefreshCache(item, *view->GetZoom());
    for (const ktCurveSample& sample : item.GetSamples())
    {
        AddWorldPoint(sample.from);
        AddWorldPoint(sample.to);
    }
}

void ktDrawView::ExtentVisitor::VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle)
{
    VisitFunction(item, handle);
}

void ktDrawView::ExtentVisitor::VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>& handle)
{
    VisitFunction(item, handle);
}

void ktDrawView::ExtentVisitor::VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle)
{
    VisitFunction(item, handle);
}

void ktDrawView::ExtentVisitor::VisitLineAxis(ktLineAxis&, const std::weak_ptr<ktItem>&) {}

void ktDrawView::ExtentVisitor::VisitLineInfinite(ktLineInfinite&, const std::weak_ptr<ktItem>&) {}

namespace file_ktDrawViewExtents
{
// The two passes of the visitor over every item.
wxRect RunExtentVisitor(ktDrawView& view, bool clipToWindow, bool selectedOnly)
{
    ktDoc* document = view.GetDoc();
    if (!document)
        return wxRect();
    ktDrawView::ExtentVisitor visitor(&view, clipToWindow, selectedOnly);
    for (visitor.pass = 0; visitor.pass < 2; ++visitor.pass)
        document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
    return visitor.extent;
}

// The rectangle between the images of the extent's first and last pixels.
template <class Map>
wxRealRect MapExtent(const wxRect& extent, Map map)
{
    if (extent.width == 0 || extent.height == 0)
        return wxRealRect();
    const s_point first = map(wxPoint(extent.x, extent.y));
    const s_point last = map(wxPoint(SaturatedPixel(LastPixel(extent.x, extent.width)),
                                     SaturatedPixel(LastPixel(extent.y, extent.height))));
    return wxRealRect(wxRealPoint(first.x.value, first.y.value), wxRealPoint(last.x.value, last.y.value));
}
} // namespace file_ktDrawViewExtents

wxRect ktDrawView::GetDrawingExtentInWindow()
{
    return file_ktDrawViewExtents::RunExtentVisitor(*this, true, false);
}

wxRect ktDrawView::GetDrawingExtentPixels()
{
    ktDoc* document = GetDoc();
    if (!document)
        return wxRect();
    // The first pass alone: a function's graph is sampled over whatever x-range is shown, and
    // at the edges of that range it may stand as high as it likes.
    ExtentVisitor visitor(this, false, false);
    visitor.pass = 0;
    document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
    return visitor.extent;
}

wxRect ktDrawView::GetSelectionExtent()
{
    if (!GetZoom())
        return wxRect();
    return file_ktDrawViewExtents::RunExtentVisitor(*this, false, true);
}

wxRealRect ktDrawView::GetDrawingExtentWorld()
{
    const ktZoom* zoom = GetZoom();
    if (!zoom)
        return wxRealRect();
    return file_ktDrawViewExtents::MapExtent(file_ktDrawViewExtents::RunExtentVisitor(*this, false, false),
                                             [zoom](const wxPoint& pixel) { return zoom->ScreenToWorld(pixel); });
}

wxRealRect ktDrawView::GetDrawingExtentView()
{
    const ktZoom* zoom = GetZoom();
    if (!zoom)
        return wxRealRect();
    return file_ktDrawViewExtents::MapExtent(file_ktDrawViewExtents::RunExtentVisitor(*this, false, false),
                                             [zoom](const wxPoint& pixel) { return zoom->ScreenToView(pixel); });
}

wxRect ktDrawView::GetWholeDrawingRegion()
{
    wxRect extent = GetDrawingExtentInWindow();
    const wxSize client = GetCanvasClientSize();
    const wxRect window(0, 0, client.x, client.y);
    if (extent.width == 0)
        return window;
    if (extent == window)
        return extent;
    if (!RectContainsRect(window, extent))
        extent = file_ktDrawViewExtents::Intersection(extent, window);
    return RectInflated(extent, extent.width / 10);
}
