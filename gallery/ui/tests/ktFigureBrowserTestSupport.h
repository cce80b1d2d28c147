#pragma once

// What the figure browser's tests share: the browser's pictures packed from res/ into an
// archive beside a program folder of the tests' own (so they are read through the virtual file
// system, as the program reads them), a shown dialog with its bars and main panel, records with
// drawn pictures, and what a panel paints.

#include "gallery/ui/ktLoadFigureFromDBDialog.h"

#include "document/fileformat/ktDocIO.h"
#include "engine/testing/ToolRunner.h"
#include "ui/testing/Screenshots.h"
#include "ui/toolkit/ProgramResources.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

// Colours print as their components in the tests' messages.
inline void PrintTo(const wxColour& colour, std::ostream* os)
{
    *os << colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

namespace figure_browser_testing
{

// A home of the test's own in which the user's library path (below HOME) leads to the given
// library folder; HOME is set back when it ends.
class LibraryHome
{
public:
    explicit LibraryHome(const std::filesystem::path& libraryFolder)
    {
        const char* home = std::getenv("HOME");
        oldHome_ = home ? home : "";
        setenv("HOME", home_.Path().string().c_str(), 1);
        std::filesystem::create_directories(home_.Path() / ".local/share");
        std::filesystem::create_directory_symlink(libraryFolder, home_.Path() / ".local/share/Plimsy");
    }
    ~LibraryHome() { setenv("HOME", oldHome_.c_str(), 1); }
    LibraryHome(const LibraryHome&) = delete;
    LibraryHome& operator=(const LibraryHome&) = delete;

    const std::filesystem::path& Path() const { return home_.Path(); }

private:
    tooltesting::TemporaryFolder home_;
    std::string oldHome_;
};

using Dialog = ktLoadFigureFromDBDialog;

inline const char* const kBrowserPictures[] = {"folder.png", "folder_up.png", "home.png",
                                               "folder_new.png", "delete.png", "cut.png",
                                               "paste.png", "edit.png", "refresh.png"};

// A folder holding "res.zip" with the nine pictures, made once per test program.
inline const wxString& ResourceFolder()
{
    static const wxString folder = [] {
        // What the program's start-up registers, for the "#zip:" paths.
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        wxString directory = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_browser");
        wxRemoveFile(directory);
        wxMkdir(directory);
        wxFileOutputStream file(directory + "/res.zip");
        wxZipOutputStream archive(file);
        for (const char* name : kBrowserPictures)
        {
            wxFileInputStream picture(wxString(PLIMSY_RESOURCE_DIR "/") + name);
            archive.PutNextEntry(name);
            archive.Write(picture);
        }
        archive.Close();
        return directory + "/";
    }();
    return folder;
}

// The real document file and clipboard format, registered for the test's lifetime.
struct RegisteredFormat
{
    RegisteredFormat()
    {
        RegisterSnapshotIO(&io);
        RegisterFileReader(&io);
        RegisterFileWriter(&io);
    }
    ~RegisteredFormat()
    {
        RegisterFileWriter(nullptr);
        RegisterFileReader(nullptr);
        RegisterSnapshotIO(nullptr);
    }
    ktDocIO io;
};

inline wxBitmap DrawnPicture(int width, int height, const wxColour& colour)
{
    wxBitmap picture(width, height, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(wxColour(245, 245, 235)));
    dc.Clear();
    dc.SetPen(wxPen(colour, 3));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawCircle(width / 2, height / 2, std::min(width, height) / 3);
    dc.DrawLine(width / 6, height - height / 6, width / 2, height / 6);
    dc.DrawLine(width / 2, height / 6, width - width / 6, height - height / 6);
    dc.DrawLine(width / 6, height - height / 6, width - width / 6, height - height / 6);
    return picture;
}

inline std::unique_ptr<ktRepositoryFigure> Figure(const wxString& name, int id = 1, wxSize picture = wxSize(120, 90))
{
    auto figure = std::make_unique<ktRepositoryFigure>();
    figure->name = name;
    figure->id = id;
    figure->remoteId = -1;
    if (picture.x > 0)
        figure->picture = DrawnPicture(picture.x, picture.y, wxColour(40, 80, 160));
    return figure;
}

inline std::unique_ptr<ktRepositoryCategory> Category(const wxString& name, int numFigures = 3, int id = 10)
{
    auto category = std::make_unique<ktRepositoryCategory>();
    category->name = name;
    category->numFigures = numFigures;
    category->id = id;
    return category;
}

// A shown browser dialog in library mode (both stores quiet: no library file, no service).
class BrowserFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUseResourceArchive(true);
        SetProgramDir(ResourceFolder());
        dialog = new Dialog(nullptr, Dialog::kImportMode, true);
        dialog->Show();
        dialog->LayoutPanels();
    }
    void TearDown() override
    {
        delete dialog;
        ResetProgramDir();
    }

    Dialog::MainPanel& Main() { return *dialog->mainPanel; }

    // Lays out the dialog so that its main panel's client area is the width asked.
    void SetMainClientWidth(int width, int dialogHeight = 700)
    {
        // Below the dialog's own minimum, for the narrow cases.
        dialog->SetMinSize(wxSize(100, 100));
        dialog->SetClientSize(width + 60, dialogHeight);
        dialog->LayoutPanels();
        for (int attempt = 0; attempt < 3 && Main().GetClientSize().x != width; ++attempt)
        {
            dialog->SetClientSize(dialog->GetClientSize().x + width - Main().GetClientSize().x, dialogHeight);
            dialog->LayoutPanels();
        }
        ASSERT_EQ(width, Main().GetClientSize().x);
    }

    Dialog* dialog = nullptr;
};

// What the panel paints, drawn on a white picture of its client size.
template <class Painted>
wxImage PaintedPicture(Painted& window)
{
    wxBitmap picture(window.GetClientSize(), 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        window.PaintOn(dc);
    }
    return picture.ConvertToImage();
}

// The colour of a picture's pixel.
inline wxColour PixelOf(const wxImage& picture, wxPoint at)
{
    return wxColour(picture.GetRed(at.x, at.y), picture.GetGreen(at.x, at.y), picture.GetBlue(at.x, at.y));
}

} // namespace figure_browser_testing
