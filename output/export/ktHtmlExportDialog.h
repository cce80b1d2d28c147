#pragma once

// The settings of the HTML page of expressions: the page's folder and file name, its title,
// header and footer, which results it shows (output rows without a choice of control) and in
// which forms. Runs on a copy of the document's ktHtmlSettings that the view's command hands
// in; the record changes only when OK passes every check (file name, folder, title, then the
// question before an existing page is replaced). The folder is remembered under
// "/Settings/HtmlDialog.OutputDir". Main thread only.

#include "output/export/ktExportDialog.h"

#include <wx/filename.h>

struct ktHtmlSettings;

class ktHtmlExportDialog : public ktExportDialog
{
public:
    // The settings should be a ktHtmlSettings: with any other record the settings and forms
    // pages are left out and OK stores nothing of them.
    ktHtmlExportDialog(wxWindow* parent, ktDrawView& view, ktExportSettings& settings);

    // The checks of OK, in order; false, with the message shown, keeps the dialog open.
    bool Validate() override;
    int ShowModal() override;

    wxString GetDialogTitle() const override;
    wxString GetSettingsKeyPrefix() const override;
    ktOutputPGProperty* CreateOutputProperty(const wxString& name, const wxString& label, int uiType, bool show,
                                             bool supported) override;
    void BuildSettingsPage() override;
    virtual void BuildOutputFormsPage();

    // The "File Name" row as typed, with ".html" added to a name without an extension.
    wxString GetFileName() const;
    wxString GetOutputDirectory() const;
    wxString GetPageTitle() const;
    // As the rows hand them back: each line break as the two characters backslash and "n".
    wxString GetPageHeader() const;
    wxString GetPageFooter() const;
    // The folder joined with GetFileName.
    wxString GetPagePath() const;
    wxFileName GetPageFile() const;

    // The label, and the grid name, of a form's check box.
    static wxString FormRowName(const wxString& form);

private:
    ktHtmlSettings* html_;
};

// The page's part of the view's app export seam, which the app dialogs' registration answers
// with: the settings dialog run over the parent (true when confirmed), and the page written for
// the region (canvas pixels) the user dragged (whether it wrote; it reports its own failures).
bool AskHtmlPageSettings(wxWindow* parent, ktDrawView& view, ktHtmlSettings& settings);
bool WriteHtmlExpressionPage(ktDrawView& view, const ktHtmlSettings& settings, const wxRect& region);
