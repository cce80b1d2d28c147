#include "ui/testing/UITesting.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <wx/image.h>

#include <gtest/gtest.h>

#include <memory>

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

bool SaveScreenshot(wxWindow& window, const wxString& path)
{
    window.Update();
    wxTheApp->Yield(true);
    const wxImage picture = ReadScreen(window.GetScreenRect());
    return picture.IsOk() && picture.SaveFile(path, wxBITMAP_TYPE_PNG);
}
