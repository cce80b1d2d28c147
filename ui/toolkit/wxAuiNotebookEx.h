#pragma once

// The notebook that holds one page per open document (and the output window's pages). Page
// pictures come from the toolkit notebook's own image list (SetImageList, AssignImageList),
// picked by index; an index outside the list gives no picture. While the page lock is set,
// the user can neither switch nor close pages: the notebook vetoes both requests.

#include <wx/aui/auibook.h>

class wxAuiNotebookEx : public wxAuiNotebook
{
public:
    wxAuiNotebookEx() = default;
    wxAuiNotebookEx(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE);

    using wxAuiNotebook::AddPage;
    // The page with the image list's picture at that index, or with none.
    bool AddPage(wxWindow* page, const wxString& caption, bool select, int imageIndex) override;
    // False, changing nothing, when the page or the index does not exist.
    bool SetPageImage(size_t page, int imageIndex) override;

    bool IsPageLocked() const { return pageLock_; }
    void SetPageLock(bool locked) { pageLock_ = locked; }

    void OnPageChangeOrClose(wxAuiNotebookEvent& event);

private:
    wxBitmap ImageAt(int index) const;

    bool pageLock_ = false;

    wxDECLARE_DYNAMIC_CLASS(wxAuiNotebookEx);
    wxDECLARE_EVENT_TABLE();
};
