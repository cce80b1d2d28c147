#include "output/apps/controls/TextInputUIElements.h"

#include "engine/algebra/FunctionNodes.h"
#include "output/apps/model/AppIdentifiers.h"
#include "output/codegen/AppGenerators.h"

TextInputScalarUIElement::TextInputScalarUIElement(const SymScalar& scalar, const KRReal& value, int numberFormat)
    : InputScalarUIElement(scalar), value(value)
{
    this->numberFormat = numberFormat;
}

FunctionTextInputScalarUIElement::FunctionTextInputScalarUIElement(const SymScalar& scalar, bool bodyMode,
                                                                   int numberFormat)
    : TextInputScalarUIElement(scalar, KRReal(0), numberFormat), bodyMode(bodyMode)
{
    elementId = FunctionTextInputScalarUIElement::MakeElementId();
}

std::wstring FunctionTextInputScalarUIElement::MakeElementId() const
{
    return L"UIF" + GetValueName();
}

std::wstring FunctionTextInputScalarUIElement::GetValueName() const
{
    FunctionApplication* application = Application();
    if (!application)
        return TextInputScalarUIElement::GetValueName();
    if (identifiers_)
        return identifiers_->FunctionName(application->FunctionName());
    return AppIdentifier(application->FunctionName());
}

FunctionApplication* FunctionTextInputScalarUIElement::Application() const
{
    return scalar.Node() ? FunctionApplication::From(scalar.Node()) : nullptr;
}
