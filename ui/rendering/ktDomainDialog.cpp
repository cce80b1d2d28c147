#include "ui/rendering/ktDomainDialog.h"

#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/model/ktDoc.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/textctrl.h>

namespace file_ktDomainDialog
{
ktDomainDialogContent* registeredContent = nullptr;

// Significant digits of a domain end shown as text: enough for a typed decimal to read back.
constexpr int kDomainDigits = 15;
} // namespace file_ktDomainDialog

void RegisterDomainDialogContent(ktDomainDialogContent* content)
{
    file_ktDomainDialog::registeredContent = content;
}

ktDomainDialogContent* GetDomainDialogContent()
{
    return file_ktDomainDialog::registeredContent;
}

bool ktDomainDialog::IsDomainChanged()
{
    if (startControl_ && startControl_->GetValue() != startText_)
        return true;
    return endControl_ && endControl_->GetValue() != endText_;
}

bool ktDomainDialog::GetDomainTexts(const std::weak_ptr<ktItem>& item, wxString& parameter, wxString& start,
                                    wxString& end)
{
    const auto curve = std::dynamic_pointer_cast<ktParametricCurve>(item.lock());
    if (!curve)
        return false;
    SymScalar variable;
    parameter = curve->GetParameterVariable(variable) ? wxString(variable.AsString(15)) : wxString();
    start = curve->domainStart.AsString(file_ktDomainDialog::kDomainDigits);
    end = curve->domainEnd.AsString(file_ktDomainDialog::kDomainDigits);
    startText_ = start;
    endText_ = end;
    return true;
}

void ktDomainDialog::SetDomainControls(wxTextCtrl* start, wxTextCtrl* end)
{
    startControl_ = start;
    endControl_ = end;
}

bool ktEnvelopeDialog::EditItem(const std::weak_ptr<ktItem>& item)
{
    const auto envelope = std::dynamic_pointer_cast<ktEnvelope>(item.lock());
    if (!envelope || !document_)
        return false;
    ktDomainDialogContent* content = GetDomainDialogContent();
    if (!content)
        return false;
    item_ = item;
    wxString parameter, start, end;
    GetDomainTexts(item, parameter, start, end);
    content->SetUp(*this, envelope);
    // wxID_OK is the dialog result 5100.
    if (RunModal(*this) != wxID_OK)
        return false;
    bool changed = false;
    return content->Apply(*this, envelope, changed);
}

bool ktFunctionDialog::EditItem(const std::weak_ptr<ktItem>& item, bool& changed)
{
    changed = false;
    const auto function = std::dynamic_pointer_cast<ktFunction>(item.lock());
    if (!function || !document_)
        return false;
    ktDomainDialogContent* content = GetDomainDialogContent();
    if (!content)
        return false;
    wxString parameter, start, end;
    GetDomainTexts(item, parameter, start, end);
    content->SetUp(*this, function);
    if (RunModal(*this) != wxID_OK)
        return false;
    bool edited = false;
    const bool applied = content->Apply(*this, function, edited);
    changed = applied && edited;
    document_->ClearSelection();
    return applied;
}

bool ktLocusDialog::EditItem(const std::weak_ptr<ktItem>& item)
{
    const auto locus = std::dynamic_pointer_cast<ktLocus>(item.lock());
    if (!locus || !document_)
        return false;
    ktDomainDialogContent* content = GetDomainDialogContent();
    if (!content)
        return false;
    locus_ = locus;
    wxString parameter, start, end;
    GetDomainTexts(item, parameter, start, end);
    content->SetUp(*this, locus);
    bool applied = false;
    if (RunModal(*this) == wxID_OK)
    {
        bool changed = false;
        applied = content->Apply(*this, locus, changed);
    }
    // A dialog kept past its run must not keep a deleted locus alive.
    locus_.reset();
    return applied;
}
