#pragma once

// The document's variables and functions as it hands them to the variable engine: flat
// arrays indexed from 0. The document fills a VariableArray (Resize, then per variable its
// node, value, mode byte and range), the engine takes it (VariableEngine::SetVariables), and
// the document reads the solved values back. The mode byte says whether the variable is
// held constant (non-zero) or free (0); the engine compares it with each variable vertex's
// own, so every byte is 0 from Resize on, never left as it happened to be.
//
// The arrays are filled from documents: an index outside the count is ignored (a getter
// answers false, an empty name or an empty handle; a setter changes nothing).

#include "engine/algebra/UserFunctions.h"
#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/core/VariableValues.h"

#include <cstdint>
#include <vector>

class VariableArray : public VariableValues
{
public:
    // No entries.
    VariableArray() = default;
    ~VariableArray() override = default;

    // Drops every entry, then holds n integer-0 scalars with mode bytes 0 (n below 0: none).
    void Resize(int n);
    int Count() const override { return static_cast<int>(values_.size()); }

    // The variable node of entry i (a plain variable, RVVariable).
    void SetVariable(int i, const SymScalar& variable);
    SymScalar GetVariable(int i) const;
    // The variable's name; empty when entry i holds no variable.
    KRName GetName(int i) const override;
    // The number the variable's node holds; the out value is untouched for a bad index.
    void GetValue(int i, KRReal& value) const override;
    void SetValue(int i, const KRReal& value);
    // False when the variable has no range; otherwise both bounds.
    bool GetRange(int i, KRReal& lower, KRReal& upper) const;
    void SetRange(int i, const KRReal& lower, const KRReal& upper);
    void SetMode(int i, std::uint8_t mode);
    std::uint8_t GetMode(int i) const;
    // Neither excluded nor bound (an entry without a variable is not adjustable).
    bool IsAdjustable(int i) const;

private:
    bool Valid(int i) const { return i >= 0 && i < Count(); }

    std::vector<SymScalar> values_;
    std::vector<std::uint8_t> modes_;
};

class FunctionArray
{
public:
    // No entries.
    FunctionArray() = default;
    ~FunctionArray() = default;

    // Drops every handle, then holds n empty ones (n below 0: none).
    void Resize(int n);
    int Count() const { return static_cast<int>(functions_.size()); }

    void SetFunction(int i, const SymFunction& function);
    SymFunction GetFunction(int i) const;
    // Empty for an empty handle.
    KRName GetName(int i) const;
    // The function's definition (its body); empty for an empty handle.
    SymFunction GetDefinition(int i) const;
    // A named function (kind 3) takes the definition; any other kind is left as it is. Answers
    // the function's kind (-1 for a bad index or an empty handle).
    int SetDefinition(int i, const SymFunction& definition);

private:
    bool Valid(int i) const { return i >= 0 && i < Count(); }

    std::vector<SymFunction> functions_;
};
