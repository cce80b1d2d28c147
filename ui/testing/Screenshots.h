#pragma once

// Keeps a picture a test drew as evidence, under the name in the folder PLIMSY_SCREENSHOT_DIR
// names; nothing when it names none, so that a test never writes outside its own temporary
// files. Header-only: every test program may use it whatever its main, linking the screen
// read of plimsy_ui_doubles.

#include "ui/testing/ScreenRead.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/window.h>

#include <cstdlib>

inline void KeepScreenshot(const wxImage& picture, const wxString& name)
{
    const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR");
    if (!folder || !*folder || !wxDirExists(folder))
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    picture.SaveFile(wxFileName(wxString::FromUTF8(folder), name).GetFullPath(), wxBITMAP_TYPE_PNG);
}

// What the screen shows of the window once it has painted, read afresh on each call
// (ReadScreen); an empty picture when the screen cannot be read.
inline wxImage ScreenPictureOf(wxWindow& window)
{
    window.Update();
    wxTheApp->Yield(true);
    return ReadScreen(window.GetScreenRect());
}
