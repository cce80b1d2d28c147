#pragma once

// The two pin pictures of the program's resources, packed as the build packs them into
// "res.zip" of a temporary program directory, and a real document whose edits are undo steps
// (counted snapshots), for the tests of the screen-placed formulas, their pins and the
// envelope and function dialogs.

#include "RenderingFixture.h"

#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/testing/DocumentFramework.h"
#include "document/testing/RegisteredSnapshots.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/ProgramResources.h"

#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace rendering_testing
{
// The repository's resource folder.
inline wxString SourceResource(const wxString& name)
{
    return wxString(PLIMSY_TEST_DATA) + "/../../../res/" + name;
}

// A temporary program directory, with "res.zip" holding the two pin pictures unless told
// otherwise, taken as the program's while it lives.
class PinResources
{
public:
    explicit PinResources(bool withArchive = true)
    {
        directory_ = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_pins");
        wxRemoveFile(directory_);
        wxMkdir(directory_);
        if (withArchive)
        {
            wxFileOutputStream file(Archive());
            wxZipOutputStream archive(file);
            for (const char* name : {"detach.png", "detach_floating.png"})
            {
                wxFileInputStream picture(SourceResource(name));
                archive.PutNextEntry(name);
                archive.Write(picture);
            }
            archive.Close();
        }
        SetUseResourceArchive(true);
        SetProgramDir(directory_ + "/");
        // The renderers find their pictures through the registered locator, as the program's
        // start-up registers one for its archive.
        locator_ = std::make_unique<ktArchiveResourceLocator>(Archive());
        previousLocator_ = GetResourceLocator();
        RegisterResourceLocator(locator_.get());
    }
    ~PinResources()
    {
        RegisterResourceLocator(previousLocator_);
        ResetProgramDir();
        wxRemoveFile(Archive());
        wxRmdir(directory_);
    }
    PinResources(const PinResources&) = delete;
    PinResources& operator=(const PinResources&) = delete;

    wxString Archive() const { return directory_ + "/" + kResourceArchiveName; }

private:
    wxString directory_;
    std::unique_ptr<ktArchiveResourceLocator> locator_;
    const ktResourceLocator* previousLocator_ = nullptr;
};

// A white bitmap drawn on through a plain memory context.
struct Canvas
{
    Canvas(int width, int height) : bitmap(width, height, 24), memory(bitmap), dc(&memory)
    {
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        dc.clipRect = wxRect(0, 0, width, height);
    }
    wxImage Image()
    {
        memory.SelectObject(wxNullBitmap);
        wxImage image = bitmap.ConvertToImage();
        memory.SelectObject(bitmap);
        return image;
    }
    wxBitmap bitmap;
    wxMemoryDC memory;
    vnDC dc;
};

// The picture file drawn with its mask at the origin of a white square of its size, as a
// plain memory context draws it.
inline wxImage PictureOnWhite(const wxString& name)
{
    const wxBitmap picture(wxImage(SourceResource(name), wxBITMAP_TYPE_PNG));
    Canvas canvas(picture.GetWidth(), picture.GetHeight());
    canvas.memory.DrawBitmap(picture, 0, 0, true);
    return canvas.Image();
}

// Whether the image holds the other at the point, pixel for pixel.
inline bool HoldsAt(const wxImage& image, const wxImage& part, const wxPoint& at)
{
    if (!image.IsOk() || !part.IsOk())
        return false;
    for (int y = 0; y < part.GetHeight(); ++y)
        for (int x = 0; x < part.GetWidth(); ++x)
        {
            const int u = at.x + x;
            const int v = at.y + y;
            if (u < 0 || v < 0 || u >= image.GetWidth() || v >= image.GetHeight())
                return false;
            if (image.GetRed(u, v) != part.GetRed(x, y) || image.GetGreen(u, v) != part.GetGreen(x, y) ||
                image.GetBlue(u, v) != part.GetBlue(x, y))
                return false;
        }
    return true;
}

inline bool IsWhiteIn(const wxImage& image, const wxRect& rect)
{
    for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
        for (int x = rect.x; x < rect.GetRight() + 1; ++x)
            if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255)
                return false;
    return true;
}

// A document of the program's framework, its history started, with the pictures' archive and
// a transform of 96 pixels per inch without pan: view millimetre m is pixel m x 96 / 25.4.
struct PinnedDocument : RendererTest
{
    TemporaryConfig config;
    CountingSnapshots snapshots;
    std::unique_ptr<PinResources> pins;
    wxDocManager manager;
    ktDoc* document = nullptr;
    ktZoom zoom;

    void SetUp() override
    {
        RendererTest::SetUp();
        pins = std::make_unique<PinResources>();
        ktDoc::ForgetDefaults();
        manager.SetMaxDocsOpen(100);
        auto* figure = new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "ktDoc", "RecordingView",
                                         CLASSINFO(ktDoc), CLASSINFO(RecordingView));
        wxDocument* made = figure->CreateDocument("", wxDOC_NEW);
        ASSERT_TRUE(made && made->OnNewDocument());
        document = dynamic_cast<ktDoc*>(made);
        ASSERT_TRUE(document);
        {
            ktDocEditGuard bracket(document, "Start");
            (void)bracket;
        }
        zoom.SetResolution(96, 96);
    }
    void TearDown() override
    {
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        ktDoc::ForgetDefaults();
        pins.reset();
        RendererTest::TearDown();
    }
    std::size_t StepCount() const { return document->GetCommandProcessor()->GetCommands().GetCount(); }
    wxString LastStepName() const
    {
        wxCommand* current = document->GetCommandProcessor()->GetCurrentCommand();
        return current ? current->GetName() : wxString("(none)");
    }
};
} // namespace rendering_testing
