#pragma once

// The toolkit printout through which a draw view is printed and previewed. A figure always
// fits on one page. The view draws the page in printer pixels (ktDrawView::RenderPrintPage),
// so the printout scales that page onto its device by the device's width over the page's.
//
// Modes: 0 draws through an anti-aliasing graphics context when the device is a memory device
// (the preview's bitmap), else directly; 1 draws into a page-sized bitmap through such a
// context and copies the bitmap to the device, for a printer that cannot blend
// semi-transparent items; 2 draws directly. Any other mode draws nothing.

#include "ui/view/ktDrawView.h"

#include <wx/print.h>

class ktDrawView::Printout : public wxPrintout
{
public:
    // The view is not owned: the printout lives only as long as a print or preview that the
    // view started.
    Printout(ktDrawView* view, const wxString& title, int mode);

    int GetMode() const { return mode_; }
    // One page, always.
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
    bool HasPage(int page) override { return page == 1; }
    // True in every case; nothing is drawn without a device or a view.
    bool OnPrintPage(int page) override;

private:
    ktDrawView* view_;
    int mode_;
};
