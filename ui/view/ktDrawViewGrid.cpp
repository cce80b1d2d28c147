// The members of ktDrawView that paint the background grid.

#include "document/display/ktPropertyMask.h"
#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktViewGeometry.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

namespace file_ktDrawViewGrid
{
bool fixedGridSpacing = false;

// Major and minor lines are never closer than this many pixels.
constexpr int kGridGap = 10;

// A cell wider or higher than this is no grid the spacing rule makes; its tile would be a
// bitmap of unbounded size.
constexpr double kLargestCellPixels = 16384;

// Small cells are copied into a sheet of about this many pixels a side, so that a paint
// lays a few sheets instead of thousands of cells.
constexpr int kSheetPixels = 256;

bool SameLines(const ktDisplayProperties& a, const ktDisplayProperties& b, ktDisplayKind kind)
{
    return a.GetLineColour(kind) == b.GetLineColour(kind) && a.GetLineWidth(kind) == b.GetLineWidth(kind) &&
           a.GetLineStyle(kind) == b.GetLineStyle(kind) && a.GetVisible(kind) == b.GetVisible(kind) &&
           a.GetTransparency(kind) == b.GetTransparency(kind);
}

bool SameFill(const ktDisplayProperties& a, const ktDisplayProperties& b, ktDisplayKind kind)
{
    return a.GetFillColour(kind) == b.GetFillColour(kind) && a.GetFillStyle(kind) == b.GetFillStyle(kind) &&
           a.GetTransparency(kind) == b.GetTransparency(kind);
}
} // namespace file_ktDrawViewGrid

void ktDrawView::SetFixedGridSpacing(bool fixed)
{
    file_ktDrawViewGrid::fixedGridSpacing = fixed;
}

void ktDrawView::SetGridSpacing(KRReal sx, KRReal sy, int nx, int ny)
{
    if (sx.value != gridStepX_.value || sy.value != gridStepY_.value || nx != gridSubdivisionsX_ ||
        ny != gridSubdivisionsY_)
        gridBitmapStale_ = true;
    gridStepX_ = sx;
    gridStepY_ = sy;
    gridSubdivisionsX_ = nx;
    gridSubdivisionsY_ = ny;
}

int ktDrawView::GetGridSubdivisions(int setting, int base, int spacingMode, int axisSelector, bool) const
{
    const ktZoom* zoom = GetZoom();
    if (!zoom)
        return setting;
    const KRReal step = GetTickSpacing(spacingMode, axisSelector);
    const s_vector pixel = zoom->GetPixelExtent();
    const double gap = base * (axisSelector == 1 ? pixel.y.value : pixel.x.value);
    return ChooseGridSubdivisions(setting, step.value, gap, spacingMode);
}

void ktDrawView::DrawGrid(wxDC* dc, bool page)
{
    using namespace file_ktDrawViewGrid;
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    if (!dc || !zoom || !document)
        return;
    const wxRect paint = GetPaintRect(page);
    const s_region world(zoom->ScreenToWorld(wxPoint(paint.x, paint.y + paint.height - 1)),
                         zoom->ScreenToWorld(wxPoint(paint.x + paint.width - 1, paint.y)));
    const s_vector pixel = zoom->GetPixelExtent();
    const double minX = kGridGap * pixel.x.value;
    const double minY = kGridGap * pixel.y.value;

    if (!fixedGridSpacing)
    {
        std::weak_ptr<ktItem> axes[2];
        document->GetAxes(axes[0], axes[1]);
        const bool graph = IsGraphDocument();
        KRReal steps[2];
        int counts[2];
        for (int axis = 0; axis < 2; ++axis)
        {
            LineAxisTickStyle style = GetLineAxisTickStyle(axes[axis]);
            if (!style.isAxis)
            {
                // Without an axis the grid follows the view's own axes record.
                style.units = axesRecord_.GetAxisUnits(DisplayKind::Axes);
                style.spacingMode = SpacingModeOfUnits(style.units);
                style.subdivisions = minorGridRecord_.GetAxisSubdivisions(DisplayKind::MinorGrid);
            }
            const int selector = graph ? axis : 3;
            steps[axis] = GetTickSpacing(style.spacingMode, selector);
            counts[axis] = GetGridSubdivisions(style.subdivisions, kGridGap, style.spacingMode, selector, page);
        }
        if (steps[0].value != gridStepX_.value || steps[1].value != gridStepY_.value)
            gridBitmapStale_ = true;
        gridStepX_ = steps[0];
        gridStepY_ = steps[1];
        gridSubdivisionsX_ = counts[0];
        gridSubdivisionsY_ = counts[1];
    }
    const double sx = gridStepX_.value;
    const double sy = gridStepY_.value;
    if (!majorGridRecord_.GetVisible(DisplayKind::MajorGrid) || !std::isfinite(sx) || !std::isfinite(sy) ||
        !(sx >= minX) || !(sy >= minY) || !(sx > 0) || !(sy > 0) || sx / pixel.x.value > kLargestCellPixels ||
        sy / pixel.y.value > kLargestCellPixels)
        return;

    const bool recordsChanged = !SameLines(majorGridRecord_, lastMajorGridRecord_, DisplayKind::MajorGrid) ||
                                !SameLines(minorGridRecord_, lastMinorGridRecord_, DisplayKind::MinorGrid) ||
                                minorGridRecord_.GetAxisSubdivisions(DisplayKind::MinorGrid) !=
                                    lastMinorGridRecord_.GetAxisSubdivisions(DisplayKind::MinorGrid) ||
                                !SameFill(backgroundRecord_, lastBackgroundRecord_, DisplayKind::Background);
    if (gridBitmapStale_ || recordsChanged || !gridTile_.IsOk())
    {
        lastMajorGridRecord_ = majorGridRecord_;
        lastMinorGridRecord_ = minorGridRecord_;
        lastBackgroundRecord_ = backgroundRecord_;
        gridBitmapStale_ = false;
        const KRReal minorX = gridSubdivisionsX_ > 0 ? KRReal(gridStepX_.value / gridSubdivisionsX_) : KRReal(0.0);
        const KRReal minorY = gridSubdivisionsY_ > 0 ? KRReal(gridStepY_.value / gridSubdivisionsY_) : KRReal(0.0);
        RenderGridTile(*zoom, gridStepX_, gridStepY_, minorX, minorY,
                       majorGridRecord_.CreatePen(DisplayKind::MajorGrid),
                       minorGridRecord_.CreatePen(DisplayKind::MinorGrid),
                       backgroundRecord_.CreateBrush(DisplayKind::Background));
    }
    if (!gridSheet_.IsOk())
        return;

    // The sheet holds cells x cells grid cells; it is laid at world multiples of its own
    // steps, so its lines still pass through the world origin.
    const double stepX = sx * gridSheetCells_.x;
    const double stepY = sy * gridSheetCells_.y;
    const double xmin = world.left.value;
    const double xmax = world.right.value;
    const double ymin = world.bottom.value;
    const double ymax = world.top.value;
    // A region far from the origin at a fine step has quotients beyond any integer: no grid
    // there rather than an overflow.
    if (!GridFitsRegion(stepX, stepY, xmin, ymin, xmax, ymax))
        return;
    const double x0 = (std::trunc(xmin / stepX) - 1) * stepX;
    const double y0 = (std::trunc(ymin / stepY) - 1) * stepY;
    const auto columns = static_cast<long long>(std::floor((xmax - x0) / stepX)) + 1;
    const auto rows = static_cast<long long>(std::floor((ymax - y0) / stepY)) + 1;
    // Through a drawing context that keeps the sheet's conversion for the graphics context
    // instead of converting it again for every sheet of every paint.
    vnDC sheets(dc);
    for (long long row = 0; row < rows; ++row)
    {
        const double y = y0 + static_cast<double>(row) * stepY;
        for (long long column = 0; column < columns; ++column)
        {
            const double x = x0 + static_cast<double>(column) * stepX;
            const wxPoint at = zoom->WorldToScreenPixel(s_point(x, y + stepY));
            sheets.DrawBitmap(gridSheet_, at, false, gridSheetConverted_);
        }
    }
}

void ktDrawView::RenderGridTile(const ktZoom& zoom, KRReal sx, KRReal sy, KRReal minorX, KRReal minorY,
                                const wxPen& majorPen, const wxPen& minorPen, const wxBrush& background)
{
    using namespace file_ktDrawViewGrid;
    ++gridTileRenders_;
    const wxPoint corner = zoom.WorldToScreenPixel(s_point(sx, sy));
    const wxPoint origin = zoom.WorldToScreenPixel(s_point(0.0, 0.0));
    const int width = std::max(1, corner.x - origin.x);
    const int height = std::max(1, std::abs(corner.y - origin.y));
    gridTile_ = wxBitmap(width, height);
    wxColour fill = BlendOverWhite(background.GetColour());
    {
        wxMemoryDC memory(gridTile_);
        memory.SetBackground(wxBrush(fill));
        memory.Clear();
        memory.SetPen(minorPen);
        if (minorX.value != 0)
        {
            const double n = std::trunc(sx.value / minorX.value);
            // More minor lines than pixels would only fill the cell.
            if (n > 0 && n <= width)
            {
                const double d = static_cast<double>(width) / n;
                for (int i = 0; static_cast<int>(i * d) < width; ++i)
                {
                    const int x = static_cast<int>(i * d);
                    memory.DrawLine(x, 0, x, height);
                }
            }
        }
        if (minorY.value != 0)
        {
            const double n = std::trunc(sy.value / minorY.value);
            if (n > 0 && n <= height)
            {
                const double d = static_cast<double>(height) / n;
                for (int i = 0; static_cast<int>(i * d) < height; ++i)
                {
                    const int y = static_cast<int>(i * d);
                    memory.DrawLine(0, y, width, y);
                }
            }
        }
        memory.SetPen(majorPen);
        const int half = majorPen.GetWidth() / 2;
        memory.DrawLine(0, half, width, half);
        memory.DrawLine(half, 0, half, height);
        memory.DrawLine(0, height - half, width, height - half);
        memory.DrawLine(width - half, 0, width - half, height);
        memory.SelectObject(wxNullBitmap);
    }

    // The sheet: copies of the cell at the cells' own pixel positions, each rounded as a
    // cell laid alone would be, so a sheet shows what its cells would.
    const s_point exact = zoom.WorldToScreen(s_point(sx, sy));
    const s_point zero = zoom.WorldToScreen(s_point(0.0, 0.0));
    const double cellX = std::fabs(exact.x.value - zero.x.value);
    const double cellY = std::fabs(exact.y.value - zero.y.value);
    const int across = std::clamp(static_cast<int>(kSheetPixels / std::max(1.0, cellX)), 1, kSheetPixels);
    const int down = std::clamp(static_cast<int>(kSheetPixels / std::max(1.0, cellY)), 1, kSheetPixels);
    gridSheetCells_ = wxSize(across, down);
    if (across == 1 && down == 1)
    {
        gridSheet_ = gridTile_;
        gridSheetConverted_ = wxGraphicsBitmap();
        return;
    }
    const wxPoint sheetCorner = zoom.WorldToScreenPixel(s_point(sx.value * across, sy.value * down));
    const int sheetWidth = std::max(1, sheetCorner.x - origin.x);
    const int sheetHeight = std::max(1, std::abs(sheetCorner.y - origin.y));
    gridSheet_ = wxBitmap(sheetWidth, sheetHeight);
    gridSheetConverted_ = wxGraphicsBitmap();
    wxMemoryDC sheet(gridSheet_);
    sheet.SetBackground(wxBrush(fill));
    sheet.Clear();
    // One row of cells, then that row copied down.
    const wxPoint top = zoom.WorldToScreenPixel(s_point(0.0, sy.value * down));
    for (int i = 0; i < across; ++i)
    {
        const wxPoint at = zoom.WorldToScreenPixel(s_point(sx.value * i, sy.value * down));
        sheet.DrawBitmap(gridTile_, at.x - origin.x, 0, false);
    }
    for (int j = 1; j < down; ++j)
    {
        const wxPoint at = zoom.WorldToScreenPixel(s_point(0.0, sy.value * (down - j)));
        sheet.Blit(0, at.y - top.y, sheetWidth, height, &sheet, 0, 0, wxCOPY);
    }
    sheet.SelectObject(wxNullBitmap);
}
