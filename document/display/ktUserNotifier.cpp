#include "document/display/ktUserNotifier.h"

#include "engine/core/Registration.h"

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/log.h>

void RegisterUserNotifier(ktUserNotifier* notifier)
{
    Registration<ktUserNotifier>::Set(notifier);
}

int NotifyUser(const wxString& message, const wxString& caption, long style)
{
    if (ktUserNotifier* notifier = Registration<ktUserNotifier>::Get())
        return notifier->ShowMessage(message, caption, style);
    wxLogWarning("%s: %s", caption, message);
    return wxCANCEL;
}

void NotifyCommandUnavailable()
{
    const wxString caption = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString("Plimsy");
    NotifyUser(wxGetTranslation("This command is not available yet."), caption, wxOK | wxICON_INFORMATION);
}

ktBusyNotice::ktBusyNotice() : notifier_(Registration<ktUserNotifier>::Get())
{
    if (notifier_)
        notifier_->BeginBusy();
}

ktBusyNotice::~ktBusyNotice()
{
    if (notifier_)
        notifier_->EndBusy();
}
