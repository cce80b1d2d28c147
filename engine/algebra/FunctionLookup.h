#pragma once

// The registry of the user's functions by name, the placeholder shapes that a function
// nobody defined is drawn with, and the walks that make every application and definition in
// an expression refer to the one registered function of its name.

#include "engine/algebra/UserFunctions.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalarFunctionals.h"

#include <map>
#include <string>

class SymFunctionLookupMap
{
public:
    virtual ~SymFunctionLookupMap() = default;

    // The function registered under the name text; an empty handle and false when absent.
    SymFunction Find(const std::wstring& name, bool& found) const;
    // Gives the function its placeholder (DefinePlaceholder), then registers it under its
    // name text unless that name is taken; true when it registered it.
    bool Add(const SymFunction& function);
    // A generic function not yet defined gets the placeholder of its window's shape, built
    // with n = the number of functions registered so far. Anything else is left alone.
    void DefinePlaceholder(const SymFunction& function);
    // The registered functions in name order, into consecutive elements from `out`.
    template <class OutputIterator>
    void CopyFunctions(OutputIterator out) const
    {
        for (const auto& [name, function] : functions_)
            *out++ = function;
    }
    int Count() const { return static_cast<int>(functions_.size()); }

private:
    std::map<std::wstring, SymFunction> functions_;
};

// Placeholder bodies over a new parameter variable "X" of value 0 and coefficient variables
// named name[a], name[b], ... holding the coefficients computed for the name, the number n
// and the window: argument bounds [argumentLow, argumentHigh], value bounds [valueLow,
// valueHigh]. Successive n give different shapes in the same window.
// a·sin(b·X + c) + d.
SymFunction MakePeriodicPlaceholder(const std::wstring& name, int n, const KRReal& argumentLow,
                                    const KRReal& argumentHigh, const KRReal& valueLow, const KRReal& valueHigh);
// ±((X - a)^2/4 + b)·exp(-((X·k)^2)) + u·X + v, negated for odd n.
SymFunction MakeBumpPlaceholder(const std::wstring& name, int n, const KRReal& argumentLow,
                                const KRReal& argumentHigh, const KRReal& valueLow, const KRReal& valueHigh);
// The constant c (a real leaf) over the parameter "X".
SymFunction MakeConstantFunction(const KRReal& c);
// When the expression's top node applies a generic function, that function's window becomes
// the given one; otherwise nothing.
void SetPlaceholderWindow(const SymScalar& expression, const ValueQuad& window);

// Makes each application hold the function its own function consolidates to in the map.
class FunctionConsolidationFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit FunctionConsolidationFunctional(SymFunctionLookupMap& map) : map_(map) {}
    void Visit(SymScalar& handle) override;

private:
    SymFunctionLookupMap& map_;
};

// A definition whose left side applies a function installs that function's definition into
// the registered function of the same name.
class FunctionDefinitionConsolidationFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit FunctionDefinitionConsolidationFunctional(SymFunctionLookupMap& map) : map_(map) {}
    void Visit(SymScalar& handle) override;

private:
    SymFunctionLookupMap& map_;
};

// Appends the name text of every named (generic) function applied in the expression, each
// name once.
class FunctionNameListFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit FunctionNameListFunctional(CEStringList& names) : names_(names) {}
    void Visit(SymScalar& handle) override;

private:
    CEStringList& names_;
};
