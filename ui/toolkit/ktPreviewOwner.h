#pragma once

// What the print preview (wxPrintPreviewEx) needs of the draw view that opened it: the view
// caches what it computed for painting at one scale, so the preview marks it whenever the
// preview's zoom changes and when the preview goes away, and the view recomputes at its next
// paint. The view implements it.
//
// The preview lives in a window of its own and may outlive the view (the document can be
// closed while its preview is open), so the preview holds the view only as a weak
// reference, which this class's toolkit base clears when the view is destroyed.

#include <wx/tracker.h>

class ktPreviewOwner : public wxTrackable
{
public:
    // Sets the view's refresh flag.
    virtual void MarkForRefresh() = 0;

protected:
    ktPreviewOwner() = default;
    ~ktPreviewOwner() = default;
};
