#include "ui/rendering/ktTableBoxImage.h"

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

#include <wx/intl.h>

#include <algorithm>

namespace file_ktTableBoxImage
{
const wxSize kTableWindowSize(640, 480);
constexpr long kTableWindowStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER;

// The grid's cell background where there is a grid, else white.
wxColour TableBackground(const ktTableBox& box)
{
    if (const auto table = box.GetTableWindow())
    {
        const wxColour colour = table->GetCellBackgroundColour();
        if (colour.IsOk())
            return colour;
    }
    return *wxWHITE;
}
} // namespace file_ktTableBoxImage

ktTableBoxImage::ktTableBoxImage() : ktResizeableBoxImage(DisplayKind::Table) {}

void ktTableBoxImage::DrawContent(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    const ktItemLock<ktTableBox> box(item);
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
        const std::shared_ptr<ktTableData> data = box->GetVisualOutputData();
        if (data)
        {
            // The grid rebuilds itself whenever it is handed its data, so only a change is handed.
            const ktTableProperties look = properties.GetTableProperties(kind);
            if (!(data->properties == look))
            {
                data->properties = look;
                box->SetTableData(data);
            }
        }
        const unsigned char alpha = static_cast<unsigned char>(TransparencyToAlpha(properties.GetTransparency(kind)));
        target.SetPen(wxPen(ColourWithAlpha(*wxBLACK, alpha), kFrameWidth, wxPENSTYLE_SOLID));
        target.SetBrush(wxBrush(ColourWithAlpha(*wxWHITE, alpha), wxBRUSHSTYLE_SOLID));
        target.DrawRectangle(pixels);
        wxRect inner = InflatedRectCopy(pixels, -kGridInset);

        if (data && !data->properties.title.empty() && data->properties.titleFont.IsOk())
        {
            const wxColour background = file_ktTableBoxImage::TableBackground(*box.Get());
            const int band = DrawBoxTitle(target, pixels, data->properties.title, data->properties.titleFont,
                                          data->properties.titleColour, alpha, zoomFactor, &background);
            inner.y += band;
            inner.height = std::max(0, inner.height - band);
        }

        if (inner.width > 0 && inner.height > 0)
        {
            const wxPoint origin = target.GetDeviceOrigin();
            target.SetDeviceOrigin(origin.x + inner.x, origin.y + inner.y);
            box->Draw(target, wxRect(0, 0, inner.width, inner.height), alpha);
            target.SetDeviceOrigin(origin.x, origin.y);
        }
    }
    dc->RecordRect(pixels.x, pixels.y, pixels.width, pixels.height);
}

std::shared_ptr<ktItemTarget> ktTableBoxImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                                         int targetId)
{
    if (auto pin = ktResizeableBoxImage::GetTarget(item, targetRect, targetId))
        return pin;
    return std::make_shared<ktTableBoxItemTarget>(item, targetId);
}

std::shared_ptr<ktEditRequest> ktTableBoxItemTarget::Activate(ktDoc* document, const ktZoom* /*zoom*/)
{
    const ktItemLock<ktTableBox> box(item);
    if (!box)
        return nullptr;
    ktDocEditGuard bracket(document, _("Edit Table"));
    const std::shared_ptr<ktTableData> before = box->GetVisualOutputData();
    // The window edits a copy: what it changes in place stays out of the box unless kept.
    auto copy = before ? std::make_shared<ktTableData>(*before) : std::make_shared<ktTableData>();
    using namespace file_ktTableBoxImage;
    ktTableEditDialog dialog(document, nullptr, copy, wxID_ANY, TableCaption(*copy), wxDefaultPosition,
                             kTableWindowSize, kTableWindowStyle, "dialogBox");
    if (RunModal(dialog) == wxID_OK && dialog.GetData())
    {
        const std::shared_ptr<ktTableData> edited = dialog.GetData();
        ktDisplayProperties properties = box->GetDisplayProperties();
        properties.SetTableProperties(edited->properties);
        box->SetDisplayProperties(properties);
        box->SetTableData(edited);
        if (document)
            document->Modify(true);
        bracket.unchanged = 0;
    }
    else
    {
        box->SetTableData(before);
    }
    return nullptr;
}
