// The printout of ktDrawView: the scale of the page on its device and the three ways to draw it.

#include "ui/view/ktDrawViewPrintout.h"

#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <limits>

ktDrawView::Printout::Printout(ktDrawView* view, const wxString& title, int mode)
    : wxPrintout(title), view_(view), mode_(mode)
{
}

void ktDrawView::Printout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage)
{
    *minPage = 1;
    *maxPage = 1;
    *fromPage = 1;
    *toPage = 1;
}

float ktDrawView::Printout::GetDeviceScale()
{
    wxDC* dc = GetDC();
    int pageWidth = 0;
    int pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    int printerX = 0;
    int printerY = 0;
    GetPPIPrinter(&printerX, &printerY);
    int drawnX = 0;
    int drawnY = 0;
    PrintDrawingResolution(*this, drawnX, drawnY);
    if (!dc || pageWidth <= 0 || drawnX <= 0)
        return 0;
    // The page is drawn at the screen's resolution: the printer-to-screen ratio takes it to
    // printer pixels, and the device's width over the page's to the device (the preview's
    // bitmap is smaller than the page; a printer's device is the page). A printer that does
    // not report its resolution is taken as drawn at its own.
    const float toPrinter = printerX > 0 ? static_cast<float>(printerX) / static_cast<float>(drawnX) : 1.0f;
    return static_cast<float>(dc->GetSize().x) / static_cast<float>(pageWidth) * toPrinter;
}

int ktDrawView::Printout::BandHeight(int pageWidth) const
{
    const long long row = 4LL * std::max(pageWidth, 1);
    return static_cast<int>(std::clamp<long long>(bandBytes_ / row, 1, std::numeric_limits<int>::max()));
}

bool ktDrawView::Printout::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    if (!dc || !view_)
        return true;
    int pageWidth = 0;
    int pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    const float scale = GetDeviceScale();
    if (pageWidth <= 0 || pageHeight <= 0 || !(scale > 0))
        return true;
    switch (mode_)
    {
    case 0:
        if (auto* memory = dynamic_cast<wxMemoryDC*>(dc))
        {
            wxGCDCEx smooth(*memory);
            smooth.SetUnderlyingDC(memory);
            view_->RenderPrintPage(&smooth, scale, this);
        }
        else
            view_->RenderPrintPage(dc, scale, this);
        break;
    case 1:
        // The page goes through anti-aliased bitmaps and is copied to the device band by band:
        // one bitmap of the whole page would take over a hundred megabytes at 600 dpi.
        for (int top = 0; top < pageHeight; top += BandHeight(pageWidth))
        {
            const int height = std::min(BandHeight(pageWidth), pageHeight - top);
            wxBitmap band(pageWidth, height);
            if (!band.IsOk())
                break;
            {
                wxMemoryDC memory(band);
                wxGCDCEx smooth(memory);
                smooth.SetUnderlyingDC(&memory);
                smooth.SetBackground(*wxWHITE_BRUSH);
                smooth.Clear();
                smooth.SetDeviceOrigin(0, -top);
                view_->RenderPrintPage(&smooth, scale, this);
            }
            dc->DrawBitmap(band, 0, top, false);
        }
        break;
    case 2:
        view_->RenderPrintPage(dc, scale, this);
        break;
    default:
        break;
    }
    return true;
}
