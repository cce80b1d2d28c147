#include "document/display/ktUserNotifier.h"

#include "engine/core/Registration.h"

#include <wx/defs.h>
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
