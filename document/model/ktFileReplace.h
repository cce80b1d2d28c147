#pragma once

// Writing a file so that it is whole or not there at all: the bytes go into a new file in the
// target's folder, which is synced and then renamed onto the target. A write that fails at any
// point (the folder refuses a new file, the writer or the stream fails midway, the disk fills)
// removes the new file and leaves whatever was at the target byte for byte. Document saves,
// the converted copy of an opened file and the workbook's save use it. Main thread only.
//
// A symbolic link is followed to the file it leads to, which is the one replaced; the link
// stays. A target with other names (hard links), or whose owner or group the new file cannot
// be given, would come apart from them through a rename: its bytes are written into it in
// place instead, after a backup beside it that puts them back when that write fails.

#include <wx/string.h>

#include <functional>

class wxOutputStream;

// The writer answers false when it could not write everything. With overwrite off an
// existing target is refused and kept. False, with a message naming the file, on failure.
bool WriteFileReplacing(const wxString& path, const std::function<bool(wxOutputStream&)>& write, bool overwrite,
                        wxString& message);
