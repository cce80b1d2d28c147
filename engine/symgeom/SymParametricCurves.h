#pragma once

// The symbolic curves given by two coordinate expressions x(t), y(t) of one parameter
// variable t over a numeric parameter range. They have no numeric value of their own: every
// numeric question the solver and the views ask of the curve vertex (the point at a
// parameter, the nearest point, the tangent line) is answered by evaluating the expressions.
//
// SymGAbstractParametricCurve is the base of every symbolic curve that is not a conic (its
// type code is 0: it is never made on its own); SymGParametricCurve (25) holds the two
// expressions in a SymParametricCurve. Draggable parametric curves, polar graphs, loci and
// envelopes derive from them.
//
// The nearest point is a golden-section search of the distance over the whole range, with a
// step of 1/2000 of the range; the numeric tangent is the chord to the point 1/1000 of the
// range further on. A range of length 0 gives both a zero step: the nearest point is then
// the curve point at the range start without a search (status 2), and the tangent the
// symbolic tangent's value at the parameter, so that neither divides by a zero step.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymParametricCurve.h"
#include "engine/numeric/KRFunction.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/SymTransformParts.h"
#include "engine/symgeom/GObjectVisitor.h"
#include "engine/symgeom/SymCurves.h"
#include "engine/symgeom/SymGeomObj.h"

#include <memory>

class SymGeometryAlgorithms;
class SymTransform;
class construction;
class constraint_engine;
class gtransform;
class KRObjectCreationHandler;

class SymGAbstractParametricCurve : public SymVisibleVertex<gcurve>, public SymGCurve
{
public:
    SymGAbstractParametricCurve(SymGeometryAlgorithms* algorithms, const KRReal& rangeStart, const KRReal& rangeEnd);
    ~SymGAbstractParametricCurve() override = default;

    SymGeometryAlgorithms* Algorithms() const { return SymGCurve::Algorithms(); }

    const KRReal& RangeStart() const { return rangeStart_; }
    const KRReal& RangeEnd() const { return rangeEnd_; }
    void SetRange(const KRReal& start, const KRReal& end);

    // Count 0: a null construction (the curve stands by its expressions); count 2 with a
    // first open edge that is an image edge: the transformation image; otherwise none.
    bool find_construction(construction*& step, bool create) override;

    // The numeric point at the parameter.
    s_point point_at_parameter(const KRReal& t) const override = 0;
    // The curve point nearest p over the range; the minimising parameter goes to `parameter`
    // and the minimum finder's status to `projectionStatus`.
    s_point project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const override;
    // project_point from parameter 0 with a status of its own.
    s_point foot_point(const s_point& p) const override;

    virtual SymScalar GetXExpression() const = 0;
    virtual SymScalar GetYExpression() const = 0;
    virtual SymScalar GetParameter() const = 0;

    // The tangent at the numeric parameter of the curve point nearest p's value.
    SymLine TangentAtPoint(const SymPoint& p) override;
    // The graph object's own code (SymGCurve's owner lookup reads it).
    int GetTypeCode() const override { return type_code(); }
    // Kept symbolic: x and y made private. Otherwise deep copies with every variable but the
    // parameter frozen at its value, the intermediate variables substituted, evaluated.
    bool GetParametricEquations(SymScalar& x, SymScalar& y, bool keepSymbolic) override;

protected:
    // A range of length 0 (or one whose length is not a finite number): no step to search by.
    bool IsEmptyRange() const;

private:
    KRReal rangeStart_;
    KRReal rangeEnd_;
};

class SymGParametricCurve : public SymGAbstractParametricCurve, public SymGParametricCurveBase, public gobjectVisitable
{
public:
    SymGParametricCurve(SymGeometryAlgorithms* algorithms, const SymScalar& x, const SymScalar& y,
                        const SymScalar& parameter, const KRReal& rangeStart, const KRReal& rangeEnd);
    // x and y 0, to be written later (loci and envelopes).
    SymGParametricCurve(SymGeometryAlgorithms* algorithms, const SymScalar& parameter, const KRReal& rangeStart,
                        const KRReal& rangeEnd);
    // Lets go of the curve value, then of the gcurve part.
    ~SymGParametricCurve() override;

    int type_code() const override;
    bool is_locus_like() const override { return true; }
    // A new curve of the curve value mapped by the transformation's symbolic map, with the
    // same parameter and range, joined to this one by a pair of image edges; null when the
    // transformation has no symbolic map or the engine refuses the image.
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    s_point point_at_parameter(const KRReal& t) const override;
    void Accept(gobjectVisitor& visitor) override { visitor.VisitParametricCurve(*this); }
    // The line through the points at v and at v + 1/1000 of the range (the line (0, 0, 1)
    // when they coincide).
    s_line tangent_at_parameter(const KRReal& v) const override;
    // The numeric tangent at the parameter of p's nearest curve point, for the steps that ask
    // the curve vertex for its tangent at a point.
    s_line tangent_line(const s_point& p) const override;

    SymScalar GetXExpression() const override { return curve_.GetX(); }
    SymScalar GetYExpression() const override { return curve_.GetY(); }
    SymScalar GetParameter() const override { return curve_.GetParameter(); }
    const SymParametricCurve& GetCurve() const { return curve_; }
    // Replaces the curve value (the parameter range stays).
    void SetParametricCurve(const SymParametricCurve& curve) { curve_ = curve; }

    SymPoint PointAtParameter(const SymScalar& s) override;
    SymLine TangentAtParameter(const SymScalar& s) override;
    // implicitize(x, y, t); x and y as for the parametric equations.
    bool GetImplicitEquation(SymScalar& equation, bool symbolic) override;

    // The target (a SymGParametricCurve) takes this curve mapped by t, or by its inverse,
    // and this curve's range. A target of another class is left alone.
    void Transform(SymGParametricCurveBase& target, const SymTransform& t, bool inverse) const override;

private:
    SymParametricCurve curve_;
};

// The distance from the curve point (x(t), y(t)) to a fixed target: what the nearest-point
// search minimises. An indeterminate coordinate is the function's value.
class DistanceFromParametricCurveFunction : public KRFunction
{
public:
    DistanceFromParametricCurveFunction(const SymPoint& point, const SymScalar& parameter, const s_point& target);

    KRReal Evaluate(const KRReal& t) override;
    std::unique_ptr<KRFunction> Clone() const override;

private:
    SymScalar x_;
    SymScalar y_;
    SymScalar parameter_;
    s_point target_;
};
