#pragma once

// Plan steps that fix a conic vertex from a known centre, from known ends of its axes, or
// from an equation constraint. What the givens leave open (shape and orientation, the length
// of the axis not given, the side of the chord the centre lies on, the sense of the first
// axis) is carried over from the target's current conic, which is the only memory between
// solves. The first five never fail on geometry: coincident givens give a degenerate conic,
// which is stored. A known with a non-finite position, or an equation that is not finite,
// clears the target's valid bits and leaves its conic as it was.

#include "engine/constructions/CentralConicSteps.h"

// The frame of the five point-given steps: their invalidate also does the base bookkeeping,
// and their compute sets the target without touching solved and was_solved.
class ellipse_point_step : public conic_value_step
{
public:
    using conic_value_step::conic_value_step;

    // Base bookkeeping and the target's valid bits.
    void invalidate() override;
};

class construct_ellipse_c : public ellipse_point_step
{
public:
    construct_ellipse_c(gobject* targetObject, edge* centreEdge);

    int ready() const override;
    void pick_branch() override;

    KRGObject centre_edge;
    KRGObject centre;

private:
    int compute_value(s_ellipse& out) override;
};

class construct_ellipse_ax : public ellipse_point_step
{
public:
    construct_ellipse_ax(gobject* targetObject, edge* axisEdge);

    int ready() const override;
    void pick_branch() override;

    KRGObject axis_edge;
    KRGObject axis_point;

private:
    int compute_value(s_ellipse& out) override;
};

class construct_ellipse_c_ax : public ellipse_point_step
{
public:
    construct_ellipse_c_ax(gobject* targetObject, edge* centreEdge, edge* axisEdge);

    int ready() const override;
    bool solvable() override;
    void pick_branch() override;

    KRGObject centre_edge, axis_edge;
    KRGObject centre, axis_point;

private:
    int compute_value(s_ellipse& out) override;
};

class construct_ellipse_c_ax_ax : public ellipse_point_step
{
public:
    construct_ellipse_c_ax_ax(gobject* targetObject, edge* centreEdge, edge* axisEdge1, edge* axisEdge2);

    int ready() const override;
    bool solvable() override;
    void pick_branch() override;

    KRGObject centre_edge, axis_edge1, axis_edge2;
    KRGObject centre, axis_point1, axis_point2;

private:
    int compute_value(s_ellipse& out) override;
};

class construct_ellipse_ax_ax : public ellipse_point_step
{
public:
    construct_ellipse_ax_ax(gobject* targetObject, edge* axisEdge1, edge* axisEdge2);

    int ready() const override;
    void pick_branch() override;

    KRGObject axis_edge1, axis_edge2;
    KRGObject axis_point1, axis_point2;

private:
    int compute_value(s_ellipse& out) override;
};

// Takes the equation's conic, turned end for end when its first axis would point against
// the current one, so that the axis keeps its sense from one solve to the next. The only
// step here whose compute records solved.
class construct_ellipse_equation : public ellipse_point_step
{
public:
    construct_ellipse_equation(gobject* targetObject, edge* equationEdge);

    int ready() const override { return 1; }
    void compute() override;
    bool solvable() override { return true; }
    void pick_branch() override {}

    KRGObject equation_edge;

private:
    int compute_value(s_ellipse& out) override;
};
