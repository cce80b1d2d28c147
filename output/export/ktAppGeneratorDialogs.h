#pragma once

// The settings dialogs of the generated apps: the Java applet, the Mathematica program, the
// HTML page with JavaScript and its two relatives, the Lua app and the desktop widget bundle.
// Each edits the copy of the document's app settings that the view's export command hands in;
// OK checks the name, the folder and an existing output before anything is stored, then the
// grid goes into the record and the folder (and, for the JavaScript family, the style sheet)
// is remembered. The paths the dialogs name are the view's (AppOutputPath), so that what the
// user is asked to overwrite is what the view writes.

#include "output/export/ktAppInputsPage.h"
#include "output/export/ktExportDialog.h"

#include <vector>

class FunctionArray;
struct ktAppletSettings;

class ktJavaAppletGeneratorDialog : public ktExportDialog
{
public:
    ktJavaAppletGeneratorDialog(wxWindow* parent, ktDrawView& view, ktExportSettings& settings, const wxString& title);

    bool Validate() override;
    wxString GetDialogTitle() const override;
    wxString GetSettingsKeyPrefix() const override { return "JavaDialog"; }
    void BuildSettingsPage() override;

    wxString GetAppletName() const;
    wxString GetOutputDirectory() const;
    // The Java file in the output folder, named after the class it holds.
    wxString GetJavaFilePath() const;
};

class ktMathematicaAppletGeneratorDialog : public ktExportDialog
{
public:
    ktMathematicaAppletGeneratorDialog(wxWindow* parent, ktDrawView& view, ktExportSettings& settings);

    wxString GetDialogTitle() const override;
    wxString GetSettingsKeyPrefix() const override { return "MathematicaDialog"; }
};

// The HTML page with JavaScript; its Inputs page offers drag handles, draggable curve
// parameters and function inputs, sorted by name.
class ktJavaScriptGeneratorDialog : public ktExportDialog
{
public:
    ktJavaScriptGeneratorDialog(wxWindow* parent, ktDrawView& view, ktAppletSettings& settings, const wxString& title);

    bool Validate() override;
    int ShowModal() override;
    wxString GetDialogTitle() const override;
    wxString GetSettingsKeyPrefix() const override { return "JavaScriptDialog"; }
    void BuildSettingsPage() override;
    void LoadRememberedSettings() override;
    void SaveRememberedSettings() override;

    virtual wxString GetFileExtension() const { return ".html"; }
    virtual wxString GetAppName() const;
    virtual int GetAppWidth() const;
    virtual int GetAppHeight() const;
    virtual wxString GetPageTitle() const;
    // The texts with each line break as a backslash and "n", as the page writers read them.
    virtual wxString GetPageHeader() const;
    virtual wxString GetPageFooter() const;

    wxString GetOutputDirectory() const;
    bool GetAutoScale() const;
    wxString GetStyleSheetFile() const;
    wxString GetScriptFile() const;
    wxString GetProgramPath() const;
    wxString GetPagePath() const;
    // The simulation's two options are offered only while the simulation is.
    void UpdateSimulationProperties();
    void OnPropertyChanged(wxPropertyGridEvent& event);

    void BuildAppInputsPage();
    ktExportVariableSettings MakeVariableSettings(VariableArray& variables, int index) const;
    ktExportVariableSettings MakeFunctionSettings(FunctionArray& functions, int index) const;
    bool IsCurveParameter(const KRName& name) const;
    void TransferAppSettings();

    const std::vector<ktDragHandlePGProperty*>& GetDragHandleRows() const { return dragHandleRows_; }
    const std::vector<ktInputVarPGProperty*>& GetVariableRows() const { return variableRows_; }
    const std::vector<ktInputFunctionPGProperty*>& GetFunctionRows() const { return functionRows_; }

protected:
    // The labels of the page's rows, which the widget's page names after itself.
    struct PageRows
    {
        const char* category;
        const char* name;
        const char* title;
        const char* header;
        const char* footer;
        // Width, height, page texts and files; the simulation's rows.
        bool pageRows;
        bool simulationRows;
    };
    virtual PageRows GetPageRows() const;
    // Whether something is already at the program's path: a file, or for the widget a folder.
    virtual bool OutputExists(const wxString& path) const;

    // The row's text, or the fallback when the page has no such row.
    wxString RowText(const char* label, const wxString& fallback) const;
    int RowInt(const char* label, int fallback) const;
    bool RowBool(const wxString& name, bool fallback) const;

    ktAppletSettings& app_;
    std::vector<ktDragHandlePGProperty*> dragHandleRows_;
    std::vector<ktInputVarPGProperty*> variableRows_;
    std::vector<ktInputFunctionPGProperty*> functionRows_;

private:
    wxDECLARE_EVENT_TABLE();
};

class ktLuaGeneratorDialog : public ktJavaScriptGeneratorDialog
{
public:
    using ktJavaScriptGeneratorDialog::ktJavaScriptGeneratorDialog;

    wxString GetDialogTitle() const override;
    wxString GetSettingsKeyPrefix() const override { return "LuaDialog"; }
    wxString GetFileExtension() const override { return ".lua"; }
    // The stored size: the page has no rows for it.
    int GetAppWidth() const override;
    int GetAppHeight() const override;

protected:
    PageRows GetPageRows() const override;
};

class ktWidgetGeneratorDialog : public ktJavaScriptGeneratorDialog
{
public:
    using ktJavaScriptGeneratorDialog::ktJavaScriptGeneratorDialog;

    wxString GetDialogTitle() const override;
    wxString GetSettingsKeyPrefix() const override { return "WidgetDialog"; }
    wxString GetFileExtension() const override { return ".wdgt"; }

protected:
    PageRows GetPageRows() const override;
    bool OutputExists(const wxString& path) const override;
};

// The dialogs as the view's app export seam (ktAppExportDialogs); the HTML page of expressions
// is not offered by them. Called by StartExport.
void RegisterAppExportSettingsDialogs();
