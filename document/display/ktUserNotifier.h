#pragma once

// The message boxes the document layer shows. The document never opens a window itself: the
// application shell registers the real implementation at start-up, tests register a recording
// one. With none registered nothing is shown and the message goes to the toolkit's log.

#include <wx/string.h>

class ktUserNotifier
{
public:
    virtual ~ktUserNotifier() = default;
    // The toolkit's message-box styles (wxOK, wxCANCEL, wxICON_ERROR...) and answers (wxOK,
    // wxCANCEL, wxYES, wxNO).
    virtual int ShowMessage(const wxString& message, const wxString& caption, long style) = 0;
    // The busy cursor shows from BeginBusy to the matching EndBusy; the pairs nest.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
};

// Null unregisters; the caller keeps the object alive while it is registered.
void RegisterUserNotifier(ktUserNotifier* notifier);
// The registered notifier's answer; wxCANCEL when none is registered.
int NotifyUser(const wxString& message, const wxString& caption, long style);
// Tells the user that what they asked for has nothing behind it in this build ("This command
// is not available yet."). A command a user can reach must never stop the program: its path
// calls this, changes nothing and returns.
void NotifyCommandUnavailable();

// The busy cursor for the guard's lifetime, through the notifier registered when it was made;
// nothing when none was.
class ktBusyNotice
{
public:
    ktBusyNotice();
    ktBusyNotice(const ktBusyNotice&) = delete;
    ktBusyNotice& operator=(const ktBusyNotice&) = delete;
    ~ktBusyNotice();

private:
    ktUserNotifier* notifier_;
};
