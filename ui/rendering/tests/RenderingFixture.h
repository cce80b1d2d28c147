#pragma once

// What the renderer tests share: the start-up style sheet, toolkit assertions as failures, and
// an archive of the five state icons registered as the resource location. Each icon is a
// plain square of its own colour, so a test sees which file was read.

#include "document/display/ktDisplayDefaults.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktResourceLocator.h"

#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <memory>

namespace rendering_testing
{
inline constexpr int kIconSide = 16;

struct IconFile
{
    const char* name;
    wxColour colour;
};

inline const IconFile kIcons[] = {
    {"art_annotation.png", wxColour(200, 0, 0)},
    {"art_constraint.png", wxColour(0, 200, 0)},
    {"art_constraint_unlocked.png", wxColour(0, 0, 200)},
    {"art_measurement.png", wxColour(200, 200, 0)},
    {"art_measurement_symbolic.png", wxColour(0, 200, 200)},
};

inline void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                         const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion in " << function.utf8_str().data() << ": " << condition.utf8_str().data() << " "
        << message.utf8_str().data();
}

// Writes the five icons into a new zip archive at the path; each icon in its own colour from
// kIcons, or all in the one colour given.
inline void WriteIconArchive(const wxString& zip, const wxColour& only = wxColour())
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxFileOutputStream file(zip);
    wxZipOutputStream archive(file);
    for (const IconFile& icon : kIcons)
    {
        const wxColour colour = only.IsOk() ? only : icon.colour;
        wxImage image(kIconSide, kIconSide);
        image.SetRGB(wxRect(0, 0, kIconSide, kIconSide), colour.Red(), colour.Green(), colour.Blue());
        wxMemoryOutputStream png;
        image.SaveFile(png, wxBITMAP_TYPE_PNG);
        archive.PutNextEntry(icon.name);
        wxMemoryInputStream bytes(png);
        archive.Write(bytes);
    }
    archive.Close();
}

// A path for a new archive in the temporary folder.
inline wxString TemporaryArchivePath()
{
    const wxString stem = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_icons");
    wxRemoveFile(stem);
    return stem + ".zip";
}

// The archive is written once per process and removed when the process ends; each test
// registers its locator anew.
inline const wxString& IconArchive()
{
    struct ProcessArchive
    {
        wxString path;
        ProcessArchive() : path(TemporaryArchivePath())
        {
            wxFileSystem::AddHandler(new wxArchiveFSHandler);
            WriteIconArchive(path);
        }
        ~ProcessArchive() { wxRemoveFile(path); }
    };
    static const ProcessArchive archive;
    return archive.path;
}

class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxSetAssertHandler(FailOnAssert);
        InitDefaultDisplayProperties();
        SetShowMarkup(false);
        locator_ = std::make_unique<ktArchiveResourceLocator>(IconArchive());
        RegisterResourceLocator(locator_.get());
    }
    void TearDown() override
    {
        RegisterResourceLocator(nullptr);
        SetShowMarkup(false);
        FreeDefaultDisplayProperties();
    }

private:
    std::unique_ptr<ktArchiveResourceLocator> locator_;
};
} // namespace rendering_testing
