#include "ui/rendering/Validator.h"

#include "document/display/ktUserNotifier.h"
#include "document/items/ktEquation.h"
#include "document/model/ktDoc.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/facade/Corvane.h"

#include <wx/defs.h>
#include <wx/intl.h>

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <new>
#include <string>
#include <system_error>
#include <cwctype>

namespace
{
// The root of a scalar expression; null for any other kind or an empty holder.
RValue* ValidatedRoot(const SymExpression& expression)
{
    const SymScalar* scalar = ScalarIn(expression);
    return scalar ? scalar->Node() : nullptr;
}

int ValidatedKind(const SymExpression& expression)
{
    return expression.IsEmpty() ? SymKind::Empty : expression.Object()->Kind();
}

// printf's %f, %.1e and %d, written without the process locale.
std::wstring ValidatorFixedText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return result.ec == std::errc() ? std::wstring(buffer, result.ptr) : std::wstring();
}

std::wstring ValidatorScientificText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 1);
    return result.ec == std::errc() ? std::wstring(buffer, result.ptr) : std::wstring();
}

std::wstring ValidatorIntegerText(std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::wstring(buffer, result.ptr);
}

// The translated template with its conversions (a '%', flags and precision, then the
// conversion letter) replaced in order by the texts given; "%%" is a percent sign. The
// texts are formatted beforehand, so a translation cannot bring the locale back in.
wxString FillValidatorTemplate(const wxString& format, std::initializer_list<std::wstring> values)
{
    const std::wstring text = format.ToStdWstring();
    std::wstring out;
    auto next = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != L'%')
        {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == L'%')
        {
            out += L'%';
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && !std::iswalpha(text[end]))
            ++end;
        if (end < text.size() && next != values.end())
            out += *next++;
        i = end;
    }
    return wxString(out);
}
} // namespace

// --- the base ---

int Validator::ShowError() const
{
    if (valid)
        return 0;
    const int answer = NotifyUser(GetMessage(), _("Input Error"), wxOK | wxCANCEL | wxICON_ERROR);
    return answer == wxOK ? 1 : 2;
}

int Validator::Check(const SymExpression& expression)
{
    return IsValid(expression) ? 0 : ShowError();
}

// --- kinds ---

bool IsScalarValidator::IsValid(const SymExpression& expression)
{
    valid = ValidatedKind(expression) == SymKind::Scalar;
    return valid;
}

wxString IsScalarValidator::GetMessage() const
{
    return _("Input must be a scalar.");
}

bool IsVectorValidator::IsValid(const SymExpression& expression)
{
    const int kind = ValidatedKind(expression);
    valid = kind == SymKind::Vector || kind == SymKind::Point;
    return valid;
}

wxString IsVectorValidator::GetMessage() const
{
    return _("Input must be a vector.");
}

wxString IsCoordinateValidator::GetMessage() const
{
    return _("Input must be a coordinate pair.");
}

bool IsNotEquality::IsValid(const SymExpression& expression)
{
    RValue* root = ValidatedRoot(expression);
    valid = !(root && root->TypeCode() == RVType::Equal);
    return valid;
}

wxString IsNotEquality::GetMessage() const
{
    return _("Input cannot be an equation.");
}

// --- numbers ---

bool IsANumberValidator::IsValid(const SymExpression& expression)
{
    RValue* root = ValidatedRoot(expression);
    valid = !(root && root->IsConstant() && (root->IsInfinite() || !root->NumericValue().IsFinite()));
    return valid;
}

wxString IsANumberValidator::GetMessage() const
{
    return _("Input must be a valid number.");
}

bool IsPositiveValidator::IsValid(const SymExpression& expression)
{
    RValue* root = ValidatedRoot(expression);
    valid = !(root && root->IsKnownNegative());
    return valid;
}

wxString IsPositiveValidator::GetMessage() const
{
    return _("Input must be a positive value.");
}

bool IsPositiveIntegerValidator::IsValid(const SymExpression& expression)
{
    valid = false;
    RValue* root = ValidatedRoot(expression);
    if (!root)
        return valid;
    if (root->TypeCode() == RVType::Variable)
        valid = true;
    else if (root->TypeCode() == RVType::Integer)
    {
        const KRReal number = root->NumericValue();
        valid = number.IsFinite() && number.value >= minimum && number.value <= maximum;
    }
    return valid;
}

wxString IsPositiveIntegerValidator::GetMessage() const
{
    return FillValidatorTemplate(_("Input must be an integer value in the range %d to %d"),
                                 {ValidatorIntegerText(minimum), ValidatorIntegerText(maximum)});
}

bool ScaleValidator::ConstantValue(const SymExpression& expression, double& value)
{
    RValue* root = ValidatedRoot(expression);
    if (!root || !root->IsConstant())
        return false;
    const KRReal number = root->NumericValue();
    // An infinity keeps a finite marker in its value field, so the kind decides first.
    if (root->IsInfinite() || !number.IsFinite())
    {
        notFinite = true;
        return false;
    }
    value = number.value;
    return true;
}

bool ScaleValidator::IsValid(const SymExpression& expression)
{
    valid = true;
    double value = 0;
    if (!ConstantValue(expression, value))
    {
        valid = !notFinite;
        return valid;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < kSmallest && magnitude != 0)
    {
        tooSmall = true;
        valid = false;
    }
    else if (magnitude > kLargest)
    {
        tooLarge = true;
        valid = false;
    }
    return valid;
}

wxString ScaleValidator::GetMessage() const
{
    if (notFinite)
        return _("Input must be a valid number.");
    if (tooSmall)
        return FillValidatorTemplate(_("Input must be greater than %f or less than -%f"),
                                     {ValidatorFixedText(kSmallest), ValidatorFixedText(kSmallest)});
    return FillValidatorTemplate(_("Input must be between -%.1e and %.1e."),
                                 {ValidatorScientificText(kLargest), ValidatorScientificText(kLargest)});
}

bool PositiveScaleValidator::IsValid(const SymExpression& expression)
{
    double value = 0;
    if (!ConstantValue(expression, value))
        valid = !notFinite;
    else
        valid = value >= kSmallest && value <= kLargest;
    return valid;
}

wxString PositiveScaleValidator::GetMessage() const
{
    if (notFinite)
        return _("Input must be a valid number.");
    return FillValidatorTemplate(_("Input must be between %f and %.1e."),
                                 {ValidatorFixedText(kSmallest), ValidatorScientificText(kLargest)});
}

// --- the document ---

bool ConstraintContentsValidator::IsValid(const SymExpression& expression)
{
    valid = !document_.ContainsOutputNames(expression);
    return valid;
}

wxString ConstraintContentsValidator::GetMessage() const
{
    return _("Constraints cannot contain measurement or expression names.");
}

bool IsLineEQValidator::IsValid(const SymExpression& expression)
{
    valid = false;
    const std::shared_ptr<ktItem> held = constraint_.lock();
    const auto* constraint = dynamic_cast<const ktEquationConstraint*>(held.get());
    if (!constraint)
        return valid;
    if (constraint->form != ktEquationForm::Implicit)
    {
        message = _("Input must be an implicit equation.");
        return valid;
    }
    const std::weak_ptr<ktItem> parent = constraint->GetParent(0);
    const ktEquationTargetKind kind = GetEquationTargetKind(parent);
    if (kind != ktEquationTargetKind::Circle && kind != ktEquationTargetKind::Line &&
        kind != ktEquationTargetKind::CentralConic)
        return valid;
    const std::shared_ptr<ktItem> parentItem = parent.lock();
    const SymScalar* equation = ScalarIn(expression);
    Corvane* engine = document_.GetEngine();
    if (!parentItem || !parentItem->GetEngineObject() || !equation || !engine)
        return valid;
    switch (kind)
    {
    case ktEquationTargetKind::Circle:
        valid = engine->IsCircleEquation(*equation);
        if (!valid)
            message = _("Invalid equation for a circle.");
        break;
    case ktEquationTargetKind::Line:
        valid = engine->IsLineEquation(*equation);
        if (!valid)
            message = _("Invalid equation for a line.");
        break;
    default:
        valid = engine->IsConicEquation(*equation);
        if (!valid)
            message = _("Invalid equation for a conic.");
        break;
    }
    return valid;
}

wxString IsLineEQValidator::GetMessage() const
{
    return message.empty() ? _("Invalid Equation.") : message;
}

// --- the list ---

int ValidatorManager::IsInvalid(bool interactive)
{
    for (Validator* validator : validators_)
    {
        int answer = 0;
        try
        {
            if (interactive)
                answer = validator->Check(expression_);
            else
                answer = validator->IsValid(expression_) ? 0 : 1;
        }
        catch (const AlgebraCancel::Exception&)
        {
            answer = 1;
        }
        catch (const std::exception&)
        {
            // Too large or too deep to test (AlgebraException, allocation): refused, told with
            // the validator's own words.
            validator->valid = false;
            answer = interactive ? validator->ShowError() : 1;
        }
        if (answer != 0)
            return answer;
    }
    return 0;
}
