#pragma once

// Three plan steps that exist only symbolically: an ellipse from the end of its first axis
// and a tangent line or a point on it (its centre left free), the recomputation of a locus
// once its driver is known, and the hand-over of an equation constraint's defining
// expressions to its function graph, polar function or parametric curve.
//
// Each marks its target recomputed in the pass. The ellipse and the locus are marked valid
// on every compute, so that a pass with an invalid given is never final. The function
// equation step reads the equation on every run, so an edited expression changes the curve
// without a new plan; it neither sets nor checks the curve's numeric value. Without an
// equation edge it hands nothing over: the curve keeps the expressions it has.

#include "engine/solver/Construction.h"
#include "engine/solver/SymConstruction.h"

// An ellipse from the end P0 of its first axis and a line it touches (an ellipse-tangency
// constraint) or a point Q on it (any other constraint). The centre becomes a new free point
// at the ellipse's current centre on every compute; a negative or infinite second-axis
// square is not tested for.
class SymConstructEllipseAxT : public construction, public SymConstruction
{
public:
    SymConstructEllipseAxT(SymGeometryAlgorithms* algorithms, gobject* ellipse, edge* axisEdge, edge* secondEdge);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void notify_context() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject axis_edge;
    KRGObject second_edge;
    KRGObject axis_point;
    KRGObject second_object;

protected:
    KRGObject target_;
};

class SymConstructLocus : public construction, public SymConstruction
{
public:
    SymConstructLocus(SymGeometryAlgorithms* algorithms, gobject* locus, edge* drivingEdge);

    int ready() const override;
    void invalidate() override;
    // The locus rebuilds its curve from its tracer; a target that is no locus fails.
    void compute() override;
    void notify_context() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject driving_edge;
    KRGObject driver;

protected:
    KRGObject target_;
};

class SymConstructFunctionEquation : public construction, public SymConstruction
{
public:
    SymConstructFunctionEquation(SymGeometryAlgorithms* algorithms, gobject* curve, edge* equationEdge);

    void invalidate() override;
    // By the curve's type code: a function graph or polar function takes (second, first), a
    // parametric curve (first, second, third); loci, envelopes and others are only flagged.
    void compute() override;
    void notify_context() override;
    void mark_target() override;
    KRGObject target() const override { return target_; }

    KRGObject equation_edge;

protected:
    KRGObject target_;
};
