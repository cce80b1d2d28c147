#pragma once

// The symbolic twins of the conic steps from a centre, an axis end or an equation, and of
// the circ steps at a conic's centre, axis end or focus. The ellipse twins turn what the
// numeric step carried over from the old conic (the other defining point, the second
// semi-axis) into new free variables valued at the new numeric conic; the equation twin
// takes the constraint's symbolic conic; the circ twins follow the known conic's
// expressions without any free variable of their own.

#include "engine/constructions/ConicCircSteps.h"
#include "engine/constructions/EllipseSteps.h"
#include "engine/constructions/SymTwin.h"

class SymEllipse;

// The frame of the two ellipse twins: compute_symbolic's conic becomes the target's
// symbolic conic; it never fails, but a target without a symbolic conic part does.
template <class NumericStep>
class SymEllipsePointTwin : public SymTwin<NumericStep>
{
public:
    using SymTwin<NumericStep>::SymTwin;

protected:
    bool ComputeSymbolic() override;
    virtual int compute_symbolic(SymEllipse& out) = 0;
};

// The symbolic centre given; the end of the first semi-axis a new free point and the second
// semi-axis a new free distance b. The conic has the new numeric conic's kind: an ellipse
// with the scalar b^2, a hyperbola with -b^2 (a^2 - c^2), a parabola (vertex at the centre,
// the free point its focus) without b; any other kind is built as an ellipse.
class SymConstructEllipseC : public SymEllipsePointTwin<construct_ellipse_c>
{
public:
    using SymEllipsePointTwin::SymEllipsePointTwin;

private:
    int compute_symbolic(SymEllipse& out) override;
};

// The symbolic end of the first semi-axis given; the centre a new free point, the second
// semi-axis a new free distance, the kind as in SymConstructEllipseC.
class SymConstructEllipseAx : public SymEllipsePointTwin<construct_ellipse_ax>
{
public:
    using SymEllipsePointTwin::SymEllipsePointTwin;

private:
    int compute_symbolic(SymEllipse& out) override;
};

// The equation constraint's symbolic conic, given the numeric conic's kind and the sense of
// its first axis; its numeric value replaces the numeric step's. A symbolic conic whose
// value is not finite is stored, but its value is not: the target is invalidated and keeps
// its numeric conic.
class SymConstructConicEquation : public SymTwin<construct_ellipse_equation>
{
public:
    using SymTwin::SymTwin;

    void compute() override;

protected:
    bool ComputeSymbolic() override { return true; }
};

// The target's symbolic centre follows the conic's symbolic centre or axis end (mirrored
// through the centre on side -1), whatever the numeric outcome.
class SymConstructCEllipseSpecialPoint : public SymTwin<construct_c_ellipse_special_point>
{
public:
    using SymTwin::SymTwin;

    void compute() override;

protected:
    bool ComputeSymbolic() override;
};

// The target's symbolic centre follows the conic's symbolic focus the numeric step chose,
// matched to the numeric foci. A conic of another kind than ellipse, hyperbola or parabola
// leaves the target alone and unmarked.
class SymConstructCConicFocus : public construct_c_conic_focus, public SymConstruction
{
public:
    SymConstructCConicFocus(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject, edge* focusEdge);

    KRGObject target() const override { return target_; }
    void compute() override;
    // Refreshes the context; the step records no branch.
    void pick_branch() override;
};
