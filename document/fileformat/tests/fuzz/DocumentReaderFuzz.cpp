// Fuzz target: outside bytes read as a document text into a fresh document with its engine
// started, as opening a file does, then read again into the same document in merge mode, as a
// paste does. Whatever the bytes, a read answers true exactly when its status stays 0, and a
// refused text sets a status and a reason.

#include "FuzzStart.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/Engine.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
class FuzzApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// Edits record their undo steps through this; what it keeps is never read back.
class DiscardingSnapshots : public ktDocSnapshotIO
{
public:
    bool WriteSnapshot(ktDoc&, ktDocXmlCommand& command) override { return command.SetText("<kt/>"); }
    bool ParseSnapshot(ktDoc&, ktDocXmlCommand&) override { return false; }
};

void StartOnce()
{
    static const bool started = [] {
        StartDocumentFuzzing("DocumentReaderFuzz");
        static DiscardingSnapshots snapshots;
        RegisterSnapshotIO(&snapshots);
        return true;
    }();
    (void)started;
}

void Read(ktDoc& document, int mergeMode, const std::uint8_t* data, std::size_t size)
{
    ktDocReadGuard reading(&document);
    ktDocXmlParser reader(&document, mergeMode);
    const bool read = reader.ParseBuffer(data, size);
    if (read != (reader.GetStatus() == ktDocReadStatus::Read))
        std::abort();
    if (reader.GetStatus() == ktDocReadStatus::Malformed && reader.ErrorMessage().empty())
        std::abort();
}
} // namespace

wxIMPLEMENT_APP_NO_MAIN(FuzzApp);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartOnce();
    ktDoc document;
    if (!document.GetEngine())
        std::abort();
    Read(document, 0, data, size);
    Read(document, 1, data, size);
    return 0;
}
