#pragma once

// Doubles for the symbolic conic tests: an algorithms object that intersects and projects
// with the line formulas (its real operations belong to the constructions), and naming
// contexts that name every value or cancel after a number of names.

#include <string>
#include <vector>

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymbolicContextBase.h"

class LineFormulaAlgorithms : public SymGeometryAlgorithms
{
public:
    explicit LineFormulaAlgorithms(SymbolicContextBase* symbolicContext = nullptr)
        : SymGeometryAlgorithms(symbolicContext)
    {
    }

    SymPoint IntersectLines(const SymLine& L1, const SymLine& L2) override
    {
        SymScalar D = L1.GetA() * L2.GetB() - L1.GetB() * L2.GetA();
        return SymPoint(((-L2.GetB()) * L1.GetC() + L1.GetB() * L2.GetC()) / D,
                        (L2.GetA() * L1.GetC() - L1.GetA() * L2.GetC()) / D);
    }

    SymPoint FootOfPerpendicular(const SymVector& P, const SymLine& L) override
    {
        SymScalar a = L.GetA(), b = L.GetB(), c = L.GetC();
        SymScalar q = a * a + b * b;
        return SymPoint((b * b * P.GetX() - a * b * P.GetY() - a * c) / q,
                        (a * a * P.GetY() - a * b * P.GetX() - b * c) / q);
    }

    int IntersectQuadraticFormLine(const SymQuadraticForm& form, const SymScalar& a, const SymScalar&,
                                   const SymScalar&, SymVector& P1, SymVector&, int& fail) override
    {
        lastA33 = form.GetA33();
        lastA = a;
        P1 = SymPoint(SymScalar(7), SymScalar(8));
        fail = 0;
        return 1;
    }

    SymScalar lastA33;
    SymScalar lastA;
};

// Names every value "q" + a counter.
class CountingNamingContext : public SymbolicContextBase
{
public:
    void Refresh() override {}
    void ClearAddedVariables() override {}
    SymScalar IntroduceAngleVariable(const SymScalar& value, int namingFlag) override
    {
        flags.push_back(namingFlag);
        named.push_back(value);
        if (cancelAfter >= 0 && static_cast<int>(named.size()) > cancelAfter)
            throw AlgebraCancel::Exception();
        return SymScalar(new RVIntermediateVariable(L"q" + std::to_wstring(named.size()), value), value.CachedValue());
    }

    std::vector<SymScalar> named;
    std::vector<int> flags;
    // A cancel arrives with the name after this many; -1 never.
    int cancelAfter = -1;
};
