// Document files and the clipboard: opening (one bounded read, the angle-mode pre-read, the
// converted copy), saving through a file written beside the target, and the clipboard's "XML"
// text both ways.
//
// Files and clipboard bytes come from anywhere. A .pz file is inflated once, block by block,
// and refused as soon as its text would pass the reader's cap, so a small file that inflates to
// gigabytes costs no more memory than the cap; a cut or damaged stream (a gzip file with a
// wrong check sum included) is refused whole. The parse itself is the document reader's, with
// its own limits.

#include "document/fileformat/ktDocIO.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/ktFileAngleMode.h"
#include "document/fileformat/ktViewSettingsIO.h"
#include "document/fileformat/xml/ktXMLParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktEquation.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktFileReplace.h"

#include <wx/dataobj.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/txtstrm.h>

#include <zlib.h>

#include <cstring>
#include <vector>

namespace file_ktDocFiles
{
constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::size_t kInflateBlock = 256 * 1024;

bool ReadPlain(wxFile& file, std::string& bytes, std::size_t cap)
{
    const wxFileOffset length = file.Length();
    if (length <= 0 || static_cast<std::uint64_t>(length) > cap)
        return false;
    bytes.resize(static_cast<std::size_t>(length));
    return file.Read(bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// One pass over the file: zlib or gzip, sensed from the header (window bits 15 + 32).
bool Inflate(wxFile& file, std::string& bytes, std::size_t cap)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK)
        return false;
    std::vector<unsigned char> input(kReadBlock);
    std::vector<unsigned char> output(kInflateBlock);
    int state = Z_OK;
    bool failed = false;
    while (state != Z_STREAM_END && !failed)
    {
        const ssize_t got = file.Read(input.data(), input.size());
        // No more bytes before the stream's end: a cut file.
        if (got <= 0)
        {
            failed = true;
            break;
        }
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(got);
        // Until the block is used up: a full output buffer may hide more.
        do
        {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            state = inflate(&stream, Z_NO_FLUSH);
            if (state == Z_BUF_ERROR)
                state = Z_OK;
            if (state != Z_OK && state != Z_STREAM_END)
            {
                failed = true;
                break;
            }
            const std::size_t produced = output.size() - stream.avail_out;
            if (produced > cap - bytes.size())
            {
                failed = true;
                break;
            }
            bytes.append(reinterpret_cast<const char*>(output.data()), produced);
        } while (stream.avail_out == 0 && state != Z_STREAM_END);
    }
    inflateEnd(&stream);
    return !failed && state == Z_STREAM_END && !bytes.empty();
}

// The name the document takes: the workbook member's while one is opened, else the file's.
wxString DocumentFileName(const wxString& path)
{
    const wxString member = GetOpeningMemberName();
    return wxFileName(member.empty() ? path : member).GetFullName();
}

bool ReadViews(ktDoc& document, const std::string& bytes)
{
    for (wxView* view : document.GetViewsVector())
        if (auto* settings = dynamic_cast<ktViewSettingsIO*>(view))
            if (!settings->ReadViewSettings(bytes.data(), bytes.size()))
                return false;
    return true;
}

wxString WritingFailure(const wxString& path)
{
    return wxString::Format(wxGetTranslation("The figure could not be saved to \"%s\": some of its items cannot be "
                                             "written to a file yet. The figure stays open and unsaved, and the "
                                             "file is unchanged."),
                            path);
}
// Gives the document the file's name and title while it is written, and its own back after.
class SavedNameScope
{
public:
    SavedNameScope(ktDoc& document, const wxString& path)
        : document_(document), path_(document.GetFilename()), title_(document.GetTitle())
    {
        document_.SetFilename(path, false);
        document_.SetTitle(wxFileName(path).GetFullName());
    }
    ~SavedNameScope()
    {
        document_.SetFilename(path_, false);
        document_.SetTitle(title_);
    }
    SavedNameScope(const SavedNameScope&) = delete;
    SavedNameScope& operator=(const SavedNameScope&) = delete;

private:
    ktDoc& document_;
    wxString path_;
    wxString title_;
};
} // namespace file_ktDocFiles

wxDataFormat GetDocumentClipboardFormat()
{
    return wxDataFormat("XML");
}

// Marks the equation measurements that follow the program's line-equation style for a new
// derivation, after a file that was written under another style.
class ktDocIO::MarkLineDirtyVisitor : public ktItemVisitor
{
public:
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>&) override
    {
        if (!item.GetDisplayProperties().IsSet(DisplayFlag::LineEquationStyle))
            item.MarkForRecompute();
    }
};

std::size_t ktDocIO::GetMaxTextBytes()
{
    return ktXMLParser::kMaxInputBytes;
}

bool ktDocIO::ReadDocumentBytes(const wxString& path, bool compressed, std::string& bytes)
{
    bytes.clear();
    wxLogNull quiet;
    if (!wxFileName::FileExists(path))
        return false;
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return false;
    const bool read = compressed ? file_ktDocFiles::Inflate(file, bytes, GetMaxTextBytes())
                                 : file_ktDocFiles::ReadPlain(file, bytes, GetMaxTextBytes());
    if (!read)
    {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return read;
}

bool ktDocIO::LoadFile(ktDoc& document, const wxString& path, bool compressed, bool& fileModeAccepted)
{
    (void)document;
    loaded_.clear();
    loadedPath_.clear();
    std::string bytes;
    if (!ReadDocumentBytes(path, compressed, bytes))
        return false;
    // A workbook member's temporary copy is deleted after the open: a copy of it would be
    // left behind with nothing to show where it came from.
    if (compressed && IsConvertingOnLoad() && GetOpeningMemberName().empty())
    {
        wxString message;
        const auto write = [&bytes](wxOutputStream& stream) {
            stream.Write(bytes.data(), bytes.size());
            return stream.LastWrite() == bytes.size();
        };
        if (!WriteFileReplacing(path + ".xml", write, false, message))
            wxLogWarning("%s", message);
    }
    AngleModeXmlParser angleMode;
    if (!angleMode.ReadBuffer(bytes.data(), bytes.size()))
        return false;
    if (angleMode.found)
    {
        if (angleMode.angleMode == GetDefaultAngleMode())
            fileModeAccepted = true;
        else
            ResolveFileAngleModeDialog::Resolve(angleMode.angleMode, fileModeAccepted);
    }
    loaded_ = std::move(bytes);
    loadedPath_ = path;
    return true;
}

bool ktDocIO::ReadIntoDocument(ktDoc& document, const std::string& bytes, int mergeMode, int* status,
                               wxString* refusal)
{
    bool read = false;
    {
        ktDocReadGuard reading(&document);
        ktDocXmlParser reader(&document, mergeMode);
        reader.SetSourcePath(readingPath_);
        read = reader.ParseBuffer(bytes.data(), bytes.size());
        if (status)
            *status = reader.GetStatus();
        if (refusal)
            *refusal = reader.GetRefusal();
        if (read && mergeMode == 0)
        {
            const ktDisplayProperties fileDefaults = reader.GetDefaultDisplayProperties(DisplayKind::Calculation);
            if (fileDefaults.LineEquationStyleDiffers(ktDisplayProperties()))
            {
                MarkLineDirtyVisitor marking;
                document.VisitItems(marking, ktDoc::VisitOrder::Storage);
            }
        }
    }
    return read && file_ktDocFiles::ReadViews(document, bytes);
}

bool ktDocIO::ParseDocument(ktDoc& document, const wxString& path, bool compressed)
{
    std::string bytes;
    if (loadedPath_ == path && !loaded_.empty())
        bytes.swap(loaded_);
    else if (!ReadDocumentBytes(path, compressed, bytes))
        return false;
    loaded_.clear();
    loadedPath_.clear();
    wxString refusal;
    // A workbook member's copy lies in a temporary folder: it has no folder of its own.
    readingPath_ = GetOpeningMemberName().empty() ? path : wxString();
    bool read = false;
    try
    {
        read = ReadIntoDocument(document, bytes, 0, nullptr, &refusal);
    }
    catch (...)
    {
        readingPath_.clear();
        throw;
    }
    readingPath_.clear();
    if (!read && !refusal.empty())
        wxLogError("%s", refusal);
    // A file that could not be read leaves the document as it was, its title included.
    if (read)
        document.SetTitle(file_ktDocFiles::DocumentFileName(path));
    return read;
}

bool ktDocIO::SaveFile(ktDoc& document, const wxString& path, wxString& message)
{
    wxByteVectorOutputStream memory;
    bool written = false;
    {
        // The file carries the name and title it is saved under: under "Save As" the document
        // takes them only once the file is written, and a failed save keeps the old ones.
        const file_ktDocFiles::SavedNameScope savedName(document, path);
        wxUnicodeOutputStream text(memory, converter_, false);
        wxXmlOutputStream stream(&text);
        written = WriteDocument(document, stream, false, true, true, true);
    }
    if (!written || !memory.IsOk())
    {
        message = file_ktDocFiles::WritingFailure(path);
        return false;
    }
    std::vector<unsigned char> text = memory.GetBytes();
    const std::size_t length = text.size();
    std::vector<unsigned char> packed;
    if (ktDoc::IsNotXmlPath(path))
    {
        uLongf packedLength = compressBound(static_cast<uLong>(length));
        packed.resize(packedLength);
        if (compress(packed.data(), &packedLength, text.data(), static_cast<uLong>(length)) != Z_OK)
        {
            message = file_ktDocFiles::WritingFailure(path);
            return false;
        }
        packed.resize(packedLength);
        text.clear();
        text.shrink_to_fit();
    }
    const std::vector<unsigned char>& bytes = packed.empty() ? text : packed;
    const auto write = [&bytes](wxOutputStream& stream) {
        stream.Write(bytes.data(), bytes.size());
        return stream.LastWrite() == bytes.size();
    };
    return WriteFileReplacing(path, write, true, message);
}

bool ktDocIO::WriteClipboard(ktDoc& document, wxCustomDataObject& data)
{
    wxByteVectorOutputStream memory;
    bool written = false;
    {
        wxUnicodeOutputStream text(memory, converter_, false);
        wxXmlOutputStream stream(&text);
        written = WriteDocument(document, stream, true, false, false, false);
    }
    const std::size_t length = memory.GetBytes().size();
    if (!written || !memory.IsOk() || length == 0)
        return false;
    void* bytes = data.Alloc(length);
    if (!bytes)
        return false;
    std::memcpy(bytes, memory.GetBytes().data(), length);
    data.TakeData(length, bytes);
    return true;
}

bool ktDocIO::PasteXml(ktDoc& document, const wxCustomDataObject& data, wxString& message, bool paste)
{
    const std::size_t length = data.GetSize();
    const void* source = data.GetData();
    if (!source || length == 0)
        return false;
    const std::string bytes(static_cast<const char*>(source), length);
    ktDoc::ItemSet* items = document.GetItemSet();
    const bool holdsItems = items && items->GetCount() > 0;
    const int mergeMode = paste && holdsItems ? 1 : 0;
    int status = ktDocReadStatus::Read;
    wxString refusal;
    bool read = false;
    {
        // What a failing paste had added is taken back with its bracket.
        ktDocEditGuard bracket(&document, wxGetTranslation("Paste"));
        {
            // The figure is solved once, when the suspension ends; a constraint read keeps
            // its report (and with it a hold on the bracket) until then.
            ktDocResolveConstraints suspension(&document);
            try
            {
                read = ReadIntoDocument(document, bytes, mergeMode, &status, &refusal);
            }
            catch (...)
            {
                read = false;
                status = ktDocReadStatus::Malformed;
            }
            if (read)
                bracket.unchanged = 0;
            else
                bracket.MarkRollback();
        }
    }
    // Without a state to roll back to (a history that could not be written), an empty
    // document is emptied again.
    if (!read && !holdsItems && items && items->GetCount() > 0)
        document.Clear();
    if (!read)
    {
        if (status == ktDocReadStatus::Malformed)
            message = wxGetTranslation("Parse error");
        else if (status == ktDocReadStatus::TooLarge)
            message = refusal;
        else if (status == ktDocReadStatus::GraphIntoGeometry || status == ktDocReadStatus::GeometryIntoGraph)
            message = wxGetTranslation("Copy and paste between geometry and graph documents is not supported");
    }
    return read;
}
