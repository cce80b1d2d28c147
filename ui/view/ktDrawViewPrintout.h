#pragma once

// The toolkit printout through which a draw view is printed and previewed. A figure always
// fits on one page. The view draws the page at the screen's resolution
// (ktDrawView::RenderPrintPage), so the printout scales it onto its device by the printer's
// resolution over the screen's and the device's width over the page's.
//
// Modes: 0 draws through an anti-aliasing graphics context when the device is a memory device
// (the preview's bitmap), else directly; 1 draws the page through such a context into bitmaps
// of a band of rows each and copies them to the device in turn, for a printer that cannot
// blend semi-transparent items; 2 draws directly. Any other mode draws nothing.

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
    // The user scale of the page on the device: (W / Wp) * (P / S) for a device W pixels wide,
    // a page Wp pixels wide, the printer's resolution P and the screen's S the page is drawn
    // at; 0 without a device or a page.
    float GetDeviceScale();
    // The rows of one band of the page bitmap (mode 1) for a page that wide: at most the band
    // size of four-byte pixels, at least one row.
    int BandHeight(int pageWidth) const;
    static constexpr long long kBandBytes = 16LL * 1024 * 1024;
    // Smaller bands show their seams in a test; the output is the same whatever the size.
    void SetBandBytes(long long bytes) { bandBytes_ = bytes; }

private:
    ktDrawView* view_;
    int mode_;
    long long bandBytes_ = kBandBytes;
};
