#pragma once

// What the curve-approximation steps read and write of a symbolic curve approximation: its
// parametrisation as expressions (start parameter T0, step D, end parameter and the flag that
// says the end parameter is what was given) and the sample arithmetic over its symbolic
// count. Sample i lies on the base curve at T0 + I*D, I the symbolic index. The symbolic
// approximation is its own graph vertex, so a step reaches this part by a checked cast.
//
// Indices come from documents: AcceptsIndex guards every symbolic index before a step uses it.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"

#include <cstdint>

class SymGCurveApproximationBase
{
public:
    // The symbolic sample count N.
    virtual SymScalar SampleCountScalar() const = 0;
    // The index for i >= 0; else N + i, plus 1 when the approximation is open.
    virtual SymScalar SymbolicIndex(std::int32_t index) const = 0;
    // The raw index is at most the largest index and at least 0 (closed) or -1 (open).
    virtual bool AcceptsIndex(std::int32_t index) const = 0;
    // The base curve's symbolic point of the sample with the symbolic index: at T0 + I*D, an
    // arc's samples too.
    virtual SymPoint SamplePoint(const SymScalar& index) = 0;

    const SymScalar& StartParameter() const { return start_; }
    const SymScalar& ParameterStep() const { return step_; }
    const SymScalar& EndParameter() const { return end_; }
    bool HasEndParameter() const { return has_end_; }
    void SetStartParameter(const SymScalar& t0) { start_ = t0; }
    // The step form: the end parameter no longer counts.
    void SetParameterStep(const SymScalar& d)
    {
        step_ = d;
        has_end_ = false;
    }
    // The end-parameter form: the step follows as U - T0.
    void SetEndParameter(const SymScalar& u);

protected:
    // Copyable, so that a class implementing it keeps its own copy rules.
    SymGCurveApproximationBase() = default;
    SymGCurveApproximationBase(const SymGCurveApproximationBase&) = default;
    SymGCurveApproximationBase& operator=(const SymGCurveApproximationBase&) = default;
    virtual ~SymGCurveApproximationBase() = default;

private:
    SymScalar start_{0};
    SymScalar step_{0};
    SymScalar end_{0};
    bool has_end_ = false;
};
