// The members of ktDrawView that offer the conversions of a single selected item (in the menus
// and in the view's context menu) and the Assign Variables dialog.

#include "document/model/ktDoc.h"
#include "engine/solver/VariableArray.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktViewFrame.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <array>
#include <memory>
#include <vector>

namespace file_ktDrawViewConvert
{
enum Conversion
{
    RealToSymbolic,
    SymbolicToReal,
    MeasurementToConstraint,
    ConstraintToMeasurement,
    ConversionCount,
};

const char* const kConversionCommands[ConversionCount] = {
    "EDIT_CONVERT_REAL_TO_SYMBOLIC",
    "EDIT_CONVERT_SYMBOLIC_TO_REAL",
    "EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT",
    "EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT",
};

int CommandId(int conversion)
{
    static const auto ids = [] {
        std::array<int, ConversionCount> made{};
        for (int n = 0; n < ConversionCount; ++n)
            made[n] = wxXmlResource::GetXRCID(kConversionCommands[n]);
        return made;
    }();
    return ids[conversion];
}

bool Applies(int conversion, const ktItem& item, bool graphDocument)
{
    switch (conversion)
    {
    case RealToSymbolic:
        return item.HasRealResult();
    case SymbolicToReal:
        return item.HasSymbolicResult();
    case MeasurementToConstraint:
        return !graphDocument && item.HasSymbolicResult();
    case ConstraintToMeasurement:
        return item.IsValuedConstraint();
    default:
        return false;
    }
}

// The property grid's style: sorted rows, changed values in bold, the splitter centred.
constexpr long kVariableGridStyle = wxPG_AUTO_SORT | wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER;
static_assert(kVariableGridStyle == 208);
} // namespace file_ktDrawViewConvert

void ktDrawView::OnUpdateConvertCommand(wxUpdateUIEvent& event)
{
    namespace convert = file_ktDrawViewConvert;
    bool enable = false;
    if (ktDoc* document = GetDoc())
        if (const std::shared_ptr<ktItem> item = document->GetSingleSelectedItem().lock())
            for (int n = 0; n < convert::ConversionCount; ++n)
                if (convert::CommandId(n) == event.GetId())
                    enable = convert::Applies(n, *item, IsGraphDocument());
    event.Enable(enable);
}

bool ktDrawView::AddConvertEntries(wxMenu* menu)
{
    namespace convert = file_ktDrawViewConvert;
    ktDoc* document = GetDoc();
    if (!document || !menu)
        return false;
    const std::unique_ptr<wxMenu> loaded(wxXmlResourceEx::Get()->LoadMenu("CONTEXT_MENU_CONVERT_DRAW"));
    if (!loaded)
        return false;
    const std::shared_ptr<ktItem> item = document->GetSingleSelectedItem().lock();
    if (!item)
        return false;
    const bool graph = IsGraphDocument();
    // At most one of each pair, in this order; each inserted at the same place below, so the
    // one collected last stands first.
    std::vector<const wxMenuItem*> collected;
    const auto collect = [&](int conversion) {
        if (const wxMenuItem* entry = loaded->FindChildItem(convert::CommandId(conversion)))
            collected.push_back(entry);
    };
    if (convert::Applies(convert::ConstraintToMeasurement, *item, graph))
        collect(convert::ConstraintToMeasurement);
    else if (convert::Applies(convert::MeasurementToConstraint, *item, graph))
        collect(convert::MeasurementToConstraint);
    if (convert::Applies(convert::SymbolicToReal, *item, graph))
        collect(convert::SymbolicToReal);
    else if (convert::Applies(convert::RealToSymbolic, *item, graph))
        collect(convert::RealToSymbolic);
    if (collected.empty())
        return false;

    size_t position = 0;
    const int properties = wxXmlResource::GetXRCID("EDIT_PROPERTIES");
    const bool found = menu->FindChildItem(properties, &position) != nullptr;
    if (!found)
        position = menu->GetMenuItemCount();
    const auto copy = [&menu](const wxMenuItem& entry) {
        return new wxMenuItem(menu, entry.GetId(), entry.GetItemLabel(), entry.GetHelp(), entry.GetKind());
    };
    if (found && position > 0)
    {
        // Above the entry just before "EDIT_PROPERTIES" (its separator in our layouts).
        menu->InsertSeparator(position - 1);
        for (const wxMenuItem* entry : collected)
            menu->Insert(position, copy(*entry));
    }
    else
    {
        // With no entry above, or none to go above: the entries, then a separator, at the
        // place found (the end of the menu without "EDIT_PROPERTIES").
        if (found)
            menu->InsertSeparator(position);
        else
        {
            menu->AppendSeparator();
            ++position;
        }
        for (const wxMenuItem* entry : collected)
            menu->Insert(position, copy(*entry));
    }
    return false;
}

bool ktDrawView::AssignVariables(VariableArray& variables)
{
    const int count = variables.Count();
    if (count == 0)
        return true;
    ktViewFrame* frame = GetMainFrame();
    wxDialog dialog(frame ? frame->GetFrameWindow() : nullptr, wxID_ANY, wxGetTranslation("Assign Variables"),
                    wxDefaultPosition, wxSize(300, 300), wxDEFAULT_DIALOG_STYLE, "dialogBox");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, wxGetTranslation("Please assign a real value to each variable"),
                                wxDefaultPosition, wxDefaultSize, 0, "staticText"),
               0, wxEXPAND | wxALL, 4);
    auto* grid = new wxPropertyGrid(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    file_ktDrawViewConvert::kVariableGridStyle, "wxPropertyGrid");
    for (int i = 0; i < count; ++i)
    {
        const wxString name(variables.GetName(i).AsString());
        KRReal value(0.0);
        variables.GetValue(i, value);
        // A name the grid holds already (a malformed array) keeps its first row.
        if (!grid->GetPropertyByName(name))
            grid->Append(new wxFloatProperty(name, name, value.value));
    }
    // The style sorts as rows come; sorted now too, so that the rows stand sorted before the
    // grid's first idle time.
    grid->Sort();
    sizer->Add(grid, 1, wxEXPAND | wxALL, 4);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    dialog.SetSizerAndFit(sizer);
    // Whatever closed it, the close box included, the values shown are the user's answer.
    RunModal(dialog);
    for (int i = 0; i < count; ++i)
    {
        const wxPGProperty* property = grid->GetPropertyByName(wxString(variables.GetName(i).AsString()));
        if (!property)
            continue;
        const wxVariant shown = property->GetValue();
        double number = 0;
        if (shown.IsNull() || !shown.Convert(&number))
            continue;
        variables.SetValue(i, KRReal(number));
    }
    return true;
}
