#pragma once

// Pictures of picture items and of the resources.
//
// wxImageEx: the picture of a picture item. Loading checks the encoded bytes first
// (PictureCheck.h: declared size, truncation) and then keeps the picture within 2048 pixels
// a side; the picture turns into base64 text for the document file.
// wxImageFS: a picture loaded from the toolkit's virtual file system, so that pictures and
// cursors can come from the resource archive ("res.zip#zip:name").
// Four pixel operations for the exports and the view.

#include <wx/colour.h>
#include <wx/image.h>

#include <vector>

class wxImageEx : public wxImage
{
public:
    wxImageEx() = default;
    // Shares the image's data, as the toolkit's images do.
    wxImageEx(const wxImage& image) : wxImage(image) {}

    // The only loads: the toolkit's MIME-type forms are hidden, so no picture reaches a
    // decoder unchecked. The encoded bytes are checked and decoded by their format's own
    // decoder, then LimitSize. A picture refused by the check, or not of the type asked for
    // (other than wxBITMAP_TYPE_ANY), is named in an error message (wxLogError) and answers false.
    bool LoadFile(wxInputStream& stream, wxBitmapType type = wxBITMAP_TYPE_ANY, int index = -1) override;
    // Through the stream form.
    bool LoadFile(const wxString& name, wxBitmapType type = wxBITMAP_TYPE_ANY, int index = -1) override;

    // Halves width and height together while either exceeds 2048 (never below 1 pixel) and
    // rescales once, keeping the bitmap type.
    void LimitSize();
    // JPEG for a JPEG picture, else PNG.
    wxBitmapType GetSaveType() const;
    // The picture saved in GetSaveType as base64 text; false when that text is empty.
    bool ToBase64(wxString& text) const;
    // ColouriseByBrightness on this picture, the colour's alpha as the opacity: how the image
    // buffer turns a black-on-white drawing into one in the transparency colour.
    bool ColourizeByDarkness(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha);

    // Whether the image manager may store the picture's bytes as read instead of encoding it
    // again: true for a picture made from another image or created empty, false after a load.
    bool GetKeepSourceBytes() const { return keepSourceBytes_; }

private:
    bool keepSourceBytes_ = true;
};

// The picture written in the format into bytes; false, the bytes empty, when the toolkit
// cannot write it.
bool EncodeImage(const wxImage& image, wxBitmapType type, std::vector<unsigned char>& bytes);

class wxImageFS : public wxImage
{
public:
    wxImageFS() = default;
    // Loads at once.
    wxImageFS(const wxString& location, wxBitmapType type = wxBITMAP_TYPE_ANY, int index = -1);

    using wxImage::LoadFile;
    // False when the location does not open in the virtual file system.
    bool LoadFile(const wxString& location, wxBitmapType type = wxBITMAP_TYPE_ANY, int index = -1) override;
    bool LoadFile(const wxString& location, const wxString& mimeType, int index = -1) override;
};

// Each answers false, changing nothing, for an image without pixel data; opacity runs 0 to 255.
// Every pixel takes the colour, and its alpha grows with its darkness: a black-on-white
// drawing becomes a drawing in that colour on a transparent ground.
bool ColouriseByBrightness(wxImage& image, unsigned char red, unsigned char green, unsigned char blue,
                           unsigned char opacity);
// Pixels of exactly this colour become transparent black; all others opaque.
bool MakeColourTransparent(wxImage& image, unsigned char red, unsigned char green, unsigned char blue);
// Every channel moves from the colour towards the pixel's own by opacity / 255.
bool FadeTowardsColour(wxImage& image, unsigned char opacity, const wxColour& colour);
// Foreground over background at opacity / 255; opaque.
wxColour MixColours(unsigned char opacity, const wxColour& foreground, const wxColour& background);
