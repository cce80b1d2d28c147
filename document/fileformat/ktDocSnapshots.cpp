// The undo history's snapshots: the document text written into a command and read back.

#include "document/fileformat/ktDocIO.h"

#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/ktViewSettingsIO.h"
#include "document/fileformat/xml/ktXMLParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"

#include <wx/mstream.h>
#include <wx/txtstrm.h>

#include <cstring>

bool ktDocIO::WriteSnapshot(ktDoc& document, ktDocXmlCommand& command)
{
    wxMemoryOutputStream memory;
    bool written = false;
    {
        wxUnicodeOutputStream text(memory, converter_, false);
        wxXmlOutputStream stream(&text);
        written = WriteDocument(document, stream, false, false, false, true);
    }
    // A text cut short by a failing view or stream would restore a damaged state later.
    if (!written || !memory.IsOk())
        return false;
    const std::size_t length = memory.GetSize();
    std::uint8_t* bytes = command.Allocate(length);
    if (!bytes)
        return false;
    memory.CopyTo(bytes, length);
    command.Compress();
    return true;
}

bool ktDocIO::CheckSnapshot(ktDocXmlCommand& command)
{
    const std::uint8_t* bytes = command.GetPlainData();
    if (!bytes || command.GetPlainLength() == 0)
        return false;
    // The SAX layer alone, with no handler: well-formed, within its size and nesting limits.
    ktXMLParser checker;
    return checker.ParseBuffer(bytes, command.GetPlainLength());
}

bool ktDocIO::ParseSnapshot(ktDoc& document, ktDocXmlCommand& command)
{
    const std::uint8_t* bytes = command.GetPlainData();
    const std::size_t length = command.GetPlainLength();
    if (!bytes || length == 0)
        return false;
    {
        ktDocReadGuard reading(&document);
        ktDocXmlParser reader(&document, 0);
        // The state is this document's own: its result ids name results of its store.
        reader.SetReadingOwnState(true);
        if (!reader.ParseBuffer(bytes, length))
            return false;
    }
    for (wxView* view : document.GetViewsVector())
        if (auto* settings = dynamic_cast<ktViewSettingsIO*>(view))
            if (!settings->ReadViewSettings(reinterpret_cast<const char*>(bytes), length))
                return false;
    return true;
}
