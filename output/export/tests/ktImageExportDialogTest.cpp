// The image export dialog in a real window: the program's layout loaded, the file chooser and
// the message boxes answered through the dialog seam as a user would answer them, the dialog
// itself run in its real modal loop and pressed from inside it. The buffer the export layer
// draws pictures through is checked here too, pixel by pixel, against the values its
// colourising rule gives by hand.

#include "output/export/ktImageExportDialog.h"

#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktImageBuffer.h"
#include "ui/testing/LoggingDC.h"
#include "ui/testing/UITesting.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktImageExportDialogRunner.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <stdlib.h>

namespace file_ktImageExportDialogTest
{
// What the user does in a file chooser: picks a filter and a path, or cancels (empty path).
struct ChooserAnswer
{
    int filter;
    wxString path;
};

// Answers the chooser and the message boxes, noting what each showed: "file <title> at
// <folder> <name> filter <index>" and "message <caption>: <text>".
class ScriptedChooser : public ktModalRunner
{
public:
    ScriptedChooser() : previous_(SetModalRunner(this)) {}
    ~ScriptedChooser() override { SetModalRunner(previous_); }
    ScriptedChooser(const ScriptedChooser&) = delete;
    ScriptedChooser& operator=(const ScriptedChooser&) = delete;

    int Run(wxDialog& dialog) override
    {
        if (auto* file = dynamic_cast<wxFileDialog*>(&dialog))
        {
            shown.push_back("file " + file->GetMessage() + " at " + file->GetDirectory() + " " +
                            file->GetFilename() + " filter " + wxString::Format("%d", file->GetFilterIndex()));
            wildcards.push_back(file->GetWildcard());
            saveWithPrompt.push_back(file->HasFlag(wxFD_SAVE) && file->HasFlag(wxFD_OVERWRITE_PROMPT) &&
                                     file->GetName() == "filedlg");
            if (answers.empty() || answers.front().path.empty())
            {
                if (!answers.empty())
                    answers.pop_front();
                return wxID_CANCEL;
            }
            const ChooserAnswer answer = answers.front();
            answers.pop_front();
            file->SetFilterIndex(answer.filter);
            file->SetPath(answer.path);
            // The chooser reads its folder in the background: its path is there once the
            // events of that reading are handled.
            for (int k = 0; k < 100000 && file->GetPath() != answer.path; ++k)
                wxTheApp->Yield(true);
            return wxID_OK;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
        {
            shown.push_back("message " + box->GetCaption() + ": " + box->GetMessage());
            return wxID_OK;
        }
        shown.push_back("other");
        return wxID_CANCEL;
    }

    std::deque<ChooserAnswer> answers;
    std::vector<wxString> shown;
    std::vector<wxString> wildcards;
    std::vector<bool> saveWithPrompt;

private:
    ktModalRunner* previous_;
};

class ImageExportDialogTest : public testing::Test
{
protected:
    ImageExportDialogTest()
        : previousResources_(wxXmlResourceEx::Set(new wxXmlResourceEx())),
          frame(new wxFrame(nullptr, wxID_ANY, "image export"))
    {
        wxXmlResourceEx::Get()->InitAllHandlers();
        layoutLoaded = wxXmlResourceEx::Get()->Load(PLIMSY_RESOURCE_DIR "/kt_image_export_dialog.xrc");
        std::string pattern = (std::filesystem::temp_directory_path() / "plimsy-image-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
        frame->Show();
    }
    ~ImageExportDialogTest() override
    {
        frame->Destroy();
        delete wxXmlResourceEx::Set(previousResources_);
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }

    wxString Path(const char* name) const { return wxString(folder) + "/" + name; }

    wxConfigBase& Settings()
    {
        wxConfigBase* config = GetConfig(false);
        EXPECT_NE(config, nullptr);
        return *config;
    }

    // Presses the button of the shown dialog as a user does: OK runs the dialog's checks.
    static void Press(wxDialog& dialog, int button)
    {
        wxCommandEvent press(wxEVT_BUTTON, button);
        press.SetEventObject(dialog.FindWindow(button));
        dialog.ProcessWindowEvent(press);
    }

    wxXmlResourceEx* previousResources_;
    wxFrame* frame;
    bool layoutLoaded = false;
    std::string folder;
    ScriptedChooser chooser;
};

// The chooser's answer decides the type: an extension of the five wins over the filter, a
// path without one takes the filter's, any other is refused and asked again without it.
TEST_F(ImageExportDialogTest, TheChosenFileGivesTheTypeAndAnUnknownExtensionIsAskedAgain)
{
    ASSERT_TRUE(layoutLoaded);
    ASSERT_FALSE(folder.empty());
    const wxString filter = "BMP file (*.bmp)|*.bmp|JPEG file (*.jpg)|*.jpg|TIFF file (*.tif)|*.tif|"
                            "PNG file (*.png)|*.png|XPM file (*.xpm)|*.xpm";
    struct Case
    {
        const char* what;
        std::vector<ChooserAnswer> answers;
        bool chosen;
        int type;
        wxString fileName;
        wxString validated;
        std::vector<wxString> shown;
    };
    // A first chooser opens without a folder or a name of its own.
    const wxString opened = "file Export Image File at   filter 0";
    const Case cases[] = {
        {"capital extension over the BMP filter",
         {{0, Path("a.PNG")}},
         true,
         3,
         Path("a.PNG"),
         Path("a.png"),
         {opened}},
        {"unknown extension",
         {{0, Path("b.gif")}, {0, ""}},
         false,
         0,
         "",
         "",
         {opened, "message Image Export Error: Invalid file type (*.gif)",
          "file Export Image File at " + wxString(folder) + " b filter 0"}},
        {"unknown extension, then the filter's type without one",
         {{4, Path("b.gif")}, {3, Path("b")}},
         true,
         3,
         Path("b.png"),
         Path("b.png"),
         {opened, "message Image Export Error: Invalid file type (*.gif)",
          "file Export Image File at " + wxString(folder) + " b filter 4"}},
        {"no extension under the PNG filter", {{3, Path("c")}}, true, 3, Path("c.png"), Path("c.png"), {opened}},
        {"JPEG filter and extension", {{1, Path("d.jpg")}}, true, 1, Path("d.jpg"), Path("d.jpg"), {opened}},
        {"cancelled", {{0, ""}}, false, 0, "", "", {opened}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktImageExportDialog dialog(frame);
        ASSERT_TRUE(dialog.CreateFromLayout());
        dialog.fileNameText->SetLabel("before");
        chooser.answers.assign(c.answers.begin(), c.answers.end());
        chooser.shown.clear();
        EXPECT_EQ(dialog.ChooseFile(), c.chosen);
        EXPECT_EQ(chooser.shown, c.shown);
        EXPECT_EQ(chooser.wildcards.back(), filter);
        EXPECT_TRUE(chooser.saveWithPrompt.back());
        EXPECT_EQ(dialog.GetImageType(), c.type);
        EXPECT_EQ(dialog.GetFileName(), c.fileName);
        EXPECT_EQ(dialog.fileNameText->GetLabel(), c.chosen ? c.fileName : wxString("before"));
        EXPECT_EQ(dialog.typeText->GetLabel(), c.type == 3   ? "PNG file (*.png)"
                                               : c.type == 1 ? "JPEG file (*.jpg)"
                                                             : "BMP file (*.bmp)");
        if (c.chosen)
        {
            dialog.dpiCombo->SetValue("300");
            EXPECT_TRUE(dialog.Validate());
            EXPECT_EQ(dialog.GetFileName(), c.validated);
        }
    }
}

TEST_F(ImageExportDialogTest, ExtensionsAndTypesPairWhateverTheCase)
{
    const char* const extensions[] = {"bmp", "jpg", "tif", "png", "xpm"};
    for (int type = 0; type < ktImageExportDialog::kTypeCount; ++type)
    {
        EXPECT_EQ(ktImageExportDialog::GetExtension(type), extensions[type]);
        EXPECT_EQ(ktImageExportDialog::GetTypeFromExtension(wxString(extensions[type]).Upper()), type);
    }
    EXPECT_EQ(ktImageExportDialog::GetExtension(-1), "");
    EXPECT_EQ(ktImageExportDialog::GetExtension(5), "");
    EXPECT_EQ(ktImageExportDialog::GetTypeFromExtension("gif"), -1);
    EXPECT_EQ(ktImageExportDialog::GetTypeFromExtension(""), -1);

    ASSERT_TRUE(layoutLoaded);
    ktImageExportDialog dialog(frame);
    ASSERT_TRUE(dialog.CreateFromLayout());
    chooser.answers = {{3, Path("shot.png")}};
    ASSERT_TRUE(dialog.ChooseFile());
    EXPECT_EQ(dialog.ApplyExtension("/tmp/out/figure.bmp"), "/tmp/out/figure.png");
    EXPECT_EQ(dialog.ApplyExtension("/tmp/out.d/figure"), "/tmp/out.d/figure.png");
}

// The resolution as typed or picked, and the one message of a refusal.
TEST_F(ImageExportDialogTest, TheResolutionIsAWholeNumberFromOneToTenThousand)
{
    ASSERT_TRUE(layoutLoaded);
    const wxString refused = "message DPI Error: DPI must be an integer from 1 to 10000\n";
    struct Case
    {
        const char* text;
        bool valid;
        int dpi;
    };
    const Case cases[] = {
        {"1", true, 1},     {"10000", true, 10000}, {"150", true, 150}, {"0", false, 0},    {"10001", false, 0},
        {"abc", false, 0},  {" 300", false, 0},     {"3e2", false, 0},  {"300.0", false, 0}, {"-5", false, 0},
        {"+300", false, 0}, {"", false, 0},
    };
    ktImageExportDialog dialog(frame);
    ASSERT_TRUE(dialog.CreateFromLayout());
    chooser.answers = {{3, Path("r.png")}};
    ASSERT_TRUE(dialog.ChooseFile());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        dialog.dpiCombo->SetSelection(wxNOT_FOUND);
        dialog.dpiCombo->SetValue(c.text);
        chooser.shown.clear();
        int dpi = -1;
        EXPECT_EQ(dialog.ReadDPI(dpi), c.valid);
        EXPECT_EQ(dialog.Validate(), c.valid);
        EXPECT_EQ(dialog.GetDPI(), c.dpi);
        EXPECT_EQ(chooser.shown, c.valid ? std::vector<wxString>{} : std::vector<wxString>{refused});
        if (!c.valid)
        {
            long from = 0;
            long to = 0;
            dialog.dpiCombo->GetSelection(&from, &to);
            EXPECT_EQ(from, 0);
            EXPECT_EQ(to, static_cast<long>(wxString(c.text).length())) << "the refused text is selected";
        }
    }
    // The first entry stands for the screen: 96 dots per inch on the tests' virtual screen.
    dialog.dpiCombo->SetSelection(0);
    EXPECT_EQ(dialog.dpiCombo->GetValue(), "Use screen DPI");
    EXPECT_EQ(dialog.GetDPI(), wxGetDisplayPPI().x);
    EXPECT_EQ(dialog.GetDPI(), 96);
}

TEST_F(ImageExportDialogTest, WithoutAFileAndAValidResolutionOnlyTheResolutionIsNamed)
{
    ASSERT_TRUE(layoutLoaded);
    ktImageExportDialog dialog(frame);
    ASSERT_TRUE(dialog.CreateFromLayout());
    dialog.dpiCombo->SetSelection(wxNOT_FOUND);
    dialog.dpiCombo->SetValue("0");
    EXPECT_FALSE(dialog.Validate());
    EXPECT_EQ(chooser.shown, std::vector<wxString>{"message DPI Error: DPI must be an integer from 1 to 10000\n"});
    chooser.shown.clear();
    dialog.dpiCombo->SetValue("72");
    EXPECT_FALSE(dialog.Validate());
    EXPECT_EQ(chooser.shown, std::vector<wxString>{
                                 "message FileName Error: Please enter the full path of the output file.\n"});
}

// What the configuration file holds is shown as it stands where it is a number, else the
// default; a type outside the five is type 0.
TEST_F(ImageExportDialogTest, TheRememberedSettingsAreShownAndAnyTypeOutsideTheFiveIsTheFirst)
{
    ASSERT_TRUE(layoutLoaded);
    struct Case
    {
        const char* dpi;
        long type;
        wxString shownDpi;
        int selection;
        int shownType;
    };
    const Case cases[] = {
        {"300", 3, "300", wxNOT_FOUND, 3}, {"fast", 7, "Use screen DPI", 0, 0}, {"72", -1, "72", wxNOT_FOUND, 0},
        {"0", 4, "0", wxNOT_FOUND, 4},     {"", 2147483647L, "Use screen DPI", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dpi);
        Settings().Write("/ImageExport/DPI", c.dpi);
        Settings().Write("/ImageExport/ImageType", c.type);
        ktImageExportDialog dialog(frame);
        ASSERT_TRUE(dialog.CreateFromLayout());
        EXPECT_EQ(dialog.dpiCombo->GetValue(), c.shownDpi);
        if (c.selection == 0)
        {
            EXPECT_EQ(dialog.dpiCombo->GetSelection(), 0);
        }
        EXPECT_EQ(dialog.GetImageType(), c.shownType);
        EXPECT_EQ(dialog.typeText->GetLabel(), ktImageExportDialog::GetExtension(c.shownType).Upper() + " file (*." +
                                                   ktImageExportDialog::GetExtension(c.shownType) + ")")
            << "the label of a type in range";
    }
    // Nothing stored: the screen entry and type 0.
    Settings().DeleteGroup("/ImageExport");
    ktImageExportDialog dialog(frame);
    ASSERT_TRUE(dialog.CreateFromLayout());
    EXPECT_EQ(dialog.dpiCombo->GetSelection(), 0);
    EXPECT_EQ(dialog.GetImageType(), 0);
}

// Counts its showings, and is cancelled at each.
class CountedDialog : public ktImageExportDialog
{
public:
    using ktImageExportDialog::ktImageExportDialog;
    int ShowModal() override
    {
        ++shown;
        return wxID_CANCEL;
    }
    int shown = 0;
};

// The whole run in the real modal loop: the chooser first, then the dialog with the chosen
// file and type, the resolution typed and OK pressed; the settings are written only after a
// confirmed, valid run, and the next run starts from them.
TEST_F(ImageExportDialogTest, ARunAsksTheFileFirstAndRemembersOnlyWhatItConfirmed)
{
    ASSERT_TRUE(layoutLoaded);
    const auto stored = [&] {
        return Settings().HasEntry("/ImageExport/DPI") || Settings().HasEntry("/ImageExport/ImageType");
    };
    // A cancelled chooser shows no dialog.
    {
        CountedDialog dialog(frame);
        chooser.answers = {{0, ""}};
        EXPECT_FALSE(dialog.Run());
        EXPECT_EQ(dialog.shown, 0);
        EXPECT_FALSE(stored());
    }
    // Cancel; OK over a refused resolution, which keeps the dialog open until Cancel; and a
    // dialog ended with OK behind its checks' back, whose last check refuses: none stores.
    struct Ending
    {
        const char* what;
        std::function<void(wxDialog&)> act;
        std::vector<wxString> messages;
    };
    const Ending endings[] = {
        {"cancelled", [](wxDialog& shown) { Press(shown, wxID_CANCEL); }, {}},
        {"refused, then cancelled",
         [](wxDialog& shown) {
             auto& dialog = static_cast<ktImageExportDialog&>(shown);
             dialog.dpiCombo->SetValue("10001");
             Press(shown, wxID_OK);
             EXPECT_TRUE(shown.IsModal()) << "a refusal keeps the dialog open";
             Press(shown, wxID_CANCEL);
         },
         {"message DPI Error: DPI must be an integer from 1 to 10000\n"}},
        {"ended with a resolution the last check refuses",
         [](wxDialog& shown) {
             static_cast<ktImageExportDialog&>(shown).dpiCombo->SetSelection(wxNOT_FOUND);
             static_cast<ktImageExportDialog&>(shown).dpiCombo->SetValue("abc");
             shown.EndModal(wxID_OK);
         },
         {"message DPI Error: DPI must be an integer from 1 to 10000\n"}},
    };
    for (const Ending& ending : endings)
    {
        SCOPED_TRACE(ending.what);
        ktImageExportDialog dialog(frame);
        chooser.answers = {{3, Path("run.png")}};
        chooser.shown.clear();
        WhenModalDialogShows(ending.act);
        EXPECT_FALSE(dialog.Run());
        ASSERT_FALSE(chooser.shown.empty());
        EXPECT_EQ(std::vector<wxString>(chooser.shown.begin() + 1, chooser.shown.end()), ending.messages);
        EXPECT_FALSE(stored());
    }

    // Confirmed: what the dialog showed, what it answers, what it stored.
    std::vector<wxString> seen;
    {
        ktImageExportDialog dialog(frame);
        chooser.answers = {{0, Path("kept.PNG")}};
        WhenModalDialogShows([&](wxDialog& shown) {
            auto& showing = static_cast<ktImageExportDialog&>(shown);
            seen = {showing.typeText->GetLabel(), showing.fileNameText->GetLabel(), showing.dpiCombo->GetValue()};
            EXPECT_TRUE(showing.fileNameText->HasFlag(wxST_ELLIPSIZE_MIDDLE));
            showing.dpiCombo->SetValue("150");
            if (const char* shots = std::getenv("PLIMSY_SCREENSHOT_DIR"))
            {
                EXPECT_TRUE(SaveScreenshot(shown, wxString(shots) + "/image-export-dialog.png"));
            }
            Press(shown, wxID_OK);
        });
        ASSERT_TRUE(dialog.Run());
        EXPECT_EQ(dialog.GetFileName(), Path("kept.png"));
        EXPECT_EQ(dialog.GetDPI(), 150);
        EXPECT_EQ(dialog.GetImageType(), 3);
    }
    EXPECT_EQ(seen, (std::vector<wxString>{"PNG file (*.png)", Path("kept.PNG"), "Use screen DPI"}));
    EXPECT_EQ(Settings().Read("/ImageExport/DPI", "-"), "150");
    EXPECT_EQ(Settings().Read("/ImageExport/ImageType", -1L), 3L);

    // The next run opens the chooser at the remembered type, then shows the remembered DPI;
    // through the command's runner, registered as start-up registers it.
    RegisterImageExportDialog();
    chooser.answers = {{3, Path("again")}};
    chooser.shown.clear();
    wxString dpiShown;
    WhenModalDialogShows([&](wxDialog& shown) {
        dpiShown = static_cast<ktImageExportDialog&>(shown).dpiCombo->GetValue();
        Press(shown, wxID_OK);
    });
    ktImageExportChoice choice;
    EXPECT_TRUE(GetImageExportDialogRunner().Ask(frame, choice));
    RegisterImageExportDialogRunner(nullptr);
    EXPECT_EQ(chooser.shown, std::vector<wxString>{"file Export Image File at   filter 3"});
    EXPECT_EQ(dpiShown, "150");
    EXPECT_EQ(choice.path, Path("again.png"));
    EXPECT_EQ(choice.dpi, 150);
    EXPECT_EQ(choice.type, 3);
}

TEST_F(ImageExportDialogTest, AMissingLayoutShowsNothing)
{
    delete wxXmlResourceEx::Set(new wxXmlResourceEx());
    CountedDialog dialog(frame);
    chooser.answers = {{3, Path("never.png")}};
    EXPECT_FALSE(dialog.Run());
    EXPECT_TRUE(chooser.shown.empty());
    EXPECT_EQ(dialog.shown, 0);
}

// --- the buffer the export layer draws its pictures through ---

// The finished bitmap, to read its pixels and see whether a begin kept it.
class InspectedBuffer : public ktImageBuffer
{
public:
    using ktImageBuffer::GetBitmap;
};

// Three squares of 10 pixels drawn in black, white and mid-grey on the buffer's background,
// then finished; the bitmap as an image.
wxImage DrawnSquares(InspectedBuffer& buffer, vnDC& dc)
{
    const wxColour inks[] = {*wxBLACK, *wxWHITE, wxColour(128, 128, 128)};
    for (int k = 0; k < 3; ++k)
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(inks[k]));
        dc.DrawRectangle(wxRect(10 * k, 0, 10, 10), false);
    }
    buffer.Finish();
    return buffer.GetBitmap()->ConvertToImage();
}

TEST(ImageBuffer, EachModeTurnsTheDrawnPixelsAsItsRuleSays)
{
    struct Pixel
    {
        int x;
        wxColour colour;
        int alpha;
    };
    struct Case
    {
        const char* what;
        int mode;
        wxColour transparency;
        const wxBrush* background;
        std::vector<Pixel> pixels;
    };
    const wxColour blue(0, 64, 200, 255);
    const wxBrush grey(wxColour(128, 128, 128));
    // Colourised: opacity = alpha * (255 - L) / 255 with L = (30 R + 59 G + 11 B) / 100; for
    // the grey, L = 128 and the opacity 127.
    const Case cases[] = {
        {"colourised, opaque colour",
         2,
         blue,
         nullptr,
         {{5, wxColour(0, 64, 200), 255}, {15, wxColour(0, 64, 200), 0}, {25, wxColour(0, 64, 200), 127}}},
        {"colourised, half-transparent colour",
         2,
         wxColour(10, 20, 30, 128),
         nullptr,
         {{5, wxColour(10, 20, 30), 128}, {15, wxColour(10, 20, 30), 0}, {25, wxColour(10, 20, 30), 63}}},
        // Masked on a grey ground: only the grey square becomes transparent, the black and
        // white ones stay.
        {"masked",
         1,
         wxColour(),
         &grey,
         {{5, *wxBLACK, 255}, {15, *wxWHITE, 255}, {25, wxColour(128, 128, 128), 0}, {35, wxColour(128, 128, 128), 0}}},
        {"opaque", 0, wxColour(), &grey, {{5, *wxBLACK, 255}, {15, *wxWHITE, 255}, {35, wxColour(128, 128, 128), 255}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        InspectedBuffer buffer;
        vnDC& dc = c.mode == 2   ? buffer.BeginTransparent(wxSize(40, 10), c.transparency)
                   : c.mode == 1 ? buffer.BeginMasked(wxSize(40, 10), c.background)
                                 : buffer.Begin(wxSize(40, 10), c.background);
        ASSERT_TRUE(dc.IsOk());
        const wxImage image = DrawnSquares(buffer, dc);
        EXPECT_EQ(static_cast<int>(buffer.GetMode()), c.mode);
        for (const Pixel& p : c.pixels)
        {
            SCOPED_TRACE(p.x);
            const int alpha = image.HasAlpha()  ? image.GetAlpha(p.x, 5)
                              : image.HasMask() ? (image.IsTransparent(p.x, 5) ? 0 : 255)
                                                : 255;
            EXPECT_EQ(alpha, p.alpha);
            if (alpha > 0)
            {
                EXPECT_EQ(wxColour(image.GetRed(p.x, 5), image.GetGreen(p.x, 5), image.GetBlue(p.x, 5)), p.colour);
            }
        }
    }
}

TEST(ImageBuffer, ABitmapIsKeptWhileItsSizeIsAndDrawnAsOneSolidRectangle)
{
    InspectedBuffer buffer;
    LoggingDC target;
    vnDC dc(&target);
    // Nothing to draw before any begin.
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetSize(), wxSize(0, 0));
    buffer.Draw(&dc, 0, 0);
    EXPECT_TRUE(target.Calls().empty());

    ASSERT_TRUE(buffer.Begin(wxSize(30, 20), wxWHITE_BRUSH).IsOk());
    buffer.Finish();
    const wxBitmap* first = buffer.GetBitmap().get();
    ASSERT_TRUE(buffer.Begin(wxSize(30, 20), wxBLACK_BRUSH).IsOk());
    buffer.Finish();
    EXPECT_EQ(buffer.GetBitmap().get(), first) << "the same size draws into the same bitmap";
    const wxImage cleared = buffer.GetBitmap()->ConvertToImage();
    EXPECT_EQ(wxColour(cleared.GetRed(3, 3), cleared.GetGreen(3, 3), cleared.GetBlue(3, 3)), *wxBLACK)
        << "cleared to the new background";
    ASSERT_TRUE(buffer.Begin(wxSize(12, 9), nullptr).IsOk());
    buffer.Finish();
    EXPECT_EQ(buffer.GetSize(), wxSize(12, 9));

    dc.BeginRecording(7);
    buffer.Draw(&dc, 40, 50);
    dc.EndRecording();
    EXPECT_EQ(dc.recorder.GetTargetBounds(7), wxRect(40, 50, 12, 9));
    EXPECT_TRUE(dc.recorder.HitTest(wxRect(46, 54, 1, 1), 7)) << "solid: its inside is hit";
    EXPECT_FALSE(dc.recorder.HitTest(wxRect(52, 54, 1, 1), 7));

    buffer.Release();
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetSize(), wxSize(0, 0));
    target.ClearCalls();
    buffer.Draw(&dc, 0, 0);
    EXPECT_TRUE(target.Calls().empty()) << "a released buffer draws nothing";
}
} // namespace file_ktImageExportDialogTest
