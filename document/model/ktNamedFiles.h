#pragma once

// Files a document names on the local disk: a picture's source file, the style sheet and script
// an app export embeds. A document may come from anyone, and what the program reads from such a
// file ends up in what its user publishes or sends back (a later save embeds the picture, the
// export embeds the sheet), so a shared document could pull a private file out of its
// recipient's disk. A file in the document's own folder, or below it, is read as it stands;
// any other is shown to the user, who is asked before it is read.

#include <wx/string.h>

// Whether the file lies in the folder of the document at documentPath, or below it (links
// resolved as far as the files exist). False when the document has no path yet.
bool IsInDocumentFolder(const wxString& documentPath, const wxString& file);

// True for a file in the document's folder; otherwise asks the user (through the registered
// ktUserNotifier) whether to read the file, naming it and what it is for, and answers the
// user's Yes. Without a notifier nothing is asked and the answer is no.
bool MayReadFileNamedByDocument(const wxString& documentPath, const wxString& file, const wxString& purpose);
