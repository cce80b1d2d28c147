#pragma once

// A result: a value with the settings chosen for showing and refining it, a display name,
// the index of the background job that made it and its evaluation status; and the
// document's table of finished results, kept in the transport form of their values.

#include "document/evaluation/ktResultSettings.h"
#include "document/evaluation/ktValue.h"
#include "engine/core/KRName.h"

#include <wx/string.h>

#include <cstdint>
#include <map>

namespace ktResultStatus
{
enum : int { None = 0, Pending = 1, Partial = 2, Complete = 3 };
}

class ktResult
{
public:
    // Settings from the application defaults, no name, index -1, status none.
    ktResult() = default;
    // The value as both first and current value.
    ktResult(const ktValue& value, int status);
    explicit ktResult(int status);

    void SetSettings(const ktResultSettings& newSettings) { settings = newSettings; }
    ktValue GetValue() const { return currentValue; }
    // The next job index from a process-wide counter.
    void AssignIndex();

    ktResultSettings settings;
    KRName name;
    std::int32_t index = -1;
    // The unrefined expression, once set.
    ktValue firstValue;
    ktValue currentValue;
    std::int32_t status = ktResultStatus::None;
    // A message carried with the result (a circular reference, for instance).
    wxString text;
};

// A result made from a bare expression, as a value label shows one: no name, index -1, the
// expression in form 0 as both first and current value.
class ktMeasurementResult : public ktResult
{
public:
    ktMeasurementResult(const SymExpression& expression, int status) : ktResult(ktValue(expression, 0), status) {}
};

// The finished results of a document by job index. Main thread only.
class ktResultTable
{
public:
    // A default result for -1, an absent index or a record without buffer; otherwise a
    // complete result whose first and current values are rebuilt from the record.
    ktResult Lookup(std::int32_t index) const;
    // Replaces any entry of the index; -1 is ignored.
    void Store(std::int32_t index, const ktSerializedValue& record);

private:
    std::map<std::int32_t, ktSerializedValue> entries_;
};

// The name a value stands for: a scalar variable's name, or for a vector or point whose
// coordinates are the variables Bₚₓ and Bₚᵧ (same base B, subscripts equal but for their
// last characters x and y) the name Bₚ, or B when p is empty. Otherwise `name` is left as
// it was.
void GetExpressionName(const SymExpression& expression, KRName& name);
