#include "output/apps/controls/TextInputUIElements.h"

#include "engine/algebra/FunctionNodes.h"

TextInputScalarUIElement::TextInputScalarUIElement(const SymScalar& scalar, const KRReal& value, int numberFormat)
    : InputScalarUIElement(scalar), value(value)
{
    this->numberFormat = numberFormat;
}

FunctionTextInputScalarUIElement::FunctionTextInputScalarUIElement(const SymScalar& scalar, bool bodyMode,
                                                                   int numberFormat)
    : TextInputScalarUIElement(scalar, KRReal(0), numberFormat), bodyMode(bodyMode)
{
    elementId = L"UIF" + GetValueName();
}

std::wstring FunctionTextInputScalarUIElement::GetValueName() const
{
    if (FunctionApplication* application = Application())
        return AppIdentifier(application->FunctionName());
    return TextInputScalarUIElement::GetValueName();
}

FunctionApplication* FunctionTextInputScalarUIElement::Application() const
{
    return scalar.Node() ? FunctionApplication::From(scalar.Node()) : nullptr;
}
