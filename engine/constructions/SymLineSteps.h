#pragma once

// The symbolic twins of the numeric line steps: after the numeric line each gives its target
// a SymLine a*x + b*y + c = 0 in the figure's free variables, read from the givens' symbolic
// values on the branch the numeric step recorded. Where the step leaves the line a freedom (a
// free offset or a free direction) the line carries one new free variable of the context,
// valued so that the symbolic line evaluates to the numeric one.
//
// The steps at an angle alone, with a direction (alone or at a distance) and from an equation
// write their symbolic line even when the numeric step failed, and the target stays invalid;
// the others need a valid target. A given of the wrong kind (or a target without its symbolic
// holder) invalidates the step: the target keeps its previous symbolic value and is not marked
// recomputed.

#include "engine/constructions/LineSteps.h"
#include "engine/constructions/SymTwin.h"
#include "engine/geometry/SymLine.h"

namespace sym_line_steps {

// Writes the line into the target's holder and marks the target recomputed; false when the
// target has no holder.
bool StoreLine(SymConstruction& twin, const KRGObject& target, const SymLine& line);

} // namespace sym_line_steps

template <class NumericStep, bool NeedsValidTarget>
class SymLineTwin : public SymTwin<NumericStep>
{
public:
    using SymTwin<NumericStep>::SymTwin;

    void compute() override
    {
        NumericStep::compute();
        if (NeedsValidTarget && !has_valid_value(this->target().Get()))
            return;
        if (!ComputeSymbolic())
            this->invalidate();
    }

protected:
    // The target's symbolic line; false when a given is of the wrong kind.
    virtual bool BuildLine(SymLine& line) = 0;

    bool ComputeSymbolic() final
    {
        SymLine line;
        return BuildLine(line) && sym_line_steps::StoreLine(*this, this->target(), line);
    }
};

// At an angle to a known line, turning freely: the reference normal turned by the angle,
// with a free offset.
class SymConstructLA : public SymLineTwin<construct_l_a, false>
{
public:
    using SymLineTwin::SymLineTwin;

protected:
    bool BuildLine(SymLine& line) override;
};

// Of a given direction, moving freely: the direction's left normal with a free offset.
class SymConstructLDir : public SymLineTwin<construct_l_dir, false>
{
public:
    using SymLineTwin::SymLineTwin;

protected:
    bool BuildLine(SymLine& line) override;
};

// At a distance from one known object: through (or at the distance from) a known circ at a
// free direction, or parallel to a known line.
class SymConstructLD : public SymLineTwin<construct_l_d, true>
{
public:
    using SymLineTwin::SymLineTwin;

protected:
    bool BuildLine(SymLine& line) override;
};

// Parallel to a known line at the constraint's distance on the recorded side; the normal
// is turned round when the target's normal opposes the reference's.
class SymConstructLParallelD : public SymLineTwin<construct_l_parallel_d, true>
{
public:
    using SymLineTwin::SymLineTwin;

protected:
    bool BuildLine(SymLine& line) override;
};

// Of a given direction at a distance from a known circ.
class SymConstructLDirD : public SymLineTwin<construct_l_dir_d, false>
{
public:
    using SymLineTwin::SymLineTwin;

protected:
    bool BuildLine(SymLine& line) override;
};

// At an angle to a known line and at a distance from (or through) a known circ. Through an
// end point of a segment reference whose length the context knows, it also records the other
// end's distance from the target.
class SymConstructLAD : public SymLineTwin<construct_l_a_d, true>
{
public:
    using SymLineTwin::SymLineTwin;

protected:
    bool BuildLine(SymLine& line) override;

private:
    // Through an end of a segment reference at the constraint's angle a0.
    void RecordDerivedDistance(const SymScalar& a0);
};

// The symbolic line of the equation constraint, turned round when the step is flipped.
class SymConstructLEquation : public SymLineTwin<construct_l_equation, false>
{
public:
    using SymLineTwin::SymLineTwin;

protected:
    bool BuildLine(SymLine& line) override;
};
