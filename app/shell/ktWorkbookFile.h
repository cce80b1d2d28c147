#pragma once

// Writing a workbook: a zip archive whose members are the open documents' files, each byte
// for byte as saving that document to a file of the member's name writes it (a deflated
// document, or plain XML for a ".xml" member), in the order given. Every member has a base
// name of its own, so that opening the workbook again gives the same documents in the same
// order under the same names. The archive is written beside the target and renamed over it:
// a save that fails at any point leaves the previous workbook whole. Main thread only.

#include <wx/string.h>

#include <vector>

class ktDoc;

// The entry names the documents take, in order: the base name of each document's file (its
// title when it has none), ".pz" added when it ends in neither ".pz" nor ".xml", names a
// workbook cannot carry replaced by "figure.pz", and repeated names made distinct.
std::vector<wxString> WorkbookEntryNames(const std::vector<ktDoc*>& documents);

// False, with a message naming the workbook or the member at fault, when there is no
// document, more documents than a workbook opens, a member that cannot be written or is
// larger than a workbook member may be, or when the archive cannot be written whole.
bool SaveWorkbookFile(const std::vector<ktDoc*>& documents, const wxString& path, wxString& message);
