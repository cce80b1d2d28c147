#include "ui/view/ktImageExportDialogRunner.h"

#include "document/display/ktUserNotifier.h"

namespace file_ktImageExportDialogRunner
{
ktImageExportDialogRunner* registeredRunner = nullptr;

// Stands in while no dialog is registered: the user hears why nothing happens, and the export
// goes no further.
class UnavailableImageExportDialog : public ktImageExportDialogRunner
{
public:
    bool Ask(wxWindow*, ktImageExportChoice&) override
    {
        NotifyCommandUnavailable();
        return false;
    }
};
} // namespace file_ktImageExportDialogRunner

void RegisterImageExportDialogRunner(ktImageExportDialogRunner* runner)
{
    file_ktImageExportDialogRunner::registeredRunner = runner;
}

ktImageExportDialogRunner& GetImageExportDialogRunner()
{
    static file_ktImageExportDialogRunner::UnavailableImageExportDialog unavailable;
    if (!file_ktImageExportDialogRunner::registeredRunner)
        return unavailable;
    return *file_ktImageExportDialogRunner::registeredRunner;
}

bool HasImageExportDialogRunner()
{
    return file_ktImageExportDialogRunner::registeredRunner != nullptr;
}
