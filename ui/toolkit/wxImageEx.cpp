#include "ui/toolkit/wxImageEx.h"

#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/PictureCheck.h"

#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kLargestSide = 2048;

// The whole stream, at most kMaxPictureBytes of it.
bool ReadPictureBytes(wxInputStream& stream, std::vector<unsigned char>& bytes, wxString& problem)
{
    constexpr std::size_t chunk = 65536;
    for (;;)
    {
        const std::size_t start = bytes.size();
        if (start >= kMaxPictureBytes)
        {
            problem = wxString::Format(_("The picture cannot be opened: it is larger than %zu bytes."),
                                       kMaxPictureBytes);
            return false;
        }
        bytes.resize(start + chunk);
        stream.Read(bytes.data() + start, chunk);
        const std::size_t read = stream.LastRead();
        bytes.resize(start + read);
        if (stream.Eof())
            return true;
        if (!stream.IsOk() || read == 0)
        {
            problem = _("The picture cannot be opened: its data could not be read.");
            return false;
        }
    }
}

} // namespace

bool wxImageEx::LoadFile(wxInputStream& stream, wxBitmapType type, int index)
{
    std::vector<unsigned char> bytes;
    wxString problem;
    PictureFormat format = PictureFormat::unknown;
    if (!ReadPictureBytes(stream, bytes, problem) || !CheckPictureBytes(bytes.data(), bytes.size(), format, problem))
    {
        wxLogError("%s", problem);
        return false;
    }
    // Only the decoder of the format the check read sees the bytes: another one, asked for
    // by the caller or found by the toolkit's guessing, would read them unchecked.
    const wxBitmapType checked = PictureBitmapType(format);
    if (type != wxBITMAP_TYPE_ANY && type != checked)
    {
        wxLogError("%s", _("The picture cannot be opened: its data are not in the format expected."));
        return false;
    }
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    if (!wxImage::LoadFile(memory, checked, index))
        return false;
    LimitSize();
    return true;
}

bool wxImageEx::LoadFile(const wxString& name, wxBitmapType type, int index)
{
    // The toolkit opens the file and reads it through the stream form above.
    return wxImage::LoadFile(name, type, index);
}

void wxImageEx::LimitSize()
{
    int width = GetWidth();
    int height = GetHeight();
    bool halved = false;
    while (width > kLargestSide || height > kLargestSide)
    {
        // A long thin picture keeps at least one pixel across.
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        halved = true;
    }
    if (halved)
    {
        const wxBitmapType type = GetType();
        Rescale(width, height, wxIMAGE_QUALITY_NORMAL);
        SetType(type);
    }
    keepSourceBytes_ = false;
}

wxBitmapType wxImageEx::GetSaveType() const
{
    return GetType() == wxBITMAP_TYPE_JPEG ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG;
}

bool wxImageEx::ToBase64(wxString& text) const
{
    text.clear();
    std::vector<unsigned char> bytes;
    if (!IsOk() || !EncodeImage(*this, GetSaveType(), bytes))
        return false;
    text = Base64Codec().EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
    return !text.empty();
}

bool wxImageEx::ColourizeByDarkness(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha)
{
    return ColouriseByBrightness(*this, red, green, blue, alpha);
}

bool EncodeImage(const wxImage& image, wxBitmapType type, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    wxMemoryOutputStream encoded;
    if (!image.IsOk() || !image.SaveFile(encoded, type) || encoded.GetSize() == 0)
        return false;
    bytes.resize(encoded.GetSize());
    encoded.CopyTo(bytes.data(), bytes.size());
    return true;
}

wxImageFS::wxImageFS(const wxString& location, wxBitmapType type, int index)
{
    LoadFile(location, type, index);
}

bool wxImageFS::LoadFile(const wxString& location, wxBitmapType type, int index)
{
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(location, wxFS_READ));
    wxInputStream* stream = file ? file->GetStream() : nullptr;
    if (!stream)
        return false;
    if (type != wxBITMAP_TYPE_ANY || stream->IsSeekable())
        return wxImage::LoadFile(*stream, type, index);
    // Telling the format reads ahead and steps back, which a compressed archive member
    // cannot do: it is read whole, within the pictures' bound, and told from memory.
    std::vector<unsigned char> bytes;
    wxString problem;
    if (!ReadPictureBytes(*stream, bytes, problem))
    {
        wxLogError("%s", problem);
        return false;
    }
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    return wxImage::LoadFile(memory, type, index);
}

bool wxImageFS::LoadFile(const wxString& location, const wxString& mimeType, int index)
{
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(location, wxFS_READ));
    return file && wxImage::LoadFile(*file->GetStream(), mimeType, index);
}
