// Fuzz target: a damaged undo step handed to the restore path of a document that shows a state
// of its own. The input is a claimed plain count (four bytes, little-endian) followed by the
// packed bytes. Whatever they hold (a zlib stream that breaks, a count that lies either way, a
// text that is not XML or not a document), a restore that answers false leaves the document
// exactly as it was: the same text written before and after.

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
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
class FuzzApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// A step built from outside bytes, as a damaged history would hold it.
class OutsideStep : public ktDocXmlCommand
{
public:
    OutsideStep(ktDoc* document, const std::uint8_t* packed, std::size_t packedLength, std::size_t plainLength)
        : ktDocXmlCommand(document, true, "Outside")
    {
        AdoptPacked(packed, packedLength, plainLength);
    }
};

// A claimed count beyond this is cut to it: the bound keeps one run within the fuzzer's memory,
// and a count that lies is refused the same way below it.
constexpr std::uint32_t kMaxClaimedCount = 1u << 22;

ktDocIO& SnapshotIO()
{
    static ktDocIO io;
    return io;
}

void StartOnce()
{
    static const bool started = [] {
        StartDocumentFuzzing("DocumentRestoreFuzz");
        RegisterSnapshotIO(&SnapshotIO());
        return true;
    }();
    (void)started;
}

std::string Text(ktDoc& document)
{
    wxMemoryOutputStream memory;
    {
        wxUnicodeOutputStream text(memory, SnapshotIO().GetConverter(), false);
        wxXmlOutputStream stream(&text);
        if (!SnapshotIO().WriteDocument(document, stream, false, false, false, false))
            std::abort();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
} // namespace

wxIMPLEMENT_APP_NO_MAIN(FuzzApp);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartOnce();
    if (size < 4)
        return 0;
    std::uint32_t claimed = 0;
    for (int i = 3; i >= 0; --i)
        claimed = (claimed << 8) | data[i];
    if (claimed > kMaxClaimedCount)
        claimed = kMaxClaimedCount;

    ktDoc document;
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
    const std::string before = Text(document);
    const wxCommand* current = document.GetCommandProcessor()->GetCurrentCommand();

    OutsideStep step(&document, data + 4, size - 4, claimed);
    const bool restored = step.Restore();
    if (!restored && Text(document) != before)
        std::abort();
    // The history does not move for a step outside it.
    if (document.GetCommandProcessor()->GetCurrentCommand() != current)
        std::abort();
    return 0;
}
