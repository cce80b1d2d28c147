// The members of ktDoc that bracket changes into undo steps of whole-document snapshots.

#include "document/model/ktDoc.h"

#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHost.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/facade/Corvane.h"

#include <wx/cmdproc.h>
#include <wx/log.h>

#include <new>

namespace
{
// Writes the document into the command; the reason when it could not (empty when written).
wxString WriteSnapshotInto(ktDoc& document, ktDocXmlCommand& command, const wxString& name)
{
    ktDocSnapshotIO* io = GetSnapshotIO();
    if (!io)
        return wxString::Format("The step \"%s\" cannot be recorded for undo: no document writer is available.",
                                name);
    const wxString unwritten =
        wxString::Format("The step \"%s\" could not be recorded for undo: the document could not be written.", name);
    // Runs while a bracket closes, often from a destructor: whatever the writer throws (it may
    // run out of memory on a large document) costs the step, never the document.
    try
    {
        if (!io->WriteSnapshot(document, command) || !command.HoldsState())
            return unwritten;
        return wxString();
    }
    catch (const std::bad_alloc&)
    {
        return wxString::Format("The step \"%s\" could not be recorded for undo: there was not enough memory.",
                                name);
    }
    catch (...)
    {
        return unwritten;
    }
}

// Writes the document into a new command and stores it; the reason when it could not (empty
// when stored). A state that could not be written is not stored: it would undo to nothing.
wxString StoreSnapshot(ktDoc& document, const wxString& name)
{
    try
    {
        auto command = std::make_unique<ktDocXmlCommand>(&document, true, name);
        if (wxString failure = WriteSnapshotInto(document, *command, name); !failure.empty())
            return failure;
        if (document.StoreUndoCommand(command.get()))
            command.release();
        return wxString();
    }
    catch (const std::bad_alloc&)
    {
        return wxString::Format("The step \"%s\" could not be recorded for undo: there was not enough memory.",
                                name);
    }
}

// As the conflict dialog's cancel does: the edit is rolled back when the report's bracket
// closes, which is now unless another owner still holds it.
void ReleaseUntaken(std::shared_ptr<ktDocConstraintAddedReport> report)
{
    if (report && report->bracket)
        report->bracket->MarkRollback();
}
} // namespace

void ktDoc::OpenEdit(const wxString& name)
{
    // A conflict report nobody took (no view: scripts, the regression runner) would keep its
    // bracket open for good, so that no later step is recorded. When no other bracket is open
    // besides the report's, this edit starts a new step: the report is released first.
    if (conflictReport_ && editDepth_ <= (conflictReport_->bracket ? 1 : 0))
        ReleaseUntaken(TakeConflictReport());
    if (editDepth_ == 0)
    {
        // The state before this edit, when it still waits to be written.
        WritePendingState();
        pendingEditName_ = name;
        modifiedAtOpen_ = IsModified();
        stepChanged_ = false;
        keepStep_ = false;
        if (!initialSnapshotStored_)
        {
            RecordStep(name);
            initialSnapshotStored_ = true;
        }
    }
    ++editDepth_;
}

void ktDoc::CloseEdit(std::int32_t unchanged)
{
    if (editDepth_ <= 0)
        return;
    // The drags of a gesture placed the figure by the numbers and left its symbolic side
    // for now: it is made before the step keeps the state, still inside the bracket, so that
    // whatever it brackets joins this step.
    if (editDepth_ == 1 && !rollBack_ && engine_ && engine_->IsSymbolicSolvePending())
    {
        ResolveConstraints();
        UpdateAllViews();
    }
    if (--editDepth_ > 0)
        return;
    const bool keep = keepStep_;
    stepChanged_ = false;
    keepStep_ = false;
    if (rollBack_)
    {
        rollBack_ = false;
        // Read first: restoring the state opens a bracket of its own.
        const bool modified = modifiedAtOpen_;
        RollBack();
        // What was refused or cancelled left nothing to save.
        Modify(modified);
        return;
    }
    if (unchanged != 0 && !keep)
        return;
    RecordStep(pendingEditName_);
}

void ktDoc::RecordStep(const wxString& name)
{
    ReportUnrecordedStep(StoreSnapshot(*this, name));
}

void ktDoc::RecordPendingStep(const wxString& name)
{
    if (!GetSnapshotIO())
    {
        ReportUnrecordedStep(StoreSnapshot(*this, name));
        return;
    }
    auto command = std::make_unique<ktDocXmlCommand>(this, true, name);
    command->SetPendingWrite(true);
    if (StoreUndoCommand(command.get()))
        command.release();
}

void ktDoc::WritePendingState()
{
    wxCommandProcessor* processor = GetCommandProcessor();
    auto* command = processor ? dynamic_cast<ktDocXmlCommand*>(processor->GetCurrentCommand()) : nullptr;
    if (!command || !command->IsPendingWrite())
        return;
    command->SetPendingWrite(false);
    ReportUnrecordedStep(WriteSnapshotInto(*this, *command, command->GetName()));
}

void ktDoc::ReportUnrecordedStep(const wxString& failure)
{
    if (failure.empty())
    {
        unrecordedStepReported_ = false;
        return;
    }
    // The states kept so far lack this edit: undoing to one of them, or rolling back to it,
    // would throw the edit away unseen. With the history gone the edit stands; once the
    // document can be written again, the next edit starts a new history from its state.
    ClearUndoHistory();
    if (!unrecordedStepReported_)
        wxLogError("%s", failure);
    unrecordedStepReported_ = true;
}

bool ktDoc::StoreUndoCommand(wxCommand* command)
{
    wxCommandProcessor* processor = GetCommandProcessor();
    if (!processor || !command)
        return false;
    if (!processor->GetEditMenu())
    {
        if (ktDocHost* host = GetDocHost())
            processor->SetEditMenu(host->GetUndoMenu());
    }
    processor->Store(command);
    processor->SetMenuStrings();
    return true;
}

void ktDoc::RollBack()
{
    wxCommandProcessor* processor = GetCommandProcessor();
    wxCommand* current = processor ? processor->GetCurrentCommand() : nullptr;
    if (!current)
        return;
    resultsStale_ = false;
    current->Do();
}

void ktDoc::ClearUndoHistory()
{
    if (wxCommandProcessor* processor = GetCommandProcessor())
    {
        processor->ClearCommands();
        // The menu would still name a step that is gone.
        processor->SetMenuStrings();
    }
    initialSnapshotStored_ = false;
}

void ktDoc::Clear()
{
    if (itemSet_)
        itemSet_->Clear();
    DeleteEngine();
    // A state read back brings its own texts and, without them, has none.
    headerText_.clear();
    footerText_.clear();
    resultsStale_ = false;
    // The cached selection names items that are gone; a restored snapshot brings new ones.
    MarkSelectionStale();
    commandAvailabilityStale_ = true;
}

bool ktDoc::OnCloseDocument()
{
    ReleaseUntaken(TakeConflictReport());
    return wxDocument::OnCloseDocument();
}

void ktDoc::DiscardConstraintReports()
{
    for (auto* report : {&pendingConstraintReport_, &conflictReport_})
    {
        if (*report && (*report)->bracket)
            (*report)->bracket->unchanged = 1;
    }
    rollBack_ = false;
    pendingConstraintReport_.reset();
    conflictReport_.reset();
}
