#pragma once

// The name spaces through which the facade's variable-name generators avoid the names of the
// user's variables and functions: a name is used while the variable engine's scalar map (or
// function map) holds an entry of that name. They reserve nothing.
//
// They read the engine's maps at each question rather than keep a pointer to a map, because
// the engine replaces its maps when it is reset (VariableEngine::Clear). The engine is not
// owned and must outlive the space.

#include "engine/core/NameSpace.h"

class VariableEngine;

class SymScalarLookupMapNameSpace : public NameSpace
{
public:
    explicit SymScalarLookupMapNameSpace(const VariableEngine& engine) : engine_(engine) {}

    bool IsUsed(const KRName& name) const override;

private:
    const VariableEngine& engine_;
};

class SymFunctionLookupMapNameSpace : public NameSpace
{
public:
    explicit SymFunctionLookupMapNameSpace(const VariableEngine& engine) : engine_(engine) {}

    bool IsUsed(const KRName& name) const override;

private:
    const VariableEngine& engine_;
};
