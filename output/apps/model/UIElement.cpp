#include "output/apps/model/UIElement.h"

#include "engine/core/CodeGenerator.h"
#include "engine/core/KRName.h"
#include "engine/core/RValue.h"
#include "engine/core/Variables.h"
#include "output/codegen/AppGenerators.h"

UIElement::UIElement(int kind) : kind(kind) {}

void UIElement::WriteJavaIncrement(const std::wstring&, IndentWriter&) {}

void UIElement::AppendExtraVariables(SymScalarList&) {}

std::wstring CodeValueName(const SymScalar& scalar)
{
    RValue* node = scalar.Node();
    // An output's value is an intermediate value named after the output.
    if (SymScalar* standsFor = node ? node->IntermediateVariableRef() : nullptr)
        node = standsFor->Node();
    RVVariable* variable = node ? RVVariable::From(node) : nullptr;
    if (!variable)
        return L"v";
    // The spelling the code printers give the variable, named by the app generators' rule.
    return AppIdentifier(variable->Name()->AsJava());
}

ScalarUIElement::ScalarUIElement(const SymScalar& scalar) : UIElement(ElementKind::Scalar), scalar(scalar)
{
    label = SymScalar(scalar).AsString(15);
    elementId = L"UI" + CodeValueName(scalar);
}

std::wstring ScalarUIElement::GetValueName() const
{
    return CodeValueName(scalar);
}

OutputScalarUIElement::OutputScalarUIElement(const SymScalar& scalar) : ScalarUIElement(scalar)
{
    elementId = L"UIOUT" + GetValueName();
}

VectorUIElement::VectorUIElement(const SymVector& vector) : UIElement(ElementKind::Vector), vector(vector)
{
    label = vector.GetX().AsString(15) + L", " + vector.GetY().AsString(15);
    elementId = L"UIvec" + GetXName() + L"_" + GetYName();
}

std::wstring VectorUIElement::GetXName() const
{
    return CodeValueName(vector.GetX());
}

std::wstring VectorUIElement::GetYName() const
{
    return CodeValueName(vector.GetY());
}

UIElementList::~UIElementList()
{
    while (!IsEmpty())
        delete static_cast<UIElement*>(RemoveFirst());
}

void UIElementList::WriteJavaIncrement(const std::wstring& objectPrefix, IndentWriter& w)
{
    KRListIterator it(*this);
    for (void* e = it.First(); e; e = it.Next())
        static_cast<UIElement*>(e)->WriteJavaIncrement(objectPrefix, w);
}
