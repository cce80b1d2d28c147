#pragma once

// The symbolic twins of the conic steps through points on the curve and from foci. A twin
// runs its numeric step, then builds the conic from the known points' symbolic values with
// the conic algorithms; what the numeric step keeps from the old conic (foci, centre, axis
// direction, the focal size or the pencil member) becomes new free variables of the
// context, valued at the new numeric conic, so that the symbolic conic starts where the
// numeric one is. The symbolic part runs even when the numeric step failed: the
// expressions stand for the conic the givens allow, and a degenerate configuration shows
// only in them (a zero denominator, a negative radicand). A conic of a kind outside
// ellipse, hyperbola and parabola gets the default symbolic conic (the unit circle).
// A target or known without its symbolic part invalidates the step.
//
// The twins record the symbolic conic as recomputed in this pass, so that an image of it
// built later in the pass can take its expressions directly.

#include "engine/constructions/CentralConicSteps.h"
#include "engine/solver/SymConstruction.h"

#include <utility>

class SymEllipse;
class SymPoint;
class SymbolicStepContext;

// The frame of the central conic twins.
template <class NumericStep>
class SymCentralConicTwin : public NumericStep, public SymConstruction
{
public:
    template <class... Arguments>
    explicit SymCentralConicTwin(SymGeometryAlgorithms* symbolicAlgorithms, Arguments&&... arguments)
        : NumericStep(std::forward<Arguments>(arguments)...), SymConstruction(symbolicAlgorithms)
    {
    }

    // The numeric step, then the symbolic conic whatever the numeric outcome.
    void compute() override;
    // Refreshes the context before the numeric step binds its knowns.
    void pick_branch() override;
    void notify_context() override {}

protected:
    // The symbolic conic into out; 0 on success, else the step is invalidated.
    virtual int compute_symbolic(SymEllipse& out) = 0;
    // Another way to the conic that wins over compute_symbolic when it answers true.
    virtual bool SymbolicConicFromImage(SymEllipse&) { return false; }

    // The symbolic position of a known point (its holder's point); false without a holder.
    bool KnownPoint(const KRGObject& known, SymPoint& out);
    // The target's new numeric conic (the default conic when it holds none).
    s_ellipse NewConic() const;
};

// When the image edge is set and its source conic was recomputed in this pass and is held
// by its coefficients, out := the source's conic mapped by the transformation (by its
// inverse when the edge says so), and true; false otherwise, out untouched.
bool ImageOfSourceConic(SymbolicStepContext& context, const KRGObject& imageEdge, SymEllipse& out);

// One point on the curve: new free foci (an ellipse or hyperbola), or a new free focus and
// axis angle (a parabola, whose focal length puts the point on it).
class SymConstructCentralConicOncurve : public SymCentralConicTwin<construct_central_conic_oncurve>
{
public:
    using SymCentralConicTwin::SymCentralConicTwin;

private:
    int compute_symbolic(SymEllipse& out) override;
};

// Two points: a new free centre and a new free pencil parameter.
class SymConstructCentralConicOncurve2 : public SymCentralConicTwin<construct_central_conic_oncurve2>
{
public:
    using SymCentralConicTwin::SymCentralConicTwin;

private:
    int compute_symbolic(SymEllipse& out) override;
};

// Three points: a new free centre.
class SymConstructCentralConicOncurve3 : public SymCentralConicTwin<construct_central_conic_oncurve3>
{
public:
    using SymCentralConicTwin::SymCentralConicTwin;

private:
    int compute_symbolic(SymEllipse& out) override;
};

// Four points: a new free pencil parameter.
class SymConstructCentralConicOncurve4 : public SymCentralConicTwin<construct_central_conic_oncurve4>
{
public:
    using SymCentralConicTwin::SymCentralConicTwin;

private:
    int compute_symbolic(SymEllipse& out) override;
};

// Five points: no free variable.
class SymConstructCentralConicOncurve5 : public SymCentralConicTwin<construct_central_conic_oncurve5>
{
public:
    using SymCentralConicTwin::SymCentralConicTwin;

private:
    int compute_symbolic(SymEllipse& out) override;
};

// One focus: a new free point for the other focus and a free semi-axis (an ellipse or
// hyperbola), or a new free point for the parabola's defining point the focus does not fix.
class SymConstructCentralConicFocus : public SymCentralConicTwin<construct_central_conic_focus>
{
public:
    using SymCentralConicTwin::SymCentralConicTwin;

private:
    int compute_symbolic(SymEllipse& out) override;
};

// Both foci (a parabola: focus and vertex): a new free semi-axis for a central conic. The
// image edge, when given, ties the target as the image of a transformation; the conic is
// then taken from the source directly where ImageOfSourceConic allows.
class SymConstructCentralConicFocusFocus : public SymCentralConicTwin<construct_central_conic_focus_focus>
{
public:
    SymConstructCentralConicFocusFocus(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject,
                                       edge* focusEdge1, edge* focusEdge2, int conicKind, edge* imageEdge);

    KRGObject image_edge;

private:
    bool SymbolicConicFromImage(SymEllipse& out) override;
    int compute_symbolic(SymEllipse& out) override;
};

// A point and one focus: a new free point for the other focus (an ellipse or hyperbola), or
// a new free axis angle (a parabola).
class SymConstructCentralConicOncurveFocus : public SymCentralConicTwin<construct_central_conic_oncurve_focus>
{
public:
    using SymCentralConicTwin::SymCentralConicTwin;

private:
    int compute_symbolic(SymEllipse& out) override;
};

// A point and both foci: no free variable.
class SymConstructCentralConicOncurveFocusFocus
    : public SymCentralConicTwin<construct_central_conic_oncurve_focus_focus>
{
public:
    SymConstructCentralConicOncurveFocusFocus(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject,
                                              edge* curveEdge, edge* focusEdge1, edge* focusEdge2, int conicKind,
                                              edge* imageEdge);

    KRGObject image_edge;

private:
    bool SymbolicConicFromImage(SymEllipse& out) override;
    int compute_symbolic(SymEllipse& out) override;
};
