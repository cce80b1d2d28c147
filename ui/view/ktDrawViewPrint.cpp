// The members of ktDrawView that print and preview the figure, edit the document's page
// set-up, and fit the figure or the view to the page, the drawing or a dragged rectangle.
//
// The page set-up's printable area, in millimetres, is directly a rectangle in view units (one
// view unit is one millimetre of paper at zoom 1), so the page commands fit that rectangle as
// the drawing commands fit the drawing's extent.

#include "document/display/ktUserNotifier.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/PageSetup.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/toolkit/ktPreviewOwner.h"
#include "ui/toolkit/wxPrintPreviewEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewPrintout.h"
#include "ui/view/ktModeFactory.h"
#include "ui/view/ktViewFrame.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/print.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace file_ktDrawViewPrint
{
// The margin a fitted rectangle keeps: it is grown by a tenth about its centre.
constexpr double kFitMargin = 1.1;
// A drawing this small both ways (view units) is not zoomed to: it would fill the window
// with a dot.
constexpr double kSmallestZoomedExtent = 15.0;

struct NamedCommand
{
    const char* command;
    ktDrawView::CommandHandler handler;
};

const NamedCommand kNamedCommands[] = {
    {"VIEW_ZOOM_PAGE", &ktDrawView::OnZoomPage},
    {"GEOMETRY_SCALE_PAGE", &ktDrawView::OnScaleGeometryToPage},
    {"VIEW_ZOOM_FIT", &ktDrawView::OnZoomFit},
    {"VIEW_ZOOM_SELECTION", &ktDrawView::OnZoomSelection},
    {"GEOMETRY_SCALE_SELECTION", &ktDrawView::OnScaleGeometrySelection},
    {"VIEW_BUTTON_ZOOM_FIT", &ktDrawView::OnZoomFitButton},
    {"VIEW_BUTTON_ZOOM_PAGE", &ktDrawView::OnZoomPageButton},
    {"VIEW_BUTTON_ZOOM_SELECTION", &ktDrawView::OnZoomSelectionButton},
};

struct StockCommand
{
    int id;
    ktDrawView::CommandHandler handler;
};

const StockCommand kStockCommands[] = {
    {wxID_PRINT_SETUP, &ktDrawView::OnPageSetup},
    {wxID_PRINT, &ktDrawView::OnPrint},
    {wxID_PREVIEW, &ktDrawView::OnPrintPreview},
};

// The document's printable area as a view rectangle; empty for a page set-up without paper.
wxRealRect PrintableArea(const ktDoc& document)
{
    const wxRect area = document.GetPageSetupData().GetPrintableRect();
    if (area.width <= 0 || area.height <= 0)
        return wxRealRect();
    return wxRealRect(area.x, area.y, area.width, area.height);
}

// What the preview holds of the view: gone with the view, so a preview that outlives its
// document tells nobody.
class PreviewLink final : public ktPreviewOwner
{
public:
    explicit PreviewLink(ktDrawView& view) : view_(view) {}
    ~PreviewLink() = default;
    void MarkForRefresh() override
    {
        view_.MarkGridStale();
        view_.RefreshCanvas();
    }

private:
    ktDrawView& view_;
};
} // namespace file_ktDrawViewPrint

ktDrawView::CommandHandler ktDrawView::FindPrintCommandHandler(const char* command, int* events)
{
    for (const file_ktDrawViewPrint::NamedCommand& entry : file_ktDrawViewPrint::kNamedCommands)
        if (std::strcmp(entry.command, command) == 0)
        {
            if (events)
                *events = MenuCommand | ButtonCommand;
            return entry.handler;
        }
    return nullptr;
}

ktDrawView::CommandHandler ktDrawView::FindPrintStockHandler(int id, int* events)
{
    for (const file_ktDrawViewPrint::StockCommand& entry : file_ktDrawViewPrint::kStockCommands)
        if (entry.id == id)
        {
            if (events)
                *events = MenuCommand;
            return entry.handler;
        }
    return nullptr;
}

wxPrintout* ktDrawView::CreatePrintout(int mode)
{
    wxString title;
    if (ktDoc* document = GetDoc())
        title = wxFileName(document->GetFilename()).GetFullName();
    return new Printout(this, title, mode == -1 ? 2 : mode);
}

void ktDrawView::OnPageSetup(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    ktViewFrame* frame = GetMainFrame();
    wxPageSetupDialogEx dialog(frame ? frame->GetFrameWindow() : nullptr, &document->GetPageSetupData());
    if (dialog.ShowModal() != wxID_OK)
        return;
    document->Modify(true);
    document->SetPageSetupData(dialog.GetPageSetupDialogData());
    document->UpdateAllViews();
}

void ktDrawView::OnPrint(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    const int mode = HasSemiTransparentItems();
    wxPrintDialogData data(document->GetPageSetupData().GetPrintData());
    wxPrinter printer(&data);
    std::unique_ptr<wxPrintout> printout(CreatePrintout(mode));
    if (!printer.Print(canvas_, printout.get(), true) && wxPrinter::GetLastError() == wxPRINTER_ERROR)
        NotifyUser(wxGetTranslation("Printing error"), wxGetTranslation("Printing"), wxOK);
}

void ktDrawView::OnPrintPreview(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    gridBitmapStale_ = true;
    wxPrintDialogData data(document->GetPageSetupData().GetPrintData());
    const int mode = HasSemiTransparentItems();
    if (!previewLink_)
        previewLink_ = std::make_shared<file_ktDrawViewPrint::PreviewLink>(*this);
    auto* preview = new wxPrintPreviewEx(CreatePrintout(0), CreatePrintout(mode), &data, previewLink_.get());
    if (!preview->IsOk())
    {
        delete preview;
        return;
    }
    auto* frame = new wxPreviewFrame(preview, canvas_, wxGetTranslation("Print Preview"), wxPoint(100, 100),
                                     wxSize(600, 650), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show();
    gridBitmapStale_ = true;
}

void ktDrawView::OnZoomPage(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!GetZoom() || !document)
        return;
    wxRealRect area = file_ktDrawViewPrint::PrintableArea(*document);
    if (area.width <= 0 || area.height <= 0)
        return;
    area.ScaleAboutCentre(file_ktDrawViewPrint::kFitMargin);
    ZoomToRect(area);
    UpdateScrollRange();
    document->Modify(true);
}

void ktDrawView::OnScaleGeometryToPage(wxCommandEvent& event)
{
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    if (!zoom || !document)
        return;
    const wxRealRect extent = GetDrawingExtentView();
    if (!(extent.width > 0) || !(extent.height > 0))
        return;
    ktDocEditGuard bracket(document, wxGetTranslation("Scale Geometry To Page"));
    const wxRealRect page = file_ktDrawViewPrint::PrintableArea(*document);
    if (page.width <= 0 || page.height <= 0)
        return;
    const double factor = std::min(page.width / extent.width, page.height / extent.height);
    // The extent's centre in whole view units, as a pixel-aligned rectangle would give it.
    const s_point centre(std::trunc(extent.x + extent.width / 2), std::trunc(extent.y + extent.height / 2));
    const s_point world = zoom->ViewToWorld(centre);
    const double scale = zoom->GetModelScaleX() * factor;
    if (!ktZoom::IsValidScale(scale, scale))
        return;
    {
        ktZoom::ChangeBatch batch(zoom, zoom_change::ModelScale | zoom_change::Pan);
        zoom->SetModelScale(scale, scale);
        const s_point pageCentre(page.x + page.width * 0.5, page.y + page.height * 0.5);
        zoom->ShiftModel(pageCentre - zoom->WorldToView(world));
    }
    OnZoomPage(event);
    AdjustAttachedItemsForScale(1.0, factor);
    UpdateScrollRange();
    document->Modify(true);
    bracket.unchanged = 0;
    OnUpdate(this, nullptr);
}

void ktDrawView::OnZoomFit(wxCommandEvent&)
{
    if (!GetZoom() || !canvas_)
        return;
    wxRealRect extent = GetDrawingExtentView();
    using file_ktDrawViewPrint::kSmallestZoomedExtent;
    if (!(extent.width > 0) || !(extent.height > 0) ||
        (extent.width <= kSmallestZoomedExtent && extent.height <= kSmallestZoomedExtent))
        return;
    extent.ScaleAboutCentre(file_ktDrawViewPrint::kFitMargin);
    // The transform's listener tells the frame of the new factor.
    ZoomToRect(extent);
    UpdateScrollRange();
    if (ktDoc* document = GetDoc())
        document->Modify(true);
}

void ktDrawView::OnZoomSelection(wxCommandEvent&)
{
    PushMode(GetModeFactory().CreateZoomSelectMode(*this, false));
}

void ktDrawView::OnScaleGeometrySelection(wxCommandEvent&)
{
    PushMode(GetModeFactory().CreateZoomSelectMode(*this, true));
}

void ktDrawView::OnZoomFitButton(wxCommandEvent& event)
{
    if (PrefersGeometryMove())
        ScaleGeometryToFit();
    else
        OnZoomFit(event);
}

void ktDrawView::OnZoomPageButton(wxCommandEvent& event)
{
    if (PrefersGeometryMove())
        OnScaleGeometryToPage(event);
    else
        OnZoomPage(event);
}

void ktDrawView::OnZoomSelectionButton(wxCommandEvent& event)
{
    if (PrefersGeometryMove())
        OnScaleGeometrySelection(event);
    else
        OnZoomSelection(event);
    UpdateScrollRange();
}

void ktDrawView::ZoomToPixelRect(int x, int y, int width, int height)
{
    ktZoom* zoom = GetZoom();
    if (width <= 0 || height <= 0 || !zoom)
        return;
    const s_point a = zoom->ScreenToView(wxPoint(x, y));
    const s_point b = zoom->ScreenToView(wxPoint(x + width - 1, y + height - 1));
    ZoomToRect(wxRealRect(wxRealPoint(a.x.value, a.y.value), wxRealPoint(b.x.value, b.y.value)));
}
