#pragma once

// What the symbolic-only curve steps ask of the curves and constraints they serve: an
// equation constraint of a function graph, polar function or parametric curve hands out its
// defining expressions; such a curve takes a new definition and rebuilds its symbolic form;
// a locus rebuilds its symbolic curve from its tracer. The symbolic objects implement them;
// a step reaches each by a checked cast of the graph object.

#include "engine/core/SymScalar.h"

// An equation constraint: its defining expressions in member order (two for function graphs
// and polar functions, three for parametric curves).
class SymCurveEquationBase
{
public:
    virtual int DefiningCount() const = 0;
    // The expression at 0 <= index < DefiningCount().
    virtual SymScalar DefiningExpression(int index) const = 0;

protected:
    SymCurveEquationBase() = default;
    SymCurveEquationBase(const SymCurveEquationBase&) = default;
    SymCurveEquationBase& operator=(const SymCurveEquationBase&) = default;
    virtual ~SymCurveEquationBase() = default;
};

// A curve defined by expressions. A function graph or polar function takes two, a parametric
// curve three; the form a curve does not have stops as unfinished.
class SymGDefinedCurveBase
{
public:
    virtual void SetDefinition(const SymScalar& first, const SymScalar& second);
    virtual void SetDefinition(const SymScalar& first, const SymScalar& second, const SymScalar& third);

protected:
    SymGDefinedCurveBase() = default;
    SymGDefinedCurveBase(const SymGDefinedCurveBase&) = default;
    SymGDefinedCurveBase& operator=(const SymGDefinedCurveBase&) = default;
    virtual ~SymGDefinedCurveBase() = default;
};

// A locus: rebuilds its symbolic curve from its tracer's current symbolic position; false
// when it could not.
class SymGLocusBase
{
public:
    virtual bool Recompute() = 0;

protected:
    SymGLocusBase() = default;
    SymGLocusBase(const SymGLocusBase&) = default;
    SymGLocusBase& operator=(const SymGLocusBase&) = default;
    virtual ~SymGLocusBase() = default;
};
