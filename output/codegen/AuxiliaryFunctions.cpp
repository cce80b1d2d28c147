// The members of CCodeGenerator that write auxiliary functions: the parts of an expression no
// C-like expression syntax has (an unevaluated sum, a definite integral, an application of a
// user function or its derivative, a value exported as a function of one variable) become
// functions of their own, and the expression calls them.
//
// Where the text goes. Each sum or integral function is written into a writer of its own and
// appended to the auxiliary writer only when complete, so a sum inside a summand lands whole
// in front of the function that calls it, never between its lines. A user function is written
// with an auxiliary writer of its own too (what its body needs lands in front of it), and the
// two go in front of the auxiliary text; its prototype goes to the prototype writer, which the
// exports put above everything.
//
// A user function is recorded as written before its body is written: a definition that comes
// back to the function (through its derivative, or another function) then only calls it, and
// the writing ends.

#include "output/codegen/CFamilyGenerators.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"

#include <utility>

// Marks the writing of a helper function: the flag set, and the identifier table's aliases
// (the array elements of the differential-equation function) inactive, since a helper gets
// such an element as a parameter of its own name. Both are restored however the writing ends;
// the outer state is kept for the call the helper's caller writes.
class CCodeGenerator::AuxiliaryScope
{
public:
    explicit AuxiliaryScope(CCodeGenerator& generator) : generator_(generator), saved_(generator.inAuxiliaryFunction)
    {
        generator_.callerAuxiliary_.push_back(saved_);
        generator_.inAuxiliaryFunction = true;
        generator_.Identifiers().SetAliasesActive(false);
    }
    ~AuxiliaryScope()
    {
        generator_.callerAuxiliary_.pop_back();
        generator_.inAuxiliaryFunction = saved_;
        generator_.Identifiers().SetAliasesActive(!saved_);
    }
    AuxiliaryScope(const AuxiliaryScope&) = delete;
    AuxiliaryScope& operator=(const AuxiliaryScope&) = delete;

private:
    CCodeGenerator& generator_;
    bool saved_;
};

namespace
{
bool CanonicallyEqual(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return a.Compare(b, canonical) == Order::Equal;
}

SymScalar Zero(const std::wstring& name, double value = 0.0)
{
    return SymScalar(name, KRReal(value), false);
}

SymScalarList One(const SymScalar& element)
{
    SymScalarList list;
    list.Append(element);
    return list;
}

SymScalarList Without(const SymScalarList& list, const SymScalar& removed)
{
    SymScalarList kept;
    for (const SymScalar& element : list)
        if (!CanonicallyEqual(element, removed))
            kept.Append(element);
    return kept;
}

// The function whose body a user function is written from: a body itself, or the body a
// named function is defined by. Null for any other kind, which is only called.
SymFunctionBody* BodyOf(const SymFunction& function)
{
    SymBaseFunction* base = function.Get();
    if (!base)
        return nullptr;
    if (base->Kind() == FunctionKind::Generic)
    {
        SymFunction definition = base->Definition();
        base = definition.Get();
        // The definition handle is held by the named function, which the caller holds.
        if (!base)
            return nullptr;
    }
    return base->Kind() == FunctionKind::Body ? static_cast<SymFunctionBody*>(base) : nullptr;
}
} // namespace

std::wstring CCodeGenerator::CallerText(const std::wstring& functionName, const SymScalarList& arguments)
{
    const bool callerAuxiliary = callerAuxiliary_.empty() ? inAuxiliaryFunction : callerAuxiliary_.back();
    Identifiers().SetAliasesActive(!callerAuxiliary);
    std::wstring text = CallText(functionName, arguments);
    Identifiers().SetAliasesActive(!inAuxiliaryFunction);
    return text;
}

// ---------------------------------------------------------------------------------------
// Sums

// The function of a summand or integrand, its parameters left in the list. A term that is the
// running variable alone is that variable's function: written as a scalar function it would
// declare the variable as a constant local and ignore the loop.
void CCodeGenerator::WriteTermFunction(const std::wstring& function, const SymScalar& term, const SymScalar& running,
                                       SymScalarList& parameters, IndentWriter& w)
{
    if (CanonicallyEqual(term, running))
    {
        parameters.Append(running);
        WriteOneParameterFunction(function, term, running, w, 0, 0);
    }
    else
        WriteScalarFunctionCore(function, term, parameters, w);
    w.AddNewLine();
}

std::wstring CCodeGenerator::SumText(UnevaluatedSumRValue& node)
{
    AuxiliaryScope scope(*this);
    const std::wstring function = NewAuxiliaryName();
    IndentWriter own;
    SymScalarList parameters;
    WriteTermFunction(function, node.Summand(), node.Index(), parameters, own);
    const std::wstring lower = CodeText(node.Lower());
    const std::wstring upper = CodeText(node.Upper());
    // The bounds are written inside the sum function: what they name must be passed in.
    OrderedSymScalarList bounds;
    node.Lower().VarListExcept(bounds, node.Index());
    node.Upper().VarListExcept(bounds, node.Index());
    const std::wstring call = WriteSumFunction(function, parameters, node.Index(), lower, upper, own, bounds);
    auxiliaryWriter.AppendRaw(own.Text());
    return call;
}

std::wstring CCodeGenerator::WriteSumFunction(const std::wstring& function, const SymScalarList& parameters,
                                              const SymScalar& index, const std::wstring& lower,
                                              const std::wstring& upper, IndentWriter& w,
                                              const SymScalarList& boundVariables)
{
    SymScalarList kept = Without(parameters, index);
    for (const SymScalar& bound : boundVariables)
        if (!kept.Contains(bound))
            kept.Append(bound);
    const std::wstring accumulator = function + L"Ret";
    const std::wstring sum = function + L"Sum";
    const std::wstring counter = CodeText(index);
    WriteFunctionHead(sum, SymScalarList(), kept, SymScalarList(), w, 0);
    DeclareLocal(counter, w);
    DeclareLocal(accumulator, w);
    w.Indent();
    WriteStatement(accumulator, L"0", w);
    const std::wstring summand = CallText(function, parameters);
    BeginForLoop(counter, lower, upper, L"1.0", w);
    WriteStatement(accumulator, accumulator + L"+" + summand, w);
    EndForLoop(counter, w);
    w.Outdent();
    WriteReturn(sum, Zero(accumulator), w);
    w.AddNewLine();
    return CallerText(sum, kept);
}

// ---------------------------------------------------------------------------------------
// Integrals

std::wstring CCodeGenerator::IntegralText(IntegralRValue& node)
{
    AuxiliaryScope scope(*this);
    const std::wstring function = NewAuxiliaryName();
    IndentWriter own;
    SymScalarList parameters;
    WriteTermFunction(function, node.Integrand(), node.Variable(), parameters, own);
    const std::wstring call =
        WriteIntegralFunction(function, parameters, node.Variable(), node.Lower(), node.Upper(), own);
    auxiliaryWriter.AppendRaw(own.Text());
    return call;
}

std::wstring CCodeGenerator::WriteIntegralFunction(const std::wstring& function, const SymScalarList& parameters,
                                                   const SymScalar& variable, const SymScalar& lower,
                                                   const SymScalar& upper, IndentWriter& w)
{
    const std::wstring v = CodeText(variable);
    const std::wstring result = function + L"Ret";
    const std::wstring integral = function + L"Integral";
    const std::wstring counter = v + L"Iter";
    const std::wstring delta = function + L"Delta";
    const std::wstring direction = function + L"Direction";
    const std::wstring swap = function + L"uu";
    const std::wstring twice = delta + L"2";
    const SymScalar startVariable = Zero(v + L"_start");
    const SymScalar endVariable = Zero(v + L"_end");
    const std::wstring start = CodeText(startVariable);
    const std::wstring end = CodeText(endVariable);

    SymScalarList headParameters = Without(parameters, variable);
    SymScalarList arguments = headParameters;
    headParameters.Append(startVariable);
    headParameters.Append(endVariable);
    arguments.Append(lower);
    arguments.Append(upper);

    WriteFunctionHead(integral, SymScalarList(), headParameters, SymScalarList(), w, 0);
    DeclareLocal(v, w);
    DeclareLocal(delta, w);
    DeclareLocal(direction, w);
    DeclareLocal(result, w);
    DeclareLocal(counter, w);
    DeclareLocal(twice, w);
    w.Indent();
    WriteStatement(result, L"0", w);
    const SymScalar step(new RVIntermediateVariable(delta, (endVariable - startVariable) / SymScalar(40)));
    WriteAssignment(step, w);
    BeginIf(delta + EqualityOperator() + L"0", w);
    WriteStatement(result, L"0", w);
    WriteElse(w);
    BeginIf(delta + L"<" + L"0", w);
    DeclareLocal(swap, w);
    WriteStatement(swap, start, w);
    WriteStatement(start, end, w);
    WriteStatement(end, swap, w);
    WriteStatement(direction, L"-1", w);
    WriteStatement(delta, L"-" + delta, w);
    WriteElse(w);
    WriteStatement(direction, L"1", w);
    EndIf(w);
    const std::wstring integrand = CallText(function, parameters);
    WriteStatement(v, start, w);
    WriteStatement(result, integrand, w);
    WriteStatement(twice, delta + L"*2", w);
    BeginForLoop(counter, start + L"+" + delta, end, twice, w);
    WriteStatement(v, counter, w);
    WriteStatement(result, result + L"+4*" + integrand, w);
    WriteStatement(v, v + L"+" + delta, w);
    WriteStatement(result, result + L"+2*" + integrand, w);
    EndForLoop(counter, w);
    WriteStatement(v, end, w);
    WriteStatement(result, result + L"-" + integrand, w);
    WriteStatement(result, result + L"*" + delta + L"/3.0", w);
    WriteStatement(result, result + L"*" + direction, w);
    EndIf(w);
    w.Outdent();
    WriteReturn(integral, Zero(result), w);
    w.AddNewLine();
    return CallerText(integral, arguments);
}

// ---------------------------------------------------------------------------------------
// User functions

std::wstring CCodeGenerator::UserFunctionName(const SymFunction& function)
{
    const std::wstring name = function ? function->CodeName() : std::wstring();
    return name.empty() ? name : Identifiers().Identifier(name);
}

std::wstring CCodeGenerator::FunctionApplicationText(FunctionApplication& node)
{
    std::wstring name;
    {
        AuxiliaryScope scope(*this);
        name = UserFunctionName(node.Function());
        WriteUserFunction(node.Function(), 0);
    }
    SymScalarList arguments;
    arguments.Append(node.Operand());
    return CallText(name, arguments);
}

bool CCodeGenerator::WriteUserFunction(const SymFunction& function, int form)
{
    if (!function || HasWrittenFunction(function->PlainName()))
        return false;
    AuxiliaryScope scope(*this);
    const std::wstring name = UserFunctionName(function);
    // Recorded first, so that a definition leading back here only calls the function.
    AddWrittenFunction(SymScalar(new FunctionApplication(function, Zero(L"x"))));

    SymFunctionBody* body = BodyOf(function);
    const bool derivative = function->Kind() == FunctionKind::Derivative;
    if (!body && !derivative)
        return false;

    // What the function's own text needs is collected apart and lands in front of it.
    IndentWriter outer = std::move(auxiliaryWriter);
    auxiliaryWriter = IndentWriter();
    IndentWriter own;
    bool written = true;
    if (derivative)
        written = WriteDerivativeOfFunction(function, own);
    else
    {
        WriteOneParameterFunction(name, body->Body(), body->Parameter(), own, form, 0);
        own.AddNewLine();
    }
    own.Prepend(auxiliaryWriter);
    auxiliaryWriter = std::move(outer);
    auxiliaryWriter.Prepend(own);
    if (written)
        DeclarePrototype(name, L"double");
    return written;
}

int CCodeGenerator::WriteOneParameterFunction(const std::wstring& name, const SymScalar& definition,
                                              const SymScalar& parameter, IndentWriter& w, int form, int headForm)
{
    parameterIndent = L"     ";
    SymScalarList parameterList;
    parameterList.Append(parameter);
    SymScalarList locals;
    SymScalarList intermediates;
    RValue* node = definition.Node();
    if (!node)
        return 0;
    if (!CanonicallyEqual(definition, parameter))
    {
        SymScalarList variables;
        const int status = CollectVariables(One(definition), variables, intermediates);
        if (status != 0)
            return status;
        const bool plainVariable = node->TypeCode() == RVType::Variable;
        if (form == 0)
        {
            locals = Without(variables, parameter);
            // A definition that is one free variable is declared with the outputs already.
            if (plainVariable)
                locals = Without(locals, definition);
        }
        SymScalarList outputs;
        if (form == 0 || !plainVariable)
            outputs.Append(definition);
        WriteFunctionHead(name, outputs, parameterList, intermediates, w, headForm);
    }
    else
        WriteFunctionHead(name, SymScalarList(), parameterList, SymScalarList(), w, headForm);
    WriteDeclarations(locals, w);
    if (node->TypeCode() == RVType::IntermediateVariable)
        intermediates.Append(definition);
    WriteAssignments(intermediates, w);
    WriteReturn(name, definition, w);
    return 0;
}

bool CCodeGenerator::WriteDerivativeOfFunction(const SymFunction& derivative, IndentWriter& w)
{
    auto* base = dynamic_cast<SymDerivativeFunction*>(derivative.Get());
    if (!base)
        return false;
    const SymFunction differentiated = base->Differentiated();
    WriteUserFunction(differentiated, 0);
    WriteDerivativeFunction(UserFunctionName(derivative), UserFunctionName(differentiated), L"x", w);
    return true;
}

void CCodeGenerator::WriteDerivativeFunction(const std::wstring& name, const std::wstring& function,
                                             const std::wstring& parameter, IndentWriter& w)
{
    const SymScalar result = Zero(L"ret");
    const SymScalar step = Zero(L"h", 0.00001);
    const SymScalar argument = Zero(parameter);
    const std::wstring ret = CodeText(result);
    const std::wstring h = CodeText(step);
    const std::wstring x = CodeText(argument);
    WriteFunctionHead(name, One(result), One(argument), One(step), w, 0);
    WriteStatement(ret, function + L"(" + x + L" + " + h + L")", w);
    WriteStatement(ret, ret + L" - " + function + L"(" + x + L" - " + h + L")", w);
    WriteStatement(ret, ret + L" / (2*" + h + L") ", w);
    WriteReturnAndClose(name, ret, w);
    w.AddNewLine();
}

void CCodeGenerator::AddPrototypeLine(const std::wstring& line)
{
    prototypeWriter.AddLine(line);
    prototypeWriter.AddLine(std::wstring());
}

// ---------------------------------------------------------------------------------------
// A value exported as a function of one variable

int CCodeGenerator::WriteAuxiliaryFunction(const std::wstring& name, const SymScalar& expression,
                                           const SymScalar& variable, IndentWriter& w)
{
    AuxiliaryScope scope(*this);
    SymScalarList parameters;
    SymScalarList intermediates;
    if (!expression.Node())
        return 0;
    if (!CanonicallyEqual(expression, variable))
    {
        parameters.Append(variable);
        SymScalarList variables;
        SymScalarList listed;
        CollectVariables(One(expression), variables, listed);
        // Only what depends on the parameter is computed inside; the rest is the program's.
        for (const SymScalar& intermediate : listed)
            if (intermediate.Contains(variable, true))
                intermediates.Append(intermediate);
    }
    else
        parameters.Append(expression);
    WriteFunctionHead(name, SymScalarList(), parameters, intermediates, w, 1);
    WriteAssignments(intermediates, w);
    WriteReturn(name, expression, w);
    return 0;
}
