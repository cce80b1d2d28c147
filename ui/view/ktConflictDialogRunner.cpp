#include "ui/view/ktConflictDialogRunner.h"

#include "document/display/ktUserNotifier.h"

namespace file_ktConflictDialogRunner
{
ktConflictDialogRunner* registeredRunner = nullptr;

// Stands in while no dialog is registered (the view takes the conflicting edit back itself
// before it would ask): the edit goes on as its bracket says, and the user hears why nothing
// was asked.
class UnavailableConflictDialog : public ktConflictDialogRunner
{
public:
    void ShowConflict(wxWindow*, ktDoc&, const std::shared_ptr<ktDocConstraintAddedReport>&) override
    {
        NotifyCommandUnavailable();
    }
};
} // namespace file_ktConflictDialogRunner

void RegisterConflictDialogRunner(ktConflictDialogRunner* runner)
{
    file_ktConflictDialogRunner::registeredRunner = runner;
}

ktConflictDialogRunner& GetConflictDialogRunner()
{
    static file_ktConflictDialogRunner::UnavailableConflictDialog unavailable;
    if (!file_ktConflictDialogRunner::registeredRunner)
        return unavailable;
    return *file_ktConflictDialogRunner::registeredRunner;
}

bool HasConflictDialogRunner()
{
    return file_ktConflictDialogRunner::registeredRunner != nullptr;
}
