#include "ui/view/ktImageExportDialogRunner.h"

#include "engine/core/Unfinished.h"

namespace file_ktImageExportDialogRunner
{
ktImageExportDialogRunner* registeredRunner = nullptr;
} // namespace file_ktImageExportDialogRunner

void RegisterImageExportDialogRunner(ktImageExportDialogRunner* runner)
{
    file_ktImageExportDialogRunner::registeredRunner = runner;
}

ktImageExportDialogRunner& GetImageExportDialogRunner()
{
    if (!file_ktImageExportDialogRunner::registeredRunner)
        Unfinished("the bitmap export dialog");
    return *file_ktImageExportDialogRunner::registeredRunner;
}
