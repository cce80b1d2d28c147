#include "engine/algebra/FunctionLookup.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"

namespace
{
SymScalar ParameterInFunctionLookup()
{
    return SymScalar(KRName(std::wstring(L"X")), KRReal(0.0), false);
}

// name[letter], holding the coefficient's value.
SymScalar Coefficient(const std::wstring& name, const wchar_t* letter, const KRReal& value)
{
    return SymScalar(KRName(name, letter), value, false);
}

SymFunction BodyFunction(const SymScalar& body, const SymScalar& parameter)
{
    return SymFunction(new SymFunctionBody(body, parameter));
}
} // namespace

// ---------------------------------------------------------------------------------------
// SymFunctionLookupMap

SymFunction SymFunctionLookupMap::Find(const std::wstring& name, bool& found) const
{
    auto entry = functions_.find(name);
    found = entry != functions_.end();
    return found ? entry->second : SymFunction();
}

bool SymFunctionLookupMap::Add(const SymFunction& function)
{
    if (!function)
        return false;
    std::wstring name = function->PlainName();
    DefinePlaceholder(function);
    return functions_.emplace(name, function).second;
}

void SymFunctionLookupMap::DefinePlaceholder(const SymFunction& function)
{
    if (!function || function->Kind() != FunctionKind::Generic)
        return;
    auto* generic = static_cast<SymGenericFunction*>(function.Get());
    if (generic->IsDefined())
        return;
    const ValueQuad& window = generic->Window();
    int n = Count();
    std::wstring name = generic->PlainName();
    SymFunction placeholder =
        window.kind == 2 ? MakePeriodicPlaceholder(name, n, window.first.lower, window.first.upper,
                                                   window.second.lower, window.second.upper)
                         : MakeBumpPlaceholder(name, n, window.first.lower, window.first.upper, window.second.lower,
                                               window.second.upper);
    generic->Define(placeholder);
}

// ---------------------------------------------------------------------------------------
// Placeholders

SymFunction MakePeriodicPlaceholder(const std::wstring& name, int n, const KRReal& argumentLow,
                                    const KRReal& argumentHigh, const KRReal& valueLow, const KRReal& valueHigh)
{
    KRReal t = KRReal(1.2) * KRReal(n);
    KRReal p = KRReal(0.7) * KRReal(n) - KRReal(2.0);
    KRReal halfHeight = (valueHigh - valueLow) * KRReal(0.5);
    KRReal middle = (valueHigh + valueLow) * KRReal(0.5);
    KRReal a = (KRReal(0.25) * cos(t) + KRReal(0.75)) * halfHeight;
    KRReal b = (sin(p) + KRReal(2.0)) * ((argumentHigh - argumentLow) * KRReal(0.25)).Reciprocal();
    KRReal c = p;
    KRReal d = sin(p) * halfHeight + middle;

    SymScalar x = ParameterInFunctionLookup();
    SymScalar inner = Coefficient(name, L"b", b) * x;
    inner = inner + Coefficient(name, L"c", c);
    SymScalar body = Coefficient(name, L"a", a) * sin(inner, false);
    body = body + Coefficient(name, L"d", d);
    return BodyFunction(body, x);
}

SymFunction MakeBumpPlaceholder(const std::wstring& name, int n, const KRReal& argumentLow,
                                const KRReal& argumentHigh, const KRReal& valueLow, const KRReal& valueHigh)
{
    KRReal t = KRReal(1.2) * KRReal(n);
    KRReal p = KRReal(0.7) * KRReal(n) - KRReal(2.0);
    KRReal quarterWidth = (argumentHigh - argumentLow) * KRReal(0.25);
    KRReal halfHeight = (valueHigh - valueLow) * KRReal(0.5);
    KRReal a = (cos(t) - KRReal(1.0)) * quarterWidth + (argumentHigh + argumentLow) * KRReal(0.5);
    KRReal b = sin(t) * halfHeight + (valueHigh + valueLow) * KRReal(0.5);
    KRReal k = KRReal(0.5) * sqrt(quarterWidth).Reciprocal();
    KRReal u = cos(t * KRReal(2.0) - KRReal(1.0));
    KRReal v = sin(p * KRReal(2.0) - KRReal(1.0)) * halfHeight;

    SymScalar x = ParameterInFunctionLookup();
    SymScalar bump = pow(x - Coefficient(name, L"a", a), SymScalar(2));
    bump = bump / SymScalar(4);
    bump = bump + Coefficient(name, L"b", b);
    if (n % 2 != 0)
        bump = -bump;
    SymScalar scaled = x * Coefficient(name, L"k", k);
    SymScalar bell = exp(-pow(scaled, SymScalar(2)));
    SymScalar body = bump * bell;
    body = body + Coefficient(name, L"u", u) * x;
    body = body + Coefficient(name, L"v", v);
    return BodyFunction(body, x);
}

SymFunction MakeConstantFunction(const KRReal& c)
{
    return BodyFunction(SymScalar(new RVReal(c)), ParameterInFunctionLookup());
}

void SetPlaceholderWindow(const SymScalar& expression, const ValueQuad& window)
{
    FunctionApplication* application = FunctionApplication::From(expression.Node());
    if (!application || !application->Function() || application->Function()->Kind() != FunctionKind::Generic)
        return;
    static_cast<SymGenericFunction*>(application->Function().Get())->SetWindow(window);
}

// ---------------------------------------------------------------------------------------
// Walks

void FunctionConsolidationFunctional::Visit(SymScalar& handle)
{
    FunctionApplication* application = FunctionApplication::From(handle.Node());
    if (!application || !application->Function())
        return;
    application->SetFunction(application->Function()->Consolidate(map_));
}

void FunctionDefinitionConsolidationFunctional::Visit(SymScalar& handle)
{
    FunctionDefinition* definition = FunctionDefinition::From(handle.Node());
    if (!definition)
        return;
    FunctionApplication* left = FunctionApplication::From(definition->Left().Node());
    if (!left || !left->Function())
        return;
    SymFunction installed = left->Function()->Definition();
    bool found = false;
    SymFunction registered = map_.Find(left->Function()->PlainName(), found);
    if (found && registered)
        registered->Define(installed);
}

void FunctionNameListFunctional::Visit(SymScalar& handle)
{
    FunctionApplication* application = FunctionApplication::From(handle.Node());
    if (!application || !application->Function() || application->Function()->Kind() != FunctionKind::Generic)
        return;
    std::wstring name = application->Function()->PlainName();
    if (!names_.Contains(name))
        names_.Append(name);
}
