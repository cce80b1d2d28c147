#include "engine/algebra/UserFunctions.h"

#include "engine/algebra/FunctionLookup.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/Registration.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/WideString.h"

#include <unordered_set>
#include <vector>

namespace
{
// Function records nest through definitions and derivatives; a buffer cannot make the
// reader recurse deeper than this.
constexpr int kMaxFunctionReadDepth = 64;
thread_local int functionReadDepth = 0;

struct FunctionReadLevel
{
    FunctionReadLevel() { ++functionReadDepth; }
    ~FunctionReadLevel() { --functionReadDepth; }
    FunctionReadLevel(const FunctionReadLevel&) = delete;
    FunctionReadLevel& operator=(const FunctionReadLevel&) = delete;
};

// How many named functions are being evaluated on this thread, one inside the other.
thread_local int namedEvaluationDepth = 0;

struct NamedEvaluation
{
    NamedEvaluation() { ++namedEvaluationDepth; }
    ~NamedEvaluation() { --namedEvaluationDepth; }
    NamedEvaluation(const NamedEvaluation&) = delete;
    NamedEvaluation& operator=(const NamedEvaluation&) = delete;
};

KRReal IndeterminateValueInUserFunctions()
{
    KRReal value;
    value.SetKind(KRReal::Indeterminate);
    return value;
}

// The value of a named function or a derivative through its definition. A definition may
// apply the function again (a recursion the user wrote), which ends only if the definition
// ends it. One that never does runs into the nesting bound; its value is then undefined, a
// value like any other, rather than an exception out of whatever asked for a number (a
// node's constructor caches one). Only the outermost evaluation turns the bound into a value.
template <class Evaluation>
KRReal GuardedValue(Evaluation&& evaluate)
{
    if (namedEvaluationDepth > 0)
    {
        NestingGuard level;
        return evaluate();
    }
    NamedEvaluation outermost;
    try
    {
        NestingGuard level;
        return evaluate();
    }
    catch (const AlgebraException&)
    {
        return IndeterminateValueInUserFunctions();
    }
}

std::wstring MaximaOf(const SymScalar& argument, int precision)
{
    return argument.Node() ? argument.Node()->AsMaxima(precision) : std::wstring();
}

// The two kinds' own order; 0 when both are missing.
Order CompareFunctions(const SymFunction& a, const SymFunction& b)
{
    if (!a || !b)
        return a ? Order::After : (b ? Order::Before : Order::Equal);
    NestingGuard level;
    return a->Compare(*b.Get());
}

// Collects the functions applied anywhere in an expression, definitions included.
class AppliedFunctionsFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override
    {
        if (auto* application = dynamic_cast<FunctionApplication*>(handle.Node()))
            functions.push_back(application->Function());
    }
    std::vector<SymFunction> functions;
};
} // namespace

void RegisterInterpolatingFunctionMaker(InterpolatingFunctionMaker* maker)
{
    Registration<InterpolatingFunctionMaker>::Set(maker);
}

InterpolatingFunctionMaker* GetInterpolatingFunctionMaker()
{
    return Registration<InterpolatingFunctionMaker>::Get();
}

// ---------------------------------------------------------------------------------------
// SymBaseFunction

void SymBaseFunction::Read(KRReadFile&) {}

void SymBaseFunction::Write(KRWriteFile&) {}

void SymBaseFunction::ZeroIndexes() {}

int SymBaseFunction::Kind() const
{
    return FunctionKind::Base;
}

KRName SymBaseFunction::Name() const
{
    return KRName();
}

std::wstring SymBaseFunction::CodeName() const
{
    return PlainName();
}

std::wstring SymBaseFunction::DataText() const
{
    return std::wstring();
}

Order SymBaseFunction::Compare(SymBaseFunction& other)
{
    int mine = Kind();
    int theirs = other.Kind();
    if (theirs < mine)
        return Order::After;
    if (theirs > mine)
        return Order::Before;
    return Order::Equal;
}

SymFunction SymBaseFunction::Definition()
{
    return SymFunction(this);
}

int SymBaseFunction::DefinitionCount()
{
    return 0;
}

int SymBaseFunction::Define(const SymFunction&)
{
    return 0;
}

SymFunction SymBaseFunction::Consolidate(SymFunctionLookupMap&)
{
    return SymFunction(this);
}

std::wstring SymBaseFunction::DefinitionText()
{
    return std::wstring();
}

std::wstring SymBaseFunction::ToMathMLContent(int)
{
    return XmlEmptyElement(PlainName());
}

std::wstring SymBaseFunction::MapleName() const
{
    return PlainName();
}

std::wstring SymBaseFunction::MaximaText(const SymScalar& argument, int precision)
{
    return PlainName() + L"(" + MaximaOf(argument, precision) + L")";
}

// ---------------------------------------------------------------------------------------
// SymFunction

std::wstring SymFunction::ToMathMLContent(int precision) const
{
    return function_ ? function_->ToMathMLContent(precision) : std::wstring();
}

void SymFunction::Write(KRWriteFile& file) const
{
    if (!function_)
    {
        file.WriteInt32(FunctionKind::Base);
        return;
    }
    file.WriteInt32(function_->Kind());
    function_->Write(file);
}

bool SymFunction::Read(KRReadFile& file)
{
    std::int32_t kind = file.ReadInt32();
    if (file.Failed())
        return false;
    if (functionReadDepth >= kMaxFunctionReadDepth)
    {
        file.Fail(L"The object data nest functions more than " + std::to_wstring(kMaxFunctionReadDepth) +
                  L" deep.");
        return false;
    }
    // What an empty handle writes.
    if (kind == FunctionKind::Base)
    {
        function_.Reset();
        return true;
    }
    FunctionReadLevel level;
    SymBaseFunction* made = nullptr;
    switch (kind)
    {
    case FunctionKind::Body:
        made = new SymFunctionBody();
        break;
    case FunctionKind::Generic:
        made = new SymGenericFunction();
        break;
    case FunctionKind::Derivative:
        made = new SymDerivativeFunction();
        break;
    case FunctionKind::Interpolate:
        if (InterpolatingFunctionMaker* maker = GetInterpolatingFunctionMaker())
            made = maker->MakeEmpty();
        break;
    default:
        break;
    }
    if (made)
        function_.Reset(made);
    if (!function_)
    {
        file.Fail(L"The object data contain a function of the unknown kind " + std::to_wstring(kind) + L".");
        return false;
    }
    function_->Read(file);
    return !file.Failed();
}

// ---------------------------------------------------------------------------------------
// SymFunctionBody

void SymFunctionBody::MakeUnique()
{
    parameter_.MakeUnique();
    body_.MakeUnique();
}

SymBaseFunction* SymFunctionBody::Clone() const
{
    return new SymFunctionBody(body_, parameter_);
}

void SymFunctionBody::Read(KRReadFile& file)
{
    body_.Read(file);
    parameter_.Read(file);
}

void SymFunctionBody::Write(KRWriteFile& file)
{
    body_.Write(file);
    parameter_.Write(file);
}

void SymFunctionBody::ZeroIndexes()
{
    body_.ZeroIndexes();
    parameter_.ZeroIndexes();
}

SymScalar SymFunctionBody::ApplySymbolic(const SymScalar& argument)
{
    return body_.Substitute(parameter_, argument, IntermediateVariables::Keep);
}

KRReal SymFunctionBody::ApplyNumeric(const KRReal& argument)
{
    if (!body_.Node())
        return IndeterminateValueInUserFunctions();
    NestingGuard level;
    return body_.Node()->NumericValueAt(parameter_, argument);
}

SymFunction SymFunctionBody::Derivative()
{
    SymScalar derivative = body_.Derivative(parameter_);
    if (derivative.Node())
        derivative = derivative.Node()->Evaluate();
    return SymFunction(new SymFunctionBody(derivative, parameter_));
}

Order SymFunctionBody::Compare(SymBaseFunction& other)
{
    if (other.Kind() != Kind())
        return SymBaseFunction::Compare(other);
    auto& theirs = static_cast<SymFunctionBody&>(other);
    CanonicalComparison comparison;
    return body_.Compare(theirs.body_, comparison);
}

std::wstring SymFunctionBody::DefinitionText()
{
    return body_.Node() ? body_.Node()->AsString(15) : std::wstring();
}

// ---------------------------------------------------------------------------------------
// SymGenericFunction

ValueQuad SymGenericFunction::DefaultWindow()
{
    ValueQuad window;
    window.kind = 0;
    window.first = KRRealRange(KRReal(-6.0), KRReal(6.0));
    window.second = KRRealRange(KRReal(0.0), KRReal(5.0));
    return window;
}

SymGenericFunction::SymGenericFunction() : window_(DefaultWindow()) {}

SymGenericFunction::SymGenericFunction(const KRName& name, const SymFunction& definition, int defined)
    : name_(name), definition_(definition), defined_(defined != 0), window_(DefaultWindow())
{
}

SymGenericFunction::SymGenericFunction(const KRName& name, const KRReal& initial)
    : SymGenericFunction(name,
                         SymFunction(new SymFunctionBody(SymScalar(initial), SymScalar(L"X", KRReal(1.0), false))), 0)
{
}

void SymGenericFunction::MakeUnique()
{
    if (definition_)
        definition_->MakeUnique();
}

SymBaseFunction* SymGenericFunction::Clone() const
{
    return new SymGenericFunction(name_, definition_, defined_ ? 1 : 0);
}

void SymGenericFunction::Read(KRReadFile& file)
{
    name_.Read(file);
    definition_.Read(file);
    defined_ = file.ReadInt32() != 0;
}

void SymGenericFunction::Write(KRWriteFile& file)
{
    name_.Write(file);
    definition_.Write(file);
    file.WriteInt32(defined_ ? 1 : 0);
}

void SymGenericFunction::ZeroIndexes()
{
    // A definition that applies the function itself leads back here: once is enough.
    if (!definition_ || zeroing_)
        return;
    zeroing_ = true;
    try
    {
        definition_->ZeroIndexes();
    }
    catch (...)
    {
        zeroing_ = false;
        throw;
    }
    zeroing_ = false;
}

SymScalar SymGenericFunction::ApplySymbolic(const SymScalar& argument)
{
    return SymScalar(new FunctionApplication(SymFunction(this), argument));
}

KRReal SymGenericFunction::ApplyNumeric(const KRReal& argument)
{
    if (!definition_ || definition_.Get() == this)
        return IndeterminateValueInUserFunctions();
    SymFunction definition = definition_;
    return GuardedValue([&] { return definition->ApplyNumeric(argument); });
}

SymFunction SymGenericFunction::Derivative()
{
    return SymFunction(new SymDerivativeFunction(SymFunction(this)));
}

Order SymGenericFunction::Compare(SymBaseFunction& other)
{
    if (other.Kind() != Kind())
        return SymBaseFunction::Compare(other);
    return name_.Compare(static_cast<SymGenericFunction&>(other).name_);
}

int SymGenericFunction::Define(const SymFunction& definition)
{
    // A definition that leads back here would hold this function in a reference cycle that
    // never frees, and every evaluation of it would recurse without end.
    if (FunctionReaches(definition, this))
        return 0;
    definition_ = definition;
    ++definitionCount_;
    defined_ = true;
    return 1;
}

SymFunction SymGenericFunction::Consolidate(SymFunctionLookupMap& map)
{
    bool found = false;
    SymFunction registered = map.Find(PlainName(), found);
    if (found)
        return registered;
    SymFunction self(this);
    map.Add(self);
    return self;
}

std::wstring SymGenericFunction::ToMathMLContent(int)
{
    return XmlOpenTag(MathMLTag()) + XmlElement(L"ci", PlainName()) + XmlCloseTag(MathMLTag());
}

// ---------------------------------------------------------------------------------------
// SymDerivativeFunction

SymDerivativeFunction::SymDerivativeFunction(const SymFunction& differentiated) : differentiated_(differentiated)
{
    // Filled on first use: a definition that applies the function itself would otherwise
    // make every derivative build the next one, without end.
    cachedCount_ = -1;
}

void SymDerivativeFunction::FillCache(const SymFunction& definition)
{
    // A named function or a derivative that is its own definition has no derivative to
    // cache: its derivative would be another derivative of itself, without end. A body or
    // an interpolation is its own definition and differentiates itself.
    bool selfDefined = definition.Get() == differentiated_.Get() &&
                       (definition->Kind() == FunctionKind::Generic || definition->Kind() == FunctionKind::Derivative);
    if (definition && !selfDefined)
        cachedDerivative_ = definition->Derivative();
    else
        cachedDerivative_ = SymFunction();
    cachedCount_ = differentiated_->DefinitionCount();
}

void SymDerivativeFunction::MakeUnique()
{
    if (differentiated_)
        differentiated_->MakeUnique();
}

SymBaseFunction* SymDerivativeFunction::Clone() const
{
    return new SymDerivativeFunction(differentiated_);
}

void SymDerivativeFunction::Read(KRReadFile& file)
{
    differentiated_.Read(file);
    // Rebuilt on first use (Definition): a buffer's functions are not worked on while it
    // is still being read.
    cachedDerivative_ = SymFunction();
    cachedCount_ = -1;
}

void SymDerivativeFunction::Write(KRWriteFile& file)
{
    differentiated_.Write(file);
}

void SymDerivativeFunction::ZeroIndexes()
{
    if (differentiated_)
        differentiated_->ZeroIndexes();
}

SymScalar SymDerivativeFunction::ApplySymbolic(const SymScalar& argument)
{
    return SymScalar(new FunctionApplication(SymFunction(this), argument));
}

KRReal SymDerivativeFunction::ApplyNumeric(const KRReal& argument)
{
    return GuardedValue([&] {
        SymFunction definition = Definition();
        return definition ? definition->ApplyNumeric(argument) : IndeterminateValueInUserFunctions();
    });
}

SymFunction SymDerivativeFunction::Derivative()
{
    return SymFunction(new SymDerivativeFunction(SymFunction(this)));
}

KRName SymDerivativeFunction::Name() const
{
    if (!differentiated_)
        return KRName(std::wstring(L"'"));
    NestingGuard level;
    return KRName(differentiated_->PlainName() + L"'");
}

std::wstring SymDerivativeFunction::CodeName() const
{
    if (!differentiated_)
        return L"D_";
    NestingGuard level;
    return L"D_" + differentiated_->CodeName();
}

Order SymDerivativeFunction::Compare(SymBaseFunction& other)
{
    if (other.Kind() != Kind())
        return SymBaseFunction::Compare(other);
    return CompareFunctions(differentiated_, static_cast<SymDerivativeFunction&>(other).differentiated_);
}

SymFunction SymDerivativeFunction::Definition()
{
    if (!differentiated_)
        return SymFunction();
    NestingGuard level;
    // The differentiated function's definition first: when it is a derivative itself, asking
    // brings its own count up to date before this one is compared with it.
    SymFunction definition = differentiated_->Definition();
    if (differentiated_->DefinitionCount() != cachedCount_ || !cachedDerivative_)
        FillCache(definition);
    return cachedDerivative_;
}

SymFunction SymDerivativeFunction::Consolidate(SymFunctionLookupMap& map)
{
    if (!differentiated_)
        return SymFunction(this);
    NestingGuard level;
    return SymFunction(new SymDerivativeFunction(differentiated_->Consolidate(map)));
}

std::wstring SymDerivativeFunction::ToMathMLContent(int precision)
{
    std::wstring inner;
    if (differentiated_)
    {
        NestingGuard level;
        inner = differentiated_->ToMathMLContent(precision);
    }
    return MathMLApply(XmlEmptyElement(MathMLTag()) + inner);
}

std::wstring SymDerivativeFunction::MapleName() const
{
    if (!differentiated_)
        return L"D()";
    NestingGuard level;
    return L"D(" + differentiated_->MapleName() + L")";
}

std::wstring SymDerivativeFunction::MaximaText(const SymScalar& argument, int precision)
{
    std::wstring inner;
    if (differentiated_)
    {
        NestingGuard level;
        inner = differentiated_->MaximaText(argument, precision);
    }
    return L"'diff(" + inner + L"," + MaximaOf(argument, precision) + L")";
}

// ---------------------------------------------------------------------------------------
// Reaching a function

bool FunctionReaches(const SymFunction& from, const SymBaseFunction* target)
{
    // Named functions of one name become one when their expressions are consolidated, so
    // another object of the target's name reaches it too.
    const auto* targetGeneric = dynamic_cast<const SymGenericFunction*>(target);
    const std::wstring targetName = targetGeneric ? targetGeneric->PlainName() : std::wstring();
    std::vector<SymFunction> pending{from};
    std::unordered_set<const SymBaseFunction*> seen;
    while (!pending.empty())
    {
        SymFunction function = pending.back();
        pending.pop_back();
        SymBaseFunction* object = function.Get();
        if (!object)
            continue;
        if (object == target)
            return true;
        if (!seen.insert(object).second)
            continue;
        if (auto* derivative = dynamic_cast<SymDerivativeFunction*>(object))
        {
            pending.push_back(derivative->Differentiated());
        }
        else if (auto* generic = dynamic_cast<SymGenericFunction*>(object))
        {
            if (!targetName.empty() && generic->PlainName() == targetName)
                return true;
            pending.push_back(generic->Definition());
        }
        else if (auto* defined = dynamic_cast<SymFunctionBody*>(object))
        {
            AppliedFunctionsFunctional applied;
            SymScalar body = defined->Body();
            applied.Apply(body);
            pending.insert(pending.end(), applied.functions.begin(), applied.functions.end());
        }
    }
    return false;
}
