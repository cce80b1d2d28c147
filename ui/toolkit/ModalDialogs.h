#pragma once

// Where the program's modal dialogs are run. Every command that asks the user something runs
// its dialog through RunModal, which hands it to the registered runner, or to the toolkit's
// own modal loop when none is registered. Tests register a runner that fills the dialog's
// controls as a user would and answers a button's identifier without entering a modal loop
// (a modal loop under a virtual X server waits for input nobody gives). Main thread only.

class wxDialog;

class ktModalRunner
{
public:
    virtual ~ktModalRunner() = default;
    // The identifier of the button that ended the dialog (wxID_OK, wxID_CANCEL ...).
    virtual int Run(wxDialog& dialog) = 0;
};

// The runner in use from now on; null restores the toolkit's modal loop. Answers the previous
// one, which the caller still owns.
ktModalRunner* SetModalRunner(ktModalRunner* runner);

int RunModal(wxDialog& dialog);
