#pragma once

// The common form of a symbolic twin: the numeric step followed by the symbolic part. The
// twin is made from the algorithms object and then exactly the numeric step's arguments.
// Its compute runs the numeric step first; only a target that came out valid gets its
// symbolic value, computed on the branch the numeric step recorded and read from the
// givens' symbolic values. A symbolic failure invalidates the step. Either way the target is
// marked recomputed in this pass, so that the relaxed constraints at it are refreshed; a
// numeric failure leaves the symbolic value and that mark alone. After compute the twin
// hands its relaxed constraints to the context (SymConstruction::NotifyChangedEdges).

#include "engine/solver/Construction.h"
#include "engine/solver/SymConstruction.h"

#include <utility>

template <class NumericStep>
class SymTwin : public NumericStep, public SymConstruction
{
public:
    template <class... Arguments>
    explicit SymTwin(SymGeometryAlgorithms* symbolicAlgorithms, Arguments&&... arguments)
        : NumericStep(std::forward<Arguments>(arguments)...), SymConstruction(symbolicAlgorithms)
    {
    }

    void compute() override
    {
        NumericStep::compute();
        const KRGObject target = this->target();
        if (!has_valid_value(target.Get()))
            return;
        if (!ComputeSymbolic())
            this->invalidate();
        target->set_plan_flag(plan_flag::Recomputed, true);
    }

    void notify_context() override { NotifyChangedEdges(this->target()); }

    // The numeric step alone. Which twins may use it says HasNumericPath, answered by each
    // twin whose compute is this one's.
    void compute_numeric() override { NumericStep::compute(); }

protected:
    // Writes the target's symbolic value; false when the symbolic computation failed.
    virtual bool ComputeSymbolic() = 0;
};
