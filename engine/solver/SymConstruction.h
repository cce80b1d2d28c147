#pragma once

// The symbolic side of a plan step. A symbolic twin derives first from its numeric step and
// then from this; it computes its target's number, then its defining expressions through
// the engine's one algorithms object, whose context names values and makes free variables.
// The angle engine's steps have only a context. Neither is owned: both outlive every plan
// that refers to them.
//
// After a step computed its target, NotifyChangedEdges hands the relaxed constraints at the
// target to the context for re-evaluation: a relaxed constraint is no longer imposed and
// its value is a measurement, refreshed once both of its ends have their new symbolic values
// in this pass (the step of the later end queues it; a one-ended constraint at once).

#include "engine/core/SymScalar.h"
#include "engine/solver/GraphObject.h"

class SymbolicContextBase;
class SymbolicStepContext;
class SymGeometryAlgorithms;

class SymConstruction
{
public:
    explicit SymConstruction(SymbolicContextBase* symbolicContext) : context_(symbolicContext) {}
    // Keeps the algorithms object and its context.
    explicit SymConstruction(SymGeometryAlgorithms* symbolicAlgorithms);
    SymConstruction(const SymConstruction&) = delete;
    SymConstruction& operator=(const SymConstruction&) = delete;
    virtual ~SymConstruction() = default;

    SymGeometryAlgorithms* algorithms() const { return algorithms_; }
    SymbolicContextBase* GetContext() const { return context_; }
    // The context as a step context (a checked cast that stops loudly when it is not one).
    SymbolicStepContext& step_context() const;

    // Whether the step's compute_numeric sets the target's number exactly as its compute does
    // and leaves every symbolic value and the context alone. Only a step class that provides
    // such a path (and whose subclasses do not change compute) answers true.
    virtual bool HasNumericPath() const { return false; }

    // Every relaxed constraint at the target whose other end is missing or already has its
    // symbolic value of this pass (plan flag Recomputed) is noted as stale in the context.
    virtual void NotifyChangedEdges(KRGObject target);

    // --- the offsets of circ constraints (concentric circs, circs from three distances) ---
    // The part of the centre distance a distance-like constraint implies that is not the
    // target's radius, from the given at its other end: CircEdgeOffset for a given circ,
    // LineEdgeOffset for a given line or segment, the number 0 otherwise. The target does not
    // enter the result.
    SymScalar EdgeOffset(const edge& e, const gobject& target, const gobject& given, int side);
    // The constraint's symbolic value; measured from the given's circumference it is negated
    // on side >= 0 (inside) and the given's symbolic radius is added.
    SymScalar CircEdgeOffset(const edge& e, const gobject& given, int side);
    // The constraint's symbolic value.
    SymScalar LineEdgeOffset(const edge& e);

private:
    SymGeometryAlgorithms* algorithms_ = nullptr;
    SymbolicContextBase* context_;
};
