// The members of ktDrawView behind the picture export commands, and the animation export.
//
// A command only collects: its dialogs run through RunModal, and what they gave goes into a
// ktFileExportSettings that the region-picking mode keeps until the user drags; the writers
// run then. The animation export drives the document's own variable, so it keeps the solver
// from taking each value back (a free variable's pushed value is solved away again; a locked
// one keeps it) and puts value, lock and modified flag back however the loop ends.

#include "document/model/ktDoc.h"
#include "document/model/ktVariableContainer.h"
#include "ui/toolkit/AnimationEncoder.h"
#include "ui/toolkit/AnimationWriter.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/view/ktAnimationExportDialog.h"
#include "ui/view/ktAnimationFrames.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktFileExportSettings.h"
#include "ui/view/ktImageExportDialogRunner.h"
#include "ui/view/ktModeFactory.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace file_ktDrawViewExportCommands
{
struct ExportCommand
{
    const char* command;
    ktDrawView::CommandHandler handler;
};

const ExportCommand kExportCommands[] = {
    {"FILE_EXPORT_BITMAP", &ktDrawView::OnExportBitmap}, {"FILE_EXPORT_SVG", &ktDrawView::OnExportSvg},
    {"FILE_EXPORT_EPS", &ktDrawView::OnExportEps},       {"FILE_EXPORT_EMF", &ktDrawView::OnExportEmf},
    {"FILE_EXPORT_ANIM", &ktDrawView::OnExportAnimation},
};

void PushExportMode(ktDrawView& view, const ktFileExportSettings& settings)
{
    if (std::shared_ptr<ktDrawView::Mode> mode = GetModeFactory().CreateFileExportMode(view, settings))
        view.PushMode(std::move(mode));
}

// The EPS and EMF exports: the transparency warning when something is drawn semi-transparent
// (its Cancel ends the command), then the save dialog; the path is taken as given.
void AskVectorExport(ktDrawView& view, ktFileExportSettings::Kind kind, const wxString& warning,
                     const wxString& title, const wxString& filter)
{
    ktCanvas* canvas = view.GetCanvas();
    if (!canvas)
        return;
    if (view.HasSemiTransparentItems() == 1)
    {
        wxMessageDialog box(nullptr, warning, wxGetTranslation("Export Warning"), wxOK | wxCANCEL | wxICON_WARNING);
        if (RunModal(box) != wxID_OK)
            return;
    }
    ktFileExportSettings settings;
    settings.kind = kind;
    const ktDoc* document = view.GetDoc();
    if (!AskExportFilePath(canvas, title, filter, ChooserFolderFor(document ? document->GetFilename() : wxString()),
                           settings.path))
        return;
    PushExportMode(view, settings);
}

// Holds the animated variable locked while it lives and gives it back its value and lock,
// and the document its modified flag, when it goes.
class AnimatedVariable
{
public:
    AnimatedVariable(ktDoc& document, const std::wstring& name) : document_(document), name_(name)
    {
        const ktVariable& variable = Variables().FindVariable(name_);
        value_ = variable.value.CachedValue();
        locked_ = variable.locked;
        minimum_ = variable.minimum.value;
        maximum_ = variable.maximum.value;
        modified_ = document_.IsModified();
    }
    // The value goes back while the variable is still held, so that the solver moves the
    // figure to it; only then is a free variable let go again.
    ~AnimatedVariable()
    {
        Set(value_, true);
        if (!locked_)
            Set(value_, false);
    }
    AnimatedVariable(const AnimatedVariable&) = delete;
    AnimatedVariable& operator=(const AnimatedVariable&) = delete;

    // The value pushed to the engine, which solves the figure again. The container is
    // rebuilt by the push, so the entry is looked up anew every time.
    void Set(const KRReal& value, bool locked)
    {
        ktVariable& variable = Variables().FindVariable(name_);
        variable.value.SetValue(value);
        variable.locked = locked;
        Variables().Apply(name_);
        document_.Modify(modified_);
    }
    void Set(double value) { Set(KRReal(value), true); }

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }

private:
    ktVariableContainer& Variables() { return document_.GetVariableContainer(); }

    ktDoc& document_;
    std::wstring name_;
    KRReal value_{0.0};
    bool locked_ = false;
    double minimum_ = 0;
    double maximum_ = 0;
    bool modified_ = false;
};
} // namespace file_ktDrawViewExportCommands

ktDrawView::CommandHandler ktDrawView::FindExportCommandHandler(const char* command, int* events)
{
    for (const file_ktDrawViewExportCommands::ExportCommand& entry : file_ktDrawViewExportCommands::kExportCommands)
        if (std::strcmp(entry.command, command) == 0)
        {
            if (events)
                *events = MenuCommand;
            return entry.handler;
        }
    return nullptr;
}

void ktDrawView::OnExportBitmap(wxCommandEvent&)
{
    if (!canvas_)
        return;
    ktImageExportChoice choice;
    if (!GetImageExportDialogRunner().Ask(canvas_, choice))
        return;
    ktFileExportSettings settings;
    settings.kind = ktFileExportSettings::BitmapExport;
    settings.path = choice.path;
    settings.dpi = choice.dpi;
    settings.type = choice.type;
    file_ktDrawViewExportCommands::PushExportMode(*this, settings);
}

void ktDrawView::OnExportSvg(wxCommandEvent&)
{
    if (!canvas_)
        return;
    // Thawed on every way out, the cancelled dialog's included.
    const wxWindowUpdateLocker frozen(canvas_);
    ktFileExportSettings settings;
    settings.kind = ktFileExportSettings::SvgExport;
    const ktDoc* document = GetDoc();
    if (!AskExportFilePath(canvas_, wxGetTranslation("Export SVG file"), wxGetTranslation("SVG files (*.svg)|*.svg"),
                           ChooserFolderFor(document ? document->GetFilename() : wxString()), settings.path))
        return;
    if (!settings.path.Right(4).IsSameAs(".svg", false))
        settings.path += ".svg";
    file_ktDrawViewExportCommands::PushExportMode(*this, settings);
}

void ktDrawView::OnExportEps(wxCommandEvent&)
{
    file_ktDrawViewExportCommands::AskVectorExport(
        *this, ktFileExportSettings::EpsExport,
        wxGetTranslation("Semi-transparent objects or images with transparent backgrounds may not appear correctly "
                         "when exported to EPS."),
        wxGetTranslation("Export EPS file"), wxGetTranslation("EPS files (*.eps)|*.eps"));
}

void ktDrawView::OnExportEmf(wxCommandEvent&)
{
    file_ktDrawViewExportCommands::AskVectorExport(
        *this, ktFileExportSettings::EmfExport,
        wxGetTranslation("Semi-transparent objects or images with transparent backgrounds may not appear correctly "
                         "when exported to EMF."),
        wxGetTranslation("Export EMF file"), wxGetTranslation("Windows metafiles (*.emf)|*.emf"));
}

void ktDrawView::OnExportAnimation(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!document || !canvas_)
        return;
    ktAnimationExportDialog dialog(canvas_, *document);
    if (!dialog.Run())
        return;
    ktFileExportSettings settings;
    settings.kind = ktFileExportSettings::AnimationExport;
    settings.path = dialog.GetFileName();
    settings.dpi = dialog.GetDpi();
    settings.iterations = dialog.GetNumIterations();
    settings.framesPerSecond = dialog.GetFps();
    settings.variable = dialog.GetVariableName();
    file_ktDrawViewExportCommands::PushExportMode(*this, settings);
}

bool ktDrawView::ExportAnimation(const wxString& path, int dpi, int iterations, double framesPerSecond,
                                 const wxString& variable, const wxRect& region)
{
    using file_ktDrawViewExportCommands::AnimatedVariable;
    ktDoc* document = GetDoc();
    if (!document)
        return false;
    const std::wstring name = variable.ToStdWstring();
    ktVariable animated;
    // An unknown name would animate the container's empty stand-in, which the engine does
    // not know: nothing would move.
    if (!document->GetVariableContainer().GetVariable(name, animated))
    {
        wxLogError(wxGetTranslation("The document has no variable \"%s\" to animate."), variable);
        document->UpdateAllViews();
        return false;
    }
    // The GIF's delays are whole hundredths of a second: the frames follow the rate it plays.
    const double playedRate = 100.0 / wxAnimationGIFEncoder::DelayFor(framesPerSecond);
    const ktAnimationFrames frames =
        ktAnimationFrames::For(playedRate, animated.animationDuration, animated.animationMode);
    if (frames.count < 1)
    {
        wxLogError(wxGetTranslation("The animation of \"%s\" has no frames: give it a duration of at least one "
                                    "second and a frame rate above 0."),
                   variable);
        document->UpdateAllViews();
        return false;
    }

    bool complete = false;
    {
        const wxBusyCursor busy;
        AnimatedVariable driven(*document, name);
        // Every way out of the frames gives the variable back before the views are updated.
        complete = [&] {
            // The first frame is made before the file: a region too large for a picture (or
            // for the encoder's frames) is said once, and no file is left behind.
            driven.Set(frames.ValueAt(0, driven.Minimum(), driven.Maximum()));
            wxImage image;
            if (!RenderToImage(image, dpi, BitmapBmp, true, region))
                return false;
            constexpr int kMaxFrameSide = 65535;
            if (image.GetWidth() > kMaxFrameSide || image.GetHeight() > kMaxFrameSide)
            {
                wxLogError(wxGetTranslation("The frames would be %d x %d pixels, more than an animated GIF holds."),
                           image.GetWidth(), image.GetHeight());
                return false;
            }
            AnimationWriter writer(path, AnimationWriter::kAnimatedGif);
            if (!writer.IsOk())
            {
                wxLogError(wxGetTranslation("Cannot write the animation file \"%s\"."), path);
                return false;
            }
            // The file's repetition count is 16 bits wide.
            writer.SetLoopCount(std::clamp(iterations, 0, 65535));
            writer.SetFramesPerSecond(framesPerSecond);

            wxProgressDialog progress(wxGetTranslation("Encoding"), wxGetTranslation("Encoding animation file..."),
                                      frames.count, nullptr, wxPD_CAN_ABORT | wxPD_APP_MODAL);
            int made = 0;
            for (int i = 0; i < frames.count; ++i)
            {
                if (!progress.Update(i, wxString::Format(wxGetTranslation("Encoding frame %d of %d..."), i + 1,
                                                         frames.count)))
                    break;
                if (i > 0)
                {
                    driven.Set(frames.ValueAt(i, driven.Minimum(), driven.Maximum()));
                    if (!RenderToImage(image, dpi, BitmapBmp, true, region))
                        break;
                }
                if (!writer.AddFrame(image))
                {
                    wxLogError(wxGetTranslation("Cannot write frame %d of the animation file \"%s\"."), i + 1,
                               path);
                    break;
                }
                ++made;
            }
            // Completed before the views paint again.
            writer.Close();
            return made == frames.count;
        }();
    }
    document->UpdateAllViews();
    return complete;
}
