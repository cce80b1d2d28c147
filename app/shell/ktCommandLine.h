#pragma once

// The program's command line: eight switches and a list of documents. The toolkit's parser
// does the parsing (an unknown switch makes it print the usage text; start-up goes on all the
// same); these turn its result into the start-up state.

#include <wx/string.h>

#include <vector>

class wxCmdLineParser;

// What the command line decides for the rest of start-up.
struct ktStartOptions
{
    // The documents to open, absolute, in command-line order.
    std::vector<wxString> files;
    bool testMenu = false;
    bool skipSplash = false;
    bool useResourceArchive = true;
    bool xmlDocuments = false;
    bool convertOnLoad = false;
};

// The eight switches, in the order the usage text lists them, then the optional, repeatable
// "file(s)" parameter. The toolkit's own help switch is not added.
void DescribeCommandLine(wxCmdLineParser& parser);

// Applies the parse result: the process-wide switches (current directory, "force", "zoom",
// "convert", the resource location) and the options. The working directory becomes the
// program's (unless "cwd" is given); document paths are made absolute first, against
// startDirectory, the directory the program was started from, so they name what the user
// meant. A parameter that names no readable file, or that could not be read as text, is
// reported and still handed on (the document manager then reports it too) unless it is
// empty. programPath is the program's own path as it was started (the first argument).
void ApplyCommandLine(const wxCmdLineParser& parser, const wxString& startDirectory, const wxString& programPath,
                      ktStartOptions& options);
