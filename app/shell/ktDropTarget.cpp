#include "app/shell/ktDropTarget.h"

#include "document/display/ktUserNotifier.h"
#include "document/model/ktRegularFile.h"
#include "document/model/ktWorkspace.h"
#include "ui/toolkit/PictureCheck.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/view/ktDrawView.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <vector>

namespace file_ktDropTarget
{
// The picture types a drop inserts; ".jpeg" and ".tif" are not among them.
const char* const kPictureExtensions[] = {"png", "gif", "jpg", "bmp", "tiff"};

// The file's bytes when it is a regular file no larger than a picture may be; empty otherwise
// (a FIFO named like a picture is refused before it could block the main thread).
std::vector<unsigned char> ReadPictureBytes(const wxString& path)
{
    wxLogNull quiet;
    const int descriptor = OpenRegularFileForReading(path);
    if (descriptor < 0)
        return {};
    wxFile file(descriptor);
    const wxFileOffset length = file.Length();
    if (length <= 0 || static_cast<std::uint64_t>(length) > kMaxPictureBytes)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    // A failed read answers wxInvalidOffset (negative): only a whole read counts.
    if (file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return {};
    return bytes;
}
} // namespace file_ktDropTarget

using namespace file_ktDropTarget;

ktDropTarget::ktDropTarget(wxDocManager* manager) : manager_(manager) {}

ktDropTarget::Kind ktDropTarget::Classify(const wxString& path) const
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    for (const char* picture : kPictureExtensions)
        if (extension == picture)
            return Kind::Picture;
    // Only what a template takes is opened: a type without one would make a document that
    // reads nothing.
    if (manager_ && !extension.empty() && manager_->FindTemplateForPath(path))
        return Kind::Document;
    return Kind::Ignored;
}

bool ktDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    bool taken = false;
    wxArrayString refused;
    for (const wxString& path : files)
    {
        bool done = false;
        switch (Classify(path))
        {
        case Kind::Picture:
            done = InsertPicture(path);
            break;
        case Kind::Document:
            // A document that cannot be read says so itself.
            if (OpenDocument(path))
                taken = true;
            continue;
        case Kind::Ignored:
            break;
        }
        if (done)
            taken = true;
        else
            refused.Add(wxFileName(path).GetFullName());
    }
    if (!refused.empty())
    {
        const wxString name = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
        NotifyUser(wxGetTranslation("These dropped files were not taken: only pictures (PNG, GIF, JPG, BMP, TIFF) "
                                    "with a drawing open, and documents, can be dropped.") +
                       "\n\n" + wxJoin(refused, '\n', '\0'),
                   name.empty() ? wxGetTranslation("Drop Files") : name, wxOK | wxICON_INFORMATION);
    }
    return taken;
}

bool ktDropTarget::InsertPicture(const wxString& path)
{
    auto* view = manager_ ? dynamic_cast<ktDrawView*>(manager_->GetCurrentView()) : nullptr;
    if (!view)
        return false;
    const std::vector<unsigned char> bytes = ReadPictureBytes(path);
    if (bytes.empty())
        return false;
    // The decoder allocates what the header declares: the header is checked first.
    PictureFormat format = PictureFormat::unknown;
    wxString problem;
    if (!CheckPictureBytes(bytes.data(), bytes.size(), format, problem))
        return false;
    wxImage image;
    {
        wxLogNull quiet;
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        if (!image.LoadFile(stream, PictureBitmapType(format)))
            return false;
    }
    return view->PasteImage(image);
}

bool ktDropTarget::OpenDocument(const wxString& path)
{
    wxDocument* document = manager_->CreateDocument(path, wxDOC_SILENT);
    if (!document)
        return false;
    // A dropped workbook becomes the one the user works in, as when it is opened.
    if (dynamic_cast<ktWorkspace*>(document))
        if (auto* manager = dynamic_cast<wxDocManagerEx*>(manager_))
        {
            manager->SetWorkbookPath(document->GetFilename());
            manager->SetAnyModified(false);
        }
    return true;
}
