#pragma once

// Where the program finds what it does not draw by code, and the start-up choices the windows
// below the application read. The application sets these while it starts (its command line
// decides them) and forwards its own accessors here, so that renderers, views and dialogs,
// which stand below it, reach the same answers. Main thread only.
//
// Resources live in one archive beside the program, "res.zip", or, when the program is told so
// or the archive is missing, in the folder "res" beside it. A resource path is only a path:
// nothing checks that the file exists; the toolkit's virtual file system opens it (its archive
// handler understands the "#zip:" form).

#include <wx/string.h>

class wxLocaleEx;

// The archive's and the folder's names beside the program.
extern const char* const kResourceArchiveName;
extern const char* const kResourceFolderName;

// The directory of the running program's file, with its volume and a trailing "/"; computed
// on first use and kept, so a later change of the working directory changes nothing. Empty
// while the current directory stands in for it (see useCurrentDirectory).
wxString GetProgramDir();
// Forgets the computed directory; the next GetProgramDir computes it again.
void ResetProgramDir();
// Takes the directory (with its trailing "/") in place of the running program's: for a
// program whose resources lie elsewhere, such as a test's fixture.
void SetProgramDir(const wxString& directory);
// When set, the program directory is empty, so resources are looked up relative to the
// working directory. Initially false; the "cwd" switch sets it.
extern bool useCurrentDirectory;

// Whether resources come from the archive (true, the initial value) or from the folder.
void SetUseResourceArchive(bool use);
bool GetUseResourceArchive();
// The path of the named resource: program directory + "res.zip#zip:" + name with the archive,
// program directory + "res/" + name with the folder.
wxString BuildResourcePath(const wxString& name);

// The application's locale and its table of installed languages; null until the application
// registers its own (it keeps it alive while registered).
void SetApplicationLocale(wxLocaleEx* locale);
wxLocaleEx* GetApplicationLocale();

// Whether a view's zoom and pan commands move the geometry by default (true) or the view;
// cleared by the "zoom" switch and never set back.
extern bool GeometryMoveDefault;
