#pragma once

// The hand-over of free-variable values between the variable engine and whoever chooses
// them: the engine fills a record of its variables, a handler chooses values, and the engine
// applies the record back.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"

#include <cstdint>
#include <vector>

// One row per variable: its scalar (a variable node), its value and its fixed flag. The
// three vectors always have `count` entries.
struct KRVariableAssignment
{
    int count = 0;
    std::vector<SymScalar> scalars;
    std::vector<KRReal> values;
    std::vector<std::uint8_t> fixed;

    void resize(int n);
};

class KRVariableAssignmentHandler
{
public:
    virtual ~KRVariableAssignmentHandler() = default;
    // Chooses the values (and may change the fixed flags) of the record's variables.
    virtual void Assign(KRVariableAssignment& assignment) = 0;
};
