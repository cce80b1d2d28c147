#pragma once

// A bitmap loaded through the toolkit's virtual file system, so that pictures can come from
// the resource archive ("res.zip#zip:name") as well as from plain files. The picture's format
// is recognised from its bytes, whatever type is asked for.

#include <wx/bitmap.h>

class wxBitmapFS : public wxBitmap
{
public:
    wxBitmapFS() = default;
    // Loads at once; an invalid bitmap when that fails.
    wxBitmapFS(const wxString& location, wxBitmapType type);

    // False, leaving the bitmap as it was, when the picture does not load.
    bool LoadFile(const wxString& location, wxBitmapType type = wxBITMAP_DEFAULT_TYPE) override;
};
