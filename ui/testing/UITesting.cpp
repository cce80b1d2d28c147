#include "ui/testing/UITesting.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <gtest/gtest.h>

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
// Looks for a shown modal dialog every 50 ms; gives up after 100 looks.
class ModalDialogWatch : public wxTimer
{
public:
    explicit ModalDialogWatch(std::function<void(wxDialog&)> action) : action_(std::move(action)) {}

    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* dialog = wxDynamicCast(window, wxDialog);
            if (dialog && dialog->IsShown() && dialog->IsModal())
            {
                Stop();
                auto action = std::move(action_);
                wxTheApp->CallAfter([this] { delete this; });
                action(*dialog);
                return;
            }
        }
        if (++looks_ >= 100)
        {
            Stop();
            ADD_FAILURE() << "no modal dialog was shown";
            wxTheApp->CallAfter([this] { delete this; });
        }
    }

private:
    std::function<void(wxDialog&)> action_;
    int looks_ = 0;
};
} // namespace

void WhenModalDialogShows(std::function<void(wxDialog&)> action)
{
    (new ModalDialogWatch(std::move(action)))->Start(50);
}

bool SaveScreenshot(wxWindow& window, const wxString& path)
{
    window.Update();
    wxTheApp->Yield(true);
    const wxRect rect = window.GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        if (!memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y))
            return false;
    }
    return bitmap.SaveFile(path, wxBITMAP_TYPE_PNG);
}
