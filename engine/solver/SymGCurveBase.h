#pragma once

// What the curve-point and curve-tangent steps ask of a symbolic curve part (the SymGCurve
// part of circles, conics, function graphs, parametric curves, loci and envelopes). The
// symbolic curves implement it; the steps stand below them and reach it through the symbolic
// step context's lookup (SymbolicStepContext::GetSymCurvePart).

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphObject.h"

class SymGCurveBase
{
public:
    // The curve's point at a symbolic parameter.
    virtual SymPoint PointAtParameter(const SymScalar& t) = 0;
    // The tangent line at a point object of the graph that lies on the curve.
    virtual SymLine TangentAtCurvePoint(const KRGObject& point) = 0;
    // The curve's kind: 22 a locus, 23 an envelope, 24 a circle envelope, 21 a plain curve.
    virtual int GetTypeCode() const = 0;

protected:
    SymGCurveBase() = default;
    SymGCurveBase(const SymGCurveBase&) = default;
    SymGCurveBase& operator=(const SymGCurveBase&) = default;
    virtual ~SymGCurveBase() = default;
};
