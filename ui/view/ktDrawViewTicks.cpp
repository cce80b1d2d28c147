// The members of ktDrawView that put ticks and numbers on the axes.

#include "document/display/ktPropertyMask.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktSymbolTable.h"
#include "ui/view/ktViewGeometry.h"

#include <wx/dc.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>

namespace file_ktDrawViewTicks
{
bool useCachedTicks = false;

// Major ticks closer than this many pixels would be a smear.
constexpr int kMinimumMajorPixels = 4;

// Minor ticks are never closer than this many pixels.
constexpr int kTickSubdivisionGap = 5;

// The pen's or font's size at the zoom, truncated, at least 1.
int Zoomed(int size, double zoomFactor)
{
    const double scaled = size * zoomFactor;
    return scaled >= 1 && scaled < 1e6 ? static_cast<int>(scaled) : (scaled >= 1e6 ? 1000000 : 1);
}
} // namespace file_ktDrawViewTicks

void ktDrawView::SetUseCachedTicks(bool use)
{
    file_ktDrawViewTicks::useCachedTicks = use;
}

KRReal ktDrawView::GetTickSpacing(int spacingMode, int axisSelector) const
{
    const ktZoom* zoom = GetZoom();
    if (!zoom)
        return KRReal(0.0);
    const wxRect client = zoom->GetClientRect();
    return zoom->GetTickSpacing(client.width, client.height, spacingMode, axisSelector);
}

ktDrawView::LineAxisTickStyle ktDrawView::GetLineAxisTickStyle(const std::weak_ptr<ktItem>& item) const
{
    LineAxisTickStyle style;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held || !dynamic_cast<ktLineAxis*>(held.get()))
        return style;
    const ktDisplayProperties properties = held->GetDisplayProperties();
    style.isAxis = true;
    style.units = properties.GetAxisUnits(DisplayKind::Axes);
    style.spacingMode = SpacingModeOfUnits(style.units);
    style.subdivisions = properties.IsSet(DisplayFlag::AxisSubdivisions)
                             ? properties.GetAxisSubdivisions(DisplayKind::Axes)
                             : minorGridRecord_.GetAxisSubdivisions(DisplayKind::MinorGrid);
    return style;
}

void ktDrawView::DrawAxisTicks(wxDC* dc, const ktDisplayProperties& properties, int axisIndex, bool pageRegion,
                               int directions)
{
    using namespace file_ktDrawViewTicks;
    // A paint only reads the document: the axes' hidden flag is brought in step by the
    // commands that change the switch, never from here.
    ktZoom* zoom = GetZoom();
    if (!dc || !GetAxesVisible() || !zoom || !GetDoc() || !canvas_)
        return;
    if (directions != ktAxisDirection::Horizontal && directions != ktAxisDirection::Vertical)
        return;
    if (!IsGraphDocument())
        axisIndex = 3;

    const double factor = GetZoomFactor();
    wxPen pen = properties.CreatePen(DisplayKind::Axes);
    const int penWidth = Zoomed(properties.GetLineWidth(DisplayKind::Axes), factor);
    pen.SetWidth(penWidth);
    wxFont font = properties.GetTextFont(DisplayKind::Axes);
    if (font.IsOk())
    {
        font.SetFractionalPointSize(std::max(1.0, std::trunc(font.GetFractionalPointSize() * factor)));
        dc->SetFont(font);
    }
    dc->SetPen(pen);
    dc->SetTextForeground(properties.GetTextColour(DisplayKind::Axes));

    const wxPoint origin = zoom->WorldToScreenPixel(s_point(0.0, 0.0));
    wxRect region;
    if (pageRegion)
    {
        wxRect printable;
        if (!GetPageRects(region, printable))
            return;
    }
    else
    {
        const wxSize client = canvas_->GetClientSize();
        region = wxRect(0, 0, client.x, client.y);
    }

    const int units = properties.GetAxisUnits(DisplayKind::Axes);
    const int mode = SpacingModeOfUnits(units);
    const auto along = [axisIndex](const wxPoint& pixels) { return axisIndex == 1 ? pixels.y : pixels.x; };
    AxisTicks ticks;
    const auto cached = m_axisTickCache.find(directions);
    if (useCachedTicks && cached != m_axisTickCache.end())
    {
        ticks = cached->second;
        ticks.majorPixels = along(zoom->WorldVectorToPixels(s_vector(ticks.majorStep, ticks.majorStep)));
    }
    else
    {
        ticks.majorStep = GetTickSpacing(mode, axisIndex);
        ticks.majorPixels = along(zoom->WorldVectorToPixels(s_vector(ticks.majorStep, ticks.majorStep)));
        if (std::abs(ticks.majorPixels) > kMinimumMajorPixels)
        {
            ticks.subdivisions = GetGridSubdivisions(properties.GetAxisSubdivisions(DisplayKind::Axes),
                                                     kTickSubdivisionGap, mode, axisIndex, pageRegion);
            if (ticks.subdivisions != 0)
                ticks.minorStep = KRReal(ticks.majorStep.value / ticks.subdivisions);
        }
        ticks.labelFormat = units;
        ticks.labels = properties.GetAxisLabels(DisplayKind::Axes);
        ticks.alignment = 3;
        ticks.yDirection = 0;
        m_axisTickCache[directions] = ticks;
    }
    if (std::abs(ticks.majorPixels) <= kMinimumMajorPixels)
        return;

    const s_region world = zoom->PixelRectToWorldRegion(region);
    ticks.regionLeft = world.left.value;
    ticks.regionRight = world.right.value;
    ticks.regionBottom = world.bottom.value;
    ticks.regionTop = world.top.value;
    ticks.originX = origin.x;
    ticks.originY = origin.y;
    ticks.majorHalfLength = 2 * penWidth;
    ticks.minorHalfLength = penWidth;
    if (directions == ktAxisDirection::Horizontal)
    {
        for (const int direction : {1, -1})
        {
            ticks.xDirection = direction;
            ticks.yDirection = 0;
            DrawTickRun(dc, *zoom, ticks);
        }
    }
    else
    {
        ticks.alignment = 1;
        for (const int direction : {1, -1})
        {
            ticks.xDirection = 0;
            ticks.yDirection = direction;
            DrawTickRun(dc, *zoom, ticks);
        }
    }
}

void ktDrawView::DrawTickRun(wxDC* dc, const ktZoom& zoom, const AxisTicks& ticks)
{
    const bool horizontal = ticks.xDirection != 0;
    const int direction = horizontal ? ticks.xDirection : ticks.yDirection;
    if (!dc || (direction != 1 && direction != -1))
        return;
    const double step = std::fabs(ticks.majorStep.value);
    const double minor = std::fabs(ticks.minorStep.value);
    const double low = horizontal ? ticks.regionLeft : ticks.regionBottom;
    const double high = horizontal ? ticks.regionRight : ticks.regionTop;
    // The run seen in its own direction: the region mirrored for the negative run.
    const double from = direction > 0 ? low : -high;
    const double to = direction > 0 ? high : -low;
    // From the multiple of the step nearest the region, each tick its own multiple: a walk
    // by additions from 0 would take as many steps as the view is far from the origin, and
    // drift.
    const ktTickIndexRange range = TickIndexRange(step, from, to);
    if (range.Empty())
        return;
    const auto inside = [from, to](double t) { return t >= from && t <= to; };
    const auto pixelOf = [&zoom, horizontal, direction](double t) {
        const double value = direction * t;
        return zoom.WorldToScreenPixel(horizontal ? s_point(value, 0.0) : s_point(0.0, value));
    };
    const auto drawTick = [dc, horizontal](const wxPoint& at, int half) {
        if (horizontal)
            dc->DrawLine(at.x, at.y - half, at.x, at.y + half);
        else
            dc->DrawLine(at.x - half, at.y, at.x + half, at.y);
    };
    const int minorCount = ticks.subdivisions > 1 && minor > 0 ? ticks.subdivisions : 0;
    for (std::int64_t k = range.first; k <= range.last; ++k)
    {
        const double t = static_cast<double>(k) * step;
        if (k != 0 && inside(t))
        {
            const wxPoint at = pixelOf(t);
            drawTick(at, ticks.majorHalfLength);
            if (ticks.labels)
            {
                TickLabelRequest request;
                request.dc = dc;
                request.step = KRReal(step);
                request.majorPixels = std::abs(ticks.majorPixels);
                request.value = KRReal(direction * t);
                request.x = at.x;
                request.y = at.y;
                request.alignment = ticks.alignment;
                // Alternates from the origin on, whichever tick the run starts at.
                request.alternate = (k % 2) == 1;
                request.format = ticks.labelFormat;
                DrawTickLabel(request);
            }
        }
        for (int j = 1; j < minorCount; ++j)
        {
            const double u = t + j * minor;
            if (inside(u))
                drawTick(pixelOf(u), ticks.minorHalfLength);
        }
    }
}

void ktDrawView::DrawTickLabel(const TickLabelRequest& request)
{
    wxDC* dc = request.dc;
    if (!dc)
        return;
    ktSymbolTable& symbols = ktSymbolTable::ForView();
    const wxUniChar degree(static_cast<wxUint32>(symbols.GetCharacter(wxXmlResource::GetXRCID("SYMBOL_DEGREES"))));
    const wxUniChar pi(static_cast<wxUint32>(symbols.GetCharacter(wxXmlResource::GetXRCID("SYMBOL_LC_PI"))));
    const wxString text = FormatTickLabel(request.step.value, request.value.value, request.format, degree, pi);
    if (text.empty())
        return;
    wxCoord w = 0;
    wxCoord h = 0;
    dc->GetTextExtent(text, &w, &h);
    const int cw = dc->GetCharWidth();
    const int ch = dc->GetCharHeight();
    const bool crowded = request.majorPixels < cw / 2 + w;
    int x = request.x;
    int y = request.y;
    switch (request.alignment)
    {
    case 0:
        x = request.x - cw / 2 - w;
        y = request.y - ch / 2;
        break;
    case 1:
        x = request.x + cw / 2;
        y = request.y - ch / 2;
        break;
    case 2:
        x = request.x - w / 2;
        y = request.y - ch / 2 - h;
        if (crowded && request.alternate)
            y -= h;
        break;
    case 3:
        x = request.x - w / 2;
        y = request.y + ch / 2;
        if (crowded && request.alternate)
            y += h;
        break;
    default:
        break;
    }
    dc->DrawText(text, x, y);
}
