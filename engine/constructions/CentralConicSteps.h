#pragma once

// Plan steps that fix a conic vertex from points known to lie on it and from its foci. A
// conic has five degrees of freedom; where the givens fix fewer, the step keeps the rest
// from the target's current conic (its foci, centre, focal size or axis direction), so that
// a drag moves the conic as little as the givens allow. The branch between the central rules
// and the parabola rules follows the live kind of the current conic; the kind recorded at
// planning only chooses between ellipse and hyperbola in the builders. A current conic of a
// kind other than ellipse, hyperbola or parabola is already unusable: the steps that read
// the kind replace it by the default conic, from which the next pass recovers.
//
// These steps are made only as the numeric part of their symbolic twins. Knowns are bound by
// pick_branch; until then they read as not valid. A step that cannot compute, or whose
// result is not finite, clears the target's valid bits and leaves its conic as it was.

#include "engine/solver/Construction.h"

class s_ellipse;

// The frame every conic step shares: compute and solvable go through compute_value, which
// fills a default conic and answers 0, or answers 1 when it cannot.
class conic_value_step : public construction
{
public:
    explicit conic_value_step(gobject* targetObject);

    // The target's valid bits only; solved and was_solved stay.
    void invalidate() override;
    void compute() override;
    bool solvable() override;
    void mark_target() override;
    KRGObject target() const override { return target_; }

protected:
    virtual int compute_value(s_ellipse& out) = 0;
    // What mark_target writes: the free parameters the planning counts for the step.
    virtual int marked_freedom() const { return 0; }
    // The target's conic, the default conic when the target holds none.
    s_ellipse old_conic() const;
    // compute's work: stores a finite new conic, or invalidates; true on success.
    bool store_value();

    KRGObject target_;
};

class construct_central_conic_oncurve : public conic_value_step
{
public:
    construct_central_conic_oncurve(gobject* targetObject, edge* curveEdge, int conicKind);

    int ready() const override;
    void pick_branch() override;

    KRGObject curve_edge;
    KRGObject point;
    int conic_kind;

private:
    int compute_value(s_ellipse& out) override;
};

class construct_central_conic_oncurve2 : public conic_value_step
{
public:
    construct_central_conic_oncurve2(gobject* targetObject, edge* curveEdge1, edge* curveEdge2);

    int ready() const override;
    bool solvable() override { return true; }
    void pick_branch() override;

    KRGObject curve_edge1, curve_edge2;
    KRGObject point1, point2;

private:
    int compute_value(s_ellipse& out) override;
    int marked_freedom() const override { return 2; }
};

class construct_central_conic_oncurve3 : public conic_value_step
{
public:
    construct_central_conic_oncurve3(gobject* targetObject, edge* curveEdge1, edge* curveEdge2, edge* curveEdge3);

    int ready() const override;
    bool solvable() override { return true; }
    void pick_branch() override;

    KRGObject curve_edge1, curve_edge2, curve_edge3;
    KRGObject point1, point2, point3;

private:
    int compute_value(s_ellipse& out) override;
    int marked_freedom() const override { return 2; }
};

class construct_central_conic_oncurve4 : public conic_value_step
{
public:
    construct_central_conic_oncurve4(gobject* targetObject, edge* curveEdge1, edge* curveEdge2, edge* curveEdge3,
                                     edge* curveEdge4);

    int ready() const override;
    bool solvable() override { return true; }
    void pick_branch() override;

    KRGObject curve_edge1, curve_edge2, curve_edge3, curve_edge4;
    KRGObject point1, point2, point3, point4;

private:
    int compute_value(s_ellipse& out) override;
    int marked_freedom() const override { return 1; }
};

class construct_central_conic_oncurve5 : public conic_value_step
{
public:
    construct_central_conic_oncurve5(gobject* targetObject, edge* curveEdge1, edge* curveEdge2, edge* curveEdge3,
                                     edge* curveEdge4, edge* curveEdge5);

    int ready() const override;
    bool solvable() override { return true; }
    void pick_branch() override;

    KRGObject curve_edge1, curve_edge2, curve_edge3, curve_edge4, curve_edge5;
    KRGObject point1, point2, point3, point4, point5;

private:
    int compute_value(s_ellipse& out) override;
};

class construct_central_conic_focus : public conic_value_step
{
public:
    construct_central_conic_focus(gobject* targetObject, edge* focusEdge, int conicKind);

    int ready() const override;
    void pick_branch() override;

    KRGObject focus_edge;
    KRGObject focus;
    int conic_kind;

private:
    int compute_value(s_ellipse& out) override;
};

class construct_central_conic_focus_focus : public conic_value_step
{
public:
    construct_central_conic_focus_focus(gobject* targetObject, edge* focusEdge1, edge* focusEdge2, int conicKind);

    int ready() const override;
    void pick_branch() override;

    KRGObject focus_edge1, focus_edge2;
    KRGObject focus1, focus2;
    int conic_kind;

private:
    int compute_value(s_ellipse& out) override;
};

class construct_central_conic_oncurve_focus : public conic_value_step
{
public:
    construct_central_conic_oncurve_focus(gobject* targetObject, edge* curveEdge, edge* focusEdge, int conicKind);

    int ready() const override;
    void pick_branch() override;

    KRGObject curve_edge, focus_edge;
    KRGObject point, focus;
    int conic_kind;

private:
    int compute_value(s_ellipse& out) override;
};

class construct_central_conic_oncurve_focus_focus : public conic_value_step
{
public:
    construct_central_conic_oncurve_focus_focus(gobject* targetObject, edge* curveEdge, edge* focusEdge1,
                                                edge* focusEdge2, int conicKind);

    int ready() const override;
    void pick_branch() override;

    KRGObject curve_edge, focus_edge1, focus_edge2;
    KRGObject point, focus1, focus2;
    int conic_kind;

private:
    int compute_value(s_ellipse& out) override;
};
