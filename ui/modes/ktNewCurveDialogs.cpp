#include "ui/modes/ktNewCurveDialogs.h"

#include "document/evaluation/ktTextParsing.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/rendering/ktDomainDialog.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <functional>

namespace file_ktNewCurveDialogs
{
bool ReadNumber(const wxString& text, KRReal& value)
{
    KRReal number{0.0};
    if (!ParseNumericConstant(text.ToStdWstring(), number) || !number.IsFinite())
        return false;
    value = number;
    return true;
}

// The start and end of a range; equal ends only when allowed.
bool ReadRange(const wxString& startText, const wxString& endText, bool equalAllowed, KRReal& start, KRReal& end,
               wxString& message)
{
    KRReal from{0.0};
    KRReal to{0.0};
    if (!ReadNumber(startText, from))
    {
        message = wxGetTranslation("The start value is not a number.");
        return false;
    }
    if (!ReadNumber(endText, to))
    {
        message = wxGetTranslation("The end value is not a number.");
        return false;
    }
    if (to.value < from.value || (!equalAllowed && to.value == from.value))
    {
        message = wxGetTranslation("The start value must be less than the end value.");
        return false;
    }
    start = from;
    end = to;
    return true;
}

bool ReadVariable(const wxString& text, SymScalar& variable, wxString& message)
{
    SymScalar name;
    if (!ParseVariableNameText(text.Strip(wxString::both).ToStdWstring(), name))
    {
        message = wxGetTranslation("Please enter the name of a variable.");
        return false;
    }
    variable = name;
    return true;
}

bool ReadExpression(const wxString& text, SymScalar& expression, wxString& message)
{
    SymScalar parsed;
    // Unknown names may be the document's own functions.
    if (text.Strip(wxString::both).empty() || !ParseScalarText(text.ToStdWstring(), parsed, 1))
    {
        message = wxGetTranslation("The expression could not be read.");
        return false;
    }
    expression = parsed;
    return true;
}

// A dialog built row by row: a label and a control each, a line for the reason OK was
// refused, and OK and Cancel. OK closes the dialog only when check accepts the texts.
class Layout
{
public:
    Layout(wxDialog& dialog, const wxString& title) : dialog_(dialog)
    {
        dialog.Create(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY, title);
        grid_ = new wxFlexGridSizer(2, wxSize(8, 6));
        grid_->AddGrowableCol(1);
    }

    wxTextCtrl* AddText(const char* identifier, const wxString& label, const wxString& value)
    {
        auto* control = new wxTextCtrl(&dialog_, wxXmlResource::GetXRCID(identifier), value, wxDefaultPosition,
                                       wxSize(200, -1), 0, wxDefaultValidator, identifier);
        AddRow(label, control);
        return control;
    }

    wxChoice* AddChoice(const char* identifier, const wxString& label, const wxArrayString& choices, int selected)
    {
        auto* control = new wxChoice(&dialog_, wxXmlResource::GetXRCID(identifier), wxDefaultPosition,
                                     wxDefaultSize, choices, 0, wxDefaultValidator, identifier);
        control->SetSelection(selected);
        AddRow(label, control);
        return control;
    }

    void Finish(std::function<bool(wxString&)> check)
    {
        auto* reason = new wxStaticText(&dialog_, wxID_ANY, wxString());
        reason->SetForegroundColour(*wxRED);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(grid_, 1, wxEXPAND | wxALL, 10);
        column->Add(reason, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
        column->Add(dialog_.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
        dialog_.SetSizerAndFit(column);
        dialog_.Bind(
            wxEVT_BUTTON,
            [reason, check](wxCommandEvent& event) {
                wxString message;
                if (check(message))
                {
                    event.Skip();
                    return;
                }
                reason->SetLabel(message);
            },
            wxID_OK);
    }

private:
    void AddRow(const wxString& label, wxWindow* control)
    {
        grid_->Add(new wxStaticText(&dialog_, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid_->Add(control, 1, wxEXPAND);
    }

    wxDialog& dialog_;
    wxFlexGridSizer* grid_;
};
} // namespace file_ktNewCurveDialogs

bool ReadLocusDomain(const wxString& variable, const wxString& start, const wxString& end, ktLocusDomain& domain,
                     wxString& message)
{
    namespace here = file_ktNewCurveDialogs;
    ktLocusDomain read;
    if (!here::ReadVariable(variable, read.variable, message) ||
        !here::ReadRange(start, end, false, read.start, read.end, message))
        return false;
    domain = read;
    return true;
}

bool ReadEnvelopeDomain(const wxString& variable, const wxString& start, const wxString& end,
                        const wxString& steps, ktEnvelopeDomain& domain, wxString& message)
{
    namespace here = file_ktNewCurveDialogs;
    ktEnvelopeDomain read;
    if (!here::ReadVariable(variable, read.variable, message) ||
        !here::ReadRange(start, end, false, read.start, read.end, message))
        return false;
    long count = 0;
    if (!steps.Strip(wxString::both).ToCLong(&count) || count < kFewestEnvelopeSteps || count > kMostEnvelopeSteps)
    {
        message = wxString::Format(wxGetTranslation("The step count must be a whole number from %d to %d."),
                                   kFewestEnvelopeSteps, kMostEnvelopeSteps);
        return false;
    }
    read.steps = static_cast<int>(count);
    domain = read;
    return true;
}

bool ReadFunctionDefinition(int type, const wxString& first, const wxString& second, const wxString& start,
                            const wxString& end, ktFunctionDefinition& definition, wxString& message)
{
    namespace here = file_ktNewCurveDialogs;
    if (type < 0 || type > 2)
    {
        message = wxGetTranslation("Please choose the kind of curve.");
        return false;
    }
    ktFunctionDefinition read;
    read.type = type;
    if (!here::ReadExpression(first, read.first, message) ||
        (type == 2 && !here::ReadExpression(second, read.second, message)) ||
        !here::ReadRange(start, end, type == 0, read.start, read.end, message))
        return false;
    definition = read;
    return true;
}

bool AskNewLocus(ktDoc& document, ktLocusDomain& domain)
{
    ktLocusDialog dialog(&document);
    file_ktNewCurveDialogs::Layout layout(dialog, wxGetTranslation("Set Locus Parameters"));
    wxTextCtrl* variable =
        layout.AddText("EDIT_LOCUS_PARAMETRIC_VARIABLE", wxGetTranslation("Driving variable:"), wxString());
    wxTextCtrl* start = layout.AddText("EDIT_LOCUS_START_VALUE", wxGetTranslation("Start value:"), "0");
    wxTextCtrl* end = layout.AddText("EDIT_LOCUS_END_VALUE", wxGetTranslation("End value:"), "0");
    dialog.SetDomainControls(start, end);
    const auto read = [&](ktLocusDomain& into, wxString& message) {
        return ReadLocusDomain(variable->GetValue(), start->GetValue(), end->GetValue(), into, message);
    };
    layout.Finish([&](wxString& message) {
        ktLocusDomain ignored;
        return read(ignored, message);
    });
    wxString message;
    return RunModal(dialog) == wxID_OK && read(domain, message);
}

bool AskNewEnvelope(ktDoc& document, ktEnvelopeDomain& domain)
{
    ktEnvelopeDialog dialog(&document);
    file_ktNewCurveDialogs::Layout layout(dialog, wxGetTranslation("Set Trace Parameters"));
    wxTextCtrl* variable =
        layout.AddText("EDIT_ENVELOPE_PARAMETRIC_VARIABLE", wxGetTranslation("Driving variable:"), wxString());
    wxTextCtrl* start = layout.AddText("EDIT_ENVELOPE_START_VALUE", wxGetTranslation("Start value:"), "0");
    wxTextCtrl* end = layout.AddText("EDIT_ENVELOPE_END_VALUE", wxGetTranslation("End value:"), "0");
    wxTextCtrl* steps = layout.AddText("EDIT_ENVELOPE_STEP_COUNT", wxGetTranslation("Step count:"), "20");
    dialog.SetDomainControls(start, end);
    const auto read = [&](ktEnvelopeDomain& into, wxString& message) {
        return ReadEnvelopeDomain(variable->GetValue(), start->GetValue(), end->GetValue(), steps->GetValue(), into,
                                  message);
    };
    layout.Finish([&](wxString& message) {
        ktEnvelopeDomain ignored;
        return read(ignored, message);
    });
    wxString message;
    return RunModal(dialog) == wxID_OK && read(domain, message);
}

bool AskNewFunction(ktDoc& document, ktFunctionDefinition& definition)
{
    ktFunctionDialog dialog(&document);
    file_ktNewCurveDialogs::Layout layout(dialog, wxGetTranslation("New Function"));
    wxArrayString kinds;
    kinds.Add(wxGetTranslation("Function y(X)"));
    kinds.Add(wxGetTranslation("Polar curve r(T)"));
    kinds.Add(wxGetTranslation("Parametric curve (x(T), y(T))"));
    wxChoice* type = layout.AddChoice("EDIT_FUNCTION_TYPE", wxGetTranslation("Curve:"), kinds, 0);
    wxTextCtrl* first =
        layout.AddText("EDIT_FUNCTION_FIRST_EXPRESSION", wxGetTranslation("y, r or x:"), wxString());
    wxTextCtrl* second =
        layout.AddText("EDIT_FUNCTION_SECOND_EXPRESSION", wxGetTranslation("y (parametric):"), wxString());
    wxTextCtrl* start = layout.AddText("EDIT_FUNCTION_START_VALUE", wxGetTranslation("Start value:"), "0");
    wxTextCtrl* end = layout.AddText("EDIT_FUNCTION_END_VALUE", wxGetTranslation("End value:"), "0");
    dialog.SetDomainControls(start, end);
    const auto read = [&](ktFunctionDefinition& into, wxString& message) {
        return ReadFunctionDefinition(type->GetSelection(), first->GetValue(), second->GetValue(), start->GetValue(),
                                      end->GetValue(), into, message);
    };
    layout.Finish([&](wxString& message) {
        ktFunctionDefinition ignored;
        return read(ignored, message);
    });
    wxString message;
    return RunModal(dialog) == wxID_OK && read(definition, message);
}

namespace file_ktNewCurveDialogs
{
// What a double click on a function, a locus or an envelope opens: its domain (with the
// driving variable of a locus or an envelope and an envelope's step count), applied as one
// undoable edit when the dialog ends with OK.
class DomainDialogLayout : public ktDomainDialogContent
{
public:
    void SetUp(ktDomainDialog& dialog, const std::shared_ptr<ktItem>& item) override
    {
        parameter_ = start_ = end_ = steps_ = nullptr;
        if (const auto envelope = std::dynamic_pointer_cast<ktEnvelope>(item))
        {
            SymScalar variable;
            KRReal from{0.0}, to{0.0}, count{0.0};
            envelope->GetTraceParameters(variable, from, to, count);
            Layout layout(dialog, wxGetTranslation("Envelope"));
            parameter_ = layout.AddText("EDIT_ENVELOPE_VARIABLE", wxGetTranslation("Variable:"), variable.AsString(15));
            start_ = layout.AddText("EDIT_ENVELOPE_START_VALUE", wxGetTranslation("Start value:"), Text(from));
            end_ = layout.AddText("EDIT_ENVELOPE_END_VALUE", wxGetTranslation("End value:"), Text(to));
            steps_ = layout.AddText("EDIT_ENVELOPE_STEPS", wxGetTranslation("Steps:"),
                                    wxString::Format("%d", static_cast<int>(count.value)));
            dialog.SetDomainControls(start_, end_);
            layout.Finish([this](wxString& message) {
                ktEnvelopeDomain ignored;
                return ReadEnvelopeDomain(parameter_->GetValue(), start_->GetValue(), end_->GetValue(),
                                          steps_->GetValue(), ignored, message);
            });
            return;
        }
        const auto function = std::dynamic_pointer_cast<ktFunction>(item);
        if (!function)
            return;
        const bool locus = std::dynamic_pointer_cast<ktLocus>(item) != nullptr;
        const bool cartesian = std::dynamic_pointer_cast<ktCartesianFunction>(item) != nullptr;
        Layout layout(dialog, locus ? wxGetTranslation("Locus") : wxGetTranslation("Function"));
        if (locus)
        {
            SymScalar variable;
            function->GetParameterVariable(variable);
            parameter_ = layout.AddText("EDIT_LOCUS_VARIABLE", wxGetTranslation("Variable:"), variable.AsString(15));
        }
        start_ = layout.AddText("EDIT_FUNCTION_START_VALUE", wxGetTranslation("Start value:"), Text(function->domainStart));
        end_ = layout.AddText("EDIT_FUNCTION_END_VALUE", wxGetTranslation("End value:"), Text(function->domainEnd));
        dialog.SetDomainControls(start_, end_);
        layout.Finish([this, cartesian](wxString& message) {
            KRReal from{0.0}, to{0.0};
            SymScalar variable;
            return (!parameter_ || ReadVariable(parameter_->GetValue(), variable, message)) &&
                   ReadRange(start_->GetValue(), end_->GetValue(), cartesian, from, to, message);
        });
    }

    bool Apply(ktDomainDialog& dialog, const std::shared_ptr<ktItem>& item, bool& changed) override
    {
        changed = false;
        ktDoc* document = DocumentOf(dialog);
        if (!document || !start_ || !end_)
            return false;
        if (const auto envelope = std::dynamic_pointer_cast<ktEnvelope>(item))
        {
            ktEnvelopeDomain domain;
            wxString message;
            if (!steps_ || !parameter_ ||
                !ReadEnvelopeDomain(parameter_->GetValue(), start_->GetValue(), end_->GetValue(), steps_->GetValue(),
                                    domain, message))
                return false;
            ktDocEditGuard step(document, wxGetTranslation("Set Envelope Parameters"));
            changed = envelope->SetTraceParameters(domain.variable, domain.start, domain.end,
                                                   KRReal(static_cast<double>(domain.steps)));
            if (changed)
            {
                document->InvalidateEnvelopes();
                document->Modify(true);
                document->UpdateAllViews();
                step.unchanged = 0;
            }
            return true;
        }
        if (!std::dynamic_pointer_cast<ktFunction>(item))
            return false;
        if (parameter_)
            changed = document->SetCurveParameters(item, parameter_->GetValue(), start_->GetValue(),
                                                   end_->GetValue(), true);
        else
        {
            ktDocEditGuard step(document, wxGetTranslation("Set Curve Parameters"));
            const bool from = document->SetCurveStart(item, start_->GetValue(), false);
            const bool to = document->SetCurveEnd(item, end_->GetValue(), false);
            changed = from || to;
            if (changed)
            {
                document->UpdateAllViews();
                step.unchanged = 0;
            }
        }
        return true;
    }

private:
    static wxString Text(const KRReal& number) { return wxString(number.AsString(15)); }

    static ktDoc* DocumentOf(ktDomainDialog& dialog)
    {
        if (auto* function = dynamic_cast<ktFunctionDialog*>(&dialog))
            return function->GetDocument();
        if (auto* locus = dynamic_cast<ktLocusDialog*>(&dialog))
            return locus->GetDocument();
        if (auto* envelope = dynamic_cast<ktEnvelopeDialog*>(&dialog))
            return envelope->GetDocument();
        return nullptr;
    }

    wxTextCtrl* parameter_ = nullptr;
    wxTextCtrl* start_ = nullptr;
    wxTextCtrl* end_ = nullptr;
    wxTextCtrl* steps_ = nullptr;
};
} // namespace file_ktNewCurveDialogs

void StartDomainDialogs()
{
    static file_ktNewCurveDialogs::DomainDialogLayout layout;
    RegisterDomainDialogContent(&layout);
}
