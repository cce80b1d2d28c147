#pragma once

// The steps that fix a line as a bisector: the perpendicular bisector of two known points,
// and the bisector of two known oriented lines (the middle line of an angle). The other
// direction of both relations, a part placed from the bisector, is a mirror image
// (construct_reflection).
//
// The perpendicular bisector never fails; its normal runs from the first point to the
// second, and coincident points keep the target's normal through the point. The angle
// bisector records at construction which orientation the target had against the bisector's
// own normal and keeps it for the life of the plan; parallel or coincident lines (normals
// equal or opposite within 1e-8 on the cosine) invalidate it and the target keeps its line.
//
// The symbolic twins follow the common twin form (SymTwin): the bisector's equation from the
// givens' symbolic values, the target marked recomputed. The angle bisector of two segments
// that share an end recomputed in this pass passes through that end's symbolic point instead
// of through a symbolic crossing of the lines, which keeps its expression short.

#include "engine/constructions/SymTwin.h"
#include "engine/solver/Construction.h"

class construct_perpendicular_bisector : public construction
{
public:
    construct_perpendicular_bisector(gobject* a, gobject* b, gobject* targetObject);

    // Both points are valid.
    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    KRGObject target() const override { return target_; }

    KRGObject point_a;
    KRGObject point_b;

private:
    KRGObject target_;
};

class construct_angle_bisector_mid_line : public construction
{
public:
    // The orientations are the bisector vertex's (-1 reverses that line's normal).
    construct_angle_bisector_mid_line(gobject* firstLine, gobject* secondLine, int firstOrientation,
                                      int secondOrientation, gobject* targetObject);

    // Both lines are valid.
    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    KRGObject target() const override { return target_; }

    KRGObject line1;
    KRGObject line2;
    int orientation1 = 1;
    int orientation2 = 1;
    // +1 when the target's normal pointed along the bisector's when the step was made.
    int sign = 1;

private:
    KRGObject target_;
};

class SymConstructPerpendicularBisector : public SymTwin<construct_perpendicular_bisector>
{
public:
    using SymTwin::SymTwin;

protected:
    bool ComputeSymbolic() override;
};

class SymConstructAngleBisectorMidLine : public SymTwin<construct_angle_bisector_mid_line>
{
public:
    using SymTwin::SymTwin;

protected:
    bool ComputeSymbolic() override;
};
