#pragma once

// The mixins every symbolic object of the figure carries beside its graph class.
//
// ControlledVisibilityVertex holds the object's visibility condition: an expression in the
// user's variables that shows the object where it is not 0. A condition with free variables
// is carried in the variable engine by an expression vertex, whose value the engine keeps
// current; one without (a constant) is evaluated directly. It is a virtual base, built once
// by the most-derived class, so that an object with several symbolic parts (a circle is both
// a circ and a curve) has one condition.
//
// SymGeomObj gives the object the facade's shared SymGeometryAlgorithms (not owned; every
// twin of one facade and its construction steps share it).
//
// SymVisibleVertex<Graph> is a graph class with the visibility protocol: it forwards the
// graph object's condition hooks (GraphObject.h) to the ControlledVisibilityVertex part.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/solver/GraphObject.h"

#include <cstdint>

class SymGeometryAlgorithms;
class SymScalarFunctional;
class SymScalarList;
class VariableEngine;

class ControlledVisibilityVertex
{
public:
    // Always visible: no condition (the integer 0), no vertex.
    ControlledVisibilityVertex() = default;
    // The condition belongs to its object: copies of a symbolic value never take it.
    ControlledVisibilityVertex(const ControlledVisibilityVertex&) = delete;
    ControlledVisibilityVertex& operator=(const ControlledVisibilityVertex&) = delete;
    virtual ~ControlledVisibilityVertex() = default;

    virtual SymScalar& GetCondition() { return condition_; }
    // The condition's cached value, also handed to its node.
    virtual void SetConditionValue(const KRReal& value);
    // The value of a satisfied condition.
    virtual KRReal VisibleValue() const { return KRReal(1.0); }

    // Makes the condition use the engine's variables and, when it has free variables, gives
    // it an expression vertex there, which is then pushed. A condition without free variables
    // gets none (and a vertex of an earlier attachment is let go).
    void AttachCondition(VariableEngine& engine);
    // The condition takes its vertex's value, or is evaluated when it has no vertex.
    void UpdateCondition(VariableEngine& engine);
    // Pins the vertex to the visible value; 0 when there is no vertex, else 1.
    int PushCondition(VariableEngine& engine);
    // Moves the vertex to the end of the engine's list and holds it there.
    void RequeueCondition(VariableEngine& engine);
    // For a condition of exactly one plain variable: appends a variable of that name holding
    // a value in [0, 1] (or nearby) at which the condition is 1. Otherwise nothing.
    void SolveCondition(SymScalarList& assignments);
    bool HasConditionVertex() const { return static_cast<bool>(conditionVertex_); }
    // The functional walks the condition in place.
    void VisitCondition(SymScalarFunctional& functional);
    void SetCondition(const SymScalar& condition);
    // Always visible again; the condition is kept.
    void ClearCondition() { hasCondition_ = 0; }
    // Without a condition true; otherwise whether the condition's cached number is not 0.
    bool IsVisible() const;
    // Recomputes the condition's numbers and stores its value.
    void EvaluateCondition();

    bool HasCondition() const { return hasCondition_ != 0; }
    const KRGObject& ConditionVertex() const { return conditionVertex_; }

private:
    std::uint8_t hasCondition_ = 0;
    SymScalar condition_;
    KRGObject conditionVertex_;
};

class SymGeomObj : public virtual ControlledVisibilityVertex
{
public:
    SymGeometryAlgorithms* Algorithms() const { return algorithms_; }
    // Null when the facade that owned the algorithms is gone.
    void SetAlgorithms(SymGeometryAlgorithms* algorithms) { algorithms_ = algorithms; }

protected:
    explicit SymGeomObj(SymGeometryAlgorithms* algorithms = nullptr) : algorithms_(algorithms) {}
    // The algorithms pointer only; the condition stays with its object.
    SymGeomObj(const SymGeomObj& other) : ControlledVisibilityVertex(), algorithms_(other.algorithms_) {}
    SymGeomObj& operator=(const SymGeomObj&) { return *this; }

private:
    SymGeometryAlgorithms* algorithms_;
};

// A graph class whose condition hooks reach its ControlledVisibilityVertex part.
template <class Graph>
class SymVisibleVertex : public Graph, public virtual ControlledVisibilityVertex
{
public:
    using Graph::Graph;

    void AttachSymbolic(VariableEngine& engine) override { AttachCondition(engine); }
    void UpdateSymbolic(VariableEngine& engine) override { UpdateCondition(engine); }
    void PushSymbolic(VariableEngine& engine) override { PushCondition(engine); }
    void RequeueSymbolic(VariableEngine& engine) override { RequeueCondition(engine); }
    void SolveVisibility(SymScalarList& assignments) override { SolveCondition(assignments); }
    bool HasExpressionVertex() const override { return HasConditionVertex(); }
    void VisitSymbolic(SymScalarFunctional& functional) override { VisitCondition(functional); }
    void SetVisibilityCondition(const SymScalar& condition) override { SetCondition(condition); }
    void ClearVisibilityCondition() override { ClearCondition(); }
    bool IsVisible() const override { return ControlledVisibilityVertex::IsVisible(); }
};
