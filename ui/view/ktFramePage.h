#pragma once

// A drawing view's page in the main frame's notebook: a splitter with the canvas above and,
// when open, the output pane below. The notebook owns it; it points back to its view until
// the view lets it go (ktDrawView::OnClose, the view's destructor).

#include <wx/splitter.h>

class ktDrawView;

class ktFramePage : public wxSplitterWindow
{
public:
    ktFramePage(wxWindow* parent, ktDrawView* view);

    ktDrawView* GetView() const { return view_; }
    void ForgetView() { view_ = nullptr; }

private:
    ktDrawView* view_;
};
