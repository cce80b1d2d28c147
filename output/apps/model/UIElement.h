#pragma once

// The input and output controls of an exported app, shared by the app model, which makes them
// and keeps them in its two owning UIElementLists, and the app program writers, which ask the
// lists to run one fragment operation over every control at the place in a program where that
// fragment belongs. An element class overrides only the fragments it has; the base writes
// nothing. The writers' issues add the fragment operations; this header holds what the model
// calls.
//
// Identifiers: an element's id is "UI", "UIOUT" or "UIvec" followed by the code-form names of
// its variables, named by the one rule the app generators name them by (AppIdentifier), so a
// control and the generated code spell a variable alike and a document's variable name can
// never put program text into a generated program. The page
// knows a control by its HTML id, the element id unless the class says otherwise.
//
// The concrete controls, and the model's factories that make them, are in output/apps/controls.

#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "output/codegen/AppGenerators.h"

#include <string>

class IndentWriter;
class SymScalarList;

namespace ElementKind {
enum : int { Scalar = 0, Vector = 1, DragHandle = 2 };
}

class UIElement
{
public:
    explicit UIElement(int kind);
    virtual ~UIElement() = default;
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    // The id of the control on the page.
    virtual std::wstring GetHtmlId() const { return elementId; }

    // The Java animation step of the control (the slider's); nothing here.
    virtual void WriteJavaIncrement(const std::wstring& objectPrefix, IndentWriter& w);
    // Called after the model has appended the element's own variables; no element adds any.
    virtual void AppendExtraVariables(SymScalarList& list);

    std::wstring label;
    std::wstring elementId;
    // Bits 0-4 a digit count; bit 0x20 fixed notation with that many decimals.
    int numberFormat = 5;
    int kind;
};

class ScalarUIElement : public UIElement
{
public:
    explicit ScalarUIElement(const SymScalar& scalar);

    // The scalar's name as generated code spells it.
    virtual std::wstring GetValueName() const;

    SymScalar scalar;
};

// Marks the input controls of one variable.
class InputScalarUIElement : public ScalarUIElement
{
public:
    using ScalarUIElement::ScalarUIElement;
};

class OutputScalarUIElement : public ScalarUIElement
{
public:
    explicit OutputScalarUIElement(const SymScalar& scalar);
};

class VectorUIElement : public UIElement
{
public:
    explicit VectorUIElement(const SymVector& vector);

    std::wstring GetXName() const;
    std::wstring GetYName() const;

    SymVector vector;
};

// Mark the input and the output controls of two variables.
class InputVectorUIElement : public VectorUIElement
{
public:
    using VectorUIElement::VectorUIElement;
};

class OutputVectorUIElement : public VectorUIElement
{
public:
    using VectorUIElement::VectorUIElement;
};

// The code-form name of a variable (a subscript joined by "_"), or of the variable an
// intermediate value stands for, as the app generators name it (AppIdentifier,
// AppGenerators.h); for any other expression, "v".
std::wstring CodeValueName(const SymScalar& scalar);

// Owns its elements, in the order they were appended; every walk has its own iterator.
class UIElementList : public KRList
{
public:
    UIElementList() = default;
    ~UIElementList() override;

    void Append(UIElement* element) { KRList::Append(element); }
    UIElement* At(int index) const { return static_cast<UIElement*>(KRList::At(index)); }

    void WriteJavaIncrement(const std::wstring& objectPrefix, IndentWriter& w);
};
