// Fuzz target: outside bytes opened as a compressed document file and pasted as the
// clipboard's "XML" data, each into a document that shows a figure of its own. Whatever the
// bytes hold (a stream that inflates beyond the cap, a cut or damaged zlib or gzip stream, text
// that is not a document, an odd byte count, nothing at all), an open or a paste that answers
// false leaves the document exactly as it was: the same text written before and after.

#include "FuzzStart.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/Engine.h"

#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
class FuzzApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

ktDocIO& FileIO()
{
    static ktDocIO io;
    return io;
}

wxString& TemporaryPath()
{
    static wxString path;
    return path;
}

void StartOnce()
{
    static const bool started = [] {
        StartDocumentFuzzing("DocumentFileFuzz");
        RegisterSnapshotIO(&FileIO());
        RegisterFileReader(&FileIO());
        const wxString stem = wxFileName::CreateTempFileName("plimsy-file-fuzz");
        wxRemoveFile(stem);
        TemporaryPath() = stem + ".pz";
        std::atexit([] { wxRemoveFile(TemporaryPath()); });
        return true;
    }();
    (void)started;
}

std::string Text(ktDoc& document)
{
    wxMemoryOutputStream memory;
    {
        wxUnicodeOutputStream text(memory, FileIO().GetConverter(), false);
        wxXmlOutputStream stream(&text);
        if (!FileIO().WriteDocument(document, stream, false, false, false, false))
            std::abort();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A document with a history and two points of its own, unmodified.
void ShowFigure(ktDoc& document)
{
    document.SetCommandProcessor(document.OnCreateCommandProcessor());
    if (!document.GetEngine())
        std::abort();
    {
        ktDocEditGuard bracket(&document, "Start");
        (void)bracket;
    }
    if (document.AddPoint(s_point(1.0, 2.0), KRReal(0.0)).expired() ||
        document.AddPoint(s_point(-3.0, 4.0), KRReal(0.0)).expired())
        std::abort();
    document.Modify(false);
}
} // namespace

wxIMPLEMENT_APP_NO_MAIN(FuzzApp);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartOnce();
    {
        std::ofstream file(TemporaryPath().utf8_string(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        ktDoc document;
        ShowFigure(document);
        const std::string before = Text(document);
        if (!document.OnOpenDocument(TemporaryPath()) && Text(document) != before)
            std::abort();
    }
    {
        ktDoc document;
        ShowFigure(document);
        const std::string before = Text(document);
        wxCustomDataObject clipboard(GetDocumentClipboardFormat());
        if (size > 0)
            clipboard.SetData(size, data);
        wxString message;
        if (!FileIO().PasteXml(document, clipboard, message, true) && Text(document) != before)
            std::abort();
    }
    return 0;
}
