// The differential-equation function of the C family: a list of equations y_i'(t) = r_i (the
// equations of motion of a figure) becomes one function that a numerical integrator calls with
// the time and the array of state values, and that fills the array of derivatives.
//
// The right sides apply the state functions to the time (y_0(t)); the function reads those
// values from the state array instead. Each right side is rewritten on a private copy, with
// y_j(t) replaced by a variable that the identifier table writes verbatim as the array element
// (ODEX[j]): the caller's equations keep their nodes.
//
// The helper functions the right sides call (sums, integrals, user functions) come with the
// function, where the target's exports put them.
//
// States, outputs and the copies into the derivative array are all numbered by the equation's
// position in the list, so ODEY[i] always holds the derivative of the state in ODEX[i].

#include "output/codegen/CFamilyGenerators.h"
#include "output/codegen/LuaCodeGenerator.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Lists.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRReal.h"
#include "engine/core/PrintedTexts.h"
#include "engine/core/RValue.h"
#include "engine/core/Substitution.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"

#include <string>
#include <vector>

namespace
{
bool SameScalar(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return a.Node() && b.Node() && a.Compare(b, canonical) == Order::Equal;
}
} // namespace

void CCodeGenerator::BuildODEVariables(ODEListRValue& list, const std::wstring& derivativeArrayName,
                                       const std::wstring& stateArrayName, SymScalarList& outputs,
                                       SymScalarList& states, SymScalar& time)
{
    odePositions_.clear();
    int position = IndexBase();
    for (const SymScalar& element : list.Operands())
    {
        const int index = position++;
        EqualRValue* equation = EqualRValue::From(element.Node());
        if (!equation)
            continue;
        FunctionApplication* left = FunctionApplication::From(equation->First().Node());
        if (!left || !left->Operand().Node() || !left->Operand().Node()->IsAnyVariable())
            continue;
        time = left->Operand();
        auto* derivative = dynamic_cast<SymDerivativeFunction*>(left->Function().Get());
        if (!derivative || derivative->Kind() != FunctionKind::Derivative)
            continue;
        const std::wstring number = std::to_wstring(index);
        const SymScalar state(new FunctionApplication(derivative->Differentiated(), time));
        states.Append(SymScalar(new RVIntermediateVariable(IndexedName(stateArrayName, number), state)));
        outputs.Append(SymScalar(new RVIntermediateVariable(derivativeArrayName + number, equation->Second())));
        odePositions_.push_back(index);
    }
}

void CCodeGenerator::ReplaceStateFunctions(SymScalarList& outputs, const SymScalarList& states)
{
    struct Replacement
    {
        SymScalar application;
        SymScalar element;
    };
    std::vector<Replacement> replacements;
    for (const SymScalar& state : states)
    {
        auto* stateNode = dynamic_cast<RVIntermediateVariable*>(state.Node());
        RVVariable* name = stateNode ? RVVariable::From(stateNode->Variable().Node()) : nullptr;
        if (!name)
            continue;
        const std::wstring element = name->Name().AsString();
        const SymScalar plain(element, KRReal(0.0), false);
        // The element is written as it is: no identifier rule may rename it.
        Identifiers().Alias(RVVariable::From(plain.Node())->Name()->AsC(), element);
        replacements.push_back({stateNode->Definition(), plain});
    }
    auto rewrite = [&replacements](SymScalar expression) {
        for (const Replacement& replacement : replacements)
            expression = expression.Substitute(replacement.application, replacement.element,
                                               IntermediateVariables::Rewrite);
        return expression;
    };

    std::vector<std::wstring> names;
    SymScalarList definitions;
    for (const SymScalar& output : outputs)
    {
        auto* node = dynamic_cast<RVIntermediateVariable*>(output.Node());
        if (!node)
            continue;
        RVVariable* outputName = RVVariable::From(node->Variable().Node());
        names.push_back(outputName ? outputName->Name().AsString() : node->AsString(15));
        definitions.Append(node->Definition());
    }
    // The right sides are rewritten together, as the elements of one list: the equations of
    // motion share most of their graph, which each state's pass then walks once for all of
    // them rather than once per equation. A list rebuilds itself element by element, so its
    // elements are the rewritten right sides in order; a list that came back otherwise would
    // have its right sides rewritten one by one.
    const SymScalar rewritten = rewrite(SymScalar(new ListRValue(definitions)));
    auto* list = ListRValue::From(rewritten.Node());
    const bool together = list && list->Operands().Count() == static_cast<int>(names.size());
    SymScalarListIterator each(together ? list->Operands() : definitions);
    SymScalarList copies;
    std::size_t k = 0;
    for (SymScalar* definition = each.First(); definition; definition = each.Next())
        copies.Append(SymScalar(new RVIntermediateVariable(names[k++], together ? *definition : rewrite(*definition))));
    outputs = copies;
}

bool CCodeGenerator::CollectODEFunction(ODEListRValue& list, const std::wstring& derivativeArrayName,
                                        const std::wstring& stateArrayName, SymScalarList& outputs,
                                        SymScalarList& parameters, SymScalarList& intermediates, SymScalar& time)
{
    // The arrays and the function are the generator's names: a document's variable of the
    // same name is renamed.
    Identifiers().Exclude(derivativeArrayName);
    Identifiers().Exclude(stateArrayName);
    SymScalarList states;
    BuildODEVariables(list, derivativeArrayName, stateArrayName, outputs, states, time);
    if (outputs.IsEmpty())
        return false;
    // Rewritten before the analysis: the intermediate values the function assigns are the ones
    // that read the state array, not the caller's, which apply the state functions.
    ReplaceStateFunctions(outputs, states);
    SymScalarList found;
    if (CollectVariables(outputs, found, intermediates) != 0)
        return false;
    for (const SymScalar& parameter : found)
    {
        if (SameScalar(parameter, time))
            continue;
        // The state array's elements are read, never declared.
        RVVariable* variable = RVVariable::From(parameter.Node());
        bool element = false;
        for (const SymScalar& state : states)
        {
            auto* stateNode = dynamic_cast<RVIntermediateVariable*>(state.Node());
            RVVariable* name = stateNode ? RVVariable::From(stateNode->Variable().Node()) : nullptr;
            element = element || (variable && name && variable->Name().AsString() == name->Name().AsString());
        }
        if (!element)
            parameters.Append(parameter);
    }
    return true;
}

std::wstring CCodeGenerator::WriteODEFunction(ODEListRValue& list, const std::wstring& functionName,
                                              const std::wstring& derivativeArrayName,
                                              const std::wstring& stateArrayName)
{
    SymScalarList outputs;
    SymScalarList parameters;
    SymScalarList intermediates;
    SymScalar time;
    if (!CollectODEFunction(list, derivativeArrayName, stateArrayName, outputs, parameters, intermediates, time))
        return std::wstring();
    IndentWriter w;
    WriteODEFunctionHead(derivativeArrayName, functionName, stateArrayName, CodeText(time), w);
    WriteDeclarations(parameters, w);
    // Typed targets do not compile an undeclared output or intermediate value.
    WriteDeclarations(outputs, w);
    WriteDeclarations(intermediates, w);
    {
        // The right sides share most of their subexpressions, and each is written into the
        // function's text as it grows: a later one copies what an earlier one wrote.
        SharedPrintedTexts shared(*this, w.Text());
        WriteAssignments(intermediates, w);
        WriteAssignments(outputs, w);
    }
    WriteODEOutputs(derivativeArrayName, outputs, L";", w);
    // A right side with a sum, an integral, a user function (or VBA's arctangent) calls
    // helper functions: without them the function would not compile.
    return WithAuxiliaryText(w);
}

void CCodeGenerator::WriteODEOutputs(const std::wstring& derivativeArrayName, const SymScalarList& outputs,
                                     const std::wstring&, IndentWriter& w)
{
    std::size_t k = 0;
    for (const SymScalar& output : outputs)
    {
        const std::size_t at = k++;
        if (!output.Node() || output.Node()->TypeCode() != RVType::IntermediateVariable || at >= odePositions_.size())
            continue;
        WriteStatement(IndexedName(derivativeArrayName, std::to_wstring(odePositions_[at])), CodeText(output), w);
    }
    WriteBlockClose(w);
}

void JavaScriptCodeGenerator::WriteODEFunctionHead(const std::wstring& derivativeArrayName,
                                                   const std::wstring& functionName,
                                                   const std::wstring& stateArrayName, const std::wstring& timeText,
                                                   IndentWriter& w)
{
    w.AddLine(L"function " + functionName + L"(" + timeText + L"," + stateArrayName + L"," + derivativeArrayName + L")");
    WriteBlockOpen(w);
}

void ActionScriptCodeGenerator::WriteODEFunctionHead(const std::wstring& derivativeArrayName,
                                                     const std::wstring& functionName,
                                                     const std::wstring& stateArrayName,
                                                     const std::wstring& timeText, IndentWriter& w)
{
    w.AddLine(L"function " + functionName + L"(" + timeText + L"," + stateArrayName + L"," + derivativeArrayName + L")");
    WriteBlockOpen(w);
}

void LuaCodeGenerator::WriteODEFunctionHead(const std::wstring& derivativeArrayName, const std::wstring& functionName,
                                            const std::wstring& stateArrayName, const std::wstring& timeText,
                                            IndentWriter& w)
{
    w.AddLine(L"function " + functionName + L"(" + timeText + L", " + stateArrayName + L", " + derivativeArrayName +
              L")");
    WriteBlockOpen(w);
}
