#pragma once

// What the expression kernel reads of the document's variables as the engine hands them
// over: for each entry, its name and its current number. The variable engine's
// VariableArray (engine/solver) implements it.

#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"

class VariableValues
{
public:
    virtual ~VariableValues() = default;
    virtual int Count() const = 0;
    // 0 <= i < Count().
    virtual KRName GetName(int i) const = 0;
    virtual void GetValue(int i, KRReal& value) const = 0;
};
