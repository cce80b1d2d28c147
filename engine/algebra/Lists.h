#pragma once

// Lists of expressions: of results, of values, of equations or of the expressions to collect
// around; and the list whose equations f(t) = ... form a system of ordinary differential
// equations (the mechanics assembler's equations of motion), whose main use is export as a
// program function that evaluates the system. Both are n-ary nodes without fields of their
// own: the family substitutes, evaluates and differentiates them element by element.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

class ListRValue : public NodeOf<ListRValue, RVType::List, NaryRValue>
{
public:
    // The empty list, and a list of new handles on the elements' nodes.
    using NodeOf::NodeOf;

    int Precedence() const override { return 0; }
    // The elements joined by "," between the syntax's list brackets.
    void Print(Printer& printer) override;
    // "list"
    const Spellings& Words() const override;
    SymScalar NeutralElement() override { return SymScalar(0); }
    RValue* Rebuild(const SymScalarList& elements) override;
};

class ODEListRValue : public NodeOf<ODEListRValue, RVType::ODEList, ListRValue>
{
public:
    using NodeOf::NodeOf;

    // The program names of the generated ODE function: the function, the array of
    // derivatives it fills and the array of state values it reads.
    static constexpr const wchar_t* kFunctionName = L"ODEFunction";
    static constexpr const wchar_t* kDerivativeArrayName = L"ODEY";
    static constexpr const wchar_t* kStateArrayName = L"ODEX";

    // A new plain list of the elements, in order, that are equations whose left side applies a
    // function to a variable (f(t) = ...).
    SymScalar StateEquations();

    // Through a code generator, and in C, Java, C# and VB, the ODE function the generator
    // writes; in MuPAD and Maxima the list of StateEquations; elsewhere as a list.
    void Print(Printer& printer) override;
    // "odelist"
    const Spellings& Words() const override;
    // An "odelist" element around the elements' markup, no "apply".
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // One column, a row per element; an empty text for no elements.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    RValue* Rebuild(const SymScalarList& elements) override;
};
