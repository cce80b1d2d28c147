#pragma once

// Where the drawing view gets the dialog that resolves a constraint conflict. The dialog
// belongs to the dialogs' layer above the view, which registers its runner at start-up; tests
// register a double. With none registered, the view takes the conflicting edit back and tells
// the user why: dropping the conflict unseen would lose the edit without a word.

#include <memory>

class ktDoc;
class ktDocConstraintAddedReport;
class wxWindow;

class ktConflictDialogRunner
{
public:
    virtual ~ktConflictDialogRunner() = default;
    // Runs the modal dialog over the parent (null without main frame) for the document's
    // conflict. The report holds the conflicting edit's bracket open: releasing it keeps the
    // edit, marking its bracket for roll-back first takes the edit back.
    virtual void ShowConflict(wxWindow* parent, ktDoc& document,
                              const std::shared_ptr<ktDocConstraintAddedReport>& conflict) = 0;
};

// Null unregisters; the caller keeps the runner alive while it is registered.
void RegisterConflictDialogRunner(ktConflictDialogRunner* runner);
// The registered runner; with none, a stand-in that only tells the user the dialog is not
// available (callers ask HasConflictDialogRunner first).
ktConflictDialogRunner& GetConflictDialogRunner();
// Whether one is registered: without it the view takes the conflicting edit back and says so.
bool HasConflictDialogRunner();
