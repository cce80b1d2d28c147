#include "ui/toolkit/wxPrintPreviewEx.h"

#include "ui/toolkit/ktPreviewOwner.h"

wxPrintPreviewEx::wxPrintPreviewEx(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintDialogData* data,
                                   ktPreviewOwner* view)
    : wxPrintPreview(printout, printoutForPrinting, data), view_(view)
{
}

wxPrintPreviewEx::~wxPrintPreviewEx()
{
    MarkView();
}

void wxPrintPreviewEx::SetZoom(int percent)
{
    MarkView();
    wxPrintPreview::SetZoom(percent);
}

void wxPrintPreviewEx::MarkView()
{
    if (ktPreviewOwner* view = view_.get())
        view->MarkForRefresh();
}
