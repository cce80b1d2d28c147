#include "ui/rendering/ktPictureImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktBoxWindows.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnRectInflation.h"
#include "ui/rendering/PenAndBrushKeeper.h"
#include "ui/rendering/ktBoxEditors.h"
#include "ui/rendering/ktItemLock.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxImageEx.h"

#include <wx/bitmap.h>
#include <wx/intl.h>

#include <algorithm>

namespace file_ktPictureImage
{
// The plot window's size and frame when it opens.
const wxSize kPlotWindowSize(640, 480);
constexpr long kPlotWindowStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER;
} // namespace file_ktPictureImage

ktPictureImage::ktPictureImage() : ktResizeableBoxImage(DisplayKind::Picture) {}

wxImage ktPictureImage::MakeFadedPicture(const wxImage& picture, const wxSize& size, int transparency)
{
    if (!picture.IsOk() || size.x <= 0 || size.y <= 0)
        return wxImage();
    const int t = std::clamp(transparency, 0, 100);
    wxImage scaled = picture.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL);
    if (!scaled.IsOk())
        return wxImage();
    // A masked picture keeps its transparent pixels: its mask becomes alpha 0 first.
    if (!scaled.HasAlpha() && scaled.HasMask())
        scaled.InitAlpha();
    const std::size_t count = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
    if (scaled.HasAlpha())
    {
        unsigned char* alpha = scaled.GetAlpha();
        for (std::size_t i = 0; i < count; ++i)
            alpha[i] = static_cast<unsigned char>((100 - t) * alpha[i] / 100);
    }
    else
    {
        scaled.SetAlpha();
        std::fill_n(scaled.GetAlpha(), count, static_cast<unsigned char>((100 - t) * 255 / 100));
    }
    return scaled;
}

void ktPictureImage::DrawContent(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !dc->GetDC() || !zoom)
        return;
    const ktItemLock<ktPicture> picture(item);
    if (!picture)
        return;
    wxRect pixels;
    if (!GetBoxPixelRect(*picture.Get(), *zoom, pixels))
        return;
    dc->recorder.SetCurrentTarget(ktBoxTargetId::Rectangle);
    if (dc->drawing)
    {
        const ktDisplayProperties& properties = picture->GetDisplayProperties();
        const std::shared_ptr<wxImageEx> image =
            picture->GetImageVariant(properties.GetAngleDegrees(GetDisplayKind()));
        if (image && image->IsOk())
        {
            const wxImage faded =
                MakeFadedPicture(*image, pixels.GetSize(), properties.GetTransparency(GetDisplayKind()));
            if (faded.IsOk())
                dc->GetDC()->DrawBitmap(wxBitmap(faded), pixels.x, pixels.y, false);
        }
    }
    dc->RecordRect(pixels.x, pixels.y, pixels.width, pixels.height);
}

std::shared_ptr<ktItemTarget> ktPictureImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                                        int targetId)
{
    if (auto pin = ktResizeableBoxImage::GetTarget(item, targetRect, targetId))
        return pin;
    return std::make_shared<ktPictureItemTarget>(item, targetId);
}

std::shared_ptr<ktEditRequest> ktPictureItemTarget::Activate(ktDoc* document, const ktZoom* /*zoom*/)
{
    // The bracket is opened as every box edit opens one; a picture has nothing to edit, so it
    // closes unchanged and leaves no step.
    const ktDocEditGuard bracket(document, _("Edit Picture"));
    return nullptr;
}

ktPlotBoxImage::ktPlotBoxImage() : ktResizeableBoxImage(DisplayKind::Plots) {}

void ktPlotBoxImage::DrawContent(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    const ktItemLock<ktPlotBox> box(item);
    wxRect pixels;
    double zoomFactor = 1.0;
    if (!box || !StartBoxContent(dc, zoom, *box.Get(), pixels, zoomFactor))
        return;
    box->scale = zoomFactor;

    if (dc->drawing)
    {
        wxDC& target = *dc->GetDC();
        PenAndBrushKeeper keeper(*dc);
        const BoxTextKeeper text(target);

        const ktDisplayProperties properties = box->GetDisplayProperties();
        const ktDisplayKind kind = box->GetDisplayKind();
        std::shared_ptr<ktPlotData> plot = box->GetPlot();
        if (plot)
        {
            // The window recomputes whenever it is handed its data, so only a change is handed.
            const ktPlotProperties look = properties.GetPlotProperties(kind);
            if (!(plot->properties == look))
            {
                plot->properties = look;
                box->SetPlot(plot);
            }
        }
        const unsigned char alpha = static_cast<unsigned char>(TransparencyToAlpha(properties.GetTransparency(kind)));
        wxRect area = pixels;
        if (frame)
        {
            target.SetPen(wxPen(ColourWithAlpha(*wxBLACK, alpha), kFrameWidth, wxPENSTYLE_SOLID));
            target.SetBrush(wxBrush(ColourWithAlpha(*wxWHITE, alpha), wxBRUSHSTYLE_SOLID));
            target.DrawRectangle(pixels);
            InflateRectUniform(area, -kFrameInset);
        }
        if (plot && !plot->properties.title.empty() && plot->properties.titleFont.IsOk())
        {
            const int band = DrawBoxTitle(target, pixels, plot->properties.title, plot->properties.titleFont,
                                          plot->properties.titleColour, alpha, zoomFactor);
            area.y += band;
            area.height = std::max(0, area.height - band);
        }
        box->Draw(target, area, alpha);
        box->SetPlotArea(area);
    }
    dc->RecordRect(pixels.x, pixels.y, pixels.width, pixels.height);
}

std::shared_ptr<ktItemTarget> ktPlotBoxImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                                        int targetId)
{
    if (auto pin = ktResizeableBoxImage::GetTarget(item, targetRect, targetId))
        return pin;
    return std::make_shared<ktPlotBoxItemTarget>(item, targetId);
}

std::shared_ptr<ktEditRequest> ktPlotBoxItemTarget::Activate(ktDoc* document, const ktZoom* zoom)
{
    const ktItemLock<ktPlotBox> box(item);
    if (!box)
        return nullptr;
    ktDocEditGuard bracket(document, _("Edit Plot"));
    const std::shared_ptr<ktPlotData> before = box->GetPlot();
    // The window edits a copy: what it changes in place stays out of the box unless kept.
    auto copy = before ? std::make_shared<ktPlotData>(*before) : std::make_shared<ktPlotData>();
    wxSize plotSize;
    if (zoom)
    {
        const wxRealRect view = box->GetRect(*zoom);
        plotSize = zoom->ViewRectToPixelRect(wxRect2DDouble(view.x, view.y, view.width, view.height)).GetSize();
    }
    using namespace file_ktPictureImage;
    ktPlotEditDialog dialog(document, copy, copy->bounds, plotSize, wxID_ANY, PlotCaption(*copy), wxDefaultPosition,
                            kPlotWindowSize, kPlotWindowStyle, "dialogBox");
    if (RunModal(dialog) == wxID_OK && dialog.GetPlot())
    {
        const std::shared_ptr<ktPlotData> edited = dialog.GetPlot();
        ktDisplayProperties properties = box->GetDisplayProperties();
        properties.SetPlotProperties(edited->properties);
        box->SetDisplayProperties(properties);
        box->SetPlot(edited);
        if (document)
            document->Modify(true);
        bracket.unchanged = 0;
    }
    else
    {
        box->SetPlot(before);
    }
    return nullptr;
}
