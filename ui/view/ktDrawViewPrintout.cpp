// The printout of ktDrawView: the scale of the page on its device and the three ways to draw it.

#include "ui/view/ktDrawViewPrintout.h"

#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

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

bool ktDrawView::Printout::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    if (!dc || !view_)
        return true;
    int pageWidth = 0;
    int pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    if (pageWidth <= 0 || pageHeight <= 0)
        return true;
    // The preview's device is its bitmap, smaller than the page; a printer's is the page.
    const float scale = static_cast<float>(dc->GetSize().x) / static_cast<float>(pageWidth);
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
    {
        wxBitmap page(pageWidth, pageHeight);
        if (!page.IsOk())
            break;
        {
            wxMemoryDC memory(page);
            wxGCDCEx smooth(memory);
            smooth.SetUnderlyingDC(&memory);
            smooth.SetBackground(*wxWHITE_BRUSH);
            smooth.Clear();
            view_->RenderPrintPage(&smooth, scale, this);
        }
        dc->DrawBitmap(page, 0, 0, false);
        break;
    }
    case 2:
        view_->RenderPrintPage(dc, scale, this);
        break;
    default:
        break;
    }
    return true;
}
