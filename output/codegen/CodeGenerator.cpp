#include "output/codegen/CodeGenerator.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Conditionals.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Integral.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"

#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
// A sum's index and an integral's variable are bound inside the node (the summand, the
// integrand); its limits are outside. The first operand is the body, the second the bound
// variable.
bool IsBinder(RValue* node)
{
    const int code = node->TypeCode();
    return code == RVType::UnevaluatedSum || code == RVType::Integral;
}

// The variables and intermediate values an expression refers to, operands before the node, each
// node once; definitions are not entered. The analysis follows definitions itself, with a stack
// of its own, so a chain of thousands of intermediate values is no deeper for the engine's walks
// than its longest single definition. With skipBinders the walk stops at sums and integrals and
// lists them instead.
class ReferencesFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    ReferencesFunctional(std::vector<SymScalar>& references, std::vector<SymScalar>* binders)
        : references_(references), binders_(binders)
    {
    }
    bool EntersDefinitions() override { return false; }
    bool EntersDefinedVariables() override { return false; }
    bool ShouldDescend(SymScalar& handle) override
    {
        if (binders_ && IsBinder(handle.Node()))
        {
            binders_->push_back(handle);
            return false;
        }
        return true;
    }
    void Visit(SymScalar& handle) override
    {
        RValue* node = handle.Node();
        const int code = node->TypeCode();
        if (code == RVType::Variable || code == RVType::StringDimensionVariable ||
            code == RVType::IntermediateVariable)
            references_.push_back(handle);
        else if (IsBinder(node))
            hasBinder_ = true;
    }
    bool HasBinder() const { return hasBinder_; }

private:
    std::vector<SymScalar>& references_;
    std::vector<SymScalar>* binders_;
    bool hasBinder_ = false;
};

std::wstring NameKey(RValue* node);

// The name keys of the references free in the expression: outside every sum and integral, or
// inside one but other than its bound variable.
void FreeKeys(const SymScalar& expression, std::unordered_set<std::wstring>& keys)
{
    std::vector<SymScalar> references;
    std::vector<SymScalar> binders;
    ReferencesFunctional walk(references, &binders);
    SymScalar root = expression;
    walk.Apply(root);
    for (const SymScalar& reference : references)
        keys.insert(NameKey(reference.Node()));
    for (const SymScalar& binder : binders)
    {
        RValue* node = binder.Node();
        FreeKeys(node->GetOperand3(), keys);
        FreeKeys(node->GetOperand4(), keys);
        std::unordered_set<std::wstring> inside;
        FreeKeys(node->GetOperand1(), inside);
        if (RValue* bound = node->GetOperand2().Node())
            inside.erase(NameKey(bound));
        keys.insert(inside.begin(), inside.end());
    }
}

std::vector<SymScalar> References(const SymScalar& expression)
{
    std::vector<SymScalar> references;
    ReferencesFunctional walk(references, nullptr);
    SymScalar root = expression;
    walk.Apply(root);
    if (!walk.HasBinder())
        return references;
    // A bound variable that occurs nowhere free is no variable of the expression.
    std::unordered_set<std::wstring> free;
    FreeKeys(expression, free);
    std::vector<SymScalar> kept;
    for (const SymScalar& reference : references)
        if (free.count(NameKey(reference.Node())))
            kept.push_back(reference);
    return kept;
}

// Every variable the results use, descending into the definitions of intermediate values: a
// definition's variables before its intermediate value, each node once, in the order a
// recursive walk would list them.
//
// A value exported as a function of a parameter computes what depends on the parameter inside
// its own function: inside its definition, the parameter and the intermediate values that
// depend on it are walked through (what they use independently of it is the program's) but not
// listed.
void DeepReferences(const SymScalarList& results, std::vector<SymScalar>& listed)
{
    struct Frame
    {
        std::vector<SymScalar> references;
        std::size_t next = 0;
        SymScalar intermediate; // the value whose definition this frame lists; none for a result
        SymScalar parameter;    // the function parameter whose dependents are not listed
        bool hidden = false;    // the value depends on that parameter
    };
    const SymScalar none(static_cast<RValue*>(nullptr));
    std::unordered_set<RValue*> seen;
    std::set<std::pair<RValue*, RValue*>> seenDependent;
    for (const SymScalar& result : results)
    {
        std::vector<Frame> stack;
        stack.push_back({References(result), 0, none, none, false});
        while (!stack.empty())
        {
            Frame& frame = stack.back();
            if (frame.next == frame.references.size())
            {
                SymScalar finished = frame.intermediate;
                const bool hidden = frame.hidden;
                stack.pop_back();
                if (finished.Node() && !hidden)
                    listed.push_back(finished);
                continue;
            }
            SymScalar reference = frame.references[frame.next++];
            const SymScalar parameter = frame.parameter;
            RValue* node = reference.Node();
            const bool dependent = parameter.Node() && reference.Contains(parameter, true);
            // A dependent value is entered once per parameter: met elsewhere it may be listed.
            if (!dependent && !seen.insert(node).second)
                continue;
            if (dependent && !seenDependent.insert({node, parameter.Node()}).second)
                continue;
            auto* intermediate = dynamic_cast<RVIntermediateVariable*>(node);
            if (!intermediate)
            {
                if (!dependent)
                    listed.push_back(reference);
                continue;
            }
            SymScalar inner = parameter;
            if (auto* exported = dynamic_cast<RVIntermediateVariableForFunctionExport*>(node))
                inner = exported->ExtraOperand();
            stack.push_back({References(intermediate->Definition()), 0, reference, inner, dependent});
        }
    }
}

// Variables and intermediate values are equal under the canonical order exactly when their
// names are: the key of that name, for a linear test of "already listed".
std::wstring NameKey(RValue* node)
{
    if (auto* intermediate = dynamic_cast<RVIntermediateVariable*>(node))
    {
        if (RVVariable* variable = RVVariable::From(intermediate->Variable().Node()))
            return L"i:" + variable->Name().AsString();
        return L"i?" + intermediate->Variable().Node()->AsString(15);
    }
    if (RVVariable* variable = RVVariable::From(node))
        return L"v:" + variable->Name().AsString();
    return L"?" + node->AsString(15);
}
} // namespace

CodeGenerator::CodeGenerator() = default;

// ---------------------------------------------------------------------------------------
// Texts

std::wstring CodeGenerator::CodeText(const SymScalar& scalar)
{
    RValue* node = scalar.Node();
    return node ? node->AsCode(*this) : std::wstring();
}

std::wstring CodeGenerator::FunctionIdentifier(const std::wstring& name)
{
    const std::wstring written = name.empty() ? DefaultFunctionName() : name;
    return written.empty() ? written : Identifiers().Identifier(written);
}

void CodeGenerator::ReserveWords(std::initializer_list<const wchar_t*> words)
{
    for (const wchar_t* word : words)
        Identifiers().Exclude(word);
}

std::wstring CodeGenerator::ListText(const SymScalarList& list)
{
    std::wstring text(1, ListOpenChar());
    bool first = true;
    for (const SymScalar& element : list)
    {
        if (!first)
            text += L", ";
        first = false;
        SymScalar copy = element;
        text += copy.AsString(15);
    }
    text += ListCloseChar();
    return text;
}

std::wstring CodeGenerator::IndexedName(const std::wstring& name, const std::wstring& index)
{
    return name + IndexOpen() + index + IndexClose();
}

std::wstring CodeGenerator::ExpressionText(const SymScalar& scalar)
{
    SymScalar copy = scalar;
    return copy.AsString(15);
}

std::wstring CodeGenerator::SelectPrefix(const std::wstring& condition, const std::wstring& value)
{
    return condition + L"?" + value + L":";
}

std::wstring CodeGenerator::UnaryFunctionName(UnaryRValue& node)
{
    return node.FunctionName();
}

// The whole select is in parentheses: a bare one inside a product would parse as a comparison
// of the product.
std::wstring CodeGenerator::ZeroTestSelect(const std::wstring& test, const std::wstring& zeroValue,
                                           const std::wstring& generalValue)
{
    return L"(" + AbsName() + L"(" + test + L")<1.0e-7 ? " + zeroValue + L" : " + generalValue + L")";
}

std::wstring CodeGenerator::SignText(const std::wstring& operand)
{
    return L"(" + operand + L"<0?-1:1" + L")";
}

std::wstring CodeGenerator::SumText(UnevaluatedSumRValue& node)
{
    return static_cast<RValue&>(node).AsString(4);
}

std::wstring CodeGenerator::IntegralText(IntegralRValue& node)
{
    return static_cast<RValue&>(node).AsString(4);
}

std::wstring CodeGenerator::FunctionApplicationText(FunctionApplication& node)
{
    return static_cast<RValue&>(node).AsString(4);
}

std::wstring CodeGenerator::Atan2Call(const std::wstring& y, const std::wstring& x)
{
    return Atan2Name() + L"(" + y + L"," + x + L")";
}

std::wstring CodeGenerator::PowerCall(const std::wstring& base, const std::wstring& exponent)
{
    return PowerName() + L"(" + base + L"," + exponent + L")";
}

// Conditional pieces chain as condition ? value : ...; the last alternative is "0" when every
// piece has a condition, else the otherwise piece's value.
std::wstring CodeGenerator::PiecewiseText(PiecewiseRValue& node)
{
    std::wstring text = L"(";
    bool endsWithPiece = false;
    for (const SymScalar& piece : node.Operands())
    {
        text += CodeText(piece);
        endsWithPiece = piece.Node() && piece.Node()->TypeCode() == RVType::Piece;
    }
    if (endsWithPiece)
        text += L"0";
    return text + L")";
}

int CodeGenerator::WriteAuxiliaryFunction(const std::wstring&, const SymScalar&, const SymScalar&, IndentWriter&)
{
    return 0;
}

std::wstring CodeGenerator::WriteODEFunction(ODEListRValue&, const std::wstring&, const std::wstring&,
                                             const std::wstring&)
{
    return std::wstring();
}

// ---------------------------------------------------------------------------------------
// Lists

void CodeGenerator::WriteParameterList(const SymScalarList& parameters, const SymScalarList& outputs, IndentWriter& w)
{
    const bool hasOutputs = !outputs.IsEmpty();
    int index = 0;
    const int parameterCount = parameters.Count();
    for (const SymScalar& parameter : parameters)
        WriteValueParameter(parameter, w, ++index == parameterCount, hasOutputs);
    index = 0;
    const int outputCount = outputs.Count();
    for (const SymScalar& output : outputs)
    {
        const bool isLast = ++index == outputCount;
        if (!parameters.Contains(output))
            WriteOutputParameter(output, w, isLast);
    }
}

void CodeGenerator::WriteDeclarations(const SymScalarList& list, IndentWriter& w)
{
    for (const SymScalar& element : list)
    {
        RValue* node = element.Node();
        if (!node)
            continue;
        switch (node->TypeCode())
        {
        case RVType::IntermediateVariable:
            DeclareIntermediateVariable(element, w);
            break;
        case RVType::Variable:
            DeclareValuedVariable(element, w);
            break;
        case RVType::StringDimensionVariable:
            DeclareMeasuredVariable(element, w);
            break;
        default:
            break;
        }
    }
}

void CodeGenerator::WriteAssignments(const SymScalarList& list, IndentWriter& w)
{
    for (const SymScalar& element : list)
        if (element.Node() && element.Node()->TypeCode() == RVType::IntermediateVariable)
            WriteAssignment(element, w);
}

void CodeGenerator::WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast)
{
    WriteValueParameter(output, w, isLast, false);
}

// ---------------------------------------------------------------------------------------
// Heads and bodies

void CodeGenerator::WriteProcedureHead(const std::wstring& name, const SymScalarList& outputs,
                                       const SymScalarList& parameters, const SymScalarList& intermediates,
                                       IndentWriter& w)
{
    const bool noParameters = outputs.IsEmpty() && parameters.IsEmpty();
    WriteProcedureOpening(name, w, noParameters, 0);
    WriteParameterList(parameters, outputs, w);
    WriteProcedureBodyStart(outputs, intermediates, w);
}

void CodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList&, IndentWriter&) {}

void CodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                            IndentWriter& w)
{
    WriteDeclarations(intermediates, w);
}

void CodeGenerator::WriteArrayProcedureHead(const std::wstring& name, const std::wstring& arrayName,
                                            const SymScalarList& outputs, const SymScalarList& parameters,
                                            const SymScalarList& intermediates, IndentWriter& w)
{
    WriteArrayProcedureOpening(name, w, false);
    int index = 0;
    const int count = parameters.Count();
    for (const SymScalar& parameter : parameters)
        WriteValueParameter(parameter, w, ++index == count, true);
    WriteArrayParameter(arrayName, w);
    WriteArrayProcedureBodyStart(outputs, intermediates, w);
}

void CodeGenerator::WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form)
{
    WriteProcedureOpening(name, w, noParameters, form);
}

void CodeGenerator::WriteArrayProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters)
{
    WriteProcedureOpening(name, w, noParameters, 0);
}

void CodeGenerator::WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                           IndentWriter& w)
{
    WriteDeclarations(outputs, w);
    WriteDeclarations(intermediates, w);
}

void CodeGenerator::WriteArrayProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                                 IndentWriter& w)
{
    WriteFunctionBodyStart(outputs, intermediates, w);
}

void CodeGenerator::WriteFunctionHead(const std::wstring& name, const SymScalarList& outputs,
                                      const SymScalarList& parameters, const SymScalarList& intermediates,
                                      IndentWriter& w, int form)
{
    const bool noParameters = outputs.Count() <= 1 && parameters.IsEmpty();
    WriteFunctionOpening(name, w, noParameters, form);
    WriteParameterList(parameters, SymScalarList(), w);
    WriteFunctionBodyStart(outputs, intermediates, w);
}

// ---------------------------------------------------------------------------------------
// The variable analysis

int CodeGenerator::CollectVariables(const SymScalarList& results, SymScalarList& parameters,
                                    SymScalarList& intermediates)
{
    // Nothing of the caller's graph is merged or rewritten: variables and intermediate values
    // are told apart by their names, which is what the canonical order compares them by.
    std::vector<SymScalar> working;
    DeepReferences(results, working);

    std::unordered_set<std::wstring> resultKeys;
    for (const SymScalar& result : results)
        if (RValue* node = result.Node(); node && node->IsAnyVariable())
            resultKeys.insert(NameKey(node));
    std::unordered_set<std::wstring> listed;
    for (const SymScalar& parameter : parameters)
        if (parameter.Node())
            listed.insert(NameKey(parameter.Node()));
    for (const SymScalar& intermediate : intermediates)
        if (intermediate.Node())
            listed.insert(NameKey(intermediate.Node()));

    for (const SymScalar& variable : working)
    {
        RValue* node = variable.Node();
        if (!node)
            continue;
        const std::wstring key = NameKey(node);
        if (resultKeys.count(key) || listed.count(key))
            continue;
        listed.insert(key);
        if (node->IsVariable())
            parameters.Append(variable);
        else
            intermediates.Append(variable);
    }

    CanonicalComparison canonical;
    if (!parameters.IsSorted(canonical))
        parameters.Sort(canonical);
    VariablesCollected(results, parameters, intermediates);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Drivers

int CodeGenerator::WriteScalarFunction(const std::wstring& name, const SymScalar& scalar, IndentWriter& w)
{
    SymScalarList parameters;
    return WriteScalarFunctionCore(name, scalar, parameters, w);
}

int CodeGenerator::WriteScalarFunctionCore(const std::wstring& name, const SymScalar& scalar,
                                           SymScalarList& parameters, IndentWriter& w)
{
    parameterIndent = L"     ";
    SymScalarList results;
    results.Append(scalar);
    SymScalarList intermediates;
    const int status = CollectVariables(results, parameters, intermediates);
    if (status != 0)
        return status;
    const std::wstring written = FunctionIdentifier(name);
    WriteFunctionHead(written, results, parameters, intermediates, w, 0);
    WriteAssignments(intermediates, w);
    // A measurement that is itself an intermediate value is declared with the result and left
    // out of the intermediates; without its own assignment the function would return it unset.
    WriteAssignments(results, w);
    WriteReturn(written, scalar, w);
    return status;
}

SymScalar CodeGenerator::NamedOutput(const std::wstring& name, const wchar_t* suffix, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(name + suffix, definition));
}

std::wstring CodeGenerator::VectorOutputs(const std::wstring& name, const SymVector& vector, SymScalar& x,
                                          SymScalar& y)
{
    const std::wstring written = FunctionIdentifier(name);
    // An anonymous procedure still names its outputs: "_x" alone is a pattern in one system and
    // a unit in another.
    const std::wstring outputs = written.empty() ? std::wstring(L"f") : written;
    x = NamedOutput(outputs, L"_x", vector.GetX());
    y = NamedOutput(outputs, L"_y", vector.GetY());
    return written;
}

int CodeGenerator::CollectVectorProcedure(const std::wstring& name, const SymVector& vector,
                                          VectorProcedure& procedure)
{
    parameterIndent = L"     ";
    procedure.name = VectorOutputs(name, vector, procedure.x, procedure.y);
    procedure.outputs.Append(procedure.x);
    procedure.outputs.Append(procedure.y);
    return CollectVariables(procedure.outputs, procedure.parameters, procedure.intermediates);
}

int CodeGenerator::WriteVectorFunction(const std::wstring& name, const SymVector& vector, IndentWriter& w)
{
    VectorProcedure procedure;
    const int status = CollectVectorProcedure(name, vector, procedure);
    if (status != 0)
        return status;
    WriteProcedureHead(procedure.name, procedure.outputs, procedure.parameters, procedure.intermediates, w);
    WriteAssignments(procedure.intermediates, w);
    WriteAssignments(procedure.outputs, w);
    WriteProcedureEnd(procedure.name, procedure.outputs, w);
    return status;
}

void CodeGenerator::WriteVectorComponents(const std::wstring& name, const SymVector& vector, IndentWriter& w)
{
    SymScalar x;
    SymScalar y;
    VectorOutputs(name, vector, x, y);
    WriteAssignment(x, w);
    WriteAssignment(y, w);
}

std::wstring CodeGenerator::WithAuxiliaryText(IndentWriter& w)
{
    auxiliaryWriter.Prepend(prototypeWriter);
    w.Prepend(auxiliaryWriter);
    return w.TakeText();
}

std::wstring CodeGenerator::ExportScalarFunction(const std::wstring& name, const SymScalar& scalar)
{
    IndentWriter w;
    if (scalar.ContainsType(RVType::IntermediateVariable))
        WriteScalarFunction(name, scalar, w);
    else
        w.AppendRaw(ExpressionText(scalar));
    return WithAuxiliaryText(w);
}

std::wstring CodeGenerator::ExportVectorFunction(const std::wstring& name, const SymVector& vector)
{
    IndentWriter w;
    if (vector.GetX().ContainsType(RVType::IntermediateVariable) ||
        vector.GetY().ContainsType(RVType::IntermediateVariable))
        WriteVectorFunction(name, vector, w);
    else
        WriteVectorComponents(name, vector, w);
    return WithAuxiliaryText(w);
}

int CodeGenerator::WriteOutputsProcedure(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w)
{
    parameterIndent = L" ";
    SymScalarList parameters;
    SymScalarList intermediates;
    const int status = CollectVariables(outputs, parameters, intermediates);
    if (status != 0)
        return status;
    const std::wstring written = FunctionIdentifier(name);
    WriteProcedureHead(written, outputs, parameters, intermediates, w);
    WriteAssignments(intermediates, w);
    WriteProcedureEnd(written, outputs, w);
    w.Prepend(auxiliaryWriter);
    return status;
}

int CodeGenerator::WriteInlineComputation(const SymScalarList& outputs, IndentWriter& w)
{
    SymScalarList parameters;
    SymScalarList intermediates;
    const int status = CollectVariables(outputs, parameters, intermediates);
    if (status != 0)
        return status;
    WriteDeclarations(parameters, w);
    WriteAssignments(intermediates, w);
    return status;
}

// ---------------------------------------------------------------------------------------
// Auxiliary names and written functions

std::wstring CodeGenerator::NewAuxiliaryName()
{
    return L"F__f" + std::to_wstring(auxiliaryCounter++);
}

bool CodeGenerator::HasWrittenFunction(const std::wstring& functionName) const
{
    for (const SymScalar& written : writtenFunctions)
    {
        RValue* node = written.Node();
        if (node && node->TypeCode() == RVType::FunctionApplication &&
            static_cast<FunctionApplication*>(node)->FunctionName() == functionName)
            return true;
    }
    return false;
}

void CodeGenerator::AddWrittenFunction(const SymScalar& application)
{
    RValue* node = application.Node();
    if (!node || node->TypeCode() != RVType::FunctionApplication)
        return;
    if (!HasWrittenFunction(static_cast<FunctionApplication*>(node)->FunctionName()))
        writtenFunctions.Append(application);
}
