#pragma once

// A symbolic context for the angle engine's tests: it hands out variables named theta1,
// theta2, ... holding the values asked for, and remembers them in order.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymbolicContextBase.h"

#include <string>
#include <vector>

class AngleTestContext : public SymbolicContextBase
{
public:
    void Refresh() override { ++refreshes; }
    void ClearAddedVariables() override { ++clears; }
    SymScalar NewThetaVariable(const KRReal& value) override
    {
        made.emplace_back(L"theta" + std::to_wstring(made.size() + 1), value, false);
        return made.back();
    }

    std::vector<SymScalar> made;
    int refreshes = 0;
    int clears = 0;
};
