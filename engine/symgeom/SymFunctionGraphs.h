#pragma once

// Function graphs of the figure defined by a user's expression: y = f(x) (SymGFunction, type
// code 18) and r = r(θ) (SymGPolarFunction, 19). Both are curves given by expressions that a
// drag reshapes by solving one of their free variables (the draggable-curve mixin).
//
// A graph keeps two forms of its expression: f as the user gave it, which the closed-form
// curve operations read, and the evaluated form in which every application of a user
// function is rebound to that function's current definition; the evaluated form gives the
// drag condition and the curve's parameters (its free variables other than x or θ). Every
// change of the expression rebuilds both, so a graph follows a redefined function from its
// next rebuild on.
//
// The Cartesian graph answers its numeric questions from f directly: the point at x is
// (x, f(x)); the nearest point to P is the vertical projection (P.x, f(P.x)) and only where f
// is not finite there the distance minimisation over the range; the numeric tangent is the
// chord over an absolute step of 1e-5. Under a translation or a dilatation a graph stays a
// graph (its range mapped along); under any other map its image is a draggable parametric
// curve in a fresh variable "T", over the graph's range or, without one, [-10, 10]. A range
// whose ends are equal (the range [0, 0] a graph gets when made without one) means no range.
//
// The polar graph is the parametric curve (r cos θ', r sin θ') in θ, θ' = θ·π/180 when θ is
// in degrees; r itself is taken as written (its trigonometric functions are not rewritten
// between units).

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/SymCurveDefinitionParts.h"
#include "engine/solver/SymTransformParts.h"
#include "engine/symgeom/SymDraggableCurves.h"
#include "engine/symgeom/SymParametricCurves.h"

class SymGeometryAlgorithms;

class SymGFunction : public SymGAbstractParametricCurve,
                     public SymDraggableCurve,
                     public SymGFunctionBase,
                     public SymGDefinedCurveBase,
                     public gobjectVisitable
{
public:
    // x: the graph's variable (a variable node).
    SymGFunction(SymGeometryAlgorithms* algorithms, const SymScalar& f, const SymScalar& x, const KRReal& rangeStart,
                 const KRReal& rangeEnd);
    // Without a range: [0, 0].
    SymGFunction(SymGeometryAlgorithms* algorithms, const SymScalar& f, const SymScalar& x);

    int type_code() const override;
    bool is_locus_like() const override { return true; }
    // The planning state, then the zero parameters set to 1.
    void reset_planning() override;
    // Count 0: the graph stays as its expression gives it; count 1 with a function-equation
    // edge first: the function-equation step; count 2 with an image edge first: the
    // transformation image, which from the image side (this graph the source) only a
    // translation or a dilatation can invert; otherwise none.
    bool find_construction(construction*& step, bool create) override;
    // A translation or a dilatation: a graph of the mapped expression; any other map: a
    // draggable parametric curve in "T". Joined to this graph by a pair of image edges; null
    // when the transformation has no symbolic map or the engine refuses the image.
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    // (t, f(t)).
    s_point point_at_parameter(const KRReal& t) const override;
    // The vertical projection (status 2, parameter P.x) where f(P.x) is finite; elsewhere the
    // distance minimisation over the range.
    s_point project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const override;
    void Accept(gobjectVisitor& visitor) override { visitor.VisitFunction(*this); }
    // The chord from (v, f(v)) to the point 1e-5 further on (the line (0, 0, 1) when they
    // coincide).
    s_line tangent_at_parameter(const KRReal& v) const override;
    // The chord at the parameter of p's nearest graph point, for the steps that ask the curve
    // vertex for its tangent at a point.
    s_line tangent_line(const s_point& p) const override;

    SymScalar GetXExpression() const override { return x_; }
    SymScalar GetYExpression() const override { return f_; }
    SymScalar GetParameter() const override { return x_; }
    // f with its user functions rebound and evaluated.
    const SymScalar& GetEvaluatedExpression() const { return evaluated_; }

    // (t, f(t)), evaluated.
    SymPoint PointAtParameter(const SymScalar& t) override;
    // The line through PointAtParameter(t) with normal (f'(t), -1).
    SymLine TangentAtParameter(const SymScalar& t) override;
    // Y = f in the named variable "Y"; not symbolic: every variable but x frozen at its value.
    bool GetImplicitEquation(SymScalar& equation, bool symbolic) override;
    // The evaluated expression with x := u, minus v.
    SymScalar DragCondition(const KRReal& u, const KRReal& v) override;

    // Replaces f and rebuilds the evaluated form and the parameters.
    void SetExpression(const SymScalar& f);
    // The function-equation step's hand-over (variable, expression): SetExpression.
    void SetDefinition(const SymScalar& variable, const SymScalar& f) override;
    using SymGDefinedCurveBase::SetDefinition;
    // Range end above range start.
    bool HasRange() const;
    // f(x - dx) + dy.
    SymScalar Translated(const SymVector& d) const;
    // k f((x - (1 - k) cx) / k) + (1 - k) cy.
    SymScalar Dilated(const SymVector& centre, const SymScalar& k) const;
    // The graph becomes its translated or dilated self, its range mapped along.
    void Translate(const SymVector& d);
    void Dilate(const SymVector& centre, const SymScalar& k);

    // The transformation-image step's writers. The target graph becomes this graph
    // translated by d or dilated about the centre by k (by -d, 1/k when `inverse` is set).
    void Translate(SymGFunctionBase& target, const SymVector& d, bool inverse) const override;
    void Dilate(SymGFunctionBase& target, const SymVector& centre, const SymScalar& k, bool inverse) const override;
    // The target (a parametric curve) becomes (T, f(T)) mapped by t or its inverse, in a new
    // variable "T"; it takes this graph's range when it has one and keeps its own otherwise.
    void Transform(SymGParametricCurveBase& target, const SymTransform& t, bool inverse) const override;

private:
    void Rebuild();
    // The graph takes this graph's variable, range and expression.
    void CopyInto(SymGFunction& graph) const;
    // The range's ends mapped by x -> scale x + shift, in increasing order.
    void MapRange(const KRReal& scale, const KRReal& shift);
    KRReal ValueAt(const KRReal& x) const;

    SymScalar evaluated_;
    SymScalar f_;
    SymScalar x_;
};

class SymGPolarFunction : public SymGParametricCurve, public SymDraggableCurve, public SymGDefinedCurveBase
{
public:
    SymGPolarFunction(SymGeometryAlgorithms* algorithms, const SymScalar& r, const SymScalar& theta,
                      const KRReal& rangeStart, const KRReal& rangeEnd, bool degrees);

    int type_code() const override;
    void reset_planning() override;
    // Count 0: the graph stays as its expression gives it; count 1 with a function-equation
    // edge first: the function-equation step; otherwise none.
    bool find_construction(construction*& step, bool create) override;

    SymScalar GetParameter() const override { return SymGParametricCurve::GetParameter(); }
    const SymScalar& GetRadiusExpression() const { return r_; }
    const SymScalar& GetEvaluatedRadius() const { return evaluated_; }
    bool InDegrees() const { return degrees_; }

    // The curve becomes (r cos θ', r sin θ') in θ; the parameters are rebuilt from r.
    void SetFunction(const SymScalar& theta, const SymScalar& r);
    // The function-equation step's hand-over (θ, r): SetFunction.
    void SetDefinition(const SymScalar& theta, const SymScalar& r) override;
    using SymGDefinedCurveBase::SetDefinition;

    // The evaluated radius with θ := u, minus v: zero when r(u) = v.
    SymScalar DragCondition(const KRReal& u, const KRReal& v) override;
    // The target in polar values first: u the parameter of the curve point nearest it, v its
    // distance from the origin; then the mixin's search towards (u, v).
    KRReal SolveParameterFrom(int i, const KRReal& p0, const s_point& target, int& status) override;
    KRReal SolveParameter(int i, const s_point& target, int& status) override;

private:
    s_point PolarTarget(const s_point& target) const;

    SymScalar evaluated_;
    SymScalar r_;
    bool degrees_;
};
