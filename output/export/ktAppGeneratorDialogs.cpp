#include "output/export/ktAppGeneratorDialogs.h"
#include "output/export/ktHtmlExportDialog.h"

#include "document/display/ktUserNotifier.h"
#include "document/model/ktAppletSettings.h"
#include "document/model/ktDoc.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"
#include "engine/symgeom/SymbolicContext.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/view/ktAppExportServices.h"
#include "ui/view/ktDrawView.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/advprops.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>

namespace app_generator_dialogs
{
constexpr const char* kOutputDirectory = "Output Directory";
constexpr const char* kAppletName = "Applet Name";
constexpr const char* kAutoScale = "Auto-scale";
constexpr const char* kWidth = "Width";
constexpr const char* kHeight = "Height";
constexpr const char* kCssFile = "CSS file (optional)";
constexpr const char* kScriptFile = "Additional JS file (optional)";
constexpr const char* kSimulation = "Enable Dynamic Simulation";
constexpr const char* kStartStop = "Start/Stop Button";
constexpr const char* kSpeed = "Simulation Speed";

void ShowExportError(const wxString& message)
{
    wxMessageDialog box(nullptr, message, wxGetTranslation("Export Error"), wxOK | wxICON_ERROR);
    RunModal(box);
}

// The checks every app dialog makes of its name and folder, in this order: the name given,
// usable as a file name inside the folder, the folder given. False after telling the user.
bool CheckNameAndFolder(const wxString& name, const wxString& folder)
{
    if (name.empty())
    {
        ShowExportError(wxGetTranslation("Please enter a name for the applet."));
        return false;
    }
    if (wxString message; !CheckAppName(name, message))
    {
        ShowExportError(message);
        return false;
    }
    if (folder.empty())
    {
        ShowExportError(wxGetTranslation("Please choose an output directory for the applet."));
        return false;
    }
    return true;
}

// Whether the user lets the existing output of the file name be replaced.
bool ConfirmOverwrite(const wxString& fileName)
{
    wxMessageDialog box(nullptr,
                        wxString::Format(wxGetTranslation("The file %s already exists.  Do you want to overwrite it?"),
                                         fileName),
                        wxGetTranslation("Export Warning"), wxYES_NO | wxICON_WARNING);
    return RunModal(box) == wxID_YES;
}

// The output's path as the view's export command forms it from the record it stores.
wxString OutputPath(const wxString& folder, const wxString& name, const wxString& extension)
{
    ktAppletSettings named;
    named.name = name;
    named.outputFile = wxFileName::DirName(folder);
    return AppOutputPath(named, extension);
}

// The folder as the page shows it: its full path without a trailing separator.
wxString FolderText(const wxFileName& folder)
{
    const wxString path = folder.GetPath(wxPATH_GET_VOLUME | wxPATH_NO_SEPARATOR);
    return path.empty() ? folder.GetFullPath() : path;
}

wxFileName FolderOf(const wxString& text)
{
    return text.empty() ? wxFileName() : wxFileName::DirName(text);
}

// The record's name, or the document's title without its extension when it has none.
void NameFromDocument(ktExportSettings& settings, ktDrawView* view)
{
    if (settings.name.empty() && view)
        settings.name = view->GetDocumentBaseName();
}

// A multi-line row's text as the record keeps it, each line break a backslash and "n", and
// back.
wxString Escaped(const wxString& text)
{
    wxString escaped;
    return wxPropertyGrid::CreateEscapeSequences(escaped, text);
}

wxString Expanded(const wxString& text)
{
    wxString expanded;
    return wxPropertyGrid::ExpandEscapeSequences(expanded, text);
}

// The simulation check box with its two options as its own rows.
class SimulationRow : public wxBoolProperty
{
public:
    SimulationRow(bool wanted, bool startStop, bool speed) : wxBoolProperty(wxGetTranslation(kSimulation), wxPG_LABEL, wanted)
    {
        SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
        AddSettingRow(*this, NewCheckboxBoolProperty(wxGetTranslation(kStartStop), wxPG_LABEL, startStop));
        AddSettingRow(*this, NewCheckboxBoolProperty(wxGetTranslation(kSpeed), wxPG_LABEL, speed));
    }
    wxVariant ChildChanged(wxVariant& thisValue, int, wxVariant&) const override { return thisValue; }
};

// The variables' or functions' indices in ascending order of their names; equal names keep
// the array's order.
template <class Array>
std::vector<int> IndicesByName(const Array& array)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(array.Count(), 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&array](int a, int b) { return array.GetName(a) < array.GetName(b); });
    return order;
}

// The last index of the array whose name is the name; -1 when none.
int LastIndexNamed(const VariableArray& variables, const KRName& name)
{
    int found = -1;
    for (int index = 0; index < variables.Count(); ++index)
        if (variables.GetName(index) == name)
            found = index;
    return found;
}
} // namespace app_generator_dialogs

using namespace app_generator_dialogs;

// ------------------------------------------------------------------------------------------
// The Java applet and the Mathematica program

ktJavaAppletGeneratorDialog::ktJavaAppletGeneratorDialog(wxWindow* parent, ktDrawView& view,
                                                         ktExportSettings& settings, const wxString& title)
    : ktExportDialog(parent, view, settings, title)
{
}

wxString ktJavaAppletGeneratorDialog::GetDialogTitle() const { return wxGetTranslation("Java Applet Generator"); }

void ktJavaAppletGeneratorDialog::BuildSettingsPage()
{
    NameFromDocument(settings_, view_);
    grid_->Append(new wxPropertyCategory(wxGetTranslation("Applet Settings")));
    grid_->Append(new wxDirProperty(wxGetTranslation(kOutputDirectory), wxPG_LABEL, FolderText(settings_.outputFile)));
    grid_->Append(new wxStringProperty(wxGetTranslation(kAppletName), wxPG_LABEL, settings_.name));
}

wxString ktJavaAppletGeneratorDialog::GetAppletName() const
{
    const wxPGProperty* row = grid_->GetPropertyByName(wxGetTranslation(kAppletName));
    return row ? row->GetValueAsString() : wxString();
}

wxString ktJavaAppletGeneratorDialog::GetOutputDirectory() const
{
    const wxPGProperty* row = grid_->GetPropertyByName(wxGetTranslation(kOutputDirectory));
    return row ? row->GetValueAsString() : wxString();
}

wxString ktJavaAppletGeneratorDialog::GetJavaFilePath() const
{
    return OutputPath(GetOutputDirectory(), GetAppletName(), ".java");
}

bool ktJavaAppletGeneratorDialog::Validate()
{
    const wxString name = GetAppletName();
    const wxString folder = GetOutputDirectory();
    if (!CheckNameAndFolder(name, folder))
        return false;
    const wxString path = GetJavaFilePath();
    if (wxFileExists(path) && !ConfirmOverwrite(wxFileName(path).GetFullName()))
        return false;
    settings_.name = name;
    settings_.outputFile = FolderOf(folder);
    return true;
}

ktMathematicaAppletGeneratorDialog::ktMathematicaAppletGeneratorDialog(wxWindow* parent, ktDrawView& view,
                                                                       ktExportSettings& settings)
    : ktExportDialog(parent, view, settings, wxGetTranslation("Mathematica Applet Generator"))
{
}

wxString ktMathematicaAppletGeneratorDialog::GetDialogTitle() const
{
    return wxGetTranslation("Mathematica Applet Generator");
}

// ------------------------------------------------------------------------------------------
// The JavaScript family: settings page, validation and run

wxBEGIN_EVENT_TABLE(ktJavaScriptGeneratorDialog, ktExportDialog)
    EVT_PG_CHANGED(wxID_ANY, ktJavaScriptGeneratorDialog::OnPropertyChanged)
wxEND_EVENT_TABLE()

ktJavaScriptGeneratorDialog::ktJavaScriptGeneratorDialog(wxWindow* parent, ktDrawView& view,
                                                         ktAppletSettings& settings, const wxString& title)
    : ktExportDialog(parent, view, settings, title), app_(settings)
{
}

wxString ktJavaScriptGeneratorDialog::GetDialogTitle() const
{
    return wxGetTranslation("JavaScript Applet Generator");
}

ktJavaScriptGeneratorDialog::PageRows ktJavaScriptGeneratorDialog::GetPageRows() const
{
    return {"Applet Settings", kAppletName, "Webpage Title", "Webpage Header Text", "Webpage Footer Text", true, true};
}

bool ktJavaScriptGeneratorDialog::OutputExists(const wxString& path) const { return wxFileExists(path); }

void ktJavaScriptGeneratorDialog::BuildSettingsPage()
{
    NameFromDocument(app_, view_);
    const PageRows rows = GetPageRows();
    grid_->Append(new wxPropertyCategory(wxGetTranslation(rows.category)));
    grid_->Append(new wxDirProperty(wxGetTranslation(kOutputDirectory), wxPG_LABEL, FolderText(app_.outputFile)));
    grid_->Append(new wxStringProperty(wxGetTranslation(rows.name), wxPG_LABEL, app_.name));
    grid_->Append(NewCheckboxBoolProperty(wxGetTranslation(kAutoScale), wxPG_LABEL, app_.autoScale));
    if (rows.pageRows)
    {
        grid_->Append(new wxIntProperty(wxGetTranslation(kWidth), wxPG_LABEL, static_cast<long>(app_.width)));
        grid_->Append(new wxIntProperty(wxGetTranslation(kHeight), wxPG_LABEL, static_cast<long>(app_.height)));
        grid_->Append(new wxStringProperty(wxGetTranslation(rows.title), wxPG_LABEL, app_.title));
        // The record keeps line breaks escaped, as the page writers read them.
        grid_->Append(new wxLongStringProperty(wxGetTranslation(rows.header), wxPG_LABEL,
                                               Expanded(app_.header)));
        grid_->Append(new wxLongStringProperty(wxGetTranslation(rows.footer), wxPG_LABEL,
                                               Expanded(app_.footer)));
        for (const auto& [label, file] : {std::pair{kCssFile, &app_.cssFile}, std::pair{kScriptFile, &app_.jsFile}})
            grid_->Append(new wxFileProperty(wxGetTranslation(label), wxPG_LABEL, file->GetFullPath()))
                ->SetAttribute(wxPG_FILE_SHOW_FULL_PATH, true);
    }
    if (rows.simulationRows)
        grid_->Append(new SimulationRow(app_.simWanted, app_.simStartStop, app_.simSpeed));
}

wxString ktJavaScriptGeneratorDialog::RowText(const char* label, const wxString& fallback) const
{
    const wxPGProperty* row = grid_->GetPropertyByName(wxGetTranslation(label));
    if (!row)
        return fallback;
    // A file row shows its name only; its value is the full path.
    return row->GetValue().GetType() == "string" ? row->GetValue().GetString() : row->GetValueAsString();
}

int ktJavaScriptGeneratorDialog::RowInt(const char* label, int fallback) const
{
    const wxPGProperty* row = grid_->GetPropertyByName(wxGetTranslation(label));
    return row && !row->GetValue().IsNull() ? static_cast<int>(row->GetValue().GetLong()) : fallback;
}

bool ktJavaScriptGeneratorDialog::RowBool(const wxString& name, bool fallback) const
{
    const wxPGProperty* row = grid_->GetPropertyByName(name);
    return row ? export_dialog::BoolOf(row) : fallback;
}

wxString ktJavaScriptGeneratorDialog::GetAppName() const { return RowText(GetPageRows().name, app_.name); }
int ktJavaScriptGeneratorDialog::GetAppWidth() const { return RowInt(kWidth, static_cast<int>(app_.width)); }
int ktJavaScriptGeneratorDialog::GetAppHeight() const { return RowInt(kHeight, static_cast<int>(app_.height)); }
wxString ktJavaScriptGeneratorDialog::GetPageTitle() const { return RowText(GetPageRows().title, app_.title); }

wxString ktJavaScriptGeneratorDialog::GetPageHeader() const
{
    const wxPGProperty* row = grid_->GetPropertyByName(wxGetTranslation(GetPageRows().header));
    return row ? Escaped(row->GetValue().GetString()) : app_.header;
}

wxString ktJavaScriptGeneratorDialog::GetPageFooter() const
{
    const wxPGProperty* row = grid_->GetPropertyByName(wxGetTranslation(GetPageRows().footer));
    return row ? Escaped(row->GetValue().GetString()) : app_.footer;
}

wxString ktJavaScriptGeneratorDialog::GetOutputDirectory() const
{
    return RowText(kOutputDirectory, FolderText(app_.outputFile));
}

bool ktJavaScriptGeneratorDialog::GetAutoScale() const
{
    return RowBool(wxGetTranslation(kAutoScale), app_.autoScale);
}

wxString ktJavaScriptGeneratorDialog::GetStyleSheetFile() const { return RowText(kCssFile, app_.cssFile.GetFullPath()); }
wxString ktJavaScriptGeneratorDialog::GetScriptFile() const { return RowText(kScriptFile, app_.jsFile.GetFullPath()); }

wxString ktJavaScriptGeneratorDialog::GetProgramPath() const
{
    return OutputPath(GetOutputDirectory(), GetAppName(), GetFileExtension());
}

wxString ktJavaScriptGeneratorDialog::GetPagePath() const
{
    return OutputPath(GetOutputDirectory(), GetAppName(), ".html");
}

bool ktJavaScriptGeneratorDialog::Validate()
{
    const wxString name = GetAppName();
    const wxString folder = GetOutputDirectory();
    if (!CheckNameAndFolder(name, folder))
        return false;
    if (OutputExists(GetProgramPath()) && !ConfirmOverwrite(name + GetFileExtension()))
        return false;
    // A row the page lacks keeps the record's value: the Lua page has no page texts, which
    // the page and widget exports share.
    app_.name = name;
    app_.outputFile = FolderOf(folder);
    app_.autoScale = GetAutoScale();
    app_.width = static_cast<std::uint32_t>(std::max(GetAppWidth(), 0));
    app_.height = static_cast<std::uint32_t>(std::max(GetAppHeight(), 0));
    app_.title = GetPageTitle();
    app_.header = GetPageHeader();
    app_.footer = GetPageFooter();
    app_.cssFile = wxFileName(GetStyleSheetFile());
    app_.jsFile = wxFileName(GetScriptFile());
    if (GetPageRows().simulationRows)
    {
        const wxString simulation = wxGetTranslation(kSimulation);
        app_.simWanted = RowBool(simulation, false);
        app_.simStartStop = RowBool(simulation + "." + wxGetTranslation(kStartStop), false);
        app_.simSpeed = RowBool(simulation + "." + wxGetTranslation(kSpeed), false);
    }
    return true;
}

void ktJavaScriptGeneratorDialog::UpdateSimulationProperties()
{
    const wxString simulation = wxGetTranslation(kSimulation);
    wxPGProperty* row = grid_->GetPropertyByName(simulation);
    if (!row)
        return;
    const bool wanted = export_dialog::BoolOf(row);
    for (const char* option : {kStartStop, kSpeed})
        if (wxPGProperty* child = grid_->GetPropertyByName(simulation + "." + wxGetTranslation(option)))
            grid_->EnableProperty(child, wanted);
}

void ktJavaScriptGeneratorDialog::OnPropertyChanged(wxPropertyGridEvent& event)
{
    if (event.GetProperty() && event.GetProperty()->GetName() == wxGetTranslation(kSimulation))
        UpdateSimulationProperties();
    event.Skip();
}

void ktJavaScriptGeneratorDialog::LoadRememberedSettings()
{
    ktExportDialog::LoadRememberedSettings();
    wxConfigBase* config = GetConfig(false);
    if (!config || !app_.cssFile.GetFullPath().empty())
        return;
    config->SetPath("/Settings");
    const wxString css = config->Read(GetSettingsKeyPrefix() + ".CSSPath", wxString());
    if (!css.empty())
        app_.cssFile = wxFileName(css);
}

void ktJavaScriptGeneratorDialog::SaveRememberedSettings()
{
    ktExportDialog::SaveRememberedSettings();
    wxConfigBase* config = GetConfig(false);
    if (!config)
        return;
    config->SetPath("/Settings");
    config->Write(GetSettingsKeyPrefix() + ".CSSPath", app_.cssFile.GetFullPath());
}

int ktJavaScriptGeneratorDialog::ShowModal()
{
    LoadRememberedSettings();
    BuildSettingsPage();
    BuildAppInputsPage();
    BuildOutputsPage();
    UpdateSimulationProperties();
    Corvane* engine = document_ ? document_->GetEngine() : nullptr;
    if (engine)
        engine->Context().UpdateNumericValues();
    const int result = wxDialogEx::ShowModal();
    if (result != wxID_OK)
        return result;
    if (document_ && document_->GetEngine())
        TransferAppSettings();
    SaveRememberedSettings();
    return result;
}

// ------------------------------------------------------------------------------------------
// The JavaScript family: the Inputs page

ktExportVariableSettings ktJavaScriptGeneratorDialog::MakeVariableSettings(VariableArray& variables, int index) const
{
    const KRName name = variables.GetName(index);
    const wxString display = name.AsString();
    ktExportVariableSettings record(name->AsCodeIdentifier(), display, ktExportUIType::kTextBox, true, false);
    if (const auto stored = settings_.inputs.find(display); stored != settings_.inputs.end())
        record = stored->second;
    return record;
}

ktExportVariableSettings ktJavaScriptGeneratorDialog::MakeFunctionSettings(FunctionArray& functions, int index) const
{
    const KRName name = functions.GetName(index);
    const wxString display = name.AsString();
    ktExportVariableSettings record(name->AsCodeIdentifier(), display + "(x)", ktExportUIType::kFunctionTextBox, true,
                                    false);
    if (const auto stored = settings_.inputs.find(display); stored != settings_.inputs.end())
        record = stored->second;
    return record;
}

bool ktJavaScriptGeneratorDialog::IsCurveParameter(const KRName& name) const
{
    PointProportionalVisitor curves(document_);
    return curves.FindDraggable(name) != nullptr;
}

void ktJavaScriptGeneratorDialog::BuildAppInputsPage()
{
    if (!document_)
        return;
    CoordConstraintVisitor handles(document_);
    VariableArray variables;
    FunctionArray functions;
    document_->GetEngineVariables(variables);
    document_->GetEngineFunctions(functions);
    if (variables.Count() == 0 && functions.Count() == 0)
        return;
    wxPGProperty* inputs = grid_->Append(new wxPropertyCategory(wxGetTranslation("Inputs")));
    std::set<int> taken;
    for (const CoordinateHandleEntry& entry : handles.GetEntries())
    {
        const int x = LastIndexNamed(variables, entry.xName);
        const int y = LastIndexNamed(variables, entry.yName);
        // A coordinate the figure's variables do not hold has no row to stand for it: the
        // handle is left out and the other variable keeps its ordinary row.
        if (x < 0 || y < 0)
            continue;
        taken.insert(x);
        taken.insert(y);
        const ktExportVariableSettings xRecord = MakeVariableSettings(variables, x);
        const ktExportVariableSettings yRecord = MakeVariableSettings(variables, y);
        const wxString xLabel = entry.xName.AsString();
        const wxString yLabel = entry.yName.AsString();
        auto* row = new ktDragHandlePGProperty(xLabel + wxGetTranslation(", ") + yLabel, entry.handleSize,
                                               entry.enginePoint, xRecord.split, xLabel, xRecord, x, yLabel, yRecord,
                                               y);
        grid_->AppendIn(inputs, row);
        row->UpdateCoordinateRows();
        dragHandleRows_.push_back(row);
    }

    // One look at the figure's curve parameters serves every variable of the page.
    PointProportionalVisitor curves(document_);
    for (const int index : IndicesByName(variables))
    {
        if (!variables.IsAdjustable(index) || taken.count(index))
            continue;
        const KRName name = variables.GetName(index);
        const wxString display = name.AsString();
        ktExportVariableSettings record = MakeVariableSettings(variables, index);
        const bool mayDrag = curves.FindDraggable(name) != nullptr;
        // A new curve parameter is offered as what it most likely is for the user.
        if (mayDrag && settings_.inputs.find(display) == settings_.inputs.end())
            record.uiType = ktExportUIType::kDraggableAlongCurve;
        auto* row = new ktInputVarPGProperty(display, display, record, index, mayDrag);
        grid_->AppendIn(inputs, row);
        variableRows_.push_back(row);
        row->UpdateTimerStyleVisibility();
    }
    for (const int index : IndicesByName(functions))
    {
        const wxString display = functions.GetName(index).AsString();
        auto* row = new ktInputFunctionPGProperty(display, display, MakeFunctionSettings(functions, index), index);
        grid_->AppendIn(inputs, row);
        functionRows_.push_back(row);
    }
}

void ktJavaScriptGeneratorDialog::TransferAppSettings()
{
    settings_.ClearVariableSettings();
    for (const ktDragHandlePGProperty* handle : dragHandleRows_)
    {
        if (!handle->IsSplit())
        {
            ktExportVariableSettings record(handle->GetName(), handle->GetLabel(), ktExportUIType::kDragHandle, true,
                                            false);
            record.variableIndex = handle->GetXRow()->GetIndex();
            record.secondVariableIndex = handle->GetYRow()->GetIndex();
            record.handleSize = handle->GetHandleSize();
            record.point = handle->GetEnginePoint();
            settings_.SetInputSettings(record);
            continue;
        }
        for (const ktInputVarPGProperty* row : {handle->GetXRow(), handle->GetYRow()})
        {
            ktExportVariableSettings record(row->GetBaseName(), row->GetLabelText(), row->GetUIType(), row->GetShow(),
                                            true);
            record.timerStyle = row->GetTimerStyle();
            record.variableIndex = row->GetIndex();
            settings_.SetInputSettings(record);
        }
    }

    PointProportionalVisitor curves(document_);
    VariableArray variables;
    if (document_)
        document_->GetEngineVariables(variables);
    for (const ktInputVarPGProperty* row : variableRows_)
    {
        ktExportVariableSettings record(row->GetName(), row->GetLabelText(), row->GetUIType(), row->GetShow(), false);
        record.timerStyle = row->GetTimerStyle();
        record.variableIndex = row->GetIndex();
        if (row->GetUIType() == ktExportUIType::kDraggableAlongCurve)
        {
            const CurveParameterEntry* entry =
                row->GetIndex() < variables.Count() ? curves.FindDraggable(variables.GetName(row->GetIndex())) : nullptr;
            if (!entry)
                continue;
            record.handleSize = entry->handleSize;
            record.point = entry->first;
            record.path = entry->curve;
            record.secondPoint = entry->third;
        }
        settings_.SetInputSettings(record);
    }
    for (const ktInputFunctionPGProperty* row : functionRows_)
    {
        ktExportVariableSettings record(row->GetName(), row->GetLabelText(), row->GetUIType(), row->GetShow(), false);
        record.variableIndex = row->GetIndex();
        settings_.SetInputSettings(record);
    }
    for (const ktOutputPGProperty* row : outputRows_)
        if (row->IsSupported())
            settings_.SetOutputSettings(
                ktExportVariableSettings(row->GetName(), row->GetLabelText(), row->GetUIType(), row->GetShow(), false));
}

// ------------------------------------------------------------------------------------------
// The Lua app and the widget

wxString ktLuaGeneratorDialog::GetDialogTitle() const { return wxGetTranslation("Lua App Generator"); }

ktJavaScriptGeneratorDialog::PageRows ktLuaGeneratorDialog::GetPageRows() const
{
    return {"Applet Settings", kAppletName, "Webpage Title", "Webpage Header Text", "Webpage Footer Text", false, true};
}

int ktLuaGeneratorDialog::GetAppWidth() const { return static_cast<int>(app_.width); }
int ktLuaGeneratorDialog::GetAppHeight() const { return static_cast<int>(app_.height); }

wxString ktWidgetGeneratorDialog::GetDialogTitle() const { return wxGetTranslation("OS X Dashboard Widget Generator"); }

ktJavaScriptGeneratorDialog::PageRows ktWidgetGeneratorDialog::GetPageRows() const
{
    return {"Widget Settings", "Widget Name", "Widget Title", "Widget Header Text", "Widget Footer Text", true, false};
}

bool ktWidgetGeneratorDialog::OutputExists(const wxString& path) const { return wxDirExists(path); }

// ------------------------------------------------------------------------------------------
// The view's seam

namespace app_generator_dialogs
{
class SettingsDialogs : public ktAppExportDialogs
{
public:
    bool AskAppletSettings(wxWindow* parent, ktDrawView& view, ktAppExportKind kind,
                           ktAppletSettings& settings) override
    {
        std::unique_ptr<ktExportDialog> dialog = MakeDialog(parent, view, kind, settings);
        return dialog && RunModal(*dialog) == wxID_OK;
    }
    bool AskHtmlSettings(wxWindow* parent, ktDrawView& view, ktHtmlSettings& settings) override
    {
        return AskHtmlPageSettings(parent, view, settings);
    }
    bool WriteHtmlPage(ktDrawView& view, const ktHtmlSettings& settings, const wxRect& region) override
    {
        return WriteHtmlExpressionPage(view, settings, region);
    }

private:
    static std::unique_ptr<ktExportDialog> MakeDialog(wxWindow* parent, ktDrawView& view, ktAppExportKind kind,
                                                      ktAppletSettings& settings)
    {
        switch (kind)
        {
        case ktAppExportKind::JavaApplet:
            return std::make_unique<ktJavaAppletGeneratorDialog>(parent, view, settings,
                                                                 wxGetTranslation("Java Applet Generator"));
        case ktAppExportKind::Mathematica:
            return std::make_unique<ktMathematicaAppletGeneratorDialog>(parent, view, settings);
        case ktAppExportKind::JavaScript:
            return std::make_unique<ktJavaScriptGeneratorDialog>(parent, view, settings,
                                                                 wxGetTranslation("JavaScript Applet Generator"));
        case ktAppExportKind::Lua:
            return std::make_unique<ktLuaGeneratorDialog>(parent, view, settings, wxGetTranslation("Lua App Generator"));
        case ktAppExportKind::Widget:
            return std::make_unique<ktWidgetGeneratorDialog>(parent, view, settings,
                                                             wxGetTranslation("OS X Dashboard Widget Generator"));
        }
        return nullptr;
    }
};
} // namespace app_generator_dialogs

void RegisterAppExportSettingsDialogs()
{
    static app_generator_dialogs::SettingsDialogs dialogs;
    RegisterAppExportDialogs(&dialogs);
}
