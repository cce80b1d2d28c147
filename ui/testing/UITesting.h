#pragma once

// Helpers for tests of the user interface. The test main (TestMain.cpp) starts the toolkit as
// the program does, points HOME at a temporary folder, installs a wxConfigEx on a temporary
// file for every test (so no test reads or writes the user's settings), sends the toolkit's
// log to standard error and turns every toolkit assertion into a test failure.

#include "ui/testing/ScreenRead.h"

#include <wx/log.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxDialog;
class wxWindow;

// The messages logged while it lives (instead of the previous log target).
class CapturedLog : public wxLog
{
public:
    CapturedLog();
    ~CapturedLog() override;
    const std::vector<wxString>& Messages() const { return messages_; }
    // Whether a logged message contains the text.
    bool Contains(const wxString& text) const;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override;

private:
    wxLog* previous_;
    std::vector<wxString> messages_;
};

// Calls attempt every 50 ms from the event loop (a modal dialog's loop included) until it
// answers true; a test fails when it has not after 100 calls. Returns at once; call it just
// before the code that runs the loop. What is still waiting is dropped when the test ends.
void RepeatUntil(std::function<bool()> attempt);

// Runs the action on the first modal dialog of the toolkit that shows, from inside its
// modal loop; the action must end the dialog.
void WhenModalDialogShows(std::function<void(wxDialog&)> action);

// Drops every RepeatUntil still waiting (the test main calls it after each test).
void StopRepeating();

// Saves what the screen shows of the window as a PNG file (ReadScreen); false when that fails.
bool SaveScreenshot(wxWindow& window, const wxString& path);

// The per-test configuration file of the running test.
wxString TestConfigFile();
