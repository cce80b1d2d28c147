#pragma once

// What the tests of the placement tools share: the modes' test frame and view (ModesFixture.h)
// with the document file format as the undo steps' writer, so that an undo really takes a
// box or a hidden mark back; a dialog runner that records each dialog it is shown and answers
// it through the test's own function (as a user fills and closes it); a recording notifier for
// the message boxes; the named steps and undo as the Edit menu gives them.

#include "ModesFixture.h"

#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/testing/DisplayDoubles.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/image.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace placement_testing
{
class RealSnapshots
{
public:
    RealSnapshots() : previous_(GetSnapshotIO())
    {
        InstallXMLDOMReader();
        RegisterSnapshotIO(&io_);
    }
    ~RealSnapshots() { RegisterSnapshotIO(previous_); }
    RealSnapshots(const RealSnapshots&) = delete;
    RealSnapshots& operator=(const RealSnapshots&) = delete;

private:
    ktDocIO io_;
    ktDocSnapshotIO* previous_;
};

// Each dialog's title goes to shown; answer fills it and names the button that closed it.
// Without an answer every dialog is cancelled.
class ScriptedDialogs : public ktModalRunner
{
public:
    ScriptedDialogs() : previous_(SetModalRunner(this)) {}
    ~ScriptedDialogs() override { SetModalRunner(previous_); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    int Run(wxDialog& dialog) override
    {
        // A file dialog shows its message as its title.
        const auto* file = dynamic_cast<wxFileDialog*>(&dialog);
        shown.push_back((file ? file->GetMessage() : dialog.GetTitle()).ToStdString());
        return answer ? answer(dialog) : wxID_CANCEL;
    }

    std::function<int(wxDialog&)> answer;
    std::vector<std::string> shown;

private:
    ktModalRunner* previous_;
};

class PlacementTest : public modes_testing::ModesTest
{
public:
    PlacementTest()
    {
        // The picture formats the tests write and the program reads.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
            wxImage::AddHandler(new wxGIFHandler);
    }
    ~PlacementTest() override
    {
        if (view)
            view->PopAllModes();
    }

    // The items of exactly that class.
    template <class Item>
    std::vector<std::shared_ptr<Item>> All() const
    {
        std::vector<std::shared_ptr<Item>> found;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (DynamicType(item) == typeid(Item))
                found.push_back(std::dynamic_pointer_cast<Item>(item));
        return found;
    }

    template <class Mode>
    Mode* Current() const
    {
        return dynamic_cast<Mode*>(view->GetMode().get());
    }

    void Click(wxPoint at, bool shift = false)
    {
        Mouse(wxEVT_MOTION, at, false, false, false, shift);
        Mouse(wxEVT_LEFT_DOWN, at, true, false, false, shift);
        Mouse(wxEVT_LEFT_UP, at, false, false, false, shift);
    }

    void Drag(wxPoint from, wxPoint to, bool shift = false)
    {
        const wxPoint half((from.x + to.x) / 2, (from.y + to.y) / 2);
        LeftDrag(from, {half, to}, false, shift);
    }

    RealSnapshots realSnapshots;
    ScriptedDialogs dialogs;
    RecordingNotifier notifier;
};
} // namespace placement_testing
