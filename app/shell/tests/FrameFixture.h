#pragma once

// The main frame as the program builds it, for the frame's tests: from a resource archive
// written like the one beside the program (all of res/, or with files left out), with the
// real document manager, templates, drawing views, docking manager and notebook, shown on the
// test's X server.

#include "app/shell/ktApp.h"
#include "app/shell/ktFrame.h"
#include "app/shell/ktToolPanel.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/model/ktWorkspace.h"
#include "document/testing/DisplayDoubles.h"
#include "ui/testing/UITesting.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/PaneNames.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxAuiNotebookEx.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktFramePage.h"
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/wfstream.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace frame_fixture {

namespace fs = std::filesystem;

// The document file format as start-up registers it: undo steps, opening and saving.
struct RegisteredFileFormat
{
    RegisteredFileFormat()
    {
        RegisterSnapshotIO(&io);
        RegisterFileReader(&io);
        RegisterFileWriter(&io);
    }
    ~RegisteredFileFormat()
    {
        RegisterFileWriter(nullptr);
        RegisterFileReader(nullptr);
        RegisterSnapshotIO(nullptr);
    }
    ktDocIO io;
};

// An event loop to turn: the running one, or one made active for the caller's time.
class PumpLoop
{
public:
    PumpLoop()
    {
        if (!wxEventLoopBase::GetActive())
        {
            loop_ = std::make_unique<wxGUIEventLoop>();
            activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
        }
    }
    // One turn: what is queued, then whatever the toolkit has within a few milliseconds. True
    // when the turn found something to do.
    bool Turn()
    {
        const bool queued = wxTheApp->HasPendingEvents();
        wxTheApp->ProcessPendingEvents();
        return wxEventLoopBase::GetActive()->DispatchTimeout(5) > 0 || queued;
    }

private:
    std::unique_ptr<wxGUIEventLoop> loop_;
    std::unique_ptr<wxEventLoopActivator> activator_;
};

// Turns the application's event loop, as the running program would, until the condition
// holds or two seconds have passed.
inline bool PumpUntil(const std::function<bool()>& done)
{
    PumpLoop loop;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;)
    {
        wxTheApp->ProcessPendingEvents();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        loop.Turn();
    }
}

// A few turns of the loop, for what is queued to settle.
inline void Pump()
{
    PumpLoop loop;
    for (int turn = 0; turn < 20; ++turn)
        loop.Turn();
    wxTheApp->ProcessPendingEvents();
}

// The same, ended early once six turns in a row (30 ms) found nothing to do: enough for a
// command's own events, though not for everything the toolkit does in its own time (a
// notebook lays out its tabs some 80 ms after a page comes, at a turn that reports nothing).
// Twenty turns after each of the hundreds of entries a walk through every menu gives made
// that walk a minute of waiting on an idle loop.
inline void Settle()
{
    PumpLoop loop;
    for (int turn = 0, idle = 0; turn < 20 && idle < 6; ++turn)
        idle = loop.Turn() ? 0 : idle + 1;
    wxTheApp->ProcessPendingEvents();
}

inline void WriteZip(const wxString& path, const std::vector<std::pair<std::string, std::string>>& members)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const auto& [name, contents] : members)
    {
        zip.PutNextEntry(wxString::FromUTF8(name));
        zip.Write(contents.data(), contents.size());
    }
    zip.Close();
}

inline std::string ReadWhole(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Whether the two pictures have the same size and pixels.
inline bool SameImage(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    const size_t bytes = static_cast<size_t>(x.GetWidth()) * x.GetHeight() * 3;
    if (std::memcmp(x.GetData(), y.GetData(), bytes) != 0)
        return false;
    if (x.HasAlpha() != y.HasAlpha())
        return false;
    return !x.HasAlpha() || std::memcmp(x.GetAlpha(), y.GetAlpha(), bytes / 3) == 0;
}

// The names of the docking manager's panes, in the order they were added.
inline std::vector<wxString> PaneNamesOf(ktFrame& frame)
{
    std::vector<wxString> names;
    wxAuiPaneInfoArray& panes = frame.GetAuiManager().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        names.push_back(panes[i].name);
    return names;
}

inline std::vector<wxString> AllPaneNames()
{
    return std::vector<wxString>(PaneNames::All.begin(), PaneNames::All.end());
}

class FrameTest : public testing::Test
{
protected:
    FrameTest() : modes(modeLog)
    {
        root_ = fs::temp_directory_path() / ("plimsy-frame-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        ktDoc::ForgetDefaults();
        InitDefaultDisplayProperties();
    }

    ~FrameTest() override
    {
        CloseFrame();
        delete wxXmlResourceEx::Set(nullptr);
        ResetProgramDir();
        FreeDefaultDisplayProperties();
        ktDoc::ForgetDefaults();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The program's resource archive with the files of res/ that are not left out, beside a
    // program folder of this test; the layouts are loaded from it as start-up loads them.
    void UseResources(const std::set<std::string>& leftOut = {})
    {
        std::vector<std::pair<std::string, std::string>> members;
        const fs::path source = fs::path(PLIMSY_SOURCE_DIR) / "res";
        for (const auto& entry : fs::recursive_directory_iterator(source))
        {
            const std::string name = fs::relative(entry.path(), source).generic_string();
            if (entry.is_regular_file() && !leftOut.count(name))
                members.emplace_back(name, ReadWhole(entry.path()));
        }
        // A folder per build: the file system caches what it read of an archive by its path.
        const fs::path program = root_ / ("program-" + std::to_string(++builds_));
        fs::create_directories(program);
        programDir_ = program;
        WriteZip(wxString::FromUTF8((program / "res.zip").string()), members);
        SetProgramDir(wxString::FromUTF8(program.string()) + "/");
        SetUseResourceArchive(true);
        wxXmlResourceEx* resource = wxXmlResourceEx::Get();
        resource->InitAllHandlers();
        LoadProgramLayouts(*resource, false);
    }

    // The frame as start-up builds it, shown and made the top window, with the templates
    // registered on a manager of its own.
    ktFrame* Build(const std::set<std::string>& leftOut = {}, wxClassInfo* documentClass = nullptr,
                   const wxSize& size = wxSize(1000, 700))
    {
        UseResources(leftOut);
        manager = new wxDocManagerEx(0, true);
        manager->SetMaxDocsOpen(100);
        RegisterDocumentTemplates(*manager, xmlDocuments, documentClass);
        frame = new ktFrame(manager, nullptr, "Plimsy", wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE, testMenu);
        previousTop_ = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        Pump();
        return frame;
    }

    void CloseFrame()
    {
        if (manager)
        {
            for (wxDocument* document : manager->GetDocumentsVector())
                document->Modify(false);
            manager->CloseDocuments(true);
        }
        if (frame)
        {
            wxTheApp->SetTopWindow(previousTop_);
            delete frame;
            frame = nullptr;
        }
        delete manager;
        manager = nullptr;
    }

    // "File > New" as the user chooses it.
    void ChooseNew()
    {
        wxCommandEvent choice(wxEVT_MENU, wxID_NEW);
        choice.SetEventObject(frame);
        frame->ProcessWindowEvent(choice);
        Pump();
    }

    size_t PageCount() const { return frame->GetFrameNotebook()->GetPageCount(); }

    static ktDrawView* ViewOf(wxDocument* document)
    {
        return document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
    }

    wxString Path(const std::string& name) const { return wxString::FromUTF8((root_ / name).string()); }
    // The program folder of the last build, where its resource archive lies.
    const fs::path& ProgramDir() const { return programDir_; }

    // The plain-XML template, as the "-x" switch registers it.
    bool xmlDocuments = false;
    // The test menu, as the "-t" switch asks for it.
    bool testMenu = false;
    std::vector<std::string> modeLog;
    RecordingModeFactory modes;
    CountingOutputWindowFactory outputs;
    wxDocManagerEx* manager = nullptr;
    ktFrame* frame = nullptr;

private:
    fs::path root_;
    fs::path programDir_;
    int builds_ = 0;
    wxWindow* previousTop_ = nullptr;
};

} // namespace frame_fixture
