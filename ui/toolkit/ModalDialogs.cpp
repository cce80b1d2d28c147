#include "ui/toolkit/ModalDialogs.h"

#include <wx/dialog.h>

namespace file_ModalDialogs
{
ktModalRunner* installedRunner = nullptr;
} // namespace file_ModalDialogs

ktModalRunner* SetModalRunner(ktModalRunner* runner)
{
    ktModalRunner* previous = file_ModalDialogs::installedRunner;
    file_ModalDialogs::installedRunner = runner;
    return previous;
}

int RunModal(wxDialog& dialog)
{
    if (file_ModalDialogs::installedRunner)
        return file_ModalDialogs::installedRunner->Run(dialog);
    return dialog.ShowModal();
}
