#pragma once

// A naming context for the symbolic geometry tests: names what the engine's context names
// (anything but the numbers 0 and 1) and keeps what it was handed, in order.

#include <string>
#include <vector>

#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymbolicContextBase.h"

class QualifyingNamingContext : public SymbolicContextBase
{
public:
    void Refresh() override {}
    void ClearAddedVariables() override {}
    SymScalar IntroduceAngleVariable(const SymScalar& value, int namingFlag) override
    {
        handed.push_back(value);
        flags.push_back(namingFlag);
        if (value.IsZero() || value.IsOne())
            return value;
        const std::wstring name = L"phi" + std::to_wstring(named++);
        return SymScalar(new RVIntermediateVariable(name, value), value.CachedValue());
    }

    std::vector<SymScalar> handed;
    std::vector<int> flags;
    int named = 0;
};
