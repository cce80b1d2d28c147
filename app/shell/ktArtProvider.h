#pragma once

// The program's pictures for the toolkit's own windows, above all the help window's tool bar.
// Only the identifiers of its table are answered, from PNG files of the resources; any other
// identifier, or a picture that does not load, gives the null bitmap, so the toolkit asks the
// next provider and its own art serves.

#include <wx/artprov.h>

class ktArtProvider : public wxArtProvider
{
public:
    // The picture file of the identifier; empty when the table has none.
    static wxString PictureFor(const wxArtID& id);

protected:
    // The client and size are not looked at: each picture comes in one size.
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
};
