#pragma once

// The draw view's print preview: the toolkit's preview, which also tells the view that opened
// it (ktPreviewOwner) whenever its zoom is set, even to the zoom it has, and when it is
// destroyed, so that the view recomputes its cached painting state. A view that went away
// first is not told.

#include <wx/print.h>
#include <wx/weakref.h>

class ktPreviewOwner;

class wxPrintPreviewEx : public wxPrintPreview
{
public:
    // The preview takes the printouts, as the toolkit's does; the view is not owned.
    wxPrintPreviewEx(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintDialogData* data,
                     ktPreviewOwner* view);
    ~wxPrintPreviewEx() override;

    void SetZoom(int percent) override;

private:
    void MarkView();

    wxWeakRef<ktPreviewOwner> view_;
};
