#include "ui/testing/UITesting.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <wx/image.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// The X library's header comes last: its macros (None, Status, Bool...) break the toolkit's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

CapturedLog::CapturedLog() : previous_(wxLog::SetActiveTarget(this)) {}

CapturedLog::~CapturedLog()
{
    wxLog::SetActiveTarget(previous_);
}

bool CapturedLog::Contains(const wxString& text) const
{
    for (const wxString& message : messages_)
        if (message.Contains(text))
            return true;
    return false;
}

void CapturedLog::DoLogTextAtLevel(wxLogLevel, const wxString& text)
{
    messages_.push_back(text);
}

namespace
{
class Repeater : public wxTimer
{
public:
    explicit Repeater(std::function<bool()> attempt) : attempt_(std::move(attempt)) {}

    void Notify() override
    {
        if (done_)
            return;
        if (attempt_())
        {
            done_ = true;
            Stop();
        }
        else if (++calls_ >= 100)
        {
            done_ = true;
            Stop();
            ADD_FAILURE() << "what a test waited for did not happen";
        }
    }

private:
    std::function<bool()> attempt_;
    int calls_ = 0;
    bool done_ = false;
};

// Timers are never deleted from their own Notify; they wait here until the test ends.
std::vector<std::unique_ptr<Repeater>>& Repeaters()
{
    static std::vector<std::unique_ptr<Repeater>> repeaters;
    return repeaters;
}
} // namespace

void RepeatUntil(std::function<bool()> attempt)
{
    Repeaters().push_back(std::make_unique<Repeater>(std::move(attempt)));
    Repeaters().back()->Start(50);
}

void StopRepeating()
{
    Repeaters().clear();
}

void WhenModalDialogShows(std::function<void(wxDialog&)> action)
{
    RepeatUntil([action = std::move(action)] {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog && dialog->IsShown() && dialog->IsModal())
            {
                action(*dialog);
                return true;
            }
        }
        return false;
    });
}

namespace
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
} // namespace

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
            picture.SetRGB(shown.x - rect.x + x, shown.y - rect.y + y, Channel(pixel, image->red_mask),
                           Channel(pixel, image->green_mask), Channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return picture;
}

bool SaveScreenshot(wxWindow& window, const wxString& path)
{
    window.Update();
    wxTheApp->Yield(true);
    const wxImage picture = ReadScreen(window.GetScreenRect());
    return picture.IsOk() && picture.SaveFile(path, wxBITMAP_TYPE_PNG);
}
