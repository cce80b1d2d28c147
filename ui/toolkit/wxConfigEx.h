#pragma once

// The program's configuration: the toolkit's file configuration. The start-up makes the one
// the program uses with the application "Plimsy" and the vendor "Plimsy" and installs
// it with SetConfig (ConfigHelpers.h); tests install one on a temporary file.
//
// The settings are the user's own, so the per-user file is always used, whatever the style
// asks: a style naming only the global file would otherwise keep every change in memory and
// lose it at exit. The global file, when asked for, is read beneath it.

#include <wx/fileconf.h>

class wxConfigEx : public wxFileConfig
{
public:
    // Empty names follow the running application's own name; an empty local file name is
    // the toolkit's per-user file for that name.
    wxConfigEx(const wxString& appName, const wxString& vendorName, const wxString& localFilename,
               const wxString& globalFilename, long style);
};
