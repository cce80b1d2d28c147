#pragma once

// A conflict dialog for the drawing view's tests, registered while it lives: it counts the
// conflicts it is shown and keeps the last one, so a test decides whether the edit stays
// (releasing the report) or goes back (marking its bracket for roll-back first).

#include "ui/view/ktConflictDialogRunner.h"

#include <memory>

class RecordingConflictDialogRunner : public ktConflictDialogRunner
{
public:
    RecordingConflictDialogRunner();
    RecordingConflictDialogRunner(const RecordingConflictDialogRunner&) = delete;
    RecordingConflictDialogRunner& operator=(const RecordingConflictDialogRunner&) = delete;
    ~RecordingConflictDialogRunner() override;

    void ShowConflict(wxWindow* parent, ktDoc& document,
                      const std::shared_ptr<ktDocConstraintAddedReport>& conflict) override;

    int shown = 0;
    wxWindow* lastParent = nullptr;
    ktDoc* lastDocument = nullptr;
    std::shared_ptr<ktDocConstraintAddedReport> lastConflict;
};
