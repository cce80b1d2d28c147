#pragma once

// Keeps a picture a test drew as evidence, under the name in the folder PLIMSY_SCREENSHOT_DIR
// names; nothing when it names none, so that a test never writes outside its own temporary
// files. Header-only: every test program may use it whatever its main.

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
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

// What the screen shows of the window once it has painted; an empty picture when the screen
// cannot be read.
inline wxImage ScreenPictureOf(wxWindow& window)
{
    window.Update();
    wxTheApp->Yield(true);
    const wxRect rect = window.GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        if (!memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y))
            return wxImage();
    }
    return bitmap.ConvertToImage();
}
