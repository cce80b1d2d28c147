#include "ui/toolkit/wxAuiNotebookEx.h"

#include <wx/imaglist.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxAuiNotebookEx, wxAuiNotebook);

wxBEGIN_EVENT_TABLE(wxAuiNotebookEx, wxAuiNotebook)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, wxAuiNotebookEx::OnPageChangeOrClose)
    EVT_AUINOTEBOOK_PAGE_CHANGING(wxID_ANY, wxAuiNotebookEx::OnPageChangeOrClose)
wxEND_EVENT_TABLE()

wxAuiNotebookEx::wxAuiNotebookEx(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                 long style)
    : wxAuiNotebook(parent, id, position, size, style)
{
}

wxBitmap wxAuiNotebookEx::ImageAt(int index) const
{
    const wxImageList* images = GetImageList();
    if (!images || index < 0 || index >= images->GetImageCount())
        return wxNullBitmap;
    return images->GetBitmap(index);
}

bool wxAuiNotebookEx::AddPage(wxWindow* page, const wxString& caption, bool select, int imageIndex)
{
    return wxAuiNotebook::AddPage(page, caption, select, wxBitmapBundle(ImageAt(imageIndex)));
}

bool wxAuiNotebookEx::SetPageImage(size_t page, int imageIndex)
{
    if (page >= GetPageCount())
        return false;
    const wxBitmap image = ImageAt(imageIndex);
    if (!image.IsOk())
        return false;
    return SetPageBitmap(page, image);
}

void wxAuiNotebookEx::OnPageChangeOrClose(wxAuiNotebookEvent& event)
{
    if (pageLock_)
        event.Veto();
    else
        event.Skip();
}
