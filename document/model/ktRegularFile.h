#pragma once

// Opening a file named from outside (a workbook, a dropped picture) for reading, only when it
// is a regular file: a FIFO would block the opening thread until some other process writes
// to it, a device may never end, and neither is a file the user meant.

#include <wx/string.h>

// A descriptor open for reading on the regular file at the path (links followed), or -1 when
// there is none there or it is anything else. Never blocks on what it refuses: the kind is
// checked before the opening, and again on what was opened, which is opened without waiting.
// The caller closes the descriptor.
int OpenRegularFileForReading(const wxString& path);
