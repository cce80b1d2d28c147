// The members of ktDrawView that make pictures of the drawing: the raster render every bitmap
// comes from, the bitmap files and clipboard bitmaps, and the SVG, enhanced-metafile and EPS
// writers.
//
// An export never touches the screen's transform or the real window: it paints through the
// view's own transform, a copy of the screen's retargeted to the picture (GetZoom answers it
// while the export runs), and the canvas answers the picture's size as its client size, so a
// picture larger than the screen is painted whole. Everything an export changes (the own
// transform in use, the client size, the selection, a temporary selection mode, the two
// process-wide switches, the hit shapes of the last paint) is put back by ExportScope however
// the paint ends, an exception included.

#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnSVGFileDC.h"
#include "ui/drawing/vnScreenTextOutliner.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/PageSetup.h"
#include "ui/toolkit/PictureCheck.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/toolkit/wxImageEx.h"
#include "ui/toolkit/wxPostScriptDCEx.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktModeFactory.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace file_ktDrawViewExport
{
constexpr double kMillimetresPerInch = 25.4;
// The picture a raster export may make: what the program's own picture reader accepts (so a
// copied picture can be pasted back) and what a drawing surface can hold on a side.
constexpr std::uint64_t kMaxExportPixels = kMaxPicturePixels;
constexpr int kMaxExportSide = 32767;
const char* const kEpsTitle = "Plimsy EPS Exported File...";

// The rectangle with a positive width and height, whichever corner it was given from.
wxRect Normalised(const wxRect& region)
{
    wxRect rect = region;
    if (rect.width < 0)
    {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

// The region in view units: the canvas's client rectangle, or the region when it has a
// width; a region one pixel wide or high grows by a pixel on every side first.
wxRect2DDouble ExportViewRect(const ktZoom& zoom, const wxRect& canvasRect, const wxRect& region)
{
    wxRect rect = canvasRect;
    const wxRect given = Normalised(region);
    if (given.width > 0)
    {
        rect = given;
        if (rect.width == 1 || rect.height == 1)
            rect.Inflate(1, 1);
    }
    const s_point a = zoom.ScreenToView(wxPoint(rect.x, rect.y));
    const s_point b = zoom.ScreenToView(wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1));
    const double left = std::min(a.x.value, b.x.value);
    const double top = std::min(a.y.value, b.y.value);
    return wxRect2DDouble(left, top, std::abs(b.x.value - a.x.value), std::abs(b.y.value - a.y.value));
}

// How far below a whole number of pixels a side may come back from view units and still be
// that number.
constexpr double kPixelSpanTolerance = 1e-6;

// The picture's pixels at s pixels per view unit, each side truncated; -1 for a side that
// does not fit an int.
wxSize PictureSize(const wxRect2DDouble& view, double s)
{
    const auto side = [s](double length) {
        // The span comes back from view units with rounding: 200 pixels between the corners'
        // centres may come back as 199.99999, and the picture must still be 201 wide.
        const double pixels = s * length + 1 + kPixelSpanTolerance;
        return std::isfinite(pixels) && pixels < 2147483647.0 ? static_cast<int>(pixels) : -1;
    };
    return wxSize(side(view.m_width), side(view.m_height));
}

bool FitsExportLimits(const wxSize& size)
{
    return size.x > 0 && size.y > 0 && size.x <= kMaxExportSide && size.y <= kMaxExportSide &&
           static_cast<std::uint64_t>(size.x) * static_cast<std::uint64_t>(size.y) <= kMaxExportPixels;
}

// The zoom factor that gives s pixels per view unit, from the transform's own scale.
double ZoomFactorFor(const ktZoom& zoom, double s)
{
    const s_point a = zoom.ScreenToView(wxPoint(0, 0));
    const s_point b = zoom.ScreenToView(wxPoint(1000, 0));
    const double viewPerPixel = std::abs(b.x.value - a.x.value) / 1000.0;
    if (!(viewPerPixel > 0))
        return 0;
    const double pixelsPerViewUnit = 1.0 / viewPerPixel;
    return zoom.GetZoomFactor().value * s / pixelsPerViewUnit;
}

// The transform's view stage made to put s pixels on a view unit, with the view rectangle's
// top-left corner on pixel (0, 0).
void Retarget(ktZoom& zoom, const wxRect2DDouble& view, double s)
{
    zoom.ResetPan();
    zoom.SetZoomAndPan(KRReal(ZoomFactorFor(zoom, s)), s_vector(0.0, 0.0));
    const wxPoint origin = zoom.ViewToScreenPixel(s_point(0.0, 0.0));
    zoom.Pan(s_vector(-origin.x / s, -origin.y / s));
    zoom.Pan(s_vector(-view.m_x, -view.m_y));
}

// The visible region grown by k times its own size on every side (k = int(dpi / 72 + 1) - 1),
// so that what is cut to the visible region reaches the picture's edges.
void EnlargeVisibleRegion(ktZoom& zoom, double dpi)
{
    const int k = static_cast<int>(dpi / 72 + 1) - 1;
    if (k <= 0)
        return;
    wxRect visible = zoom.WorldRegionToPixelRect(zoom.GetVisibleRegion());
    visible.Inflate(k * visible.width, k * visible.height);
    zoom.SetVisibleRegion(visible);
}

void TooLarge(const wxSize& size)
{
    wxLogError(_("The picture would be %d x %d pixels, more than can be made (at most %d megapixels and %d "
                 "pixels a side). Choose a lower resolution or a smaller region."),
               size.x, size.y, static_cast<int>(kMaxExportPixels / 1000000), kMaxExportSide);
}

// The two process-wide switches of a raster paint, raised while it lives.
class RasterSwitches
{
public:
    RasterSwitches()
    {
        ktDrawView::SetFixedGridSpacing(true);
        ktDrawView::SetUseCachedTicks(true);
    }
    ~RasterSwitches()
    {
        ktDrawView::SetFixedGridSpacing(false);
        ktDrawView::SetUseCachedTicks(false);
    }
    RasterSwitches(const RasterSwitches&) = delete;
    RasterSwitches& operator=(const RasterSwitches&) = delete;
};
} // namespace file_ktDrawViewExport

// Holds the view as an export found it. Made with the parts the export changes; the
// destructor puts each back in the reverse order.
class ktDrawView::ExportScope
{
public:
    // retarget: paint through the own transform, a copy of the screen's. picture: the client
    // size the canvas answers meanwhile (wxDefaultSize: its own). plain: no selection
    // highlight and no tool overlay.
    ExportScope(ktDrawView& view, bool retarget, const wxSize& picture, bool plain)
        : view_(view), shapes_(view.shapeCache_), scrollUpdate_(view.updateScrollRangeAtNextPaint_),
          ownZoomInUse_(view.useOwnZoom_), overlaySuppressed_(view.overlaySuppressed_)
    {
        // A picture shows the figure: what a tool draws while it waits for the pointer (a
        // candidate point, the region being dragged for this very export) is no part of it.
        view_.overlaySuppressed_ = true;
        // The paint must not set the scroll bars from the picture's transform.
        view_.updateScrollRangeAtNextPaint_ = false;
        if (ktDoc* document = view_.GetDoc())
            document->InvalidateCurveCache();
        if (retarget)
        {
            *view_.ownZoom_ = *view_.canvas_->GetZoom();
            view_.useOwnZoom_ = true;
            // The grid's tile was drawn at the screen's scale.
            view_.gridBitmapStale_ = true;
        }
        if (picture != wxDefaultSize && view_.canvas_)
        {
            view_.canvas_->SetVirtualClientSize(picture);
            virtualSize_ = true;
        }
        if (!plain)
            return;
        if (ktDoc* document = view_.GetDoc(); document && !view_.selectedItemsOnly_)
        {
            selection_ = document->GetSelectionList();
            restoreSelection_ = true;
            view_.ClearSelectionAndResetMode();
        }
        // A fresh selection mode on top, without the switch's notices, so that the current
        // tool paints no overlay.
        if (view_.GetModeKind() != SelectModeKind && HasModeFactory())
        {
            selectMode_ = GetModeFactory().CreateSelectMode(view_);
            if (selectMode_)
                view_.modes_.push_front(selectMode_);
        }
    }

    ~ExportScope()
    {
        if (selectMode_)
        {
            const auto at = std::find(view_.modes_.begin(), view_.modes_.end(), selectMode_);
            if (at != view_.modes_.end())
                view_.modes_.erase(at);
        }
        if (virtualSize_ && view_.canvas_)
            view_.canvas_->SetVirtualClientSize(wxDefaultSize);
        view_.useOwnZoom_ = ownZoomInUse_;
        view_.gridBitmapStale_ = true;
        if (ktDoc* document = view_.GetDoc())
            document->InvalidateCurveCache();
        // Picking reads the shapes of the last screen paint, not the picture's.
        view_.shapeCache_ = std::move(shapes_);
        view_.updateScrollRangeAtNextPaint_ = scrollUpdate_;
        view_.overlaySuppressed_ = overlaySuppressed_;
        if (restoreSelection_)
            for (const std::weak_ptr<ktItem>& item : selection_)
                if (const std::shared_ptr<ktItem> held = item.lock())
                    held->SetSelected(true);
    }

    ExportScope(const ExportScope&) = delete;
    ExportScope& operator=(const ExportScope&) = delete;

private:
    ktDrawView& view_;
    ktItemShapeCache shapes_;
    bool scrollUpdate_;
    bool ownZoomInUse_;
    bool overlaySuppressed_;
    bool virtualSize_ = false;
    bool restoreSelection_ = false;
    std::vector<std::weak_ptr<ktItem>> selection_;
    std::shared_ptr<Mode> selectMode_;
};

// --- raster pictures ---

bool ktDrawView::RenderToImage(wxImage& image, int dpi, int type, bool resizeWindow, const wxRect& region)
{
    using namespace file_ktDrawViewExport;
    ktZoom* screen = GetZoom();
    wxBitmap placeholder(1, 1);
    wxMemoryDC surface(placeholder);
    if (!screen || !canvas_ || !surface.IsOk() || dpi <= 0)
        return false;
    const double s = dpi / kMillimetresPerInch;
    const wxRect2DDouble view = ExportViewRect(*screen, canvas_->GetClientRect(), region);
    const wxSize size = PictureSize(view, s);
    if (!FitsExportLimits(size))
    {
        TooLarge(size);
        return false;
    }
    const wxBusyCursor busy;
    try
    {
        const ExportScope scope(*this, true, resizeWindow ? size : wxDefaultSize, true);
        ktZoom& zoom = *ownZoom_;
        Retarget(zoom, view, s);
        zoom.UpdateVisibleRegion();
        EnlargeVisibleRegion(zoom, dpi);

        wxBitmap picture(size.x, size.y, wxBITMAP_SCREEN_DEPTH);
        if (!picture.IsOk())
            throw std::bad_alloc();
        surface.SelectObject(picture);
        surface.SetBackground(*wxWHITE_BRUSH);
        surface.Clear();
        {
            const RasterSwitches switches;
            wxGCDCEx smooth(surface);
            smooth.SetUnderlyingDC(&surface);
            // The canvas's caches hold pictures at the screen's scale: none here.
            canvas_->Render(&smooth, false, false);
        }
        surface.SelectObject(wxNullBitmap);
        image = picture.ConvertToImage();
    }
    catch (const std::bad_alloc&)
    {
        surface.SelectObject(wxNullBitmap);
        wxLogError(_("There is not enough memory for a picture of %d x %d pixels."), size.x, size.y);
        return false;
    }
    if (!image.IsOk())
        return false;
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
    image.SetOption(wxIMAGE_OPTION_RESOLUTION, dpi);
    if (type == BitmapJpeg)
        image.SetOption(wxIMAGE_OPTION_QUALITY, 100);
    if (type == BitmapTiff)
        image.SetOption(wxIMAGE_OPTION_TIFF_COMPRESSION, 1);
    if (resizeWindow)
        canvas_->Refresh(true);
    return true;
}

bool ktDrawView::ExportBitmap(const wxString& path, int dpi, int type, wxDataObjectComposite* composite,
                              const wxRect& region)
{
    static const wxBitmapType kFileTypes[] = {wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_TIFF,
                                              wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_XPM};
    if (type < BitmapBmp || type > BitmapClipboard)
        return false;
    wxImage image;
    if (!RenderToImage(image, dpi, type, composite == nullptr, region))
        return false;
    if (type == BitmapClipboard)
    {
        const wxBitmap bitmap(image, wxBITMAP_SCREEN_DEPTH);
        if (composite)
        {
            composite->Add(new wxBitmapDataObject(bitmap), false);
            return true;
        }
        wxClipboardLocker locker;
        if (!locker)
            return false;
        return wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
    }
    std::vector<unsigned char> bytes;
    // Beside the target first: a failed write leaves an older file as it was.
    wxTempFile file;
    const bool written = EncodeImage(image, kFileTypes[type], bytes) && file.Open(path) &&
                         file.Write(bytes.data(), bytes.size()) && file.Commit();
    if (!written)
        wxLogError(_("Cannot write the picture file \"%s\"."), path);
    return written;
}

bool ktDrawView::ExportBitmapFitted(const wxString& path, int maxWidth, int maxHeight, int type,
                                    wxDataObjectComposite* composite)
{
    const ktZoom* zoom = GetZoom();
    if (!zoom || !canvas_)
        return false;
    const wxRect2DDouble view = file_ktDrawViewExport::ExportViewRect(*zoom, canvas_->GetClientRect(), wxRect());
    if (!(view.m_width > 0) || !(view.m_height > 0))
        return false;
    const double dpi = std::min(maxWidth * file_ktDrawViewExport::kMillimetresPerInch / view.m_width,
                                maxHeight * file_ktDrawViewExport::kMillimetresPerInch / view.m_height);
    if (!(dpi >= 1) || dpi > 2147483647.0)
        return false;
    return ExportBitmap(path, static_cast<int>(dpi), type, composite, wxRect());
}

// --- vector pictures ---

bool ktDrawView::ExportSvg(const wxString& path, const wxRect& region, double resolution)
{
    using namespace file_ktDrawViewExport;
    ktZoom* screen = GetZoom();
    if (!screen || !canvas_ || !(resolution > 0))
        return false;
    const double s = resolution / kMillimetresPerInch;
    const wxRect2DDouble view = ExportViewRect(*screen, canvas_->GetClientRect(), region);
    const wxSize size = PictureSize(view, s);
    if (size.x <= 0 || size.y <= 0)
        return false;
    bool ok = false;
    {
        const ExportScope scope(*this, true, size, false);
        ktZoom& zoom = *ownZoom_;
        Retarget(zoom, view, s);
        zoom.UpdateVisibleRegion();
        EnlargeVisibleRegion(zoom, resolution);
        vnSVGFileDC file(path, size.x, size.y, resolution);
        canvas_->Render(&file, false, false);
        ok = file.IsOk();
    }
    canvas_->Refresh(true);
    if (!ok)
        wxLogError(_("Cannot write the SVG file \"%s\"."), path);
    return ok;
}

bool ktDrawView::ExportEmf(const wxString& path, const wxRect& region)
{
    const std::unique_ptr<wxEnhMetaFile> metafile = RenderMetafile(path, region);
    return metafile && metafile->IsOk() && wxFileExists(path);
}

std::unique_ptr<wxEnhMetaFile> ktDrawView::RenderMetafile(const wxString& path, const wxRect& region)
{
    if (!canvas_)
        return nullptr;
    const wxWindowUpdateLocker frozen(canvas_);
    const wxRect rect = file_ktDrawViewExport::Normalised(region);
    const ExportScope scope(*this, false, wxDefaultSize, false);
    wxEnhMetaFileDC file(path, rect.width, rect.height, wxEmptyString);
    // The region's corner at the picture's origin through the context alone: the screen's
    // transform, and so the pan, is never touched.
    file.SetDeviceOrigin(-rect.x, -rect.y);
    canvas_->Render(&file, false, false);
    return std::unique_ptr<wxEnhMetaFile>(file.Close());
}

bool ktDrawView::ExportEps(const wxString& path, const wxRect& region)
{
    using namespace file_ktDrawViewExport;
    if (!canvas_)
        return false;
    const wxWindowUpdateLocker frozen(canvas_);
    const wxSize canvasSize = canvas_->GetClientSize();
    const wxRect rect = Normalised(region);

    wxPrintData data;
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(path);
    const wxPageSetupDialogDataEx setup;
    const wxPaperSize paper = setup.GetPaperId() == wxPAPER_NOTE ? wxPAPER_LETTER : setup.GetPaperId();
    data.SetPaperId(paper);
    const wxSize paperSize = setup.GetPaperSize();

    // Text is measured as the screen measures it and written as the outlines of the screen's
    // glyphs: the base-35 fonts a reader has are narrower or wider than the screen's, and a
    // formula laid out in one and set in the other has its runs apart.
    vnScreenTextOutliner outliner;
    wxPostScriptDCEx dc(data);
    dc.GetImplEx()->SetTextOutliner(&outliner);
    // The view draws in the canvas's pixels: a font spans as many of them as on the screen.
    if (wxClientDC screen(canvas_); screen.GetPPI().y > 0)
        dc.GetImplEx()->SetTextUnitsPerPoint(screen.GetPPI().y / 72.0);
    wxString title = kEpsTitle;
    if (paperSize.x != -1 && paperSize.y != -1 && canvasSize.x > 0 && canvasSize.y > 0)
    {
        int dw = 0;
        int dh = 0;
        int mw = 0;
        int mh = 0;
        dc.GetSize(&dw, &dh);
        dc.GetSizeMM(&mw, &mh);
        if (mw > 0 && mh > 0)
        {
            const double sx = static_cast<double>(dw) / mw * paperSize.x / canvasSize.x;
            const double sy = static_cast<double>(dh) / mh * paperSize.y / canvasSize.y;
            const double scale = sx < sy ? sx : sy;
            dc.SetUserScale(scale, scale);
            const int llx = static_cast<int>(scale * rect.x);
            const int lly = static_cast<int>(dh - (rect.y + rect.height - 1) * scale);
            const int urx = static_cast<int>(scale * rect.width) + llx - 1;
            const int ury = static_cast<int>(scale * rect.height) + lly - 1;
            title += wxString::Format("\n%%%%BoundingBox: %d %d %d %d", llx, lly, urx, ury);
        }
    }
    const bool started = dc.StartDoc(title);
    if (started && dc.IsOk())
    {
        const ExportScope scope(*this, false, wxDefaultSize, false);
        // Nothing outside the bounding box reaches the file, the page boundary and grid
        // (drawn straight on the context) included.
        dc.SetClippingRegion(rect);
        const std::shared_ptr<vnDC> context = canvas_->CreateDrawingContext(&dc, false, false);
        context->clipRect = rect;
        Draw(context.get());
        dc.DestroyClippingRegion();
    }
    dc.EndDoc();
    return started && wxFileExists(path);
}

bool ktDrawView::ExportWholeDrawingEmf(const wxString& path)
{
    return ExportEmf(path, GetWholeDrawingRegion());
}

bool ktDrawView::ExportWholeDrawingEps(const wxString& path)
{
    return ExportEps(path, GetWholeDrawingRegion());
}
