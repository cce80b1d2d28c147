#include "ui/toolkit/EllipsizeText.h"

#include <wx/dc.h>

wxString EllipsizeText(const wxString& text, wxDC* dc, int maxWidth)
{
    if (!dc)
        return wxString();
    if (dc->GetTextExtent(text).GetWidth() <= maxWidth)
        return text;
    const wxString ellipsis = "...";
    if (dc->GetTextExtent(ellipsis).GetWidth() > maxWidth)
        return wxString();
    const auto fits = [&](std::size_t length) {
        return dc->GetTextExtent(text.Left(length) + ellipsis).GetWidth() <= maxWidth;
    };
    // The longest fitting prefix lies in [fitting, tooLong): a prefix of 0 characters is "..."
    // alone, which fits; the whole text with "..." is wider than the text, which does not.
    std::size_t fitting = 0, tooLong = text.length();
    while (tooLong - fitting > 1)
    {
        const std::size_t middle = fitting + (tooLong - fitting) / 2;
        (fits(middle) ? fitting : tooLong) = middle;
    }
    return text.Left(fitting) + ellipsis;
}
