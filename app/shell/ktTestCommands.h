#pragma once

// What the frame's test menu runs: the writer of C++ test programs and the test-suite runner.
// Both belong to the regression layer above the frame, which registers them at start-up; the
// frame asks for the files, then hands them over. With none registered the test commands are
// shown disabled, and reached anyway they tell the user they are not available.

#include <wx/arrstr.h>
#include <wx/string.h>

class ktTestCommands
{
public:
    virtual ~ktTestCommands() = default;
    // Turns the test-case files, in the order given, into one C++ program at the output path.
    // False, with a message naming the file, when the program could not be written; the old
    // file at the path then stays whole.
    virtual bool WriteCppTests(const wxArrayString& paths, const wxString& output, wxString& message) = 0;
    // Runs the test suite file at the path; its log is the report. False, with a message for
    // the user, when there is no file at the path or the suite file could not be read whole.
    virtual bool RunSuite(const wxString& path, wxString& message) = 0;
};

// Null unregisters; the caller keeps the commands alive while they are registered.
void RegisterTestCommands(ktTestCommands* commands);
// The registered commands, or null.
ktTestCommands* GetTestCommands();
