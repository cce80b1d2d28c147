#include "ui/view/ktConflictDialogRunner.h"

#include "engine/core/Unfinished.h"

namespace file_ktConflictDialogRunner
{
ktConflictDialogRunner* registeredRunner = nullptr;
} // namespace file_ktConflictDialogRunner

void RegisterConflictDialogRunner(ktConflictDialogRunner* runner)
{
    file_ktConflictDialogRunner::registeredRunner = runner;
}

ktConflictDialogRunner& GetConflictDialogRunner()
{
    if (!file_ktConflictDialogRunner::registeredRunner)
        Unfinished("the constraint conflict dialog");
    return *file_ktConflictDialogRunner::registeredRunner;
}

bool HasConflictDialogRunner()
{
    return file_ktConflictDialogRunner::registeredRunner != nullptr;
}
