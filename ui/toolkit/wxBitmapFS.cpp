#include "ui/toolkit/wxBitmapFS.h"

#include "ui/toolkit/wxImageEx.h"

#include <wx/log.h>

wxBitmapFS::wxBitmapFS(const wxString& location, wxBitmapType type)
{
    LoadFile(location, type);
}

bool wxBitmapFS::LoadFile(const wxString& location, wxBitmapType)
{
    wxImageFS image;
    {
        // A missing or broken picture is the caller's to report.
        wxLogNull quiet;
        if (!image.LoadFile(location, wxBITMAP_TYPE_ANY, -1) || !image.IsOk())
            return false;
    }
    *static_cast<wxBitmap*>(this) = wxBitmap(image, -1);
    return IsOk();
}
