// The picture export commands as a user meets them: each asks what it needs through the dialog
// seam (a scripted runner answers the save dialogs, the warning and the animation settings),
// then waits in a region-picking mode whose drag ends in the writer. The animation export is
// checked end to end: a point whose x coordinate is a document variable, stepped through its
// animation into a GIF that giflib reads back frame by frame, against frame counts and values
// worked out by hand here.

#include "ViewDocumentFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktPoint.h"
#include "document/model/ktVariableContainer.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/ToolRunner.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/testing/Screenshots.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktAnimationExportDialog.h"
#include "ui/view/ktAnimationFrames.h"
#include "ui/view/ktFileExportSettings.h"
#include "ui/view/ktImageExportDialogRunner.h"

#include <gif_lib.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace file_ktDrawViewExportCommandsTest
{
using view_document_testing::ViewDocumentTest;

// The messages logged while it lives.
class CapturedLog : public wxLog
{
public:
    CapturedLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~CapturedLog() override { wxLog::SetActiveTarget(previous_); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    std::vector<wxString> messages;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { messages.push_back(text); }

private:
    wxLog* previous_;
};

// Answers every dialog as a user would, and notes what was shown: "file <title>",
// "message <caption>: <text>" and "settings".
class ScriptedDialogs : public ktModalRunner
{
public:
    ScriptedDialogs() : previous_(SetModalRunner(this)) {}
    ~ScriptedDialogs() override { SetModalRunner(previous_); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    int Run(wxDialog& dialog) override
    {
        if (auto* file = dynamic_cast<wxFileDialog*>(&dialog))
        {
            shown.push_back("file " + file->GetMessage().ToStdString());
            wildcards.push_back(file->GetWildcard().ToStdString());
            names.push_back(file->GetName().ToStdString());
            directories.push_back(file->GetDirectory().ToStdString());
            saveWithPrompt.push_back(file->HasFlag(wxFD_SAVE) && file->HasFlag(wxFD_OVERWRITE_PROMPT));
            if (paths.empty())
                return wxID_CANCEL;
            file->SetPath(paths.front());
            // The chooser reads its folder in the background: its path is there once the
            // events of that reading are handled.
            for (int k = 0; k < 100000 && file->GetPath() != paths.front(); ++k)
                wxTheApp->Yield(true);
            paths.pop_front();
            return wxID_OK;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
        {
            shown.push_back("message " + box->GetCaption().ToStdString() + ": " + box->GetMessage().ToStdString());
            const long style = box->GetMessageDialogStyle();
            boxStyles.push_back(style);
            return (style & wxCANCEL) ? warningAnswer : wxID_OK;
        }
        if (auto* settings = dynamic_cast<ktAnimationExportDialog*>(&dialog))
        {
            shown.push_back("settings");
            return fill ? fill(*settings) : wxID_OK;
        }
        shown.push_back("other");
        return wxID_CANCEL;
    }

    std::deque<wxString> paths;
    int warningAnswer = wxID_OK;
    std::function<int(ktAnimationExportDialog&)> fill;
    std::vector<std::string> shown;
    std::vector<std::string> wildcards;
    std::vector<std::string> names;
    std::vector<std::string> directories;
    std::vector<bool> saveWithPrompt;
    std::vector<long> boxStyles;

private:
    ktModalRunner* previous_;
};

// The bitmap export's dialog, answering what it was given.
class ImageExportAnswer : public ktImageExportDialogRunner
{
public:
    ImageExportAnswer() { RegisterImageExportDialogRunner(this); }
    ~ImageExportAnswer() override { RegisterImageExportDialogRunner(nullptr); }
    ImageExportAnswer(const ImageExportAnswer&) = delete;
    ImageExportAnswer& operator=(const ImageExportAnswer&) = delete;

    bool Ask(wxWindow* parent, ktImageExportChoice& choice) override
    {
        ++asked;
        askedParent = parent;
        if (!confirm)
            return false;
        choice = answer;
        return true;
    }

    bool confirm = true;
    ktImageExportChoice answer;
    int asked = 0;
    wxWindow* askedParent = nullptr;
};

// Draws a point as a black square of 9 pixels and notes the x coordinate of every point it
// drew into a picture (drawing passes through a transform other than the screen's), and may
// act on a given one.
class PointProbe : public ktItemImage
{
public:
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override
    {
        const auto held = item.lock();
        s_point at(0.0, 0.0);
        if (held)
            held->GetLocation(at);
        if (dc->drawing && zoom != screen)
        {
            xs.push_back(at.x.value);
            if (onDraw)
                onDraw(static_cast<int>(xs.size()));
        }
        const wxPoint pixel = zoom->WorldToScreenPixel(at);
        dc->recorder.SetCurrentTarget(0);
        dc->SetPen(*wxBLACK_PEN);
        dc->SetBrush(*wxBLACK_BRUSH);
        dc->DrawRectangle(wxRect(pixel.x - 4, pixel.y - 4, 9, 9), true);
    }

    std::vector<double> xs;
    std::function<void(int)> onDraw;
    const ktZoom* screen = nullptr;
};

struct GifCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

GifFile Slurp(const std::string& path)
{
    int error = 0;
    GifFile gif(DGifOpenFileName(path.c_str(), &error));
    if (gif && DGifSlurp(gif.get()) != GIF_OK)
        gif.reset();
    return gif;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The repetitions the file asks for, read from its bytes: the application block
// "NETSCAPE2.0" is followed by the sub-block 3, 1, low byte, high byte. -1 without one.
int LoopCount(const std::string& bytes)
{
    const std::size_t at = bytes.find("NETSCAPE2.0");
    if (at == std::string::npos || at + 15 > bytes.size() || bytes[at + 11] != 3 || bytes[at + 12] != 1)
        return -1;
    return static_cast<unsigned char>(bytes[at + 13]) | (static_cast<unsigned char>(bytes[at + 14]) << 8);
}

// The mean column of the dark pixels of a frame in the five rows about the row (-1 when they
// have none): the point's square or dot, and not the texts beside it.
double DarkColumn(const SavedImage& frame, int row)
{
    const int width = frame.ImageDesc.Width;
    const int height = frame.ImageDesc.Height;
    const ColorMapObject* colours = frame.ImageDesc.ColorMap;
    double sum = 0;
    int count = 0;
    for (int y = std::max(0, row - 2); y < std::min(height, row + 3); ++y)
        for (int x = 0; x < width; ++x)
        {
            const GifColorType& c = colours->Colors[frame.RasterBits[y * width + x]];
            if (c.Red + c.Green + c.Blue < 3 * 96)
            {
                sum += x;
                ++count;
            }
        }
    return count > 0 ? sum / count : -1;
}

// The frame as a picture, for a look at it.
wxImage FrameImage(const SavedImage& frame)
{
    const int width = frame.ImageDesc.Width;
    const int height = frame.ImageDesc.Height;
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const GifColorType& c = frame.ImageDesc.ColorMap->Colors[frame.RasterBits[y * width + x]];
            image.SetRGB(x, y, c.Red, c.Green, c.Blue);
        }
    return image;
}

class ExportCommandsTest : public ViewDocumentTest
{
protected:
    ExportCommandsTest() : previousResources_(wxXmlResourceEx::Set(new wxXmlResourceEx()))
    {
        wxXmlResourceEx::Get()->InitAllHandlers();
        layoutLoaded_ = wxXmlResourceEx::Get()->Load(PLIMSY_RESOURCE_DIR "/kt_anim_export_dialog.xrc");
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        if (wxConfigBase* settings = GetConfig(true))
            settings->Write("/Settings/Imperial", 0L);
    }
    ~ExportCommandsTest() override { delete wxXmlResourceEx::Set(previousResources_); }

    // A view showing 10 pixels a view unit; with probe, points are drawn by the probe.
    ktDrawView* NewExportView(bool probe)
    {
        if (!layoutLoaded_ || !NewView(wxSize(400, 300)))
            return nullptr;
        view->GetCanvas()->GetZoom()->SetResolution(254, 254);
        if (probe)
        {
            auto image = std::make_unique<PointProbe>();
            pointProbe = image.get();
            pointProbe->screen = view->GetCanvas()->GetZoom();
            view->GetRenderers().Install(typeid(ktPoint), std::move(image));
        }
        return view;
    }

    // A point at (u, 0), u a document variable from minimum to maximum, animated in the mode
    // over the duration; free unless locked.
    std::shared_ptr<ktItem> AddDrivenPoint(int mode, int duration, double minimum, double maximum, bool locked,
                                           double start = 0)
    {
        point = document->AddPoint(s_point(start, 0.0), KRReal(0.0)).lock();
        if (!point)
            return nullptr;
        const SymPoint at(algebra_building::Var(L"u", start), algebra_building::Real(0));
        if (document->AddCoordinateConstraint(point, ktValue(SymExpression(at), 0)).expired())
            return nullptr;
        ktVariableContainer& variables = document->GetVariableContainer();
        ktVariable& u = variables.FindVariable(L"u");
        if (u.name.AsString() != L"u")
            return nullptr;
        u.minimum = KRReal(minimum);
        u.maximum = KRReal(maximum);
        u.animationMode = mode;
        u.animationDuration = duration;
        u.locked = locked;
        variables.Apply(L"u");
        return point;
    }

    double PointX() const
    {
        s_point at(0.0, 0.0);
        point->GetLocation(at);
        return at.x.value;
    }

    void Command(const char* name)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(name));
        view->ProcessEvent(event);
    }

    std::shared_ptr<ExportModeDouble> ExportMode() const
    {
        auto mode = std::dynamic_pointer_cast<ExportModeDouble>(view->GetMode());
        return mode;
    }

    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
    wxString WxPath(const std::string& name) const { return wxString::FromUTF8(Path(name)); }

    tooltesting::TemporaryFolder folder;
    ScriptedDialogs dialogs;
    ImageExportAnswer imageDialog;
    PointProbe* pointProbe = nullptr;
    std::shared_ptr<ktItem> point;

private:
    wxXmlResourceEx* previousResources_;
    bool layoutLoaded_ = false;
};

// --- the commands ---

TEST_F(ExportCommandsTest, TheSvgPathGetsItsExtensionUnlessItEndsInItWhateverTheCase)
{
    ASSERT_NE(NewExportView(false), nullptr);
    struct Case
    {
        const char* chosen;
        const char* expected;
    };
    const Case cases[] = {
        {"a.SVG", "a.SVG"},   {"a.svg", "a.svg"},     {"a", "a.svg"},
        {"a.sv", "a.sv.svg"}, {"a.png", "a.png.svg"}, {"figure.Svg", "figure.Svg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        dialogs.paths.push_back(WxPath(c.chosen));
        Command("FILE_EXPORT_SVG");
        const auto mode = ExportMode();
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->GetKind(), 35);
        EXPECT_EQ(mode->settings.kind, ktFileExportSettings::SvgExport);
        EXPECT_EQ(mode->settings.path, WxPath(c.expected));
        EXPECT_FALSE(view->GetCanvas()->IsFrozen());
        view->PopMode();
    }
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.front(), "file Export SVG file");
    EXPECT_EQ(dialogs.wildcards.front(), "SVG files (*.svg)|*.svg");
    EXPECT_EQ(dialogs.names.front(), "filedlg");
    // A document never saved: the user's documents, not the program's working folder.
    EXPECT_EQ(dialogs.directories.front(), wxStandardPaths::Get().GetDocumentsDir().ToStdString());
    EXPECT_TRUE(dialogs.saveWithPrompt.front());
}

// The export choosers open beside the document's file once it has one, and in the user's
// documents when its folder is gone.
TEST_F(ExportCommandsTest, TheExportChoosersOpenInTheDocumentsFolder)
{
    ASSERT_NE(NewExportView(false), nullptr);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "plimsy-chooser-folder";
    std::filesystem::create_directories(folder);
    struct Case
    {
        const char* command;
        wxString file;
        std::string expected;
    };
    const std::string documents = wxStandardPaths::Get().GetDocumentsDir().ToStdString();
    const Case cases[] = {
        {"FILE_EXPORT_SVG", wxString((folder / "figure.pz").string()), folder.string()},
        {"FILE_EXPORT_EPS", wxString((folder / "figure.pz").string()), folder.string()},
        {"FILE_EXPORT_EMF", wxString((folder / "figure.pz").string()), folder.string()},
        {"FILE_EXPORT_SVG", wxString((folder / "gone" / "figure.pz").string()), documents},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command) + " " + c.file.ToStdString());
        document->SetFilename(c.file, false);
        dialogs.directories.clear();
        Command(c.command);
        ASSERT_EQ(dialogs.directories.size(), 1u);
        EXPECT_EQ(dialogs.directories.front(), c.expected);
        EXPECT_EQ(ExportMode(), nullptr) << "a cancelled chooser pushes nothing";
    }
    EXPECT_EQ(ChooserFolderFor(wxString()).ToStdString(), documents);
    std::filesystem::remove_all(folder);
}

TEST_F(ExportCommandsTest, EpsAndEmfPathsAreTakenAsChosen)
{
    ASSERT_NE(NewExportView(false), nullptr);
    struct Case
    {
        const char* command;
        ktFileExportSettings::Kind kind;
        const char* chosen;
        const char* title;
        const char* wildcard;
    };
    const Case cases[] = {
        {"FILE_EXPORT_EPS", ktFileExportSettings::EpsExport, "plain", "file Export EPS file", "EPS files (*.eps)|*.eps"},
        {"FILE_EXPORT_EPS", ktFileExportSettings::EpsExport, "b.ps", "file Export EPS file", "EPS files (*.eps)|*.eps"},
        {"FILE_EXPORT_EMF", ktFileExportSettings::EmfExport, "plain", "file Export EMF file",
         "Windows metafiles (*.emf)|*.emf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command) + " " + c.chosen);
        dialogs.shown.clear();
        dialogs.wildcards.clear();
        dialogs.paths.push_back(WxPath(c.chosen));
        Command(c.command);
        const auto mode = ExportMode();
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->settings.kind, c.kind);
        EXPECT_EQ(mode->settings.path, WxPath(c.chosen));
        // Nothing semi-transparent: no warning.
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{c.title});
        EXPECT_EQ(dialogs.wildcards, std::vector<std::string>{c.wildcard});
        view->PopMode();
    }
}

TEST_F(ExportCommandsTest, CancellingAnyDialogPushesNoModeAndLeavesTheCanvasPainting)
{
    ASSERT_NE(NewExportView(false), nullptr);
    ASSERT_FALSE(AddDrivenPoint(0, 3, 0, 1, true) == nullptr);
    imageDialog.confirm = false;
    for (const char* command :
         {"FILE_EXPORT_BITMAP", "FILE_EXPORT_SVG", "FILE_EXPORT_EPS", "FILE_EXPORT_EMF", "FILE_EXPORT_ANIM"})
    {
        SCOPED_TRACE(command);
        dialogs.shown.clear();
        frame->log.clear();
        Command(command);
        EXPECT_EQ(view->GetModeKind(), 0);
        EXPECT_EQ(view->GetCanvas()->IsFrozen(), false);
        for (const std::string& line : frame->log)
            EXPECT_NE(line.rfind("export", 0), 0u) << line;
        // The animation's file dialog comes first: its Cancel shows no settings.
        for (const std::string& shown : dialogs.shown)
            EXPECT_NE(shown, "settings");
    }
    EXPECT_EQ(imageDialog.asked, 1);
    EXPECT_EQ(imageDialog.askedParent, view->GetCanvas());
}

TEST_F(ExportCommandsTest, TheTransparencyWarningComesOnlyForSemiTransparentItemsAndItsCancelEndsTheCommand)
{
    ASSERT_NE(NewExportView(false), nullptr);
    point = document->AddPoint(s_point(1.0, 1.0), KRReal(0.0)).lock();
    ASSERT_NE(point, nullptr);
    ktDisplayProperties faded = point->GetDisplayProperties();
    faded.SetTransparency(40);
    point->SetDisplayProperties(faded);
    ASSERT_EQ(view->HasSemiTransparentItems(), 1);
    struct Case
    {
        const char* command;
        int answer;
        std::vector<std::string> shown;
        bool pushed;
    };
    const std::string eps = "message Export Warning: Semi-transparent objects or images with transparent backgrounds "
                            "may not appear correctly when exported to EPS.";
    const std::string emf = "message Export Warning: Semi-transparent objects or images with transparent backgrounds "
                            "may not appear correctly when exported to EMF.";
    const Case cases[] = {
        {"FILE_EXPORT_EPS", wxID_OK, {eps, "file Export EPS file"}, true},
        {"FILE_EXPORT_EPS", wxID_CANCEL, {eps}, false},
        {"FILE_EXPORT_EMF", wxID_OK, {emf, "file Export EMF file"}, true},
        {"FILE_EXPORT_EMF", wxID_CANCEL, {emf}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command) + (c.answer == wxID_OK ? " OK" : " Cancel"));
        dialogs.shown.clear();
        dialogs.boxStyles.clear();
        dialogs.paths = {WxPath("warned")};
        dialogs.warningAnswer = c.answer;
        Command(c.command);
        EXPECT_EQ(dialogs.shown, c.shown);
        ASSERT_EQ(dialogs.boxStyles.size(), 1u);
        EXPECT_EQ(dialogs.boxStyles.front() & (wxOK | wxCANCEL | wxICON_WARNING), wxOK | wxCANCEL | wxICON_WARNING);
        EXPECT_EQ(view->GetModeKind(), c.pushed ? 35 : 0);
        if (c.pushed)
            view->PopMode();
    }
}

// Each mode ends in its command's writer with the settings the command gave: read back, the
// files are what the writers make of the picked region. On the screen a view unit spans 10
// pixels; the region of 101 x 51 pixels spans 10 x 5 view units between its corner pixels,
// which at 254 dpi is a picture of 101 x 51 pixels, and at 127 dpi one of 51 x 26.
TEST_F(ExportCommandsTest, EachModeCarriesItsCommandsSettingsToItsWriter)
{
    ASSERT_NE(NewExportView(true), nullptr);
    ASSERT_NE(document->AddPoint(s_point(0.0, 0.0), KRReal(0.0)).lock(), nullptr);
    const wxRect region(10, 10, 101, 51);

    struct BitmapCase
    {
        int dpi;
        int type;
        wxBitmapType read;
        wxSize size;
    };
    for (const BitmapCase c : {BitmapCase{254, ktDrawView::BitmapPng, wxBITMAP_TYPE_PNG, wxSize(101, 51)},
                               BitmapCase{127, ktDrawView::BitmapBmp, wxBITMAP_TYPE_BMP, wxSize(51, 26)}})
    {
        SCOPED_TRACE(c.dpi);
        const std::string name = "picture" + std::to_string(c.dpi);
        imageDialog.answer = ktImageExportChoice{WxPath(name), c.dpi, c.type};
        Command("FILE_EXPORT_BITMAP");
        const auto mode = ExportMode();
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->settings.kind, ktFileExportSettings::BitmapExport);
        EXPECT_TRUE(mode->Pick(region));
        EXPECT_EQ(view->GetModeKind(), 0);
        wxImage image;
        ASSERT_TRUE(image.LoadFile(WxPath(name), c.read));
        EXPECT_EQ(image.GetSize(), c.size);
    }

    struct VectorCase
    {
        const char* command;
        const char* chosen;
        const char* written;
        std::string start;
    };
    const VectorCase cases[] = {
        {"FILE_EXPORT_SVG", "drawing", "drawing.svg", "<?xml"},
        {"FILE_EXPORT_EPS", "drawing.eps", "drawing.eps", "%!PS-Adobe"},
        // The metafile's header record: type 1, little-endian.
        {"FILE_EXPORT_EMF", "drawing.emf", "drawing.emf", std::string("\x01\x00\x00\x00", 4)},
    };
    for (const VectorCase& c : cases)
    {
        SCOPED_TRACE(c.command);
        dialogs.paths.push_back(WxPath(c.chosen));
        Command(c.command);
        const auto mode = ExportMode();
        ASSERT_NE(mode, nullptr);
        EXPECT_TRUE(mode->Pick(region));
        EXPECT_EQ(view->GetModeKind(), 0);
        EXPECT_EQ(ReadBytes(Path(c.written)).substr(0, c.start.size()), c.start);
    }
}

// --- the animation settings ---

TEST_F(ExportCommandsTest, TheSettingsChecksRefuseWhatTheFileCannotHoldWithTheirMessages)
{
    ASSERT_NE(NewExportView(false), nullptr);
    ASSERT_FALSE(AddDrivenPoint(0, 3, 0, 1, true) == nullptr);
    const std::string dpiError = "message DPI Error: DPI must be an integer from 1 to 10000\n";
    const std::string iterationsError = "message Iterations Error: Number of iterations must be an integer from 0 to "
                                        "65535\n";
    const std::string fpsError = "message FPS Error: FPS must be a value greater than 0\n";
    const int screen = wxGetDisplayPPI().x;
    struct Case
    {
        const char* name;
        // -1: type the DPI text with no entry selected; otherwise select that entry.
        int dpiEntry;
        const char* dpiText;
        int iterations;
        const char* fps;
        std::string message;
        int dpi;
    };
    const Case cases[] = {
        {"DPI 0", -1, "0", 0, "10", dpiError, 0},
        {"DPI letters, no entry", -1, "fine", 0, "10", dpiError, 0},
        {"DPI too fine", -1, "10001", 0, "10", dpiError, 0},
        {"DPI negative", -1, "-72", 0, "10", dpiError, 0},
        {"use screen DPI", 0, nullptr, 0, "10", "", screen},
        {"DPI typed", -1, "300", 0, "10", "", 300},
        {"DPI at the bound", -1, "10000", 0, "10", "", 10000},
        {"iterations 65536", -1, "72", 65536, "10", iterationsError, 72},
        {"iterations 65535", -1, "72", 65535, "10", "", 72},
        {"iterations 0", -1, "72", 0, "10", "", 72},
        {"FPS 0", -1, "72", 0, "0", fpsError, 72},
        {"FPS letters", -1, "72", 0, "fast", fpsError, 72},
        {"FPS negative", -1, "72", 0, "-2", fpsError, 72},
        {"FPS 0.5", -1, "72", 0, "0.5", "", 72},
        {"the first check that fails speaks", -1, "0", 65536, "0", dpiError, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktAnimationExportDialog dialog(view->GetCanvas(), *document);
        ASSERT_TRUE(dialog.Create());
        if (c.dpiEntry >= 0)
            dialog.dpiCombo->SetSelection(c.dpiEntry);
        else
        {
            dialog.dpiCombo->SetSelection(wxNOT_FOUND);
            dialog.dpiCombo->SetValue(c.dpiText);
        }
        dialog.iterationsSpin->SetValue(c.iterations);
        dialog.fpsCombo->SetValue(c.fps);
        dialogs.shown.clear();
        const bool valid = dialog.Validate();
        EXPECT_EQ(valid, c.message.empty());
        if (c.message.empty())
        {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(dialog.GetDpi(), c.dpi);
        }
        else
            EXPECT_EQ(dialogs.shown, std::vector<std::string>{c.message});
    }
}

TEST_F(ExportCommandsTest, TheSettingsAreRememberedOnlyAfterARunThatEndedWell)
{
    ASSERT_NE(NewExportView(false), nullptr);
    ASSERT_FALSE(AddDrivenPoint(0, 3, 0, 1, true) == nullptr);
    wxConfigBase* settings = GetConfig(true);
    ASSERT_NE(settings, nullptr);
    const auto stored = [&] {
        for (const char* key : {"/AnimExport/FileName", "/AnimExport/DPI", "/AnimExport/NumIterations", "/AnimExport/FPS"})
            if (settings->HasEntry(key))
                return true;
        return false;
    };
    const auto fill = [](const char* dpi, int iterations, const char* fps, int answer) {
        return [=](ktAnimationExportDialog& dialog) {
            dialog.dpiCombo->SetSelection(wxNOT_FOUND);
            dialog.dpiCombo->SetValue(dpi);
            dialog.iterationsSpin->SetValue(iterations);
            dialog.fpsCombo->SetValue(fps);
            return answer;
        };
    };

    // The file dialog cancelled: no settings dialog, nothing stored.
    {
        ktAnimationExportDialog dialog(view->GetCanvas(), *document);
        dialogs.shown.clear();
        EXPECT_FALSE(dialog.Run());
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{"file Export Animation File"});
        EXPECT_EQ(dialogs.wildcards.back(), "GIF file (*.gif)|*.gif");
        EXPECT_FALSE(stored());
    }
    // The settings dialog cancelled, then ended with OK over a rate of 0 (the checks run again).
    for (const int answer : {int(wxID_CANCEL), int(wxID_OK)})
    {
        ktAnimationExportDialog dialog(view->GetCanvas(), *document);
        dialogs.paths = {WxPath("run.gif")};
        dialogs.fill = fill("150", 3, "0", answer);
        EXPECT_FALSE(dialog.Run());
        EXPECT_FALSE(stored());
    }
    // A good run stores the four keys as typed.
    {
        ktAnimationExportDialog dialog(view->GetCanvas(), *document);
        dialogs.paths = {WxPath("run.gif")};
        dialogs.fill = fill("150", 3, "12.5", wxID_OK);
        ASSERT_TRUE(dialog.Run());
        EXPECT_EQ(dialog.GetFileName(), WxPath("run.gif"));
        EXPECT_EQ(dialog.typeText->GetLabel(), "Animated GIF");
        EXPECT_EQ(dialog.fileNameText->GetLabel(), WxPath("run.gif"));
        EXPECT_EQ(dialog.GetDpi(), 150);
        EXPECT_EQ(dialog.GetNumIterations(), 3);
        EXPECT_EQ(dialog.GetFps(), 12.5);
        EXPECT_EQ(dialog.GetVariableName(), "u");
    }
    EXPECT_EQ(settings->Read("/AnimExport/FileName", "-"), WxPath("run.gif"));
    EXPECT_EQ(settings->Read("/AnimExport/DPI", "-"), "150");
    EXPECT_EQ(settings->Read("/AnimExport/NumIterations", -1L), 3L);
    EXPECT_EQ(settings->Read("/AnimExport/FPS", "-"), "12.5");
    // The next run starts from them, the file dialog in the remembered file's folder.
    {
        ktAnimationExportDialog dialog(view->GetCanvas(), *document);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.dpiCombo->GetValue(), "150");
        EXPECT_EQ(dialog.iterationsSpin->GetValue(), 3);
        EXPECT_EQ(dialog.fpsCombo->GetValue(), "12.5");
        dialogs.directories.clear();
        EXPECT_EQ(dialog.ChooseFile(), wxID_CANCEL);
        ASSERT_EQ(dialogs.directories.size(), 1u);
        EXPECT_EQ(dialogs.directories.front(), folder.Path().string());
    }
}

// The browse button asks for the file again; a cancelled question keeps the one chosen.
TEST_F(ExportCommandsTest, TheBrowseButtonChoosesTheFileAgain)
{
    ASSERT_NE(NewExportView(false), nullptr);
    ASSERT_FALSE(AddDrivenPoint(0, 3, 0, 1, true) == nullptr);
    ktAnimationExportDialog dialog(view->GetCanvas(), *document);
    ASSERT_TRUE(dialog.Create());
    wxWindow* browse = dialog.FindWindow(wxXmlResource::GetXRCID("ANIM_EXPORT_BROWSE"));
    ASSERT_NE(browse, nullptr);
    const auto click = [&] {
        wxCommandEvent event(wxEVT_BUTTON, browse->GetId());
        event.SetEventObject(browse);
        browse->ProcessWindowEvent(event);
    };
    for (const char* chosen : {"first.gif", "second.gif"})
    {
        SCOPED_TRACE(chosen);
        dialogs.paths = {WxPath(chosen)};
        click();
        EXPECT_EQ(dialog.GetFileName(), WxPath(chosen));
        EXPECT_EQ(dialog.fileNameText->GetLabel(), WxPath(chosen));
        EXPECT_EQ(dialog.typeText->GetLabel(), "Animated GIF");
    }
    dialogs.shown.clear();
    click();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"file Export Animation File"});
    EXPECT_EQ(dialog.GetFileName(), WxPath("second.gif"));
}

// The configuration file is the user's: what it holds is shown, and the checks decide.
TEST_F(ExportCommandsTest, StoredSettingsThatMakeNoSenseMeetTheDialogsChecks)
{
    ASSERT_NE(NewExportView(false), nullptr);
    ASSERT_FALSE(AddDrivenPoint(0, 3, 0, 1, true) == nullptr);
    wxConfigBase* settings = GetConfig(true);
    ASSERT_NE(settings, nullptr);
    struct Case
    {
        const char* name;
        const char* dpi;
        const char* iterations;
        const char* fps;
        int dpiSelection;
        int spin;
        bool valid;
    };
    const Case cases[] = {
        {"as written by a run", "96", "2", "10", wxNOT_FOUND, 2, true},
        {"no number for the DPI selects the screen", "very fine", "2", "10", 0, 2, true},
        {"iterations no number", "96", "often", "10", wxNOT_FOUND, 0, true},
        {"iterations too many", "96", "70000", "10", wxNOT_FOUND, 70000, false},
        {"iterations below 0", "96", "-4", "10", wxNOT_FOUND, 0, true},
        {"a rate of 0", "96", "2", "0", wxNOT_FOUND, 2, false},
        {"a rate that is no number", "96", "2", "quick", wxNOT_FOUND, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings->Write("/AnimExport/DPI", wxString(c.dpi));
        settings->Write("/AnimExport/NumIterations", wxString(c.iterations));
        settings->Write("/AnimExport/FPS", wxString(c.fps));
        ktAnimationExportDialog dialog(view->GetCanvas(), *document);
        ASSERT_TRUE(dialog.Create());
        if (c.dpiSelection == 0)
            EXPECT_EQ(dialog.dpiCombo->GetSelection(), 0);
        else
            EXPECT_EQ(dialog.dpiCombo->GetValue(), c.dpi);
        EXPECT_EQ(dialog.iterationsSpin->GetValue(), c.spin);
        dialogs.shown.clear();
        EXPECT_EQ(dialog.Validate(), c.valid);
    }
}

TEST_F(ExportCommandsTest, TheVariablesAreListedInOrderWithTheContainersChoiceSelected)
{
    ASSERT_NE(NewExportView(false), nullptr);
    ASSERT_FALSE(AddDrivenPoint(0, 3, 0, 1, true) == nullptr);
    const auto b = document->AddPoint(s_point(0.0, 2.0), KRReal(0.0)).lock();
    ASSERT_NE(b, nullptr);
    const SymPoint at(algebra_building::Real(0), algebra_building::Var(L"a", 2.0));
    ASSERT_FALSE(document->AddCoordinateConstraint(b, ktValue(SymExpression(at), 0)).expired());
    struct Case
    {
        const wchar_t* named;
        const char* selected;
    };
    for (const Case c : {Case{L"u", "u"}, Case{L"a", "a"}, Case{L"", "a"}, Case{L"gone", "a"}})
    {
        SCOPED_TRACE(wxString(c.named).ToStdString());
        document->GetVariableContainer().text = c.named;
        ktAnimationExportDialog dialog(view->GetCanvas(), *document);
        ASSERT_TRUE(dialog.Create());
        ASSERT_EQ(dialog.variableChoice->GetCount(), 2u);
        EXPECT_EQ(dialog.variableChoice->GetString(0), "a");
        EXPECT_EQ(dialog.variableChoice->GetString(1), "u");
        EXPECT_EQ(dialog.GetVariableName(), c.selected);
    }
}

TEST_F(ExportCommandsTest, TheAnimationCommandPushesTheDialogsSettingsAndTheDragWritesTheFile)
{
    ASSERT_NE(NewExportView(false), nullptr);
    ASSERT_FALSE(AddDrivenPoint(0, 3, 0, 1, true) == nullptr);
    dialogs.paths = {WxPath("command.gif")};
    dialogs.fill = [](ktAnimationExportDialog& dialog) {
        dialog.dpiCombo->SetSelection(wxNOT_FOUND);
        dialog.dpiCombo->SetValue("96");
        dialog.iterationsSpin->SetValue(4);
        dialog.fpsCombo->SetValue("5");
        return int(wxID_OK);
    };
    Command("FILE_EXPORT_ANIM");
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"file Export Animation File", "settings"}));
    const auto mode = ExportMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->settings.kind, ktFileExportSettings::AnimationExport);
    EXPECT_EQ(mode->settings.path, WxPath("command.gif"));
    EXPECT_EQ(mode->settings.dpi, 96);
    EXPECT_EQ(mode->settings.iterations, 4);
    EXPECT_EQ(mode->settings.framesPerSecond, 5.0);
    EXPECT_EQ(mode->settings.variable, "u");
    // The drag over the whole canvas: 5 frames a second for the variable's 3 seconds played
    // once, 15 steps and 16 frames, repeated 4 times.
    EXPECT_TRUE(mode->Pick(wxRect()));
    EXPECT_EQ(view->GetModeKind(), 0);
    const GifFile gif = Slurp(Path("command.gif"));
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->ImageCount, 16);
    EXPECT_EQ(LoopCount(ReadBytes(Path("command.gif"))), 4);
    // The canvas spans 39.9 x 29.9 view units between its corner pixels (10 pixels a unit); at
    // 96 dpi that is 39.9 x 96 / 25.4 + 1 = 151.8 by 29.9 x 96 / 25.4 + 1 = 114.0 pixels, cut.
    EXPECT_EQ(gif->SWidth, 151);
    EXPECT_EQ(gif->SHeight, 114);
}

// --- the frames ---

TEST(AnimationFrames, CountsAndValuesFollowTheModeTheRateAndTheDuration)
{
    struct Case
    {
        const char* name;
        double rate;
        int duration;
        int mode;
        int count;
        // (frame, value) pairs over the range 0 to 30.
        std::vector<std::pair<int, double>> values;
    };
    // 10 frames a second for 3 seconds: 30 steps of 1 over 0..30; the ping-pong sweeps take
    // 60 steps, 30 up and 30 down.
    const Case cases[] = {
        {"once", 10, 3, 0, 31, {{0, 0}, {1, 1}, {15, 15}, {30, 30}}},
        {"continuous", 10, 3, 1, 30, {{0, 0}, {29, 29}}},
        {"once ping-pong", 10, 3, 2, 61, {{0, 0}, {15, 15}, {30, 30}, {31, 29}, {45, 15}, {60, 0}}},
        {"continuous ping-pong", 10, 3, 3, 60, {{0, 0}, {30, 30}, {59, 1}}},
        // 7 steps: the rise takes 3, the fall 4.
        {"an odd number of steps", 3.5, 1, 2, 8, {{0, 0}, {1, 10}, {3, 30}, {5, 15}, {7, 0}}},
        {"a rate the file rounds", 100.0 / 6, 1, 0, 17, {{0, 0}, {16, 30}}},
        {"no duration", 10, 0, 0, 0, {}},
        {"a negative duration", 10, -2, 1, 0, {}},
        {"under one step", 0.5, 1, 0, 0, {}},
        {"more steps than an int holds", 100, 2147483647, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ktAnimationFrames frames = ktAnimationFrames::For(c.rate, c.duration, c.mode);
        EXPECT_EQ(frames.count, c.count);
        for (const auto& [i, value] : c.values)
            EXPECT_NEAR(frames.ValueAt(i, 0, 30), value, 1e-9) << "frame " << i;
    }
}

// 10 frames a second for 3 seconds over u from -3 to 3, one step 0.2: the file holds every
// frame, repeats as often as asked, and each frame shows the point where its value puts it.
TEST_F(ExportCommandsTest, EveryFrameOfTheAnimationIsEncodedWithThePointWhereItsValuePutsIt)
{
    struct Case
    {
        const char* name;
        int mode;
        int frames;
        int iterations;
        // The value of u in frame i.
        std::function<double(int)> value;
    };
    const Case cases[] = {
        {"once", 0, 31, 0, [](int i) { return -3 + 0.2 * i; }},
        {"continuous", 1, 30, 5, [](int i) { return -3 + 0.2 * i; }},
        {"once ping-pong", 2, 61, 65535, [](int i) { return i <= 30 ? -3 + 0.2 * i : 3 - 0.2 * (i - 30); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewExportView(true), nullptr);
        // Free: the export holds it while it runs.
        ASSERT_NE(AddDrivenPoint(c.mode, 3, -3, 3, false, 1.5), nullptr);
        ASSERT_NEAR(PointX(), 1.5, 1e-9);
        document->Modify(false);
        const std::string name = std::string("anim") + std::to_string(c.mode) + ".gif";
        // The point's square lies 2 view units (20 pixels) in from the region's left edge at u = -3.
        const wxPoint left = view->GetZoom()->WorldToScreenPixel(s_point(-3.0, 0.0));
        const wxPoint right = view->GetZoom()->WorldToScreenPixel(s_point(3.0, 0.0));
        const wxRect region(left.x - 20, left.y - 20, right.x - left.x + 41, 41);
        pointProbe->xs.clear();
        ASSERT_TRUE(view->ExportAnimation(WxPath(name), 254, c.iterations, 10, "u", region));

        ASSERT_EQ(pointProbe->xs.size(), static_cast<std::size_t>(c.frames));
        for (int i = 0; i < c.frames; ++i)
            EXPECT_NEAR(pointProbe->xs[static_cast<std::size_t>(i)], c.value(i), 1e-9) << "frame " << i;

        const GifFile gif = Slurp(Path(name));
        ASSERT_NE(gif, nullptr);
        EXPECT_EQ(gif->ImageCount, c.frames);
        EXPECT_EQ(LoopCount(ReadBytes(Path(name))), c.iterations);
        // At the screen's own resolution the picture's pixels are the screen's: the square's
        // centre column is its screen column less the region's left edge.
        const double pixelsPerUnit = (right.x - left.x) / 6.0;
        for (int i = 0; i < gif->ImageCount; ++i)
            EXPECT_NEAR(DarkColumn(gif->SavedImages[i], 20), 20 + (c.value(i) + 3) * pixelsPerUnit, 1.0) << "frame " << i;

        // Everything as it was: value, lock, the point and the modified flag.
        ktVariable u;
        ASSERT_TRUE(document->GetVariableContainer().GetVariable(L"u", u));
        EXPECT_NEAR(u.value.CachedValue().value, 1.5, 1e-9);
        EXPECT_FALSE(u.locked);
        EXPECT_NEAR(PointX(), 1.5, 1e-9);
        EXPECT_FALSE(document->IsModified());
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
    }
}

TEST_F(ExportCommandsTest, StoppingTheProgressKeepsTheFramesWrittenAndTheVariablesValue)
{
    ASSERT_NE(NewExportView(true), nullptr);
    ASSERT_NE(AddDrivenPoint(0, 3, -3, 3, true, 0.5), nullptr);
    // The user stops while the fifth frame is made: it is written, the sixth is not begun.
    pointProbe->onDraw = [](int draws) {
        if (draws != 5)
            return;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* progress = dynamic_cast<wxGenericProgressDialog*>(window))
            {
                wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
                progress->GetEventHandler()->ProcessEvent(cancel);
            }
    };
    EXPECT_FALSE(view->ExportAnimation(WxPath("stopped.gif"), 96, 0, 10, "u", wxRect()));
    const GifFile gif = Slurp(Path("stopped.gif"));
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->ImageCount, 5);
    EXPECT_NEAR(PointX(), 0.5, 1e-9);
    ktVariable u;
    ASSERT_TRUE(document->GetVariableContainer().GetVariable(L"u", u));
    EXPECT_TRUE(u.locked);
}

TEST_F(ExportCommandsTest, AnAnimationThatCannotBeMadeSaysSoAndWritesNothing)
{
    ASSERT_NE(NewExportView(true), nullptr);
    ASSERT_NE(AddDrivenPoint(0, 3, -3, 3, false, 0.5), nullptr);
    struct Case
    {
        const char* name;
        const char* variable;
        int duration;
        double fps;
        int dpi;
        std::string path;
        const char* message;
    };
    const std::string folderPath = folder.Path().string();
    const Case cases[] = {
        {"an unknown variable", "w", 3, 10, 96, folderPath + "/unknown.gif", "no variable \"w\""},
        {"no variable at all", "", 3, 10, 96, folderPath + "/empty.gif", "no variable"},
        {"a duration of 0", "u", 0, 10, 96, folderPath + "/still.gif", "has no frames"},
        {"frames too large", "u", 3, 10, 10000, folderPath + "/huge.gif", "pixels"},
        {"a folder that is not there", "u", 1, 10, 96, folderPath + "/none/a.gif", "none/a.gif"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktVariable& u = document->GetVariableContainer().FindVariable(L"u");
        u.animationDuration = c.duration;
        pointProbe->xs.clear();
        CapturedLog log;
        EXPECT_FALSE(view->ExportAnimation(wxString::FromUTF8(c.path), c.dpi, 0, c.fps, c.variable, wxRect()));
        EXPECT_FALSE(std::filesystem::exists(c.path));
        ASSERT_FALSE(log.messages.empty());
        EXPECT_TRUE(log.messages.back().Contains(wxString::FromUTF8(c.message))) << log.messages.back();
        EXPECT_NEAR(PointX(), 0.5, 1e-9);
    }
}

// The rendered check: the real point renderer, the GIF read back frame by frame: the point
// moves right by the same step every frame. The first and last frames are kept for a look.
TEST_F(ExportCommandsTest, TheExportedGifShowsTheDrivenPointMoving)
{
    ASSERT_NE(NewExportView(false), nullptr);
    ASSERT_NE(AddDrivenPoint(0, 1, -3, 3, false, 0), nullptr);
    const wxPoint left = view->GetZoom()->WorldToScreenPixel(s_point(-3.0, 0.0));
    const wxPoint right = view->GetZoom()->WorldToScreenPixel(s_point(3.0, 0.0));
    const wxRect region(left.x - 30, left.y - 30, right.x - left.x + 61, 61);
    ASSERT_TRUE(view->ExportAnimation(WxPath("moving.gif"), 254, 0, 10, "u", region));
    const GifFile gif = Slurp(Path("moving.gif"));
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(gif->ImageCount, 11);
    // 0.6 world units a frame.
    const double step = (right.x - left.x) / 10.0;
    const double first = DarkColumn(gif->SavedImages[0], 30);
    ASSERT_GT(first, 0);
    for (int i = 1; i < gif->ImageCount; ++i)
        EXPECT_NEAR(DarkColumn(gif->SavedImages[i], 30) - first, i * step, 1.5) << "frame " << i;
    KeepScreenshot(FrameImage(gif->SavedImages[0]), "animation-first.png");
    KeepScreenshot(FrameImage(gif->SavedImages[10]), "animation-last.png");
}
} // namespace file_ktDrawViewExportCommandsTest
