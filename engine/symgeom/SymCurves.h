#pragma once

// SymGCurve: the curve part of every symbolic curve of the figure (circles, conics, function
// graphs, parametric curves, loci, envelopes). It answers points at a symbolic parameter,
// tangent lines, offset curves and the curve's equations, all as exact expressions in the
// figure's free variables. A curve class defines PointAtParameter and whichever of the others
// it can answer better than the defaults here.
//
// The curve part knows its owner only through the owner's type code (GetTypeCode): the codes
// of the curves that are whole graph objects (GetCurveOwner) let a holder of the part find the
// object again; a part that answers the plain code 21 (a circle's) has no owner to find.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymParametricCurve.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/SymGCurveBase.h"
#include "engine/symgeom/SymGeomObj.h"

// The type code a curve part answers when it is no whole graph object of its own.
inline constexpr int kPlainCurveTypeCode = 21;

class SymGCurve : public SymGeomObj, public SymGCurveBase
{
public:
    explicit SymGCurve(SymGeometryAlgorithms* algorithms = nullptr) : SymGeomObj(algorithms) {}
    ~SymGCurve() override = default;

    SymPoint PointAtParameter(const SymScalar& t) override = 0;
    // The tangent at the parameter at which the point object sits on this curve: the
    // parameter of an animation along the curve (a locus's own for its tracing point), else
    // the parameter stored in the point's symbolic value. A curve part without an owner has
    // no animation to ask: it answers the tangent at the point's symbolic position.
    SymLine TangentAtCurvePoint(const KRGObject& point) override;
    // TangentAtPoint of PointAtParameter(t).
    virtual SymLine TangentAtParameter(const SymScalar& t);
    // A default-constructed line.
    virtual SymLine TangentAtPoint(const SymPoint& p);
    // The curve at signed distance s along the unit normal of the tangent at t, in t.
    virtual SymParametricCurve OffsetCurve(const SymScalar& t, const SymScalar& s);
    int GetTypeCode() const override { return kPlainCurveTypeCode; }
    // false, outputs untouched.
    virtual bool GetParametricEquations(SymScalar& x, SymScalar& y, bool keepSymbolic);
    // false, output untouched.
    virtual bool GetImplicitEquation(SymScalar& equation, bool symbolic);

protected:
    SymGCurve(const SymGCurve& other) = default;
};

// The curve part of a circle (5), of the curves 18, 19, 22 to 26 and of a central conic
// (27); null for any other object.
SymGCurve* GetSymCurvePart(const gobject* object);
// The graph object that owns the curve part, for the type codes of whole curves (18, 19, 22
// to 27); null for any other, the circles' 21 among them.
gobject* GetCurveOwner(const SymGCurve* curve);
