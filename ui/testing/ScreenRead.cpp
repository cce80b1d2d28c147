#include "ui/testing/ScreenRead.h"

#include <wx/image.h>
#include <wx/utils.h>

// The X library's header comes last: its macros (None, Status, Bool...) break the toolkit's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace file_ScreenRead
{
// A colour channel of an X pixel, scaled to 0..255.
unsigned char Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / top);
}
} // namespace file_ScreenRead

wxImage ReadScreen(const wxRect& rect)
{
    Display* display = wxGetX11Display();
    if (!display || rect.IsEmpty())
        return wxImage();
    wxImage picture(rect.width, rect.height);
    picture.SetRGB(wxRect(0, 0, rect.width, rect.height), 0, 0, 0);
    // Asked for a rectangle off the screen the server answers an error: only the part on it is
    // read; the rest stays black.
    const int screen = DefaultScreen(display);
    const wxRect shown = rect.Intersect(wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
    if (shown.IsEmpty())
        return picture;
    XImage* image = XGetImage(display, RootWindow(display, screen), shown.x, shown.y, shown.width, shown.height,
                              AllPlanes, ZPixmap);
    if (!image)
        return wxImage();
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.SetRGB(shown.x - rect.x + x, shown.y - rect.y + y, file_ScreenRead::Channel(pixel, image->red_mask),
                           file_ScreenRead::Channel(pixel, image->green_mask), file_ScreenRead::Channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return picture;
}

