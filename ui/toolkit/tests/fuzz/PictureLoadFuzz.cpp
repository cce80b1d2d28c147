// Fuzz target: a picture from a document, loaded from memory as a picture item loads it.
// Whatever the bytes, loading answers true or false; a loaded picture is within 2048 pixels.

#include "ui/toolkit/wxImageEx.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static wxInitializer toolkit;
    static const bool handlers = [] {
        wxInitAllImageHandlers();
        wxLog::EnableLogging(false);
        return true;
    }();
    (void)handlers;

    wxMemoryInputStream stream(data, size);
    wxImageEx image;
    if (image.LoadFile(stream, wxBITMAP_TYPE_ANY) && (image.GetWidth() > 2048 || image.GetHeight() > 2048))
        std::abort();
    return 0;
}
