#include "gallery/ui/FigureGallery.h"

#include "app/shell/ktFigureServiceBrowser.h"
#include "gallery/ui/ktLoadFigureFromDBDialog.h"
#include "gallery/ui/ktSaveFigureToDBDialog.h"
#include "ui/view/ktClipboardServices.h"

#include <memory>

namespace
{
// One showing of the browser for a view's command; the dialog goes when the command ends.
class FigureBrowserShowing : public ktFigureLibraryDialog
{
public:
    FigureBrowserShowing(ktDrawView* view, bool serviceMode)
        : dialog_(std::make_unique<ktLoadFigureFromDBDialog>(view, ktLoadFigureFromDBDialog::kImportMode, false))
    {
        if (serviceMode)
            dialog_->EnableOrbexMode();
    }

    bool Run() override { return dialog_->Run(); }
    void ResetNewPointLabels() override { dialog_->ResetNewPointLabels(); }
    wxString GetFileName() const override { return dialog_->GetFileName(); }

private:
    std::unique_ptr<ktLoadFigureFromDBDialog> dialog_;
};

// One showing of the save dialog for a view's save command.
class FigureSaveShowing : public ktFigureLibraryDialog
{
public:
    explicit FigureSaveShowing(ktDrawView* view) : dialog_(std::make_unique<ktSaveFigureToDBDialog>(view)) {}

    bool Run() override { return dialog_->Run(); }
    void ResetNewPointLabels() override {}
    wxString GetFileName() const override { return dialog_->GetTitleText(); }

private:
    std::unique_ptr<ktSaveFigureToDBDialog> dialog_;
};

class FigureBrowserFactory : public ktFigureLibraryFactory
{
public:
    std::unique_ptr<ktFigureLibraryDialog> Create(ktDrawView& view) override
    {
        return std::make_unique<FigureBrowserShowing>(&view, false);
    }
    std::unique_ptr<ktFigureLibraryDialog> CreateBrowser(ktDrawView& view, bool remote) override
    {
        return std::make_unique<FigureBrowserShowing>(&view, remote);
    }
    std::unique_ptr<ktFigureLibraryDialog> CreateSave(ktDrawView& view) override
    {
        return std::make_unique<FigureSaveShowing>(&view);
    }
    bool OffersSave() const override { return true; }
};

class ServiceFigureBrowser : public ktFigureServiceBrowser
{
public:
    void Run() override
    {
        ktLoadFigureFromDBDialog dialog(nullptr, ktLoadFigureFromDBDialog::kImportMode, true);
        dialog.EnableOrbexMode();
        dialog.Run();
    }
};

FigureBrowserFactory galleryBrowserFactory;
ServiceFigureBrowser galleryServiceBrowser;
} // namespace

void StartFigureGallery()
{
    RegisterFigureLibraryFactory(&galleryBrowserFactory);
    RegisterFigureServiceBrowser(&galleryServiceBrowser);
}

void StopFigureGallery()
{
    RegisterFigureLibraryFactory(nullptr);
    RegisterFigureServiceBrowser(nullptr);
}
