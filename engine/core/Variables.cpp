#include "engine/core/Variables.h"

#include "engine/core/CanonicalComparison.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/NameGenerator.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalarFunctional.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/SubstitutionPass.h"
#include "engine/core/VariableReplacements.h"

#include <vector>

namespace
{
// A handle read back as a null reference (a node class that is never serialised) would
// leave the variable without an expression to forward to; the integer 0 stands in.
void NullToZero(SymScalar& handle)
{
    if (!handle.Node())
        handle = SymScalar(0);
}

bool IsProductOrPowerInVariables(RValue* node)
{
    int code = node->TypeCode();
    return code == RVType::Product || code == RVType::Power;
}

// The other side's own-level verdict, reversed: products and powers decide.
Order ReversedVerdictOf(RValue* other, RValue* self)
{
    return Reversed(other->CanonicalCompare(self));
}
}

// ---------------------------------------------------------------------------------------
// RVVariable

RVVariable::RVVariable() = default;

RVVariable::RVVariable(const KRName& name, const KRReal& value, bool constructionFlag)
    : name_(name), value_(value), constructionFlag_(constructionFlag)
{
}

RVVariable::RVVariable(const RVVariable& other)
    : NodeOf(),
      name_(other.name_),
      assigned_(other.assigned_),
      assignedExpression_(other.assignedExpression_),
      value_(other.value_),
      fixed_(other.fixed_),
      useValue_(other.useValue_),
      excluded_(other.excluded_),
      constructionFlag_(other.constructionFlag_),
      rangeMinimum_(other.rangeMinimum_),
      rangeMaximum_(other.rangeMaximum_),
      hasRange_(other.hasRange_),
      bound_(other.bound_)
{
    RVVariable& source = const_cast<RVVariable&>(other);
    SetSignHint(source.RValue::SignHint());
    SetDependencyMark(other.DependencyMark());
    SetCachedValue(other.CachedValue());
    SetStamp(other.Stamp());
}

RVVariable* RVVariable::From(RValue* node)
{
    // Only the variable classes answer IsVariable.
    return node && node->IsVariable() ? static_cast<RVVariable*>(node) : nullptr;
}

bool RVVariable::NameEquals(RValue* other) const
{
    RVVariable* variable = From(other);
    return variable && name_ == variable->name_;
}

void RVVariable::SetRange(const KRReal& minimum, const KRReal& maximum)
{
    rangeMinimum_ = minimum;
    rangeMaximum_ = maximum;
    hasRange_ = true;
}

bool RVVariable::GetRange(KRReal& minimum, KRReal& maximum) const
{
    if (!hasRange_)
        return false;
    minimum = rangeMinimum_;
    maximum = rangeMaximum_;
    return true;
}

void RVVariable::Write(KRWriteFile& file)
{
    RValue::Write(file);
    file.WriteBool(assigned_);
    file.WriteBool(excluded_);
    file.WriteBool(fixed_);
    file.WriteBool(bound_);
    file.WriteBool(constructionFlag_);
    assignedExpression_.Write(file);
    name_.Write(file);
    file.WriteInt32(value_.kind);
    file.WriteDouble(value_.value);
}

void RVVariable::Read(KRReadFile& file)
{
    RValue::Read(file);
    assigned_ = file.ReadBool();
    excluded_ = file.ReadBool();
    fixed_ = file.ReadBool();
    bound_ = file.ReadBool();
    constructionFlag_ = file.ReadBool();
    assignedExpression_.Read(file);
    name_.Read(file);
    std::int32_t kind = file.ReadInt32();
    double value = file.ReadDouble();
    if (kind < KRReal::Finite || kind > KRReal::Indeterminate)
        file.Fail(L"The object data hold a variable value of an unknown kind.");
    if (!file.Failed())
    {
        value_.kind = kind;
        value_.value = value;
    }
    // A variable marked assigned must carry what it is assigned; no writer stores one without.
    if (!file.Failed() && assigned_ && !assignedExpression_.Node())
        file.Fail(L"The object data hold a variable marked assigned without an expression.");
    // A variable stored unassigned keeps no expression. Writers that kept the expression of a
    // cleared assignment store it beside a clear flag, so such a record is read and the
    // expression dropped; the reader still holds the dropped nodes, so a later reference to
    // them finds them alive (KRReadFile).
    if (!assigned_)
        assignedExpression_ = SymScalar(0);
}

KRReal RVVariable::NumericValue()
{
    if (assigned_)
        return assignedExpression_.Node()->NumericValue();
    return value_;
}

void RVVariable::Refresh()
{
    if (assigned_)
        SetCachedValue(assignedExpression_.Node()->NumericValue());
    else if (useValue_)
        SetCachedValue(value_);
}

void RVVariable::SetValue(const KRReal& value)
{
    value_ = value;
}

void RVVariable::OfferValue(const KRReal& value)
{
    if (!fixed_)
        value_ = value;
}

void RVVariable::Print(Printer& printer)
{
    printer.Variable(*this);
}

std::wstring RVVariable::AsMathMLContent(const MathMLOptions* options)
{
    std::wstring text = L"<ci";
    if (options && options->variableValues)
        text += L" variable-value = \"" + NumericValue().AsString(kNumberFormatDefault) + L"\">";
    else
        text += L">";
    // The name's markup escapes its text, so no name can break the document.
    text += name_->AsMathML();
    text += L"</ci>";
    return text;
}

KRMUIObject RVVariable::ToMUI(const ExpressionOutputOptions&)
{
    KRMUIObject layout;
    name_.ToMUI(layout);
    return layout;
}

SymScalar RVVariable::Derivative(const SymScalar& variable)
{
    return SymScalar(!assigned_ && NameEquals(variable.Node()) ? 1 : 0);
}

SymScalar RVVariable::Substitute(const SymScalar& variable, const SymScalar& replacement, IntermediateVariables)
{
    if (assigned_)
        return assignedExpression_;
    if (const VariableReplacements* set = SubstitutionPass::Replacing(variable.Node()))
    {
        const SymScalar* own = set->Find(this);
        return own ? *own : Self();
    }
    if (NameEquals(variable.Node()))
        return replacement;
    return Self();
}

KRReal RVVariable::NumericValueAt(const SymScalar& variable, const KRReal& value)
{
    if (assigned_)
        return assignedExpression_.Node()->NumericValue();
    if (NameEquals(variable.Node()))
        return value;
    return NumericValue();
}

SymScalar RVVariable::EvaluateNode()
{
    if (assigned_)
        return assignedExpression_.Node()->EvaluateNode();
    return Self();
}

bool RVVariable::IsZero()
{
    return assigned_ && assignedExpression_.Node()->IsZero();
}

void RVVariable::AssignExpression(const SymScalar& value)
{
    SymScalar evaluated = value.Node() ? value.Node()->Evaluate() : SymScalar(0);
    if (!evaluated.Node())
        evaluated = SymScalar(0);
    // Storing an expression that reaches this variable would make a reference cycle that
    // never frees, and printing or evaluating the variable would never end. The check runs
    // on what would be stored: evaluation may already have replaced assigned variables.
    ReachesVariableFunctional search(*this);
    search.Apply(evaluated);
    if (search.Found())
        throw AlgebraException("A variable cannot be assigned an expression that contains the variable itself.");
    assignedExpression_ = evaluated;
    assigned_ = true;
}

void RVVariable::ClearAssignment()
{
    // The old expression goes too: kept, it would still hold its nodes and block a later
    // assignment through them as a cycle.
    assigned_ = false;
    assignedExpression_ = SymScalar(0);
    Refresh();
}

bool RVVariable::AsMultipleOfPi(short& numerator, short& denominator)
{
    return assigned_ && assignedExpression_.Node()->AsMultipleOfPi(numerator, denominator);
}

void RVVariable::Traverse(SymScalarFunctional& functional)
{
    functional.Apply(assignedExpression_);
}

Order RVVariable::CanonicalCompare(RValue* other)
{
    if (RVVariable* variable = From(other))
        return name_.Compare(variable->name_);
    if (IsProductOrPowerInVariables(other))
        return ReversedVerdictOf(other, this);
    return RValue::CanonicalCompare(other);
}

bool RVVariable::IsPowerOf(const SymScalar& x)
{
    return x.Node() && CanonicalCompare(x.Node()) == Order::Equal;
}

RValue* RVVariable::DeepClone()
{
    return new RVVariable(*this);
}

void RVVariable::MarkDependence(const SymScalar& variable)
{
    const VariableReplacements* set = SubstitutionPass::Replacing(variable.Node());
    const bool depends = set ? set->Find(this) != nullptr : NameEquals(variable.Node());
    SetDependencyMark(depends ? Dependence::Depends : Dependence::Independent);
}

// ---------------------------------------------------------------------------------------
// RVStringDimensionVariable

RVStringDimensionVariable::RVStringDimensionVariable(const KRName& name, const KRReal& value,
                                                     const std::wstring& text)
    : NodeOf(name, value), text_(text)
{
}

void RVStringDimensionVariable::Write(KRWriteFile& file)
{
    RVVariable::Write(file);
    file.WriteString(text_);
}

void RVStringDimensionVariable::Read(KRReadFile& file)
{
    RVVariable::Read(file);
    text_ = file.ReadString();
}

RValue* RVStringDimensionVariable::DeepClone()
{
    return new RVStringDimensionVariable(*this);
}

// ---------------------------------------------------------------------------------------
// RVIntermediateVariable

RVIntermediateVariable::RVIntermediateVariable() = default;

RVIntermediateVariable::RVIntermediateVariable(const SymScalar& variable, const SymScalar& definition,
                                               std::int32_t kindFlag)
    : variable_(variable), definition_(definition), kindFlag_(kindFlag)
{
    NullToZero(variable_);
    NullToZero(definition_);
}

RVIntermediateVariable::RVIntermediateVariable(const std::wstring& name, const SymScalar& definition)
    : variable_(KRName(name), definition.CachedValue(), false), definition_(definition)
{
    NullToZero(definition_);
}

void RVIntermediateVariable::SetDefinition(const SymScalar& definition)
{
    definition_ = definition;
    NullToZero(definition_);
}

void RVIntermediateVariable::EvaluateDefinition()
{
    if (!definition_.Node())
        return;
    SymScalar evaluated = definition_.Node()->Evaluate();
    if (evaluated.Node())
        definition_ = evaluated;
}

void RVIntermediateVariable::SetSubstitutionResult(const SymScalar& result)
{
    substitutionResult_ = result;
    hasSubstitutionResult_ = true;
}

void RVIntermediateVariable::ClearSubstitutionResult()
{
    substitutionResult_ = SymScalar(0);
    hasSubstitutionResult_ = false;
}

void RVIntermediateVariable::Write(KRWriteFile& file)
{
    RValue::Write(file);
    file.WriteInt32(kindFlag_);
    variable_.Write(file);
    definition_.Write(file);
}

void RVIntermediateVariable::Read(KRReadFile& file)
{
    RValue::Read(file);
    kindFlag_ = file.ReadBool() ? 1 : 0;
    variable_.Read(file);
    definition_.Read(file);
    NullToZero(variable_);
    NullToZero(definition_);
}

KRReal RVIntermediateVariable::NumericValue()
{
    return definition_.CachedValue();
}

void RVIntermediateVariable::Refresh()
{
    RValue* definition = definition_.Node();
    definition->RefreshIfStale();
    SetCachedValue(definition->CachedValue());
}

void RVIntermediateVariable::Print(Printer& printer)
{
    printer.Print(*variable_.Node());
}

std::wstring RVIntermediateVariable::AsMathMLContent(const MathMLOptions* options)
{
    return variable_.Node()->AsMathMLContent(options);
}

KRMUIObject RVIntermediateVariable::ToMUI(const ExpressionOutputOptions& options)
{
    return variable_.NodeToMUI(options);
}

SymScalar RVIntermediateVariable::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    if (variable.Node() == this)
        return SymScalar(1);
    RVVariable* own = RVVariable::From(variable_.Node());
    RVVariable* with = RVVariable::From(variable.Node());
    SymScalar derivative = definition_.Node()->Derivative(variable);
    if (!with || !own)
        return derivative;
    KRName name(own->Name()->Differentiate(with->Name()));
    if (AbstractNameGenerator* generator = CurrentNameGenerator())
        name = generator->Next();
    SymScalar named(new RVVariable(name, KRReal(0)));
    return SymScalar(new RVIntermediateVariable(named, derivative, 0));
}

SymScalar RVIntermediateVariable::Substitute(const SymScalar& variable, const SymScalar& replacement,
                                             IntermediateVariables intermediates)
{
    if (DependencyMark() == Dependence::Independent)
        return Self();
    if (hasSubstitutionResult_)
        return substitutionResult_;
    if (variable.Node() == this)
        return replacement;
    if (intermediates == IntermediateVariables::Keep)
        return Self();

    SymScalar renamed = variable_;
    if (RVVariable* own = RVVariable::From(variable_.Node()))
    {
        KRName name = own->Name();
        RVVariable* from = RVVariable::From(variable.Node());
        RVVariable* to = RVVariable::From(replacement.Node());
        bool done = from && to && name->Rename(from->Name(), to->Name());
        if (!done)
        {
            if (AbstractNameGenerator* generator = CurrentNameGenerator())
                name = generator->Next();
            else
                name = KRName(new IndexedName(own->Name(), renameCount_));
            ++renameCount_;
        }
        renamed = SymScalar(new RVVariable(name, KRReal(0)));
    }
    SymScalar definition = definition_.Node()->Substitute(variable, replacement, IntermediateVariables::Rewrite);
    SymScalar result(new RVIntermediateVariable(renamed, definition, 0));
    SetSubstitutionResult(result);
    return result;
}

KRReal RVIntermediateVariable::NumericValueAt(const SymScalar& variable, const KRReal& value)
{
    if (variable.Node() == this)
        return value;
    return definition_.Node()->NumericValueAt(variable, value);
}

bool RVIntermediateVariable::IsEvenRoot()
{
    return definition_.Node()->IsEvenRoot();
}

// The walks that enter definitions reach the definition (and the variable) through
// IntermediateDefinitionRef and IntermediateVariableRef; here they only poll for a cancel,
// so that a definition is never walked twice.
void RVIntermediateVariable::Traverse(SymScalarFunctional& functional)
{
    if (functional.EntersDefinitions())
        CheckAlgebraCancel();
}

Order RVIntermediateVariable::CanonicalCompare(RValue* other)
{
    if (RVIntermediateVariable* intermediate = From(other))
    {
        CanonicalComparison canonical;
        return variable_.Compare(intermediate->variable_, canonical);
    }
    if (IsProductOrPowerInVariables(other))
        return ReversedVerdictOf(other, this);
    return RValue::CanonicalCompare(other);
}

RValue* RVIntermediateVariable::DeepClone()
{
    SymScalar variable = variable_;
    variable.DeepCopy();
    SymScalar definition = definition_;
    definition.DeepCopy();
    return new RVIntermediateVariable(variable, definition, 0);
}

void RVIntermediateVariable::MarkDependence(const SymScalar& variable)
{
    if (DependencyMark() != Dependence::Unmarked)
        return;
    if (variable.Node() == this)
    {
        SetDependencyMark(Dependence::Depends);
        return;
    }
    RValue* definition = definition_.Node();
    definition->MarkDependence(variable);
    SetDependencyMark(definition->DependencyMark());
}

std::wstring RVIntermediateVariable::CodeDefinition(AbstractCodeGenerator& generator)
{
    std::wstring text;
    AppendCodeDefinition(generator, text);
    return text;
}

void RVIntermediateVariable::AppendCodeDefinition(AbstractCodeGenerator& generator, std::wstring& text)
{
    variable_.Node()->AppendCode(generator, text);
    text += generator.AssignmentOperator();
    definition_.Node()->AppendCode(generator, text);
}

KRMUIObject RVIntermediateVariable::DefinitionToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a definition (no layout factory registered)");
    KRMUIObject line = Concatenate(variable_.NodeToMUI(options), factory.MakeString(L"="));
    return Concatenate(line, definition_.NodeToMUI(options));
}

std::wstring RVIntermediateVariable::MapleDefinition()
{
    return variable_.Node()->AsMaple(0) + L" := " + definition_.Node()->AsMaple(0);
}

std::wstring RVIntermediateVariable::MathematicaDefinition()
{
    return variable_.Node()->AsMathematica(0) + L" = " + definition_.Node()->AsMathematica(0);
}

std::wstring RVIntermediateVariable::MuPADDefinition()
{
    return variable_.Node()->AsMuPAD(0) + L" := " + definition_.Node()->AsMuPAD(0);
}

std::wstring RVIntermediateVariable::DeriveDefinition()
{
    return variable_.Node()->AsDerive(0) + L" := " + definition_.Node()->AsDerive(0);
}

std::wstring RVIntermediateVariable::MaximaDefinition()
{
    return variable_.Node()->AsMaxima(0) + L" : " + definition_.Node()->AsMaxima(0);
}

std::wstring RVIntermediateVariable::NSpireDefinition()
{
    return variable_.Node()->AsNSpire(0) + L" := " + definition_.Node()->AsNSpire(0);
}

// ---------------------------------------------------------------------------------------
// RVIntermediateVariableForFunctionExport

RVIntermediateVariableForFunctionExport::RVIntermediateVariableForFunctionExport(const SymScalar& variable,
                                                                                 const SymScalar& definition,
                                                                                 const SymScalar& extraOperand)
    : RVIntermediateVariable(variable, definition, 0), extraOperand_(extraOperand)
{
}

void RVIntermediateVariableForFunctionExport::AppendCodeDefinition(AbstractCodeGenerator& generator,
                                                                   std::wstring& text)
{
    std::wstring name = Variable().Node()->AsCode(generator);
    IndentWriter writer;
    generator.WriteAuxiliaryFunction(name, Definition(), extraOperand_, writer);
    text += writer.Text();
}
