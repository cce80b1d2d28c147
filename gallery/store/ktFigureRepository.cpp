#include "gallery/store/ktFigureRepository.h"

#include "document/display/ktUserNotifier.h"
#include "ui/toolkit/PictureCheck.h"

#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <optional>

ktRepositoryObject::ktRepositoryObject() = default;
ktRepositoryObject::~ktRepositoryObject() = default;

ktRepositoryFigure::ktRepositoryFigure() = default;
ktRepositoryFigure::~ktRepositoryFigure() = default;

ktAbstractFigureRepository::~ktAbstractFigureRepository() = default;

wxBitmap PictureFromPngBytes(const unsigned char* bytes, std::size_t size)
{
    PictureFormat format = PictureFormat::unknown;
    wxString problem;
    if (!bytes || size == 0 || !CheckPictureBytes(bytes, size, format, problem) || format != PictureFormat::png)
        return wxBitmap();
    wxMemoryInputStream stream(bytes, size);
    wxImage image;
    {
        wxLogNull quiet;
        if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG) || !image.IsOk())
            return wxBitmap();
    }
    return wxBitmap(image);
}

namespace gallery_references
{
// The value of the hexadecimal digits text[from, from + count), or none when one is not a digit.
std::optional<unsigned> HexValue(const wxString& text, size_t from, size_t count)
{
    unsigned value = 0;
    for (size_t k = from; k < from + count; ++k)
    {
        const wxUniChar c = text[k];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c.GetValue() - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c.GetValue() - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c.GetValue() - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

bool IsHighSurrogate(unsigned code) { return code >= 0xD800 && code <= 0xDBFF; }
bool IsLowSurrogate(unsigned code) { return code >= 0xDC00 && code <= 0xDFFF; }

// The code of a four-digit reference "&#xHHHH;" at position i, or none. The encoder writes
// four digits only from U+1000 up, so a leading zero marks no reference of its.
std::optional<unsigned> FourDigitReference(const wxString& text, size_t i)
{
    if (i + 8 > text.length() || text[i] != '&' || text[i + 1] != '#' || text[i + 2] != 'x' ||
        text[i + 7] != ';' || text[i + 3] == '0')
        return std::nullopt;
    return HexValue(text, i + 3, 4);
}
} // namespace gallery_references

wxString ktAbstractFigureRepository::decodeCharacterReferences(const wxString& text) const
{
    using namespace gallery_references;
    if (text.length() < 7)
        return text;
    wxString decoded;
    decoded.reserve(text.length());
    bool reported = false;
    size_t i = 0;
    while (i + 7 <= text.length())
    {
        const bool opens = text[i] == '&' && text[i + 1] == '#' && text[i + 2] == 'x';
        if (opens && text[i + 6] == ';')
        {
            if (const std::optional<unsigned> code = HexValue(text, i + 3, 3))
                decoded += wxUniChar(*code);
            else if (!reported)
            {
                NotifyUser("hex conversion failed on import to local repository", "Message", wxOK | wxCENTRE);
                reported = true;
            }
            i += 7;
            continue;
        }
        if (const std::optional<unsigned> code = opens ? FourDigitReference(text, i) : std::nullopt)
        {
            i += 8;
            if (IsHighSurrogate(*code))
            {
                const std::optional<unsigned> low = FourDigitReference(text, i);
                if (low && IsLowSurrogate(*low))
                {
                    decoded += wxUniChar(0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00));
                    i += 8;
                }
                else
                    decoded += wxUniChar(0xFFFD);
            }
            else if (IsLowSurrogate(*code))
                decoded += wxUniChar(0xFFFD);
            else
                decoded += wxUniChar(*code);
            continue;
        }
        decoded += text[i];
        ++i;
    }
    decoded += text.Mid(i);
    return decoded;
}
