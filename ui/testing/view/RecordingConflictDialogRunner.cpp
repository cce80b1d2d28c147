#include "ui/testing/view/RecordingConflictDialogRunner.h"

RecordingConflictDialogRunner::RecordingConflictDialogRunner()
{
    RegisterConflictDialogRunner(this);
}

RecordingConflictDialogRunner::~RecordingConflictDialogRunner()
{
    RegisterConflictDialogRunner(nullptr);
}

void RecordingConflictDialogRunner::ShowConflict(wxWindow* parent, ktDoc& document,
                                                 const std::shared_ptr<ktDocConstraintAddedReport>& conflict)
{
    ++shown;
    lastParent = parent;
    lastDocument = &document;
    lastConflict = conflict;
}
