// The members of ktDoc that open a document file and that the document reader and writer
// use around it: the engine objects' positions and the restored draw order.
//
// Opening reads the file in two steps through the registered file reader. The parse runs in
// one "Load File" bracket with an update suspension, so the figure is solved once at the end;
// when it succeeds the history is cleared inside the bracket, and the loaded state becomes the
// first and only step, written once the figure is shown (ktDoc::WritePendingState). A parse that fails part way has already rebuilt some
// items: the bracket is rolled back, so the document returns to the state the bracket opened
// on instead of showing a half-read figure as unmodified (which a save would write over the
// file). The reader is handed files from anywhere; whatever it throws counts as a failure.

#include "document/display/ktUserNotifier.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/facade/Corvane.h"

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace file_ktDocOpen
{
// The caption of the failure message: the application's name, else "File error".
wxString FailureCaption()
{
    const wxString name = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
    return name.empty() ? wxGetTranslation("File error") : name;
}

bool LoadWithReader(ktDocFileReader& reader, ktDoc& document, const wxString& path, bool compressed,
                    bool& angleModeAccepted)
{
    try
    {
        return reader.LoadFile(document, path, compressed, angleModeAccepted);
    }
    catch (...)
    {
        wxLogError("The file \"%s\" could not be read.", path);
        return false;
    }
}

bool ParseWithReader(ktDocFileReader& reader, ktDoc& document, const wxString& path, bool compressed)
{
    try
    {
        return reader.ParseDocument(document, path, compressed);
    }
    catch (...)
    {
        wxLogError("The file \"%s\" could not be parsed.", path);
        return false;
    }
}
} // namespace file_ktDocOpen

bool ktDoc::OnOpenDocument(const wxString& path)
{
    using namespace file_ktDocOpen;
    ktBusyNotice busy;
    if (!OnSaveModified())
        return false;
    const wxString caption = FailureCaption();
    opening = true;
    // A workbook member is read from an extensionless temporary copy: its entry name tells
    // the container.
    const wxString member = GetOpeningMemberName();
    const bool compressed = IsNotXmlPath(member.empty() ? path : member);
    bool angleModeAccepted = true;
    bool opened = false;
    ktDocFileReader* reader = GetFileReader();
    if (!reader)
        wxLogError("The file \"%s\" cannot be opened: no document reader is available.", path);
    else if (LoadWithReader(*reader, *this, path, compressed, angleModeAccepted))
    {
        wxCommandProcessor* processor = GetCommandProcessor();
        // Without a snapshot to roll back to, a document that was empty is emptied again.
        const bool emptyBefore = !itemSet_ || itemSet_->GetCount() == 0;
        {
            ktDocEditGuard bracket(this, wxGetTranslation("Load File"));
            ktDocResolveConstraints suspension(this);
            if (ParseWithReader(*reader, *this, path, compressed))
            {
                SetFilename(path, true);
                Modify(false);
                SetDocumentSaved(true);
                if (processor)
                    ClearUndoHistory();
                if (!angleModeAccepted)
                    InvalidateExpressions();
                opened = true;
            }
            else
                bracket.MarkRollback();
        }
        // The loaded state is the history's first step, written once the figure is shown
        // (when the view is idle, or before the first edit): the next edit must not store it
        // a second time as its base.
        if (opened && processor)
            RecordPendingStep(wxGetTranslation("Load File"));
        if (opened && processor && processor->GetCommands().GetCount() > 0)
        {
            initialSnapshotStored_ = true;
            // Undoing back to this state leaves nothing to save.
            processor->MarkAsSaved();
        }
        if (!opened && emptyBefore && itemSet_ && itemSet_->GetCount() > 0)
            Clear();
    }
    Modify(false);
    opening = false;
    if (opened)
        UpdateSymbolicResults(false);
    else
        NotifyUser(wxGetTranslation("Sorry, could not open this file."), caption, wxOK | wxICON_EXCLAMATION);
    return opened;
}

int ktDoc::GetEngineObjectIndex(const std::weak_ptr<ktItem>& item)
{
    const KRGObject object = GetItemEngineObject(item);
    if (!object || !engine_)
        return -1;
    return engine_->GetObjectIndex(object);
}

bool ktDoc::SetEngineObjectIndex(const std::weak_ptr<ktItem>& item, int position)
{
    if (position < 0)
        return false;
    Corvane* engine = GetEngine();
    if (!engine)
        return false;
    // The facade checks the position against its list: a stored index is untrusted.
    engine->SetObjectIndex(GetItemEngineObject(item), position);
    return true;
}

void ktDoc::SetEngineObjectIndices(const std::vector<std::pair<std::weak_ptr<ktItem>, int>>& placements)
{
    Corvane* engine = GetEngine();
    if (!engine)
        return;
    std::vector<std::pair<KRGObject, int>> objects;
    objects.reserve(placements.size());
    for (const auto& [item, position] : placements)
        objects.emplace_back(GetItemEngineObject(item), position);
    engine->SetObjectIndices(objects);
}

std::function<int(const std::weak_ptr<ktItem>&)> ktDoc::EngineObjectIndexer()
{
    if (!engine_)
        return [](const std::weak_ptr<ktItem>&) { return -1; };
    return [indices = engine_->GetObjectIndices()](const std::weak_ptr<ktItem>& item) {
        const KRGObject object = GetItemEngineObject(item);
        if (!object)
            return -1;
        const auto found = indices.find(object.Get());
        return found == indices.end() ? -1 : found->second;
    };
}

void ktDoc::RestoreDrawOrder(std::multimap<int, std::shared_ptr<ktItem>> byKey,
                             std::map<std::shared_ptr<ktItem>, int> byItem)
{
    // The order by key alone would lose the reading order among items of one key; the item
    // set's stable sort keeps it.
    (void)byKey;
    if (itemSet_)
        itemSet_->SortDrawOrder(byItem);
}
